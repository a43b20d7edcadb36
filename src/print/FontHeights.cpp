/*
 * Measures a font once in em and scales the result to the device's pixels on each request. On a
 * cache miss the heights come from the tables Qt's raw font gives, then, where fontconfig is built
 * in, from the file the system matches, and last from Qt's own metrics. Both table sources go
 * through emHeights, whose empty result moves the search on to the next source.
 */
#include "print/FontHeights.h"

#include <algorithm>
#include <optional>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <QtEndian>

#ifdef QUILLSTONE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The header tables of a font, or nothing.
struct SfntTables {
    QByteArray head;
    QByteArray hhea;
};

// hhea holds ascender, descender and line gap at offset 4, head the units
// per em at offset 18, all big-endian.
std::optional<FontHeights> emHeights(const SfntTables& tables) {
    // The sizes cover the last field read: units per em ends at byte 20 of head, the line gap at
    // byte 10 of hhea. A table that was not found is empty and stops here too.
    if (tables.head.size() < 20 || tables.hhea.size() < 10)
        return std::nullopt;
    const auto word = [](const QByteArray& table, int offset) {
        return qFromBigEndian<qint16>(table.constData() + offset);
    };
    const double unitsPerEm = qFromBigEndian<quint16>(tables.head.constData() + 18);
    const double ascent = word(tables.hhea, 4);
    // The descender is stored as negative below the baseline, so its sign is turned: -400 at 2000
    // units per em gives a descent of 0.2.
    const double descent = -word(tables.hhea, 6);
    if (unitsPerEm <= 0 || ascent + descent <= 0)
        return std::nullopt;
    return FontHeights{ascent / unitsPerEm, descent / unitsPerEm,
                       std::max(0, int(word(tables.hhea, 8))) / unitsPerEm};
}

#ifdef QUILLSTONE_HAVE_FONTCONFIG
// The tables of an OpenType or TrueType file, read from its directory.
SfntTables tablesOfFile(const QString& path) {
    QFile file(path);
    SfntTables tables;
    if (!file.open(QIODevice::ReadOnly))
        return tables;
    const QByteArray directory = file.read(12);
    if (directory.size() < 12)
        return tables;
    const int count = qFromBigEndian<quint16>(directory.constData() + 4);
    const QByteArray entries = file.read(16 * qint64(count));
    // Only whole entries are looked at, so a directory cut short yields the tables listed before
    // the cut.
    for (int i = 0; i + 16 <= entries.size(); i += 16) {
        const QByteArray tag = entries.mid(i, 4);
        if (tag != "head" && tag != "hhea")
            continue;
        // An entry keeps its table's offset at byte 8 and length at byte 12. At most 64 bytes are
        // read whatever the length says, enough for the fields emHeights uses.
        const quint32 offset = qFromBigEndian<quint32>(entries.constData() + i + 8);
        const quint32 length = qFromBigEndian<quint32>(entries.constData() + i + 12);
        if (!file.seek(offset))
            continue;
        (tag == "head" ? tables.head : tables.hhea) = file.read(std::min<quint32>(length, 64));
    }
    return tables;
}

// The file the system's font matching gives for the face Qt chose, as the
// word processors of this system find it.
QString systemFontFile(const QRawFont& face) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = face.familyName().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT,
                        face.weight() >= QFont::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT,
                        face.style() == QFont::StyleNormal ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
    // FcFontMatch expects both substitutions to have been made on the pattern, so they come before
    // it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString path;
    // The string belongs to match, so path takes its copy before match is destroyed.
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = QString::fromUtf8(reinterpret_cast<const char*>(file));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}
#endif

} // namespace

FontHeightCache::FontHeightCache(const QPaintDevice& device)
    : m_device(device) {}

FontHeights FontHeightCache::heightsOf(const QFont& font) {
    QFont onDevice(font);
    // A font sized in pixels reports a point size of -1 and counts as 12 points; at 600 dots per
    // inch that is 100 pixels.
    const double pixels =
        (font.pointSizeF() > 0 ? font.pointSizeF() : 12.0) * m_device.logicalDpiY() / 72.0;
    // The size is left out of the key, since heights in em serve every size of a face.
    const QString key = font.family() + QLatin1Char('/') + QString::number(font.weight()) +
                        QLatin1Char('/') + QString::number(int(font.style()));
    auto it = m_emHeights.find(key);
    if (it == m_emHeights.end()) {
        // At 100 pixels to the em, dividing Qt's metrics by 100 below gives em.
        onDevice.setPixelSize(100);
        const QRawFont face = QRawFont::fromFont(onDevice);
        std::optional<FontHeights> em = emHeights({face.fontTable("head"), face.fontTable("hhea")});
#ifdef QUILLSTONE_HAVE_FONTCONFIG
        // A Type 1 copy has no header to read; the system's own copy has.
        if (!em && face.isValid())
            em = emHeights(tablesOfFile(systemFontFile(face)));
#endif
        if (!em) {
            const QFontMetricsF metrics(onDevice);
            em = FontHeights{metrics.ascent() / 100, metrics.descent() / 100,
                             std::max(0.0, metrics.leading()) / 100};
        }
        it = m_emHeights.insert(key, *em);
    }
    return {it->ascent * pixels, it->descent * pixels, it->gap * pixels};
}
