#pragma once

#include <QByteArrayList>
#include <QChar>
#include <QStringView>

// What the reader knows of the code pages RTF text comes in: which one a
// font's \fcharset names, what ICU calls it, and the Symbol font's own
// encoding, which no code page covers.
namespace RtfCodePages {

// Code pages whose characters may take two bytes. Their documents write the
// text of Western ("ANSI") fonts in a single-byte page of the same platform.
bool isDoubleByte(int codePage);

// The code page of text in a font with this \fcharset, in a document whose
// \ansicpg is documentCodePage. The Symbol charset (2) is not a code page and
// is left to the caller.
int forCharset(int charset, int documentCodePage);

// Names to try, best first, for a decoder of the code page. Where this Qt's
// ICU lacks the page itself, the list ends in its nearest relative, so that
// most of the text still reads.
QByteArrayList decoderNames(int codePage);

// Whether a font of this name lays its glyphs out as the Adobe Symbol font.
bool isSymbolFontName(QStringView name);

// The character a byte of the Symbol font stands for; U+F000 plus the byte
// (where Windows puts symbol-font glyphs) for bytes Symbol leaves empty.
QChar fromSymbol(unsigned char byte);

} // namespace RtfCodePages
