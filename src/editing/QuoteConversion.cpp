#include "editing/QuoteConversion.h"

#include "richedit/RichEdit.h"

using namespace Qt::StringLiterals;

namespace {

void appendStraightToCurly(const QString& text, QChar straight, QChar opening, QChar closing,
                           QList<CharacterReplacement>& out) {
    for (qsizetype at = text.indexOf(straight); at >= 0; at = text.indexOf(straight, at + 1)) {
        const bool opens = at == 0 || CurlyQuotes::opensAfter(text.at(at - 1));
        out.append({int(at), (opens ? opening : closing).unicode()});
    }
}

void appendCurlyToStraight(const QString& text, QChar curly, QChar straight,
                           QList<CharacterReplacement>& out) {
    for (qsizetype at = text.indexOf(curly); at >= 0; at = text.indexOf(curly, at + 1))
        out.append({int(at), straight.unicode()});
}

} // namespace

QList<CharacterReplacement> QuoteConversion::replacements(const QString& text,
                                                          Direction direction) {
    // Only quotation marks are replaced and none of them is an opening
    // context, so deciding every mark on the original text gives what
    // converting them one after the other would.
    QList<CharacterReplacement> out;
    if (direction == Direction::StraightToCurly) {
        appendStraightToCurly(text, u'\'', LeftSingle, RightSingle, out);
        appendStraightToCurly(text, u'"', LeftDouble, RightDouble, out);
    } else {
        appendCurlyToStraight(text, LeftSingle, u'\'', out);
        appendCurlyToStraight(text, RightSingle, u'\'', out);
        appendCurlyToStraight(text, LeftDouble, u'"', out);
        appendCurlyToStraight(text, RightDouble, u'"', out);
    }
    return out;
}

std::optional<int> QuoteConversion::convert(RichEdit& editor, Direction direction) {
    const QList<CharacterReplacement> changes =
        replacements(editor.textRange(0, editor.textLength()), direction);
    if (changes.isEmpty())
        return std::nullopt;
    replaceCharacters(editor, changes);
    return changes.last().position;
}
