/*
 * Reads RTF into a throwaway document and reduces documents to text that can be compared.
 */
#include "richedit/rtf/RtfRoundTrip.h"

#include "richedit/rtf/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>

QString RtfRoundTrip::comparableText(const QTextDocument& document) {
    // Raw text keeps paragraph separators as U+2029, above the control range removed below;
    // toPlainText would make them newlines.
    QString text = document.toRawText();
    text.removeIf([](QChar c) {
        return c == QChar::ObjectReplacementCharacter || (c.unicode() < 0x20 && c != u'\t');
    });
    return text;
}

QString RtfRoundTrip::textReadFrom(QByteArrayView rtf) {
    QTextDocument document;
    document.setPageSize(QSizeF(0, 0));
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    RtfReader::read(rtf, cursor);
    return comparableText(document);
}
