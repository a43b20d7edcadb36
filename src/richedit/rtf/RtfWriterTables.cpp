// How the RTF writer writes tables: rows as \trowd definitions followed by
// their cells' paragraphs, nested tables with \itap, \nestcell and
// \nesttableprops, as Word writes them and LibreOffice reads them.
#include "richedit/rtf/RtfWriter.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QBrush>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The page's text width in twips (Letter or A4 with inch margins, near
// enough), for tables whose widths are shares rather than lengths.
constexpr int kTextWidth = 9360;
// In twips, written as \trgaph for a row whose first cell carries no gap of its own.
constexpr int kDefaultGap = 108;

// Frames other than tables and plain blocks both give false, since the cast of a null frame is
// null too.
bool isTable(const QTextFrame::iterator& it) {
    return qobject_cast<const QTextTable*>(it.currentFrame()) != nullptr;
}

int twips(qreal pixels) {
    return TextFormat::pixelsToTwips(pixels);
}

} // namespace

bool RtfWriter::inRange(const QTextBlock& block) const {
    if (m_wholeDocument)
        return true;
    // A block's length counts its paragraph break, so a block at 0 with length 6 covers 0 to 5 and
    // belongs to a range from 5, while a block at 8 is outside a range that ends at 8. An empty
    // range takes in no block.
    return m_from < m_to && block.position() + block.length() > m_from &&
           (block.position() < m_to || block.position() <= m_from);
}

bool RtfWriter::wholeInRange(const QTextTable& table) const {
    // Both comparisons are strict because a table's boundary characters must lie in the range too.
    // A table whose positions run from 11 to 20 needs a range from 10 or less to 21 or more.
    return m_wholeDocument || (table.firstPosition() > m_from && table.lastPosition() < m_to);
}

// Recursion follows the document's nesting: a whole table goes to writeTable one level deeper,
// which calls back here for each cell's content. A cut table or any other frame stays at the
// current level, so its text comes out as ordinary paragraphs ending in \par.
void RtfWriter::writeFrameItems(QTextFrame::iterator it, const QTextFrame::iterator& end,
                                int tableLevel, const char* lastEnd) {
    bool first = true;
    while (it != end) {
        QTextFrame::iterator next = it;
        ++next;
        if (const QTextFrame* frame = it.currentFrame()) {
            const auto* table = qobject_cast<const QTextTable*>(frame);
            if (table && wholeInRange(*table))
                writeTable(*table, tableLevel + 1);
            else // a table cut by the range: its text, paragraph by paragraph
                writeFrameItems(frame->begin(), frame->end(), tableLevel, "par");
        } else if (const QTextBlock block = it.currentBlock(); inRange(block)) {
            // Qt puts an empty paragraph before a table that starts a document
            // or a cell; the table starts there in the file.
            const bool standIn =
                first && next != end && isTable(next) && block.length() == 1 && !block.textList();
            if (!standIn) {
                const bool last = next == end;
                const int breakPosition = block.position() + block.length() - 1;
                // The break is the block's last character: a block at 10 with length 6 has it at
                // 15, so a range up to 15 leaves it out and one up to 16 writes it. Inside a table
                // it is written regardless, because the end word also closes the cell.
                const bool writeBreak = m_wholeDocument || breakPosition < m_to || tableLevel > 0;
                writeBlock(block, writeBreak, tableLevel, last ? lastEnd : "par");
            }
        }
        first = false;
        it = next;
    }
}

// A cell Qt's grid needed where the file had none, still empty.
bool RtfWriter::skipped(const QTextTableCell& cell) {
    // Once text is typed into such a cell its two positions differ, and it is written like any
    // other.
    return cell.format().boolProperty(TextFormat::FillerCell) &&
           cell.firstPosition() == cell.lastPosition();
}

// An outer row is written as definition, cells, \row. A nested row has its cells first and its
// definition after them, in the \nesttableprops group. The row definition and the cell loop must
// pass over the same cells, or the cell ends would no longer match the \cellx words.
void RtfWriter::writeTable(const QTextTable& table, int level) {
    const QList<int> edges = columnEdges(table);
    // A section that starts with the table starts before its first row.
    const QByteArray section = table.cellAt(0, 0)
                                   .firstCursorPosition()
                                   .blockFormat()
                                   .property(TextFormat::SectionRtf)
                                   .toByteArray();
    // Only an outermost table can start a section; section words must come before the first
    // \trowd.
    if (level == 1 && !section.isEmpty()) {
        writeKeptWords(section);
        newline();
    }
    const char* cellEnd = level > 1 ? "nestcell" : "cell";
    for (int row = 0; row < table.rows(); ++row) {
        if (level == 1)
            writeRowDefinition(table, row, edges);
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // cellAt gives the same cell for every grid place it covers, so a cell spanning
            // columns 1 and 2 is taken at column 1 and passed over at column 2.
            if (cell.column() != column || skipped(cell))
                continue;
            if (cell.row() != row) {
                // The part of a vertically merged cell in this row holds no text.
                controlWord("pard");
                controlWord("intbl");
                if (level > 1)
                    controlWord("itap", level);
                // The end word is still needed: this row's definition has a \clvmrg cell here, and
                // without an end for it the later cells would shift one place to the left.
                controlWord(cellEnd);
                newline();
                continue;
            }
            writeFrameItems(cell.begin(), cell.end(), level, cellEnd);
        }
        if (level == 1) {
            controlWord("row");
            newline();
            continue;
        }
        // Readers that don't know nested tables skip the starred group and take the \par in
        // \nonesttables instead, which keeps the rows on separate lines.
        raw("{\\*\\nesttableprops");
        writeRowDefinition(table, row, edges);
        controlWord("nestrow");
        raw("}{\\nonesttables");
        controlWord("par");
        raw("}");
        newline();
    }
}

void RtfWriter::writeRowDefinition(const QTextTable& table, int row, const QList<int>& edges) {
    // Row properties are stored on cells, and the first cell that starts in this row supplies
    // them. If every cell comes down from a row above, the format stays empty and the defaults
    // below apply.
    QTextTableCellFormat rowFormat;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() == row && cell.column() == column) {
            rowFormat = cell.format().toTableCellFormat();
            break;
        }
    }
    controlWord("trowd");
    controlWord("trgaph", rowFormat.hasProperty(TextFormat::RowGap)
                              ? rowFormat.intProperty(TextFormat::RowGap)
                              : kDefaultGap);
    controlWord("trleft", rowFormat.hasProperty(TextFormat::RowLeft)
                              ? rowFormat.intProperty(TextFormat::RowLeft)
                              : edges.front());
    writeKeptWords(rowFormat.property(TextFormat::RowRtf).toByteArray());
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.column() != column || skipped(cell))
            continue;
        // Edge n is where column n starts, so a cell's right side is the edge at its column plus
        // its span: column 1 with span 2 ends at edge 3. The limit keeps the index within the
        // list.
        const int lastColumn = std::min(column + cell.columnSpan(), int(edges.size()) - 1);
        const bool mergedAbove = cell.row() != row;
        // Only the row where the cell starts opens the vertical merge; the rows below continue it.
        const bool spansDown = !mergedAbove && cell.rowSpan() > 1;
        writeCellDefinition(cell.format().toTableCellFormat(), mergedAbove, spansDown,
                            edges.at(lastColumn));
    }
    newline();
}

void RtfWriter::writeCellDefinition(const QTextTableCellFormat& format, bool mergedAbove,
                                    bool spansDown, int right) {
    if (spansDown)
        controlWord("clvmgf");
    if (mergedAbove)
        controlWord("clvmrg");
    // Top alignment is RTF's default and needs no word.
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
        controlWord("clvertalc");
    else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
        controlWord("clvertalb");
    writeCellBorder("clbrdrt", format.topBorder(), format.topBorderStyle(),
                    format.topBorderBrush());
    writeCellBorder("clbrdrl", format.leftBorder(), format.leftBorderStyle(),
                    format.leftBorderBrush());
    writeCellBorder("clbrdrb", format.bottomBorder(), format.bottomBorderStyle(),
                    format.bottomBorderBrush());
    writeCellBorder("clbrdrr", format.rightBorder(), format.rightBorderStyle(),
                    format.rightBorderBrush());
    if (format.background().style() != Qt::NoBrush)
        controlWord("clcbpat", colorIndex(format.background().color()));
    writeKeptWords(format.property(TextFormat::CellRtf).toByteArray());
    // \cellx closes the cell's definition, so every property of the cell has to be written before
    // it.
    controlWord("cellx", right);
}

void RtfWriter::writeCellBorder(const char* side, qreal width, QTextFrameFormat::BorderStyle style,
                                const QBrush& brush) {
    // Leaving the side out altogether is how RTF says that it has no border.
    if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
        return;
    controlWord(side);
    switch (style) {
    case QTextFrameFormat::BorderStyle_Double:
        controlWord("brdrdb");
        break;
    case QTextFrameFormat::BorderStyle_Dotted:
        controlWord("brdrdot");
        break;
    // The dash-dot styles are written as plain dashes, so they come back as dashed.
    case QTextFrameFormat::BorderStyle_Dashed:
    case QTextFrameFormat::BorderStyle_DotDash:
    case QTextFrameFormat::BorderStyle_DotDotDash:
        controlWord("brdrdash");
        break;
    // Solid and the three-dimensional styles all become a single line.
    default:
        controlWord("brdrs");
        break;
    }
    // A hairline that rounds to 0 twips is still written as 1, and widths above 255 are cut to
    // 255.
    controlWord("brdrw", std::clamp(twips(width), 1, 255));
    // Black is left to the reader's default border colour, which saves a colour reference on
    // ordinary borders.
    if (brush.style() != Qt::NoBrush && brush.color() != Qt::black)
        controlWord("brdrcf", colorIndex(brush.color()));
}

// Words kept as they were read end in their own spaces.
void RtfWriter::writeKeptWords(const QByteArray& words) {
    if (words.isEmpty())
        return;
    // The last control word may still be waiting for its delimiter; without the space it could run
    // together with the first kept characters.
    if (m_needDelimiter)
        m_out += ' ';
    m_out += words;
    m_needDelimiter = false;
}

// Where each column starts and ends, in twips from the margin: as read when
// the table came from RTF, else from Qt's width constraints.
QList<int> RtfWriter::columnEdges(const QTextTable& table) {
    const QTextTableFormat format = table.format();
    const QList<int> read = format.property(TextFormat::ColumnEdges).value<QList<int>>();
    // A table of n columns has n + 1 edges. If columns were added or removed since reading, the
    // count no longer fits and the edges are worked out afresh.
    if (read.size() == table.columns() + 1)
        return read;
    const QList<QTextLength> widths = format.columnWidthConstraints();
    QList<int> edges{twips(format.leftMargin())};
    for (int column = 0; column < table.columns(); ++column) {
        // An equal share is the fallback for columns without a constraint or with a variable
        // width: three columns get 3120 twips each.
        int width = kTextWidth / std::max(1, table.columns());
        if (column < widths.size()) {
            const QTextLength length = widths.at(column);
            if (length.type() == QTextLength::FixedLength)
                width = twips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength)
                width = int(kTextWidth * length.rawValue() / 100);
        }
        // Widths add up from the left margin: with margin 0, columns of 25 and 50 percent give the
        // edges 0, 2340 and 7020. The minimum of 1 keeps the edges rising even for a zero width.
        edges.append(edges.constLast() + std::max(width, 1));
    }
    return edges;
}
