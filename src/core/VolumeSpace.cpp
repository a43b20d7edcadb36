#include "core/VolumeSpace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

std::optional<VolumeSpace> VolumeSpace::of(const QString& folder) {
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return std::nullopt;
    QString existing = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return std::nullopt;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid() || !storage.isReady() || storage.bytesTotal() <= 0)
        return std::nullopt;
    return VolumeSpace{storage.bytesTotal(), storage.bytesAvailable()};
}
