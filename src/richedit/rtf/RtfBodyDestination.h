#pragma once

#include "richedit/rtf/RtfCharFormat.h"
#include "richedit/rtf/RtfDestination.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfParagraphFormat.h"
#include "richedit/rtf/RtfTable.h"

#include <QByteArrayView>
#include <QString>

class RtfParserState;
class RtfSink;

// The document text: passes runs of text to the sink with their format,
// ends paragraphs, cells and rows, and puts a list's fallback text in only
// when the paragraph turns out not to be a list.
class RtfBodyDestination : public RtfDestination {
public:
    RtfBodyDestination(RtfSink& sink, const RtfParserState& parser);

    void text(QStringView text) override;
    // Something the editor keeps but cannot show, at this place.
    void keep(RtfKept::Kind kind, QByteArrayView rtf);
    // Groups and words of the document as a whole, passed on as they come;
    // after a \sect they belong to that section.
    void keepForDocument(QByteArrayView rtf);
    // \sect: a section break before the next paragraph. The words and
    // groups read up to that paragraph's text are the new section's.
    void beginSection(QByteArrayView word);
    void keepListPictures(QByteArrayView rtf);

    void endParagraph(const RtfParagraphFormat& format);
    // \cell: ends the paragraph, with text or without, and its cell.
    void endCell(const RtfParagraphFormat& format);
    void endRow(int level, const RtfTableRow& row);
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
    RtfParagraphFormat withSection(RtfParagraphFormat format);
    RtfParagraphFormat closeParagraph(const RtfParagraphFormat& format);

    RtfSink& m_sink;
    const RtfParserState& m_parser;
    RtfCharFormat m_sentFormat;
    bool m_formatSent = false;
    bool m_paragraphOpen = false;
    QString m_fallback;
    QByteArray m_section;       // the section break the next paragraph starts with
    bool m_sectionOpen = false; // words and groups still go into m_section
    QString m_hidden;
};
