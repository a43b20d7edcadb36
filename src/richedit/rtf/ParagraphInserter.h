#pragma once

#include "richedit/rtf/RtfParagraphFormat.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <utility>

class QTextCursor;
class QTextList;

// A paragraph read from RTF, its formats ready for Qt.
struct ReadParagraph {
    struct Run {
        QString text;
        QTextCharFormat format;
        int formatIndex = -1; // the reader's format; -1 for a kept item, never merged
    };
    QTextBlockFormat block;
    QTextCharFormat mark; // what an empty paragraph shows and passes to typing
    RtfParagraphFormat::ListItem list;
    QList<Run> runs;
};

// Puts read paragraphs in at a cursor, one block each, and gathers list
// paragraphs into QTextLists. The first paragraph goes into the cursor's own
// block; it sets that block's format only when the block is its own (an
// empty paragraph, a fresh table cell), not when it lands in the middle of
// existing text.
class ParagraphInserter {
public:
    ParagraphInserter(QTextCursor& cursor, bool ownsFirstBlock);

    void insert(const ReadParagraph& paragraph);
    // Something other than a paragraph (a table) went in at the cursor, which
    // now stands in the empty block Qt puts after it: the next paragraph goes
    // there.
    void continueInFreshBlock();
    bool atFirstParagraph() const { return m_first; }

private:
    void placeInList(const RtfParagraphFormat::ListItem& item);

    QTextCursor& m_cursor;
    bool m_first = true;
    bool m_ownsFirstBlock;
    // Lists of the current run of \pn paragraphs, one per level.
    RtfParagraphFormat::ListItem m_runList;
    QList<std::pair<int, QTextList*>> m_openLists;
    // Lists of the list table by \ls number and level: their numbering goes
    // on across the paragraphs between their items, as in Word.
    QHash<std::pair<int, int>, QTextList*> m_listTableLists;
};
