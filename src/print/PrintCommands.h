#pragma once

#include <QObject>
#include <QString>

class Clock;
class CommandSurface;
class OptionValues;
class PrintWindow;
class RichEdit;
class SettingsStore;
class UiServices;
class Workspace;

// The Print command: the current document copied into the two print copies
// and the Print window shown on them. The window is made once the print
// copies exist and lives as long as the program, so its settings carry from
// one print to the next.
class PrintCommands : public QObject {
    Q_OBJECT

public:
    struct Services {
        Workspace& workspace;
        CommandSurface& commands;
        UiServices& ui;
        const Clock& clock;
        const OptionValues& options;
        SettingsStore& userSettings;
        QString programIni;
        QWidget& parentWindow;
    };

    PrintCommands(const Services& services, QObject* parent = nullptr);

    void wireCommands();
    // The hidden editors that hold the source copy and the print copy.
    void setPrintCopies(RichEdit& sourceCopy, RichEdit& printCopy);
    PrintWindow* printWindow() const { return m_window; }

    void miPrintClick();
    // The current document, as its editor would save it, into both copies.
    void LoadPrintCopies();

private:
    Services m_services;
    RichEdit* m_sourceCopy = nullptr;
    RichEdit* m_printCopy = nullptr;
    PrintWindow* m_window = nullptr;
};
