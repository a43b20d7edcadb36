/*
 * Shows one page of a print job on a sheet inside a scroll area and turns keys, drags and scale
 * changes into a page number, scroll positions and a sheet size. The sheet remembers only where a
 * drag last was; on each paint it asks the preview for the job, page and scale. Scale changes run
 * through updateSheet(), which resizes and repaints the sheet, while page turns only repaint it.
 * The job is borrowed and never deleted here, so it must outlive its use or be replaced through
 * setJob().
 */
#include "print/PagePreview.h"

#include "print/PrintJob.h"

#include <cmath>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace {

const QColor kDesk(112, 152, 224);
constexpr int kShadow = 4;
// Room around the page on the desk.
constexpr int kBorder = 10;

} // namespace

// The desk with the page on it, as large as the page at the scale shown.
// Dragging it with the mouse scrolls the view.
class PageSheet : public QWidget {
public:
    explicit PageSheet(PagePreview& preview)
        : QWidget(&preview)
        , m_preview(preview) {
        setObjectName(QStringLiteral("PageSheet"));
        setAutoFillBackground(false);
    }

    // Centred across the sheet and kBorder below its top: a page 600 wide on a sheet of 800 starts
    // at 100, 10. Empty without a job, and otherwise at least one pixel each way.
    QRect pageRect() const {
        const PrintJob* job = m_preview.job();
        if (!job)
            return {};
        const QSizeF paper = job->paperRect().size() * m_preview.scaleFactor();
        const QSize size(std::max(int(std::lround(paper.width())), 1),
                         std::max(int(std::lround(paper.height())), 1));
        return QRect(QPoint((width() - size.width()) / 2, kBorder), size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kDesk);
        const PrintJob* job = m_preview.job();
        if (!job)
            return;
        const QRect page = pageRect();
        // Painted before the page, so a page drawn over it leaves a strip of kShadow pixels at the
        // right and below.
        painter.fillRect(page.translated(kShadow, kShadow), Qt::black);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The clip is set while the painter still counts in sheet pixels; after the translation
        // and scaling, drawPage() works in printer pixels from the page's corner.
        painter.setClipRect(page);
        painter.translate(page.topLeft());
        const double scale = m_preview.scaleFactor();
        painter.scale(scale, scale);
        job->drawPage(painter, m_preview.pageIndex());
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Screen coordinates, because the sheet moves under the mouse as it scrolls and positions
        // within it would shift too.
        m_dragFrom = event->globalPosition().toPoint();
        m_preview.setFocus(Qt::MouseFocusReason);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const QPoint now = event->globalPosition().toPoint();
        const QPoint moved = now - m_dragFrom;
        // Moving the start along makes each event scroll by its own step only. The step is
        // subtracted so the page follows the hand: 15 pixels to the right lowers the horizontal
        // value by 15.
        m_dragFrom = now;
        m_preview.horizontalScrollBar()->setValue(m_preview.horizontalScrollBar()->value() -
                                                  moved.x());
        m_preview.verticalScrollBar()->setValue(m_preview.verticalScrollBar()->value() - moved.y());
    }

private:
    PagePreview& m_preview;
    QPoint m_dragFrom;
};

PagePreview::PagePreview(QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("Preview"));
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    // updateSheet() sets the sheet's size itself.
    setWidgetResizable(false);
    QPalette desk = palette();
    desk.setColor(QPalette::Window, kDesk);
    setPalette(desk);
    setBackgroundRole(QPalette::Window);
    m_sheet = new PageSheet(*this);
    setWidget(m_sheet);
}

void PagePreview::setJob(const PrintJob* job) {
    m_job = job;
    refresh();
}

void PagePreview::refresh() {
    // A new layout may have fewer pages: page 9 of 12 becomes 5 when 5 are left. The signal goes
    // out even if the number stays, as the page count may have changed.
    m_page = std::clamp(m_page, 1, pageCount());
    updateSheet();
    Q_EMIT pageChanged(m_page);
}

void PagePreview::repaintPage() {
    m_sheet->update();
}

int PagePreview::pageCount() const {
    return m_job ? m_job->pageCount() : 1;
}

void PagePreview::setPageIndex(int page) {
    const int clamped = std::clamp(page, 1, pageCount());
    // Turning past either end stops here, with no scrolling, repaint or signal.
    if (clamped == m_page)
        return;
    m_page = clamped;
    verticalScrollBar()->setValue(0);
    m_sheet->update();
    Q_EMIT pageChanged(m_page);
}

// Screen pixels per printer pixel at the scale shown.
double PagePreview::scaleFactor() const {
    if (!m_job)
        return 1.0;
    const QSizeF paper = m_job->paperRect().size();
    const double resolution = m_job->printer().resolution();
    // The viewport's size as if no scroll bars showed, so a fitted scale doesn't change with their
    // coming and going. Borders and shadow take 24 pixels each way.
    const QSize room = maximumViewportSize() - QSize(2 * kBorder + kShadow, 2 * kBorder + kShadow);
    switch (m_mode) {
    case ViewMode::WholePage:
        // The tighter direction decides: paper of 4960 by 7016 in a room of 800 by 1000 gives
        // 0.1425, from the height. The floor keeps the scale positive when the window is smaller
        // than the borders.
        return std::max(std::min(room.width() / paper.width(), room.height() / paper.height()),
                        0.01);
    case ViewMode::PageWidth:
        // The vertical scroll bar the long page needs takes its share.
        return std::max((room.width() - verticalScrollBar()->sizeHint().width()) / paper.width(),
                        0.01);
    case ViewMode::Custom:
        break;
    }
    // At 100 percent, a 96 dpi screen and a 600 dpi printer give 0.16.
    return m_customScale / 100.0 * logicalDpiX() / resolution;
}

int PagePreview::viewScale() const {
    if (!m_job || m_mode == ViewMode::Custom)
        return m_customScale;
    // The reverse of the custom formula: a fitted 0.1425 at 600 and 96 dpi reads as 89 percent.
    return int(std::lround(scaleFactor() * m_job->printer().resolution() / logicalDpiX() * 100));
}

void PagePreview::setViewMode(ViewMode mode) {
    m_mode = mode;
    updateSheet();
}

void PagePreview::setViewScale(int percent) {
    m_customScale = std::clamp(percent, MinScale, MaxScale);
    m_mode = ViewMode::Custom;
    updateSheet();
}

// Steps from the scale in view, even a fitted one: 89 percent goes to 100, and zoomOut() takes it
// to 75. Either way the mode becomes Custom.
void PagePreview::zoomIn() {
    const int now = viewScale();
    for (const int step : ZoomSteps) {
        if (step > now) {
            setViewScale(step);
            return;
        }
    }
    setViewScale(MaxScale);
}

void PagePreview::zoomOut() {
    const int now = viewScale();
    for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it) {
        if (*it < now) {
            setViewScale(*it);
            return;
        }
    }
    setViewScale(MinScale);
}

void PagePreview::updateSheet() {
    // Never smaller than the viewport, so the desk fills it; a larger page makes the sheet grow
    // and the scroll bars appear.
    QSize size = maximumViewportSize();
    if (m_job) {
        const QSizeF paper = m_job->paperRect().size() * scaleFactor();
        size = size.expandedTo(QSize(int(paper.width()) + 2 * kBorder + kShadow,
                                     int(paper.height()) + 2 * kBorder + kShadow));
    }
    m_sheet->resize(size);
    m_sheet->update();
    Q_EMIT viewChanged();
}

void PagePreview::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The fitted scales depend on the viewport's size and must be worked out again.
    updateSheet();
}

// Page Up and Page Down turn the pages; Home and End go to the first and
// the last; the arrow keys scroll the page in view.
void PagePreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        setPageIndex(m_page + 1);
        break;
    case Qt::Key_PageUp:
        setPageIndex(m_page - 1);
        break;
    case Qt::Key_Home:
        setPageIndex(1);
        break;
    case Qt::Key_End:
        setPageIndex(pageCount());
        break;
    default:
        QScrollArea::keyPressEvent(event);
    }
}

void PagePreview::keyReleaseEvent(QKeyEvent* event) {
    QScrollArea::keyReleaseEvent(event);
    Q_EMIT keyReleased();
}
