#pragma once

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>

// A paint device that keeps the texts drawn on it, with where and in what
// font, so a test reads what a page shows without a printer or a PDF reader.
// Text drawn outside the painter's clip is left out, as on paper.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF at; // the baseline's left end, in device units
        QFont font;
    };

    // A page of width by height device units at resolution dots per inch.
    TextRecorder(QSize size, int resolution);
    ~TextRecorder() override;

    QPaintEngine* paintEngine() const override;
    const QList<Text>& texts() const { return m_texts; }
    // Every text drawn, joined by spaces, in the order drawn.
    QString allText() const;
    void clear() { m_texts.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;
    QSize m_size;
    int m_resolution;
    QList<Text> m_texts;
    Engine* m_engine;
};
