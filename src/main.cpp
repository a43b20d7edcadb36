#include "app/CommandLine.h"
#include "app/QtUiServices.h"
#include "app/TMainWindow.h"

#include <cstdio>
#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // Batch modes run where there is no display at all: scripts, servers, CI.
    if (CommandLine::isBatchMode(args))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillstone"));
    QApplication::setApplicationVersion(QStringLiteral("3.0"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (const auto code = CommandLine::run(args, out, err))
        return *code;

    QtUiServices ui;
    TMainWindow window(ui);
    if (!args.isEmpty())
        window.openFile(args.first());
    window.show();
    return QApplication::exec();
}
