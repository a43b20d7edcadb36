#include "richedit/ZoomPaintDevice.h"

namespace {
// The resolution documents are laid out at without zoom.
constexpr int kScreenDpi = 96;
} // namespace

ZoomPaintDevice::ZoomPaintDevice(int percent)
    : m_percent(percent) {}

int ZoomPaintDevice::metric(PaintDeviceMetric metric) const {
    const int dpi = (kScreenDpi * m_percent + 50) / 100;
    switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmNumColors:
        return 0x7fffffff;
    default:
        // Width and height matter to nobody: the editor sets the text width.
        return 0;
    }
}
