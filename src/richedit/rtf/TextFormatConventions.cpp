#include "richedit/rtf/TextFormatConventions.h"

using namespace Qt::StringLiterals;

namespace TextFormat {

QTextCharFormat::UnderlineStyle drawnUnderline(Underline kind) {
    switch (kind) {
    case Underline::None:
        return QTextCharFormat::NoUnderline;
    case Underline::Dotted:
        return QTextCharFormat::DotLine;
    case Underline::Dash:
        return QTextCharFormat::DashUnderline;
    case Underline::DashDot:
        return QTextCharFormat::DashDotLine;
    case Underline::DashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case Underline::Wave:
        return QTextCharFormat::WaveUnderline;
    case Underline::Single:
    case Underline::Words:
    case Underline::Double:
    case Underline::Thick:
        break;
    }
    return QTextCharFormat::SingleUnderline;
}

void setLineSpacing(QTextBlockFormat& format, LineSpacing rule, int value) {
    format.setProperty(LineSpacingRule, int(rule));
    format.setProperty(LineSpacingValue, value);
    switch (rule) {
    case LineSpacing::Single:
        format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    case LineSpacing::OneAndHalf:
        format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        break;
    case LineSpacing::Double:
        format.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
        break;
    case LineSpacing::AtLeast:
        format.setLineHeight(twipsToPixels(value), QTextBlockFormat::MinimumHeight);
        break;
    case LineSpacing::Exactly:
        format.setLineHeight(twipsToPixels(value), QTextBlockFormat::FixedHeight);
        break;
    case LineSpacing::Multiple:
        // The value counts 240ths of a line.
        format.setLineHeight(value > 0 ? value / 2.4 : 100.0, QTextBlockFormat::ProportionalHeight);
        break;
    }
}

QTextListFormat::Style listStyleOf(Numbering numbering) {
    switch (numbering) {
    case Numbering::Arabic:
        return QTextListFormat::ListDecimal;
    case Numbering::LowerLetter:
        return QTextListFormat::ListLowerAlpha;
    case Numbering::UpperLetter:
        return QTextListFormat::ListUpperAlpha;
    case Numbering::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case Numbering::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    case Numbering::None:
    case Numbering::Bullet:
        break;
    }
    return QTextListFormat::ListDisc;
}

Numbering numberingOfStyle(QTextListFormat::Style style) {
    switch (style) {
    case QTextListFormat::ListDecimal:
        return Numbering::Arabic;
    case QTextListFormat::ListLowerAlpha:
        return Numbering::LowerLetter;
    case QTextListFormat::ListUpperAlpha:
        return Numbering::UpperLetter;
    case QTextListFormat::ListLowerRoman:
        return Numbering::LowerRoman;
    case QTextListFormat::ListUpperRoman:
        return Numbering::UpperRoman;
    default:
        return Numbering::Bullet;
    }
}

void setListNumbering(QTextListFormat& format, Numbering numbering, int start,
                      NumberingStyle style) {
    format.setStyle(listStyleOf(numbering));
    format.setIndent(0);
    format.setProperty(ListNumbering, int(numbering));
    format.setProperty(ListNumberingStart, start);
    format.setProperty(ListNumberingStyle, int(style));
    format.setNumberPrefix(style == NumberingStyle::Parens ? u"("_s : QString());
    switch (style) {
    case NumberingStyle::Paren:
    case NumberingStyle::Parens:
        format.setNumberSuffix(u")"_s);
        break;
    case NumberingStyle::Period:
        format.setNumberSuffix(u"."_s);
        break;
    case NumberingStyle::Plain:
        format.setNumberSuffix(QString());
        break;
    }
}

} // namespace TextFormat
