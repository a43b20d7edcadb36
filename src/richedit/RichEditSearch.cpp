// RichEdit's find and word breaks.

#include "richedit/RichEdit.h"
#include "richedit/RichEditText.h"
#include "richedit/TextSearch.h"

#include <algorithm>
#include <QTextBlock>
#include <QTextDocument>

using RichEditText::isWordChar;
using RichEditText::kParagraphSeparator;

int RichEdit::findText(const QString& what, int start, int count, FindOptions options) const {
    if (what.isEmpty())
        return -1;
    const QString needle = TextSearch::needleFor(what);
    const TextSearch::Range range =
        TextSearch::rangeFor(start, count, textLength(), options.testFlag(FindOption::Down));

    // While the text is unchanged it is searched whole. Right after a change (a replacement, a
    // typed letter) the search first goes paragraph by paragraph from its start, so stepping
    // through a novel that is being changed costs the distance to the next
    // match; only a match further off than that is worth building the whole
    // text again, which the searches after it then share.
    if (!m_rawTextValid && !needle.contains(kParagraphSeparator)) {
        if (const std::optional<int> found = findNearby(needle, range, options))
            return *found;
    }
    return TextSearch::findIn(rawText(), 0, needle, range, options);
}

// Searches paragraph by paragraph from the start of the range for as long
// as that is cheaper than building the whole text; nothing when it gave up
// before the range was searched through.
std::optional<int> RichEdit::findNearby(const QString& needle, TextSearch::Range range,
                                        FindOptions options) const {
    constexpr int kNearby = 64 * 1024;
    const bool down = options.testFlag(FindOption::Down);
    int searched = 0;
    QTextBlock block = document()->findBlock(down ? range.begin : std::max(range.end - 1, 0));
    while (block.isValid()) {
        const int offset = block.position();
        if (down ? offset >= range.end : offset + block.length() <= range.begin)
            return -1;
        if (searched > kNearby)
            return std::nullopt;
        const int found = TextSearch::findIn(block.text(), offset, needle, range, options);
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
