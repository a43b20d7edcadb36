#pragma once

#include "richedit/StreamFormat.h"

#include <optional>
#include <QByteArray>
#include <QString>

class QFont;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// A document's text between bytes and a QTextDocument, with no widget: what
// an editor's load and save do, for everything that reads or writes text it
// never shows (the command line, printing, Find in Files, the journal).
namespace DocumentStreams {

// The whole file; nothing, with "PATH: why" in reason, when it cannot be
// read. A folder, a pipe or a device is no document.
std::optional<QByteArray> readFile(const QString& path, QString* reason);

// The character format plain text takes: the family and size of a font.
QTextCharFormat plainTextFormat(const QFont& font);
// Text put in at the cursor in the given format, each kind of line end
// making one paragraph break.
void insertText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);
// Bytes put in at the cursor: RTF when the format is RTF and the bytes are
// RTF (damaged or cut-off RTF keeps what could be read), text in textFormat
// otherwise, so the same bytes as text never show the writer control words.
void insert(const QByteArray& bytes, StreamFormat format, QTextCursor& cursor,
            const QTextCharFormat& textFormat);
// Fills an empty document with bytes read as insert reads them, as one edit
// that no undo step remembers. Plain text takes textFont.
void fill(QTextDocument& document, const QByteArray& bytes, StreamFormat format,
          const QFont& textFont);

// The raw text (a paragraph break as U+2029) the bytes make read as a
// document opens them, never laid out: what searching a file needs.
QString rawTextOf(const QByteArray& bytes);

// The document in the format: RTF, or text as it reads on screen. raw is the
// document's raw text without its closing paragraph mark, when the caller
// holds it already.
QByteArray write(const QTextDocument& document, StreamFormat format);
QByteArray write(const QTextDocument& document, StreamFormat format, const QString& raw);
// Replaces the file through a temporary file, so a failed write leaves the
// old file as it was. RTF must read back as the same text first, or it would
// replace the writer's file with something less. Throws RichEditError.
void writeFile(const QTextDocument& document, StreamFormat format, const QString& path);

} // namespace DocumentStreams
