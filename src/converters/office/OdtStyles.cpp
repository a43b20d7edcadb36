/*
 * Turns the style elements of styles.xml and content.xml into tables, then answers what a
 * paragraph, span, list level, cell, column or page looks like. Styles::read fills the tables, one
 * call for each part, and a later call adds to or replaces what an earlier one stored. A style
 * keeps just what its own element says. The lookups that inherit go through chain(), which lines
 * up the family's default, the ancestors and the style itself, so that merging in that order lets
 * the nearest one win. Lengths pass through twipsOf on their way in.
 */
#include "converters/office/OdtStyles.h"

#include "converters/office/OfficeCellLook.h"
#include "converters/office/XmlPart.h"

#include <QColor>
#include <QTextTableCellFormat>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using XmlPart::attribute;

namespace Odt {
namespace {

struct Unit {
    QStringView suffix;
    double twips;
};

// Twips in one of each unit, from 1440 to the inch: a centimetre is 1440 / 2.54 = 566.93, a point
// 20, a pica 240, and a pixel 15, which is 96 to the inch.
constexpr Unit kUnits[] = {{u"in", 1440.0}, {u"cm", 1440.0 / 2.54}, {u"mm", 144.0 / 2.54},
                           {u"pt", 20.0},   {u"pc", 240.0},         {u"px", 15.0}};

Qt::Alignment alignmentOf(QStringView value) {
    if (value == u"center")
        return Qt::AlignHCenter;
    if (value == u"end" || value == u"right")
        return Qt::AlignRight;
    if (value == u"justify")
        return Qt::AlignJustify;
    // Both start and left end here, and so does a value that is not known.
    return Qt::AlignLeft;
}

// A border as "0.5pt solid #000000", or "none".
std::optional<OfficeCellLook::Line> borderOf(QStringView value) {
    OfficeCellLook::Line line;
    // The words may come in any order, as each is told by its form: a # begins a colour, a length
    // gives the width, and what is left names the line. A word that is not known, like solid
    // itself, gives a solid line, while none and hidden leave the style the Line began with.
    for (QStringView word : value.split(u' ', Qt::SkipEmptyParts)) {
        if (word.startsWith(u'#'))
            line.colour = QColor::fromString(word);
        else if (const std::optional<int> twips = twipsOf(word))
            line.pixels = std::max(0.75, TextFormat::twipsToPixels(*twips));
        else if (word == u"double")
            line.style = QTextFrameFormat::BorderStyle_Double;
        else if (word == u"dotted")
            line.style = QTextFrameFormat::BorderStyle_Dotted;
        else if (word == u"dashed")
            line.style = QTextFrameFormat::BorderStyle_Dashed;
        else if (word != u"none" && word != u"hidden")
            line.style = QTextFrameFormat::BorderStyle_Solid;
    }
    if (!line.colour.isValid())
        line.colour = Qt::black;
    // An absent attribute gives nothing, but "none" gives a Line, so a side can override the
    // border named for all four.
    return value.isEmpty() ? std::nullopt : std::optional(line);
}

// A cell's padding, borders and background, each side's own over the
// value for all four.
QTextTableCellFormat readCellAttributes(const QXmlStreamReader& reader) {
    using OfficeCellLook::Side;
    QTextTableCellFormat format;
    const std::pair<Side, QStringView> sides[] = {{Side::Top, u"top"},
                                                  {Side::Left, u"left"},
                                                  {Side::Bottom, u"bottom"},
                                                  {Side::Right, u"right"}};
    for (const auto& [side, name] : sides) {
        const QString paddingName = u"padding-"_s + name;
        const QString borderName = u"border-"_s + name;
        const QStringView padding = attribute(reader, paddingName);
        // The side's own padding comes first and the common one stands in only when it is absent.
        // With padding 0.1in and padding-left 0.2in, the left side gets 288 twips and the others
        // 144. A negative length counts as 0.
        if (const std::optional<int> twips =
                twipsOf(padding.isEmpty() ? attribute(reader, u"padding") : padding))
            OfficeCellLook::setPadding(format, side, std::max(0, *twips));
        const QStringView border = attribute(reader, borderName);
        if (const std::optional<OfficeCellLook::Line> line =
                borderOf(border.isEmpty() ? attribute(reader, u"border") : border))
            OfficeCellLook::setBorder(format, side, *line);
    }
    const QColor background = QColor::fromString(attribute(reader, u"background-color"));
    if (background.isValid())
        format.setBackground(background);
    return format;
}

// Fills line and lineRule together, as line means something different under each rule: 240ths of a
// line under auto, twips under exact and atLeast.
void readLineHeight(const QXmlStreamReader& reader, Docx::ParagraphProperties& properties) {
    const QStringView height = attribute(reader, u"line-height");
    if (height.endsWith(u'%')) {
        // 100% is 240, so 150% becomes 360.
        properties.line = qRound(height.chopped(1).toDouble() * 2.4);
        properties.lineRule = u"auto"_s;
    } else if (const std::optional<int> exact = twipsOf(height)) {
        properties.line = *exact;
        properties.lineRule = u"exact"_s;
    }
    // Read after line-height, so a style that gives both ends up with the least height.
    if (const std::optional<int> least = twipsOf(attribute(reader, u"line-height-at-least"))) {
        properties.line = *least;
        properties.lineRule = u"atLeast"_s;
    }
}

// Sets only what the element names. What stays unset lets the value of a parent style through when
// paragraphProperties merges the chain.
void readParagraphAttributes(const QXmlStreamReader& reader,
                             Docx::ParagraphProperties& properties) {
    if (XmlPart::hasAttribute(reader, u"text-align"))
        properties.alignment = alignmentOf(attribute(reader, u"text-align"));
    // A length that is absent or that twipsOf cannot read, such as a percentage, leaves the
    // property unset instead of making it 0.
    const auto length = [&reader](QStringView name, std::optional<int>& into) {
        if (const std::optional<int> value = twipsOf(attribute(reader, name)))
            into = value;
    };
    length(u"margin-left", properties.left);
    length(u"margin-right", properties.right);
    length(u"text-indent", properties.firstLine);
    length(u"margin-top", properties.before);
    length(u"margin-bottom", properties.after);
    readLineHeight(reader, properties);
    if (attribute(reader, u"break-before") == u"page")
        properties.pageBreakBefore = true;
    if (attribute(reader, u"keep-with-next") == u"always")
        properties.keepNext = true;
}

// Expects the reader on the start of paragraph-properties and leaves it on that element's end. Its
// attributes must therefore be read before this call, and the caller must not skip the element
// again.
void readTabStops(QXmlStreamReader& reader, Docx::ParagraphProperties& properties) {
    while (reader.readNextStartElement()) {
        if (reader.name() == u"tab-stops") {
            while (reader.readNextStartElement()) {
                const QStringView type = attribute(reader, u"type");
                const int position = twipsOf(attribute(reader, u"position")).value_or(0);
                const QTextOption::TabType kind = type == u"right"    ? QTextOption::RightTab
                                                  : type == u"center" ? QTextOption::CenterTab
                                                  : type == u"char"   ? QTextOption::DelimiterTab
                                                                      : QTextOption::LeftTab;
                // A char tab lines up on a full stop, which is also the character ContentWriter
                // writes for it.
                properties.tabs.append(
                    QTextOption::Tab(TextFormat::twipsToPixels(position), kind,
                                     kind == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
                reader.skipCurrentElement();
            }
        } else {
            reader.skipCurrentElement();
        }
    }
}

// One kind has to stand for several attributes, so the order of the tests decides. Type, width and
// mode go before the style, because a double, bold or word underline commonly has the style solid
// as well, which would otherwise make it Single. The caller deals with the style none.
TextFormat::Underline underlineOf(const QXmlStreamReader& reader) {
    using TextFormat::Underline;
    const QStringView style = attribute(reader, u"text-underline-style");
    if (attribute(reader, u"text-underline-type") == u"double")
        return Underline::Double;
    if (attribute(reader, u"text-underline-width") == u"bold")
        return Underline::Thick;
    if (attribute(reader, u"text-underline-mode") == u"skip-white-space")
        return Underline::Words;
    if (style == u"dotted")
        return Underline::Dotted;
    if (style == u"dash" || style == u"long-dash")
        return Underline::Dash;
    if (style == u"dot-dash")
        return Underline::DashDot;
    if (style == u"dot-dot-dash")
        return Underline::DashDotDot;
    if (style == u"wave")
        return Underline::Wave;
    return Underline::Single;
}

void readTextAttributes(const QXmlStreamReader& reader, QTextCharFormat& format) {
    // The property is set for normal weight too, so that a span can undo the bold of its parent
    // style. Weights given as numbers count as bold from 600 on; "bold" itself reads as the number
    // 0 and needs its own test.
    if (XmlPart::hasAttribute(reader, u"font-weight"))
        format.setFontWeight(attribute(reader, u"font-weight") == u"bold" ||
                                     attribute(reader, u"font-weight").toInt() >= 600
                                 ? QFont::Bold
                                 : QFont::Normal);
    if (XmlPart::hasAttribute(reader, u"font-style"))
        format.setFontItalic(attribute(reader, u"font-style") != u"normal");
    if (XmlPart::hasAttribute(reader, u"text-underline-style")) {
        const bool none = attribute(reader, u"text-underline-style") == u"none";
        const TextFormat::Underline kind = none ? TextFormat::Underline::None : underlineOf(reader);
        format.setUnderlineStyle(TextFormat::drawnUnderline(kind));
        // The kind is kept beside the drawn style, as underlineOf in the writer asks for it first
        // when the document is saved.
        format.setProperty(TextFormat::UnderlineKind, int(kind));
    }
    if (XmlPart::hasAttribute(reader, u"text-line-through-style"))
        format.setFontStrikeOut(attribute(reader, u"text-line-through-style") != u"none");
    if (XmlPart::hasAttribute(reader, u"text-position")) {
        const QStringView position = attribute(reader, u"text-position");
        // The value is a word or a percentage, with a size after it: "super 58%" raises the text,
        // and "sub 58%" or "-33% 58%" lowers it.
        format.setVerticalAlignment(position.startsWith(u"super")
                                        ? QTextCharFormat::AlignSuperScript
                                    : position.startsWith(u"sub") || position.startsWith(u'-')
                                        ? QTextCharFormat::AlignSubScript
                                        : QTextCharFormat::AlignNormal);
    }
    // When both attributes are there, font-family wins, being set last. The quotes around a name
    // such as 'Times New Roman' are not part of it.
    for (QStringView name : {u"font-name", u"font-family"}) {
        QString family = attribute(reader, name).toString();
        family.remove(u'\'');
        if (!family.isEmpty())
            format.setFontFamilies(QStringList{family});
    }
    // 12pt is 240 twips and comes back as 12.0; going through twips rounds sizes to a twentieth of
    // a point. A size in percent is passed over.
    if (const std::optional<int> size = twipsOf(attribute(reader, u"font-size")))
        format.setFontPointSize(*size / 20.0);
    const QColor colour = QColor::fromString(attribute(reader, u"color"));
    if (colour.isValid())
        format.setForeground(colour);
    const QColor background = QColor::fromString(attribute(reader, u"background-color"));
    if (background.isValid())
        format.setBackground(background);
}

TextFormat::Numbering numberingOf(QStringView format) {
    using TextFormat::Numbering;
    if (format == u"1")
        return Numbering::Arabic;
    if (format == u"a")
        return Numbering::LowerLetter;
    if (format == u"A")
        return Numbering::UpperLetter;
    if (format == u"i")
        return Numbering::LowerRoman;
    if (format == u"I")
        return Numbering::UpperRoman;
    // A number level with an empty or unknown num-format also ends up as a bullet.
    return Numbering::Bullet;
}

// Expects the reader on the start of a list level and leaves it on the matching end, so
// readListStyle must not skip the element after this call.
ListLevelStyle readListLevel(QXmlStreamReader& reader) {
    ListLevelStyle level;
    if (reader.name() == u"list-level-style-number") {
        level.numbering = numberingOf(attribute(reader, u"num-format"));
        const QStringView suffix = attribute(reader, u"num-suffix");
        // The opening bracket counts only together with a closing one: "(" and ")" give Parens,
        // ")" alone gives Paren.
        const bool parenthesised = attribute(reader, u"num-prefix") == u"(";
        level.style = suffix == u")"   ? (parenthesised ? TextFormat::NumberingStyle::Parens
                                                        : TextFormat::NumberingStyle::Paren)
                      : suffix == u"." ? TextFormat::NumberingStyle::Period
                                       : TextFormat::NumberingStyle::Plain;
        level.start = std::max(0, attribute(reader, u"start-value").toInt());
        // A missing attribute reads as 0 above, so the default of 1 has to be put back here; a
        // start-value of 0 that is really there stays 0.
        if (!XmlPart::hasAttribute(reader, u"start-value"))
            level.start = 1;
    }
    // The label's place: label-alignment mode (margin-left, text-indent).
    int depth = 0;
    // The label's place sits in an element nested within another, so the loop walks all
    // descendants and counts how deep it is. Each child start adds one and its end takes it off;
    // an end met at depth 0 is the level's own and stops the loop.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && depth-- == 0)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (const std::optional<int> left = twipsOf(attribute(reader, u"margin-left")))
            level.left = left;
        if (const std::optional<int> indent = twipsOf(attribute(reader, u"text-indent")))
            level.firstLine = indent;
    }
    return level;
}

} // namespace

std::optional<int> twipsOf(QStringView length) {
    for (const Unit& unit : kUnits) {
        if (!length.endsWith(unit.suffix))
            continue;
        bool ok = false;
        const double value = length.chopped(unit.suffix.size()).toDouble(&ok);
        // The limit keeps the product inside an int: just under 1e6 inches is about 1.44e9 twips.
        // As examples of the rounding, 1.25cm is 708.66 and gives 709, while 12pt gives 240. A
        // bare number has no suffix from the table and gives nothing, even 0.
        if (ok && std::abs(value) < 1e6)
            return qRound(value * unit.twips);
        return std::nullopt;
    }
    return std::nullopt;
}

// XML that is not well formed just ends the loop; readBody and readHeadersFooters go through the
// same bytes and report it.
void Styles::read(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        if (name == u"style") {
            // Names are unique only within a family, so the key carries both, as in paragraph:P1.
            // A default style has no name and its key no colon, which is how readStyle tells the
            // two apart.
            readStyle(reader, attribute(reader, u"family") + u':' + attribute(reader, u"name"));
        } else if (name == u"default-style") {
            readStyle(reader, attribute(reader, u"family").toString());
        } else if (name == u"list-style") {
            readListStyle(reader);
        } else if (name == u"page-layout") {
            readPageLayout(reader);
        } else if (name == u"master-page" && m_masterLayout.isEmpty()) {
            // Only the first master page counts, and it stays the chosen one through later calls
            // of read.
            m_masterLayout = attribute(reader, u"page-layout-name").toString();
        } else if (name == u"body") {
            return; // the text comes next, and no more styles
        }
    }
}

// Expects the reader on the style's start and leaves it on its end. The attributes are taken
// first, as they are gone once the reader moves on to the children.
void Styles::readStyle(QXmlStreamReader& reader, const QString& key) {
    const bool isDefault = !key.contains(u':');
    Style style;
    style.parent = attribute(reader, u"parent-style-name").toString();
    style.displayName = attribute(reader, u"display-name").toString();
    // A style without a display name is shown under its own name.
    if (style.displayName.isEmpty())
        style.displayName = attribute(reader, u"name").toString();
    style.listStyle = attribute(reader, u"list-style-name").toString();
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == u"paragraph-properties") {
            readParagraphAttributes(reader, style.paragraph);
            readTabStops(reader, style.paragraph);
            // readTabStops has already used up the element. Skipping here as well would run to the
            // end of the style and lose the properties after this one.
            continue;
        }
        if (name == u"text-properties")
            readTextAttributes(reader, style.text);
        else if (name == u"table-column-properties")
            style.columnWidth = twipsOf(attribute(reader, u"column-width")).value_or(0);
        else if (name == u"table-cell-properties")
            style.cell = readCellAttributes(reader);
        reader.skipCurrentElement();
    }
    (isDefault ? m_defaults : m_styles).insert(key, style);
}

void Styles::readListStyle(QXmlStreamReader& reader) {
    // A list style met again under the same name keeps its levels, and each level read now
    // replaces the old one. The reference holds because nothing is added to m_lists during the
    // loop.
    QHash<int, ListLevelStyle>& levels = m_lists[attribute(reader, u"name").toString()];
    while (reader.readNextStartElement()) {
        // Levels count from 1 in the file and from 0 here. A missing or unreadable level becomes
        // 0.
        const int level = std::max(1, attribute(reader, u"level").toInt()) - 1;
        if (reader.name() == u"list-level-style-number" ||
            reader.name() == u"list-level-style-bullet")
            levels.insert(level, readListLevel(reader));
        else
            reader.skipCurrentElement();
    }
}

void Styles::readPageLayout(QXmlStreamReader& reader) {
    OfficeDocument::Page& page = m_pageLayouts[attribute(reader, u"name").toString()];
    while (reader.readNextStartElement()) {
        if (reader.name() == u"page-layout-properties") {
            page.width = twipsOf(attribute(reader, u"page-width")).value_or(0);
            page.height = twipsOf(attribute(reader, u"page-height")).value_or(0);
            page.left = twipsOf(attribute(reader, u"margin-left")).value_or(0);
            page.right = twipsOf(attribute(reader, u"margin-right")).value_or(0);
            page.top = twipsOf(attribute(reader, u"margin-top")).value_or(0);
            page.bottom = twipsOf(attribute(reader, u"margin-bottom")).value_or(0);
        }
        reader.skipCurrentElement();
    }
}

// Returns the styles from the most general to the most specific. For P1 with parent Action, whose
// parent is Standard, that is the family's default, Standard, Action, P1. The pointers lead into
// the hashes, so they must not be kept over another read().
QList<const Styles::Style*> Styles::chain(const QString& name, const QString& family) const {
    QList<const Style*> styles;
    QString current = name;
    // The limit of 32 and the test for a style already in the list both stop parents that lead
    // back to each other.
    while (!current.isEmpty() && styles.size() < 32) {
        const auto found = m_styles.constFind(family + u':' + current);
        // A parent that is not in the tables ends the walk, and the styles found so far still
        // count.
        if (found == m_styles.constEnd() || styles.contains(&*found))
            break;
        styles.prepend(&*found);
        current = found->parent;
    }
    // The default goes in front even when the name is empty or unknown, so such text still gets
    // the family's look.
    const auto fallback = m_defaults.constFind(family);
    if (fallback != m_defaults.constEnd())
        styles.prepend(&*fallback);
    return styles;
}

Docx::ParagraphProperties Styles::paragraphProperties(const QString& name) const {
    Docx::ParagraphProperties properties;
    for (const Style* style : chain(name, u"paragraph"_s))
        properties.merge(style->paragraph);
    return properties;
}

// The family picks the table entries: the same name can be a text style and a paragraph style with
// different looks.
QTextCharFormat Styles::textFormat(const QString& name, const QString& family) const {
    QTextCharFormat format;
    for (const Style* style : chain(name, family))
        format.merge(style->text);
    return format;
}

// An unknown name gives an empty string.
QString Styles::displayName(const QString& name) const {
    return m_styles.value(u"paragraph:"_s + name).displayName;
}

// The nearest style of the chain that names a list style.
QString Styles::listStyleOf(const QString& paragraphStyle) const {
    const QList<const Style*> styles = chain(paragraphStyle, u"paragraph"_s);
    // Backwards, from the style itself to the default, as the nearest name should win.
    for (auto it = styles.crbegin(); it != styles.crend(); ++it) {
        if (!(*it)->listStyle.isEmpty())
            return (*it)->listStyle;
    }
    return {};
}

// Level counts from 0, as readListStyle stores it. The pointer leads into m_lists and is good
// until the next read(); it is null for an unknown list or a level the list does not describe.
const ListLevelStyle* Styles::listLevel(const QString& listStyle, int level) const {
    const auto list = m_lists.constFind(listStyle);
    if (list == m_lists.constEnd())
        return nullptr;
    const auto found = list->constFind(level);
    return found == list->constEnd() ? nullptr : &*found;
}

OfficeDocument::Page Styles::page() const {
    // Without a master page, or with one whose layout is unknown, this is a Page as constructed.
    return m_pageLayouts.value(m_masterLayout);
}

std::optional<QTextTableCellFormat> Styles::cellFormat(const QString& cellStyle) const {
    std::optional<QTextTableCellFormat> format;
    for (const Style* style : chain(cellStyle, u"table-cell"_s)) {
        if (style->cell) {
            // The format comes into being with the first style that has cell properties, so a
            // chain without them gives nothing instead of an empty format.
            format = format.value_or(QTextTableCellFormat());
            format->merge(*style->cell);
        }
    }
    return format;
}

int Styles::columnWidth(const QString& columnStyle) const {
    // Only the column style's own width counts here; parents are not asked.
    return m_styles.value(u"table-column:"_s + columnStyle).columnWidth;
}

} // namespace Odt
