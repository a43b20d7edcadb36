#pragma once

#include <memory>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QDir;
class QLockFile;

// The recovery journal on disk: what every running copy of the program has
// not saved yet, so a crash, a power cut or a kill loses no typed word.
//
// Each running copy owns a folder under the recovery folder, held by a lock
// file while it runs. An entry is one document: a snapshot of its text as
// RTF or plain text and of its Pad's text, the changes made since (a
// ChangeLog, appended to as they happen), and a small index saying where it
// came from and which snapshot is current. Each snapshot is a generation of
// its own files, written whole (AtomicFile) before the index names it, so an
// entry is always one whole snapshot with the changes made after it. A
// folder whose lock no living copy holds is left over from a crash; its
// entries wait for the writer to recover or discard them.
//
// Everything here may run on a worker thread; it touches files only.
class RecoveryStore {
public:
    struct Entry {
        QString originalPath; // empty for an untitled document
        int tab = 0;
        QDateTime changed;
        bool rtf = true;
        QByteArray content;
        QString padText;
        // The snapshot's generation; 0 for an entry written before there
        // were change logs, which has none.
        int generation = 0;
        // The change log's records as read back, not yet applied.
        QByteArray changes;
        // Where the entry lies; empty until written or found.
        QString folder;
        QString id;
    };

    // Takes a folder of its own under root for this running copy.
    explicit RecoveryStore(const QString& root);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    QString root() const { return m_root; }
    QString ownFolder() const { return m_folder; }
    // False when the folder could not be made or locked: nothing is
    // journalled then, and the writer is told once.
    bool isUsable() const { return m_usable; }

    // Writes entry id's snapshot as its generation, then the index naming
    // it; the files of other generations go. False with why on failure, and
    // the entry stays as it was.
    bool write(const QString& id, const Entry& entry, QString* error = nullptr) const;
    // Where the changes made after generation's snapshot of entry id go.
    QString logPath(const QString& id, int generation) const;
    void remove(const QString& id) const;
    // Removes this copy's folder and its lock: a clean end.
    void removeAll();

    // The entries of copies that no longer run, oldest change first.
    QList<Entry> orphanedEntries() const;
    // Deletes entries found by orphanedEntries, and their folders once empty.
    static void discard(const QList<Entry>& entries);

private:
    static QString contentName(const QString& id, int generation, bool rtf);
    static QString padName(const QString& id, int generation);
    static QString logName(const QString& id, int generation);
    static void removeFiles(const QDir& folder, const QString& id);
    // The names of every file of entry id in folder, its index included.
    static QStringList filesOf(const QDir& folder, const QString& id);
    static std::optional<Entry> readEntry(const QString& folder, const QString& id);

    QString m_root;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    bool m_usable = false;
};
