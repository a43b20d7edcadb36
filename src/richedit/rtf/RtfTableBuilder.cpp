/*
 * Keeps a stack of half-read tables, one entry per nesting level, and folds a deeper table into
 * its parent's open cell when something arrives for a shallower level. openLevel leaves exactly
 * the requested depth, so the other methods can work on the last entry.
 */
#include "richedit/rtf/RtfTableBuilder.h"

#include "richedit/rtf/RtfTableContent.h"
#include "richedit/rtf/RtfTableLayout.h"

#include <algorithm>
#include <QTextCursor>

RtfTableBuilder::RtfTableBuilder() = default;
RtfTableBuilder::~RtfTableBuilder() = default;

void RtfTableBuilder::addParagraph(int level, ReadParagraph paragraph) {
    openLevel(level);
    m_levels.back()->openCell().items.push_back({std::move(paragraph), nullptr});
}

void RtfTableBuilder::endCell(int level, ReadParagraph paragraph) {
    addParagraph(level, std::move(paragraph));
    m_levels.back()->cellOpen = false;
}

void RtfTableBuilder::endRow(int level, const RtfTableRow& row) {
    if (m_levels.empty() && row.cells.isEmpty())
        return; // a \row with nothing before it and nothing defined
    openLevel(level);
    m_levels.back()->endRow(row);
}

void RtfTableBuilder::openLevel(int level) {
    level = std::max(level, 1);
    while (m_levels.size() > size_t(level))
        closeDeepest();
    while (m_levels.size() < size_t(level))
        m_levels.push_back(std::make_unique<Table>());
}

// Needs a parent level below the one closed; openLevel sees to that by keeping at least one. A
// nested table without rows is dropped.
void RtfTableBuilder::closeDeepest() {
    std::unique_ptr<Table> nested = std::move(m_levels.back());
    m_levels.pop_back();
    nested->endOpenRow();
    if (!nested->rows.empty())
        m_levels.back()->openCell().items.push_back({ReadParagraph{}, std::move(nested)});
}

void RtfTableBuilder::insert(QTextCursor& cursor) {
    if (m_levels.empty())
        return;
    // Folds tables still open at deeper levels into the outermost one before it is taken.
    openLevel(1);
    std::unique_ptr<Table> table = std::move(m_levels.front());
    m_levels.clear();
    table->endOpenRow();
    if (!table->rows.empty())
        RtfTableLayout::insert(cursor, *table);
}
