#pragma once

#include "richedit/rtf/ParagraphInserter.h"
#include "richedit/rtf/RtfTable.h"
#include "richedit/rtf/RtfTableBuilder.h"

#include <memory>
#include <vector>

// A table as read: rows of cells, each cell a sequence of paragraphs and
// nested tables, and each row with the definition that came with it.
struct RtfTableBuilder::Table {
    struct Item {
        ReadParagraph paragraph;
        std::unique_ptr<Table> table; // set for a nested table, in place of the paragraph
    };
    struct Cell {
        std::vector<Item> items;
        bool hasText() const;
    };
    struct Row {
        std::vector<Cell> cells;
        RtfTableRow definition;
    };

    std::vector<Row> rows;
    std::vector<Cell> cells; // of the row being read
    bool cellOpen = false;   // the last of cells takes what is read next

    Cell& openCell();
    void endRow(const RtfTableRow& definition);
    // Cells read without their \row become a row, defined as the last one.
    void endOpenRow();
};
