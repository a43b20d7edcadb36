/*
 * Checks that control properties and a window's place and size go into a SettingsStore and come
 * back through FormStorage. Controls are registered by property name, store() writes them under
 * the section given at construction, and restore() reads them back into the controls. Each test
 * keeps to an ini file of its own inside one temporary folder, so values cannot leak between
 * tests. Each FormStorage is destroyed before the window and controls it reads, since destruction
 * stores once more.
 */
#include "core/SettingsStore.h"
#include "shell/FormStorage.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// A window with a few of the kinds of control whose properties are kept.
struct Window {
    QWidget widget;
    QCheckBox* check = new QCheckBox(&widget);
    QLineEdit* edit = new QLineEdit(&widget);
    QWidget* panel = new QWidget(&widget);

    Window() {
        // Object names become the first half of the stored names, so chCase with the property
        // checked ends up as chCase_Checked. The string literals in the tests depend on them.
        check->setObjectName(u"chCase"_s);
        edit->setObjectName(u"edFind"_s);
        panel->setObjectName(u"panSide"_s);
    }

    void addTo(FormStorage& storage) {
        storage.addProperty(check, "checked");
        storage.addProperty(edit, "text");
        storage.addProperty(panel, "minimumWidth");
    }
};

// A window that takes its stored place as it is first shown, as the main
// window does; the window manager has not framed it yet at that point.
class PlacedWindow : public QWidget {
public:
    explicit PlacedWindow(SettingsStore& store)
        : m_storage(this, store, u"TMainWindow"_s) {}

    void storePlacement() { m_storage.store(); }

protected:
    void showEvent(QShowEvent* event) override {
        // A show event comes each time the window is shown, and the flag limits restoring to the
        // first, so hiding and showing again leaves a moved window alone.
        if (!m_restored) {
            m_restored = true;
            m_storage.restore();
        }
        QWidget::showEvent(event);
    }

private:
    // As a member it is destroyed before the QWidget base, so the window's place can still be read
    // when it stores at that point.
    FormStorage m_storage;
    bool m_restored = false;
};

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestFormStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void propertiesAndPlacementComeBack();
    void aWindowComesBackWhereItWasAtEveryStart();
    void aStoredPlaceKeepsTheTitleBarWithinReach_data();
    void aStoredPlaceKeepsTheTitleBarWithinReach();
    void absentValuesLeaveTheControlsAsDesigned();
    void storesWhenDestroyed();
    void keepsAControlsOwnVisibility();
    void aWindowNeverShownStoresNoPlace();
    void valuesStoredUnderQtsPropertyNamesAreRead();

private:
    QTemporaryDir m_dir;
};

void TestFormStorage::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestFormStorage::propertiesAndPlacementComeBack() {
    SettingsStore store(m_dir.filePath(u"back.ini"_s));
    {
        Window window;
        FormStorage storage(&window.widget, store, u"TMainWindow"_s);
        window.addTo(storage);
        window.widget.setGeometry(40, 50, 320, 240);
        window.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
        // Set a second time because showing can let the window manager move or resize the window;
        // what is stored has to be the geometry compared below.
        window.widget.setGeometry(40, 50, 320, 240);
        window.check->setChecked(true);
        // The equals sign also separates name from value in an ini line, so the text shows whether
        // a value holding one comes back whole.
        window.edit->setText(u"Chapter = one"_s);
        window.panel->setMinimumWidth(183);
        storage.store();
    }
    // Stored under the names the settings have always used, written so.
    const QStringList names = store.valueNames(u"TMainWindow"_s);
    QVERIFY2(names.contains(u"chCase_Checked"_s) && names.contains(u"edFind_Text"_s) &&
                 names.contains(u"panSide_MinimumWidth"_s),
             qPrintable(names.join(u' ')));
    QCOMPARE(store.readString(u"TMainWindow"_s, u"edFind_Text"_s), u"Chapter = one"_s);

    // A new window holds none of the values, so whatever the checks find has come from the store.
    // It stays unshown and has no frame yet, which lets pos() be compared with the 40, 50 given to
    // setGeometry().
    Window window;
    FormStorage storage(&window.widget, store, u"TMainWindow"_s);
    window.addTo(storage);
    storage.restore();
    QVERIFY(window.check->isChecked());
    QCOMPARE(window.edit->text(), u"Chapter = one"_s);
    QCOMPARE(window.panel->minimumWidth(), 183);
    QCOMPARE(window.widget.size(), QSize(320, 240));
    QCOMPARE(window.widget.pos(), QPoint(40, 50));
}

// Shown, framed by the window manager, closed and started again: the
// window must not creep by a title bar each time.
void TestFormStorage::aWindowComesBackWhereItWasAtEveryStart() {
    SettingsStore store(m_dir.filePath(u"again.ini"_s));
    const QRect area = availableArea();
    QRect expected;
    for (int start = 0; start < 3; ++start) {
        PlacedWindow window(store);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (start == 0) {
            // High up: the title bar close under the top of the screen.
            const QPoint high(area.left() + 60, area.top() + 10);
            window.move(high);
            QTRY_COMPARE(window.frameGeometry().topLeft(), high);
            // move() places the frame while geometry() is the area inside it. With a title bar of
            // 30 pixels, mixing the two up would shift the window by 30 at the second start and 60
            // at the third.
            expected = window.geometry();
        }
        QTRY_COMPARE(window.geometry(), expected);
        QVERIFY(window.frameGeometry().top() >= area.top());
        window.storePlacement();
    }
}

void TestFormStorage::aStoredPlaceKeepsTheTitleBarWithinReach_data() {
    const QRect area = availableArea();
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QPoint>("shown");
    const QPoint inside(area.left() + 50, area.top() + 60);
    QTest::newRow("on the screen") << QRect(inside, QSize(300, 200)) << inside;
    // On a screen of 800 by 600 at 0, 0 the stored top of -500 becomes 8.
    QTest::newRow("title bar above the screen")
        << QRect(area.left() + 50, area.top() - 500, 300, 200)
        << QPoint(area.left() + 50, area.top() + 8);
    // bottom() is 599 on such a screen, so a stored top of 999 becomes 499 and a strip of about
    // 100 pixels stays in view.
    QTest::newRow("below the screen") << QRect(area.left() + 50, area.bottom() + 400, 300, 200)
                                      << QPoint(area.left() + 50, area.bottom() - 100);
    // The width counts here: -5000 becomes 100 - 300 = -200, leaving the right-hand 100 pixels of
    // the window on the screen.
    QTest::newRow("far to the left, most of it off")
        << QRect(area.left() - 5000, area.top() + 60, 300, 200)
        << QPoint(area.left() + 100 - 300, area.top() + 60);
    QTest::newRow("on a monitor that has gone, to the right")
        << QRect(area.right() + 2000, area.top() + 60, 300, 200)
        << QPoint(area.right() - 100, area.top() + 60);
}

void TestFormStorage::aStoredPlaceKeepsTheTitleBarWithinReach() {
    QFETCH(QRect, stored);
    QFETCH(QPoint, shown);
    SettingsStore store(m_dir.filePath(u"reach.ini"_s));
    store.writeInteger(u"TMainWindow"_s, u"Left"_s, stored.left());
    store.writeInteger(u"TMainWindow"_s, u"Top"_s, stored.top());
    store.writeInteger(u"TMainWindow"_s, u"Width"_s, stored.width());
    store.writeInteger(u"TMainWindow"_s, u"Height"_s, stored.height());

    PlacedWindow window(store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.size(), stored.size());
    // The offscreen platform nudges a frame off the screen's left edge back
    // by the frame's width; a window manager leaves it where it is put.
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(), 0, 0);
    // The column shown holds where the area inside the frame should start. Being off is allowed
    // only right and down, by no more than the frame's left and top widths.
    const QPoint offBy = window.geometry().topLeft() - shown;
    QVERIFY2(offBy.x() >= 0 && offBy.x() <= frame.left() && offBy.y() >= 0 &&
                 offBy.y() <= frame.top(),
             qPrintable(u"shown at %1,%2"_s.arg(window.x()).arg(window.y())));
}

void TestFormStorage::absentValuesLeaveTheControlsAsDesigned() {
    SettingsStore store(m_dir.filePath(u"absent.ini"_s));
    // A value that is present but is no number has to count as absent, so the width of 77 stays.
    // The other two controls have no value at all.
    store.writeString(u"TMainWindow"_s, u"panSide_minimumWidth"_s, u"wide"_s);
    Window window;
    window.check->setChecked(true);
    window.edit->setText(u"as designed"_s);
    window.panel->setMinimumWidth(77);
    FormStorage storage(&window.widget, store, u"TMainWindow"_s);
    window.addTo(storage);
    storage.restore();
    QVERIFY(window.check->isChecked());
    QCOMPARE(window.edit->text(), u"as designed"_s);
    QCOMPARE(window.panel->minimumWidth(), 77);
}

void TestFormStorage::storesWhenDestroyed() {
    SettingsStore store(m_dir.filePath(u"destroyed.ini"_s));
    {
        Window window;
        auto* storage = new FormStorage(&window.widget, store, u"TOptions"_s);
        window.addTo(*storage);
        window.edit->setText(u"kept"_s);
        delete storage;
    }
    QCOMPARE(store.readString(u"TOptions"_s, u"edFind_text"_s), u"kept"_s);
}

void TestFormStorage::keepsAControlsOwnVisibility() {
    // The window is never shown, as when it is stored after closing.
    SettingsStore store(m_dir.filePath(u"visible.ini"_s));
    Window window;
    FormStorage storage(&window.widget, store, u"TMainWindow"_s);
    storage.addProperty(window.panel, "visible");
    storage.addProperty(window.check, "visible");
    // isVisible() is false for every child of an unshown window, so storing that would write 0 for
    // both controls. Only hide() called on the control itself may count: the panel gives 1, the
    // check box 0.
    window.check->hide();
    storage.store();
    QCOMPARE(store.readString(u"TMainWindow"_s, u"panSide_Visible"_s), u"1"_s);
    QCOMPARE(store.readString(u"TMainWindow"_s, u"chCase_Visible"_s), u"0"_s);

    Window again;
    FormStorage restored(&again.widget, store, u"TMainWindow"_s);
    restored.addProperty(again.check, "visible");
    restored.restore();
    // isHidden() tells the control's own state; isVisible() would be false here even if nothing
    // had been restored.
    QVERIFY(again.check->isHidden());
}

// Opened never, a dialog has only the place and size of a widget not laid
// out yet: none is stored, and the one stored before stays.
void TestFormStorage::aWindowNeverShownStoresNoPlace() {
    SettingsStore store(m_dir.filePath(u"never.ini"_s));
    // Left alone is stored beforehand, so a store() that wrote a place would show both as a
    // changed Left and as new Top and Width values.
    store.writeInteger(u"TRecentFav"_s, u"Left"_s, 300);
    Window window;
    FormStorage storage(&window.widget, store, u"TRecentFav"_s);
    storage.restore();
    storage.store();
    QCOMPARE(store.readInteger(u"TRecentFav"_s, u"Left"_s, -1), 300);
    QVERIFY(!store.contains(u"TRecentFav"_s, u"Top"_s));
    QVERIFY(!store.contains(u"TRecentFav"_s, u"Width"_s));
}

void TestFormStorage::valuesStoredUnderQtsPropertyNamesAreRead() {
    SettingsStore store(m_dir.filePath(u"older.ini"_s));
    store.writeString(u"TMainWindow"_s, u"cbZoom_currentText"_s, u"150%"_s);
    QComboBox zoom;
    zoom.setObjectName(u"cbZoom"_s);
    // An editable box accepts a text that is not among its items; this one has no items, so
    // otherwise 150% could not be set.
    zoom.setEditable(true);
    QWidget window;
    FormStorage storage(&window, store, u"TMainWindow"_s);
    storage.addProperty(&zoom, "currentText");
    storage.restore();
    QCOMPARE(zoom.currentText(), u"150%"_s);
    zoom.setEditText(u"90%"_s);
    // The property currentText is written under the short name Text.
    storage.store();
    QCOMPARE(store.readString(u"TMainWindow"_s, u"cbZoom_Text"_s), u"90%"_s);
    // The name written now wins over the older one.
    storage.restore();
    QCOMPARE(zoom.currentText(), u"90%"_s);
}

QUILLSTONE_TEST_MAIN(TestFormStorage)
#include "tst_formstorage.moc"
