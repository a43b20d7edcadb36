#include "converters/office/OfficeDocument.h"

#include "converters/office/OfficeHeaders.h"
#include "richedit/rtf/RtfKept.h"

#include <algorithm>
#include <numeric>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace OfficeDocument {

void Table::completeColumnWidths() {
    const int columns =
        std::accumulate(cells.begin(), cells.end(), 0, [](int most, const Cell& cell) {
            return std::max(most, cell.column + cell.columnSpan);
        });
    while (columnWidths.size() < columns)
        columnWidths.append(columnWidths.isEmpty() ? 2000 : columnWidths.last());
}

namespace {

// Puts blocks in at a cursor standing in an empty block of its own (the
// document's first, a fresh cell, the one Qt puts after a table), which the
// first paragraph takes over instead of adding another.
class Builder {
public:
    explicit Builder(QHash<QString, QTextList*>& lists)
        : m_lists(lists) {}

    void insert(QTextCursor& cursor, const QList<Block>& blocks) {
        bool fresh = true;
        for (const Block& block : blocks) {
            if (block.table) {
                // Qt puts the table after the cursor's block, whose text
                // stays before it.
                insertTable(cursor, *block.table);
            } else {
                insertParagraph(cursor, block.paragraph, fresh);
            }
            fresh = block.table != nullptr;
        }
    }

private:
    void insertParagraph(QTextCursor& cursor, const Paragraph& paragraph, bool fresh) {
        if (fresh) {
            // Merged, not set: a cell's own format lives in the char format
            // of its first block.
            cursor.setBlockFormat(paragraph.format);
            cursor.mergeBlockCharFormat(paragraph.mark);
        } else {
            cursor.insertBlock(paragraph.format, paragraph.mark);
        }
        for (const Run& run : paragraph.runs)
            cursor.insertText(run.text, run.format);
        if (!paragraph.list.key.isEmpty())
            placeInList(cursor, paragraph.list);
    }

    void placeInList(QTextCursor& cursor, const ListItem& item) {
        if (QTextList* list = m_lists.value(item.key)) {
            list->add(cursor.block());
            return;
        }
        QTextListFormat format;
        TextFormat::setListNumbering(format, item.numbering, item.start, item.style);
        m_lists.insert(item.key, cursor.createList(format));
    }

    void insertTable(QTextCursor& cursor, const Table& table) {
        const int columns = std::max<int>(1, table.columnWidths.size());
        const int rows = std::max(1, table.rows);
        QTextTableFormat format;
        QList<QTextLength> widths;
        QList<int> edges{0};
        for (int width : table.columnWidths) {
            widths.append(QTextLength(QTextLength::FixedLength, TextFormat::twipsToPixels(width)));
            edges.append(edges.constLast() + width);
        }
        format.setColumnWidthConstraints(widths);
        if (edges.size() == columns + 1)
            format.setProperty(TextFormat::ColumnEdges, QVariant::fromValue(edges));
        format.setCellPadding(table.ownCellFormats ? 0 : 4);
        format.setBorder(table.ownCellFormats ? 0 : 1);
        format.setBorderCollapse(table.ownCellFormats);
        format.setCellSpacing(0);
        QTextTable* qtTable = cursor.insertTable(rows, columns, format);
        for (const Cell& cell : table.cells) {
            if (cell.row >= rows || cell.column >= columns)
                continue;
            const int rowSpan = std::min(cell.rowSpan, rows - cell.row);
            const int columnSpan = std::min(cell.columnSpan, columns - cell.column);
            if (rowSpan > 1 || columnSpan > 1)
                qtTable->mergeCells(cell.row, cell.column, rowSpan, columnSpan);
        }
        for (const Cell& cell : table.cells) {
            if (cell.row >= rows || cell.column >= columns)
                continue;
            if (table.ownCellFormats)
                qtTable->cellAt(cell.row, cell.column).setFormat(cell.format);
            QTextCursor inCell = qtTable->cellAt(cell.row, cell.column).firstCursorPosition();
            insert(inCell, cell.blocks);
        }
        cursor.setPosition(qtTable->lastPosition() + 1);
    }

    QHash<QString, QTextList*>& m_lists;
};

QByteArray pageWords(const Page& page) {
    QByteArray words;
    const auto add = [&words](const char* word, int value) {
        if (value > 0)
            words += '\\' + QByteArray(word) + QByteArray::number(value);
    };
    add("paperw", page.width);
    add("paperh", page.height);
    add("margl", page.left);
    add("margr", page.right);
    add("margt", page.top);
    add("margb", page.bottom);
    return words;
}

} // namespace

QString editorText(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\n' || c == u'\r')
            result += u' ';
        else if ((c.unicode() >= 0x20 || c == u'\t') && c != QChar::ObjectReplacementCharacter)
            result += c;
    }
    return result;
}

namespace {

void insertBlocks(QTextDocument& document, const QList<Block>& blocks) {
    QHash<QString, QTextList*> lists;
    Builder builder(lists);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    builder.insert(cursor, blocks);
    cursor.endEditBlock();
}

// The words that show a first page's and even pages' own headers and
// footers: RTF readers use those only where the words are on.
QByteArray headerFooterWords(const QList<HeaderFooter>& parts) {
    QByteArray words;
    for (const HeaderFooter& part : parts) {
        if (part.pages == Pages::First && !words.contains("\\titlepg"))
            words += "\\titlepg";
        if (part.pages == Pages::Even && !words.contains("\\facingp"))
            words += "\\facingp";
    }
    return words;
}

QByteArray headerFooterGroups(const QList<HeaderFooter>& parts) {
    QByteArray groups;
    for (const HeaderFooter& part : parts) {
        QTextDocument content;
        insertBlocks(content, part.blocks);
        groups += OfficeHeaders::groupRtf(part.place, part.pages, content);
    }
    return groups;
}

} // namespace

void build(QTextDocument& document, const Body& body) {
    document.clear();
    insertBlocks(document, body.blocks);
    // The words end in a space, which ends the last; a group needs none, and
    // a space after it would be text.
    QByteArray kept = pageWords(body.page) + headerFooterWords(body.headersFooters);
    if (!kept.isEmpty())
        kept += ' ';
    kept += headerFooterGroups(body.headersFooters);
    // Set also when empty: what the document was read with before is gone.
    document.setProperty(RtfKept::DocumentRtf, kept);
}

} // namespace OfficeDocument
