// One writer per file: a file that another running Quillstone holds is opened
// only as the writer answers, and never saved over; stale locks go unnoticed;
// the lock comes and goes with its document and follows it to a new name;
// where no lock can be written, documents open and save as ever.

#include "core/DocumentLock.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "OtherHolders.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <memory>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Their lock was taken on this morning, shown in the British short form.
const QDateTime kSince(QDate(2024, 3, 14), QTime(9, 26));
// This is kSince as the locale set in init() prints it; change the two together.
const QString kSinceShown = u"14/03/2024 09:26"_s;

// The process that holds a lock, by the first line of its file; 0 for none.
qint64 lockHolder(const QString& document) {
    // toLongLong gives 0 for an empty or non-numeric line, and value(0) never reads past the list,
    // so an odd lock file fails a comparison instead of crashing.
    return readAll(DocumentLock::lockFileName(document)).split('\n').value(0).toLongLong();
}

} // namespace

// Sets two users of one file against each other: this process with its window, and "ann", a
// separate live process whose id is written into a lock file for the document. A test lays out its
// files and locks, calls start(), queues replies in m_ui.answers and m_ui.fileResults, and then
// acts. Afterwards m_ui.calls tells what was asked, and the lock files tell who holds what.
class TestFileInUse : public MainWindowFixture {
    Q_OBJECT

public:
    TestFileInUse()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void init();
    void cleanup();

    void aLiveLockAsksHowToOpen_data();
    void aLiveLockAsksHowToOpen();
    void aReadOnlyDocumentIsNeverSavedOverTheirs();
    void aStaleLockIsTakenOverWithoutAWord_data();
    void aStaleLockIsTakenOverWithoutAWord();
    void theLockGoesWithItsDocument_data();
    void theLockGoesWithItsDocument();
    void saveAsMovesTheLockButNotOntoAFileInUse();
    void tabsHoldingOneFileShareItsLock();
    void whereNoLockCanBeWrittenFilesStillOpenAndSave_data();
    void whereNoLockCanBeWrittenFilesStillOpenAndSave();

private:
    QString file(const QString& name, const QByteArray& content);
    // A lock of a live process of this machine, user "ann", on the file.
    void lockByAnn(const QString& path);
    QString inUse() const;
    DocumentFiles& files() { return m_window->documentFiles(); }
    Workspace& workspace() { return m_window->workspace(); }
    QString tabText(int index) const {
        return m_window->findChild<QTabWidget*>(u"pcDoc"_s)->tabText(index);
    }

    // Made anew for each test and data row, so counts of the folder's files start from nothing.
    std::unique_ptr<QTemporaryDir> m_docs;
    // Started by the first lockByAnn() and kept until cleanup(): once this process ended, its lock
    // would count as stale.
    std::unique_ptr<LiveProcess> m_ann;
};

void TestFileInUse::init() {
    MainWindowFixture::init();
    m_docs = std::make_unique<QTemporaryDir>();
    QVERIFY(m_docs->isValid());
    // The default locale belongs to the whole process. It is set before a test calls start(), so
    // that the date in the question matches kSinceShown, and cleanup() puts the system's back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestFileInUse::cleanup() {
    // The fixture is cleaned up before the folder is removed, so anything it still does with the
    // open documents finds their folder in place.
    MainWindowFixture::cleanup();
    m_ann.reset();
    m_docs.reset();
    QLocale::setDefault(QLocale::system());
}

// Gives the full path, or an empty string when the file could not be written.
QString TestFileInUse::file(const QString& name, const QByteArray& content) {
    const QString path = m_docs->filePath(name);
    return writeFile(path, content) ? path : QString();
}

void TestFileInUse::lockByAnn(const QString& path) {
    if (!m_ann)
        m_ann = std::make_unique<LiveProcess>();
    QVERIFY(m_ann->isRunning());
    LockFileLines lines;
    lines.pid = m_ann->pid();
    // The lock carries the real program name of the process along with its id. Both have to fit
    // for the lock to count as live, as aStaleLockIsTakenOverWithoutAWord shows.
    lines.program = m_ann->program();
    lines.user = u"ann"_s;
    QVERIFY(writeLockFile(DocumentLock::lockFileName(path), lines, kSince));
}

QString TestFileInUse::inUse() const {
    // Caption and text are joined as m_ui.messages() returns them. Both values go into one arg()
    // call, so a percent sign in the host name is not taken for a placeholder.
    return u"File In Use: This file is open in Quillstone on %1 by ann since %2"_s.arg(
        QSysInfo::machineHostName(), kSinceShown);
}

void TestFileInUse::aLiveLockAsksHowToOpen_data() {
    QTest::addColumn<UiServices::Answer>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("readOnly");
    // The buttons are ReadOnlyAnywayCancel, so Yes stands for the first of them and No for the
    // second.
    QTest::newRow("Open Read-Only") << UiServices::Answer::Yes << true << true;
    QTest::newRow("Open Anyway") << UiServices::Answer::No << true << false;
    QTest::newRow("Cancel") << UiServices::Answer::Cancel << false << false;
}

void TestFileInUse::aLiveLockAsksHowToOpen() {
    QFETCH(UiServices::Answer, answer);
    QFETCH(bool, opened);
    QFETCH(bool, readOnly);
    const QString path = file(u"Novel.rtf"_s, "{\\rtf1 Their words.\\par}");
    lockByAnn(path);
    const QByteArray theirLock = readAll(DocumentLock::lockFileName(path));
    start();
    m_ui.answers << answer;
    files().OpenFile(path);

    QCOMPARE(m_ui.messages(), QStringList{inUse()});
    QCOMPARE(m_ui.calls.first().buttons, UiServices::Buttons::ReadOnlyAnywayCancel);
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Warning);
    // One slot in every case: an opened file takes the place of the start document, and after
    // Cancel that document stays, with no file name.
    QCOMPARE(workspace().slotCount(), 1);
    QCOMPARE(workspace().slot(0).document->fileName(), opened ? path : QString());
    QCOMPARE(m_window->recentFiles().items(), opened ? QStringList{path} : QStringList());
    // Their lock stays theirs whatever the answer.
    QCOMPARE(readAll(DocumentLock::lockFileName(path)), theirLock);
    if (!opened)
        return;

    RichEdit* editor = workspace().currentEditor();
    QCOMPARE(editor->text(), u"Their words."_s);
    QCOMPARE(editor->isReadOnly(), readOnly);
    QCOMPARE(workspace().currentPad()->isReadOnly(), readOnly);
    QCOMPARE(tabText(0), readOnly ? u"Novel.rtf (Read-Only)"_s : u"Novel.rtf"_s);
    // A job that keeps the writer waiting leaves it as it was.
    m_window->SetBusy(true);
    m_window->SetBusy(false);
    QCOMPARE(editor->isReadOnly(), readOnly);

    // Typed keys obey the read-only state, so only the document opened anyway becomes modified.
    QTest::keyClicks(editor, u"Mine. "_s);
    QCOMPARE(editor->modified(), !readOnly);
    // Saving succeeds either way and asks nothing more. The read-only document has no change to
    // write, while the one opened anyway is written over the file although the other lock still
    // stands.
    QVERIFY(files().SaveCurrent());
    QCOMPARE(readAll(path).contains("Mine."), !readOnly);
    QCOMPARE(m_ui.calls.size(), 1);
}

void TestFileInUse::aReadOnlyDocumentIsNeverSavedOverTheirs() {
    const QByteArray theirs = "{\\rtf1 Their words.\\par}";
    const QString path = file(u"Novel.rtf"_s, theirs);
    lockByAnn(path);
    const QByteArray theirLock = readAll(DocumentLock::lockFileName(path));
    start();
    m_ui.answers << UiServices::Answer::Yes;
    files().OpenFile(path);
    // The insert commands write into a read-only editor as well.
    workspace().currentEditor()->setSelText(u"Mine. "_s);
    workspace().currentPad()->setSelText(u"my notes"_s);
    QVERIFY(workspace().currentEditor()->modified());
    // Drops the question from opening, so that the first call seen below is the save dialog.
    m_ui.calls.clear();

    // Save asks for a name; their file's own is refused.
    m_ui.fileResults << chosenFile(path);
    QVERIFY(!files().SaveCurrent());
    QCOMPARE(m_ui.calls.first().kind, u"save"_s);
    QCOMPARE(m_ui.messages(), QStringList{inUse() + u"\n\nPlease save it under another name."_s});
    QCOMPARE(readAll(path), theirs);
    // The pad's notes are saved beside their document, with _Pad.txt in place of the extension. A
    // refused save must not leave them next to the other user's file.
    QVERIFY(!QFile::exists(m_docs->filePath(u"Novel_Pad.txt"_s)));
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    QVERIFY(workspace().slot(0).document->readOnly());

    // Nor do the notes go into their file at the close: the writer is asked.
    m_ui.calls.clear();
    // Cancel keeps the document open with its unsaved notes, hence the one slot counted below.
    m_ui.answers << UiServices::Answer::Cancel;
    m_window->commands().action(u"miClose")->trigger();
    QCOMPARE(m_ui.messages().size(), 1);
    QVERIFY(m_ui.messages().first().startsWith(u"File Not Saved: "_s));
    QVERIFY(!QFile::exists(m_docs->filePath(u"Novel_Pad.txt"_s)));
    QCOMPARE(workspace().slotCount(), 1);

    // Under a name of its own it is the writer's document like any other.
    const QString copy = m_docs->filePath(u"My copy.rtf"_s);
    m_ui.fileResults << chosenFile(copy);
    QVERIFY(files().SaveCurrent());
    QVERIFY(readAll(copy).contains("Mine."));
    QCOMPARE(readAll(m_docs->filePath(u"My copy_Pad.txt"_s)), QByteArray("my notes"));
    QCOMPARE(readAll(path), theirs);
    QCOMPARE(readAll(DocumentLock::lockFileName(path)), theirLock);
    QCOMPARE(lockHolder(copy), QCoreApplication::applicationPid());
    // The new name ends the read-only state for the document, its editor and its pad alike, and
    // the mark on the tab goes too.
    QVERIFY(!workspace().slot(0).document->readOnly());
    QVERIFY(!workspace().currentEditor()->isReadOnly());
    QVERIFY(!workspace().currentPad()->isReadOnly());
    QCOMPARE(tabText(0), u"My copy.rtf"_s);
}

void TestFileInUse::aStaleLockIsTakenOverWithoutAWord_data() {
    QTest::addColumn<bool>("processGone");
    QTest::newRow("its process is gone") << true;
    QTest::newRow("its process id is another program's now") << false;
}

void TestFileInUse::aStaleLockIsTakenOverWithoutAWord() {
    QFETCH(bool, processGone);
    const QString path = file(u"Novel.rtf"_s, "{\\rtf1 words\\par}");
    LiveProcess other;
    LockFileLines lines;
    // The first row uses the id of a process that has ended. The second uses a running process,
    // but the lock names quillstone as its program, which that process is not, so a live id alone
    // does not keep a lock alive.
    lines.pid = processGone ? endedProcessId() : other.pid();
    lines.program = u"quillstone"_s;
    lines.user = u"ann"_s;
    // An id of 0 would mean that the helper process gave none, and the row would then prove
    // nothing.
    QVERIFY(lines.pid > 0);
    QVERIFY(writeLockFile(DocumentLock::lockFileName(path), lines, kSince));
    start();
    files().OpenFile(path);
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    QVERIFY(!workspace().currentEditor()->isReadOnly());
    QCOMPARE(lockHolder(path), QCoreApplication::applicationPid());
}

void TestFileInUse::theLockGoesWithItsDocument_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Close File") << u"close"_s;
    QTest::newRow("the window closed") << u"quit"_s;
    QTest::newRow("the start document giving way") << u"give way"_s;
}

void TestFileInUse::theLockGoesWithItsDocument() {
    QFETCH(QString, how);
    const QString first = file(u"first.rtf"_s, "{\\rtf1 first\\par}");
    const QString second = file(u"second.txt"_s, "second");
    start();
    files().OpenFile(first);
    files().OpenFile(second);
    QCOMPARE(lockHolder(first), QCoreApplication::applicationPid());
    QCOMPARE(lockHolder(second), QCoreApplication::applicationPid());

    if (how == u"close"_s) {
        // Closing slot 0 moves the second document down to index 0, so the later close acts on
        // that one.
        workspace().activateSlot(0);
        m_window->commands().action(u"miClose")->trigger();
        QVERIFY(!QFile::exists(DocumentLock::lockFileName(first)));
        // The document moving into its place keeps its own.
        QCOMPARE(workspace().slot(0).document->fileName(), second);
        QCOMPARE(lockHolder(second), QCoreApplication::applicationPid());
        m_window->commands().action(u"miClose")->trigger();
        QVERIFY(!QFile::exists(DocumentLock::lockFileName(second)));
    } else if (how == u"quit"_s) {
        QVERIFY(m_window->close());
        // The window is destroyed as well before the folder is looked at, so what it does on its
        // way out is included.
        m_window.reset();
        QVERIFY(!QFile::exists(DocumentLock::lockFileName(first)));
        QVERIFY(!QFile::exists(DocumentLock::lockFileName(second)));
    } else {
        // The first file took the start document's place; its lock stays.
        QCOMPARE(workspace().slotCount(), 2);
        QCOMPARE(workspace().slot(0).document->fileName(), first);
        QCOMPARE(lockHolder(first), QCoreApplication::applicationPid());
    }
    // Two documents and their two locks make 4 while both are open, and 2 once the locks are gone.
    // Hidden files are counted too, so any other leftover would show.
    QCOMPARE(QDir(m_docs->path()).entryList(QDir::Hidden | QDir::Files).size(),
             how == u"give way"_s ? 4 : 2);
}

void TestFileInUse::saveAsMovesTheLockButNotOntoAFileInUse() {
    const QString path = file(u"draft.rtf"_s, "{\\rtf1 draft\\par}");
    const QByteArray theirs = "{\\rtf1 theirs\\par}";
    const QString taken = file(u"taken.rtf"_s, theirs);
    lockByAnn(taken);
    start();
    files().OpenFile(path);
    const QString renamed = m_docs->filePath(u"final.rtf"_s);
    m_ui.fileResults << chosenFile(renamed);
    QVERIFY(files().miSaveAsClick());
    QVERIFY(!QFile::exists(DocumentLock::lockFileName(path)));
    QCOMPARE(lockHolder(renamed), QCoreApplication::applicationPid());

    // Typing makes the document modified, so the check below can tell that the refused save did
    // not clear that state.
    QTest::keyClicks(workspace().currentEditor(), u"more "_s);
    m_ui.fileResults << chosenFile(taken);
    QVERIFY(!files().miSaveAsClick());
    // Refused before the overwrite question: nothing to overwrite here.
    QCOMPARE(m_ui.messages(), QStringList{inUse() + u"\n\nPlease save it under another name."_s});
    QCOMPARE(m_ui.calls.last().buttons, UiServices::Buttons::Ok);
    QCOMPARE(readAll(taken), theirs);
    QCOMPARE(workspace().slot(0).document->fileName(), renamed);
    QVERIFY(workspace().currentEditor()->modified());
    // A refused Save As changes neither side: this document keeps the lock on its present name,
    // and ann keeps hers.
    QCOMPARE(lockHolder(renamed), QCoreApplication::applicationPid());
    QCOMPARE(lockHolder(taken), m_ann->pid());
}

void TestFileInUse::tabsHoldingOneFileShareItsLock() {
    const QString path = file(u"shared.rtf"_s, "{\\rtf1 shared\\par}");
    start();
    // An untouched start document would give way to the opened file. With text in it, it stays in
    // slot 0 and the file opens in slot 1.
    QTest::keyClicks(workspace().currentEditor(), u"start "_s);
    files().OpenFile(path);
    // The untitled document is saved over the open file, after the question.
    workspace().activateSlot(0);
    m_ui.fileResults << chosenFile(path);
    m_ui.answers << UiServices::Answer::Yes;
    QVERIFY(files().miSaveAsClick());
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    QCOMPARE(workspace().slot(1).document->fileName(), path);

    // The tab that took the lock goes first; the other still holds the file.
    workspace().activateSlot(1);
    m_window->commands().action(u"miClose")->trigger();
    QCOMPARE(workspace().slotCount(), 1);
    // The lock belongs to the file, not to the tab that took it, so it is released only when the
    // last tab holding the file closes.
    QCOMPARE(lockHolder(path), QCoreApplication::applicationPid());
    m_window->commands().action(u"miClose")->trigger();
    QVERIFY(!QFile::exists(DocumentLock::lockFileName(path)));
}

void TestFileInUse::whereNoLockCanBeWrittenFilesStillOpenAndSave_data() {
    QTest::addColumn<QString>("place");
    QTest::newRow("read-only folder") << u"read-only"_s;
    QTest::newRow("a name too long for a lock beside it") << u"long name"_s;
    QTest::newRow("a folder in the lock's place") << u"folder"_s;
}

void TestFileInUse::whereNoLockCanBeWrittenFilesStillOpenAndSave() {
    QFETCH(QString, place);
    // The trouble is confined to a folder inside m_docs, which leaves m_docs itself writable for
    // the copy saved later.
    QVERIFY(QDir(m_docs->path()).mkdir(u"disc"_s));
    const QString disc = m_docs->filePath(u"disc"_s);
    // Without its write permission the folder could not be emptied when m_docs is removed. The
    // guard runs on every way out, an early return from a failed check or a skip included.
    const auto writable = qScopeGuard([&disc] {
        QFile::setPermissions(disc, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
    });
    // The longest name a folder takes is 255 bytes; the lock's is 8 more.
    const QString name = place == u"long name"_s ? QString(244, u'n') + u".rtf"_s : u"Novel.rtf"_s;
    const QString path = disc + u'/' + name;
    QVERIFY(writeFile(path, "{\\rtf1 words\\par}"));
    if (place == u"read-only"_s) {
        QVERIFY(QFile::setPermissions(disc, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // A superuser can write whatever the permissions say, so the probe finds out whether the
        // folder really refuses new files.
        if (QFile(disc + u"/probe"_s).open(QIODevice::WriteOnly))
            QSKIP("Running with rights that write into any folder");
    } else if (place == u"folder"_s) {
        // A folder that already has the lock's name keeps a file of that name from being created.
        QVERIFY(QDir().mkpath(DocumentLock::lockFileName(path)));
    }
    // Taken after the place is prepared, so an equal listing later proves that opening left
    // nothing behind, not even a hidden file.
    const QStringList before = QDir(disc).entryList(QDir::Hidden | QDir::AllEntries);
    start();
    files().OpenFile(path);
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    QVERIFY(!workspace().currentEditor()->isReadOnly());
    QCOMPARE(QDir(disc).entryList(QDir::Hidden | QDir::AllEntries), before);

    QTest::keyClicks(workspace().currentEditor(), u"new "_s);
    if (place == u"read-only"_s) {
        // Not here, then, but under a name elsewhere, which locks as usual.
        const QString copy = m_docs->filePath(u"copy.rtf"_s);
        m_ui.fileResults << chosenFile(copy);
        QVERIFY(files().miSaveAsClick());
        QVERIFY(readAll(copy).contains("new words"));
        QCOMPARE(lockHolder(copy), QCoreApplication::applicationPid());
    } else {
        // With a name too long for a lock or a folder in its place, the document itself can still
        // be written, so a plain save works and asks nothing.
        QVERIFY(files().SaveCurrent());
        QVERIFY(readAll(path).contains("new words"));
        QVERIFY(m_ui.calls.isEmpty());
    }
}

QUILLSTONE_TEST_MAIN(TestFileInUse)
#include "tst_fileinuse.moc"
