#pragma once

#include "core/WordChars.h"

#include <QChar>
#include <QString>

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

} // namespace RichEditText
