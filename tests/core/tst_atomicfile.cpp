// Writing a file whole or not at all: what is written is read back before
// it replaces anything, a file keeps its permissions and its link, and a
// failed write leaves the old file and no stray copy behind.

#include "core/AtomicFile.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened yields a marker instead of an empty array. Without it, a missing
// file would pass in the row that expects empty content.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesNewAndReplacesOldFiles_data();
    void writesNewAndReplacesOldFiles();
    void longestNameStillWrites();
    void keepsThePermissionsOfTheFileItReplaces();
    void writesThroughASymbolicLink();
    void copyThatDoesNotReadBackKeepsTheOldFile();
    void folderThatIsAFileFailsWithAReason();
};

// An empty "old" means that no file is there beforehand, because the test skips its first write
// then. The two rows with a longer and a shorter text show that no tail of the old content is left
// and that nothing is cut to the old length.
void TestAtomicFile::writesNewAndReplacesOldFiles_data() {
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("new file") << QByteArray() << QByteArray("words");
    QTest::newRow("longer than before") << QByteArray("a") << QByteArray("a whole chapter");
    QTest::newRow("shorter than before") << QByteArray("a whole chapter") << QByteArray("a");
    QTest::newRow("emptied") << QByteArray("something") << QByteArray();
}

// A name as long as the system allows leaves no room for a longer one: the
// temporary copy's name must be shorter.
void TestAtomicFile::longestNameStillWrites() {
    QTemporaryDir dir;
    // 251 letters and the 4 of ".rtf" make 255, the usual limit for one file name. The first write
    // creates the file and the second replaces it, so both paths have to manage with a shorter
    // temporary name.
    const QString path = dir.filePath(QString(251, u'n') + u".rtf"_s);
    QVERIFY(AtomicFile::write(path, "old"));
    QVERIFY(AtomicFile::write(path, "new"));
    QCOMPARE(contentsOf(path), QByteArray("new"));
}

void TestAtomicFile::writesNewAndReplacesOldFiles() {
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"novel.rtf"_s);
    if (!old.isEmpty())
        QVERIFY(AtomicFile::write(path, old));
    QVERIFY(AtomicFile::write(path, bytes));
    QCOMPARE(contentsOf(path), bytes);
    // QDir::Hidden is needed so that a leftover copy whose name starts with a dot would be listed
    // too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"novel.rtf"_s});
}

void TestAtomicFile::keepsThePermissionsOfTheFileItReplaces() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"shared.rtf"_s);
    QVERIFY(AtomicFile::write(path, "old"));
    // This must hold before the change below. Others can read the new file, so their missing read
    // right at the end can only come from the permissions set here.
    QVERIFY(QFile::permissions(path).testFlag(QFileDevice::ReadOther));
    // This is mode 0660. It differs from what the new file had, so a replacement that merely took
    // the default permissions would not match.
    const QFileDevice::Permissions chosen = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    QVERIFY(QFile::setPermissions(path, chosen));
    QVERIFY(AtomicFile::write(path, "new"));
    // Owner, group and others; Qt adds the current user's own flags.
    QCOMPARE(QFile::permissions(path) & 0x7077, chosen & 0x7077);
}

void TestAtomicFile::writesThroughASymbolicLink() {
    QTemporaryDir dir;
    const QString real = dir.filePath(u"real.rtf"_s);
    const QString link = dir.filePath(u"link.rtf"_s);
    QVERIFY(AtomicFile::write(real, "old"));
    QVERIFY(QFile::link(real, link));
    QVERIFY(AtomicFile::write(link, "new"));
    // If the write had replaced the link itself, link.rtf would now be a plain file and real.rtf
    // would still say "old". The two checks together rule that out.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentsOf(real), QByteArray("new"));
}

void TestAtomicFile::copyThatDoesNotReadBackKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"novel.rtf"_s);
    QVERIFY(AtomicFile::write(path, "the old words"));
    // The hook gets the path of the temporary copy and overwrites its first byte, so "the new
    // words" becomes "#he new words". The length stays the same, so comparing sizes would not
    // notice it. ReadWrite opens the file without emptying it, and the QFile closes, and so
    // flushes, as the hook returns.
    AtomicFile::setTamperForTesting([](const QString& temporaryPath) {
        QFile file(temporaryPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write("#");
    });
    // The hook is static and outlives this test. QVERIFY and QCOMPARE return early on failure, so
    // only a guard makes sure that later writes are not spoiled as well.
    const auto untamper = qScopeGuard([] { AtomicFile::setTamperForTesting({}); });
    QString reason;
    QVERIFY(!AtomicFile::write(path, "the new words", &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(contentsOf(path), QByteArray("the old words"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"novel.rtf"_s});
}

void TestAtomicFile::folderThatIsAFileFailsWithAReason() {
    QTemporaryDir dir;
    QVERIFY(AtomicFile::write(dir.filePath(u"book"_s), "a file, not a folder"));
    QString reason;
    // The folder part of this path is a regular file, so nothing can be created below it, whatever
    // rights the test runs with.
    QVERIFY(!AtomicFile::write(dir.filePath(u"book/novel.rtf"_s), "words", &reason));
    QVERIFY(!reason.isEmpty());
}

QUILLSTONE_TEST_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
