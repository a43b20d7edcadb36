#include "print/PrintJob.h"

#include "richedit/KeptObjects.h"

#include <cmath>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

constexpr double kMmPerInch = 25.4;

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

    m_copy.reset(m_source ? m_source->clone() : new QTextDocument);
    KeptObjects::drawIn(*m_copy);
    // The margins are the page's; the document keeps none of its own.
    QTextFrameFormat root = m_copy->rootFrame()->frameFormat();
    root.setMargin(0);
    root.setPadding(0);
    m_copy->rootFrame()->setFrameFormat(root);
    m_copy->documentLayout()->setPaintDevice(&m_printer);
    m_copy->setPageSize(bodyRect().size());
    m_pageCount = std::max(m_copy->pageCount(), 1);
}

void PrintJob::drawPage(QPainter& painter, int page) const {
    painter.save();
    painter.fillRect(paperRect(), Qt::white);
    if (m_copy) {
        const QRectF body = bodyRect();
        const double top = (page - 1) * body.height();
        painter.save();
        // The page's share of the text is cut off above and below only: list
        // numbers and bullets stand in the margin, left of the body.
        const QRectF paper = paperRect();
        painter.setClipRect(QRectF(paper.left(), body.top(), paper.width(), body.height()));
        painter.translate(body.left(), body.top() - top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(-body.left(), top, paper.width(), body.height());
        context.palette.setColor(QPalette::Text, Qt::black);
        m_copy->documentLayout()->draw(&painter, context);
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

bool PrintJob::print(int from, int to) const {
    from = std::clamp(from, 1, m_pageCount);
    to = std::clamp(to, from, m_pageCount);
    m_printer.setDocName(m_title);
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    bool firstPage = true;
    drawPages(painter, from, to, firstPage);
    return painter.end();
}

bool PrintJob::printAll(QPrinter& printer, const QList<const PrintJob*>& jobs) {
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
