/*
 * Turns the paragraphs, text runs and table rows of RTF being read into content at a text cursor.
 * Text gathers in m_runs until its paragraph ends; the paragraph then goes straight to the
 * inserter or, inside a table, to m_tables, which holds it until the table is complete. Gathered
 * tables are inserted before the next paragraph outside them, which keeps the document's order.
 * Character formats are converted once and referred to by index, and finish must come last, to
 * insert what is still held.
 */
#include "richedit/rtf/TextCursorSink.h"

#include <algorithm>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

using namespace TextFormat;

namespace {

// Formats are few in any real document; past this many distinct ones the
// cache starts afresh rather than growing with hostile input.
constexpr qsizetype kMaxCachedFormats = 64;
// How many of the newest cache entries a lookup compares before it converts the format again.
constexpr qsizetype kRecentFormats = 16;

QTextCharFormat toQt(const RtfCharFormat& format) {
    QTextCharFormat result;
    if (!format.fontFamily.isEmpty())
        result.setFontFamilies(QStringList{format.fontFamily});
    // RTF counts sizes in half points, so 25 becomes 12.5 points.
    result.setFontPointSize(format.halfPoints / 2.0);
    result.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(format.italic);
    result.setFontStrikeOut(format.strike);
    result.setUnderlineStyle(drawnUnderline(format.underline));
    // The kind is kept beside the style Qt draws, so that it need not be guessed from the drawn
    // style later.
    if (format.underline != Underline::None)
        result.setProperty(UnderlineKind, static_cast<int>(format.underline));
    switch (format.vertical) {
    case RtfCharFormat::Vertical::Normal:
        break;
    case RtfCharFormat::Vertical::Super:
        result.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case RtfCharFormat::Vertical::Sub:
        result.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    }
    // Without a colour in the RTF no property is set, and the text keeps following the default
    // colour.
    if (format.foreground)
        result.setForeground(QColor::fromRgb(*format.foreground));
    if (format.background)
        result.setBackground(QColor::fromRgb(*format.background));
    if (!format.field.isEmpty())
        result.setProperty(RtfKept::FieldProperty, format.field);
    if (!format.href.isEmpty()) {
        result.setAnchor(true);
        result.setAnchorHref(format.href);
    }
    return result;
}

Qt::Alignment toQt(RtfParagraphFormat::Alignment alignment) {
    switch (alignment) {
    case RtfParagraphFormat::Alignment::Left:
        break;
    case RtfParagraphFormat::Alignment::Right:
        return Qt::AlignRight;
    case RtfParagraphFormat::Alignment::Center:
        return Qt::AlignHCenter;
    case RtfParagraphFormat::Alignment::Justify:
        return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

QTextOption::TabType toQt(RtfParagraphFormat::TabKind kind) {
    switch (kind) {
    case RtfParagraphFormat::TabKind::Left:
        break;
    case RtfParagraphFormat::TabKind::Right:
        return QTextOption::RightTab;
    case RtfParagraphFormat::TabKind::Center:
        return QTextOption::CenterTab;
    case RtfParagraphFormat::TabKind::Decimal:
        return QTextOption::DelimiterTab;
    }
    return QTextOption::LeftTab;
}

// A hanging indent is the negative of the first line's offset: with a left indent of 720 and a
// first indent of -360, the first line stands at 360 and the others a further 360 in.
QTextBlockFormat toQt(const RtfParagraphFormat& format) {
    QTextBlockFormat block;
    block.setAlignment(toQt(format.alignment));
    const bool inList = format.list.source != RtfParagraphFormat::ListItem::Source::None;
    // RTF places the first line at \li + \fi and the others at \li.
    setIndents(
        block,
        Indents{format.leftIndent + format.firstIndent, -format.firstIndent, format.rightIndent},
        inList);
    block.setTopMargin(twipsToPixels(format.spaceBefore));
    block.setBottomMargin(twipsToPixels(format.spaceAfter));
    setLineSpacing(block, format.lineSpacing, format.lineSpacingValue);
    if (!format.tabs.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        tabs.reserve(format.tabs.size());
        // Only a decimal tab has a character to align on, and that is a full stop whatever the
        // locale.
        for (const RtfParagraphFormat::TabStop& stop : format.tabs)
            tabs.append(QTextOption::Tab(
                twipsToPixels(stop.position), toQt(stop.kind),
                stop.kind == RtfParagraphFormat::TabKind::Decimal ? QChar(u'.') : QChar()));
        block.setTabPositions(tabs);
    }
    if (format.pageBreakBefore)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!format.section.isEmpty())
        block.setProperty(SectionRtf, format.section);
    if (format.keepTogether)
        block.setProperty(KeepTogether, true);
    if (format.keepWithNext)
        block.setProperty(KeepWithNext, true);
    // Unset leaves the property out, so that it stays distinct from an explicit off.
    if (format.widowControl != RtfParagraphFormat::WidowControl::Unset)
        block.setProperty(WidowControl,
                          format.widowControl == RtfParagraphFormat::WidowControl::On);
    return block;
}

} // namespace

// All of this is recorded before anything is inserted: whether the document was empty, whether the
// cursor's paragraph was (a length of 1 is the break alone), and the formats that the text after
// the cursor must get back.
TextCursorSink::TextCursorSink(QTextCursor& cursor)
    : m_cursor(cursor)
    , m_wholeDocument(cursor.document()->isEmpty())
    , m_inserter(cursor, cursor.block().length() <= 1)
    , m_followingBlockFormat(cursor.blockFormat())
    , m_followingCharFormat(cursor.blockCharFormat()) {}

void TextCursorSink::setCharFormat(const RtfCharFormat& format) {
    m_currentFormat = formatIndex(format);
}

void TextCursorSink::insertText(QStringView text) {
    if (text.isEmpty())
        return;
    if (m_currentFormat < 0)
        m_currentFormat = formatIndex(RtfCharFormat{});
    // Text in an unchanged format extends the last run. A kept item's run has index -1, which no
    // current format has here, so text after it starts a new run and never joins its placeholder
    // character.
    if (m_runs.isEmpty() || m_runs.constLast().formatIndex != m_currentFormat)
        m_runs.append({QString(), m_formats.at(m_currentFormat).second, m_currentFormat});
    m_runs.last().text.append(text);
}

// The RTF travels in the format of a single placeholder character, on top of the current text
// format.
void TextCursorSink::insertKept(RtfKept::Kind kind, QByteArrayView rtf, const QString& hiddenText) {
    if (m_currentFormat < 0)
        m_currentFormat = formatIndex(RtfCharFormat{});
    m_runs.append(
        {QString(QChar::ObjectReplacementCharacter),
         RtfKept::format(m_formats.at(m_currentFormat).second, kind, rtf.toByteArray(), hiddenText),
         -1});
}

void TextCursorSink::keepDocumentRtf(QByteArrayView rtf) {
    // RTF that belongs to the whole document is dropped when pasting into existing content, whose
    // own settings must stay.
    if (!m_wholeDocument)
        return;
    QTextDocument* document = m_cursor.document();
    // Added to what earlier calls kept, whereas keepListPictures replaces its value.
    QByteArray kept = document->property(RtfKept::DocumentRtf).toByteArray();
    kept.append(rtf);
    document->setProperty(RtfKept::DocumentRtf, kept);
}

void TextCursorSink::keepListPictures(QByteArrayView rtf) {
    if (m_wholeDocument)
        m_cursor.document()->setProperty(RtfKept::ListPictures, rtf.toByteArray());
}

void TextCursorSink::endParagraph(const RtfParagraphFormat& format) {
    if (format.tableLevel > 0)
        m_tables.addParagraph(format.tableLevel, takeParagraph(format));
    else
        emitParagraph(format);
}

void TextCursorSink::endCell(const RtfParagraphFormat& format) {
    // A cell end outside any table level counts as level 1, the outermost table.
    m_tables.endCell(std::max(1, format.tableLevel), takeParagraph(format));
}

void TextCursorSink::endRow(int level, const RtfTableRow& row) {
    m_tables.endRow(level, row);
}

void TextCursorSink::finish(bool hasOpenParagraph, const RtfParagraphFormat& format) {
    // The last paragraph may lack a closing \par. If it belongs to a table, endParagraph only
    // gathers it, so the tables are inserted afterwards as well.
    if (hasOpenParagraph || !m_runs.isEmpty()) {
        endParagraph(format);
        insertTables();
        return;
    }
    insertTables();
    // The RTF ended with a completed paragraph, so the text after the cursor must start a
    // paragraph of its own, in its former format. At the document's end there is nothing to
    // separate.
    if (!m_inserter.atFirstParagraph() && !m_cursor.atEnd())
        breakBeforeFollowingText();
}

void TextCursorSink::breakBeforeFollowingText() {
    m_cursor.insertBlock(m_followingBlockFormat, m_followingCharFormat);
}

ReadParagraph TextCursorSink::takeParagraph(const RtfParagraphFormat& format) {
    // The format in force at the paragraph's end also becomes that of the paragraph mark; the
    // default serves if none was set.
    const int mark = m_currentFormat >= 0 ? m_currentFormat : formatIndex({});
    ReadParagraph paragraph{blockFormat(format), m_formats.at(mark).second, format.list, {}};
    // The swap leaves m_runs empty for the next paragraph without copying the text.
    paragraph.runs.swap(m_runs);
    return paragraph;
}

void TextCursorSink::emitParagraph(const RtfParagraphFormat& format) {
    // Tables read before this paragraph must be in the document first, or they would land after
    // it.
    insertTables();
    m_inserter.insert(takeParagraph(format));
}

void TextCursorSink::insertTables() {
    if (!m_tables.active())
        return;
    m_tables.insert(m_cursor);
    m_inserter.continueInFreshBlock();
}

int TextCursorSink::formatIndex(const RtfCharFormat& format) {
    // Text switches back and forth between a few formats; looking at the
    // latest ones only keeps hostile input with endless formats linear.
    const qsizetype oldest = std::max<qsizetype>(0, m_formats.size() - kRecentFormats);
    // Newest first: with 40 entries, only indices 39 down to 24 are compared. A format last seen
    // earlier gets a second entry, which costs a conversion but does no harm.
    for (qsizetype i = m_formats.size() - 1; i >= oldest; --i) {
        if (m_formats.at(i).first == format)
            return static_cast<int>(i);
    }
    // Runs hold indices into the cache, so it is emptied only between paragraphs and can grow past
    // its limit within one. The current index would point at nothing afterwards and is reset.
    if (m_formats.size() >= kMaxCachedFormats && m_runs.isEmpty()) {
        m_formats.clear();
        m_currentFormat = -1;
    }
    m_formats.append({format, toQt(format)});
    return static_cast<int>(m_formats.size() - 1);
}

const QTextBlockFormat& TextCursorSink::blockFormat(const RtfParagraphFormat& format) {
    // Neighbouring paragraphs often share their format, so the last conversion is reused. The flag
    // covers the first call, when a default format would equal the initial m_lastParagraph
    // although nothing was converted yet. The returned reference changes its content at the next
    // call with another format.
    if (!m_hasLastBlockFormat || !(format == m_lastParagraph)) {
        m_lastParagraph = format;
        m_lastBlockFormat = toQt(format);
        m_hasLastBlockFormat = true;
    }
    return m_lastBlockFormat;
}
