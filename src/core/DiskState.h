#pragma once

#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QString>

// What a file on disk held when the program last read or wrote it: its
// size, time and a hash of its bytes. Comparing it with the file now tells
// whether another program (another copy of this one, a sync service) changed
// the file since; a file only touched, its bytes the same, is not changed.
struct DiskState {
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;

    // The file as it is now; nothing when it cannot be read.
    static std::optional<DiskState> of(const QString& path);
    // The file whose bytes were just read or written.
    static DiskState of(const QString& path, const QByteArray& bytes);

    // Whether the file now holds other bytes than this state says: its size
    // or time differ and so does its hash. A file that is gone or cannot be
    // read is not counted as changed: saving writes it anew.
    bool changedOnDisk(const QString& path) const;
};
