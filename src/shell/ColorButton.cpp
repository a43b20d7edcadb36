#include "shell/ColorButton.h"

#include <QGridLayout>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFaceSize = 16;
constexpr int kSwatchSize = 14;

QIcon swatchIcon(const QColor& color) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(color);
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(pixmap);
}

} // namespace

ColorButton::ColorButton(QWidget* parent)
    : QToolButton(parent)
    , m_menu(new QMenu(this)) {
    setAutoRaise(true);
    setPopupMode(QToolButton::MenuButtonPopup);
    setIconSize(QSize(kFaceSize, kFaceSize));
    buildMenu();
    setMenu(m_menu);
    connect(this, &QToolButton::clicked, this, &ColorButton::faceClicked);
    updateFace();
}

QList<QColor> ColorButton::paletteColors() {
    // The sixteen colours every rich text reader knows by heart.
    return {
        QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
        QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
        QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 255, 0),
        QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255),
    };
}

void ColorButton::setActiveColor(const QColor& color) {
    m_color = color;
    updateFace();
}

void ColorButton::setGlyph(const QIcon& glyph) {
    m_glyph = glyph;
    updateFace();
}

void ColorButton::buildMenu() {
    QAction* defaultColor = m_menu->addAction(u"Default"_s);
    defaultColor->setObjectName(u"actDefaultColor"_s);
    connect(defaultColor, &QAction::triggered, this, [this] { pick(QColor()); });

    auto* grid = new QWidget(m_menu);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    const QList<QColor> colors = paletteColors();
    constexpr int kColumns = 8;
    for (int i = 0; i < colors.size(); ++i) {
        const QColor color = colors[i];
        auto* swatch = new QToolButton(grid);
        swatch->setObjectName(u"swatch"_s + color.name(QColor::HexRgb).mid(1));
        swatch->setAutoRaise(true);
        swatch->setIcon(swatchIcon(color));
        swatch->setIconSize(QSize(kSwatchSize, kSwatchSize));
        swatch->setToolTip(color.name(QColor::HexRgb));
        connect(swatch, &QToolButton::clicked, this, [this, color] {
            m_menu->close();
            pick(color);
        });
        layout->addWidget(swatch, i / kColumns, i % kColumns);
    }
    auto* palette = new QWidgetAction(m_menu);
    palette->setDefaultWidget(grid);
    m_menu->addAction(palette);

    m_menu->addSeparator();
    m_otherColors = m_menu->addAction(u"&Other colors..."_s);
    m_otherColors->setObjectName(u"actOtherColors"_s);
    connect(m_otherColors, &QAction::triggered, this, &ColorButton::otherColorsRequested);
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        m_otherColors->setEnabled(
            isSignalConnected(QMetaMethod::fromSignal(&ColorButton::otherColorsRequested)));
    });
}

void ColorButton::pick(const QColor& color) {
    setActiveColor(color);
    Q_EMIT colorPicked(color);
}

void ColorButton::updateFace() {
    const qreal dpr = devicePixelRatioF();
    QPixmap face(QSize(kFaceSize, kFaceSize) * dpr);
    face.setDevicePixelRatio(dpr);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    constexpr int kBar = 4;
    if (!m_glyph.isNull()) {
        m_glyph.paint(&painter, QRect(0, 0, kFaceSize, kFaceSize - kBar));
    }
    const QRect bar(0, kFaceSize - kBar, kFaceSize, kBar);
    if (m_color.isValid()) {
        painter.fillRect(bar, m_color);
    } else {
        // Default: an empty outline, the colour is the document's own.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
    }
    painter.end();
    setIcon(QIcon(face));
}
