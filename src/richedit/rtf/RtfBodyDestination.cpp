/*
 * Holds back what cannot be placed yet and lets it go in order. Hidden text gathers in m_hidden
 * and a list's fallback in m_fallback until the next visible text, kept item or paragraph end; a
 * section break's RTF waits in m_section until the paragraph ends and leaves with its format. The
 * character format is read from the parser when something is sent, and passed to the sink only on
 * a change.
 */
#include "richedit/rtf/RtfBodyDestination.h"

#include "richedit/rtf/RtfParserState.h"
#include "richedit/rtf/RtfSink.h"

#include <algorithm>
#include <utility>

RtfBodyDestination::RtfBodyDestination(RtfSink& sink, const RtfParserState& parser)
    : m_sink(sink)
    , m_parser(parser) {}

void RtfBodyDestination::text(QStringView text) {
    if (text.isEmpty())
        return;
    // Only gathered here: hidden text neither settles the fallback nor ends the section's words.
    if (m_parser.state().chars.hidden) {
        m_hidden += text;
        return;
    }
    // The first visible text settles the fallback, which has to stand in front of it.
    if (!m_fallback.isEmpty())
        takeFallback(m_parser.paragraphInList());
    // Control characters (NUL and the like, from \'00 or \u0) have no place
    // in a document; tabs do.
    const auto isNoise = [](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t'; };
    if (std::none_of(text.begin(), text.end(), isNoise)) {
        write(text);
        return;
    }
    QString clean;
    clean.reserve(text.size());
    for (QChar ch : text) {
        if (!isNoise(ch))
            clean.append(ch);
    }
    if (!clean.isEmpty())
        write(clean);
}

void RtfBodyDestination::keep(RtfKept::Kind kind, QByteArrayView rtf) {
    if (!m_fallback.isEmpty())
        takeFallback(m_parser.paragraphInList());
    m_sectionOpen = false;
    keepHiddenText();
    sendFormat();
    m_sink.insertKept(kind, rtf, {});
    m_paragraphOpen = true;
}

void RtfBodyDestination::keepForDocument(QByteArrayView rtf) {
    if (m_sectionOpen)
        m_section += rtf;
    else
        m_sink.keepDocumentRtf(rtf);
}

void RtfBodyDestination::keepListPictures(QByteArrayView rtf) {
    m_sink.keepListPictures(rtf);
}

void RtfBodyDestination::beginSection(QByteArrayView word) {
    // Appends, so breaks with no paragraph end between them reach the same paragraph together.
    m_section += word;
    m_sectionOpen = true;
}

RtfParagraphFormat RtfBodyDestination::withSection(RtfParagraphFormat format) {
    m_sectionOpen = false;
    // Emptied as it is handed over, so that only one paragraph carries the break.
    format.section = std::exchange(m_section, QByteArray());
    return format;
}

void RtfBodyDestination::keepHiddenText() {
    if (m_hidden.isEmpty())
        return;
    sendFormat();
    m_sink.insertKept(RtfKept::Kind::Hidden, {}, std::exchange(m_hidden, QString()));
    m_paragraphOpen = true;
}

void RtfBodyDestination::endParagraph(const RtfParagraphFormat& format) {
    m_sink.endParagraph(closeParagraph(format));
    m_paragraphOpen = false;
}

void RtfBodyDestination::endCell(const RtfParagraphFormat& format) {
    m_sink.endCell(closeParagraph(format));
    m_paragraphOpen = false;
}

void RtfBodyDestination::endRow(int level, const RtfTableRow& row) {
    m_sink.endRow(level, row);
}

void RtfBodyDestination::setFallbackText(const QString& text) {
    m_fallback = text;
}

void RtfBodyDestination::finish(const RtfParagraphFormat& format) {
    // Has to run before m_paragraphOpen is read: writing leftover hidden or fallback text opens
    // the paragraph.
    const RtfParagraphFormat closed = closeParagraph(format);
    m_sink.finish(m_paragraphOpen, closed);
    m_paragraphOpen = false;
}

// What the paragraph still holds goes in before it ends: hidden text read
// last, and a list's fallback text where the paragraph is no list after all.
RtfParagraphFormat RtfBodyDestination::closeParagraph(const RtfParagraphFormat& format) {
    keepHiddenText();
    if (!m_fallback.isEmpty())
        takeFallback(format.list.source != RtfParagraphFormat::ListItem::Source::None);
    return withSection(format);
}

void RtfBodyDestination::write(QStringView text) {
    m_sectionOpen = false;
    keepHiddenText();
    sendFormat();
    m_sink.insertText(text);
    m_paragraphOpen = true;
}

void RtfBodyDestination::sendFormat() {
    const RtfCharFormat& format = m_parser.charFormat();
    // The flag is needed for the first run: a default format equals the untouched m_sentFormat and
    // would otherwise not be sent.
    if (!m_formatSent || !(format == m_sentFormat)) {
        m_sentFormat = format;
        m_formatSent = true;
        m_sink.setCharFormat(format);
    }
}

void RtfBodyDestination::takeFallback(bool inList) {
    // Cleared in both cases, so a list paragraph drops its fallback instead of passing it to the
    // next one.
    const QString fallback = std::exchange(m_fallback, QString());
    if (!inList)
        write(fallback);
}
