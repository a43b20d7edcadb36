#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

// Windows code page 1252, the character set documents and the program's
// character codes are expressed in (145 to 148 are the curly quotation marks,
// 151 the em dash). Every conversion between those bytes and Unicode goes
// through here.
namespace CodePage1252 {

// The Unicode character for a byte. The five bytes 1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as
// Windows itself does, so every byte survives a round trip.
QChar toUnicode(unsigned char byte);

// The byte for a Unicode character, or -1 when code page 1252 has none.
int fromUnicode(QChar ch);

// Decodes a whole byte string.
QString decode(QByteArrayView bytes);

} // namespace CodePage1252
