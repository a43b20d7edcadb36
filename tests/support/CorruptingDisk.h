#pragma once

#include "core/AtomicFile.h"

#include <QFile>

// While one lives, every file the program writes comes back from the disk
// with its first byte changed, as from a failing medium.
class CorruptingDisk {
public:
    CorruptingDisk() {
        AtomicFile::setTamperForTesting([](const QString& temporaryPath) {
            QFile file(temporaryPath);
            if (file.open(QIODevice::ReadWrite) && file.size() > 0)
                file.write("#");
        });
    }
    ~CorruptingDisk() { AtomicFile::setTamperForTesting({}); }
    CorruptingDisk(const CorruptingDisk&) = delete;
    CorruptingDisk& operator=(const CorruptingDisk&) = delete;
};
