#pragma once

#include <optional>
#include <QString>
#include <QtGlobal>

// The size and free room of the volume a folder lies on. A folder that does
// not exist yet is judged by its nearest existing parent, where it would be
// made; a path that names no place (empty, relative) or lies on a volume
// that is not mounted and ready has none.
struct VolumeSpace {
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;

    static std::optional<VolumeSpace> of(const QString& folder);
};
