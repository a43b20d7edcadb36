/*
 * Checks a store of named values in sections, kept in memory and written to a file by save() or
 * when the store is destroyed. Numbers and yes/no values are stored as text, and text that cannot
 * be read as such gives the caller's default. To prove that something reached the disk, the tests
 * end one store's block and open a second store on the same path. The last tests cover where the
 * files lie, which an environment variable can change.
 */
#include "core/SettingsStore.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsNumbersWithDefaults_data();
    void readsNumbersWithDefaults();
    void readsYesNoValues_data();
    void readsYesNoValues();
    void namesCompareWithoutCase();
    void valuesSurviveASaveAndReopen();
    void erasedSectionIsGoneAfterReopen();
    void failedSaveLeavesTheOldFileAndReportsIt();
    void readOnlyStoreNeverWrites();
    void configHomeMovesTheFiles();
    void machineFileBesideTheProgram();

private:
    // Gives a path no earlier call has returned. Test mode rows share one folder, so a fixed name
    // would let values saved by one store's destructor turn up in the next row.
    QString freshPath();
    QTemporaryDir m_dir;
    int m_counter = 0;
};

// Qt's standard locations are redirected before the first store exists, so the user's real
// settings stay out of the tests.
void TestSettingsStore::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

QString TestSettingsStore::freshPath() {
    return m_dir.filePath(u"store%1.ini"_s.arg(++m_counter));
}

void TestSettingsStore::readsNumbersWithDefaults_data() {
    QTest::addColumn<QString>("stored"); // a null string: the value is absent
    QTest::addColumn<int>("expected");
    QTest::newRow("absent") << QString() << 10;
    QTest::newRow("decimal") << u"25"_s << 25;
    // Close to the lowest 32-bit number, -2147483648, so the sign and the full range both have to
    // be handled.
    QTest::newRow("negative") << u"-2147483640"_s << -2147483640;
    QTest::newRow("not a number") << u"ten"_s << 10;
    QTest::newRow("trailing junk") << u"12px"_s << 10;
    QTest::newRow("empty") << u""_s << 10;
    // This is 2 to the power of 32. Cut down to 32 bits it would be 0, so the default of 10 shows
    // that the range is checked.
    QTest::newRow("too large for 32 bits") << u"4294967296"_s << 10;
}

void TestSettingsStore::readsNumbersWithDefaults() {
    QFETCH(QString, stored);
    QFETCH(int, expected);
    SettingsStore store(freshPath());
    if (!stored.isNull())
        store.writeString({}, u"AutosaveTime"_s, stored);
    // The default, 10, is not among the numbers stored, so a fallback cannot be mistaken for a
    // value that was read.
    QCOMPARE(store.readInteger({}, u"AutosaveTime"_s, 10), expected);
}

void TestSettingsStore::readsYesNoValues_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("absent, default yes") << QString() << true << true;
    QTest::newRow("absent, default no") << QString() << false << false;
    QTest::newRow("0") << u"0"_s << true << false;
    QTest::newRow("1") << u"1"_s << false << true;
    QTest::newRow("any other number is yes") << u"-7"_s << false << true;
    // Words are not understood, only numbers. The same text is tried with both defaults, because
    // with one alone a fixed answer would pass too.
    QTest::newRow("unreadable gives the default") << u"yes"_s << true << true;
    QTest::newRow("unreadable gives the default, no") << u"yes"_s << false << false;
}

void TestSettingsStore::readsYesNoValues() {
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    SettingsStore store(freshPath());
    if (!stored.isNull())
        store.writeString(u"TOptions"_s, u"Style1_Bold"_s, stored);
    QCOMPARE(store.readBool(u"TOptions"_s, u"Style1_Bold"_s, defaultValue), expected);
}

// Both writes go to one value: the second replaces the text, while the name keeps the spelling in
// which it was first written.
void TestSettingsStore::namesCompareWithoutCase() {
    SettingsStore store(freshPath());
    store.writeString(u"TMainWindow"_s, u"edFind.Text"_s, u"first"_s);
    store.writeString(u"tmainwindow"_s, u"EDFIND.TEXT"_s, u"second"_s);
    QCOMPARE(store.readString(u"TMAINWINDOW"_s, u"edfind.text"_s), u"second"_s);
    QCOMPARE(store.valueNames(u"TMainWindow"_s), QStringList{u"edFind.Text"_s});
}

void TestSettingsStore::valuesSurviveASaveAndReopen() {
    const QString path = freshPath();
    // Line breaks, a backslash, an equals sign, brackets and spaces at the end could all be
    // misread in a file made of lines and sections, so each must come back exactly.
    const QString awkward = u"line one\nline two\\with = sign and [brackets]\r\n  spaced  "_s;
    {
        SettingsStore store(path);
        store.writeInteger({}, u"Mode"_s, 83);
        store.writeString(u"Recent"_s, u"Item_0"_s, u"/home/w/Caf\u00e9 \u2014 draft.rtf"_s);
        store.writeString(u"TMainWindow"_s, u"lbPhrases.Items"_s, awkward);
        store.writeBool(u"TOptions"_s, u"Style1_Italic"_s, true);
        QVERIFY(store.save());
    }
    SettingsStore reopened(path);
    // The default differs from the stored value, 78 against 83, so a value lost on the way would
    // show. The yes/no value below is read with a default of false for the same reason.
    QCOMPARE(reopened.readInteger({}, u"mode"_s, 78), 83);
    QCOMPARE(reopened.readString(u"recent"_s, u"Item_0"_s),
             u"/home/w/Caf\u00e9 \u2014 draft.rtf"_s);
    QCOMPARE(reopened.readString(u"TMainWindow"_s, u"lbPhrases.Items"_s), awkward);
    QVERIFY(reopened.readBool(u"TOptions"_s, u"Style1_Italic"_s, false));
}

// The stores follow one another: the first saves two sections, the second erases one, and the
// third reads the result. The erasing counts as a change that the second store's destructor has to
// save. The value of the same name in the other section must survive it.
void TestSettingsStore::erasedSectionIsGoneAfterReopen() {
    const QString path = freshPath();
    {
        SettingsStore store(path);
        store.writeString(u"Recent"_s, u"Item_0"_s, u"a.rtf"_s);
        store.writeString(u"Favourites"_s, u"Item_0"_s, u"b.rtf"_s);
    } // saved on destruction
    {
        SettingsStore store(path);
        store.eraseSection(u"RECENT"_s);
    }
    SettingsStore reopened(path);
    QVERIFY(!reopened.contains(u"Recent"_s, u"Item_0"_s));
    QCOMPARE(reopened.readString(u"Favourites"_s, u"Item_0"_s), u"b.rtf"_s);
}

void TestSettingsStore::failedSaveLeavesTheOldFileAndReportsIt() {
    // A store whose folder is a regular file cannot be written, even by root.
    const QString blocker = m_dir.filePath(u"not-a-folder"_s);
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    SettingsStore store(blocker + u"/settings.ini"_s);
    store.writeInteger({}, u"Mode"_s, 79);
    QVERIFY(!store.save());
    // The blocking file is read again to show that the failed save neither replaced nor emptied
    // it.
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

// Saving a read-only store reports success although nothing is written, so callers need not treat
// it as a failure. The block ends before the check so that the destructor, which otherwise saves,
// is covered as well.
void TestSettingsStore::readOnlyStoreNeverWrites() {
    const QString path = freshPath();
    {
        SettingsStore machine(path, true);
        machine.writeString({}, u"InstallPath"_s, u"/opt/q"_s);
        QVERIFY(machine.save());
    }
    QVERIFY(!QFile::exists(path));
}

// An installation under its own prefix keeps machine.ini in PREFIX/etc/xdg,
// next to PREFIX/bin where the program is.
void TestSettingsStore::machineFileBesideTheProgram() {
    // The last folder, bin, is replaced by etc/xdg and the file's own path. This is worked out
    // from the text alone, as prefix/bin is never created here.
    QCOMPARE(SettingsStore::machineLocationBeside(m_dir.filePath(u"prefix/bin"_s)),
             m_dir.filePath(u"prefix/etc/xdg/quillstone/machine.ini"_s));
    QCOMPARE(SettingsStore::machineLocationBeside(u"/usr/local/bin"_s),
             u"/usr/local/etc/xdg/quillstone/machine.ini"_s);
}

// The variable must be looked up on each call and not remembered, since the user location has to
// change back within the same process once it is unset. While it is set, the three files lie
// directly in the folder it names.
void TestSettingsStore::configHomeMovesTheFiles() {
    qputenv("QUILLSTONE_CONFIG_HOME", m_dir.path().toUtf8());
    QCOMPARE(SettingsStore::userLocation(), m_dir.filePath(u"settings.ini"_s));
    QCOMPARE(SettingsStore::machineLocation(), m_dir.filePath(u"machine.ini"_s));
    QCOMPARE(SettingsStore::programIniLocation(), m_dir.filePath(u"quillstone.ini"_s));
    qunsetenv("QUILLSTONE_CONFIG_HOME");
    QVERIFY(SettingsStore::userLocation() != m_dir.filePath(u"settings.ini"_s));
}

QUILLSTONE_TEST_APPLESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
