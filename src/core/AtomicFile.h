#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file as a whole or not at all: the bytes go to a temporary file
// beside it, which is renamed over the old one only when every byte reached
// the disk. Documents, notes and settings are all written this way, so a
// full disk or a crash never leaves a cut-off file in place of a whole one.
namespace AtomicFile {

// False when the file could not be written; error, when given, says why.
// The old file is then exactly as it was.
bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace AtomicFile
