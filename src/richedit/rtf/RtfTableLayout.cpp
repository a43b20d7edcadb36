/*
 * Turns the rows of a read table into a QTextTable in several passes. insert cuts each row into
 * spans, gathers their edges into sorted column boundaries and lets Grid assign the spans to
 * cells; only then does it create the Qt table, format, merge and fill it. Spans and placed cells
 * point into the Table, so its rows and cells must stay put meanwhile. Nested tables go through
 * the same path again from fill. The Table methods that collect cells and rows during reading are
 * defined here too.
 */
#include "richedit/rtf/RtfTableLayout.h"

#include "richedit/rtf/RtfTableContent.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <algorithm>
#include <limits>
#include <QBrush>
#include <QColor>
#include <QTextCursor>
#include <QTextTable>

using Table = RtfTableBuilder::Table;

namespace {

// The width of a cell its row does not define, and of every cell when the
// rows' edges are too many to lay out (Word allows 63 columns).
constexpr int kDefaultCellWidth = 1440;
constexpr int kMaxColumns = 63;

// A cell of a row with its edges, horizontally merged cells joined into it.
struct Span {
    int left = 0;
    int right = 0;
    const RtfTableCell* definition = nullptr;
    std::vector<Table::Cell*> contents;
};

// A cell placed on the grid.
struct Placed {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    const RtfTableCell* definition = nullptr;
    const RtfTableRow* rowDefinition = nullptr;
    std::vector<Table::Cell*> contents;
};

// One static object, because Span and Placed keep a pointer to the definition and a temporary
// would leave it dangling.
const RtfTableCell& undefinedCell() {
    static const RtfTableCell kCell;
    return kCell;
}

// Walks definitions and read cells side by side up to the longer list, so text without a
// definition still gets a cell, and a defined cell without text keeps its place. With edges at
// 1440 and 2880 but three cells read, the third runs from 2880 to 4320. uniform ignores the stated
// edges and gives cells the default width.
std::vector<Span> spansOf(Table::Row& row, bool uniform) {
    const QList<RtfTableCell>& defined = row.definition.cells;
    const size_t count = std::max(size_t(defined.size()), row.cells.size());
    std::vector<Span> spans;
    int edge = uniform ? 0 : row.definition.left;
    for (size_t i = 0; i < count; ++i) {
        const bool isDefined = i < size_t(defined.size());
        const RtfTableCell& definition = isDefined ? defined.at(qsizetype(i)) : undefinedCell();
        int right = isDefined && !uniform ? definition.right : edge + kDefaultCellWidth;
        // With edge at 2000 and a stated right edge of 1500, the cell ends at 3440.
        if (right <= edge)
            right = edge + kDefaultCellWidth; // edges out of order: the cell keeps a width
        Table::Cell* content = i < row.cells.size() ? &row.cells[i] : nullptr;
        const bool joins = definition.horizontal == RtfTableCell::Merge::Continue ||
                           (uniform && spans.size() == size_t(kMaxColumns));
        // A continuing cell at the start of a row has nothing to join and gets its own span. With
        // stated edges, a cell ending at 1440 and a continuing one ending at 2880 become one span
        // ending at 2880.
        if (joins && !spans.empty()) {
            spans.back().right = uniform ? spans.back().right : right;
            // A merged-away cell normally holds one empty paragraph; only text moves.
            if (content && content->hasText())
                spans.back().contents.push_back(content);
        } else {
            Span span{edge, right, &definition, {}};
            if (content)
                span.contents.push_back(content);
            spans.push_back(std::move(span));
        }
        edge = right;
    }
    return spans;
}

// Every row starts at the table's left edge: writers repeat a row's
// definition after its cells without its \trleft, so rows differing there
// are one table, not cells shifted by a sliver.
std::vector<int> edgesOf(std::vector<std::vector<Span>>& rows) {
    int left = std::numeric_limits<int>::max();
    for (const std::vector<Span>& spans : rows) {
        if (!spans.empty())
            left = std::min(left, spans.front().left);
    }
    std::vector<int> edges;
    for (std::vector<Span>& spans : rows) {
        // Can only widen the first cell, as left is the smallest start. It comes before the edges
        // are collected, or the old start would add a column of its own.
        if (!spans.empty())
            spans.front().left = left;
        for (const Span& span : spans) {
            edges.push_back(span.left);
            edges.push_back(span.right);
        }
    }
    // Rows with edges 0, 1000, 2000 and 0, 1500, 2000 give 0, 1000, 1500, 2000, so three columns.
    // unique drops only equal neighbours, hence the sort.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// The index of edge x is also the column that starts there. With edges 0, 1000, 1500, 2000, a span
// from 0 to 1500 starts in column 0 and is two columns wide. edges must be sorted.
int columnAt(const std::vector<int>& edges, int x) {
    return int(std::lower_bound(edges.begin(), edges.end(), x) - edges.begin());
}

// Places the cells row by row. A cell that continues a vertical merge
// lengthens the cell above it; one whose place is taken moves right, and
// one with no room left gives its text to the cell before it.
class Grid {
public:
    Grid(int rows, int columns)
        : m_columns(columns)
        , m_owner(size_t(rows) * size_t(columns), -1) {}

    // Expects rows from the top down and spans from left to right: lengthenAbove looks at the
    // finished row above, giveToPrevious at the cell placed last.
    void place(int row, const Span& span, const std::vector<int>& edges,
               const RtfTableRow& definition) {
        const int start = columnAt(edges, span.left);
        const int width = std::max(1, columnAt(edges, span.right) - start);
        // A continuing cell that cannot lengthen the one above is placed below like an ordinary
        // cell.
        if (span.definition->vertical == RtfTableCell::Merge::Continue &&
            lengthenAbove(row, start, span))
            return;
        // A place can be taken when a lengthened cell is wider than the span continuing it. If it
        // covers columns 0 and 1, a span meant for column 1 goes to column 2.
        int column = start;
        while (column < m_columns && owner(row, column) >= 0)
            ++column;
        if (column >= m_columns) {
            giveToPrevious(span);
            return;
        }
        // Grows across free columns only, so that no grid position gets two owners.
        int columnSpan = 1;
        while (columnSpan < width && column + columnSpan < m_columns &&
               owner(row, column + columnSpan) < 0)
            ++columnSpan;
        m_placed.push_back(
            Placed{row, column, 1, columnSpan, span.definition, &definition, span.contents});
        mark(int(m_placed.size()) - 1, row);
    }

    const std::vector<Placed>& placed() const { return m_placed; }
    bool filled(int row, int column) const { return owner(row, column) >= 0; }

private:
    int owner(int row, int column) const {
        return m_owner[size_t(row) * size_t(m_columns) + size_t(column)];
    }

    void mark(int index, int row) {
        const Placed& cell = m_placed[size_t(index)];
        for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
            m_owner[size_t(row) * size_t(m_columns) + size_t(c)] = index;
    }

    // The cell above must start in the same column, end in the row before and have its full width
    // free here, or the merged area would not be a rectangle, as mergeCells needs. Nothing is
    // changed before all checks have passed.
    bool lengthenAbove(int row, int column, const Span& span) {
        if (row == 0 || column >= m_columns)
            return false;
        const int above = owner(row - 1, column);
        if (above < 0)
            return false;
        Placed& cell = m_placed[size_t(above)];
        if (cell.column != column || cell.row + cell.rowSpan != row)
            return false;
        for (int c = cell.column; c < cell.column + cell.columnSpan; ++c) {
            if (owner(row, c) >= 0)
                return false;
        }
        ++cell.rowSpan;
        mark(above, row);
        appendText(cell, span);
        return true;
    }

    void giveToPrevious(const Span& span) {
        if (!m_placed.empty())
            appendText(m_placed.back(), span);
    }

    // A merged-away cell normally holds one empty paragraph; only text moves.
    static void appendText(Placed& cell, const Span& span) {
        for (Table::Cell* content : span.contents) {
            if (content->hasText())
                cell.contents.push_back(content);
        }
    }

    int m_columns;
    std::vector<int> m_owner; // index into m_placed per row and column, -1 for none
    std::vector<Placed> m_placed;
};

QTextFrameFormat::BorderStyle borderStyle(RtfTableCell::BorderStyle style) {
    switch (style) {
    case RtfTableCell::BorderStyle::None:
        break;
    case RtfTableCell::BorderStyle::Single:
        return QTextFrameFormat::BorderStyle_Solid;
    case RtfTableCell::BorderStyle::Double:
        return QTextFrameFormat::BorderStyle_Double;
    case RtfTableCell::BorderStyle::Dotted:
        return QTextFrameFormat::BorderStyle_Dotted;
    case RtfTableCell::BorderStyle::Dashed:
        return QTextFrameFormat::BorderStyle_Dashed;
    }
    return QTextFrameFormat::BorderStyle_None;
}

struct BorderSetters {
    void (QTextTableCellFormat::*width)(qreal);
    void (QTextTableCellFormat::*style)(QTextFrameFormat::BorderStyle);
    void (QTextTableCellFormat::*brush)(const QBrush&);
};

// A side without a style leaves the format untouched; a border without a colour is drawn black.
void setBorder(QTextTableCellFormat& format, const RtfTableCell::Border& border,
               const BorderSetters& setters) {
    if (border.style == RtfTableCell::BorderStyle::None)
        return;
    // Word's thinnest line, half a point, is still drawn.
    (format.*setters.width)(std::max(0.75, TextFormat::twipsToPixels(border.width)));
    (format.*setters.style)(borderStyle(border.style));
    (format.*setters.brush)(QColor::fromRgb(border.color.value_or(qRgb(0, 0, 0))));
}

QTextTableCellFormat cellFormat(QTextTableCellFormat format, const Placed& cell) {
    using F = QTextTableCellFormat;
    const RtfTableCell& definition = *cell.definition;
    setBorder(format, definition.top,
              {&F::setTopBorder, &F::setTopBorderStyle, &F::setTopBorderBrush});
    setBorder(format, definition.left,
              {&F::setLeftBorder, &F::setLeftBorderStyle, &F::setLeftBorderBrush});
    setBorder(format, definition.bottom,
              {&F::setBottomBorder, &F::setBottomBorderStyle, &F::setBottomBorderBrush});
    setBorder(format, definition.rightBorder,
              {&F::setRightBorder, &F::setRightBorderStyle, &F::setRightBorderBrush});
    if (definition.background)
        format.setBackground(QColor::fromRgb(*definition.background));
    switch (definition.alignment) {
    case RtfTableCell::VerticalAlignment::Top:
        break;
    case RtfTableCell::VerticalAlignment::Center:
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        break;
    case RtfTableCell::VerticalAlignment::Bottom:
        format.setVerticalAlignment(QTextCharFormat::AlignBottom);
        break;
    }
    // A QTextTable has no object for a row, so the row's values are stored on each cell placed
    // from it.
    const RtfTableRow& row = *cell.rowDefinition;
    const qreal gap = TextFormat::twipsToPixels(row.gap);
    // Sets all four sides, so it has to come before the left and right gaps.
    format.setPadding(0);
    format.setLeftPadding(gap);
    format.setRightPadding(gap);
    if (!definition.kept.isEmpty())
        format.setProperty(TextFormat::CellRtf, definition.kept);
    if (!row.kept.isEmpty())
        format.setProperty(TextFormat::RowRtf, row.kept);
    format.setProperty(TextFormat::RowLeft, row.left);
    format.setProperty(TextFormat::RowGap, row.gap);
    return format;
}

// Needs at least one edge, and n edges give n - 1 widths. For -108, 1440, 2880 the columns are
// 1548 and 1440 twips wide and the margin is held at 0, while ColumnEdges keeps the -108.
QTextTableFormat tableFormat(const std::vector<int>& edges) {
    QTextTableFormat format;
    format.setBorderCollapse(true);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setLeftMargin(std::max(0.0, TextFormat::twipsToPixels(edges.front())));
    QList<QTextLength> widths;
    for (size_t i = 0; i + 1 < edges.size(); ++i)
        widths.append(QTextLength(QTextLength::FixedLength,
                                  TextFormat::twipsToPixels(edges[i + 1] - edges[i])));
    format.setColumnWidthConstraints(widths);
    format.setProperty(TextFormat::ColumnEdges,
                       QVariant::fromValue(QList<int>(edges.begin(), edges.end())));
    return format;
}

void fill(QTextCursor& cursor, const std::vector<Table::Cell*>& contents) {
    ParagraphInserter inserter(cursor, true);
    for (Table::Cell* content : contents) {
        for (Table::Item& item : content->items) {
            if (item.table) {
                // Leaves the cursor in the block after the nested table, so the inserter has to be
                // told before it takes another paragraph.
                RtfTableLayout::insert(cursor, *item.table);
                inserter.continueInFreshBlock();
            } else {
                inserter.insert(item.paragraph);
            }
        }
    }
}

} // namespace

// A nested table counts as text, so it moves along when its cell is merged away.
bool Table::Cell::hasText() const {
    return std::any_of(items.begin(), items.end(), [](const Item& item) {
        return item.table || !item.paragraph.runs.isEmpty();
    });
}

// A new cell starts only when something arrives for it, so closing a cell leaves no empty one
// behind.
Table::Cell& Table::openCell() {
    if (!cellOpen || cells.empty()) {
        cells.emplace_back();
        cellOpen = true;
    }
    return cells.back();
}

void Table::endRow(const RtfTableRow& definition) {
    if (cells.empty() && definition.cells.isEmpty())
        return;
    // The definition is copied into the new Row before push_back can reallocate rows. endOpenRow
    // relies on that, as it passes a reference into rows.
    rows.push_back(Row{std::move(cells), definition});
    cells.clear();
    cellOpen = false;
}

void Table::endOpenRow() {
    if (cells.empty())
        return;
    // With no earlier row the definition is blank, and spansOf gives the cells their default
    // width.
    endRow(rows.empty() ? RtfTableRow{} : rows.back().definition);
}

void RtfTableLayout::insert(QTextCursor& cursor, Table& table) {
    std::vector<std::vector<Span>> spans;
    spans.reserve(table.rows.size());
    for (Table::Row& row : table.rows)
        spans.push_back(spansOf(row, false));
    std::vector<int> edges = edgesOf(spans);
    // There is one edge more than columns, so 64 edges are the most that stated widths may
    // produce. Beyond that every row is cut anew, as all rows must share one set of edges.
    if (edges.size() > size_t(kMaxColumns) + 1) {
        for (size_t r = 0; r < table.rows.size(); ++r)
            spans[r] = spansOf(table.rows[r], true);
        edges = edgesOf(spans);
    }
    const int rows = int(table.rows.size());
    const int columns = std::max(1, int(edges.size()) - 1);
    // Happens only when no row yields a span; tableFormat still needs a first edge and a width.
    if (edges.size() < 2)
        edges = {0, kDefaultCellWidth};

    Grid grid(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (const Span& span : spans[size_t(r)])
            grid.place(r, span, edges, table.rows[size_t(r)].definition);
    }

    QTextTable* qtTable = cursor.insertTable(rows, columns, tableFormat(edges));
    // Formats go on before merging: a cell's format carries its spans.
    for (const Placed& cell : grid.placed()) {
        QTextTableCell qtCell = qtTable->cellAt(cell.row, cell.column);
        qtCell.setFormat(cellFormat(qtCell.format().toTableCellFormat(), cell));
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A row ending at 1440 in a table that reaches 2880 leaves such a gap on its right.
            if (grid.filled(r, c))
                continue;
            // Made up to fill Qt's grid; written back only if typed into.
            QTextTableCell qtCell = qtTable->cellAt(r, c);
            QTextTableCellFormat format = qtCell.format().toTableCellFormat();
            format.setProperty(TextFormat::FillerCell, true);
            qtCell.setFormat(format);
        }
    }
    for (const Placed& cell : grid.placed()) {
        if (cell.rowSpan > 1 || cell.columnSpan > 1)
            qtTable->mergeCells(cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    }

    // Taken after merging, which shifts positions, and before any text goes in.
    std::vector<int> starts;
    starts.reserve(grid.placed().size());
    for (const Placed& cell : grid.placed())
        starts.push_back(qtTable->cellAt(cell.row, cell.column).firstPosition());
    // From the last cell back, so the positions of those before stay true.
    QTextCursor cellCursor(cursor.document());
    // Placed cells are in document order, so this runs from the end of the table to its start. The
    // test comes before the decrement, so with three cells the unsigned i takes 2, 1 and 0.
    for (size_t i = grid.placed().size(); i-- > 0;) {
        cellCursor.setPosition(starts[i]);
        fill(cellCursor, grid.placed()[i].contents);
    }
    // Read only after filling, as the table's end moves with the text put into its cells.
    cursor.setPosition(qtTable->lastPosition() + 1);
}
