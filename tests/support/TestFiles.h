#pragma once

// Whole files read and written by tests, for fixtures and for checking what
// the program left on disk.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// The file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether bytes became the whole of the file.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes a file the test needs; one that cannot be written fails the test,
// for helpers that return a value and so cannot use QVERIFY themselves.
inline void writeFixture(const QString& path, const QByteArray& bytes) {
    QVERIFY2(writeFile(path, bytes), qPrintable(path));
}
