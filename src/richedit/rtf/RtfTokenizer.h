#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <string_view>

// One lexical unit of an RTF stream. Views point into the input, which must
// outlive the token.
struct RtfToken {
    enum class Type {
        End,           // no more input
        GroupOpen,     // {
        GroupClose,    // }
        ControlWord,   // \name or \nameN
        ControlSymbol, // \ followed by one non-letter, e.g. \~ or \*
        HexByte,       // \'hh
        Text,          // a run of plain bytes, line ends removed
        Binary,        // the data of \binN
    };

    Type type = Type::End;
    std::string_view name; // control word name; for a control symbol its one character
    int param = 0;         // control word parameter, clamped
    bool hasParam = false;
    unsigned char byte = 0; // HexByte value
    std::string_view data;  // Text run or Binary data

    // A control word as RTF writes it, with the space that ends it.
    QByteArray asWritten() const;
};

// Splits raw RTF bytes into tokens by scanning a pointer over the input; no
// allocation, every call consumes at least one byte until the input ends.
class RtfTokenizer {
public:
    // Numeric parameters are clamped into this range so that later arithmetic
    // (twips to pixels, sums of indents) can never overflow.
    static constexpr int kMaxParam = 1'000'000'000;

    explicit RtfTokenizer(QByteArrayView input);

    RtfToken next();

    // Bytes not yet consumed.
    qsizetype remaining() const { return m_end - m_pos; }
    // The offset of the next byte to be read.
    qsizetype position() const { return m_pos - m_begin; }

private:
    RtfToken readControl();
    RtfToken readBinary(int length);
    RtfToken readText();

    const char* m_begin;
    const char* m_pos;
    const char* m_end;
};
