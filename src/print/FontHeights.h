#pragma once

#include <QHash>
#include <QString>

class QFont;
class QPaintDevice;

// How tall a line of a font is, as word processors measure it: the
// ascender, descender and line gap of the font's horizontal header. Qt takes
// other figures for some fonts (those of the Windows metrics, or of a Type 1
// copy of the font), which would set a page's lines apart differently from
// the word processors a manuscript is also opened in.
struct FontHeights {
    double ascent = 0;
    double descent = 0;
    double gap = 0;

    double lineHeight() const { return ascent + descent + gap; }
};

// The heights of fonts in a device's pixels, each font measured once.
class FontHeightCache {
public:
    explicit FontHeightCache(const QPaintDevice& device);

    // font's heights at its point size on the device.
    FontHeights heightsOf(const QFont& font);

private:
    const QPaintDevice& m_device;
    // By family, weight and slant, in em.
    QHash<QString, FontHeights> m_emHeights;
};
