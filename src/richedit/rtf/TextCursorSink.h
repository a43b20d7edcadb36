#pragma once

#include "richedit/rtf/ParagraphInserter.h"
#include "richedit/rtf/RtfSink.h"
#include "richedit/rtf/RtfTableBuilder.h"

#include <optional>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <utility>

// Writes what the RTF reader reads into a QTextDocument at a cursor.
//
// A paragraph's attributes are known only at its \par, so its text is
// collected first and then goes in as one block: one insertBlock and one
// insertText per run of equal formatting, never a call per character. The
// first paragraph goes into the cursor's own block.
//
// A last \par right before the end of the input ends the document's last
// paragraph, so it makes no empty paragraph of its own when nothing follows
// the cursor. Inserted before existing text it is a real break: what was
// copied with its paragraph break pastes as a paragraph of its own.
class TextCursorSink : public RtfSink {
public:
    explicit TextCursorSink(QTextCursor& cursor);

    void setCharFormat(const RtfCharFormat& format) override;
    void insertText(QStringView text) override;
    void insertKept(RtfKept::Kind kind, QByteArrayView rtf, const QString& hiddenText) override;
    // Kept only when the document was empty: a file opened, not pasted.
    void keepDocumentRtf(QByteArrayView rtf) override;
    void keepListPictures(QByteArrayView rtf) override;
    void endParagraph(const RtfParagraphFormat& format) override;
    void endCell(const RtfParagraphFormat& format) override;
    void endRow(int level, const RtfTableRow& row) override;
    void finish(bool hasOpenParagraph, const RtfParagraphFormat& format) override;

private:
    ReadParagraph takeParagraph(const RtfParagraphFormat& format);
    void emitParagraph(const RtfParagraphFormat& format);
    void insertTables();
    void breakBeforeFollowingText();
    int formatIndex(const RtfCharFormat& format);
    const QTextBlockFormat& blockFormat(const RtfParagraphFormat& format);

    QTextCursor& m_cursor;
    const bool m_wholeDocument;
    ParagraphInserter m_inserter;
    RtfTableBuilder m_tables;
    // The attributes of the text after the cursor, which it keeps when a
    // final \par moves it into a paragraph of its own.
    QTextBlockFormat m_followingBlockFormat;
    QTextCharFormat m_followingCharFormat;

    QList<std::pair<RtfCharFormat, QTextCharFormat>> m_formats;
    int m_currentFormat = -1;
    QList<ReadParagraph::Run> m_runs;

    RtfParagraphFormat m_lastParagraph;
    QTextBlockFormat m_lastBlockFormat;
    bool m_hasLastBlockFormat = false;
};
