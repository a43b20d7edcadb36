#pragma once

#include "richedit/rtf/RtfCharFormat.h"
#include "richedit/rtf/RtfDestination.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfParagraphFormat.h"

#include <QByteArrayView>
#include <QString>

class RtfParserState;
class RtfSink;

// The document text: passes runs of text to the sink with their format,
// ends paragraphs, turns table cells into tab-separated paragraphs and puts
// a list's fallback text in only when the paragraph turns out not to be a list.
class RtfBodyDestination : public RtfDestination {
public:
    RtfBodyDestination(RtfSink& sink, const RtfParserState& parser);

    void text(QStringView text) override;
    // Something the editor keeps but cannot show, at this place.
    void keep(RtfKept::Kind kind, QByteArrayView rtf);
    // Groups and words of the document as a whole, passed on as they come.
    void keepForDocument(QByteArrayView rtf);

    void endParagraph(const RtfParagraphFormat& format);
    void endCell();
    void endRow(const RtfParagraphFormat& format);
    void setFallbackText(const QString& text);
    // Whether text was written since the last paragraph end.
    bool paragraphOpen() const { return m_paragraphOpen; }
    // End of input; format is that of an unfinished last paragraph.
    void finish(const RtfParagraphFormat& format);

private:
    void write(QStringView text);
    void sendFormat();
    void takeFallback(bool inList);
    // Hidden text read so far goes in as one kept item before whatever
    // follows it.
    void keepHiddenText();

    RtfSink& m_sink;
    const RtfParserState& m_parser;
    RtfCharFormat m_sentFormat;
    bool m_formatSent = false;
    bool m_paragraphOpen = false;
    bool m_cellEnded = false; // a tab is due before the next cell's text
    QString m_fallback;
    QString m_hidden;
};
