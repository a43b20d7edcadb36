#include "richedit/rtf/RtfCodePages.h"

#include <array>

namespace RtfCodePages {

namespace {

constexpr int kMacRoman = 10000;

bool isMac(int codePage) {
    return codePage >= 10000 && codePage < 20000;
}

// The Adobe Symbol encoding from 0x20 on; 0 where the font has no glyph.
// Adobe maps the pieces of tall brackets, the sans-serif marks and the rule
// extenders to private use; Unicode has had characters of their own for them
// since, and a document is better served by those. The angle brackets are
// the mathematical ones: U+2329 and U+232A decompose to CJK brackets.
constexpr std::array<char16_t, 0xE0> kSymbol = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, //
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F, //
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, //
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, //
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, //
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, //
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, //
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, //
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, //
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, //
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, //
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,      //
    // 0x80 and 0x90 are empty
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, //
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193, //
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, //
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, //
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, //
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, //
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, //
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, //
    // 0xE0
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, //
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, //
    // 0xF0 (0xF0 is the Apple logo on a Mac and nothing elsewhere)
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, //
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0, //
};

} // namespace

bool isDoubleByte(int codePage) {
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 10001:
    case 10002:
    case 10003:
    case 10008:
        return true;
    default:
        return false;
    }
}

int forCharset(int charset, int documentCodePage) {
    switch (charset) {
    case 0:
        // "ANSI" is the document's code page, unless that one is double-byte:
        // a lone byte of Western text would then pair up with the next.
        if (!isDoubleByte(documentCodePage))
            return documentCodePage;
        return isMac(documentCodePage) ? kMacRoman : 1252;
    case 77:
        return kMacRoman;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 83:
        return 10005;
    case 84:
        return 10004;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 87:
        return 10021;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default:
        return documentCodePage; // 1, "default", and numbers no writer defines
    }
}

QByteArrayList decoderNames(int codePage) {
    switch (codePage) {
    case 874:
        return {"windows-874", "TIS-620"};
    case 932:
        return {"windows-932", "Shift_JIS"};
    case 936:
        return {"GBK", "windows-936", "GB2312"};
    case 949:
        return {"windows-949", "EUC-KR"};
    case 950:
        return {"Big5", "windows-950"};
    case 1361:
        return {"windows-1361", "Johab"};
    case kMacRoman:
        return {"macintosh", "x-mac-roman"};
    // The Mac's East Asian pages are the Windows ones with a few characters
    // of Apple's own added; only those few come out as U+FFFD.
    case 10001:
        return {"x-mac-japanese", "Shift_JIS"};
    case 10002:
        return {"x-mac-chinesetrad", "Big5"};
    case 10003:
        return {"x-mac-korean", "EUC-KR", "windows-949"};
    case 10008:
        return {"x-mac-chinesesimp", "GBK", "GB2312"};
    // Mac Arabic, Hebrew and Thai put their letters where the ISO and Windows
    // pages do; the others differ from a Mac page ICU has in a few letters.
    case 10004:
        return {"x-mac-arabic", "ISO-8859-6"};
    case 10005:
        return {"x-mac-hebrew", "windows-1255"};
    case 10006:
        return {"x-mac-greek"};
    case 10007:
        return {"x-mac-cyrillic"};
    case 10010:
        return {"x-mac-romanian", "macintosh"};
    case 10017:
        return {"x-mac-ukrainian", "x-mac-cyrillic"};
    case 10021:
        return {"x-mac-thai", "TIS-620"};
    case 10029:
        return {"x-mac-centraleurroman"};
    case 10079:
        return {"x-mac-icelandic", "macintosh"};
    case 10081:
        return {"x-mac-turkish"};
    case 10082:
        return {"x-mac-croatian", "macintosh"};
    case 65001:
        return {"UTF-8"};
    default: {
        const QByteArray number = QByteArray::number(codePage);
        return {"windows-" + number, "cp" + number, "IBM" + number};
    }
    }
}

bool isSymbolFontName(QStringView name) {
    // "Symbol", "Symbol MT", "SymbolPS": the same layout under other makers' names.
    return name.startsWith(u"Symbol", Qt::CaseInsensitive);
}

QChar fromSymbol(unsigned char byte) {
    if (byte < 0x20)
        return QChar(
            static_cast<char16_t>(byte)); // control codes: list level texts count with them
    const char16_t ch = kSymbol[static_cast<size_t>(byte - 0x20)];
    return QChar(ch != 0 ? ch : static_cast<char16_t>(0xF000 + byte));
}

} // namespace RtfCodePages
