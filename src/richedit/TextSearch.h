#pragma once

#include <QFlags>
#include <QString>

// Finding words in a document's raw text (a paragraph break as U+2029), the
// same for an editor and for a document no editor shows.
namespace TextSearch {

enum class FindOption { Down = 0x1, WholeWord = 0x2, MatchCase = 0x4 };
Q_DECLARE_FLAGS(FindOptions, FindOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FindOptions)

// What is looked for, as the text holds it: every kind of line end as a
// paragraph break.
QString needleFor(const QString& what);

// The range of positions a search covers: count characters from start
// (all the rest when count is not positive), forwards or backwards.
struct Range {
    int begin = 0;
    int end = 0;
};
Range rangeFor(int start, int count, int size, bool down);

// The position of needle within range in text, whose first character stands
// at offset; -1 when there is none. Whole words are judged on text, whose
// ends count as breaks.
int findIn(const QString& text, int offset, const QString& needle, Range range,
           FindOptions options);

// The first match of what in text (the last, searching backwards) within
// count characters from start; -1 when there is none or what is empty.
int find(const QString& text, const QString& what, int start, int count, FindOptions options);

} // namespace TextSearch
