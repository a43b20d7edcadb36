/*
 * Grows one document file by file: append trims what is there, inserts the new content at the end
 * and then marks its first paragraph to start a page. The trim comes first, so the end position is
 * taken from the shortened document.
 */
#include "print/JoinedDocument.h"

#include "richedit/PlainTextCodec.h"
#include "richedit/RichEditText.h"
#include "richedit/rtf/RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace JoinedDocument {

namespace {

bool isBlank(QChar c) {
    // The paragraph separator is how a line break reads inside a document.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' ||
           c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

void trimTrailingBlanks(QTextDocument& document) {
    // The count includes the last paragraph's separator, which cannot be deleted. For "ab" and two
    // empty paragraphs it is 5, so end is 4, from stops at 2 and both empty paragraphs go.
    const int end = document.characterCount() - 1;
    int from = end;
    while (from > 0 && isBlank(document.characterAt(from - 1)))
        --from;
    if (from == end)
        return;
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void append(QTextDocument& joined, QByteArrayView bytes, bool newPage) {
    trimTrailingBlanks(joined);
    QTextCursor cursor(&joined);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (newPage)
        cursor.insertBlock();
    // Noted before inserting, since the cursor moves along with the new content.
    const int start = cursor.position();
    // RTF that breaks off keeps what could be read, as opening it does.
    if (RtfReader::isRtf(bytes))
        RtfReader::read(bytes, cursor);
    else
        cursor.insertText(RichEditText::normalizedBreaks(PlainTextCodec::decode(bytes)));
    if (newPage) {
        const QTextBlock first = joined.findBlock(start);
        // The format is changed after the content is in and from a copy, so the paragraph keeps
        // its other settings.
        QTextBlockFormat format = first.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(first).setBlockFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace JoinedDocument
