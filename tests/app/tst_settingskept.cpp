// The writer's lists and settings reach the disk within a couple of seconds
// of a change, while the window runs, so a crash or a kill loses none of
// them; a store that did not change is not written again.

#include "core/AutoWordList.h"
#include "core/RecentList.h"
#include "core/SettingsStore.h"
#include "documents/DocumentFiles.h"
#include "find/FindBar.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSettingsKept : public MainWindowFixture {
    Q_OBJECT

public:
    TestSettingsKept()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void changesReachTheDiskWithoutAQuit();
    void windowsNeverShownStoreNoPlace();
};

void TestSettingsKept::changesReachTheDiskWithoutAQuit() {
    start();
    const int interval = TMainWindow::KeepSettingsIntervalMs;
    m_window->autoWords().setItems({u"Guildenstern"_s, u"Rosencrantz"_s});
    const QString favourite = m_dir.filePath(u"favourite.rtf"_s);
    m_window->documentFiles().favouriteFiles().add(favourite);
    m_window->findBar().findBox()->setText(u"the storm"_s);
    const auto onDisk = [this] { return readAll(userSettings()); };
    QTRY_VERIFY_WITH_TIMEOUT(onDisk().contains("Rosencrantz"), interval + 1000);
    QVERIFY(onDisk().contains(favourite.toUtf8()));
    QVERIFY(onDisk().contains("the storm"));

    // Nothing changed since: the file is left alone.
    const QDateTime written = QFileInfo(userSettings()).lastModified();
    QTest::qWait(interval * 2 + 200);
    QCOMPARE(QFileInfo(userSettings()).lastModified(), written);
}

// A fresh start that opens nothing: the dialogs never shown keep no place
// and the AutoWords list, never laid out, no height, so the next start does
// not put them at the screen's corner or shrink the list.
void TestSettingsKept::windowsNeverShownStoreNoPlace() {
    start();
    m_window->close();
    m_window.reset();
    const SettingsStore settings(userSettings(), true);
    for (const QString& dialog : {u"TRecentFav"_s, u"TFindinFiles"_s}) {
        for (const QString& value : {u"Left"_s, u"Top"_s, u"Width"_s, u"Height"_s})
            QVERIFY2(!settings.contains(dialog, value), qPrintable(dialog + u' ' + value));
    }
    const int listHeight = settings.readInteger(u"TMainWindow"_s, u"panPhrases_Height"_s, 0);
    QVERIFY2(listHeight == 0 || listHeight > 60, qPrintable(QString::number(listHeight)));
}

QUILLSTONE_TEST_MAIN(TestSettingsKept)
#include "tst_settingskept.moc"
