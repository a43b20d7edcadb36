#include "shell/TightTabs.h"

#include <QProxyStyle>
#include <QTabBar>

namespace {

class TightTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::min(value, 6) : value;
    }
};

} // namespace

void fitTabsTightly(QTabBar& tabs) {
    auto* style = new TightTabStyle;
    style->setParent(&tabs);
    tabs.setStyle(style);
    tabs.setElideMode(Qt::ElideNone);
    QFont captions = tabs.font();
    captions.setPointSizeF(captions.pointSizeF() * 0.9);
    tabs.setFont(captions);
}
