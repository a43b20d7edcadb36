#pragma once

#include "core/WordChars.h"

#include <QChar>
#include <QString>
#include <QTextBlock>

class QTextDocument;

// How the editor's own sources read the document's text: the breaks it holds
// and what belongs to a word. Not for callers of RichEdit, which see "\r" and
// "\v" instead (see RichEdit.h).
namespace RichEditText {

inline constexpr QChar kParagraphSeparator = QChar::ParagraphSeparator;
inline constexpr QChar kLineSeparator = QChar::LineSeparator;

// What belongs to a word for searching, word breaks and word-scope
// formatting: the program's word characters, and the underscore, which the
// control's word-break rule keeps inside a word.
inline bool isWordChar(QChar c) {
    return IsWordChar(c) || c == u'_';
}

// Text from a caller or a file with every kind of line ending turned into
// one paragraph break each.
QString normalizedBreaks(const QString& text);

// Where a text read back first parts from a document's own raw text: the
// paragraph's number, counted from 1, and the document's words from there
// ("paragraph 12: "the words there""), so a writer can find the place and a
// developer can reproduce it.
QString firstDifference(const QString& kept, const QString& readBack);

// Reads a document's characters one at a time around a position without
// building its whole text, which a long novel would take milliseconds to do
// on every key: the paragraph in hand is kept until a position leaves it.
// Each paragraph ends in kParagraphSeparator, as in the raw text.
class CharacterReader {
public:
    explicit CharacterReader(const QTextDocument& document)
        : m_document(document) {}
    QChar at(int position);

private:
    const QTextDocument& m_document;
    int m_start = -1;
    QString m_text;
};

} // namespace RichEditText
