#pragma once

#include <functional>
#include <QByteArray>
#include <QString>

// Replaces a file as a whole or not at all: the bytes go to a temporary file
// beside it, which is read back and renamed over the old one only when the
// disk gives back every byte as written. Documents, notes, backups and
// settings are all written this way, so a full disk, a failing medium or a
// crash never leaves a cut-off or damaged file in place of a whole one.
namespace AtomicFile {

// False when the file could not be written; error, when given, says why.
// The old file is then exactly as it was. A path that is a symbolic link
// writes the file it points to, which stays linked.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Tests only: runs on each temporary file once written, before it is read
// back, as a failing disk would; an empty function ends it.
void setTamperForTesting(std::function<void(const QString& temporaryPath)> tamper);

} // namespace AtomicFile
