#include "richedit/ParaFormatConversion.h"

#include <algorithm>
#include <QTextBlock>
#include <QTextList>
#include <QTextOption>

using namespace Qt::Literals::StringLiterals;

namespace {

ParaAttributes::Alignment alignmentOf(const QTextBlockFormat& format) {
    using A = ParaAttributes::Alignment;
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignJustify)
        return A::Justify;
    if (horizontal & Qt::AlignHCenter)
        return A::Center;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return A::Right;
    return A::Left;
}

Qt::Alignment qtAlignment(ParaAttributes::Alignment alignment) {
    using A = ParaAttributes::Alignment;
    switch (alignment) {
    case A::Right:
        return Qt::AlignRight;
    case A::Center:
        return Qt::AlignHCenter;
    case A::Justify:
        return Qt::AlignJustify;
    case A::Left:
        break;
    }
    return Qt::AlignLeft;
}

void readLineSpacing(const QTextBlockFormat& format, ParaAttributes& attributes) {
    using TextFormat::LineSpacing;
    if (format.hasProperty(TextFormat::LineSpacingRule)) {
        attributes.lineSpacing = LineSpacing(format.intProperty(TextFormat::LineSpacingRule));
        attributes.lineSpacingValue = format.intProperty(TextFormat::LineSpacingValue);
        return;
    }
    // Spacing that came in without our own properties (pasted HTML, say).
    const qreal height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (qFuzzyCompare(height, 150.0))
            attributes.lineSpacing = LineSpacing::OneAndHalf;
        else if (qFuzzyCompare(height, 200.0))
            attributes.lineSpacing = LineSpacing::Double;
        else if (!qFuzzyCompare(height, 100.0)) {
            attributes.lineSpacing = LineSpacing::Multiple;
            attributes.lineSpacingValue = qRound(height * 2.4);
        }
        break;
    case QTextBlockFormat::MinimumHeight:
        attributes.lineSpacing = LineSpacing::AtLeast;
        attributes.lineSpacingValue = TextFormat::pixelsToTwips(height);
        break;
    case QTextBlockFormat::FixedHeight:
        attributes.lineSpacing = LineSpacing::Exactly;
        attributes.lineSpacingValue = TextFormat::pixelsToTwips(height);
        break;
    default:
        break;
    }
}

TextFormat::NumberingStyle numberingStyleOf(const QTextListFormat& format) {
    using TextFormat::NumberingStyle;
    if (format.hasProperty(TextFormat::ListNumberingStyle))
        return NumberingStyle(format.intProperty(TextFormat::ListNumberingStyle));
    if (!format.numberPrefix().isEmpty())
        return NumberingStyle::Parens;
    if (format.numberSuffix() == u")"_s)
        return NumberingStyle::Paren;
    if (format.numberSuffix().isEmpty())
        return NumberingStyle::Plain;
    return NumberingStyle::Period;
}

void readNumbering(const QTextBlock& block, ParaAttributes& attributes) {
    if (const QTextList* list = block.textList()) {
        const QTextListFormat format = list->format();
        attributes.numbering =
            format.hasProperty(TextFormat::ListNumbering)
                ? TextFormat::Numbering(format.intProperty(TextFormat::ListNumbering))
                : TextFormat::numberingOfStyle(format.style());
        if (format.hasProperty(TextFormat::ListNumberingStart))
            attributes.numberingStart = format.intProperty(TextFormat::ListNumberingStart);
        attributes.numberingStyle = numberingStyleOf(format);
        return;
    }
    // A paragraph outside any list keeps the start and style it was given,
    // ready for when numbering is switched on.
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(TextFormat::ListNumberingStart))
        attributes.numberingStart = format.intProperty(TextFormat::ListNumberingStart);
    if (format.hasProperty(TextFormat::ListNumberingStyle))
        attributes.numberingStyle =
            TextFormat::NumberingStyle(format.intProperty(TextFormat::ListNumberingStyle));
}

} // namespace

namespace ParaFormatConversion {

ParaAttributes paraAttributesOf(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    ParaAttributes attributes;
    attributes.alignment = alignmentOf(format);
    readLineSpacing(format, attributes);
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    attributes.firstIndent = indents.firstIndent;
    attributes.offset = indents.offset;
    attributes.rightIndent = indents.rightIndent;
    readNumbering(block, attributes);
    attributes.spaceBefore = TextFormat::pixelsToTwips(format.topMargin());
    attributes.spaceAfter = TextFormat::pixelsToTwips(format.bottomMargin());
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    for (const QTextOption::Tab& tab : tabs)
        attributes.tabStops.append(TextFormat::pixelsToTwips(tab.position));
    return attributes;
}

void changeBlockFormat(QTextBlockFormat& format, const ParaAttributes& attributes,
                       ParaAttributes::Fields which, bool inList) {
    using F = ParaAttributes;
    if (which & F::Align)
        format.setAlignment(qtAlignment(attributes.alignment));
    if (which & F::LineSpacing)
        TextFormat::setLineSpacing(format, attributes.lineSpacing, attributes.lineSpacingValue);
    if (which & (F::FirstIndent | F::Offset | F::RightIndent)) {
        TextFormat::Indents indents = TextFormat::indentsOf(format);
        if (which & F::FirstIndent)
            indents.firstIndent = attributes.firstIndent;
        if (which & F::Offset)
            indents.offset = attributes.offset;
        if (which & F::RightIndent)
            indents.rightIndent = attributes.rightIndent;
        TextFormat::setIndents(format, indents, inList);
    }
    if (which & F::SpaceBefore)
        format.setTopMargin(TextFormat::twipsToPixels(attributes.spaceBefore));
    if (which & F::SpaceAfter)
        format.setBottomMargin(TextFormat::twipsToPixels(attributes.spaceAfter));
    if (which & F::TabStops) {
        QList<int> stops = attributes.tabStops;
        std::sort(stops.begin(), stops.end());
        stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
        QList<QTextOption::Tab> tabs;
        for (int stop : std::as_const(stops)) {
            if (stop >= 0)
                tabs.append(
                    QTextOption::Tab(TextFormat::twipsToPixels(stop), QTextOption::LeftTab));
        }
        format.setTabPositions(tabs);
    }
}

} // namespace ParaFormatConversion
