#pragma once

#include <QByteArray>

class QTextDocument;

// Writes RTF that Word, LibreOffice and WordPad read with the same text and
// formatting. Deterministic: the same document always gives the same bytes.
class RtfWriter {
public:
    // The whole document.
    static QByteArray write(const QTextDocument& document);

    // The characters from position from up to (not including) to; used for
    // the selection as RTF.
    static QByteArray write(const QTextDocument& document, int from, int to);
};
