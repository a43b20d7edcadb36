#include "print/PageLayout.h"

#include "richedit/KeptObjects.h"
#include "richedit/NoLayout.h"
#include "richedit/rtf/ListMarkers.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

constexpr double kDocumentDpi = 96.0;

// The font of a paragraph's text, its size in the device's pixels, so it
// keeps its size when a preview draws the page scaled down.
QFont deviceFont(const QTextBlock& block, const QPaintDevice& device) {
    QFont font = block.begin().atEnd() ? block.charFormat().font()
                                       : block.begin().fragment().charFormat().font();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    font.setPixelSize(std::max(1, qRound(points * device.logicalDpiY() / 72.0)));
    return font;
}

// The table a block stands in, the outermost where tables nest.
const QTextTable* outermostTable(const QTextDocument& document, const QTextBlock& block) {
    const QTextTable* table = nullptr;
    for (QTextFrame* frame = document.frameAt(block.position()); frame && frame->parentFrame();
         frame = frame->parentFrame()) {
        if (auto* found = qobject_cast<const QTextTable*>(frame))
            table = found;
    }
    return table;
}

bool isClosing(QChar c) {
    return c == u'"' || c == u'\'' || c == u')' || c == u']' || c == u'\u201D' || c == u'\u2019';
}

} // namespace

PageLayout::PageLayout(QTextDocument& document, QPaintDevice& device, QSizeF body,
                       bool widowControl)
    : m_document(document)
    , m_device(device)
    , m_body(body)
    , m_scale(device.logicalDpiY() / kDocumentDpi)
    , m_fonts(device) {
    document.setDocumentLayout(new NoLayout(&document));
    document.documentLayout()->setPaintDevice(&device);
    KeptObjects::drawIn(document);
    const QList<BreakRules> rules = BreakRules::forDocument(document, widowControl);
    m_paragraphs.reserve(rules.size());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextTable* table = outermostTable(document, block)) {
            layOutTable(*table, rules);
            block = document.findBlock(table->lastPosition());
            continue;
        }
        Paragraph paragraph;
        paragraph.block = block;
        paragraph.rules = rules.at(block.blockNumber());
        layOutParagraph(paragraph, body.width());
        m_paragraphs.append(std::move(paragraph));
    }
    paginate();
}

// The tallest of the fonts on a line; a picture or other object on it
// counts at the height Qt gives the line.
FontHeights PageLayout::lineHeights(const QTextBlock& block, const QTextLine& line) {
    FontHeights tallest;
    const int from = block.position() + line.textStart();
    const int to = from + std::max(line.textLength(), 1);
    bool object = false;
    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() >= to || fragment.position() + fragment.length() <= from)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        object = object || format.objectType() != QTextFormat::NoObject;
        const FontHeights font = m_fonts.heightsOf(format.font());
        tallest = {std::max(tallest.ascent, font.ascent), std::max(tallest.descent, font.descent),
                   std::max(tallest.gap, font.gap)};
        any = true;
    }
    if (!any)
        tallest = m_fonts.heightsOf(block.charFormat().font());
    if (object) {
        tallest.ascent = std::max<qreal>(tallest.ascent, line.ascent());
        tallest.descent = std::max<qreal>(tallest.descent, line.descent());
    }
    return tallest;
}

// Lines fill the width between the paragraph's indents; each takes the
// height its line-spacing rule gives, placed as the word processors writers
// exchange files with place it.
void PageLayout::layOutParagraph(Paragraph& paragraph, qreal width) {
    const QTextBlock& block = paragraph.block;
    const QTextBlockFormat format = block.blockFormat();
    paragraph.spaceBefore = format.topMargin() * m_scale;
    paragraph.spaceAfter = format.bottomMargin() * m_scale;

    QTextOption option = m_document.defaultTextOption();
    option.setAlignment(format.alignment());
    option.setTextDirection(format.layoutDirection());
    // Tab stops stay in the document's units: the text engine scales them
    // to the printer's resolution itself.
    option.setTabs(format.tabPositions());
    QTextLayout* layout = block.layout();
    layout->setTextOption(option);

    const QTextList* list = block.textList();
    const int indentSteps = format.indent() + (list ? list->format().indent() : 0);
    const qreal left = (format.leftMargin() + indentSteps * m_document.indentWidth()) * m_scale;
    const qreal right = format.rightMargin() * m_scale;
    const qreal firstLine = format.textIndent() * m_scale;
    const qreal spacing = format.lineHeight();

    // The shaped glyphs are kept for drawing; freed after each layout, they
    // would be shaped a second time when the page is drawn.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal top = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const qreal x = left + (line.lineNumber() == 0 ? firstLine : 0);
        line.setLineWidth(std::max<qreal>(width - x - right, 1));
        const FontHeights fonts = lineHeights(block, line);
        const qreal natural = fonts.lineHeight();
        qreal height = natural;
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            height = natural * spacing / 100.0;
            break;
        case QTextBlockFormat::FixedHeight:
            height = spacing * m_scale;
            break;
        case QTextBlockFormat::MinimumHeight:
            height = std::max(natural, spacing * m_scale);
            break;
        case QTextBlockFormat::LineDistanceHeight:
            height = natural + spacing * m_scale;
            break;
        default:
            break;
        }
        // A line spaced in proportion keeps its text at the top, the line gap
        // above it; one spaced by a measure stands on the bottom of its box,
        // and one too small for the text keeps its share of the descent.
        const bool measured = format.lineHeightType() != QTextBlockFormat::SingleHeight &&
                              format.lineHeightType() != QTextBlockFormat::ProportionalHeight;
        const qreal baseline = !measured           ? fonts.gap + fonts.ascent
                               : height >= natural ? height - fonts.descent
                                                   : height - fonts.descent * height / natural;
        line.setPosition(QPointF(x, top + baseline - line.ascent()));
        paragraph.lines.append({top, height, baseline});
        top += height;
    }
    layout->endLayout();
}

void PageLayout::paginate() {
    const Position end{int(m_paragraphs.size()), 0};
    Position at;
    int continuedCue = -1;
    do {
        Page page;
        at = fillPage(page, at, continuedCue);
        m_pages.append(std::move(page));
    } while (!(at == end));
}

PageLayout::Position PageLayout::after(Position at) const {
    if (++at.line >= m_paragraphs.at(at.paragraph).lines.size())
        at = {at.paragraph + 1, 0};
    return at;
}

// Fills page from start and gives where the next page starts. continuedCue
// is the cue of a speech split at the foot of the page before, and becomes
// that of one split at the foot of this page.
PageLayout::Position PageLayout::fillPage(Page& page, Position start, int& continuedCue) {
    const int count = int(m_paragraphs.size());
    if (!m_pages.isEmpty()) {
        while (start.paragraph < count && start.line == 0 &&
               m_paragraphs.at(start.paragraph).rules.droppedAtPageHead)
            ++start.paragraph;
    }
    const int headCue = std::exchange(continuedCue, -1);
    qreal y = headCue >= 0 ? cueHeight(headCue) : 0;
    QList<Placed> placed;
    Position at = start;
    while (at.paragraph < count) {
        const Paragraph& paragraph = m_paragraphs.at(at.paragraph);
        if (paragraph.lines.isEmpty()) {
            at = {at.paragraph + 1, 0};
            continue;
        }
        if (at.line == 0) {
            if (paragraph.rules.newPage && !placed.isEmpty())
                break;
            y += paragraph.spaceBefore;
        }
        const LineBox& line = paragraph.lines.at(at.line);
        if (y + line.height > m_body.height() && !placed.isEmpty()) {
            const qsizetype keep = breakAt(placed, continuedCue);
            page = pageOf(placed, keep);
            at = after(placed.at(keep - 1).at);
            const Placed& last = placed.at(keep - 1);
            if (continuedCue >= 0)
                page.captions.append(
                    {continuedCue, u"(MORE)"_s,
                     last.top + m_paragraphs.at(last.at.paragraph).lines.at(last.at.line).height});
            break;
        }
        placed.append({at, y});
        y += line.height;
        at = after(at);
        if (at.line == 0)
            y += paragraph.spaceAfter;
    }
    if (page.pieces.isEmpty())
        page = pageOf(placed, placed.size());
    if (headCue >= 0) {
        QString name = m_paragraphs.at(headCue).block.text().trimmed();
        if (!name.endsWith(u"(CONT'D)"_s))
            name += u" (CONT'D)"_s;
        page.captions.prepend({headCue, name, 0});
    }
    return at;
}

// How many of the placed lines stay on the page: the most that leave a
// break the rules allow, else all of them (a paragraph or a chain of kept
// ones longer than a page must break somewhere). Sets splitCue to the cue
// of a speech the break splits.
qsizetype PageLayout::breakAt(const QList<Placed>& placed, int& splitCue) const {
    qsizetype keep = placed.size();
    for (qsizetype count = placed.size(); count > 0; --count) {
        if (mayBreakAt(placed, count - 1, after(placed.at(count - 1).at))) {
            keep = count;
            break;
        }
    }
    const Position next = after(placed.at(keep - 1).at);
    const int cue = m_paragraphs.at(placed.at(keep - 1).at.paragraph).rules.speechCue;
    splitCue = next.paragraph < m_paragraphs.size() && cue >= 0 &&
                       m_paragraphs.at(next.paragraph).rules.speechCue == cue
                   ? cue
                   : -1;
    return keep;
}

bool PageLayout::mayBreakAt(const QList<Placed>& placed, qsizetype last, Position next) const {
    const Placed& end = placed.at(last);
    const Paragraph& before = m_paragraphs.at(end.at.paragraph);
    if (next.paragraph >= m_paragraphs.size())
        return true;
    const Paragraph& following = m_paragraphs.at(next.paragraph);
    if (next.line == 0) {
        if (before.rules.keepWithNext || following.rules.keepWithPrevious)
            return false;
    } else {
        // Lines of the paragraph on this page: it may have begun on one before.
        qsizetype here = 0;
        for (qsizetype i = last; i >= 0 && placed.at(i).at.paragraph == next.paragraph; --i)
            ++here;
        if (following.rules.keepTogether || here < following.rules.orphans ||
            following.lines.size() - next.line < following.rules.widows)
            return false;
        if (following.rules.sentenceBreaks && !endsSentence(following, next.line - 1))
            return false;
    }
    // A split speech needs room for its "(MORE)" under the last line.
    const int cue = before.rules.speechCue;
    if (cue >= 0 && following.rules.speechCue == cue) {
        const qreal bottom = end.top + before.lines.at(end.at.line).height;
        if (bottom + cueHeight(cue) > m_body.height())
            return false;
    }
    return true;
}

bool PageLayout::endsSentence(const Paragraph& paragraph, int line) const {
    const QTextLine textLine = paragraph.block.layout()->lineAt(line);
    // The block's text is a copy; the view must not outlive it.
    const QString blockText = paragraph.block.text();
    QStringView text =
        QStringView(blockText).mid(textLine.textStart(), textLine.textLength()).trimmed();
    while (!text.isEmpty() && isClosing(text.back()))
        text.chop(1);
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    return last == u'.' || last == u'!' || last == u'?' || last == u'\u2026';
}

qreal PageLayout::cueHeight(int cue) const {
    const QList<LineBox>& lines = m_paragraphs.at(cue).lines;
    return lines.isEmpty() ? 0 : lines.first().height;
}

PageLayout::Page PageLayout::pageOf(const QList<Placed>& placed, qsizetype count) {
    Page page;
    for (qsizetype i = 0; i < count; ++i) {
        const Placed& line = placed.at(i);
        if (!page.pieces.isEmpty() && page.pieces.last().paragraph == line.at.paragraph)
            page.pieces.last().end = line.at.line + 1;
        else
            page.pieces.append({line.at.paragraph, line.at.line, line.at.line + 1, line.top});
    }
    return page;
}

void PageLayout::drawPage(QPainter& painter, int page, QPointF origin) const {
    if (page < 1 || page > m_pages.size())
        return;
    const Page& content = m_pages.at(page - 1);
    for (const Piece& piece : content.pieces) {
        const Paragraph& paragraph = m_paragraphs.at(piece.paragraph);
        const QPointF at = origin + QPointF(0, piece.top - paragraph.lines.at(piece.first).top);
        if (paragraph.cells.isEmpty())
            drawParagraphLines(painter, paragraph, piece.first, piece.end, at);
        else
            drawRow(painter, paragraph, at);
    }
    for (const Caption& caption : content.captions)
        drawCaption(painter, caption, origin);
}

void PageLayout::drawParagraphLines(QPainter& painter, const Paragraph& paragraph, int first,
                                    int end, QPointF at) const {
    const QTextLayout* layout = paragraph.block.layout();
    for (int line = first; line < end; ++line)
        layout->lineAt(line).draw(&painter, at);
    if (first == 0 && paragraph.block.textList())
        drawListMarker(painter, paragraph, at);
}

// A number or bullet stands left of the first line, a space apart, as the
// editor shows it.
void PageLayout::drawListMarker(QPainter& painter, const Paragraph& paragraph,
                                QPointF origin) const {
    const QTextLine first = paragraph.block.layout()->lineAt(0);
    const QTextList& list = *paragraph.block.textList();
    // The marker as the document's own numbering has it, as a text export
    // and other word processors show it.
    const QString marker =
        TextFormat::listItemMarker(list.format(), list.itemNumber(paragraph.block));
    const QFont font = deviceFont(paragraph.block, m_device);
    const QFontMetricsF metrics(font, &m_device);
    const qreal x = first.x() - metrics.horizontalAdvance(marker) - metrics.horizontalAdvance(u' ');
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(origin + QPointF(x, first.y() + first.ascent()), marker);
    painter.restore();
}

void PageLayout::drawCaption(QPainter& painter, const Caption& caption, QPointF origin) const {
    const Paragraph& cue = m_paragraphs.at(caption.cue);
    const QTextLine first = cue.block.layout()->lineAt(0);
    const QFont font = deviceFont(cue.block, m_device);
    const qreal baseline = caption.top + cue.lines.first().baseline;
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(origin + QPointF(first.x(), baseline), caption.text);
    painter.restore();
}
