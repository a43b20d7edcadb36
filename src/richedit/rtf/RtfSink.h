#pragma once

#include "richedit/rtf/RtfCharFormat.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfParagraphFormat.h"

#include <QByteArrayView>
#include <QStringView>

// Where the RTF reader puts what it reads. The reader knows nothing of Qt's
// text classes; TextCursorSink writes into a document, tests record the calls.
//
// Calls arrive in document order: character formats and text for the current
// paragraph, then endParagraph with that paragraph's attributes. finish gives
// the attributes of a last paragraph that has text but no closing \par.
class RtfSink {
public:
    virtual ~RtfSink() = default;

    // The format of the text that follows; only sent when it changed.
    virtual void setCharFormat(const RtfCharFormat& format) = 0;
    virtual void insertText(QStringView text) = 0;
    // Something the editor keeps but cannot show, at this place and in the
    // current format: rtf is the group or word as it came; hiddenText is
    // the text of a hidden run.
    virtual void insertKept(RtfKept::Kind kind, QByteArrayView rtf, const QString& hiddenText) = 0;
    // A group or words of the document as a whole (headers, footers, the
    // information group, page setup), in the order read.
    virtual void keepDocumentRtf(QByteArrayView rtf) = 0;
    virtual void endParagraph(const RtfParagraphFormat& format) = 0;
    // End of input. hasOpenParagraph says whether text follows the last
    // endParagraph; format is then that paragraph's attributes.
    virtual void finish(bool hasOpenParagraph, const RtfParagraphFormat& format) = 0;
};
