#include "converters/office/OfficeMedia.h"

#include "richedit/rtf/RtfKept.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextCharFormat>

using namespace Qt::StringLiterals;

namespace OfficeMedia {
namespace {

constexpr qreal kTwipsPerPixel = 15.0;
// No page is wider or taller than 200 inches; a larger size is damage.
constexpr qreal kMaxTwips = 200 * 1440;

} // namespace

std::optional<QByteArray> pictureRtf(const QByteArray& data, QSizeF twips) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toUpper();
    if (format != "PNG" && format != "JPEG")
        return std::nullopt;
    // Reading the whole picture proves it is not damaged past its header.
    const QSize pixels = reader.size();
    if (!pixels.isValid() || reader.read().isNull())
        return std::nullopt;
    if (!(twips.width() > 0 && twips.height() > 0)) // also not a number
        twips = QSizeF(pixels) * kTwipsPerPixel;
    twips = QSizeF(std::min(twips.width(), kMaxTwips), std::min(twips.height(), kMaxTwips));
    return RtfKept::pictureRtf({format, data}, pixels, twips);
}

std::optional<File> fileOf(const QTextCharFormat& kept) {
    if (!RtfKept::isKept(kept) || RtfKept::kindOf(kept) != RtfKept::Kind::Picture)
        return std::nullopt;
    const std::optional<RtfKept::PictureData> picture =
        RtfKept::pictureData(kept.property(RtfKept::RtfProperty).toByteArray());
    if (!picture || picture->data.isEmpty())
        return std::nullopt;
    const bool png = picture->format == "PNG";
    File file{picture->data, png ? u"png"_s : u"jpeg"_s, png ? u"image/png"_s : u"image/jpeg"_s,
              kept.property(RtfKept::SizeProperty).toSizeF()};
    if (file.twips.isEmpty())
        file.twips = QSizeF(1440, 1440);
    return file;
}

} // namespace OfficeMedia
