#include "core/SettingsStore.h"
#include "shell/FormStorage.h"

#include <QCheckBox>
#include <QLineEdit>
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

} // namespace

class TestFormStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void propertiesAndPlacementComeBack();
    void absentValuesLeaveTheControlsAsDesigned();
    void storesWhenDestroyed();
    void keepsAControlsOwnVisibility();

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
        window.check->setChecked(true);
        window.edit->setText(u"Chapter = one"_s);
        window.panel->setMinimumWidth(183);
        storage.store();
    }
    QCOMPARE(store.readString(u"tmainwindow"_s, u"chCase_checked"_s), u"1"_s);
    QCOMPARE(store.readString(u"TMainWindow"_s, u"edFind_text"_s), u"Chapter = one"_s);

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

void TestFormStorage::absentValuesLeaveTheControlsAsDesigned() {
    SettingsStore store(m_dir.filePath(u"absent.ini"_s));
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
    window.check->hide();
    storage.store();
    QCOMPARE(store.readString(u"TMainWindow"_s, u"panSide_Visible"_s), u"1"_s);
    QCOMPARE(store.readString(u"TMainWindow"_s, u"chCase_Visible"_s), u"0"_s);

    Window again;
    FormStorage restored(&again.widget, store, u"TMainWindow"_s);
    restored.addProperty(again.check, "visible");
    restored.restore();
    QVERIFY(again.check->isHidden());
}

QTEST_MAIN(TestFormStorage)
#include "tst_formstorage.moc"
