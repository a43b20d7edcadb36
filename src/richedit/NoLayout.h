#pragma once

#include <QAbstractTextDocumentLayout>

// The layout of a document that is never shown by Qt's own layout: it places
// and draws nothing, so loading, searching and clearing never shape a line
// of text. A caller that places lines itself (the page layout of a print)
// still sizes and draws inline objects through the handlers registered
// with it.
class NoLayout : public QAbstractTextDocumentLayout {
public:
    explicit NoLayout(QTextDocument* document)
        : QAbstractTextDocumentLayout(document) {}

    void draw(QPainter*, const PaintContext&) override {}
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};
