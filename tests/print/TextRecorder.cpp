/*
 * Stands in for a page: a QPainter opened on the recorder gets its engine from paintEngine() and
 * its size and resolution from metric(). The engine turns each text item into an entry in the
 * recorder's list and ignores pixmaps, polygons and state changes. The recorder owns the engine,
 * which writes back through a reference to it.
 */
#include "TextRecorder.h"

#include <QPainter>
#include <QStringList>

class TextRecorder::Engine : public QPaintEngine {
public:
    explicit Engine(TextRecorder& device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    // Text whose start lies outside the painter's clip is not seen on a page,
    // so it is not kept either.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // Point and clip are both in logical coordinates here, so the test comes before the
        // mapping. The bounding rectangle stands for the clip, whatever its shape.
        if (painter()->hasClipping() && !painter()->clipBoundingRect().contains(p))
            return;
        const QPointF at = painter()->transform().map(p);
        m_device.m_texts.append({item.text(), at, item.font()});
    }

private:
    TextRecorder& m_device;
};

TextRecorder::TextRecorder(QSize size, int resolution)
    : m_size(size)
    , m_resolution(resolution)
    , m_engine(new Engine(*this)) {}

TextRecorder::~TextRecorder() {
    delete m_engine;
}

QPaintEngine* TextRecorder::paintEngine() const {
    return m_engine;
}

QString TextRecorder::allText() const {
    QStringList all;
    for (const Text& text : m_texts)
        all.append(text.text);
    return all.join(u' ');
}

int TextRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Cut to whole millimetres: 9921 units at 1200 dpi are 209.99 mm and give 209. The
        // resolution must not be zero.
        return int(m_size.width() * 25.4 / m_resolution);
    case PdmHeightMM:
        return int(m_size.height() * 25.4 / m_resolution);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_resolution;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this by the same scale, which gives a ratio of 1.
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
