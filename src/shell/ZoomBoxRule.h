#pragma once

#include <functional>
#include <optional>
#include <QObject>

class QComboBox;

// What a zoom box takes from the keyboard and the focus, the same for the
// documents' box and the Pad's: only digits and the editing keys are typed
// into it, Enter applies the zoom, and leaving the box applies it too,
// except when its own list opens or another window takes the focus.
class ZoomBoxRule : public QObject {
    Q_OBJECT

public:
    // Watches the box and its line edit for as long as the owner lives;
    // enter runs on Enter, leave when the focus leaves the box.
    ZoomBoxRule(QComboBox& box, std::function<void()> enter, std::function<void()> leave,
                QObject* owner);

    // The box's text as a zoom held between the limits; digits too many for
    // a number are a zoom far above the largest. None when the text is empty
    // or not a whole number.
    static std::optional<int> zoomOf(const QString& text, int minZoom, int maxZoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(int key, const QString& text, Qt::KeyboardModifiers modifiers);

    // Only compared with what the filter watches, never dereferenced.
    const QObject* m_box;
    const QObject* m_edit;
    std::function<void()> m_enter;
    std::function<void()> m_leave;
};
