#include "TableShape.h"

#include <QStringList>
#include <QTextDocument>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

QString tableText(const QTextTable& table);

// A cell's or the document's content from it up to end: paragraphs joined by
// "¶", nested tables written in place. withText says whether paragraphs count.
// Qt keeps an empty paragraph on either side of a table, which a file
// does not hold; those are left out.
QString itemsText(QTextFrame::iterator it, const QTextFrame::iterator& end, bool withText) {
    QStringList parts;
    bool afterTable = false;
    while (it != end) {
        QTextFrame::iterator next = it;
        ++next;
        const bool beforeTable =
            next != end && qobject_cast<const QTextTable*>(next.currentFrame());
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            parts.append(tableText(*table));
            afterTable = true;
        } else {
            const QString text = it.currentBlock().text();
            if (withText && !(text.isEmpty() && (afterTable || beforeTable)))
                parts.append(text);
            afterTable = false;
        }
        it = next;
    }
    return parts.join(withText ? u"¶"_s : u" "_s);
}

QString tableText(const QTextTable& table) {
    QStringList rows;
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            QString text = itemsText(cell.begin(), cell.end(), true);
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
                text += u"{%1x%2}"_s.arg(cell.rowSpan()).arg(cell.columnSpan());
            cells.append(text);
        }
        rows.append(cells.join(u'|'));
    }
    return u'[' + rows.join(u'/') + u']';
}

} // namespace

QString tableShape(const QTextFrame& frame) {
    return itemsText(frame.begin(), frame.end(), false);
}

QString tableShape(const QTextDocument& document) {
    return tableShape(*document.rootFrame());
}
