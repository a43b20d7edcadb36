#pragma once

#include <QByteArrayView>
#include <QString>

class QTextDocument;

// How a save checks that what it writes reads back as what the writer had.
namespace RtfRoundTrip {

// The document's text as a reader of the file finds it again: every
// paragraph, line break, cell and character, without the placeholders of
// kept objects, whose bytes the file carries apart from the text, and
// without control characters, which mean nothing in a document and are not
// written (text pasted from other programs brings them in).
QString comparableText(const QTextDocument& document);

// The comparable text RTF bytes read back as.
QString textReadFrom(QByteArrayView rtf);

} // namespace RtfRoundTrip
