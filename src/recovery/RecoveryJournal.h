#pragma once

#include "core/RecoveryStore.h"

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
// no typed word. A document is written a couple of seconds after typing
// pauses, and at least every 30 seconds while it goes on: its text is taken
// as bytes on the GUI thread, which is quick, and written on a worker
// thread, so the window never waits for the disk.
//
// Saving a document, closing it, or quitting cleanly removes its entry. At
// the next start, entries that no running copy owns are offered back.
class RecoveryJournal : public QObject {
    Q_OBJECT

public:
    static constexpr int PauseMs = 2000;
    static constexpr int LongestWaitMs = 30000;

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
    struct Watched {
        QPointer<RichEdit> editor;
        QPointer<RichEdit> pad;
        QString id;
        bool changed = false;
        bool written = false;
        qint64 firstChange = 0;
        qint64 lastChange = 0;
    };

    void noteChange(RichEdit* editor);
    void tick();
    void snapshot(Watched& watched);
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
    // Removes the entries of saved documents, and writes those typed into
    // for LongestWaitMs without a pause.
    QTimer* m_tick;
    QTimer* m_pause;
    QElapsedTimer m_clock;
    QDateTime m_startedAt;
    QHash<const RichEdit*, Watched> m_watched;
    int m_nextId = 1;
    bool m_failureReported = false;
};
