#include "shell/ZoomBoxRule.h"

#include <algorithm>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

ZoomBoxRule::ZoomBoxRule(QComboBox& box, std::function<void()> enter, std::function<void()> leave,
                         QObject* owner)
    : QObject(owner)
    , m_box(&box)
    , m_edit(box.lineEdit())
    , m_enter(std::move(enter))
    , m_leave(std::move(leave)) {
    box.installEventFilter(this);
    if (QLineEdit* edit = box.lineEdit())
        edit->installEventFilter(this);
}

std::optional<int> ZoomBoxRule::zoomOf(const QString& text, int minZoom, int maxZoom) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const bool digitsOnly = std::all_of(trimmed.cbegin(), trimmed.cend(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok)
        return digitsOnly ? std::optional<int>(maxZoom) : std::nullopt;
    return int(std::clamp<qlonglong>(value, minZoom, maxZoom));
}

bool ZoomBoxRule::keyPress(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_enter();
        return true;
    }
    if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Only digits and the editing keys reach the box.
    const QChar c = text.at(0);
    return c.isPrint() && !(c >= u'0' && c <= u'9');
}

// The box and its line edit are told apart by address only: while the window
// is torn down they still send events when they are no longer a combo box and
// a line edit, and nothing of theirs may be called then.
bool ZoomBoxRule::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box || watched == m_edit) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            return keyPress(key->key(), key->text(), key->modifiers());
        }
        // Opening the box's list or switching to another window does not
        // leave the box; neither does a box being destroyed.
        if (event->type() == QEvent::FocusOut && watched == m_box &&
            qobject_cast<QComboBox*>(watched)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_leave();
        }
    }
    return QObject::eventFilter(watched, event);
}
