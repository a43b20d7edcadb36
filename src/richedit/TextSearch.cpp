#include "richedit/TextSearch.h"

#include "richedit/RichEditText.h"

#include <algorithm>

using RichEditText::isWordChar;
using RichEditText::kParagraphSeparator;

namespace {

bool isWholeWord(const QString& text, int start, int length) {
    const int end = start + length;
    return (start == 0 || !isWordChar(text.at(start - 1))) &&
           (end >= text.size() || !isWordChar(text.at(end)));
}

} // namespace

QString TextSearch::needleFor(const QString& what) {
    return RichEditText::normalizedBreaks(what).replace(u'\n', kParagraphSeparator);
}

TextSearch::Range TextSearch::rangeFor(int start, int count, int size, bool down) {
    if (down) {
        const int begin = std::clamp(start, 0, size);
        const int end = count > 0 ? int(std::min<qint64>(qint64(begin) + count, size)) : size;
        return {begin, end};
    }
    const int end = std::clamp(start, 0, size);
    return {count > 0 ? std::max(end - count, 0) : 0, end};
}

int TextSearch::findIn(const QString& text, int offset, const QString& needle, Range range,
                       FindOptions options) {
    const Qt::CaseSensitivity cs =
        options.testFlag(FindOption::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool wholeWord = options.testFlag(FindOption::WholeWord);
    const int from = std::max(range.begin - offset, 0);
    const int to = std::min(range.end - offset, int(text.size()));
    if (to - from < needle.size())
        return -1;
    const QStringView window = QStringView(text).mid(from, to - from);
    const int length = int(needle.size());
    if (options.testFlag(FindOption::Down)) {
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

int TextSearch::find(const QString& text, const QString& what, int start, int count,
                     FindOptions options) {
    if (what.isEmpty())
        return -1;
    const Range range =
        rangeFor(start, count, int(text.size()), options.testFlag(FindOption::Down));
    return findIn(text, 0, needleFor(what), range, options);
}
