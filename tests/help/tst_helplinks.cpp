// The Help menu: the manual from the installation folder, and the program's
// site and the reference sites, each in the browser.

#include "core/SettingsStore.h"
#include "MainWindowFixture.h"
#include "shell/CommandSurface.h"
#include "shell/ProgramSite.h"
#include "TestMain.h"
#include "UrlCatcher.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

// Triggers the Help commands in a running main window and compares the addresses they ask to have
// opened with the expected ones. The tests of the manual first prepare an installation folder and
// name it in the machine settings, then call start(); the test of the links needs no folder. Each
// then puts up a UrlCatcher for the one scheme it expects and reads its list after the actions
// have run.
class TestHelpLinks : public MainWindowFixture {
    Q_OBJECT

public:
    TestHelpLinks()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void theManualOpensFromTheInstallationFolder();
    void withoutTheManualItSaysSo_data();
    void withoutTheManualItSaysSo();
    void everyLinkOpensASiteOfItsOwn();

private:
    // The installation folder the machine settings name, made afresh.
    QString installFolder(const QString& name);
};

QString TestHelpLinks::installFolder(const QString& name) {
    const QString folder = m_dir.filePath(name);
    // Both data rows of withoutTheManualItSaysSo use the name "bare", so what one row made must be
    // gone before the next runs.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    SettingsStore machine(machineSettings());
    machine.writeString({}, u"InstallPath"_s, folder);
    machine.save();
    return folder;
}

void TestHelpLinks::theManualOpensFromTheInstallationFolder() {
    const QString folder = installFolder(u"installed"_s);
    QVERIFY(QDir(folder).mkpath(u"Help"_s));
    QFile manual(folder + u"/Help/index.htm"_s);
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.write("<html></html>");
    manual.close();
    start();
    UrlCatcher catcher(u"file"_s);
    m_window->commands().action(u"miHelp")->trigger();
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(manual.fileName())});
    QVERIFY(m_ui.messages().isEmpty());
}

void TestHelpLinks::withoutTheManualItSaysSo_data() {
    QTest::addColumn<QString>("helpEntry"); // what stands where the manual should
    QTest::newRow("no Help folder") << QString();
    // The closing slash makes mkpath create a folder called index.htm, so a check that the path
    // merely exists would take it for the manual.
    QTest::newRow("a folder named like the manual") << u"Help/index.htm/"_s;
}

void TestHelpLinks::withoutTheManualItSaysSo() {
    QFETCH(QString, helpEntry);
    const QString folder = installFolder(u"bare"_s);
    if (!helpEntry.isEmpty())
        QVERIFY(QDir(folder).mkpath(helpEntry));
    start();
    UrlCatcher catcher(u"file"_s);
    m_window->commands().action(u"miHelp")->trigger();
    QVERIFY(catcher.opened.isEmpty());
    QCOMPARE(m_ui.messages(), QStringList{u"Cannot find manual: The manual could not be found"_s});
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Information);
}

void TestHelpLinks::everyLinkOpensASiteOfItsOwn() {
    start();
    UrlCatcher catcher(u"https"_s);
    const QStringList items = {
        u"miWeb"_s,     u"miBritannica"_s, u"miEncyclopedia"_s, u"miDictCom"_s,     u"miOneLook"_s,
        u"miMerriam"_s, u"miRefDesk"_s,    u"miInfo"_s,         u"miResearch"_s,    u"miElements"_s,
        u"miGrammar"_s, u"miQuotez"_s,     u"miRhyme"_s,        u"miDictionaries"_s};
    QSet<QString> hosts;
    for (const QString& item : items) {
        const qsizetype before = catcher.opened.size();
        m_window->commands().action(CommandName::fromRuntime(item))->trigger();
        // Checked before last() is called, which must not run on an empty list. Exactly one more
        // address also rules out an item that opens two.
        QVERIFY2(catcher.opened.size() == before + 1, qPrintable(item));
        const QUrl url = catcher.opened.last();
        QVERIFY2(url.isValid() && !url.host().isEmpty(), qPrintable(item));
        // Host and path together form the key, so two pages of one site count as different. The
        // same page behind two items would leave 13 entries for 14 items and fail the count below.
        hosts.insert(url.host() + url.path());
    }
    QCOMPARE(hosts.size(), items.size());
    // miWeb heads the list, so its address is the first caught.
    QCOMPARE(catcher.opened.first(), QUrl(kProgramSite));
}

QUILLSTONE_TEST_MAIN(TestHelpLinks)
#include "tst_helplinks.moc"
