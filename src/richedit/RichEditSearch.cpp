// RichEdit's find and word breaks.

#include "richedit/RichEdit.h"
#include "richedit/RichEditText.h"

#include <algorithm>
#include <QTextBlock>
#include <QTextDocument>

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

namespace {

struct SearchRange {
    int begin = 0;
    int end = 0;
};

SearchRange searchRange(int start, int count, int size, bool down) {
    if (down) {
        const int begin = std::clamp(start, 0, size);
        const int end = count > 0 ? int(std::min<qint64>(qint64(begin) + count, size)) : size;
        return {begin, end};
    }
    const int end = std::clamp(start, 0, size);
    return {count > 0 ? std::max(end - count, 0) : 0, end};
}

// Searches text, whose first character stands at offset in the document,
// for needle within [from, to) (document positions). haystack is text or
// its case-folded form; whole words are judged on text, whose ends count as
// breaks.
int findInText(const QString& text, const QString& haystack, int offset, const QString& needle,
               SearchRange range, bool down, bool wholeWord) {
    const int from = std::max(range.begin - offset, 0);
    const int to = std::min(range.end - offset, int(text.size()));
    if (to - from < needle.size())
        return -1;
    const QStringView window = QStringView(haystack).mid(from, to - from);
    const int length = int(needle.size());
    if (down) {
        for (qsizetype at = window.indexOf(needle); at >= 0; at = window.indexOf(needle, at + 1)) {
            if (!wholeWord || isWholeWord(text, from + int(at), length))
                return offset + from + int(at);
        }
        return -1;
    }
    for (qsizetype at = window.lastIndexOf(needle); at >= 0;
         at = at > 0 ? window.lastIndexOf(needle, at - 1) : -1) {
        if (!wholeWord || isWholeWord(text, from + int(at), length))
            return offset + from + int(at);
    }
    return -1;
}

} // namespace

int RichEdit::findText(const QString& what, int start, int count, FindOptions options) const {
    if (what.isEmpty())
        return -1;
    QString needle = normalizedBreaks(what).replace(u'\n', kParagraphSeparator);
    // Without match case both sides are case-folded, which searches a long
    // novel several times faster than comparing character by character.
    const bool matchCase = options.testFlag(FindOption::MatchCase);
    if (!matchCase)
        needle = needle.toCaseFolded();
    const bool down = options.testFlag(FindOption::Down);
    const bool wholeWord = options.testFlag(FindOption::WholeWord);
    const SearchRange range = searchRange(start, count, textLength(), down);

    // While the text is unchanged it is searched whole, folded once for all
    // searches. Right after a change (a replacement, a typed letter) the
    // search goes paragraph by paragraph from its start and stops at the
    // first match, so stepping through a novel that is being changed costs
    // the distance to the next match, not the whole text each time.
    if (m_rawTextValid || needle.contains(kParagraphSeparator)) {
        const QString& text = rawText();
        return findInText(text, matchCase ? text : foldedText(), 0, needle, range, down, wholeWord);
    }
    const QTextDocument& doc = *document();
    QTextBlock block = doc.findBlock(down ? range.begin : std::max(range.end - 1, 0));
    while (block.isValid()) {
        const int offset = block.position();
        if (down ? offset >= range.end : offset + block.length() <= range.begin)
            break;
        const QString text = block.text();
        const int found = findInText(text, matchCase ? text : text.toCaseFolded(), offset, needle,
                                     range, down, wholeWord);
        if (found >= 0)
            return found;
        block = down ? block.next() : block.previous();
    }
    return -1;
}

int RichEdit::findWordBreak(WordBreak code, int position) const {
    const int size = textLength();
    RichEditText::CharacterReader text(*document());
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
