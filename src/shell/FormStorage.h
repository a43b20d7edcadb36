#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class SettingsStore;

// Keeps a window's placement and a list of its controls' properties in the
// user's settings, in a section named after the window's class, one value
// per property named "control_property" (panSide_Visible, cbZoom_Text). The
// window calls restore() before its own show handling and store() when it
// may close; the storage stores once more when the window is destroyed.
class FormStorage : public QObject {
    Q_OBJECT

public:
    FormStorage(QWidget* window, SettingsStore& store, QString section, bool keepState = false);
    ~FormStorage() override;

    // Adds a property of a control (by its objectName) to the stored list.
    // Booleans are stored as "1"/"0", string lists one item a line.
    void addProperty(QObject* control, const char* property);

    void restore();
    void store();

    // The name a control's property is stored under ("edFind_Text").
    static QString valueName(const QString& control, const char* property);
    // The name it is found under in section of store now: that one, or the
    // Qt property name an earlier version stored it under.
    static QString storedName(const SettingsStore& store, const QString& section,
                              const QString& control, const char* property);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct StoredProperty {
        QPointer<QObject> control;
        QByteArray property;
    };

    void restorePlacement();
    void storePlacement();

    QPointer<QWidget> m_window;
    SettingsStore& m_store;
    QString m_section;
    bool m_keepState;
    // Whether the window has been on the screen since the storage began.
    bool m_shown = false;
    // Stored since the window last showed: nothing is left to store.
    bool m_stored = false;
    QList<StoredProperty> m_properties;
};
