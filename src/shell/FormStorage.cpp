#include "shell/FormStorage.h"

#include "core/SettingsStore.h"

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

// A stored position is only used when the window would still be reachable:
// a monitor that has gone away must not leave the window off screen.
bool onSomeScreen(const QRect& frame) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        if (screen->availableGeometry().intersects(frame))
            return true;
    }
    return false;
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
    , m_keepState(keepState) {}

FormStorage::~FormStorage() {
    store();
}

QString FormStorage::valueName(const QObject* control, const char* property) {
    return control->objectName() + u'_' + QString::fromLatin1(property);
}

void FormStorage::addProperty(QObject* control, const char* property) {
    m_properties.append(StoredProperty{control, QByteArray(property)});
}

void FormStorage::restore() {
    restorePlacement();
    for (const StoredProperty& stored : std::as_const(m_properties)) {
        if (!stored.control)
            continue;
        const QString name = valueName(stored.control, stored.property.constData());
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
    storePlacement();
    for (const StoredProperty& stored : std::as_const(m_properties)) {
        if (stored.control) {
            m_store.writeString(
                m_section, valueName(stored.control, stored.property.constData()),
                toStoredText(readProperty(stored.control, stored.property.constData())));
        }
    }
}

void FormStorage::restorePlacement() {
    if (!m_store.contains(m_section, kWidth))
        return;
    const QRect frame(m_store.readInteger(m_section, kLeft, m_window->x()),
                      m_store.readInteger(m_section, kTop, m_window->y()),
                      m_store.readInteger(m_section, kWidth, m_window->width()),
                      m_store.readInteger(m_section, kHeight, m_window->height()));
    if (frame.width() > 0 && frame.height() > 0 && onSomeScreen(frame)) {
        m_window->resize(frame.size());
        m_window->move(frame.topLeft());
    }
    if (m_keepState && m_store.readInteger(m_section, kState, 0) == 1)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

void FormStorage::storePlacement() {
    // The normal geometry, so a maximised window comes back to its old size
    // when it is restored next time.
    const QRect frame = m_window->isMaximized() || m_window->isMinimized()
                            ? m_window->normalGeometry()
                            : QRect(m_window->pos(), m_window->size());
    if (frame.isValid()) {
        m_store.writeInteger(m_section, kLeft, frame.x());
        m_store.writeInteger(m_section, kTop, frame.y());
        m_store.writeInteger(m_section, kWidth, frame.width());
        m_store.writeInteger(m_section, kHeight, frame.height());
    }
    if (m_keepState)
        m_store.writeInteger(m_section, kState, m_window->isMaximized() ? 1 : 0);
}
