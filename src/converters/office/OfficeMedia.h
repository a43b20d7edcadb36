#pragma once

#include <optional>
#include <QByteArray>
#include <QSizeF>
#include <QString>

class QTextCharFormat;

// Pictures as the editor keeps them (an RTF \pict group, see RtfKept) and as
// Word and OpenDocument packages hold them (a PNG or JPEG file of their
// own). Other kinds, such as metafiles, are neither read nor written here.
namespace OfficeMedia {

// One EMU, Word's unit of drawing sizes, is a 635th of a twip.
constexpr qint64 kEmuPerTwip = 635;

// The \pict group of a picture file's bytes shown at twips (its own size
// when twips is empty); nothing when the bytes are no PNG or JPEG picture
// that can be read, such as a damaged part.
std::optional<QByteArray> pictureRtf(const QByteArray& data, QSizeF twips);

// A kept picture as a file of a package.
struct File {
    QByteArray data;
    QString extension; // "png" or "jpeg"
    QString mediaType; // "image/png" or "image/jpeg"
    QSizeF twips;      // the size it is shown at
};

// The file a kept item is written as; nothing for any other kept item, or
// a picture that is no PNG or JPEG.
std::optional<File> fileOf(const QTextCharFormat& kept);

} // namespace OfficeMedia
