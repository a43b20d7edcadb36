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
// for needle within the range (document positions). Whole words are judged
// on text, whose ends count as breaks.
int findInText(const QString& text, int offset, const QString& needle, SearchRange range, bool down,
               Qt::CaseSensitivity cs, bool wholeWord) {
    const int from = std::max(range.begin - offset, 0);
    const int to = std::min(range.end - offset, int(text.size()));
    if (to - from < needle.size())
        return -1;
    const QStringView window = QStringView(text).mid(from, to - from);
    const int length = int(needle.size());
    if (down) {
        for (qsizetype at = window.indexOf(needle, 0, cs); at >= 0;
             at = window.indexOf(needle, at + 1, cs)) {
            if (!wholeWord || isWholeWord(text, from + int(at), length))
                return offset + from + int(at);
        }
        return -1;
    }
    for (qsizetype at = window.lastIndexOf(needle, cs); at >= 0;
         at = at > 0 ? window.lastIndexOf(needle, at - 1, cs) : -1) {
        if (!wholeWord || isWholeWord(text, from + int(at), length))
            return offset + from + int(at);
    }
    return -1;
}

} // namespace

int RichEdit::findText(const QString& what, int start, int count, FindOptions options) const {
    if (what.isEmpty())
        return -1;
    const QString needle = normalizedBreaks(what).replace(u'\n', kParagraphSeparator);
    const Qt::CaseSensitivity cs =
        options.testFlag(FindOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool down = options.testFlag(FindOption::Down);
    const bool wholeWord = options.testFlag(FindOption::WholeWord);
    const SearchRange range = searchRange(start, count, textLength(), down);

    // While the text is unchanged it is searched whole. Right after a change (a replacement, a
    // typed letter) the search first goes paragraph by paragraph from its start, so stepping
    // through a novel that is being changed costs the distance to the next
    // match; only a match further off than that is worth building the whole
    // text again, which the searches after it then share.
    if (!m_rawTextValid && !needle.contains(kParagraphSeparator)) {
        if (const std::optional<int> found =
                findNearby(needle, range.begin, range.end, down, cs, wholeWord))
            return *found;
    }
    return findInText(rawText(), 0, needle, range, down, cs, wholeWord);
}

// Searches paragraph by paragraph from the start of the range for as long
// as that is cheaper than building the whole text; nothing when it gave up
// before the range was searched through.
std::optional<int> RichEdit::findNearby(const QString& needle, int begin, int end, bool down,
                                        Qt::CaseSensitivity cs, bool wholeWord) const {
    constexpr int kNearby = 64 * 1024;
    const SearchRange range{begin, end};
    int searched = 0;
    QTextBlock block = document()->findBlock(down ? range.begin : std::max(range.end - 1, 0));
    while (block.isValid()) {
        const int offset = block.position();
        if (down ? offset >= range.end : offset + block.length() <= range.begin)
            return -1;
        if (searched > kNearby)
            return std::nullopt;
        const int found = findInText(block.text(), offset, needle, range, down, cs, wholeWord);
        if (found >= 0)
            return found;
        searched += block.length();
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
