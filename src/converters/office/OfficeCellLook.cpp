/*
 * Works out the border and padding a cell shows, and stores them in a cell's format. The helpers
 * at the top turn a side into Qt's property ids, and both the shown and the set functions go
 * through them, so what one stores the other finds again. Border widths stay in pixels throughout,
 * while padding is given and taken in twips and converted here.
 */
#include "converters/office/OfficeCellLook.h"

#include "richedit/rtf/TextFormatConventions.h"

#include <QTextTable>
#include <QTextTableCellFormat>

namespace OfficeCellLook {
namespace {

struct BorderProperties {
    QTextFormat::Property width;
    QTextFormat::Property style;
    QTextFormat::Property brush;
};

// Right leaves the switch for the final return, so every path gives a value.
BorderProperties borderProperties(Side side) {
    using P = QTextFormat::Property;
    switch (side) {
    case Side::Top:
        return {P::TableCellTopBorder, P::TableCellTopBorderStyle, P::TableCellTopBorderBrush};
    case Side::Left:
        return {P::TableCellLeftBorder, P::TableCellLeftBorderStyle, P::TableCellLeftBorderBrush};
    case Side::Bottom:
        return {P::TableCellBottomBorder, P::TableCellBottomBorderStyle,
                P::TableCellBottomBorderBrush};
    case Side::Right:
        break;
    }
    return {P::TableCellRightBorder, P::TableCellRightBorderStyle, P::TableCellRightBorderBrush};
}

QTextFormat::Property paddingProperty(Side side) {
    switch (side) {
    case Side::Top:
        return QTextFormat::TableCellTopPadding;
    case Side::Left:
        return QTextFormat::TableCellLeftPadding;
    case Side::Bottom:
        return QTextFormat::TableCellBottomPadding;
    case Side::Right:
        break;
    }
    return QTextFormat::TableCellRightPadding;
}

} // namespace

Line shownBorder(const QTextTable& table, const QTextTableCellFormat& cell, Side side) {
    const BorderProperties property = borderProperties(side);
    // The width property alone decides whose border counts. A cell with width 0 in a table with a
    // border of 1 yields 0 pixels, so nothing is drawn and the table is not asked.
    if (cell.hasProperty(property.width)) {
        const QBrush brush = cell.brushProperty(property.brush);
        return {QTextFrameFormat::BorderStyle(cell.intProperty(property.style)),
                cell.doubleProperty(property.width),
                brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color()};
    }
    const QTextTableFormat format = table.format();
    if (format.border() <= 0)
        return {};
    const QBrush brush = format.borderBrush();
    return {format.borderStyle(), format.border(),
            brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color()};
}

int shownPadding(const QTextTable& table, const QTextTableCellFormat& cell, Side side) {
    const QTextFormat::Property property = paddingProperty(side);
    return TextFormat::pixelsToTwips(cell.hasProperty(property) ? cell.doubleProperty(property)
                                                                : table.format().cellPadding());
}

void setBorder(QTextTableCellFormat& format, Side side, const Line& line) {
    // What format held for this side stays; with no width there, shownBorder falls back to the
    // table's border.
    if (!line.drawn())
        return;
    const BorderProperties property = borderProperties(side);
    format.setProperty(property.width, line.pixels);
    format.setProperty(property.style, int(line.style));
    format.setProperty(property.brush, QBrush(line.colour));
}

void setPadding(QTextTableCellFormat& format, Side side, int twips) {
    // Zero is stored as well, unlike an undrawn border, so it keeps the table's padding from
    // applying.
    format.setProperty(paddingProperty(side), TextFormat::twipsToPixels(twips));
}

} // namespace OfficeCellLook
