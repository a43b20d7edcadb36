#pragma once

#include <optional>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// Every modal interaction of the program: message boxes, the file, font,
// colour and print dialogs, choosing entries and putting them in order, the
// beep, and letting pending events run during a long job. The program uses
// QtUiServices; tests install a scripted one that records each call and
// answers from a queue, so every question the program asks can be tested
// without a person at the keyboard.
class UiServices {
public:
    enum class Icon { Information, Warning };
    enum class Answer { Ok, Cancel, Yes, No };
    // ReadOnlyAnywayCancel asks how to open a document that another
    // Quillstone holds: "Open Read-Only" answers Yes, "Open Anyway" No.
    // OverwriteSaveAsCancel asks how to save over a file another program
    // changed: "Overwrite" answers Yes, "Save As..." No.
    enum class Buttons { Ok, YesNo, YesNoCancel, ReadOnlyAnywayCancel, OverwriteSaveAsCancel };

    // A file filter as "Description|*.ext;*.ext2|Description|*.ext": the
    // form the converters and the settings keep.
    struct FileDialogRequest {
        QString caption;
        QString fileName; // proposed name or last name chosen, may hold a folder
        QString filter;
        int filterIndex = 1; // 1-based, as stored in the settings
        bool multiple = false;
    };
    struct FileDialogResult {
        QStringList fileNames; // empty when cancelled
        int filterIndex = 1;
    };
    // Entries to choose from on the left and put in order on the right, as
    // for printing several files at once. An empty entry stands for an
    // untitled document.
    struct DualListRequest {
        QString title;
        QString availableCaption;
        QString chosenCaption;
        QStringList available;
        QStringList chosen; // on the right when the dialog opens
    };

    virtual ~UiServices() = default;

    virtual Answer messageBox(QWidget* parent, const QString& caption, const QString& text,
                              Icon icon, Buttons buttons) = 0;
    virtual FileDialogResult openFileDialog(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual FileDialogResult saveFileDialog(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QFont> fontDialog(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QColor> colorDialog(QWidget* parent, const QColor& initial) = 0;
    // Shows the print dialog for printer; false when cancelled.
    virtual bool printDialog(QWidget* parent, QPrinter* printer) = 0;
    virtual bool printerSetupDialog(QWidget* parent, QPrinter* printer) = 0;
    // The entries chosen, in the order the user put them; nothing when cancelled.
    virtual std::optional<QStringList> dualListDialog(QWidget* parent,
                                                      const DualListRequest& request) = 0;
    virtual void beep() = 0;
    // Lets queued events (painting, timers, input) run in the middle of a long job.
    virtual void processPendingEvents() = 0;
};
