/*
 * Checks a list of paths with the newest at the top, first in memory and then through a
 * SettingsStore. Entries are added one by one or replaced as a whole, and both ways drop empty
 * paths, treat spellings that differ only in letter case as one entry, and keep at most 20.
 * Writing numbers the entries from Item_0 at the top, and reading follows these numbers back into
 * the same order. The tests that use a store share one temporary folder and keep apart by file
 * name.
 */
#include "core/RecentList.h"
#include "core/SettingsStore.h"
#include "TestMain.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRecentList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void addsAtTheTop_data();
    void addsAtTheTop();
    void dropsTheOldestBeyondTheCapacity();
    void replaceAllKeepsTheGivenOrder_data();
    void replaceAllKeepsTheGivenOrder();
    void writesTheTopAsItemZeroAndLeavesNoStaleEntries();
    void readsBackInTheSameOrderSkippingGaps();

private:
    // Lives as long as the test object, so files of one test are still there in the next. Each
    // store therefore needs its own file name.
    QTemporaryDir m_dir;
};

// Test mode points Qt's standard locations away from the user's real folders, so it is switched on
// before any store is made.
void TestRecentList::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TestRecentList::addsAtTheTop_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new paths stack up")
        << QStringList{u"/a.rtf"_s, u"/b.rtf"_s} << QStringList{u"/b.rtf"_s, u"/a.rtf"_s};
    // Adding a, b, c gives c, b, a. Adding a again takes it out of the bottom and puts it on top:
    // a, c, b, with no second copy.
    QTest::newRow("a known path moves up")
        << QStringList{u"/a.rtf"_s, u"/b.rtf"_s, u"/c.rtf"_s, u"/a.rtf"_s}
        << QStringList{u"/a.rtf"_s, u"/c.rtf"_s, u"/b.rtf"_s};
    QTest::newRow("other letter case is the same entry, newest spelling kept")
        << QStringList{u"/Novel/One.rtf"_s, u"/b.rtf"_s, u"/novel/ONE.RTF"_s}
        << QStringList{u"/novel/ONE.RTF"_s, u"/b.rtf"_s};
    QTest::newRow("empty path ignored")
        << QStringList{u"/a.rtf"_s, QString()} << QStringList{u"/a.rtf"_s};
}

void TestRecentList::addsAtTheTop() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    RecentList list;
    for (const QString& path : added)
        list.add(path);
    QCOMPARE(list.items(), expected);
}

// Documents 0 to 24 are added, 25 in all, so the five oldest, 0 to 4, fall out. Document 24 is
// then first and document 5 last.
void TestRecentList::dropsTheOldestBeyondTheCapacity() {
    RecentList list;
    for (int i = 0; i < 25; ++i)
        list.add(u"/doc%1.rtf"_s.arg(i));
    QCOMPARE(list.items().size(), 20);
    QCOMPARE(list.items().first(), u"/doc24.rtf"_s);
    QCOMPARE(list.items().last(), u"/doc5.rtf"_s);
    // Moving an entry up frees no room and loses nothing else.
    list.add(u"/DOC5.rtf"_s);
    // The entry that was last moved to the top in its new spelling. So 24 is now second, 6 is
    // last, and the size is still 20.
    QCOMPARE(list.items().size(), 20);
    QCOMPARE(list.items().at(1), u"/doc24.rtf"_s);
    QCOMPARE(list.items().last(), u"/doc6.rtf"_s);
}

void TestRecentList::replaceAllKeepsTheGivenOrder_data() {
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");
    const QStringList three{u"/c.rtf"_s, u"/a.rtf"_s, u"/b.rtf"_s};
    QTest::newRow("order kept as given") << three << three;
    QTest::newRow("nothing empties the list") << QStringList() << QStringList();
    // Here the first spelling wins, while add() keeps the newest. In both cases it is the one
    // nearest the top that stays.
    QTest::newRow("a second spelling gives way to the first")
        << QStringList{u"/Novel.rtf"_s, u"/b.rtf"_s, u"/NOVEL.RTF"_s}
        << QStringList{u"/Novel.rtf"_s, u"/b.rtf"_s};
    QTest::newRow("empty paths left out")
        << QStringList{QString(), u"/a.rtf"_s, QString()} << QStringList{u"/a.rtf"_s};
    // Documents 0 to 19 fit; 20 and 21 are at the bottom and are dropped.
    QStringList many;
    for (int i = 0; i < 22; ++i)
        many.append(u"/doc%1.rtf"_s.arg(i));
    QTest::newRow("beyond the capacity the bottom ones go") << many << many.mid(0, 20);
}

void TestRecentList::replaceAllKeepsTheGivenOrder() {
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);
    RecentList list;
    // An entry from before shows that replaceAll() clears the list and does not add to it, even
    // when it is given nothing.
    list.add(u"/earlier.rtf"_s);
    list.replaceAll(given);
    QCOMPARE(list.items(), expected);
}

void TestRecentList::writesTheTopAsItemZeroAndLeavesNoStaleEntries() {
    SettingsStore settings(m_dir.filePath(u"write.ini"_s));
    // Five old entries are stored, but the list written below has only two. Item_2 to Item_4 would
    // come back at the next read if write() did not clear the section first.
    for (int i = 0; i < 5; ++i)
        settings.writeString(u"Recent"_s, u"Item_%1"_s.arg(i), u"/stale%1.rtf"_s.arg(i));
    settings.writeString(u"Favourites"_s, u"Item_0"_s, u"/fav.rtf"_s);

    RecentList list;
    list.add(u"/old.rtf"_s);
    list.add(u"/new.rtf"_s);
    list.write(settings, u"Recent"_s);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(settings.valueNames(u"Recent"_s), (QStringList{u"Item_0"_s, u"Item_1"_s}));
    QCOMPARE(settings.readString(u"Recent"_s, u"Item_0"_s), u"/new.rtf"_s);
    QCOMPARE(settings.readString(u"Recent"_s, u"Item_1"_s), u"/old.rtf"_s);
    QCOMPARE(settings.readString(u"Favourites"_s, u"Item_0"_s), u"/fav.rtf"_s);

    // Writing an empty list has to clear the section as well, otherwise the last entries could
    // never be removed.
    RecentList empty;
    empty.write(settings, u"Recent"_s);
    QVERIFY(settings.valueNames(u"Recent"_s).isEmpty());
}

// Numbers 1 and 2 are missing and must not end the reading early. Item_20 lies beyond the 20
// places 0 to 19 and is ignored, and Item_7 repeats Item_0 in other letters. Three entries are
// left, in the order of their numbers.
void TestRecentList::readsBackInTheSameOrderSkippingGaps() {
    const QString location = m_dir.filePath(u"read.ini"_s);
    {
        SettingsStore settings(location);
        settings.writeString(u"Recent"_s, u"Item_0"_s, u"/top.rtf"_s);
        settings.writeString(u"Recent"_s, u"Item_3"_s, u"/third.rtf"_s);
        settings.writeString(u"Recent"_s, u"Item_19"_s, u"/bottom.rtf"_s);
        settings.writeString(u"Recent"_s, u"Item_20"_s, u"/beyond.rtf"_s);
        // A duplicate further down gives way to the entry above it.
        settings.writeString(u"Recent"_s, u"Item_7"_s, u"/TOP.rtf"_s);
        QVERIFY(settings.save());
    }
    // A new store on the same path, so the values come from the saved file and not from the memory
    // of the first one.
    SettingsStore settings(location);
    RecentList list;
    list.read(settings, u"Recent"_s);
    QCOMPARE(list.items(), (QStringList{u"/top.rtf"_s, u"/third.rtf"_s, u"/bottom.rtf"_s}));

    // A second trip through a store must give the same list, now that the gaps in the numbering
    // are gone.
    SettingsStore copy(m_dir.filePath(u"copy.ini"_s));
    list.write(copy, u"Recent"_s);
    RecentList again;
    again.read(copy, u"Recent"_s);
    QCOMPARE(again.items(), list.items());
}

QUILLSTONE_TEST_GUILESS_MAIN(TestRecentList)
#include "tst_recentlist.moc"
