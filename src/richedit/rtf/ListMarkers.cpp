#include "richedit/rtf/ListMarkers.h"

#include "richedit/rtf/TextFormatConventions.h"

#include <QTextListFormat>

using namespace Qt::Literals::StringLiterals;

namespace TextFormat {

namespace {

// Roman numerals place by place; 3999 is the largest they write.
QString romanNumeral(int n) {
    static const QString kThousands[] = {u""_s, u"m"_s, u"mm"_s, u"mmm"_s};
    static const QString kHundreds[] = {u""_s,  u"c"_s,  u"cc"_s,  u"ccc"_s,  u"cd"_s,
                                        u"d"_s, u"dc"_s, u"dcc"_s, u"dccc"_s, u"cm"_s};
    static const QString kTens[] = {u""_s,  u"x"_s,  u"xx"_s,  u"xxx"_s,  u"xl"_s,
                                    u"l"_s, u"lx"_s, u"lxx"_s, u"lxxx"_s, u"xc"_s};
    static const QString kOnes[] = {u""_s,  u"i"_s,  u"ii"_s,  u"iii"_s,  u"iv"_s,
                                    u"v"_s, u"vi"_s, u"vii"_s, u"viii"_s, u"ix"_s};
    return kThousands[n / 1000] + kHundreds[n / 100 % 10] + kTens[n / 10 % 10] + kOnes[n % 10];
}

} // namespace

QString numberText(Numbering numbering, int n) {
    switch (numbering) {
    case Numbering::LowerLetter:
    case Numbering::UpperLetter:
        if (n > 0) {
            const QChar letter(
                char16_t((numbering == Numbering::UpperLetter ? u'A' : u'a') + (n - 1) % 26));
            return QString((n - 1) / 26 + 1, letter);
        }
        break;
    case Numbering::LowerRoman:
        if (n > 0 && n < 4000)
            return romanNumeral(n);
        break;
    case Numbering::UpperRoman:
        if (n > 0 && n < 4000)
            return romanNumeral(n).toUpper();
        break;
    default:
        break;
    }
    return QString::number(n);
}

QString listItemMarker(const QTextListFormat& format, int index) {
    // Lists made by the editor carry their numbering in custom properties; a
    // list that came in some other way (pasted HTML) has only its Qt style.
    const Numbering numbering = format.hasProperty(ListNumbering)
                                    ? static_cast<Numbering>(format.intProperty(ListNumbering))
                                    : numberingOfStyle(format.style());
    switch (numbering) {
    case Numbering::None:
        return {};
    case Numbering::Bullet:
        return QString(QChar(0x2022));
    default:
        break;
    }
    const int start =
        format.hasProperty(ListNumberingStart) ? format.intProperty(ListNumberingStart) : 1;
    const auto style = format.hasProperty(ListNumberingStyle)
                           ? static_cast<NumberingStyle>(format.intProperty(ListNumberingStyle))
                           : NumberingStyle::Period;
    const QString numeral = numberText(numbering, start + index);
    switch (style) {
    case NumberingStyle::Paren:
        return numeral + u')';
    case NumberingStyle::Parens:
        return u'(' + numeral + u')';
    case NumberingStyle::Plain:
        return numeral;
    case NumberingStyle::Period:
        break;
    }
    return numeral + u'.';
}

} // namespace TextFormat
