#pragma once

#include <QScrollArea>

class PrintJob;

// The page view of the Print window: one page of a print job at a time on a
// blue desk with the page's shadow, at a scale that follows the whole page,
// the page's width or a chosen percentage. Only the page in view is drawn,
// so paging through a novel never waits for the pages around it.
class PagePreview : public QScrollArea {
    Q_OBJECT

public:
    enum class ViewMode { WholePage, PageWidth, Custom };
    // The scales the zoom buttons step through, in percent.
    static constexpr int ZoomSteps[] = {10, 25, 50, 75, 100, 150, 200, 300, 500, 700, 1000};
    static constexpr int MinScale = 10;
    static constexpr int MaxScale = 1000;

    explicit PagePreview(QWidget* parent = nullptr);

    // The job shown; its layout is taken as it stands, so call refresh()
    // after laying it out again.
    void setJob(const PrintJob* job);
    const PrintJob* job() const { return m_job; }
    void refresh();
    // Paints the page shown again, for what is drawn as it stands (the
    // header and footer texts) when it changes.
    void repaintPage();

    int pageCount() const;
    // 1-based; setting it clamps to the pages there are.
    int pageIndex() const { return m_page; }
    void setPageIndex(int page);

    ViewMode viewMode() const { return m_mode; }
    void setViewMode(ViewMode mode);
    // The scale in percent of the page's real size; for the whole page and
    // page width modes, the scale they come to.
    int viewScale() const;
    // A custom scale, clamped to MinScale ... MaxScale.
    void setViewScale(int percent);
    void zoomIn();
    void zoomOut();

Q_SIGNALS:
    void pageChanged(int page);
    void viewChanged();
    // A key was released in the view: the page shown may have changed.
    void keyReleased();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    friend class PageSheet;
    double scaleFactor() const;
    void updateSheet();

    const PrintJob* m_job = nullptr;
    QWidget* m_sheet = nullptr;
    int m_page = 1;
    ViewMode m_mode = ViewMode::WholePage;
    int m_customScale = 100;
};
