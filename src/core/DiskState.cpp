#include "core/DiskState.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray hashOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

std::optional<DiskState> DiskState::of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return of(path, bytes);
}

DiskState DiskState::of(const QString& path, const QByteArray& bytes) {
    return {bytes.size(), QFileInfo(path).lastModified(), hashOf(bytes)};
}

bool DiskState::changedOnDisk(const QString& path) const {
    const QFileInfo now(path);
    if (!now.isFile())
        return false;
    if (now.size() == size && now.lastModified() == modified)
        return false;
    const std::optional<DiskState> current = of(path);
    return current && current->hash != hash;
}
