#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Plain-text documents on disk. Inside the program a text holds '\n' between
// paragraphs; on disk every paragraph break is CR LF.
namespace PlainTextCodec {

// Decodes a text file: a byte-order mark decides (UTF-8, UTF-16 LE or BE);
// without one, valid UTF-8 is UTF-8 and anything else is code page 1252, the
// encoding older documents were written in. CR LF, LF and CR each end a
// paragraph.
QString decode(QByteArrayView bytes);

// Encodes a text for disk with CR LF breaks in the system's encoding: UTF-8
// where the locale is UTF-8 (Linux, macOS). On Windows it is the ANSI code
// page, unless the text holds a character that code page cannot represent;
// then the file is written as UTF-8 with a byte-order mark, because nothing a
// writer typed may be lost on save.
QByteArray encode(QStringView text);

// Whether bytes hold something no text file holds: a zip package's
// signature (Word and OpenDocument files) or a zero byte near the start.
// Read as text they would show only their raw bytes.
bool looksBinary(QByteArrayView bytes);

} // namespace PlainTextCodec
