#include "core/WordCounter.h"

#include "core/WordChars.h"

#include <array>

namespace {

enum class Kind : unsigned char { Other, WordChar, LetterOrDigit };

// Plain ASCII is nearly all of most manuscripts; a table keeps it out of the
// Unicode property lookups.
constexpr std::array<Kind, 128> asciiKinds() {
    std::array<Kind, 128> kinds{};
    for (char32_t c = 0; c < 128; ++c) {
        const bool alnum =
            (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        kinds[c] = alnum ? Kind::LetterOrDigit : c == U'\'' ? Kind::WordChar : Kind::Other;
    }
    return kinds;
}

constexpr std::array<Kind, 128> kAsciiKinds = asciiKinds();

Kind kindOf(char32_t codePoint) {
    if (codePoint < 128)
        return kAsciiKinds[codePoint];
    if (IsLetterOrDigit(codePoint))
        return Kind::LetterOrDigit;
    return IsWordChar(codePoint) ? Kind::WordChar : Kind::Other;
}

} // namespace

void WordCounter::add(QStringView text) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t codePoint = text[i].unicode();
        // Letters beyond the basic plane (rarer CJK ideographs, historic
        // scripts) come as surrogate pairs.
        if (QChar::isHighSurrogate(codePoint) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        switch (kindOf(codePoint)) {
        case Kind::LetterOrDigit:
            m_inWord = true;
            break;
        case Kind::WordChar:
            break;
        case Kind::Other:
            if (m_inWord) {
                ++m_count;
                m_inWord = false;
            }
            break;
        }
    }
}

int WordCounter::CountWords(QStringView text, const Progress& progress) {
    WordCounter counter;
    const qsizetype total = text.size();
    qsizetype done = 0;
    while (done < total) {
        qsizetype slice = std::min(ProgressInterval, total - done);
        // A surrogate pair is never cut in two.
        if (done + slice < total && text[done + slice - 1].isHighSurrogate())
            ++slice;
        counter.add(text.mid(done, slice));
        done += slice;
        if (progress)
            progress(done, total);
    }
    return counter.count();
}
