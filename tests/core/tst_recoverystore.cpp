// The recovery journal's files: an entry written whole and read back, a
// folder whose copy still runs is never offered, and a clean end leaves
// nothing behind.

#include "core/RecoveryStore.h"
#include "TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRecoveryStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folderOfARunningCopyIsNeverOffered();
    void entriesOfACopyThatIsGoneAreReadBack();
    void aCleanEndLeavesNothing();
};

namespace {

RecoveryStore::Entry entry(const QString& path, const QByteArray& content) {
    RecoveryStore::Entry made;
    made.originalPath = path;
    made.tab = 1;
    made.changed = QDateTime(QDate(2026, 12, 16), QTime(6, 30), Qt::UTC);
    made.content = content;
    made.padText = u"notes \u00e9t\u00e9"_s;
    return made;
}

} // namespace

void TestRecoveryStore::folderOfARunningCopyIsNeverOffered() {
    QTemporaryDir root;
    const RecoveryStore running(root.path());
    QVERIFY(running.isUsable());
    QVERIFY(running.write(u"1"_s, entry(u"/a/novel.rtf"_s, "{\\rtf1 words}")));
    const RecoveryStore next(root.path());
    QVERIFY(next.orphanedEntries().isEmpty());
}

// A copy that ended without a clean end leaves its folder with a lock no
// process holds; here the store goes without removeAll, which lets its lock
// go and keeps its entries. (A lock left by a killed process is the kill
// test's.)
void TestRecoveryStore::entriesOfACopyThatIsGoneAreReadBack() {
    QTemporaryDir root;
    QString gone;
    {
        RecoveryStore crashed(root.path());
        QVERIFY(crashed.write(u"7"_s, entry(u"/a/novel rtf%.rtf"_s, "{\\rtf1 words}")));
        RecoveryStore::Entry untitled = entry({}, "plain words");
        untitled.rtf = false;
        QVERIFY(crashed.write(u"8"_s, untitled));
        // An entry whose text never reached the disk whole is not offered.
        QVERIFY(crashed.write(u"9"_s, entry({}, "cut off")));
        QVERIFY(QFile::remove(QDir(crashed.ownFolder()).filePath(u"9.rtf"_s)));
        gone = crashed.ownFolder();
    }
    const RecoveryStore next(root.path());
    const QList<RecoveryStore::Entry> found = next.orphanedEntries();
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).originalPath, u"/a/novel rtf%.rtf"_s);
    QCOMPARE(found.at(0).content, QByteArray("{\\rtf1 words}"));
    QCOMPARE(found.at(0).padText, u"notes \u00e9t\u00e9"_s);
    QCOMPARE(found.at(0).tab, 1);
    QCOMPARE(found.at(0).changed, QDateTime(QDate(2026, 12, 16), QTime(6, 30), Qt::UTC));
    QVERIFY(found.at(1).originalPath.isEmpty());
    QVERIFY(!found.at(1).rtf);
    RecoveryStore::discard(found);
    QVERIFY(!QDir(gone).exists());
}

void TestRecoveryStore::aCleanEndLeavesNothing() {
    QTemporaryDir root;
    RecoveryStore store(root.path());
    QVERIFY(store.write(u"1"_s, entry({}, "words")));
    store.remove(u"1"_s);
    QCOMPARE(QDir(store.ownFolder()).entryList(QDir::Files), QStringList{u"owner.lock"_s});
    store.removeAll();
    QVERIFY(QDir(root.path()).isEmpty());
}

QUILLSTONE_TEST_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
