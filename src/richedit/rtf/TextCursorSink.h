#pragma once

#include "richedit/rtf/RtfSink.h"

#include <optional>
#include <QList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <utility>

class QTextList;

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
    void endParagraph(const RtfParagraphFormat& format) override;
    void finish(bool hasOpenParagraph, const RtfParagraphFormat& format) override;

private:
    struct Run {
        int format = 0; // index into m_formats
        QString text;
        std::optional<QTextCharFormat> kept; // an object character's own format
    };

    void emitParagraph(const RtfParagraphFormat& format);
    void breakBeforeFollowingText();
    int formatIndex(const RtfCharFormat& format);
    const QTextBlockFormat& blockFormat(const RtfParagraphFormat& format);
    void placeInList(const RtfParagraphFormat::ListItem& item);

    QTextCursor& m_cursor;
    const bool m_wholeDocument;
    bool m_firstParagraph = true;
    bool m_ownsFirstBlock = false; // the cursor's block was empty, so its format is ours to set
    // The attributes of the text after the cursor, which it keeps when a
    // final \par moves it into a paragraph of its own.
    QTextBlockFormat m_followingBlockFormat;
    QTextCharFormat m_followingCharFormat;

    QList<std::pair<RtfCharFormat, QTextCharFormat>> m_formats;
    int m_currentFormat = -1;
    QList<Run> m_runs;

    RtfParagraphFormat m_lastParagraph;
    QTextBlockFormat m_lastBlockFormat;
    bool m_hasLastBlockFormat = false;

    // Lists of the current run of list paragraphs, one per level.
    RtfParagraphFormat::ListItem m_runList;
    QList<std::pair<int, QTextList*>> m_openLists;
};
