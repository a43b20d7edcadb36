#pragma once

#include "richedit/rtf/ParagraphInserter.h"
#include "richedit/rtf/RtfTable.h"

#include <memory>
#include <vector>

class QTextCursor;
class QTextTable;

// Gathers the cells and rows of the tables being read, nested ones within
// their cells, and puts each outermost table into the document as a
// QTextTable once it is complete. A row's cells are known before its
// definition, which may follow them, so nothing goes in before the table
// ends.
class RtfTableBuilder {
public:
    RtfTableBuilder();
    ~RtfTableBuilder();
    RtfTableBuilder(const RtfTableBuilder&) = delete;
    RtfTableBuilder& operator=(const RtfTableBuilder&) = delete;

    // Whether a table is being read.
    bool active() const { return !m_levels.empty(); }

    // level counts from 1, the outermost table.
    void addParagraph(int level, ReadParagraph paragraph);
    void endCell(int level, ReadParagraph paragraph);
    void endRow(int level, const RtfTableRow& row);

    // Puts the table read so far in at the cursor, which then stands in the
    // block after it, and starts afresh. Cells and rows left open (a file cut
    // short, a missing \row) go in as they are: no text read is lost.
    void insert(QTextCursor& cursor);

    struct Table;

private:
    void openLevel(int level);
    void closeDeepest();

    std::vector<std::unique_ptr<Table>> m_levels; // the tables open, outermost first
};
