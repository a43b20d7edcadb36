#include "recovery/RecoveryJournal.h"

#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "recovery/RecoverDialog.h"
#include "richedit/RichEdit.h"
#include "shell/BusyScope.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <algorithm>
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
    // A key costs the journal a flag and a time; the work waits for a pause.
    connect(slot.editor, &QTextEdit::textChanged, this, [this, editor] { noteChange(editor); });
    connect(slot.pad, &QTextEdit::textChanged, this, [this, editor] { noteChange(editor); });
    connect(slot.editor, &QObject::destroyed, this, [this, editor] { forget(editor); });
}

void RecoveryJournal::noteChange(RichEdit* editor) {
    const auto found = m_watched.find(editor);
    if (found == m_watched.end())
        return;
    const qint64 now = m_clock.elapsed();
    if (!found->changed)
        found->firstChange = now;
    found->changed = true;
    found->lastChange = now;
    m_pause->start();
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
    for (Watched& watched : m_watched) {
        if (!watched.editor || !watched.pad)
            continue;
        const bool unsaved = watched.editor->modified() || watched.pad->modified();
        if (!unsaved) {
            // Saved since: the file on disk holds it all.
            watched.changed = false;
            if (watched.written) {
                post([store = m_store.get(), id = watched.id] { store->remove(id); });
                watched.written = false;
            }
            continue;
        }
        if (watched.changed &&
            (now - watched.lastChange >= PauseMs || now - watched.firstChange >= LongestWaitMs))
            snapshot(watched);
    }
}

void RecoveryJournal::snapshot(Watched& watched) {
    const int index = slotOf(watched.editor);
    if (index < 0)
        return;
    RecoveryStore::Entry entry;
    entry.originalPath = m_workspace.slot(index).fileName;
    entry.tab = index;
    // The clock of day is not read at every key: the time of a change is
    // counted from the start, so changes keep their order to the millisecond.
    entry.changed = m_startedAt.addMSecs(watched.lastChange);
    entry.rtf = watched.editor->outputFormat() == StreamFormat::Rtf;
    entry.content = watched.editor->saveToData();
    entry.padText = watched.pad->toPlainText();
    watched.changed = false;
    watched.written = true;
    post([this, store = m_store.get(), id = watched.id, entry = std::move(entry)] {
        QString reason;
        if (store->write(id, entry, &reason))
            return;
        QMetaObject::invokeMethod(this, [this, reason] {
            if (m_failureReported)
                return;
            m_failureReported = true;
            m_shell.FlashMessage(u"Unsaved work cannot be kept for recovery: "_s + reason);
        });
    });
}

void RecoveryJournal::forget(RichEdit* editor) {
    const auto found = m_watched.find(editor);
    if (found == m_watched.end())
        return;
    if (found->written)
        post([store = m_store.get(), id = found->id] { store->remove(id); });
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
        if (watched.editor && watched.pad &&
            (watched.editor->modified() || watched.pad->modified()))
            snapshot(watched);
    }
    waitForWriter();
}

void RecoveryJournal::offerRecovery() {
    QList<RecoveryStore::Entry> entries = m_store->orphanedEntries();
    if (entries.isEmpty())
        return;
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
