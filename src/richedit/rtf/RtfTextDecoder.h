#pragma once

#include "richedit/rtf/RtfFontTableDestination.h"

#include <limits>
#include <map>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <string_view>

// Turns the bytes and \u code units of RTF text into Unicode, each byte by
// the code page of the font it is in, and holds the result until the parser
// hands it to a destination.
class RtfTextDecoder {
public:
    // For text in no font of the table: it is in the document's code page.
    static constexpr int kNoFont = std::numeric_limits<int>::min();

    explicit RtfTextDecoder(const QHash<int, RtfFont>& fonts);

    // \ansicpg and its kin. A code page nothing here can read is refused,
    // and the text stays in the one before.
    void setCodePage(int codePage);
    // The font table may have changed what a font's text is in.
    void fontsChanged();

    // A run of plain text as the document has it.
    void appendText(std::string_view bytes, int font);
    // A byte written as \'hh.
    void appendByte(unsigned char byte, int font);
    void appendChar(char16_t ch);
    // \uN: a UTF-16 code unit, written as a negative number above 32767.
    void appendUnicode(int value, int font);

    // Decodes the bytes that wait for the rest of their character.
    void flushBytes() {
        if (!m_bytes.isEmpty())
            decodeBytes();
    }
    // Nothing may follow: a high surrogate still waiting for its low half
    // goes in as U+FFFD.
    void finish();

    // The text decoded so far, less a high surrogate still waiting for its
    // low half.
    const QString& text() const { return m_text; }
    void clearText() { m_text.resize(0); } // keeps the buffer for the next run

private:
    // How the text of one font decodes: through decoder where there is one,
    // else by the Symbol layout or, as most text, by code page 1252.
    struct Decoding {
        QStringDecoder* decoder = nullptr;
        bool symbol = false;
    };

    const Decoding& decodingFor(int font) {
        return m_cacheValid && font == m_cachedFont ? m_cached : cacheDecoding(font);
    }
    const Decoding& cacheDecoding(int font);
    Decoding resolve(int font);
    Decoding forCodePage(int codePage);
    QStringDecoder* decoderFor(int codePage);
    void decodeBytes();
    void appendAscii(std::string_view run, const Decoding& decoding);
    void finishBytesBeforeAscii(std::string_view& run, const Decoding& decoding);
    void appendSymbolText(std::string_view bytes);
    void takeLoneSurrogate();

    const QHash<int, RtfFont>& m_fonts;
    int m_codePage = 1252;
    std::map<int, QStringDecoder> m_decoders; // by code page; invalid where ICU has none

    // A font's code page is worked out when its text comes, not at \f, so
    // that a font chosen before the font table or \ansicpg reads by what
    // they say; the last answer is kept, as fonts change seldom.
    int m_cachedFont = kNoFont;
    Decoding m_cached;
    bool m_cacheValid = false;

    QString m_text;
    QByteArray m_bytes; // bytes for m_bytesDecoder, decoded together
    QStringDecoder* m_bytesDecoder = nullptr;
    char16_t m_highSurrogate = 0;
};
