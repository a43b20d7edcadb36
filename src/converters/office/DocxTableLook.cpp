/*
 * Translates between the border, shading and margin elements of WordprocessingML tables and Qt's
 * table cell formats, in both directions. When reading, readBorders, readMargins and shadingOf
 * collect optional values, where an unset one means that the file gave nothing usable, and
 * cellFormatOf then settles each side from the cell, the table and Word's defaults, in that order.
 * When writing, writeCellLook and writeTableMargins ask OfficeCellLook what a cell shows and spell
 * out all four sides. Nothing is kept between calls; the functions share just the position of the
 * XML reader or writer, which the caller must have placed on or inside the right element.
 */
#include "converters/office/DocxTableLook.h"

#include "converters/office/XmlPart.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QTextTable>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;
using XmlPart::attribute;

namespace Docx {
namespace {

// The order here is the order in which writeCellLook writes the elements, and the schema of
// tcBorders fixes it as top, left, bottom, right.
const std::pair<OfficeCellLook::Side, QString> kSides[] = {
    {OfficeCellLook::Side::Top, QStringLiteral("w:top")},
    {OfficeCellLook::Side::Left, QStringLiteral("w:left")},
    {OfficeCellLook::Side::Bottom, QStringLiteral("w:bottom")},
    {OfficeCellLook::Side::Right, QStringLiteral("w:right")}};

// Word's border widths are in eighths of a point, six to a pixel.
constexpr qreal kEighthsPerPixel = 6.0;
// Word's own cell margins at the sides when a table gives none.
constexpr int kWordSideMargin = 108;

// A missing value counts as no line, and a value that matches none of the tests, such as "single"
// or "thick", comes out solid.
QTextFrameFormat::BorderStyle borderStyleOf(QStringView value) {
    if (value == u"nil" || value == u"none" || value.isEmpty())
        return QTextFrameFormat::BorderStyle_None;
    if (value == u"double")
        return QTextFrameFormat::BorderStyle_Double;
    if (value == u"dotted")
        return QTextFrameFormat::BorderStyle_Dotted;
    // The prefix takes "dashed" and "dashSmallGap" alike.
    if (value.startsWith(u"dash"))
        return QTextFrameFormat::BorderStyle_Dashed;
    return QTextFrameFormat::BorderStyle_Solid;
}

// Qt has more styles than are told apart here: the dash-dot styles become plain dashes and those
// left to the default become single, so such a style does not survive writing and reading again.
QString borderValueOf(QTextFrameFormat::BorderStyle style) {
    switch (style) {
    case QTextFrameFormat::BorderStyle_Double:
        return u"double"_s;
    case QTextFrameFormat::BorderStyle_Dotted:
        return u"dotted"_s;
    case QTextFrameFormat::BorderStyle_Dashed:
    case QTextFrameFormat::BorderStyle_DotDash:
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return u"dashed"_s;
    case QTextFrameFormat::BorderStyle_None:
        return u"nil"_s;
    default:
        break;
    }
    return u"single"_s;
}

// A size of 12 gives 2 pixels; 4 gives 0.67, which is raised to 0.75, as is a missing or
// unreadable size, which counts as 0. A line of style None gets a width too, so whether there is a
// line must be judged by its style.
BorderLine borderLineOf(const QXmlStreamReader& reader) {
    BorderLine line;
    line.style = borderStyleOf(attribute(reader, u"val"));
    // As the RTF reader does, the thinnest line is still drawn.
    line.pixels = std::max(0.75, attribute(reader, u"sz").toInt() / kEighthsPerPixel);
    const QStringView colour = attribute(reader, u"color");
    // Six characters are taken as RRGGBB; "auto" has four and so becomes black. Six characters
    // that are not hex digits give an invalid colour, caught below.
    line.colour = colour.size() == 6 ? QColor::fromString(u"#"_s + colour) : QColor(Qt::black);
    if (!line.colour.isValid())
        line.colour = Qt::black;
    return line;
}

template <typename T>
std::optional<T> either(const std::optional<T>& own, const std::optional<T>& fallback) {
    // A border read as "nil" is still a set value, so a cell can switch off a line that the table
    // would give it.
    return own ? own : fallback;
}

void writeBorderLine(QXmlStreamWriter& writer, const QString& side, const BorderLine& line) {
    writer.writeEmptyElement(side);
    // A side without a line needs no size or colour, so "nil" stands alone.
    if (line.style == QTextFrameFormat::BorderStyle_None || line.pixels <= 0) {
        writer.writeAttribute(u"w:val"_s, u"nil"_s);
        return;
    }
    writer.writeAttribute(u"w:val"_s, borderValueOf(line.style));
    // One pixel gives 6, 0.75 pixels give 4.5, rounded to 5, and 20 pixels would give 120 but are
    // held at 96.
    writer.writeAttribute(
        u"w:sz"_s, QString::number(std::clamp(qRound(line.pixels * kEighthsPerPixel), 2, 96)));
    writer.writeAttribute(u"w:space"_s, u"0"_s);
    // QColor::name() gives "#rrggbb"; mid(1) drops the "#", which Word's colour values do not
    // have.
    writer.writeAttribute(u"w:color"_s, line.colour.isValid() ? line.colour.name().mid(1).toUpper()
                                                              : u"000000"_s);
}

// A cell's padding as the editor lays it out, in twips.
Margins shownMargins(const QTextTable& table, const QTextTableCellFormat& cell) {
    using OfficeCellLook::Side;
    // The values are matched to the fields by position, so they must follow the order in which
    // Margins declares them: top, left, bottom, right.
    return {OfficeCellLook::shownPadding(table, cell, Side::Top),
            OfficeCellLook::shownPadding(table, cell, Side::Left),
            OfficeCellLook::shownPadding(table, cell, Side::Bottom),
            OfficeCellLook::shownPadding(table, cell, Side::Right)};
}

void writeMargins(QXmlStreamWriter& writer, const QString& element, const Margins& margins) {
    writer.writeStartElement(element);
    const std::pair<QString, std::optional<int>> sides[] = {{u"w:top"_s, margins.top},
                                                            {u"w:left"_s, margins.left},
                                                            {u"w:bottom"_s, margins.bottom},
                                                            {u"w:right"_s, margins.right}};
    for (const auto& [side, twips] : sides) {
        writer.writeEmptyElement(side);
        // An unset or negative margin is written as 0, so all four sides are always stated.
        writer.writeAttribute(u"w:w"_s, QString::number(std::max(0, twips.value_or(0))));
        writer.writeAttribute(u"w:type"_s, u"dxa"_s);
    }
    writer.writeEndElement();
}

} // namespace

// This asks whether a value is present, not what it is: a "nil" border or a margin of 0 counts as
// given.
bool TableLook::given() const {
    return borders.top || borders.left || borders.bottom || borders.right || borders.insideH ||
           borders.insideV || margins.top || margins.left || margins.bottom || margins.right;
}

// The inside lines are left out on purpose of the test: cellFormatOf takes those from the table
// and does not look at a cell's.
bool CellLook::given() const {
    return borders.top || borders.left || borders.bottom || borders.right || shading ||
           margins.top || margins.left || margins.bottom || margins.right;
}

// Sides that the element does not name keep what the caller passed in, so a second call on the
// same Borders overrides side by side.
void readBorders(QXmlStreamReader& reader, Borders& borders) {
    while (reader.readNextStartElement()) {
        const QStringView side = reader.name();
        // The attributes belong to the reader's current element, so they are read before
        // skipCurrentElement moves on.
        const BorderLine line = borderLineOf(reader);
        if (side == u"top")
            borders.top = line;
        else if (side == u"left" || side == u"start")
            borders.left = line;
        else if (side == u"bottom")
            borders.bottom = line;
        else if (side == u"right" || side == u"end")
            borders.right = line;
        else if (side == u"insideH")
            borders.insideH = line;
        else if (side == u"insideV")
            borders.insideV = line;
        // Each child must be read to its end, or its end tag would make readNextStartElement
        // return false and the remaining sides would be lost.
        reader.skipCurrentElement();
    }
}

void readMargins(QXmlStreamReader& reader, Margins& margins) {
    while (reader.readNextStartElement()) {
        const QStringView side = reader.name();
        bool ok = false;
        const int twips = attribute(reader, u"w").toInt(&ok);
        // Only twips are taken; percentages of a cell are not margins here.
        const bool twipsGiven = ok && twips >= 0 && attribute(reader, u"type") != u"pct";
        // A side named with an unusable value is cleared, even if it was set before, so that
        // cellFormatOf goes on to the next source for it.
        const std::optional<int> value = twipsGiven ? std::optional<int>(twips) : std::nullopt;
        if (side == u"top")
            margins.top = value;
        else if (side == u"left" || side == u"start")
            margins.left = value;
        else if (side == u"bottom")
            margins.bottom = value;
        else if (side == u"right" || side == u"end")
            margins.right = value;
        reader.skipCurrentElement();
    }
}

std::optional<QColor> shadingOf(const QXmlStreamReader& reader) {
    const QStringView fill = attribute(reader, u"fill");
    if (fill.size() != 6)
        return std::nullopt;
    // Unlike a border's colour, a fill that cannot be read is dropped and not turned black.
    const QColor colour = QColor::fromString(u"#"_s + fill);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

// In a table of two by two cells, the one at the top left takes the table's top and left lines
// from the outer borders, its bottom line from insideH and its right line from insideV, unless the
// cell has its own.
QTextTableCellFormat cellFormatOf(const TableLook& table, const CellLook& cell, CellPlace place) {
    using OfficeCellLook::Side;
    const Borders& outer = table.borders;
    QTextTableCellFormat format;
    // A side for which neither cell nor table gives a line is left unset in the format.
    const auto border = [&format](Side side, const std::optional<BorderLine>& line) {
        if (line)
            OfficeCellLook::setBorder(format, side, *line);
    };
    border(Side::Top, either(cell.borders.top, place.top ? outer.top : outer.insideH));
    border(Side::Left, either(cell.borders.left, place.left ? outer.left : outer.insideV));
    border(Side::Bottom, either(cell.borders.bottom, place.bottom ? outer.bottom : outer.insideH));
    border(Side::Right, either(cell.borders.right, place.right ? outer.right : outer.insideV));
    if (cell.shading)
        format.setBackground(*cell.shading);
    // A margin given as 0 is a value and wins: with 0 on the cell and 70 on the table the result
    // is 0, with only the table's it is 70, and with neither it is Word's.
    const auto margin = [&](std::optional<int> own, std::optional<int> tables, int word) {
        return own.value_or(tables.value_or(word));
    };
    OfficeCellLook::setPadding(format, Side::Top, margin(cell.margins.top, table.margins.top, 0));
    OfficeCellLook::setPadding(format, Side::Left,
                               margin(cell.margins.left, table.margins.left, kWordSideMargin));
    OfficeCellLook::setPadding(format, Side::Bottom,
                               margin(cell.margins.bottom, table.margins.bottom, 0));
    OfficeCellLook::setPadding(format, Side::Right,
                               margin(cell.margins.right, table.margins.right, kWordSideMargin));
    return format;
}

void writeCellLook(QXmlStreamWriter& writer, const QTextTable& table,
                   const QTextTableCellFormat& cell) {
    using OfficeCellLook::Side;
    writer.writeStartElement(u"w:tcBorders"_s);
    // Sides that show no line are written as "nil" and not omitted.
    for (const auto& [side, element] : kSides)
        writeBorderLine(writer, element, OfficeCellLook::shownBorder(table, cell, side));
    writer.writeEndElement();
    // A brush without a style means the cell has no background, and its colour would read as
    // black.
    if (cell.background().style() != Qt::NoBrush) {
        writer.writeEmptyElement(u"w:shd"_s);
        // "clear" means no pattern, so that the fill colour alone is seen.
        writer.writeAttribute(u"w:val"_s, u"clear"_s);
        writer.writeAttribute(u"w:color"_s, u"auto"_s);
        writer.writeAttribute(u"w:fill"_s, cell.background().color().name().mid(1).toUpper());
    }
    writeMargins(writer, u"w:tcMar"_s, shownMargins(table, cell));
}

void writeTableMargins(QXmlStreamWriter& writer, const QTextTable& table) {
    // These are only the defaults for the table; writeCellLook gives a cell its own tcMar, so
    // cells that differ from the first keep their margins.
    const QTextTableCellFormat first = table.cellAt(0, 0).format().toTableCellFormat();
    writeMargins(writer, u"w:tblCellMar"_s, shownMargins(table, first));
}

} // namespace Docx
