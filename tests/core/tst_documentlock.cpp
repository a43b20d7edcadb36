// The lock beside a document: where it lies, taking and letting it go, who
// holds it, stale locks taken over, and places where no lock can be had.

#include "core/DocumentLock.h"
#include "OtherHolders.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A fixed moment in whole minutes. It is handed to writeLockFile and expected back unchanged as
// the holder's "since".
const QDateTime kSince(QDate(2024, 3, 14), QTime(9, 26));

// The first line of a lock file holds the process id in decimal, so callers compare it with
// QString::number of an id.
QString pidLine(const QString& lockFile) {
    return QString::fromUtf8(readAll(lockFile).split('\n').value(0));
}

} // namespace

// Every test works on a folder of its own, which is why the same document name can be used again
// and again without one test's lock being seen by the next.
class TestDocumentLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void liesBesideTheDocument_data();
    void liesBesideTheDocument();
    void isTakenAndLetGo();
    void thisProcessHoldingItCountsAsOurs();
    void staleLocksAreTakenOver_data();
    void staleLocksAreTakenOver();
    void liveLocksOfOthersAreReported_data();
    void liveLocksOfOthersAreReported();
    void whereNoLockCanBeHadThereIsNone_data();
    void whereNoLockCanBeHadThereIsNone();

private:
    QString document(const QString& name) const { return m_dir->filePath(name); }

    // Held by pointer so that init() can put a new folder in its place. Letting the old one go
    // deletes it with whatever locks were left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and, for those with data, before each row.
void TestDocumentLock::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDocumentLock::liesBesideTheDocument_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("lock");
    QTest::newRow("with extension") << u"/a/b/Novel.rtf"_s << u"/a/b/.~lock.Novel.rtf#"_s;
    QTest::newRow("spaces, no extension") << u"/a/b/My draft"_s << u"/a/b/.~lock.My draft#"_s;
    // The document's own leading dot is kept after the prefix, which gives two dots in a row.
    QTest::newRow("hidden") << u"/a/.notes.txt"_s << u"/a/.~lock..notes.txt#"_s;
    QTest::newRow("a dot in the folder") << u"/a.d/plan"_s << u"/a.d/.~lock.plan#"_s;
}

// Only the path is worked out here; the folders named in the rows need not exist.
void TestDocumentLock::liesBesideTheDocument() {
    QFETCH(QString, document);
    QFETCH(QString, lock);
    QCOMPARE(DocumentLock::lockFileName(document), lock);
}

void TestDocumentLock::isTakenAndLetGo() {
    const QString path = document(u"Novel.rtf"_s);
    const QString lockFile = m_dir->filePath(u".~lock.Novel.rtf#"_s);
    {
        // Making the object takes nothing yet; the lock is first asked for by tryLock().
        DocumentLock lock(path);
        QVERIFY(!lock.isLocked());
        QCOMPARE(lock.tryLock(), DocumentLock::Outcome::Taken);
        QVERIFY(lock.isLocked());
        QCOMPARE(lock.fileName(), lockFile);
        QCOMPARE(pidLine(lockFile), QString::number(QCoreApplication::applicationPid()));
        // Asking again while holding it changes nothing.
        QCOMPARE(lock.tryLock(), DocumentLock::Outcome::Taken);
        QVERIFY(QFile::exists(lockFile));
    }
    // No call let the lock go, so it is the destructor at the end of the block that removed the
    // file.
    QVERIFY(!QFile::exists(lockFile));
    // Let go, it is free for the next one.
    DocumentLock again(path);
    QCOMPARE(again.tryLock(), DocumentLock::Outcome::Taken);
}

void TestDocumentLock::thisProcessHoldingItCountsAsOurs() {
    // The holder's name is expected to be this value, so it is set before the first lock is taken.
    // It stays set for the tests that run after this one.
    qputenv("USER", "mary");
    const QString path = document(u"Novel.rtf"_s);
    DocumentLock first(path);
    QCOMPARE(first.tryLock(), DocumentLock::Outcome::Taken);
    // The time a lock was taken is the modification time of its file, so it is read here to
    // compare with what the second object reports.
    const QDateTime taken = QFileInfo(first.fileName()).lastModified();

    DocumentLock second(path);
    // Two objects in one process do not share the lock. The second is told HeldHere rather than
    // HeldElsewhere, stays unlocked, and can still say who holds it.
    QCOMPARE(second.tryLock(), DocumentLock::Outcome::HeldHere);
    QVERIFY(!second.isLocked());
    QCOMPARE(second.holder().user, u"mary"_s);
    QCOMPARE(second.holder().host, QSysInfo::machineHostName());
    QCOMPARE(second.holder().pid, QCoreApplication::applicationPid());
    QCOMPARE(second.holder().since, taken);
    QVERIFY(qAbs(taken.secsTo(QDateTime::currentDateTime())) < 60);

    // The second object going leaves the first one's lock in place.
    const QString lockFile = first.fileName();
    // A pointer lets reset() run the destructor at this point, while the first object is still
    // alive. An object whose tryLock() did not give Taken must not remove the file as it goes.
    std::unique_ptr<DocumentLock> gone = std::make_unique<DocumentLock>(path);
    QCOMPARE(gone->tryLock(), DocumentLock::Outcome::HeldHere);
    gone.reset();
    QVERIFY(QFile::exists(lockFile));
    QVERIFY(first.isLocked());
}

void TestDocumentLock::staleLocksAreTakenOver_data() {
    QTest::addColumn<QString>("holder");
    QTest::newRow("its process is gone") << u"ended"_s;
    QTest::newRow("its process id is another program's now") << u"reused"_s;
    QTest::newRow("this machine started again since") << u"rebooted"_s;
}

// Each row leaves one sign that the lock is stale. For "ended" the process id is no longer
// running. For "reused" the id is alive but belongs to a program other than the one named. For
// "rebooted" both id and program fit a live process, and only the boot id differs.
void TestDocumentLock::staleLocksAreTakenOver() {
    QFETCH(QString, holder);
    // Must stay alive until the lock has been tried, because two of the rows rely on its process
    // id being in use.
    LiveProcess live;
    QVERIFY(live.isRunning());
    LockFileLines lines;
    lines.user = u"ann"_s;
    if (holder == u"ended"_s) {
        lines.pid = endedProcessId();
        lines.program = u"quillstone"_s;
    } else if (holder == u"reused"_s) {
        lines.pid = live.pid();
        lines.program = u"quillstone"_s;
    } else {
        lines.pid = live.pid();
        lines.program = live.program();
        lines.bootId = "00000000-0000-0000-0000-000000000000";
    }
    // Setting up the row has to have given a real process id, or the lock file would not describe
    // the case that is meant.
    QVERIFY(lines.pid > 0);
    const QString path = document(u"Novel.rtf"_s);
    const QString lockFile = DocumentLock::lockFileName(path);
    QVERIFY(writeLockFile(lockFile, lines, kSince));

    DocumentLock lock(path);
    QCOMPARE(lock.tryLock(), DocumentLock::Outcome::Taken);
    QCOMPARE(pidLine(lockFile), QString::number(QCoreApplication::applicationPid()));
    // The first line alone would not show whether the rest was replaced too. The old holder's name
    // must be gone from the whole file.
    QVERIFY(!readAll(lockFile).contains("user:ann"));
}

void TestDocumentLock::liveLocksOfOthersAreReported_data() {
    QTest::addColumn<bool>("otherMachine");
    QTest::addColumn<QString>("user"); // empty: not stored in the lock
    QTest::addColumn<QDateTime>("since");
    QTest::newRow("another process here") << false << u"ann"_s << kSince;
    QTest::newRow("another machine") << true << u"ann"_s << kSince;
    // That writer may have left it open for years; it still stands.
    QTest::newRow("another machine, long ago")
        << true << u"ann"_s << QDateTime(QDate(2001, 1, 2), QTime(3, 4));
    QTest::newRow("no user stored: the file's owner") << true << QString() << kSince;
}

// The row for another process here matches a live process in both id and program. The rows for
// another machine name a program that does not fit the live id, which on this machine would make
// the lock stale. There it must not count, because the lock carries a different machine id.
void TestDocumentLock::liveLocksOfOthersAreReported() {
    QFETCH(bool, otherMachine);
    QFETCH(QString, user);
    QFETCH(QDateTime, since);
    LiveProcess live;
    QVERIFY(live.isRunning());
    LockFileLines lines;
    lines.user = user;
    if (otherMachine) {
        // Its process ids mean nothing here, even one of a live process.
        lines.pid = live.pid();
        lines.program = u"quillstone"_s;
        lines.host = u"far-away"_s;
        lines.machineId = "0123456789abcdef0123456789abcdef";
        lines.bootId = "11111111-2222-3333-4444-555555555555";
    } else {
        lines.pid = live.pid();
        lines.program = live.program();
    }
    const QString path = document(u"Novel.rtf"_s);
    const QString lockFile = DocumentLock::lockFileName(path);
    QVERIFY(writeLockFile(lockFile, lines, since));
    // The bytes are kept so that the checks below can show that a refused tryLock() rewrote
    // nothing.
    const QByteArray before = readAll(lockFile);

    DocumentLock lock(path);
    QCOMPARE(lock.tryLock(), DocumentLock::Outcome::HeldElsewhere);
    QVERIFY(!lock.isLocked());
    const DocumentLock::Holder& holder = lock.holder();
    QCOMPARE(holder.host, lines.host);
    QCOMPARE(holder.pid, live.pid());
    QCOMPARE(holder.since, since);
    // With no user stored, the name comes from the owner of the lock file, here the account
    // running the test.
    QCOMPARE(holder.user, user.isEmpty() ? QFileInfo(lockFile).owner() : user);
    QVERIFY(!holder.user.isEmpty());
    // Their lock stays theirs, and goes on standing after ours is gone.
    QCOMPARE(readAll(lockFile), before);
    // This object lives only until the end of the statement, so the comparison after it also
    // covers what its destructor does to a lock it never had.
    QCOMPARE(DocumentLock(path).tryLock(), DocumentLock::Outcome::HeldElsewhere);
    QCOMPARE(readAll(lockFile), before);
}

void TestDocumentLock::whereNoLockCanBeHadThereIsNone_data() {
    QTest::addColumn<QString>("place");
    QTest::newRow("read-only folder") << u"read-only"_s;
    QTest::newRow("a name too long for a lock beside it") << u"long name"_s;
    QTest::newRow("a folder in the lock's place") << u"folder"_s;
    // Another program's lock under the same name is not ours to remove.
    QTest::newRow("a lock that names no process") << u"foreign"_s;
}

// Each place rules out a lock in its own way, and the answer must be NotPossible, not a holder.
// For the long name, 244 letters and ".rtf" make 248, which a folder accepts. The lock's name adds
// 8 and comes to 256, one more than the 255 allowed.
void TestDocumentLock::whereNoLockCanBeHadThereIsNone() {
    QFETCH(QString, place);
    QString path = document(u"Novel.rtf"_s);
    // The first line does not begin with a process id, so there is nothing to test for being
    // alive, and the file has to be left as it is.
    const QByteArray foreign = "Ann Writer,far-away,ann,14.03.2024 09:26,file:///home/ann;\n";
    const QString disc = m_dir->filePath(u"disc"_s);
    // Whatever happens, the folder can be cleared away again.
    const auto writable = qScopeGuard([&disc] {
        QFile::setPermissions(disc, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
    });
    if (place == u"read-only"_s) {
        QVERIFY(QDir(m_dir->path()).mkdir(u"disc"_s));
        // Without the write right no file can be created in the folder, while names in it can
        // still be looked up.
        QVERIFY(QFile::setPermissions(disc, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Permission bits do not hold back a process with root rights. It would get the lock after
        // all, so the row is skipped when a trial file can be created.
        if (QFile(disc + u"/probe"_s).open(QIODevice::WriteOnly))
            QSKIP("Running with rights that write into any folder");
        path = disc + u"/Novel.rtf"_s;
    } else if (place == u"long name"_s) {
        // The longest name a folder takes is 255 bytes; the lock's is 8 more.
        path = document(QString(244, u'n') + u".rtf"_s);
    } else if (place == u"folder"_s) {
        QVERIFY(QDir().mkpath(DocumentLock::lockFileName(path)));
    } else {
        QFile file(DocumentLock::lockFileName(path));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(foreign) == foreign.size());
    }

    DocumentLock lock(path);
    QCOMPARE(lock.tryLock(), DocumentLock::Outcome::NotPossible);
    QVERIFY(!lock.isLocked());
    // NotPossible must not leave details of a holder behind, since nobody was found to hold the
    // lock.
    QVERIFY(lock.holder().host.isEmpty());
    if (place == u"foreign"_s)
        QCOMPARE(readAll(DocumentLock::lockFileName(path)), foreign);
    if (place == u"folder"_s)
        QVERIFY(QFileInfo(DocumentLock::lockFileName(path)).isDir());
}

QUILLSTONE_TEST_GUILESS_MAIN(TestDocumentLock)
#include "tst_documentlock.moc"
