// RichEdit's find and word breaks.

#include "richedit/RichEdit.h"
#include "richedit/RichEditText.h"

#include <algorithm>

using RichEditText::isWordChar;
using RichEditText::kParagraphSeparator;
using RichEditText::normalizedBreaks;

namespace {

bool isWholeWord(const QString& text, int start, int length) {
    const int end = start + length;
    return (start == 0 || !isWordChar(text.at(start - 1))) &&
           (end >= text.size() || !isWordChar(text.at(end)));
}

} // namespace

const QString& RichEdit::foldedText() const {
    if (!m_foldedTextValid) {
        m_foldedText = rawText().toCaseFolded();
        m_foldedTextValid = true;
    }
    return m_foldedText;
}

int RichEdit::findText(const QString& what, int start, int count, FindOptions options) const {
    if (what.isEmpty())
        return -1;
    const QString& text = rawText();
    QString needle = normalizedBreaks(what).replace(u'\n', kParagraphSeparator);
    // Without match case both sides are case-folded once (the document's
    // text is kept folded until it changes), which searches a long novel
    // several times faster than comparing character by character.
    const bool matchCase = options.testFlag(FindOption::MatchCase);
    if (!matchCase)
        needle = needle.toCaseFolded();
    const QString& haystack = matchCase ? text : foldedText();
    const int length = int(needle.size());
    const int size = int(text.size());
    const bool wholeWord = options.testFlag(FindOption::WholeWord);

    int begin = 0;
    int end = size;
    if (options & FindOption::Down) {
        begin = std::clamp(start, 0, size);
        if (count > 0)
            end = int(std::min<qint64>(qint64(begin) + count, size));
    } else {
        end = std::clamp(start, 0, size);
        if (count > 0)
            begin = std::max(end - count, 0);
    }
    // Only the range is searched; its neighbours still decide whole words.
    const QStringView range = QStringView(haystack).mid(begin, end - begin);
    if (range.size() < length)
        return -1;
    if (options & FindOption::Down) {
        for (qsizetype at = range.indexOf(needle); at >= 0; at = range.indexOf(needle, at + 1)) {
            if (!wholeWord || isWholeWord(text, begin + int(at), length))
                return begin + int(at);
        }
        return -1;
    }
    for (qsizetype at = range.lastIndexOf(needle); at >= 0;
         at = at > 0 ? range.lastIndexOf(needle, at - 1) : -1) {
        if (!wholeWord || isWholeWord(text, begin + int(at), length))
            return begin + int(at);
    }
    return -1;
}

int RichEdit::findWordBreak(WordBreak code, int position) const {
    const QString& text = rawText();
    const int size = int(text.size());
    switch (code) {
    case WordBreak::IsDelimiter:
        return position < 0 || position >= size || !isWordChar(text.at(position)) ? 1 : 0;
    case WordBreak::MoveWordLeft: {
        int at = std::clamp(position, 0, size);
        while (at > 0 && !isWordChar(text.at(at - 1)))
            --at;
        while (at > 0 && isWordChar(text.at(at - 1)))
            --at;
        return at;
    }
    case WordBreak::MoveWordRight: {
        int at = std::clamp(position, 0, size);
        while (at < size && isWordChar(text.at(at)))
            ++at;
        while (at < size && !isWordChar(text.at(at)))
            ++at;
        return at;
    }
    }
    return position;
}
