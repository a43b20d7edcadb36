#include "recovery/JournalChanges.h"

#include "richedit/PlainTextCodec.h"
#include "richedit/RichEditText.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>

namespace JournalChanges {

namespace {

// The text of a range as a text document or a Pad holds it, breaks as '\n'.
QString plainText(const QTextDocument& document, int from, int to) {
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void loadText(QTextDocument& document, const QString& text) {
    QTextCursor cursor(&document);
    cursor.insertText(RichEditText::normalizedBreaks(text));
}

// Replaces the removed characters at the change's position by what it
// inserted. Positions past the end, which only a damaged log could hold,
// are kept within the document.
void apply(QTextDocument& document, const ChangeLog::Change& change, bool rtf) {
    const int last = document.characterCount() - 1;
    const int from = std::clamp(change.position, 0, last);
    const int to = std::clamp(change.position + change.removed, from, last);
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (change.inserted.isEmpty())
        return;
    const int before = document.characterCount();
    if (rtf)
        RtfReader::read(change.inserted, cursor);
    else
        cursor.insertText(RichEditText::normalizedBreaks(QString::fromUtf8(change.inserted)));
    // A paragraph break typed at the very end reads, in RTF, as the mark
    // that ends the document's last paragraph; the new paragraph it made is
    // made here, as Enter makes it.
    if (document.characterCount() - before == change.added - 1 && cursor.atEnd())
        cursor.insertBlock();
}

} // namespace

ChangeLog::Change changeOf(const QTextDocument& document, ChangeLog::Change::Target target,
                           bool rtf, int position, int removed, int added) {
    // Qt counts the document's closing paragraph mark in some reports; it is
    // never removed or inserted.
    const int last = document.characterCount() - 1;
    const int to = std::clamp(position + added, position, last);
    ChangeLog::Change change;
    change.target = target;
    change.position = position;
    change.removed = removed;
    change.added = to - position;
    if (to > position) {
        change.inserted = rtf ? RtfWriter::write(document, position, to)
                              : plainText(document, position, to).toUtf8();
    }
    return change;
}

RecoveryStore::Entry applied(RecoveryStore::Entry entry) {
    const QList<ChangeLog::Change> changes = ChangeLog::decode(entry.changes);
    entry.changes.clear();
    if (changes.isEmpty())
        return entry;
    QTextDocument text;
    if (entry.rtf) {
        QTextCursor cursor(&text);
        RtfReader::read(entry.content, cursor);
    } else {
        loadText(text, PlainTextCodec::decode(entry.content));
    }
    QTextDocument pad;
    loadText(pad, entry.padText);
    for (const ChangeLog::Change& change : changes) {
        if (change.target == ChangeLog::Change::Target::Pad)
            apply(pad, change, false);
        else
            apply(text, change, entry.rtf);
    }
    entry.content = entry.rtf ? RtfWriter::write(text) : PlainTextCodec::encode(text.toPlainText());
    entry.padText = pad.toPlainText();
    return entry;
}

} // namespace JournalChanges
