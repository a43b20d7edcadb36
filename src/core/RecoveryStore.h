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
// file while it runs. An entry is one document: its text as RTF or plain
// text, its Pad's text and a small index saying where it came from. Every
// file is replaced whole (AtomicFile), the index last, so an entry is either
// its last complete state or the one before. A folder whose lock no living
// copy holds is left over from a crash; its entries wait for the writer to
// recover or discard them.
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

    // Writes or replaces entry id of this copy. False with why on failure.
    bool write(const QString& id, const Entry& entry, QString* error = nullptr) const;
    void remove(const QString& id) const;
    // Removes this copy's folder and its lock: a clean end.
    void removeAll();

    // The entries of copies that no longer run, oldest change first.
    QList<Entry> orphanedEntries() const;
    // Deletes entries found by orphanedEntries, and their folders once empty.
    static void discard(const QList<Entry>& entries);

private:
    static QString contentName(const QString& id, bool rtf);
    static void removeFiles(const QDir& folder, const QString& id);
    static std::optional<Entry> readEntry(const QString& folder, const QString& id);

    QString m_root;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    bool m_usable = false;
};
