#pragma once

#include "richedit/rtf/RtfTableBuilder.h"

class QTextCursor;

// Lays a table read from RTF out on Qt's grid: every distinct cell edge
// across the rows makes a column boundary, wide cells and horizontal merges
// span columns, vertical merges span rows. Inserts it at the cursor with its
// cells filled, and leaves the cursor in the block after it.
namespace RtfTableLayout {

void insert(QTextCursor& cursor, RtfTableBuilder::Table& table);

} // namespace RtfTableLayout
