// How the page layout prints tables: row by row, each cell's paragraphs laid
// out in its column, with the cells' backgrounds and borders.
#include "print/PageLayout.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <algorithm>
#include <numeric>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QTextTable>

// Each table row becomes one Paragraph in m_paragraphs: its cells hold the laid-out text and its
// single line carries the row's height. The rules list is indexed by block number in the whole
// document, so it needs an entry for the block each row begins with.
void PageLayout::layOutTable(const QTextTable& table, const QList<BreakRules>& rules) {
    const QList<qreal> widths = columnWidths(table);
    // Holds one entry more than widths, the last being the table's right edge. A margin of 10 with
    // columns of 100 and 50 gives 10, 110, 160, so a cell spanning both columns is 160 - 10 = 150
    // wide.
    QList<qreal> lefts{table.format().leftMargin() * m_scale};
    for (qreal width : widths)
        lefts.append(lefts.constLast() + width);
    for (int row = 0; row < table.rows(); ++row) {
        Paragraph paragraph;
        qreal height = 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // Qt returns the same spanning cell for every grid position it covers, so it is laid
            // out only at its top left one. A cell spanning several rows therefore puts its whole
            // height into the row it starts in.
            if (cell.row() != row || cell.column() != column)
                continue; // drawn where the cell starts
            // Kept within the columns so that lefts.at(last) stays in range.
            const int last = std::min(column + cell.columnSpan(), int(widths.size()));
            Cell box = layOutCell(cell, lefts.at(column), lefts.at(last) - lefts.at(column));
            // The first cell that starts in the row lends its first block and that block's rules
            // to the whole row.
            if (paragraph.cells.isEmpty()) {
                paragraph.block = cell.firstCursorPosition().block();
                paragraph.rules = rules.at(paragraph.block.blockNumber());
            }
            const auto& [lastParagraph, top] = box.paragraphs.constLast();
            const qreal padding = (box.format.topPadding() + box.format.bottomPadding()) * m_scale;
            // Line tops count from their own paragraph, so the last line's top plus its height is
            // the paragraph's depth; one without lines adds none.
            const qreal bottom = lastParagraph.lines.isEmpty()
                                     ? top
                                     : top + lastParagraph.lines.constLast().top +
                                           lastParagraph.lines.constLast().height;
            height = std::max(height, bottom + lastParagraph.spaceAfter + padding);
            paragraph.cells.append(std::move(box));
        }
        // A row covered wholly by cells spanning down from above has no block to stand for it and
        // gets no entry.
        if (paragraph.cells.isEmpty())
            continue;
        // Set after the rules are copied from the first cell, or the copy would overwrite it.
        paragraph.rules.keepTogether = true;
        // drawRow() reads the row's height from this line, so there must be one even when the
        // cells are empty.
        paragraph.lines.append({0, std::max<qreal>(height, 1), 0});
        m_paragraphs.append(std::move(paragraph));
    }
}

// Each column's width on the page: as the file gave it, or as Qt's
// constraints say; narrowed all alike when the table is wider than the page.
QList<qreal> PageLayout::columnWidths(const QTextTable& table) const {
    const QTextTableFormat format = table.format();
    // In twips, one edge more than there are columns: 0, 1440, 4320 makes columns of 1440 and
    // 2880. A list of another length is passed over for the constraints.
    const QList<int> edges = format.property(TextFormat::ColumnEdges).value<QList<int>>();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const qreal page = m_body.width();
    QList<qreal> widths;
    for (int column = 0; column < table.columns(); ++column) {
        // The equal share stands for a column with no constraint or one of variable length.
        qreal width = page / table.columns();
        if (edges.size() == table.columns() + 1) {
            width = TextFormat::twipsToPixels(edges.at(column + 1) - edges.at(column)) * m_scale;
        } else if (column < constraints.size()) {
            const QTextLength length = constraints.at(column);
            if (length.type() == QTextLength::FixedLength)
                width = length.rawValue() * m_scale;
            else if (length.type() == QTextLength::PercentageLength)
                width = page * length.rawValue() / 100;
        }
        // Equal or descending edges would otherwise give a column no width or a negative one.
        widths.append(std::max<qreal>(width, 1));
    }
    const qreal left = format.leftMargin() * m_scale;
    const qreal total = std::accumulate(widths.cbegin(), widths.cend(), qreal(0));
    // With a page of 600, a margin of 100 and two columns of 400, each is multiplied by 500 / 800
    // and becomes 250. A margin above half the page still leaves the columns half the page between
    // them.
    if (left + total > page && total > 0) {
        for (qreal& width : widths)
            width *= std::max<qreal>(page - left, page / 2) / total;
    }
    return widths;
}

// The cell's x counts from the row's origin, and each paragraph's top from the top of the cell.
PageLayout::Cell PageLayout::layOutCell(const QTextTableCell& cell, qreal x, qreal width) {
    Cell box;
    box.x = x;
    box.width = width;
    box.format = cell.format().toTableCellFormat();
    const qreal inner = width - (box.format.leftPadding() + box.format.rightPadding()) * m_scale;
    qreal top = box.format.topPadding() * m_scale;
    // A nested table prints its paragraphs one after another in the cell.
    for (QTextBlock block = cell.firstCursorPosition().block();
         block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
        Paragraph paragraph;
        paragraph.block = block;
        layOutParagraph(paragraph, std::max<qreal>(inner, 1));
        top += paragraph.spaceBefore;
        const qreal height = paragraph.lines.isEmpty() ? 0
                                                       : paragraph.lines.constLast().top +
                                                             paragraph.lines.constLast().height;
        // Worked out before the paragraph is moved away, while its lines and spacing can still be
        // read; top itself must stay unchanged until it is stored.
        const qreal next = top + height + paragraph.spaceAfter;
        box.paragraphs.append({std::move(paragraph), top});
        top = next;
    }
    return box;
}

// Within a cell the background goes first, then the text, then the borders, so the fill hides
// neither. Each cell's rectangle takes the full row height, however short its text.
void PageLayout::drawRow(QPainter& painter, const Paragraph& row, QPointF origin) const {
    const qreal height = row.lines.constFirst().height;
    for (const Cell& cell : row.cells) {
        const QRectF rect(origin.x() + cell.x, origin.y(), cell.width, height);
        if (cell.format.background().style() != Qt::NoBrush)
            painter.fillRect(rect, cell.format.background());
        // Only the left padding is added, since layOutCell() already counted the top padding into
        // each paragraph's top.
        const QPointF inside(rect.left() + cell.format.leftPadding() * m_scale, rect.top());
        for (const auto& [paragraph, top] : cell.paragraphs)
            drawParagraphLines(painter, paragraph, 0, int(paragraph.lines.size()),
                               inside + QPointF(0, top));
        // Draws one border centred on the cell's edge, black when the format names no brush.
        // Saving and restoring keeps this pen from the next cell's text.
        const auto side = [&](qreal width, const QBrush& brush, QPointF from, QPointF to) {
            if (width <= 0)
                return;
            painter.save();
            QPen pen(brush.style() == Qt::NoBrush ? QBrush(Qt::black) : brush, width * m_scale);
            painter.setPen(pen);
            painter.drawLine(from, to);
            painter.restore();
        };
        const QTextTableCellFormat& f = cell.format;
        side(f.topBorder(), f.topBorderBrush(), rect.topLeft(), rect.topRight());
        side(f.bottomBorder(), f.bottomBorderBrush(), rect.bottomLeft(), rect.bottomRight());
        side(f.leftBorder(), f.leftBorderBrush(), rect.topLeft(), rect.bottomLeft());
        side(f.rightBorder(), f.rightBorderBrush(), rect.topRight(), rect.bottomRight());
    }
}
