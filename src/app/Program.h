#pragma once

#include <functional>
#include <QString>
#include <QStringList>

class Clock;
class TMainWindow;
class UiServices;

// The program's start: the printer check, the single running instance, the
// main window and the event loop.
class Program {
public:
    struct Setup {
        UiServices& ui;
        const Clock& clock;
        QStringList printers;  // the printers the program may print to
        QStringList arguments; // the command line, without the program
        QString instanceName;  // the single-instance socket
        QString userSettingsLocation;
        QString machineSettingsLocation;
        // Run once the window has started; the tests' scripted program
        // drives the window from here.
        std::function<void(TMainWindow&)> started = {};
    };

    // The program's main: batch modes, then the window. started as in Setup.
    static int main(int argc, char* argv[], std::function<void(TMainWindow&)> started = {});

    // The system's printers and Qt's PDF printer, which is always there, so
    // a machine without printers can still print to a file.
    static QStringList systemPrinters();

    // Runs the program to its end and gives the exit code. Without a printer
    // it only says so: no window is created and no setting is touched.
    static int run(const Setup& setup);
};
