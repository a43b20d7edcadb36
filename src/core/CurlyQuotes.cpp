#include "core/CurlyQuotes.h"

namespace CurlyQuotes {

bool opensAfter(QChar before) {
    return before == u' ' || before == u'\r' || before == u'\n' || before == u'\v' ||
           before == u'\t' || before == u'(' || before == QChar::ParagraphSeparator ||
           before == QChar::LineSeparator;
}

QChar typed(QChar character, std::optional<QChar> before) {
    if (character != u'\'' && character != u'"')
        return character;
    const bool opens = !before || opensAfter(*before);
    if (character == u'\'')
        return opens ? LeftSingle : RightSingle;
    return opens ? LeftDouble : RightDouble;
}

} // namespace CurlyQuotes
