#pragma once

#include "print/BreakRules.h"
#include "print/FontHeights.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTextBlock>
#include <QTextTableCellFormat>
#include <utility>

class QPainter;
class QPaintDevice;
class QTextDocument;
class QTextTable;
class QTextTableCell;

// A document laid out on pages as writers' word processors lay it out, in
// the units of the device it prints on. Every paragraph measure (indents,
// space before and after, line spacing, tab stops, pictures) prints at its
// physical size: the document keeps them at 96 to the inch, fonts in points.
// Space before and after add up, space before the first paragraph is kept,
// and each page breaks where BreakRules allow. A split speech of a script
// gets "(MORE)" at the foot of the page and "NAME (CONT'D)" at the head of
// the next. Every line is drawn on exactly one page.
class PageLayout {
public:
    // Lays document out in pages of body's size, in device units. The
    // document must be the caller's own copy: its lines are placed for
    // printing and stay so, and it draws nothing on its own afterwards.
    // widowControl is the document's default for paragraphs that do not say.
    PageLayout(QTextDocument& document, QPaintDevice& device, QSizeF body, bool widowControl);

    int pageCount() const { return int(m_pages.size()); }
    // Draws page (1-based) with the body's top left corner at origin.
    void drawPage(QPainter& painter, int page, QPointF origin) const;

private:
    struct LineBox {
        qreal top;      // from the top of the paragraph's first line
        qreal height;   // with the line spacing
        qreal baseline; // from the line's top
    };
    struct Paragraph;
    // A cell of a table row: its place across the row and its paragraphs,
    // each with its top within the cell.
    struct Cell {
        qreal x = 0;
        qreal width = 0;
        QTextTableCellFormat format;
        QList<std::pair<Paragraph, qreal>> paragraphs;
    };
    struct Paragraph {
        QTextBlock block;
        qreal spaceBefore = 0;
        qreal spaceAfter = 0;
        QList<LineBox> lines;
        BreakRules rules;
        // A table row prints as one paragraph of one line as high as its
        // tallest cell; it is never split between pages.
        QList<Cell> cells;
    };
    // Lines first to end of a paragraph, the first one's top at top.
    struct Piece {
        int paragraph;
        int first;
        int end;
        qreal top;
    };
    // A line the layout adds: "(MORE)" or "NAME (CONT'D)" in the look and
    // place of a character cue.
    struct Caption {
        int cue;
        QString text;
        qreal top;
    };
    struct Page {
        QList<Piece> pieces;
        QList<Caption> captions;
    };
    // Where the next line to place is.
    struct Position {
        int paragraph = 0;
        int line = 0;
        bool operator==(const Position&) const = default;
    };
    struct Placed {
        Position at;
        qreal top;
    };

    void layOutParagraph(Paragraph& paragraph, qreal width);
    // Tables (PageLayoutTables.cpp): the table's rows as paragraphs.
    void layOutTable(const QTextTable& table, const QList<BreakRules>& rules);
    QList<qreal> columnWidths(const QTextTable& table) const;
    Cell layOutCell(const QTextTableCell& cell, qreal x, qreal width);
    void drawRow(QPainter& painter, const Paragraph& row, QPointF origin) const;
    void drawParagraphLines(QPainter& painter, const Paragraph& paragraph, int first, int end,
                            QPointF at) const;
    FontHeights lineHeights(const QTextBlock& block, const QTextLine& line);
    void paginate();
    Position fillPage(Page& page, Position start, int& continuedCue);
    qsizetype breakAt(const QList<Placed>& placed, int& splitCue) const;
    bool mayBreakAt(const QList<Placed>& placed, qsizetype last, Position at) const;
    bool endsSentence(const Paragraph& paragraph, int line) const;
    qreal cueHeight(int cue) const;
    Position after(Position at) const;
    static Page pageOf(const QList<Placed>& placed, qsizetype count);
    void drawCaption(QPainter& painter, const Caption& caption, QPointF origin) const;
    void drawListMarker(QPainter& painter, const Paragraph& paragraph, QPointF origin) const;

    QTextDocument& m_document;
    QPaintDevice& m_device;
    QSizeF m_body;
    // Device units to the document's 96 to the inch.
    double m_scale = 1.0;
    FontHeightCache m_fonts;
    QList<Paragraph> m_paragraphs;
    QList<Page> m_pages;
};
