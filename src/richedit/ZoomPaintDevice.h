#pragma once

#include <QPaintDevice>

// A paint device that is never painted on: an editor's document is laid out
// against it so that its text, spacing and the margin around it come out
// scaled by the zoom while the document's own formats keep their real sizes.
// Qt's layout leaves a paragraph's own indents unscaled, so a list number,
// which grows with its font, can outgrow its hanging indent when zoomed in.
// Layout, painting and hit-testing all agree, because they all use the one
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
