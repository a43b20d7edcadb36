#include "core/WordChars.h"

namespace {

constexpr char32_t kApostrophe = U'\'';
constexpr char32_t kRightSingleQuote = 0x2019;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

bool isMark(char32_t codePoint) {
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsLetterOrDigit(char32_t codePoint) {
    return QChar::isLetter(codePoint) || QChar::category(codePoint) == QChar::Number_DecimalDigit;
}

bool IsLetterOrDigit(QChar c) {
    return IsLetterOrDigit(char32_t(c.unicode()));
}

bool IsWordChar(char32_t codePoint) {
    return IsLetterOrDigit(codePoint) || codePoint == kApostrophe ||
           codePoint == kRightSingleQuote || codePoint == kZeroWidthNonJoiner ||
           codePoint == kZeroWidthJoiner || isMark(codePoint);
}

bool IsWordChar(QChar c) {
    return IsWordChar(char32_t(c.unicode()));
}
