#include "print/PrintJob.h"

#include "print/PageLayout.h"
#include "richedit/KeptObjects.h"
#include "richedit/rtf/RtfKept.h"

#include <cmath>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr double kMmPerInch = 25.4;

// The value is the one the editor's own spacing commands give.
void overrideLineSpacing(QTextDocument& document, TextFormat::LineSpacing rule) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        TextFormat::setLineSpacing(format, rule, 20);
        QTextCursor(block).setBlockFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace

PrintJob::PrintJob(QString title, QPrinter& printer)
    : m_title(std::move(title))
    , m_printer(printer) {
    // Coordinates and margins count from the paper's edges, not from the
    // printable area.
    m_printer.setFullPage(true);
}

PrintJob::~PrintJob() = default;

double PrintJob::pixelsPerMm() const {
    return m_printer.resolution() / kMmPerInch;
}

QRectF PrintJob::paperRect() const {
    return m_printer.paperRect(QPrinter::DevicePixel);
}

// The printer's unprintable border on each side, in whole millimetres
// rounded up, so a margin raised to it never reaches into it.
PrintJob::Margins PrintJob::printableBorderMm() const {
    const QPageLayout page = m_printer.pageLayout();
    double mmPerUnit = 1.0;
    switch (page.units()) {
    case QPageLayout::Millimeter:
        break;
    case QPageLayout::Point:
        mmPerUnit = kMmPerInch / 72.0;
        break;
    case QPageLayout::Inch:
        mmPerUnit = kMmPerInch;
        break;
    case QPageLayout::Pica:
        mmPerUnit = kMmPerInch / 6.0;
        break;
    case QPageLayout::Didot:
        mmPerUnit = 0.376;
        break;
    case QPageLayout::Cicero:
        mmPerUnit = 4.512;
        break;
    }
    const QMarginsF minimum = page.minimumMargins() * mmPerUnit;
    const auto up = [](double mm) { return int(std::ceil(std::max(mm, 0.0) - 1e-6)); };
    return {up(minimum.left()), up(minimum.top()), up(minimum.right()), up(minimum.bottom())};
}

QRectF PrintJob::marginRect() const {
    const double mm = pixelsPerMm();
    return paperRect().adjusted(m_margins.left * mm, m_margins.top * mm, -m_margins.right * mm,
                                -m_margins.bottom * mm);
}

QRectF PrintJob::headerRect() const {
    const QRectF margins = marginRect();
    return m_header ? QRectF(margins.left(), margins.top(), margins.width(),
                             AreaHeightMm * pixelsPerMm())
                    : QRectF();
}

QRectF PrintJob::footerRect() const {
    const QRectF margins = marginRect();
    const double height = AreaHeightMm * pixelsPerMm();
    return m_footer ? QRectF(margins.left(), margins.bottom() - height, margins.width(), height)
                    : QRectF();
}

QRectF PrintJob::bodyRect() const {
    QRectF body = marginRect();
    const double area = AreaHeightMm * pixelsPerMm();
    if (m_header)
        body.setTop(body.top() + area);
    if (m_footer)
        body.setBottom(body.bottom() - area);
    // Margins that leave no room still give the text a sliver to go on.
    if (body.width() < 1)
        body.setWidth(1);
    if (body.height() < 1)
        body.setHeight(1);
    return body;
}

// The margins are raised to the printable area before the one layout, which
// is what laying out, correcting and laying out again would give.
void PrintJob::layout() {
    const Margins border = printableBorderMm();
    m_margins = {std::max(m_margins.left, border.left), std::max(m_margins.top, border.top),
                 std::max(m_margins.right, border.right),
                 std::max(m_margins.bottom, border.bottom)};

    m_pages.reset();
    m_copy.reset(m_source ? m_source->clone() : new QTextDocument);
    if (m_lineSpacing)
        overrideLineSpacing(*m_copy, *m_lineSpacing);
    // Widow and orphan control is on for paragraphs that do not say.
    const bool widowControl = true;
    m_pages = std::make_unique<PageLayout>(*m_copy, m_printer, bodyRect().size(), widowControl);
    m_pageCount = std::max(m_pages->pageCount(), 1);
}

void PrintJob::drawPage(QPainter& painter, int page) const {
    painter.save();
    painter.fillRect(paperRect(), Qt::white);
    if (m_pages) {
        painter.save();
        painter.setPen(Qt::black);
        m_pages->drawPage(painter, page, bodyRect().topLeft());
        painter.restore();
    }
    if (m_drawArea) {
        painter.setPen(Qt::black);
        if (m_header)
            m_drawArea(painter, page, headerRect(), Area::Header);
        if (m_footer)
            m_drawArea(painter, page, footerRect(), Area::Footer);
    }
    painter.restore();
}

// A print run that never ended (a driver that failed mid-job) would keep the
// printer refusing every setting; it is abandoned before the next one starts.
void PrintJob::makeReady(QPrinter& printer) {
    if (printer.printerState() == QPrinter::Active)
        printer.abort();
}

bool PrintJob::print(int from, int to) const {
    from = std::clamp(from, 1, m_pageCount);
    to = std::clamp(to, from, m_pageCount);
    makeReady(m_printer);
    m_printer.setDocName(m_title);
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    bool firstPage = true;
    drawPages(painter, from, to, firstPage);
    return painter.end();
}

bool PrintJob::printAll(QPrinter& printer, const QList<const PrintJob*>& jobs) {
    makeReady(printer);
    QPainter painter;
    if (jobs.isEmpty() || !painter.begin(&printer))
        return false;
    bool firstPage = true;
    for (const PrintJob* job : jobs)
        job->drawPages(painter, 1, job->pageCount(), firstPage);
    return painter.end();
}

void PrintJob::drawPages(QPainter& painter, int from, int to, bool& firstPage) const {
    for (int page = from; page <= to; ++page) {
        if (!firstPage)
            m_printer.newPage();
        firstPage = false;
        drawPage(painter, page);
    }
}
