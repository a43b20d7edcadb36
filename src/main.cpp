#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "core/BatchMemory.h"
#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "shell/QtUiServices.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // Batch modes run where there is no display at all: scripts, servers, CI.
    if (CommandLine::isBatchMode(args)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        keepFreedMemoryForReuse();
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillstone"));
    QApplication::setApplicationVersion(QStringLiteral("3.0"));
    // The desktop matches the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillstone"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillstone.svg")));

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (const auto code = CommandLine::run(args, out, err))
        return *code;

    QtUiServices ui;
    const Clock clock;
    return Program::run({ui, clock, Program::systemPrinters(), args,
                         SingleInstance::defaultServerName(), SettingsStore::userLocation(),
                         SettingsStore::machineLocation()});
}
