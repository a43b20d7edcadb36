#pragma once

#include "richedit/rtf/RtfCharFormat.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfParagraphFormat.h"
#include "richedit/rtf/RtfTable.h"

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
    // A \listpicture group: the pictures of the list table's picture bullets.
    virtual void keepListPictures(QByteArrayView rtf) = 0;
    // A paragraph whose format has a table level belongs to a cell of the
    // table at that level, which its row's endRow completes.
    virtual void endParagraph(const RtfParagraphFormat& format) = 0;
    // \cell or \nestcell: ends the cell's last paragraph, which may be empty,
    // and the cell, at format.tableLevel.
    virtual void endCell(const RtfParagraphFormat& format) = 0;
    // \row or \nestrow: the cells ended since the last row at this level
    // form a row, as row defines it.
    virtual void endRow(int level, const RtfTableRow& row) = 0;
    // End of input. hasOpenParagraph says whether text follows the last
    // endParagraph; format is then that paragraph's attributes.
    virtual void finish(bool hasOpenParagraph, const RtfParagraphFormat& format) = 0;
};
