#pragma once

#include <QColor>
#include <QIcon>
#include <QToolButton>

class QMenu;

// A flat colour button with a drop-down arrow. The face shows a glyph over a bar
// of the active colour; clicking the face asks for that colour to be applied.
// The arrow opens a menu with "Default", a palette and "&Other colors...".
// An invalid colour stands for "Default".
class ColorButton : public QToolButton {
    Q_OBJECT
    // Kept across runs by the main window's form storage.
    Q_PROPERTY(QColor activeColor READ activeColor WRITE setActiveColor)

public:
    explicit ColorButton(QWidget* parent = nullptr);

    QColor activeColor() const { return m_color; }
    void setActiveColor(const QColor& color);

    // The picture drawn above the colour bar.
    void setGlyph(const QIcon& glyph);

    // The colours offered in the drop-down palette, in order.
    static QList<QColor> paletteColors();

Q_SIGNALS:
    void faceClicked();
    // The user chose a colour (or Default) in the drop-down; it is already active.
    void colorPicked(const QColor& color);
    // The user asked for the colour dialog. The entry is enabled only while
    // something listens, so it never offers a dialog that does not come.
    void otherColorsRequested();

private:
    void buildMenu();
    void pick(const QColor& color);
    void updateFace();

    QColor m_color;
    QIcon m_glyph;
    QMenu* m_menu;
    QAction* m_otherColors = nullptr;
};
