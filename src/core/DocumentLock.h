#pragma once

#include <memory>
#include <QDateTime>
#include <QString>

class QLockFile;

// Tells other running Quillstones, on this machine or on others that share
// the folder, that a document is open here: a small file beside it,
// ".~lock.NAME#", that says who opened it, where and when, and that goes
// again when the document closes.
//
// A lock left behind by a Quillstone that died on this machine is known by
// its process being gone (or being another program by now, or the machine
// having restarted since) and is replaced without a word. A lock from
// another machine never counts as stale by its age alone: its writer may
// simply have left the document open over the weekend.
//
// Where no lock can be written (a read-only folder or disc, a share without
// write permission, a name too long for the lock's), there is simply no
// lock: that never keeps a document from being opened or saved.
class DocumentLock {
public:
    enum class Outcome {
        // This object holds the lock now.
        Taken,
        // This very process holds it already, through another object.
        HeldHere,
        // Another running Quillstone holds it; holder() says who.
        HeldElsewhere,
        // No lock can be had here; the document goes without one.
        NotPossible,
    };

    // Who holds a lock, as its file tells it.
    struct Holder {
        QString user;
        QString host;
        QDateTime since;
        qint64 pid = 0;
    };

    explicit DocumentLock(const QString& documentPath);
    // Lets the lock go, when this object holds it.
    ~DocumentLock();
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    // "/a/b/Novel.rtf" gives "/a/b/.~lock.Novel.rtf#".
    static QString lockFileName(const QString& documentPath);

    // Takes the lock unless a live one stands; a stale one is replaced.
    // Asking again while holding it changes nothing.
    Outcome tryLock();
    bool isLocked() const;
    // The holder that the last tryLock found in the way; empty otherwise.
    const Holder& holder() const { return m_holder; }
    QString fileName() const { return m_fileName; }

private:
    void signLockFile() const;
    bool readHolder();

    QString m_fileName;
    std::unique_ptr<QLockFile> m_file;
    Holder m_holder;
};
