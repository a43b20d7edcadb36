#pragma once

#include <QObject>
#include <QString>

class OpenDialogState;
class RichEdit;
class RecentList;
class TMainWindow;
class UiServices;

// Moves documents between the workspace and the disk: New, Open, Save,
// Save As, Save All, Close and the autosave, each with its document's Pad.
// A document is RTF when its file name ends in ".rtf" in any letter case and
// plain text otherwise.
//
// Every save goes through a temporary file renamed over the old one, so a
// save that fails says "Can't save file" and leaves the file on disk as it
// was. No question lets typed words go without the writer saying No:
// unsaved Pad notes of an untitled document are asked about like its text.
class DocumentFiles : public QObject {
    Q_OBJECT

public:
    // recent receives every path opened or saved.
    DocumentFiles(TMainWindow& window, UiServices& ui, RecentList& recent);

    // Connects the File commands' handlers and the autosave timer's event.
    void wireCommands();
    // The open dialog comes back with the last file and file type chosen.
    OpenDialogState& openDialog() const { return *m_openDialog; }

    void miNewClick();
    void miNewTextClick();
    void miOpenClick();
    void miSaveClick();
    // True exactly when the file was written.
    bool miSaveAsClick();
    void miSaveAllClick();
    void miCloseClick();
    void timAutosaveTimer();

    // Opens a file into a new document, or activates the document that already
    // holds exactly this path. A file that cannot be read gets the "Error"
    // box; one that cannot be loaded leaves nothing behind.
    void OpenFile(const QString& requested);
    // Saves the current document and its Pad; an untitled one goes through
    // Save As. True when nothing was left unsaved.
    bool SaveCurrent();

    // The shutdown's questions, slot by slot in tab order: Pads are saved,
    // unsaved text is asked about. False refuses closing, with the slot
    // asked about last active.
    bool mayCloseAll();

private:
    bool needsQuestion(int index) const;
    // The "File Not Saved" question for the current slot, if it holds
    // anything unsaved. Yes saves; false means the slot must stay.
    bool askAboutCurrent(bool& cancelled);
    bool savePadOfCurrent();
    bool writeCurrent(const QString& path);
    void setKindByName(const QString& path) const;
    // The font of plain-text documents, as the options last stored it.
    void setPlainTextFont(RichEdit* editor) const;
    void showCantSave();
    void showCantOpen();
    void setSaveEnabled(bool enabled);

    TMainWindow& m_window;
    UiServices& m_ui;
    RecentList& m_recent;
    OpenDialogState* m_openDialog;
    // A command of these is running and may be waiting in a dialog.
    bool m_waitingForWriter = false;
};
