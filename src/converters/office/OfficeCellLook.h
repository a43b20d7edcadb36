#pragma once

#include <QColor>
#include <QTextFrameFormat>

class QTextTable;
class QTextTableCellFormat;

// A table cell as the editor draws it: its own borders and padding, else the
// table's border all round and its cell padding. The Word and OpenDocument
// writers write these, so that other programs draw and wrap a cell as the
// editor does.
namespace OfficeCellLook {

enum class Side { Top, Left, Bottom, Right };

struct Line {
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    qreal pixels = 0;
    QColor colour = Qt::black;
    bool drawn() const { return style != QTextFrameFormat::BorderStyle_None && pixels > 0; }
};

Line shownBorder(const QTextTable& table, const QTextTableCellFormat& cell, Side side);
// In twips.
int shownPadding(const QTextTable& table, const QTextTableCellFormat& cell, Side side);

// Sets a side's border of format; a line not drawn sets nothing.
void setBorder(QTextTableCellFormat& format, Side side, const Line& line);
void setPadding(QTextTableCellFormat& format, Side side, int twips);

} // namespace OfficeCellLook
