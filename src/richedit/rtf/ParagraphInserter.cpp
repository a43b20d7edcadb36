/*
 * Writes paragraphs into a QTextDocument through the caller's cursor and sorts them into lists as
 * they arrive. insert() decides whether the block is its to format, adds the runs, and last hands
 * the block to placeInList(). Paragraphs must come in reading order, as list membership depends on
 * those before them.
 */
#include "richedit/rtf/ParagraphInserter.h"

#include "richedit/rtf/TextFormatConventions.h"

#include <QTextCursor>
#include <QTextList>
#include <QTextListFormat>

namespace {

QTextListFormat listFormat(const RtfParagraphFormat::ListItem& item) {
    QTextListFormat list;
    TextFormat::setListNumbering(list, item.numbering, item.start, item.style);
    if (item.picture >= 0)
        list.setProperty(TextFormat::ListPicture, item.picture);
    return list;
}

// Paragraphs belong to the same list when they name the same \ls, or carry
// the same \pn description; their levels may differ.
bool sameList(const RtfParagraphFormat::ListItem& a, const RtfParagraphFormat::ListItem& b) {
    if (a.source != b.source || a.id != b.id)
        return false;
    if (a.source == RtfParagraphFormat::ListItem::Source::Pn)
        return a.numbering == b.numbering && a.start == b.start && a.style == b.style;
    return true;
}

} // namespace

ParagraphInserter::ParagraphInserter(QTextCursor& cursor, bool ownsFirstBlock)
    : m_cursor(cursor)
    , m_ownsFirstBlock(ownsFirstBlock) {}

void ParagraphInserter::insert(const ReadParagraph& paragraph) {
    // Worked out before m_first is cleared below. A block that is not owned keeps its format and
    // joins no list, though it still takes the runs.
    const bool ownsBlock = !m_first || m_ownsFirstBlock;
    if (m_first) {
        if (m_ownsFirstBlock) {
            m_cursor.setBlockFormat(paragraph.block);
            if (paragraph.runs.isEmpty())
                m_cursor.setBlockCharFormat(paragraph.mark);
        }
        m_first = false;
    } else {
        // An empty paragraph keeps the look of the text typed into it.
        m_cursor.insertBlock(paragraph.block, paragraph.mark);
    }
    for (const ReadParagraph::Run& run : paragraph.runs)
        m_cursor.insertText(run.text, run.format);
    if (ownsBlock)
        placeInList(paragraph.list);
}

void ParagraphInserter::continueInFreshBlock() {
    // m_listTableLists stays, so \ls numbering goes on past a table, while \pn lists start anew.
    m_first = true;
    m_ownsFirstBlock = true;
    m_openLists.clear();
}

void ParagraphInserter::placeInList(const RtfParagraphFormat::ListItem& item) {
    if (item.source == RtfParagraphFormat::ListItem::Source::None) {
        m_openLists.clear();
        return;
    }
    if (item.source == RtfParagraphFormat::ListItem::Source::ListTable) {
        // A reference to the hash's own slot, null for a new key, so the list created below is
        // stored by the assignment. \pn lists open at this point stay open.
        QTextList*& list = m_listTableLists[{item.id, item.level}];
        if (list)
            list->add(m_cursor.block());
        else
            list = m_cursor.createList(listFormat(item));
        return;
    }
    if (!m_openLists.isEmpty() && !sameList(item, m_runList))
        m_openLists.clear();
    m_runList = item;
    // Items at levels 0, 1, 0 give two lists: the third finds level 0 still open and joins the
    // first.
    for (const auto& [level, list] : std::as_const(m_openLists)) {
        if (level == item.level) {
            list->add(m_cursor.block());
            return;
        }
    }
    m_openLists.append({item.level, m_cursor.createList(listFormat(item))});
}
