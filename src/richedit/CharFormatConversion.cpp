/*
 * Translates between a text document's character formats and the attribute set that formatting
 * commands use. Reading fills what a format leaves unset from the default font and turns missing
 * brushes into invalid colours. Writing goes the other way, changing the caller's format in place,
 * one flagged attribute at a time. Both directions share the same encodings for underline and
 * colour, so a change to one needs the matching change in the other.
 */
#include "richedit/CharFormatConversion.h"

#include <algorithm>
#include <QBrush>
#include <QFont>

namespace {

constexpr int kMaxFontPoints = 1638;

// The stored kind wins over Qt's own underline flag; a missing kind, or one outside None to Thick,
// falls back to that flag as Single or None.
TextFormat::Underline underlineOf(const QTextCharFormat& format) {
    using TextFormat::Underline;
    if (format.hasProperty(TextFormat::UnderlineKind)) {
        const int kind = format.intProperty(TextFormat::UnderlineKind);
        if (kind >= int(Underline::None) && kind <= int(Underline::Thick))
            return Underline(kind);
    }
    return format.fontUnderline() ? Underline::Single : Underline::None;
}

QColor brushColor(const QTextCharFormat& format, QTextFormat::Property property) {
    if (!format.hasProperty(property))
        return {};
    const QBrush brush = format.brushProperty(property);
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

} // namespace

namespace CharFormatConversion {

CharAttributes charAttributesOf(const QTextCharFormat& format, const QFont& defaultFont) {
    const QFont font = format.font().resolve(defaultFont);
    CharAttributes attributes;
    attributes.face = font.family();
    const qreal points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                        : defaultFont.pointSizeF();
    // The fraction is cut off, so 10.5 reads as 10, and writing that back with Size flagged would
    // shrink the text. A default font set in pixels gives -1 here, which changeCharFormat skips.
    attributes.size = int(points);
    attributes.bold = font.bold();
    attributes.italic = font.italic();
    attributes.underline = underlineOf(format);
    attributes.strikeOut = font.strikeOut();
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        attributes.vertical = CharAttributes::VerticalPosition::Superscript;
        break;
    case QTextCharFormat::AlignSubScript:
        attributes.vertical = CharAttributes::VerticalPosition::Subscript;
        break;
    default:
        break;
    }
    attributes.textColor = brushColor(format, QTextFormat::ForegroundBrush);
    attributes.backColor = brushColor(format, QTextFormat::BackgroundBrush);
    return attributes;
}

void changeCharFormat(QTextCharFormat& format, const CharAttributes& attributes,
                      CharAttributes::Fields which) {
    using F = CharAttributes;
    if (which & F::Face)
        format.setFontFamilies(QStringList{attributes.face});
    // Zero or negative sizes leave the format's size alone; 2000 becomes 1638.
    if ((which & F::Size) && attributes.size > 0)
        format.setFontPointSize(std::min(attributes.size, kMaxFontPoints));
    if (which & F::Bold)
        format.setFontWeight(attributes.bold ? QFont::Bold : QFont::Normal);
    if (which & F::Italic)
        format.setFontItalic(attributes.italic);
    // Kind and drawn style are set together: underlineOf reads the kind first, so a new style
    // alone would still be reported as the old underline.
    if (which & F::Underline) {
        format.setProperty(TextFormat::UnderlineKind, int(attributes.underline));
        format.setUnderlineStyle(TextFormat::drawnUnderline(attributes.underline));
    }
    if (which & F::StrikeOut)
        format.setFontStrikeOut(attributes.strikeOut);
    if (which & F::Vertical) {
        switch (attributes.vertical) {
        case F::VerticalPosition::Normal:
            format.setVerticalAlignment(QTextCharFormat::AlignNormal);
            break;
        case F::VerticalPosition::Subscript:
            format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            break;
        case F::VerticalPosition::Superscript:
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            break;
        }
    }
    // Clearing removes the property, so brushColor gives an invalid colour again on the next read.
    if (which & F::TextColor) {
        if (attributes.textColor.isValid())
            format.setForeground(attributes.textColor);
        else
            format.clearForeground();
    }
    if (which & F::BackColor) {
        if (attributes.backColor.isValid())
            format.setBackground(attributes.backColor);
        else
            format.clearBackground();
    }
}

} // namespace CharFormatConversion
