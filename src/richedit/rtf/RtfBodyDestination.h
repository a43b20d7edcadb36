#pragma once

#include "richedit/rtf/RtfCharFormat.h"
#include "richedit/rtf/RtfDestination.h"
#include "richedit/rtf/RtfParagraphFormat.h"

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
    void takeFallback(bool inList);

    RtfSink& m_sink;
    const RtfParserState& m_parser;
    RtfCharFormat m_sentFormat;
    bool m_formatSent = false;
    bool m_paragraphOpen = false;
    bool m_cellEnded = false; // a tab is due before the next cell's text
    QString m_fallback;
};
