#pragma once

#include <optional>
#include <QChar>

// Straight quotation marks and their typographic (curly) forms. A straight
// mark opens a quotation at the start of the text and after a space, a tab,
// a paragraph or line break or an opening parenthesis; anywhere else it
// closes one, so the apostrophe in "don't" is a closing single mark.
namespace CurlyQuotes {

inline constexpr QChar LeftSingle{0x2018};
inline constexpr QChar RightSingle{0x2019};
inline constexpr QChar LeftDouble{0x201C};
inline constexpr QChar RightDouble{0x201D};

// Whether a straight mark right after before opens a quotation.
bool opensAfter(QChar before);

// What a typed character becomes: the curly form of a straight mark, decided
// by the character before it (nothing at the start of the text); any other
// character as it is.
QChar typed(QChar character, std::optional<QChar> before);

} // namespace CurlyQuotes
