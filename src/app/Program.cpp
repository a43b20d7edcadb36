#include "app/Program.h"

#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "app/TMainWindow.h"
#include "core/BatchMemory.h"
#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "shell/QtUiServices.h"
#include "shell/UiServices.h"

#include <QApplication>
#include <QIcon>
#include <QPrinterInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

QStringList Program::systemPrinters() {
    return QPrinterInfo::availablePrinterNames() << u"Print to PDF"_s;
}

int Program::run(const Setup& setup) {
    if (setup.printers.isEmpty()) {
        setup.ui.messageBox(
            nullptr, u"No Printers Found"_s,
            u"In order for Quillstone to start, you must have at least one printer defined in "
            "Windows.\n\nTo do this, go to Start > Settings > Control Panel > Printers > Add "
            "Printer.\nFollow the instructions for installing your printer (you may need to insert "
            "your Windows CD).\n\nIf you don't have a printer physically attached to your "
            "computer, just install any printer."_s,
            UiServices::Icon::Information, UiServices::Buttons::Ok);
        return 0;
    }

    // The file a later start was given opens in the running window, as the
    // writer who double-clicked it expects.
    SingleInstance instance(setup.instanceName);
    if (!instance.claim(TMainWindow::startFiles(setup.arguments)))
        return 0;

    // The stores outlive the window, which writes its last values into them
    // as it closes; the user's store is saved when it goes.
    SettingsStore userSettings(setup.userSettingsLocation);
    const SettingsStore machineSettings(setup.machineSettingsLocation, true);
    TMainWindow window({setup.ui, setup.clock, userSettings, machineSettings, setup.arguments});
    // Queued, in the order they came: opening a file may show a message,
    // whose own event loop must not run inside the socket's reading.
    QObject::connect(&instance, &SingleInstance::openRequested, &window,
                     &TMainWindow::openFromLaterStart, Qt::QueuedConnection);
    QObject::connect(
        &instance, &SingleInstance::activationRequested, &window,
        [&window] { SingleInstance::bringToFront(&window); }, Qt::QueuedConnection);
    if (setup.started)
        QObject::connect(&window, &TMainWindow::started, &window,
                         [&window, &setup] { setup.started(window); });
    window.show();
    return QApplication::exec();
}

namespace {

void nameTheProgram() {
    QGuiApplication::setApplicationName(QStringLiteral("Quillstone"));
    QGuiApplication::setApplicationVersion(QStringLiteral("3.0"));
    // The desktop matches the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillstone"));
}

// Batch modes run where there is no display at all: scripts, servers, CI.
// They work on documents alone, and the application has no widgets to
// offer, so a widget made on the way would stop the program at once.
int runBatchMode(int argc, char* argv[], const QStringList& args) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepFreedMemoryForReuse();
    QGuiApplication app(argc, argv);
    nameTheProgram();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return CommandLine::run(args, out, err).value_or(2);
}

} // namespace

int Program::main(int argc, char* argv[], std::function<void(TMainWindow&)> started) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (CommandLine::isBatchMode(args))
        return runBatchMode(argc, argv, args);

    QApplication app(argc, argv);
    nameTheProgram();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillstone.svg")));

    QtUiServices ui;
    const Clock clock;
    return Program::run({ui, clock, Program::systemPrinters(), args,
                         SingleInstance::defaultServerName(), SettingsStore::userLocation(),
                         SettingsStore::machineLocation(), std::move(started)});
}
