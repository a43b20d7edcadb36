#include "richedit/rtf/RtfReader.h"

#include "richedit/rtf/RtfParser.h"
#include "richedit/rtf/RtfSignature.h"
#include "richedit/rtf/TextCursorSink.h"

#include <QTextCursor>

RtfReadResult RtfReader::read(QByteArrayView rtf, QTextCursor& cursor) {
    // One edit block: a single undo step, and the document lays itself out
    // once at the end instead of after every paragraph.
    cursor.beginEditBlock();
    // The sink takes the attributes of the text around the insertion point,
    // so the selection has to be gone before it looks.
    if (isRtf(rtf))
        cursor.removeSelectedText();
    TextCursorSink sink(cursor);
    RtfParser parser(rtf, sink);
    const RtfReadResult result = parser.parse();
    cursor.endEditBlock();
    return result;
}

bool RtfReader::isRtf(QByteArrayView data) {
    return startsLikeRtf(data);
}
