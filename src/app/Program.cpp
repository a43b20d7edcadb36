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

int Program::main(int argc, char* argv[], std::function<void(TMainWindow&)> started) {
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
                         SettingsStore::machineLocation(), std::move(started)});
}
