#include "recovery/RecoveryJournal.h"

#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "recovery/JournalChanges.h"
#include "recovery/RecoverDialog.h"
#include "richedit/RichEdit.h"
#include "shell/BusyScope.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <algorithm>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTickMs = 500;

} // namespace

RecoveryJournal::RecoveryJournal(const Services& services, const QString& folder, QObject* parent)
    : QObject(parent)
    , m_workspace(services.workspace)
    , m_documents(services.documents)
    , m_shell(services.shell)
    , m_ui(services.ui)
    , m_store(std::make_unique<RecoveryStore>(folder))
    , m_thread(new QThread(this))
    , m_writer(new QObject)
    , m_tick(new QTimer(this))
    , m_pause(new QTimer(this)) {
    setObjectName(u"RecoveryJournal"_s);
    m_writer->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread->start(QThread::LowPriority);
    m_clock.start();
    m_startedAt = QDateTime::currentDateTime();
    m_tick->setInterval(kTickMs);
    connect(m_tick, &QTimer::timeout, this, &RecoveryJournal::tick);
    m_tick->start();
    // The pause is timed from the last change itself, so the work is on its
    // way the moment typing has stopped for PauseMs.
    m_pause->setSingleShot(true);
    m_pause->setTimerType(Qt::PreciseTimer);
    m_pause->setInterval(PauseMs);
    connect(m_pause, &QTimer::timeout, this, &RecoveryJournal::tick);
}

RecoveryJournal::~RecoveryJournal() {
    m_tick->stop();
    m_thread->quit();
    m_thread->wait();
    m_store->removeAll();
}

void RecoveryJournal::watch(int slotIndex) {
    const DocumentSlot& slot = m_workspace.slot(slotIndex);
    Watched& watched = m_watched[slot.editor];
    watched.editor = slot.editor;
    watched.pad = slot.pad;
    watched.id = QString::number(m_nextId++);
    RichEdit* editor = slot.editor;
    follow(watched);
    // The change itself is logged as it happens; the snapshot waits for a
    // pause.
    connect(slot.editor, &QTextEdit::textChanged, this, [this, editor] { noteChange(editor); });
    connect(slot.pad, &QTextEdit::textChanged, this, [this, editor] { noteChange(editor); });
    connect(slot.editor, &QObject::destroyed, this, [this, editor] { forget(editor); });
}

// Connects to the documents the editor and its Pad hold now. A document
// that took another's place (a file loaded) starts without a log: the
// changes logged before belong to the one it replaced.
void RecoveryJournal::follow(Watched& watched) {
    RichEdit* editor = watched.editor;
    if (watched.document != editor->document()) {
        if (watched.document)
            disconnect(watched.document, nullptr, this, nullptr);
        watched.document = editor->document();
        connect(watched.document, &QTextDocument::contentsChange, this,
                [this, editor](int position, int removed, int added) {
                    logChange(editor, ChangeLog::Change::Target::Document, position, removed,
                              added);
                });
        dropLogs(watched);
    }
    if (watched.padDocument != watched.pad->document()) {
        if (watched.padDocument)
            disconnect(watched.padDocument, nullptr, this, nullptr);
        watched.padDocument = watched.pad->document();
        connect(watched.padDocument, &QTextDocument::contentsChange, this,
                [this, editor](int position, int removed, int added) {
                    logChange(editor, ChangeLog::Change::Target::Pad, position, removed, added);
                });
        dropLogs(watched);
    }
}

void RecoveryJournal::noteChange(RichEdit* editor) {
    const auto found = m_watched.find(editor);
    if (found == m_watched.end() || !found->editor || !found->pad)
        return;
    follow(*found);
    const qint64 now = m_clock.elapsed();
    found->changed = true;
    found->lastChange = now;
    m_pause->start();
    // The first change since the document was last whole on disk: a
    // snapshot holding it starts the entry, and the changes after it go to
    // its log.
    if (!found->log && !found->pendingLog && !found->retryAtPause &&
        (found->editor->modified() || found->pad->modified()))
        snapshot(*found);
}

// One write per change, straight to the kernel. A change with no log to go
// to is in the snapshot that is about to be taken.
void RecoveryJournal::logChange(RichEdit* editor, ChangeLog::Change::Target target, int position,
                                int removed, int added) {
    const auto found = m_watched.find(editor);
    if (found == m_watched.end() || (!found->log && !found->pendingLog))
        return;
    const bool pad = target == ChangeLog::Change::Target::Pad;
    const QTextDocument* document = pad ? found->padDocument : found->document;
    if (!document || document != (pad ? found->pad->document() : found->editor->document()))
        return;
    const bool rtf = !pad && editor->outputFormat() == StreamFormat::Rtf;
    appendToLogs(*found, ChangeLog::encode(JournalChanges::changeOf(*document, target, rtf,
                                                                    position, removed, added)));
}

void RecoveryJournal::appendToLogs(Watched& watched, const QByteArray& record) {
    for (const Log& log : {watched.log, watched.pendingLog}) {
        if (!log)
            continue;
        QString reason;
        if (log->append(record, &reason)) {
            if (log == watched.log)
                watched.loggedBytes += record.size();
            continue;
        }
        // A log that missed a change, or holds part of one, can no longer
        // be replayed: the next snapshot starts afresh.
        reportFailure(reason);
        dropLogs(watched);
        return;
    }
    watched.unsynced = true;
}

void RecoveryJournal::dropLogs(Watched& watched) {
    watched.log.reset();
    watched.pendingLog.reset();
    watched.pendingGeneration = 0;
    watched.generation = 0;
    watched.loggedBytes = 0;
}

int RecoveryJournal::slotOf(const RichEdit* editor) const {
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        if (m_workspace.slot(index).editor == editor)
            return index;
    }
    return -1;
}

void RecoveryJournal::tick() {
    const qint64 now = m_clock.elapsed();
    const bool syncDue = now - m_lastSync >= SyncIntervalMs;
    for (Watched& watched : m_watched) {
        if (!watched.editor || !watched.pad)
            continue;
        const bool unsaved = watched.editor->modified() || watched.pad->modified();
        if (!unsaved) {
            // Saved since: the file on disk holds it all.
            watched.changed = false;
            if (watched.written) {
                post([store = m_store.get(), id = watched.id] { store->remove(id); });
                watched.removalPosted = true;
                watched.written = false;
            }
            dropLogs(watched);
            continue;
        }
        if (syncDue)
            syncLogs(watched);
        if (watched.changed && !watched.pendingLog &&
            (now - watched.lastChange >= PauseMs || watched.loggedBytes >= LongestLogBytes))
            snapshot(watched);
    }
    if (syncDue)
        m_lastSync = now;
}

// The disk's own flush runs on the worker, so a slow disk never holds up a
// key; the logs are kept open until it is done.
void RecoveryJournal::syncLogs(Watched& watched) {
    if (!watched.unsynced)
        return;
    watched.unsynced = false;
    post([log = watched.log, pending = watched.pendingLog] {
        if (log)
            log->sync();
        if (pending)
            pending->sync();
    });
}

void RecoveryJournal::snapshot(Watched& watched) {
    const int index = slotOf(watched.editor);
    if (index < 0)
        return;
    RecoveryStore::Entry entry;
    entry.originalPath = m_workspace.slot(index).document->fileName();
    entry.tab = index;
    // The clock of day is not read at every key: the time of a change is
    // counted from the start, so changes keep their order to the millisecond.
    entry.changed = m_startedAt.addMSecs(watched.lastChange);
    entry.rtf = watched.editor->outputFormat() == StreamFormat::Rtf;
    entry.content = watched.editor->saveToData();
    entry.padText = watched.pad->toPlainText();
    // The removal of the entry's last state takes every file of it; it must
    // be done before the new snapshot's log is made, or it would take that
    // log too and every change after it.
    if (std::exchange(watched.removalPosted, false))
        waitForWriter();
    entry.generation = m_nextGeneration++;
    // The log of the new snapshot starts empty now; until the index names
    // the snapshot, each change also goes on to the current log.
    auto log = std::make_shared<ChangeLog::File>(m_store->logPath(watched.id, entry.generation));
    if (!log->isOpen()) {
        reportFailure(u"the journal cannot be written in "_s + m_store->ownFolder());
        return;
    }
    watched.pendingGeneration = entry.generation;
    watched.pendingLog = std::move(log);
    watched.changed = false;
    watched.written = true;
    const RichEdit* editor = watched.editor;
    // The first snapshot of a short document is written at once: until it
    // is on the disk, the changes in its log have nothing to apply to.
    // A long one would hold the window up; it goes the worker's way.
    if (!watched.log && entry.content.size() + entry.padText.size() <= SnapshotAtOnceBytes) {
        waitForWriter();
        QString reason;
        const bool written = m_store->write(watched.id, entry, &reason);
        finished(editor, entry.generation, written, reason);
        return;
    }
    post([this, editor, store = m_store.get(), id = watched.id, entry = std::move(entry)] {
        QString reason;
        const bool written = store->write(id, entry, &reason);
        QMetaObject::invokeMethod(this,
                                  [this, editor, written, reason, generation = entry.generation] {
                                      finished(editor, generation, written, reason);
                                  });
    });
}

// Once the index names the new snapshot, its log is the one to follow. A
// snapshot that could not be written leaves the current one in force, and
// the next pause tries again.
void RecoveryJournal::finished(const RichEdit* editor, int generation, bool written,
                               const QString& reason) {
    if (!written)
        reportFailure(reason);
    const auto found = m_watched.find(editor);
    if (found == m_watched.end() || found->pendingGeneration != generation)
        return;
    if (written) {
        found->generation = generation;
        found->log = std::exchange(found->pendingLog, nullptr);
        found->loggedBytes = 0;
        found->retryAtPause = false;
        // A disk that failed and works again is told about again next time.
        m_failureReported = false;
    } else {
        // A full or failing disk is not tried again at every key: at the
        // next pause.
        found->pendingLog.reset();
        found->changed = true;
        found->retryAtPause = true;
    }
    found->pendingGeneration = 0;
}

void RecoveryJournal::reportFailure(const QString& reason) {
    if (m_failureReported)
        return;
    m_failureReported = true;
    m_shell.FlashMessage(u"Unsaved work cannot be kept for recovery: "_s + reason);
}

void RecoveryJournal::forget(RichEdit* editor) {
    const auto found = m_watched.find(editor);
    if (found == m_watched.end())
        return;
    if (found->written)
        post([store = m_store.get(), id = found->id] { store->remove(id); });
    // The logs close on the worker, after anything still queued for them.
    post([logs = std::make_pair(found->log, found->pendingLog)] {});
    m_watched.erase(found);
}

void RecoveryJournal::post(std::function<void()> job) {
    QMetaObject::invokeMethod(m_writer, std::move(job), Qt::QueuedConnection);
}

void RecoveryJournal::waitForWriter() {
    QMetaObject::invokeMethod(
        m_writer, [] {}, Qt::BlockingQueuedConnection);
}

void RecoveryJournal::writeNow() {
    for (Watched& watched : m_watched) {
        // One on its way already holds the work.
        if (watched.editor && watched.pad && !watched.pendingLog &&
            (watched.editor->modified() || watched.pad->modified()))
            snapshot(watched);
    }
    waitForWriter();
    // The snapshots' logs take over before this returns.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void RecoveryJournal::offerRecovery() {
    QList<RecoveryStore::Entry> entries = m_store->orphanedEntries();
    if (entries.isEmpty())
        return;
    // The changes logged after each snapshot are part of the work offered.
    for (RecoveryStore::Entry& entry : entries)
        entry = JournalChanges::applied(std::move(entry));
    RecoverDialog dialog(entries, &m_shell.parentWindow());
    switch (dialog.ask()) {
    case RecoverDialog::Choice::Recover:
        recover(entries);
        break;
    case RecoverDialog::Choice::Discard:
        if (m_ui.messageBox(&m_shell.parentWindow(), u"Discard Unsaved Work"_s,
                            u"The unsaved work listed will be deleted for good.\n\nDo you want "
                            "to delete it?"_s,
                            UiServices::Icon::Warning,
                            UiServices::Buttons::YesNo) == UiServices::Answer::Yes)
            RecoveryStore::discard(entries);
        break;
    case RecoverDialog::Choice::Later:
        break;
    }
}

// Each document comes back modified, a titled one under its path so that
// the next Save writes it there. The old entries go only once the work is
// in this copy's own journal.
void RecoveryJournal::recover(const QList<RecoveryStore::Entry>& entries) {
    {
        const WaitCursor wait;
        for (const RecoveryStore::Entry& entry : entries)
            m_documents.OpenRecovered(entry.originalPath, entry.content, entry.rtf, entry.padText);
        writeNow();
    }
    RecoveryStore::discard(entries);
}
