#include "richedit/CurrentWord.h"

#include "core/WordChars.h"
#include "richedit/RichEdit.h"

#include <algorithm>

namespace {

struct WordSpan {
    int from = 0;
    int to = 0;
};

// The text around the caret by the control's word-break rule: from the caret
// when a delimiter is before it, else from the start of the word to the
// left, up to the next break to the right (spaces after the word included).
WordSpan wordSpanAtCaret(const RichEdit& editor) {
    const int caret = editor.selStart();
    const bool delimiterBefore =
        editor.findWordBreak(RichEdit::WordBreak::IsDelimiter, caret - 1) != 0;
    const int from =
        delimiterBefore ? caret : editor.findWordBreak(RichEdit::WordBreak::MoveWordLeft, caret);
    return {from, editor.findWordBreak(RichEdit::WordBreak::MoveWordRight, caret)};
}

} // namespace

std::optional<QString> SelectCurrentWord(RichEdit& editor, bool keepSelection) {
    const auto [from, to] = wordSpanAtCaret(editor);
    const QString span = editor.textRange(from, to);

    qsizetype first = 0;
    while (first < span.size() && !IsWordChar(span.at(first)))
        ++first;
    qsizetype last = span.size();
    while (last > first && !IsWordChar(span.at(last - 1)))
        --last;
    const QStringView word = QStringView(span).mid(first, last - first);
    // Punctuation alone, or apostrophes alone, is no word to look up or find.
    if (std::none_of(word.begin(), word.end(), [](QChar c) { return IsLetterOrDigit(c); }))
        return std::nullopt;

    editor.setSelection(from + int(first), keepSelection ? int(word.size()) : 0);
    return word.toString();
}
