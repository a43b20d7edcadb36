#pragma once

#include "richedit/rtf/RtfReadResult.h"

#include <QByteArrayView>

class QTextCursor;

// Reads RTF as Word, LibreOffice, WordPad and this program write it.
class RtfReader {
public:
    // Inserts the document held by rtf at the cursor, replacing its selection,
    // as one undo step. Never throws; on malformed or truncated input inserts
    // what it could read and says so. Data that is not RTF at all (see isRtf)
    // leaves the document untouched.
    //
    // A final \par before the closing brace ends the last paragraph: where
    // nothing follows the cursor it adds no empty paragraph, but before
    // existing text it breaks the paragraph like any other \par.
    static RtfReadResult read(QByteArrayView rtf, QTextCursor& cursor);

    // Whether data starts like an RTF document ("{\rtf", leading white space allowed).
    static bool isRtf(QByteArrayView data);
};
