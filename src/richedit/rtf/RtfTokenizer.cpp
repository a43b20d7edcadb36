/*
 * Cuts RTF bytes into tokens with one forward pass of a pointer. The first byte at the pointer
 * picks the route: a brace is a token by itself, a backslash leads to the control reader, anything
 * else starts a text run. A \bin word with a parameter goes on to take its raw data, so braces and
 * backslashes in there are never read as syntax. Names and data are views into the input, not
 * copies.
 */
#include "richedit/rtf/RtfTokenizer.h"

#include <algorithm>

namespace {

// ASCII only, whatever the locale: a byte above 127 ends a control word's name.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives -1 for a byte that is no hex digit, which readControl() takes as a broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView input)
    : m_begin(input.data())
    , m_pos(input.data())
    , m_end(input.data() + input.size()) {}

RtfToken RtfTokenizer::next() {
    // Line ends carry no meaning in RTF; skipping them here keeps text runs
    // from being split into needless pieces.
    while (m_pos < m_end && (*m_pos == '\r' || *m_pos == '\n'))
        ++m_pos;
    // The default token has type End, so calls after the input has run out keep returning End.
    if (m_pos >= m_end)
        return {};

    RtfToken token;
    switch (*m_pos) {
    case '{':
        ++m_pos;
        token.type = RtfToken::Type::GroupOpen;
        return token;
    case '}':
        ++m_pos;
        token.type = RtfToken::Type::GroupClose;
        return token;
    case '\\':
        return readControl();
    default:
        return readText();
    }
}

RtfToken RtfTokenizer::readControl() {
    ++m_pos; // the backslash
    RtfToken token;
    if (m_pos >= m_end) {
        // A lone backslash at the very end means nothing.
        return token;
    }

    if (!isLetter(*m_pos)) {
        const char symbol = *m_pos;
        if (symbol == '\'') {
            // Each digit's position is checked before it is read, as the input may stop inside the
            // escape. \'e9 gives 14 * 16 + 9 = 233.
            const int high = m_pos + 1 < m_end ? hexValue(m_pos[1]) : -1;
            const int low = m_pos + 2 < m_end ? hexValue(m_pos[2]) : -1;
            if (high >= 0 && low >= 0) {
                m_pos += 3;
                token.type = RtfToken::Type::HexByte;
                token.byte = static_cast<unsigned char>(high * 16 + low);
                return token;
            }
            // A broken escape is dropped; whatever follows it reads as text.
            ++m_pos;
            token.type = RtfToken::Type::ControlSymbol;
            token.name = std::string_view(m_pos - 1, 1);
            return token;
        }
        token.type = RtfToken::Type::ControlSymbol;
        token.name = std::string_view(m_pos, 1);
        ++m_pos;
        return token;
    }

    const char* nameStart = m_pos;
    while (m_pos < m_end && isLetter(*m_pos))
        ++m_pos;
    token.type = RtfToken::Type::ControlWord;
    token.name = std::string_view(nameStart, static_cast<size_t>(m_pos - nameStart));

    bool negative = false;
    // A minus sign counts only with a digit after it; otherwise it stays in the input as text.
    if (m_pos + 1 < m_end && *m_pos == '-' && isDigit(m_pos[1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_end && isDigit(*m_pos)) {
        long long value = 0;
        while (m_pos < m_end && isDigit(*m_pos)) {
            // Clamping at each digit keeps value * 10 within long long however many digits follow.
            value = std::min<long long>(value * 10 + (*m_pos - '0'), kMaxParam);
            ++m_pos;
        }
        token.hasParam = true;
        token.param = static_cast<int>(negative ? -value : value);
    }
    // Just one space is taken, so a second one is text. For \bin the data starts right after it.
    if (m_pos < m_end && *m_pos == ' ')
        ++m_pos; // the delimiter belongs to the control word

    if (token.name == "bin" && token.hasParam)
        return readBinary(token.param);
    return token;
}

RtfToken RtfTokenizer::readBinary(int length) {
    // The length is untrusted: never read past the end of the input.
    const qsizetype count = std::clamp<qsizetype>(length, 0, remaining());
    RtfToken token;
    token.type = RtfToken::Type::Binary;
    token.data = std::string_view(m_pos, static_cast<size_t>(count));
    m_pos += count;
    return token;
}

RtfToken RtfTokenizer::readText() {
    const char* start = m_pos;
    while (m_pos < m_end) {
        const char c = *m_pos;
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n')
            break;
        ++m_pos;
    }
    RtfToken token;
    token.type = RtfToken::Type::Text;
    token.data = std::string_view(start, static_cast<size_t>(m_pos - start));
    return token;
}

QByteArray RtfToken::asWritten() const {
    QByteArray word = '\\' + QByteArray(name.data(), qsizetype(name.size()));
    // hasParam, not the value, decides, so \b0 keeps its zero and stays distinct from \b.
    if (hasParam)
        word += QByteArray::number(param);
    return word + ' ';
}
