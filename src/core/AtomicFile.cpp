#include "core/AtomicFile.h"

#include <filesystem>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace AtomicFile {

namespace {

std::function<void(const QString&)>& tamper() {
    static std::function<void(const QString&)> function;
    return function;
}

// The bytes reach the disk itself, not only the system's cache, before the
// copy may replace anything.
bool syncToDisk(QFile& file) {
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

bool readsBackAs(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// A new file is readable by others as files usually are; a replaced one
// keeps the permissions it had.
void setPermissionsFor(QFile& copy, const QString& target) {
    constexpr QFileDevice::Permissions kNewFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther;
    copy.setPermissions(QFileInfo::exists(target) ? QFile::permissions(target) : kNewFile);
}

} // namespace

bool write(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    // Named after the file, but short: a file whose name is as long as the
    // system allows must still have room for its copy's name.
    QTemporaryFile copy(QFileInfo(target).dir().filePath(
        u'.' + QFileInfo(target).fileName().left(40) + QStringLiteral(".XXXXXX")));
    if (!copy.open())
        return fail(copy.errorString());
    // A write the disk cuts short (full, or over a size limit) must be seen.
    if (copy.write(bytes) != bytes.size() || !syncToDisk(copy))
        return fail(copy.errorString());
    copy.close();
    if (tamper())
        tamper()(copy.fileName());
    if (!readsBackAs(copy.fileName(), bytes))
        return fail(QStringLiteral("the disk did not give back what was written"));
    setPermissionsFor(copy, target);

    std::error_code renameError;
    std::filesystem::rename(copy.fileName().toStdU16String(), target.toStdU16String(), renameError);
    if (renameError)
        return fail(QString::fromStdString(renameError.message()));
    copy.setAutoRemove(false);
    return true;
}

void setTamperForTesting(std::function<void(const QString& temporaryPath)> function) {
    tamper() = std::move(function);
}

} // namespace AtomicFile
