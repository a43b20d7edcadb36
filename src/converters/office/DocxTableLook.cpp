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

// Word's border widths are in eighths of a point, six to a pixel.
constexpr qreal kEighthsPerPixel = 6.0;
// Word's own cell margins at the sides when a table gives none.
constexpr int kWordSideMargin = 108;

QTextFrameFormat::BorderStyle borderStyleOf(QStringView value) {
    if (value == u"nil" || value == u"none" || value.isEmpty())
        return QTextFrameFormat::BorderStyle_None;
    if (value == u"double")
        return QTextFrameFormat::BorderStyle_Double;
    if (value == u"dotted")
        return QTextFrameFormat::BorderStyle_Dotted;
    if (value.startsWith(u"dash"))
        return QTextFrameFormat::BorderStyle_Dashed;
    return QTextFrameFormat::BorderStyle_Solid;
}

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

BorderLine borderLineOf(const QXmlStreamReader& reader) {
    BorderLine line;
    line.style = borderStyleOf(attribute(reader, u"val"));
    // As the RTF reader does, the thinnest line is still drawn.
    line.pixels = std::max(0.75, attribute(reader, u"sz").toInt() / kEighthsPerPixel);
    const QStringView colour = attribute(reader, u"color");
    line.colour = colour.size() == 6 ? QColor::fromString(u"#"_s + colour) : QColor(Qt::black);
    if (!line.colour.isValid())
        line.colour = Qt::black;
    return line;
}

void setBorder(QTextTableCellFormat& format, const std::optional<BorderLine>& line,
               void (QTextTableCellFormat::*width)(qreal),
               void (QTextTableCellFormat::*style)(QTextFrameFormat::BorderStyle),
               void (QTextTableCellFormat::*brush)(const QBrush&)) {
    if (!line || line->style == QTextFrameFormat::BorderStyle_None)
        return;
    (format.*width)(line->pixels);
    (format.*style)(line->style);
    (format.*brush)(line->colour);
}

template <typename T>
std::optional<T> either(const std::optional<T>& own, const std::optional<T>& fallback) {
    return own ? own : fallback;
}

// A side of a cell as the editor shows it: its own border, else the
// table's border all round.
BorderLine shownBorder(const QTextTable& table, const QTextTableCellFormat& cell,
                       QTextFormat::Property width, QTextFormat::Property style,
                       QTextFormat::Property brush) {
    if (cell.hasProperty(width)) {
        const QBrush colour = cell.brushProperty(brush);
        return {QTextFrameFormat::BorderStyle(cell.intProperty(style)), cell.doubleProperty(width),
                colour.style() == Qt::NoBrush ? QColor(Qt::black) : colour.color()};
    }
    const QTextTableFormat format = table.format();
    if (format.border() <= 0 || format.borderStyle() == QTextFrameFormat::BorderStyle_None)
        return {};
    return {format.borderStyle(), format.border(), format.borderBrush().color()};
}

void writeBorderLine(QXmlStreamWriter& writer, const QString& side, const BorderLine& line) {
    writer.writeEmptyElement(side);
    if (line.style == QTextFrameFormat::BorderStyle_None || line.pixels <= 0) {
        writer.writeAttribute(u"w:val"_s, u"nil"_s);
        return;
    }
    writer.writeAttribute(u"w:val"_s, borderValueOf(line.style));
    writer.writeAttribute(
        u"w:sz"_s, QString::number(std::clamp(qRound(line.pixels * kEighthsPerPixel), 2, 96)));
    writer.writeAttribute(u"w:space"_s, u"0"_s);
    writer.writeAttribute(u"w:color"_s, line.colour.isValid() ? line.colour.name().mid(1).toUpper()
                                                              : u"000000"_s);
}

// A cell's padding as the editor lays it out, in twips: its own, else the
// table's.
Margins shownMargins(const QTextTable& table, const QTextTableCellFormat& cell) {
    const qreal padding = table.format().cellPadding();
    const auto side = [&cell, padding](QTextFormat::Property property) {
        return TextFormat::pixelsToTwips(cell.hasProperty(property) ? cell.doubleProperty(property)
                                                                    : padding);
    };
    return {side(QTextFormat::TableCellTopPadding), side(QTextFormat::TableCellLeftPadding),
            side(QTextFormat::TableCellBottomPadding), side(QTextFormat::TableCellRightPadding)};
}

void writeMargins(QXmlStreamWriter& writer, const QString& element, const Margins& margins) {
    writer.writeStartElement(element);
    const std::pair<QString, std::optional<int>> sides[] = {{u"w:top"_s, margins.top},
                                                            {u"w:left"_s, margins.left},
                                                            {u"w:bottom"_s, margins.bottom},
                                                            {u"w:right"_s, margins.right}};
    for (const auto& [side, twips] : sides) {
        writer.writeEmptyElement(side);
        writer.writeAttribute(u"w:w"_s, QString::number(std::max(0, twips.value_or(0))));
        writer.writeAttribute(u"w:type"_s, u"dxa"_s);
    }
    writer.writeEndElement();
}

} // namespace

bool TableLook::given() const {
    return borders.top || borders.left || borders.bottom || borders.right || borders.insideH ||
           borders.insideV || margins.top || margins.left || margins.bottom || margins.right;
}

bool CellLook::given() const {
    return borders.top || borders.left || borders.bottom || borders.right || shading ||
           margins.top || margins.left || margins.bottom || margins.right;
}

void readBorders(QXmlStreamReader& reader, Borders& borders) {
    while (reader.readNextStartElement()) {
        const QStringView side = reader.name();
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
    const QColor colour = QColor::fromString(u"#"_s + fill);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

QTextTableCellFormat cellFormatOf(const TableLook& table, const CellLook& cell, CellPlace place) {
    using F = QTextTableCellFormat;
    const Borders& outer = table.borders;
    QTextTableCellFormat format;
    setBorder(format, either(cell.borders.top, place.top ? outer.top : outer.insideH),
              &F::setTopBorder, &F::setTopBorderStyle, &F::setTopBorderBrush);
    setBorder(format, either(cell.borders.left, place.left ? outer.left : outer.insideV),
              &F::setLeftBorder, &F::setLeftBorderStyle, &F::setLeftBorderBrush);
    setBorder(format, either(cell.borders.bottom, place.bottom ? outer.bottom : outer.insideH),
              &F::setBottomBorder, &F::setBottomBorderStyle, &F::setBottomBorderBrush);
    setBorder(format, either(cell.borders.right, place.right ? outer.right : outer.insideV),
              &F::setRightBorder, &F::setRightBorderStyle, &F::setRightBorderBrush);
    if (cell.shading)
        format.setBackground(*cell.shading);
    const auto margin = [&](std::optional<int> own, std::optional<int> tables, int word) {
        return TextFormat::twipsToPixels(own.value_or(tables.value_or(word)));
    };
    format.setTopPadding(margin(cell.margins.top, table.margins.top, 0));
    format.setLeftPadding(margin(cell.margins.left, table.margins.left, kWordSideMargin));
    format.setBottomPadding(margin(cell.margins.bottom, table.margins.bottom, 0));
    format.setRightPadding(margin(cell.margins.right, table.margins.right, kWordSideMargin));
    return format;
}

void writeCellLook(QXmlStreamWriter& writer, const QTextTable& table,
                   const QTextTableCellFormat& cell) {
    using P = QTextFormat::Property;
    writer.writeStartElement(u"w:tcBorders"_s);
    writeBorderLine(writer, u"w:top"_s,
                    shownBorder(table, cell, P::TableCellTopBorder, P::TableCellTopBorderStyle,
                                P::TableCellTopBorderBrush));
    writeBorderLine(writer, u"w:left"_s,
                    shownBorder(table, cell, P::TableCellLeftBorder, P::TableCellLeftBorderStyle,
                                P::TableCellLeftBorderBrush));
    writeBorderLine(writer, u"w:bottom"_s,
                    shownBorder(table, cell, P::TableCellBottomBorder,
                                P::TableCellBottomBorderStyle, P::TableCellBottomBorderBrush));
    writeBorderLine(writer, u"w:right"_s,
                    shownBorder(table, cell, P::TableCellRightBorder, P::TableCellRightBorderStyle,
                                P::TableCellRightBorderBrush));
    writer.writeEndElement();
    if (cell.background().style() != Qt::NoBrush) {
        writer.writeEmptyElement(u"w:shd"_s);
        writer.writeAttribute(u"w:val"_s, u"clear"_s);
        writer.writeAttribute(u"w:color"_s, u"auto"_s);
        writer.writeAttribute(u"w:fill"_s, cell.background().color().name().mid(1).toUpper());
    }
    writeMargins(writer, u"w:tcMar"_s, shownMargins(table, cell));
}

void writeTableMargins(QXmlStreamWriter& writer, const QTextTable& table) {
    const QTextTableCellFormat first = table.cellAt(0, 0).format().toTableCellFormat();
    writeMargins(writer, u"w:tblCellMar"_s, shownMargins(table, first));
}

} // namespace Docx
