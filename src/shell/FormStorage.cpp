#include "shell/FormStorage.h"

#include "core/SettingsStore.h"

#include <algorithm>
#include <limits>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString kLeft = u"Left"_s;
const QString kTop = u"Top"_s;
const QString kWidth = u"Width"_s;
const QString kHeight = u"Height"_s;
const QString kState = u"State"_s;

QString toStoredText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? u"1"_s : u"0"_s;
    case QMetaType::QStringList:
        return value.toStringList().join(u'\n');
    case QMetaType::QColor:
        return value.value<QColor>().name(QColor::HexArgb);
    default:
        return value.toString();
    }
}

QVariant fromStoredText(const QString& text, QMetaType type) {
    switch (type.id()) {
    case QMetaType::Bool:
        return text.toInt() != 0;
    case QMetaType::QStringList:
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    case QMetaType::QColor:
        return QColor::fromString(text);
    default: {
        QVariant value(text);
        return value.convert(type) ? value : QVariant();
    }
    }
}

// How much of its title bar a window keeps on the screen at the least, so
// the mouse can still take hold of it: the window manager adds the title
// bar above the window's inside only once the window is shown, so the room
// is counted from the inside's top.
constexpr int kTitleBarRoom = 8;
// How much of a window stays on its screen at the least, sideways and below.
constexpr int kVisibleRoom = 100;

// The screen a stored place belongs to: the one it overlaps most, or when
// it overlaps none (a monitor that has gone away) the nearest.
const QScreen* screenFor(const QRect& inside) {
    const QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestOverlap = -1;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const QRect overlap = area.intersected(inside);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        const QPoint offset = area.center() - inside.center();
        const qint64 distance = qint64(offset.x()) * offset.x() + qint64(offset.y()) * offset.y();
        if (size > bestOverlap || (size == bestOverlap && size == 0 && distance < bestDistance)) {
            best = screen;
            bestOverlap = size;
            bestDistance = distance;
        }
    }
    return best;
}

// The stored inside moved, if need be, so the title bar is on its screen
// and enough of the window to take hold of; its size is kept.
QRect reachable(QRect inside) {
    const QScreen* screen = screenFor(inside);
    if (screen == nullptr)
        return inside;
    const QRect area = screen->availableGeometry();
    const int top = area.top() + kTitleBarRoom;
    inside.moveTop(std::clamp(inside.top(), top, std::max(top, area.bottom() - kVisibleRoom)));
    const int leftmost = std::min(area.left() + kVisibleRoom - inside.width(), area.left());
    inside.moveLeft(
        std::clamp(inside.left(), leftmost, std::max(area.right() - kVisibleRoom, leftmost)));
    return inside;
}

// A control's own visibility is what is kept: a panel shown in a window that
// is closing or not yet shown still counts as shown.
QVariant readProperty(const QObject* control, const char* property) {
    const auto* widget = qobject_cast<const QWidget*>(control);
    if (widget && qstrcmp(property, "visible") == 0)
        return !widget->isHidden();
    return control->property(property);
}

} // namespace

FormStorage::FormStorage(QWidget* window, SettingsStore& store, QString section, bool keepState)
    : QObject(window)
    , m_window(window)
    , m_store(store)
    , m_section(std::move(section))
    , m_keepState(keepState) {
    window->installEventFilter(this);
}

// Values are stored as the window goes off the screen, closed or destroyed
// (a shown window is hidden before its controls are deleted), so the window
// that owns the storage need not delete it by hand first.
bool FormStorage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Show) {
        m_shown = true;
        m_stored = false;
    }
    if (watched == m_window && event->type() == QEvent::Hide)
        store();
    return QObject::eventFilter(watched, event);
}

// A window stores as it hides, before its controls go; deleted with a window
// that never showed, or on its own, the storage stores what is left.
FormStorage::~FormStorage() {
    if (!m_stored)
        store();
}

// A value is named after the control and the property as the writer's
// settings have always named them: "edFind_Text", "chCase_Checked",
// "panStatus_Visible", "cbZoom_Text". An editable list's text is its Text.
QString FormStorage::valueName(const QString& control, const char* property) {
    QString name = QString::fromLatin1(property);
    if (name == u"currentText"_s)
        name = u"Text"_s;
    name[0] = name[0].toUpper();
    return control + u'_' + name;
}

// Settings stored before the values had those names used Qt's property
// names; keys are read without regard to case, so only a name that differs
// in more than case is looked up on its own.
QString FormStorage::storedName(const SettingsStore& store, const QString& section,
                                const QString& control, const char* property) {
    const QString name = valueName(control, property);
    const QString older = control + u'_' + QString::fromLatin1(property);
    return store.contains(section, name) || !store.contains(section, older) ? name : older;
}

void FormStorage::addProperty(QObject* control, const char* property) {
    m_properties.append(StoredProperty{control, QByteArray(property)});
}

void FormStorage::restore() {
    restorePlacement();
    for (const StoredProperty& stored : std::as_const(m_properties)) {
        if (!stored.control)
            continue;
        const QString name = storedName(m_store, m_section, stored.control->objectName(),
                                        stored.property.constData());
        if (!m_store.contains(m_section, name))
            continue;
        const QMetaType type = stored.control->property(stored.property.constData()).metaType();
        const QVariant value = fromStoredText(m_store.readString(m_section, name), type);
        if (value.isValid())
            stored.control->setProperty(stored.property.constData(), value);
    }
}

void FormStorage::store() {
    if (!m_window)
        return;
    m_stored = true;
    storePlacement();
    for (const StoredProperty& stored : std::as_const(m_properties)) {
        if (stored.control) {
            m_store.writeString(
                m_section, valueName(stored.control->objectName(), stored.property.constData()),
                toStoredText(readProperty(stored.control, stored.property.constData())));
        }
    }
}

void FormStorage::restorePlacement() {
    if (!m_store.contains(m_section, kWidth))
        return;
    const QRect inside(m_store.readInteger(m_section, kLeft, m_window->x()),
                       m_store.readInteger(m_section, kTop, m_window->y()),
                       m_store.readInteger(m_section, kWidth, m_window->width()),
                       m_store.readInteger(m_section, kHeight, m_window->height()));
    // Placed by its inside, as it was stored: a window system that has not
    // framed the window yet would take a frame position for the inside's and
    // move the window up by a title bar at every start.
    if (inside.width() > 0 && inside.height() > 0)
        m_window->setGeometry(reachable(inside));
    if (m_keepState && m_store.readInteger(m_section, kState, 0) == 1)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

// A window never shown has no place of its own yet: storing what it has
// would put it at the screen's corner, or shrink it, next time.
void FormStorage::storePlacement() {
    if (!m_shown && !m_window->isVisible())
        return;
    // The inside of the window, without the frame the window manager adds;
    // the normal one, so a maximised window comes back to its old size when
    // it is restored next time.
    const QRect inside = m_window->isMaximized() || m_window->isMinimized()
                             ? m_window->normalGeometry()
                             : m_window->geometry();
    if (inside.isValid()) {
        m_store.writeInteger(m_section, kLeft, inside.x());
        m_store.writeInteger(m_section, kTop, inside.y());
        m_store.writeInteger(m_section, kWidth, inside.width());
        m_store.writeInteger(m_section, kHeight, inside.height());
    }
    if (m_keepState)
        m_store.writeInteger(m_section, kState, m_window->isMaximized() ? 1 : 0);
}
