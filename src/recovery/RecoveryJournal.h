#pragma once

#include "core/ChangeLog.h"
#include "core/RecoveryStore.h"

#include <memory>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>

class DocumentFiles;
class QThread;
class QTimer;
class RichEdit;
class Shell;
class UiServices;
class Workspace;

// Keeps every document with unsaved changes, titled or untitled, and its
// Pad in the recovery journal, so that a crash, a power cut or a kill loses
// no typed word.
//
// Every change is appended to the entry's change log the moment it is made,
// with one write, so a killed process loses nothing it has handled; the log
// is put on the disk itself at most once a second while typing goes on, so
// a power cut loses at most that second. A couple of seconds after typing
// pauses (or once the log has grown long), the document is compacted into a
// new snapshot: its text is taken as bytes on the GUI thread and written on
// a worker thread, and a new log starts with it. No snapshot is taken while
// the writer types, so typing never waits for one.
//
// Saving a document, closing it, or quitting cleanly removes its entry. At
// the next start, entries that no running copy owns are offered back.
class RecoveryJournal : public QObject {
    Q_OBJECT

public:
    static constexpr int PauseMs = 2000;
    // A log grown this long while typing goes on without a pause is
    // compacted all the same, so recovering it stays quick.
    static constexpr qint64 LongestLogBytes = 4 * 1024 * 1024;
    static constexpr int SyncIntervalMs = 1000;
    static constexpr qsizetype SnapshotAtOnceBytes = 256 * 1024;

    struct Services {
        Workspace& workspace;
        DocumentFiles& documents;
        Shell& shell;
        UiServices& ui;
    };

    RecoveryJournal(const Services& services, const QString& folder, QObject* parent);
    // A clean end: every entry of this copy goes.
    ~RecoveryJournal() override;

    // Follows the changes of a new document slot's editors.
    void watch(int slotIndex);
    // Writes every document with unsaved changes now and waits until it is
    // on the disk.
    void writeNow();
    // The "Recover Unsaved Work" question, when a copy that ended without
    // quitting left work behind.
    void offerRecovery();

    const RecoveryStore& store() const { return *m_store; }

private:
    using Log = std::shared_ptr<ChangeLog::File>;
    struct Watched {
        QPointer<RichEdit> editor;
        QPointer<RichEdit> pad;
        // The documents whose changes are followed; an editor that loads a
        // file takes a new one.
        QPointer<QTextDocument> document;
        QPointer<QTextDocument> padDocument;
        QString id;
        bool changed = false;
        bool written = false;
        qint64 loggedBytes = 0;
        bool retryAtPause = false;
        // The entry's removal is queued for the worker.
        bool removalPosted = false;
        qint64 lastChange = 0;
        // The snapshot the index names, and the log of the changes after it.
        int generation = 0;
        Log log;
        // A snapshot on its way to the disk and the log that follows it;
        // changes go to both logs until the index names it.
        int pendingGeneration = 0;
        Log pendingLog;
        bool unsynced = false;
    };

    void follow(Watched& watched);
    void noteChange(RichEdit* editor);
    void logChange(RichEdit* editor, ChangeLog::Change::Target target, int position, int removed,
                   int added);
    void appendToLogs(Watched& watched, const QByteArray& record);
    void dropLogs(Watched& watched);
    void tick();
    void syncLogs(Watched& watched);
    void snapshot(Watched& watched);
    void finished(const RichEdit* editor, int generation, bool written, const QString& reason);
    void reportFailure(const QString& reason);
    void forget(RichEdit* editor);
    void post(std::function<void()> job);
    void waitForWriter();
    int slotOf(const RichEdit* editor) const;
    void recover(const QList<RecoveryStore::Entry>& entries);

    Workspace& m_workspace;
    DocumentFiles& m_documents;
    Shell& m_shell;
    UiServices& m_ui;
    std::unique_ptr<RecoveryStore> m_store;
    QThread* m_thread;
    QObject* m_writer;
    // Removes the entries of saved documents, puts the logs on the disk
    // itself once a second, and compacts those whose log grew long.
    QTimer* m_tick;
    QTimer* m_pause;
    QElapsedTimer m_clock;
    QDateTime m_startedAt;
    QHash<const RichEdit*, Watched> m_watched;
    int m_nextId = 1;
    int m_nextGeneration = 1;
    qint64 m_lastSync = 0;
    bool m_failureReported = false;
};
