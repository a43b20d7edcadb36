#include "richedit/rtf/RtfTextDecoder.h"

#include "core/CodePage1252.h"
#include "richedit/rtf/RtfCodePages.h"

#include <algorithm>
#include <utility>

RtfTextDecoder::RtfTextDecoder(const QHash<int, RtfFont>& fonts)
    : m_fonts(fonts) {}

void RtfTextDecoder::setCodePage(int codePage) {
    if (codePage <= 0 || (codePage != 1252 && !decoderFor(codePage)))
        return;
    m_codePage = codePage;
    fontsChanged();
}

void RtfTextDecoder::fontsChanged() {
    m_cacheValid = false;
}

// Inline, as it runs for every run of plain text.
inline void RtfTextDecoder::appendAscii(std::string_view run, const Decoding& decoding) {
    if (run.empty())
        return;
    if (!m_bytes.isEmpty() || m_highSurrogate)
        finishBytesBeforeAscii(run, decoding);
    m_text.append(QLatin1StringView(run.data(), static_cast<qsizetype>(run.size())));
}

void RtfTextDecoder::appendText(std::string_view bytes, int font) {
    const Decoding decoding = decodingFor(font);
    if (decoding.symbol) {
        appendSymbolText(bytes);
        return;
    }
    size_t runStart = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x80)
            continue;
        appendAscii(bytes.substr(runStart, i - runStart), decoding);
        runStart = i + 1;
        if (byte == '\t')
            appendChar(u'\t'); // other control bytes (NUL...) are noise
        else if (byte >= 0x80)
            appendByte(byte, font); // 8-bit text written without \'hh
    }
    appendAscii(bytes.substr(runStart), decoding);
}

void RtfTextDecoder::appendByte(unsigned char byte, int font) {
    const Decoding& decoding = decodingFor(font);
    if (decoding.decoder) {
        if (m_bytesDecoder != decoding.decoder)
            flushBytes();
        takeLoneSurrogate();
        m_bytes.append(static_cast<char>(byte));
        m_bytesDecoder = decoding.decoder;
        return;
    }
    flushBytes();
    takeLoneSurrogate();
    m_text.append(decoding.symbol ? RtfCodePages::fromSymbol(byte) : CodePage1252::toUnicode(byte));
}

void RtfTextDecoder::appendChar(char16_t ch) {
    flushBytes();
    takeLoneSurrogate();
    m_text.append(QChar(ch));
}

void RtfTextDecoder::appendUnicode(int value, int font) {
    flushBytes();
    const int unit = value < 0 ? value + 65536 : value;
    if (unit < 0 || unit > 0xFFFF) {
        takeLoneSurrogate();
        m_text.append(QChar::ReplacementCharacter);
        return;
    }
    const auto ch = static_cast<char16_t>(unit);
    if (QChar::isHighSurrogate(ch)) {
        takeLoneSurrogate();
        m_highSurrogate = ch;
    } else if (QChar::isLowSurrogate(ch)) {
        if (m_highSurrogate) {
            m_text.append(QChar(std::exchange(m_highSurrogate, 0)));
            m_text.append(QChar(ch));
        } else {
            m_text.append(QChar::ReplacementCharacter);
        }
    } else {
        takeLoneSurrogate();
        // Word gives a symbol font's characters as U+F000 plus the byte,
        // where Windows keeps their glyphs.
        if (ch >= 0xF020 && ch <= 0xF0FF && decodingFor(font).symbol)
            m_text.append(RtfCodePages::fromSymbol(static_cast<unsigned char>(ch - 0xF000)));
        else
            m_text.append(QChar(ch));
    }
}

void RtfTextDecoder::decodeBytes() {
    const qsizetype start = m_text.size();
    m_text.resize(start + m_bytesDecoder->requiredSpace(m_bytes.size()));
    const QChar* end = m_bytesDecoder->appendToBuffer(m_text.data() + start, m_bytes);
    m_text.resize(end - m_text.constData());
    m_bytesDecoder->resetState();
    m_bytes.resize(0);
    // ICU puts the control code SUB where its table has no character for a
    // byte; a reader should see that something is missing there.
    std::replace(m_text.begin() + start, m_text.end(), QChar(0x1A),
                 QChar(QChar::ReplacementCharacter));
}

void RtfTextDecoder::finish() {
    flushBytes();
    takeLoneSurrogate();
}

const RtfTextDecoder::Decoding& RtfTextDecoder::cacheDecoding(int font) {
    m_cached = resolve(font);
    m_cachedFont = font;
    m_cacheValid = true;
    return m_cached;
}

RtfTextDecoder::Decoding RtfTextDecoder::resolve(int font) {
    const auto it = m_fonts.constFind(font);
    if (it == m_fonts.constEnd())
        return forCodePage(m_codePage);
    // Other symbol fonts (Wingdings...) keep their bytes as 1252 letters:
    // their glyphs sit there, and only the font itself can draw them.
    if (RtfCodePages::isSymbolFontName(it->name) || (it->charset == 2 && it->name.isEmpty()))
        return {nullptr, true};
    if (it->charset == 2)
        return {};
    return forCodePage(RtfCodePages::forCharset(it->charset, m_codePage));
}

RtfTextDecoder::Decoding RtfTextDecoder::forCodePage(int codePage) {
    // Without a decoder 1252 stands in: each byte is still a character.
    return {codePage == 1252 ? nullptr : decoderFor(codePage), false};
}

QStringDecoder* RtfTextDecoder::decoderFor(int codePage) {
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end()) {
        QStringDecoder decoder;
        for (const QByteArray& name : RtfCodePages::decoderNames(codePage)) {
            decoder = QStringDecoder(name.constData());
            if (decoder.isValid())
                break;
        }
        it = m_decoders.emplace(codePage, std::move(decoder)).first;
    }
    return it->second.isValid() ? &it->second : nullptr;
}

void RtfTextDecoder::finishBytesBeforeAscii(std::string_view& run, const Decoding& decoding) {
    // Writers escape only what is not a plain letter, so the second byte of a
    // double-byte character may come as one: "\'83e" is one katakana.
    if (!m_bytes.isEmpty() && decoding.decoder == m_bytesDecoder) {
        m_bytes.append(run.front());
        run.remove_prefix(1);
    }
    flushBytes();
    takeLoneSurrogate();
}

void RtfTextDecoder::appendSymbolText(std::string_view bytes) {
    flushBytes();
    takeLoneSurrogate();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || byte == '\t')
            m_text.append(RtfCodePages::fromSymbol(byte));
    }
}

void RtfTextDecoder::takeLoneSurrogate() {
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        m_text.append(QChar::ReplacementCharacter);
    }
}
