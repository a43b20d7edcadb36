#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QRectF>
#include <QString>

class PageLayout;
class QPainter;
class QPrinter;
class QTextDocument;

// Lays a document out on the pages of a printer and draws those pages, for
// the preview and for the printer alike, so the two break at the same lines.
//
// Margins are in millimetres from the paper's edges. Inside the margin
// rectangle an optional header area takes the top 10 mm and an optional
// footer area the bottom 10 mm of every page; the body fills the rest. A
// margin that reaches into the printer's unprintable border is raised to that
// border after each layout, without a word: the job's margins change, the
// values the writer typed do not.
//
// The layout (PageLayout) works on a copy of the document at the printer's
// resolution; the document handed in is never changed.
class PrintJob {
public:
    struct Margins {
        int left = 30;
        int top = 25;
        int right = 25;
        int bottom = 25;
        bool operator==(const Margins&) const = default;
    };
    enum class Area { Header, Footer };
    // Draws the header or footer area of a page (1-based) on painter, whose
    // units are the printer's device pixels from the paper's top left.
    using AreaDrawer = std::function<void(QPainter&, int page, const QRectF& area, Area)>;

    static constexpr double AreaHeightMm = 10.0;

    PrintJob(QString title, QPrinter& printer);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The name the printer's queue and the PDF's title show.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QPrinter& printer() const { return m_printer; }

    // The document the next layout takes its copy from; null lays out one
    // empty page.
    void setDocument(const QTextDocument* document) { m_source = document; }
    void setMargins(const Margins& margins) { m_margins = margins; }
    const Margins& margins() const { return m_margins; }
    void setHeader(bool on) { m_header = on; }
    void setFooter(bool on) { m_footer = on; }
    // A line spacing every paragraph of the print takes instead of its own;
    // the document handed in keeps its own.
    void setLineSpacing(std::optional<TextFormat::LineSpacing> rule) { m_lineSpacing = rule; }
    bool header() const { return m_header; }
    bool footer() const { return m_footer; }
    void setAreaDrawer(AreaDrawer drawer) { m_drawArea = std::move(drawer); }

    // Raises the margins to the printable area, then lays the document out
    // on pages with the settings as they are.
    void layout();
    // The number of pages of the last layout, at least 1.
    int pageCount() const { return m_pageCount; }

    // The paper, and the parts of it the last layout used, in device pixels.
    QRectF paperRect() const;
    QRectF bodyRect() const;
    QRectF headerRect() const;
    QRectF footerRect() const;

    // Draws page (1-based) on painter in device pixels of the printer: the
    // paper white, the body's share of the text, and the areas through the
    // drawer.
    void drawPage(QPainter& painter, int page) const;
    // Prints pages from to to (1-based, clamped to the pages there are) as
    // one document; false when the printer could not be started.
    bool print(int from, int to) const;
    // Prints every page of each job in turn as one document on the printer
    // they share.
    static bool printAll(QPrinter& printer, const QList<const PrintJob*>& jobs);

private:
    static void makeReady(QPrinter& printer);
    void drawPages(QPainter& painter, int from, int to, bool& firstPage) const;
    double pixelsPerMm() const;
    Margins printableBorderMm() const;
    QRectF marginRect() const;

    QString m_title;
    QPrinter& m_printer;
    const QTextDocument* m_source = nullptr;
    std::unique_ptr<QTextDocument> m_copy;
    std::unique_ptr<PageLayout> m_pages;
    Margins m_margins;
    bool m_header = false;
    bool m_footer = false;
    std::optional<TextFormat::LineSpacing> m_lineSpacing;
    AreaDrawer m_drawArea;
    int m_pageCount = 1;
};
