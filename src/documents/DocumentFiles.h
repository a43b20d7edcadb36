#pragma once

#include "core/DiskState.h"
#include "core/RecentList.h"
#include "documents/DocumentIo.h"
#include "shell/UiServices.h"

#include <memory>
#include <optional>
#include <QHash>
#include <QObject>
#include <QString>

class CommandSurface;
class DocumentLock;
struct DocumentSlot;
class OpenDialogState;
class QFileSystemWatcher;
class RichEdit;
class SettingsStore;
class Shell;
class TextConverters;
class Workspace;

// Moves documents between the workspace and the disk: New, Open, Save,
// Save As, Save All, Close and the autosave, each with its document's Pad.
// A document is RTF when its file name ends in ".rtf" in any letter case and
// plain text otherwise.
//
// Every save goes through a temporary file renamed over the old one, so a
// save that fails says "Can't save file" and leaves the file on disk as it
// was. No question lets typed words go without the writer saying No:
// unsaved Pad notes of an untitled document are asked about like its text.
//
// An open file is locked against other Quillstones (DocumentLock). A file
// that another one holds opens read-only or without a lock only as the
// writer answers; neither a read-only document nor Save As ever writes
// over such a file.
class DocumentFiles : public QObject {
    Q_OBJECT

public:
    // settings give the font of plain-text documents as the options last
    // stored it.
    // converters give the Open dialog its file types and open the foreign
    // ones.
    DocumentFiles(Workspace& workspace, CommandSurface& commands, Shell& shell, UiServices& ui,
                  const SettingsStore& settings, TextConverters& converters,
                  QObject* parent = nullptr);

    // Connects the File commands' handlers.
    void wireCommands();
    // The open dialog comes back with the last file and file type chosen.
    OpenDialogState& openDialog() const { return *m_openDialog; }
    // Every path opened or saved goes to the top of the recent files.
    RecentList& recentFiles() { return m_recentFiles; }
    RecentList& favouriteFiles() { return m_favouriteFiles; }

    void miNewClick();
    void miNewTextClick();
    void miOpenClick();
    void miSaveClick();
    // True exactly when the file was written.
    bool miSaveAsClick();
    // True when every modified document (and its notes) is on disk now.
    bool miSaveAllClick();
    void miCloseClick();
    // Saves the named documents that changed, and never asks anything: an
    // untitled document is kept safe by the recovery journal meanwhile, and
    // a file that cannot be written is named in the status bar, so a dialog
    // never catches the keys of a writer who is typing.
    void timAutosaveTimer();

    // Opens a file into a new document, or activates the document that already
    // holds exactly this path. A file that cannot be read gets the "Error"
    // box; one that cannot be loaded leaves nothing behind. A file that
    // another Quillstone has open gets the "File In Use" question first.
    void OpenFile(const QString& requested);
    // The file named on the command line: a file of a foreign format that a
    // converter reads by its extension opens through it, as a file opened
    // from a file manager should; any other through OpenFile.
    void OpenStartFile(const QString& path);
    // Opens a file of a foreign format through the named converter into a
    // new untitled, modified RTF document, which stays (empty) when the
    // conversion fails: a later Save asks for a name and never writes the
    // foreign format.
    void ImportWithConverter(const QString& fileName, const QString& converterName);
    // Opens unsaved work kept for recovery as a modified document: under its
    // path when it had one, so the next Save writes it there, else untitled.
    void OpenRecovered(const QString& path, const QByteArray& content, bool rtf,
                       const QString& padText);
    // Saves the current document and its Pad; an untitled or read-only one
    // goes through Save As. True when nothing was left unsaved.
    bool SaveCurrent();
    // The same without a question or a message box: false when the document
    // is untitled or read-only or could not be written.
    bool SaveCurrentQuietly();

    // The shutdown's questions, slot by slot in tab order: Pads are saved,
    // unsaved text is asked about. False refuses closing, with the slot
    // asked about last active.
    bool mayCloseAll();

Q_SIGNALS:
    // A command changed what the command state shows.
    void refreshRequested();

private:
    bool writeCurrentToItsFile();
    // Whether another program changed the slot's file since it was read or
    // written here.
    bool changedByAnother(const DocumentSlot& slot) const;
    UiServices::Answer askAboutChangedFile(const QString& path, UiServices::Buttons buttons);
    void knowOnDisk(int index, std::optional<DiskState> state);
    void fileChangedOnDisk(const QString& path);
    // Loads the new version of the slot's file, content as read in state,
    // into its editor, and its notes from their file.
    void reloadFromDisk(int index, const QByteArray& content, const DiskState& state);
    // Makes the slot holding exactly this path current; false when none does.
    bool activateSlotOf(const QString& path);
    // The lock a file about to open holds, and whether it opens read-only,
    // the writer asked first when another Quillstone has it open. False when
    // the writer cancelled.
    bool lockForOpening(const QString& path, std::shared_ptr<DocumentLock>& lock, bool& readOnly);
    // The lock a document takes with its new name: shared with a tab here
    // that holds that file already. False, after telling the writer, when
    // another Quillstone has that file open.
    bool lockForNewName(int index, const QString& path, std::shared_ptr<DocumentLock>& lock);
    bool needsQuestion(int index) const;
    void closeUntouchedStartDocument(int opened);
    void finishUnsavedOpen(int index);
    void lockRecovered(int index, const QString& path);
    int slotForLoading(bool rtf);
    // The "File Not Saved" question for the current slot, if it holds
    // anything unsaved. Yes saves; false means the slot must stay.
    bool askAboutCurrent(bool& cancelled);
    bool savePadOfCurrent();
    bool writeCurrent(const QString& path);
    // With "Keep a backup copy" on, the file about to be replaced stays
    // beside it as NAME.bak.
    void keepBackupCopyOf(const QString& path) const;
    void setKindByName(const QString& path, bool saving) const;
    // The font of plain-text documents, as the options last stored it.
    void setPlainTextFont(RichEdit* editor) const;
    void showCantSave();
    void setSaveEnabled(bool enabled);

    Workspace& m_workspace;
    CommandSurface& m_commands;
    Shell& m_shell;
    UiServices& m_ui;
    const SettingsStore& m_settings;
    TextConverters& m_converters;
    // Writes the documents as the command line does: each name in its format.
    DocumentIo m_io;
    RecentList m_recentFiles;
    RecentList m_favouriteFiles;
    OpenDialogState* m_openDialog;
    // A command of these is running and may be waiting in a dialog.
    bool m_waitingForWriter = false;
    QFileSystemWatcher* m_watcher;
    // The versions of a file the writer chose not to load, by their hash.
    QHash<QString, QByteArray> m_declinedVersions;
    // Why the last save was refused, when its text would not read back.
    QString m_unverifiedSave;
};
