/*
 * Reads RTF bytes into a fresh document through a cursor and looks up blocks and formats by their
 * text, so a test can check a result without walking the document itself.
 */
#include "ReadRtf.h"

#include "richedit/rtf/RtfReader.h"

#include <QTextCursor>

ReadDocument readRtf(const QByteArray& rtf) {
    ReadDocument read;
    QTextCursor cursor(read.document.get());
    read.result = RtfReader::read(rtf, cursor);
    return read;
}

QStringList paragraphs(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

QTextBlock blockWith(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text))
            return block;
    }
    return {};
}

QTextCharFormat formatAt(const QTextDocument& document, const QString& text) {
    const QTextCursor found = document.find(text);
    if (found.isNull())
        return {};
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // charFormat() describes the character before the cursor, so the position goes one past the
    // first matched character; at the start of the match it would give the preceding text's
    // format.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QByteArray nestedGroups(int depth, const QByteArray& inner) {
    return QByteArray(depth, '{') + inner + QByteArray(depth, '}');
}
