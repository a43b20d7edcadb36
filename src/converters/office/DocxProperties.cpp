/*
 * Turns the style, numbering and formatting XML of a Word package into the editor's formats.
 * Definitions is filled first, from the styles and the numbering XML, and then answers lookups: a
 * style id is followed through the styles it is based on, a list id through the abstract list it
 * points to. Properties that were not stated stay unset until blockFormatOf, so that each layer
 * overrides only what it names. Functions taking a const reader look at the current element's
 * attributes; those taking a non-const one start on an element's start tag and return at its end
 * tag, which the surrounding loops rely on.
 */
#include "converters/office/DocxProperties.h"

#include "converters/office/XmlPart.h"

#include <QColor>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using XmlPart::attribute;

namespace Docx {
namespace {

// Text that does not parse as a whole number, such as "12.5", gives nothing instead of 0, so a
// caller can tell an unusable value from a real zero.
std::optional<int> intAttribute(const QXmlStreamReader& reader, QStringView name) {
    bool ok = false;
    const int value = attribute(reader, name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Overrides only with a value that is set; an unset one leaves the earlier layer's value standing.
template <typename T>
void take(std::optional<T>& into, const std::optional<T>& over) {
    if (over)
        into = over;
}

// A value not known here gives nothing, so the paragraph keeps the alignment its styles set.
// Distributed text becomes justified.
std::optional<Qt::Alignment> alignmentOf(QStringView value) {
    if (value == u"center")
        return Qt::AlignHCenter;
    if (value == u"right" || value == u"end")
        return Qt::AlignRight;
    if (value == u"both" || value == u"distribute")
        return Qt::AlignJustify;
    if (value == u"left" || value == u"start")
        return Qt::AlignLeft;
    return std::nullopt;
}

// When both spellings of a side are present, the later one in the loop wins: "start" over "left",
// "end" over "right". The values stay in twips.
void readIndents(const QXmlStreamReader& reader, ParagraphProperties& properties) {
    for (QStringView name : {u"left", u"start"}) {
        if (const std::optional<int> value = intAttribute(reader, name))
            properties.left = value;
    }
    for (QStringView name : {u"right", u"end"}) {
        if (const std::optional<int> value = intAttribute(reader, name))
            properties.right = value;
    }
    if (const std::optional<int> value = intAttribute(reader, u"firstLine"))
        properties.firstLine = value;
    // Must come after firstLine, since a hanging indent takes precedence. It is kept as a negative
    // first line: hanging="360" gives firstLine -360.
    if (const std::optional<int> value = intAttribute(reader, u"hanging"))
        properties.firstLine = -*value;
}

void readSpacing(const QXmlStreamReader& reader, ParagraphProperties& properties) {
    take(properties.before, intAttribute(reader, u"before"));
    take(properties.after, intAttribute(reader, u"after"));
    take(properties.line, intAttribute(reader, u"line"));
    if (XmlPart::hasAttribute(reader, u"lineRule"))
        properties.lineRule = attribute(reader, u"lineRule").toString();
}

// A kind that is not listed becomes a left tab.
QTextOption::TabType tabTypeOf(QStringView value) {
    if (value == u"right" || value == u"end")
        return QTextOption::RightTab;
    if (value == u"center")
        return QTextOption::CenterTab;
    if (value == u"decimal")
        return QTextOption::DelimiterTab;
    return QTextOption::LeftTab;
}

// A tab without a numeric position is dropped, and so is a "bar" tab, which is no stop for text.
// Cleared positions stay in twips while the stops are kept in pixels, so
// ParagraphProperties::merge has to convert before comparing them.
void readTabs(QXmlStreamReader& reader, ParagraphProperties& properties) {
    while (reader.readNextStartElement()) {
        const std::optional<int> position = intAttribute(reader, u"pos");
        const QStringView kind = attribute(reader, u"val");
        if (reader.name() == u"tab" && position) {
            if (kind == u"clear") {
                properties.clearedTabs.append(*position);
            } else if (kind != u"bar") {
                const QTextOption::TabType type = tabTypeOf(kind);
                // Only a decimal tab carries a delimiter, the full stop its text is aligned at;
                // the other types get a null character.
                properties.tabs.append(
                    QTextOption::Tab(TextFormat::twipsToPixels(*position), type,
                                     type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            }
        }
        reader.skipCurrentElement();
    }
}

// The list id is kept as text because it serves purely as a key into Definitions. An unreadable
// level counts as level 0, the outermost.
void readNumberingReference(QXmlStreamReader& reader, ParagraphProperties& properties) {
    while (reader.readNextStartElement()) {
        if (reader.name() == u"numId")
            properties.numId = attribute(reader, u"val").toString();
        else if (reader.name() == u"ilvl")
            properties.level = intAttribute(reader, u"val").value_or(0);
        reader.skipCurrentElement();
    }
}

TextFormat::Underline underlineOf(QStringView value) {
    using TextFormat::Underline;
    static const QHash<QString, Underline> kinds = {
        {u"single"_s, Underline::Single},
        {u"words"_s, Underline::Words},
        {u"double"_s, Underline::Double},
        {u"dotted"_s, Underline::Dotted},
        {u"dash"_s, Underline::Dash},
        {u"dotDash"_s, Underline::DashDot},
        {u"dotDotDash"_s, Underline::DashDotDot},
        {u"wave"_s, Underline::Wave},
        {u"thick"_s, Underline::Thick},
    };
    // An unknown kind is still an underline, so it falls back to a single one; only "none" turns
    // it off.
    return kinds.value(value.toString(), value == u"none" ? Underline::None : Underline::Single);
}

// Takes exactly six characters, which Qt reads as RRGGBB after the added "#". Anything else,
// "auto" included, gives nothing, and the caller then leaves its colour unset.
std::optional<QColor> colourOf(QStringView value) {
    if (value.size() != 6 || value == u"auto")
        return std::nullopt;
    const QColor colour = QColor::fromString(u"#"_s + value);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

// The editor's format gets one face for the whole run, so the first attribute that names one
// decides, in the order of the loop.
void setFont(const QXmlStreamReader& reader, QTextCharFormat& format) {
    for (QStringView name : {u"ascii", u"hAnsi", u"cs", u"eastAsia"}) {
        const QStringView face = attribute(reader, name);
        if (!face.isEmpty()) {
            format.setFontFamilies(QStringList{face.toString()});
            return;
        }
    }
}

// Two properties are set together: the style Qt draws, and the exact kind, which remains readable
// where several kinds are drawn alike.
void setUnderline(const QXmlStreamReader& reader, QTextCharFormat& format) {
    const TextFormat::Underline kind = underlineOf(attribute(reader, u"val"));
    format.setUnderlineStyle(TextFormat::drawnUnderline(kind));
    format.setProperty(TextFormat::UnderlineKind, int(kind));
}

void setVertical(QStringView value, QTextCharFormat& format) {
    if (value == u"superscript")
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (value == u"subscript")
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    else
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
}

// Sets the property of the current element, if it is a known one, without moving the reader;
// readRunProperties moves on afterwards. Switched-off properties are set explicitly, bold to
// Normal for example, because merging formats overrides only with properties that are present: a
// run could not otherwise undo the bold of its style.
void setRunProperty(const QXmlStreamReader& reader, QTextCharFormat& format) {
    const QStringView name = reader.name();
    if (name == u"b")
        format.setFontWeight(XmlPart::isOn(reader) ? QFont::Bold : QFont::Normal);
    else if (name == u"i")
        format.setFontItalic(XmlPart::isOn(reader));
    else if (name == u"strike" || name == u"dstrike")
        format.setFontStrikeOut(XmlPart::isOn(reader));
    else if (name == u"u")
        setUnderline(reader, format);
    else if (name == u"vertAlign")
        setVertical(attribute(reader, u"val"), format);
    else if (name == u"rFonts")
        setFont(reader, format);
    else if (name == u"sz" && intAttribute(reader, u"val").value_or(0) > 0)
        format.setFontPointSize(*intAttribute(reader, u"val") / 2.0);
    else if (name == u"color") {
        if (const std::optional<QColor> colour = colourOf(attribute(reader, u"val")))
            format.setForeground(*colour);
    } else if (name == u"highlight") {
        const QColor colour = highlightColour(attribute(reader, u"val"));
        // A name highlightColour does not know yields an invalid colour, and the background is
        // then left as it was.
        if (colour.isValid())
            format.setBackground(colour);
    } else if (name == u"shd") {
        if (const std::optional<QColor> colour = colourOf(attribute(reader, u"fill")))
            format.setBackground(*colour);
    }
}

// Formats without a counterpart here become bullets. Numbers with a leading zero become plain
// Arabic ones.
TextFormat::Numbering numberingOf(QStringView format) {
    using TextFormat::Numbering;
    if (format == u"decimal" || format == u"decimalZero")
        return Numbering::Arabic;
    if (format == u"lowerLetter")
        return Numbering::LowerLetter;
    if (format == u"upperLetter")
        return Numbering::UpperLetter;
    if (format == u"lowerRoman")
        return Numbering::LowerRoman;
    if (format == u"upperRoman")
        return Numbering::UpperRoman;
    return Numbering::Bullet;
}

// What stands around the level's own number in its text ("%1.", "(%1)").
TextFormat::NumberingStyle numberingStyleOf(QStringView text, int level) {
    using TextFormat::NumberingStyle;
    // Levels count from 0 but their placeholders from 1, so level 1 looks for "%2". In "%1.%2)"
    // that is found at index 3 and the ")" after it gives Paren; "(%1)" at level 0 gives Parens,
    // as "(" stands right before the placeholder. With nothing recognised after it, as in "%1",
    // the number is Plain.
    const QString own = u"%"_s + QString::number(level + 1);
    const qsizetype at = text.lastIndexOf(own);
    // The text does not hold the level's own number, as with a bullet character.
    if (at < 0)
        return NumberingStyle::Period;
    const QStringView after = text.mid(at + own.size());
    if (after.startsWith(u')'))
        return at > 0 && text.at(at - 1) == u'(' ? NumberingStyle::Parens : NumberingStyle::Paren;
    if (after.startsWith(u'.'))
        return NumberingStyle::Period;
    return NumberingStyle::Plain;
}

ListLevel readListLevel(QXmlStreamReader& reader, int level) {
    ListLevel result;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == u"start")
            result.start = intAttribute(reader, u"val").value_or(1);
        else if (name == u"numFmt")
            result.numbering = numberingOf(attribute(reader, u"val"));
        else if (name == u"lvlText")
            result.style = numberingStyleOf(attribute(reader, u"val"), level);
        // A second chain, because the elements above were read from their attributes alone and
        // still have to be skipped, while readParagraphProperties already consumes pPr to its end.
        // Skipping after it as well would swallow the rest of the level.
        if (name == u"pPr")
            result.paragraphProperties = readParagraphProperties(reader);
        else
            reader.skipCurrentElement();
    }
    return result;
}

} // namespace

// An unknown name gives an invalid QColor, which callers test with isValid().
QColor highlightColour(QStringView name) {
    static const QHash<QString, QColor> colours = {
        {u"yellow"_s, QColor(255, 255, 0)},     {u"green"_s, QColor(0, 255, 0)},
        {u"cyan"_s, QColor(0, 255, 255)},       {u"magenta"_s, QColor(255, 0, 255)},
        {u"blue"_s, QColor(0, 0, 255)},         {u"red"_s, QColor(255, 0, 0)},
        {u"darkBlue"_s, QColor(0, 0, 128)},     {u"darkCyan"_s, QColor(0, 128, 128)},
        {u"darkGreen"_s, QColor(0, 128, 0)},    {u"darkMagenta"_s, QColor(128, 0, 128)},
        {u"darkRed"_s, QColor(128, 0, 0)},      {u"darkYellow"_s, QColor(128, 128, 0)},
        {u"darkGray"_s, QColor(128, 128, 128)}, {u"lightGray"_s, QColor(192, 192, 192)},
        {u"black"_s, QColor(0, 0, 0)},          {u"white"_s, QColor(255, 255, 255)},
    };
    return colours.value(name.toString());
}

// The reverse of highlightColour, for exact matches only; a colour between the named ones gives an
// empty string. Each name listed must also be in that function's table: a missing one would yield
// an invalid colour and so match an invalid argument.
QString highlightName(const QColor& colour) {
    for (QStringView name : {u"yellow", u"green", u"cyan", u"magenta", u"blue", u"red", u"darkBlue",
                             u"darkCyan", u"darkGreen", u"darkMagenta", u"darkRed", u"darkYellow",
                             u"darkGray", u"lightGray", u"black", u"white"}) {
        if (highlightColour(name) == colour)
            return name.toString();
    }
    return {};
}

// Lays a more specific layer over this one, so layers must be merged from the most general to the
// most specific. The style id and the paragraph mark's format are not touched.
void ParagraphProperties::merge(const ParagraphProperties& over) {
    take(alignment, over.alignment);
    take(left, over.left);
    take(right, over.right);
    take(firstLine, over.firstLine);
    take(before, over.before);
    take(after, over.after);
    take(line, over.line);
    take(lineRule, over.lineRule);
    take(pageBreakBefore, over.pageBreakBefore);
    take(keepNext, over.keepNext);
    take(keepLines, over.keepLines);
    take(numId, over.numId);
    take(level, over.level);
    // Clearing comes before adding, so a stop that the upper layer both clears and sets anew at
    // the same position survives. Stops are held in pixels and therefore converted back to twips
    // for the comparison.
    for (int cleared : over.clearedTabs)
        tabs.removeIf([cleared](const QTextOption::Tab& tab) {
            return TextFormat::pixelsToTwips(tab.position) == cleared;
        });
    tabs += over.tabs;
}

// The caller's readSection, when given, must consume the whole sectPr element up to its end tag;
// without one the element is skipped.
ParagraphProperties
readParagraphProperties(QXmlStreamReader& reader,
                        const std::function<void(QXmlStreamReader&)>& readSection) {
    ParagraphProperties properties;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == u"pStyle")
            properties.styleId = attribute(reader, u"val").toString();
        else if (name == u"jc")
            properties.alignment = alignmentOf(attribute(reader, u"val"));
        else if (name == u"ind")
            readIndents(reader, properties);
        else if (name == u"spacing")
            readSpacing(reader, properties);
        else if (name == u"pageBreakBefore")
            properties.pageBreakBefore = XmlPart::isOn(reader);
        else if (name == u"keepNext")
            properties.keepNext = XmlPart::isOn(reader);
        else if (name == u"keepLines")
            properties.keepLines = XmlPart::isOn(reader);
        // The elements handled above were read from attributes and now fall through to the final
        // skip. The branches before it consume their element themselves. The name is a view into
        // the reader, so it must not be used once one of them has moved the reader on.
        if (name == u"tabs")
            readTabs(reader, properties);
        else if (name == u"rPr")
            readRunProperties(reader, properties.mark);
        else if (name == u"sectPr" && readSection)
            readSection(reader);
        else if (name == u"numPr")
            readNumberingReference(reader, properties);
        else
            reader.skipCurrentElement();
    }
    return properties;
}

// Adds to what the format already holds instead of starting afresh. The run's style is only
// reported through styleId, when the caller passes a place for it; resolving it is left to
// runFormat.
void readRunProperties(QXmlStreamReader& reader, QTextCharFormat& format, QString* styleId) {
    while (reader.readNextStartElement()) {
        if (styleId && reader.name() == u"rStyle")
            *styleId = attribute(reader, u"val").toString();
        setRunProperty(reader, format);
        reader.skipCurrentElement();
    }
}

// The end of the layering: whatever is still unset gets its final default here, such as left
// alignment and zero indents and margins.
QTextBlockFormat blockFormatOf(const ParagraphProperties& properties, bool inList) {
    QTextBlockFormat format;
    format.setAlignment(properties.alignment.value_or(Qt::AlignLeft));
    const int left = properties.left.value_or(0);
    // With left 720 and a hanging indent of 360, firstLine is -360: the first line starts at 720 -
    // 360 = 360, and the later lines stand 360 further in, at 720.
    const int firstLine = properties.firstLine.value_or(0);
    // Word measures the first line from the left indent; the editor measures
    // the later lines from the first.
    TextFormat::setIndents(
        format, TextFormat::Indents{left + firstLine, -firstLine, properties.right.value_or(0)},
        inList);
    format.setTopMargin(TextFormat::twipsToPixels(properties.before.value_or(0)));
    format.setBottomMargin(TextFormat::twipsToPixels(properties.after.value_or(0)));
    if (properties.line)
        setLineSpacingOf(format, *properties.line, properties.lineRule.value_or(u"auto"_s));
    if (properties.pageBreakBefore.value_or(false))
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (properties.keepNext.value_or(false))
        format.setProperty(TextFormat::KeepWithNext, true);
    if (properties.keepLines.value_or(false))
        format.setProperty(TextFormat::KeepTogether, true);
    if (!properties.tabs.isEmpty())
        format.setTabPositions(properties.tabs);
    return format;
}

// Under "exact" and "atLeast" the value is a height in twips. Under any other rule it counts in
// 240ths of a line, so 240, 360 and 480 become the editor's named spacings, which need no amount,
// and 276 becomes a multiple of 1.15 lines. The rule has to be tested first: an exact 240 is a
// height of 12 pt, not single spacing.
void setLineSpacingOf(QTextBlockFormat& format, int line, const QString& rule) {
    using TextFormat::LineSpacing;
    if (rule == u"exact")
        TextFormat::setLineSpacing(format, LineSpacing::Exactly, line);
    else if (rule == u"atLeast")
        TextFormat::setLineSpacing(format, LineSpacing::AtLeast, line);
    else if (line == 240)
        TextFormat::setLineSpacing(format, LineSpacing::Single, 0);
    else if (line == 360)
        TextFormat::setLineSpacing(format, LineSpacing::OneAndHalf, 0);
    else if (line == 480)
        TextFormat::setLineSpacing(format, LineSpacing::Double, 0);
    else
        TextFormat::setLineSpacing(format, LineSpacing::Multiple, line);
}

// Malformed XML ends the loop without a report, as atEnd() is also true after an error; what was
// read up to there is kept.
void Definitions::readStyles(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    // Containers (styles, docDefaults...) are entered, not read as a whole.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        // An rPr or pPr met here belongs to the document defaults, since readStyle consumes those
        // inside a style. If it stopped short, a style's formatting would replace the defaults.
        if (name == u"rPr")
            readRunProperties(reader, m_defaultRun);
        else if (name == u"pPr")
            m_defaultParagraph = readParagraphProperties(reader);
        else if (name == u"style")
            readStyle(reader);
        else if (name == u"latentStyles")
            reader.skipCurrentElement();
    }
}

void Definitions::readStyle(QXmlStreamReader& reader) {
    Style style;
    const QString id = attribute(reader, u"styleId").toString();
    // Styles of any type but "character" are marked as paragraph styles.
    style.paragraph = attribute(reader, u"type") != u"character";
    if (style.paragraph && attribute(reader, u"type") == u"paragraph" && XmlPart::isOn(reader) &&
        XmlPart::hasAttribute(reader, u"default"))
        m_defaultParagraphStyle = id;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == u"name")
            style.name = attribute(reader, u"val").toString();
        else if (name == u"basedOn")
            style.basedOn = attribute(reader, u"val").toString();
        if (name == u"pPr")
            style.paragraphProperties = readParagraphProperties(reader);
        else if (name == u"rPr")
            readRunProperties(reader, style.runFormat);
        else
            reader.skipCurrentElement();
    }
    // A later style with the same id replaces the earlier one.
    m_styles.insert(id, style);
}

void Definitions::readNumbering(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    // The ids of the containers last entered; the elements inside them are filed under these, as
    // they do not repeat the id themselves.
    QString abstractId;
    QString numId;
    // Containers (numbering, abstractNum, num) are entered, not read whole.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        if (name == u"abstractNum") {
            abstractId = attribute(reader, u"abstractNumId").toString();
        } else if (name == u"num") {
            numId = attribute(reader, u"numId").toString();
        } else if (name == u"lvl") {
            const int level = intAttribute(reader, u"ilvl").value_or(0);
            // readListLevel consumes the level to its end, its pPr included.
            m_abstractLists[abstractId].insert(level, readListLevel(reader, level));
        } else if (name == u"abstractNumId") {
            // Links a list to its abstract list. Several lists may point to the same one and share
            // its levels.
            m_abstractOfNum.insert(numId, attribute(reader, u"val").toString());
        } else if (name == u"lvlOverride") {
            // Consumed whole, so that a lvl inside the override never reaches the branch above,
            // where it would overwrite a level of the abstract list read last.
            readStartOverride(reader, numId);
        } else if (name == u"numPicBullet") {
            reader.skipCurrentElement();
        }
    }
}

// Keeps only the new start number, by list and level; other content of the override is skipped. An
// unreadable start counts as 1.
void Definitions::readStartOverride(QXmlStreamReader& reader, const QString& numId) {
    const int level = intAttribute(reader, u"ilvl").value_or(0);
    while (reader.readNextStartElement()) {
        if (reader.name() == u"startOverride")
            m_startOverrides[numId].insert(level, intAttribute(reader, u"val").value_or(1));
        reader.skipCurrentElement();
    }
}

// Returns the styles with the most general first and the named one last, the order merging needs.
// An unknown id ends the chain: the styles found so far are returned, possibly none. The pointers
// lead into m_styles and hold only until a style is added.
QList<const Style*> Definitions::chain(const QString& styleId) const {
    QList<const Style*> styles;
    QString id = styleId;
    // A style based on itself, directly or not, ends the chain.
    while (!id.isEmpty() && styles.size() < 32) {
        const auto found = m_styles.constFind(id);
        if (found == m_styles.constEnd() || styles.contains(&*found))
            break;
        styles.prepend(&*found);
        id = found->basedOn;
    }
    return styles;
}

// Starts from the document defaults and merges the chain over them. An empty id stands for the
// default paragraph style.
ParagraphProperties Definitions::paragraphProperties(const QString& styleId) const {
    ParagraphProperties properties = m_defaultParagraph;
    for (const Style* style : chain(styleId.isEmpty() ? m_defaultParagraphStyle : styleId))
        properties.merge(style->paragraphProperties);
    return properties;
}

// An empty id adds no style here. Without the defaults, the result holds only what the styles
// themselves set, so it can be merged over another format without the document's defaults
// overriding that one.
QTextCharFormat Definitions::runFormat(const QString& styleId, bool withDefaults) const {
    QTextCharFormat format = withDefaults ? m_defaultRun : QTextCharFormat();
    for (const Style* style : chain(styleId))
        format.merge(style->runFormat);
    return format;
}

// Empty when the style is unknown.
QString Definitions::styleName(const QString& styleId) const {
    return m_styles.value(styleId.isEmpty() ? m_defaultParagraphStyle : styleId).name;
}

// Goes from the list to its abstract list and then to the level; null when either is not found.
// The pointer leads into m_abstractLists and holds only until more numbering is read.
const ListLevel* Definitions::listLevel(const QString& numId, int level) const {
    const auto list = m_abstractLists.constFind(m_abstractOfNum.value(numId));
    if (list == m_abstractLists.constEnd())
        return nullptr;
    const auto found = list->constFind(level);
    return found == list->constEnd() ? nullptr : &*found;
}

// The list's own override wins over the level's start, and 1 serves when there is neither. A level
// starting at 3 gives 3, or 5 for a list that overrides it with 5, while other lists sharing the
// abstract list still get 3.
int Definitions::listStart(const QString& numId, int level) const {
    const ListLevel* found = listLevel(numId, level);
    const int own = found ? found->start : 1;
    return m_startOverrides.value(numId).value(level, own);
}

} // namespace Docx
