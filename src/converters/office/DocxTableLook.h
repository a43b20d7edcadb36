#pragma once

#include "converters/office/OfficeCellLook.h"

#include <optional>
#include <QColor>
#include <QTextTableCellFormat>

class QTextTable;
class QXmlStreamReader;
class QXmlStreamWriter;

// The borders, shading and cell margins of Word's tables, as the cell
// formats the RTF reader gives a table's cells (each cell its own borders,
// padding and background; the table itself none).
namespace Docx {

using BorderLine = OfficeCellLook::Line;

// Borders of a table (tblBorders) or a cell (tcBorders); inside lines are
// the table's alone.
struct Borders {
    std::optional<BorderLine> top, left, bottom, right, insideH, insideV;
};

// Cell margins (tblCellMar, tcMar) in twips.
struct Margins {
    std::optional<int> top, left, bottom, right;
};

struct TableLook {
    Borders borders;
    Margins margins;
    bool given() const;
};

struct CellLook {
    Borders borders;
    Margins margins;
    std::optional<QColor> shading;
    bool given() const;
};

// Read the element the reader stands on, to its end.
void readBorders(QXmlStreamReader& reader, Borders& borders);
void readMargins(QXmlStreamReader& reader, Margins& margins);
// The fill of a w:shd the reader stands on; nothing for none or "auto".
std::optional<QColor> shadingOf(const QXmlStreamReader& reader);

// Where a cell stands in its table, for which of the table's lines it takes.
struct CellPlace {
    bool top = false;
    bool left = false;
    bool bottom = false;
    bool right = false;
};

// The cell's format: its own borders and margins over the table's, and
// Word's own margins (0 above and below, 108 twips at the sides) where
// neither gives them.
QTextTableCellFormat cellFormatOf(const TableLook& table, const CellLook& cell, CellPlace place);

// A cell's borders, shading and margins as the editor shows them (its own,
// else the table's border and padding), written as tcPr's tcBorders, shd
// and tcMar, in that order.
void writeCellLook(QXmlStreamWriter& writer, const QTextTable& table,
                   const QTextTableCellFormat& cell);
// The table's cell margins (tblCellMar), those of its first cell, so that
// other programs wrap its text where the editor does.
void writeTableMargins(QXmlStreamWriter& writer, const QTextTable& table);

} // namespace Docx
