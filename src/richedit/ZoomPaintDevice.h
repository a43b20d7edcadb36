#pragma once

#include <QPaintDevice>

// A paint device that is never painted on: an editor's document is laid out
// against it so that fonts, indents, spacing and tab stops come out scaled by
// the zoom while the document's own formats keep their real sizes. Layout,
// painting and hit-testing then all agree, because they all use the one
// scaled layout.
class ZoomPaintDevice : public QPaintDevice {
public:
    explicit ZoomPaintDevice(int percent = 100);

    void setPercent(int percent) { m_percent = percent; }
    int percent() const { return m_percent; }

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_percent;
};
