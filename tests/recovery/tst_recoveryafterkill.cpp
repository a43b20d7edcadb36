// The program is started as a process, typed into, and killed once its
// journal holds the work, as a crash or a power cut would end it. At the
// next start every word comes back, or goes only when the writer says so.

#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "recovery/JournalChanges.h"
#include "recovery/RecoverDialog.h"
#include "recovery/RecoveryJournal.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfReader.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <csignal>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kTitledWords = "the harbour lights went out";
const QByteArray kUntitledWords = "a letter never sent";
const QByteArray kPadWords = "ask about the lighthouse keeper";

// Everything under folder, the bytes of every file run together.
QByteArray everythingIn(const QString& folder) {
    QByteArray all;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

} // namespace

class TestRecoveryAfterKill : public MainWindowFixture {
    Q_OBJECT

public:
    TestRecoveryAfterKill()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void init();
    void cleanup();

    void workOfAKilledProgramComesBackAsChosen_data();
    void workOfAKilledProgramComesBackAsChosen();
    void keysTypedJustBeforeAKillComeBack_data();
    void keysTypedJustBeforeAKillComeBack();
    void anAutoWordMadeASecondBeforeAKillIsKept();
    void filesAreWholeAfterAKillAtAnyMoment();

private:
    // Starts the program on script, waits until it has carried the script
    // out (its last line marks that) and, after waitMs more, kills it.
    // False when it never got there.
    bool runAndKill(const QByteArray& script, int waitMs);
    // Starts the program on script and kills it killMs after it started,
    // wherever it is then. False when it could not be started.
    bool startAndKillAfter(const QByteArray& script, int killMs);
    void startProgram(const QString& scriptFile);
    // Moves the dead copy's journal where the next window looks; its path.
    QString takeOverJournal();
    // Starts a window that recovers what the killed program left.
    void recoverAll();
    QDir process() const { return QDir(m_dir.filePath(u"process"_s)); }
    // Starts the program, types into a titled and an untitled document and
    // a Pad, waits for the journal and kills it. Returns its journal's
    // folder, moved to where this test's windows keep theirs.
    QString killAfterTyping();
    QString recoveryFolder() const { return m_dir.filePath(u"Recovery"_s); }

    QString m_novel;
    QProcess m_program;
};

void TestRecoveryAfterKill::init() {
    MainWindowFixture::init();
    QDir(recoveryFolder()).removeRecursively();
    process().removeRecursively();
    m_novel = m_dir.filePath(u"novel.rtf"_s);
    QVERIFY(writeFile(m_novel, "{\\rtf1\\ansi Chapter One\\par}"));
}

void TestRecoveryAfterKill::cleanup() {
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    MainWindowFixture::cleanup();
}

QString TestRecoveryAfterKill::killAfterTyping() {
    QDir().mkpath(process().filePath(u"config"_s));
    const QString script = process().filePath(u"script"_s);
    writeFixture(script, "open " + m_novel.toUtf8() + "\ntype " + kTitledWords + "\npad " +
                             kPadWords + "\nnew\ntype " + kUntitledWords + "\n");
    startProgram(script);
    if (!m_program.waitForStarted())
        return {};

    const QString journal = process().filePath(u"data/Quillstone/Recovery"_s);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        const QByteArray all = everythingIn(journal);
        if (all.contains(kTitledWords) && all.contains(kUntitledWords) && all.contains(kPadWords))
            break;
        QTest::qWait(100);
    }
    // The words are there as soon as they are typed; the entries that name
    // their documents may still be on their way on a busy machine. The kill
    // comes once the journal has stopped changing.
    for (QByteArray before = everythingIn(journal); waited.elapsed() < 25000;) {
        QTest::qWait(200);
        const QByteArray now = everythingIn(journal);
        if (now == before)
            break;
        before = now;
    }
    m_program.kill();
    m_program.waitForFinished();
    return takeOverJournal();
}

void TestRecoveryAfterKill::startProgram(const QString& scriptFile) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"QUILLSTONE_CONFIG_HOME"_s, process().filePath(u"config"_s));
    environment.insert(u"XDG_DATA_HOME"_s, process().filePath(u"data"_s));
    environment.insert(u"QUILLSTONE_TEST_SCRIPT"_s, scriptFile);
    m_program.setProcessEnvironment(environment);
    m_program.start(QStringLiteral(QUILLSTONE_EXECUTABLE), {});
}

bool TestRecoveryAfterKill::startAndKillAfter(const QByteArray& script, int killMs) {
    QDir().mkpath(process().filePath(u"config"_s));
    const QString scriptFile = process().filePath(u"script"_s);
    if (!writeFile(scriptFile, script))
        return false;
    startProgram(scriptFile);
    if (!m_program.waitForStarted())
        return false;
    QThread::msleep(ulong(killMs));
    ::kill(pid_t(m_program.processId()), SIGKILL);
    m_program.waitForFinished();
    return true;
}

bool TestRecoveryAfterKill::runAndKill(const QByteArray& script, int waitMs) {
    QDir().mkpath(process().filePath(u"config"_s));
    const QString mark = process().filePath(u"done"_s);
    QFile::remove(mark);
    const QString scriptFile = process().filePath(u"script"_s);
    if (!writeFile(scriptFile, script + "mark " + mark.toUtf8() + '\n'))
        return false;
    startProgram(scriptFile);
    if (!m_program.waitForStarted())
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(mark) && waited.elapsed() < 30000)
        QThread::msleep(2);
    const bool marked = QFile::exists(mark);
    if (waitMs > 0)
        QThread::msleep(ulong(waitMs));
    // As the system kills it: no handler of the program runs.
    ::kill(pid_t(m_program.processId()), SIGKILL);
    m_program.waitForFinished();
    return marked;
}

// The dead copy's folder, lock and all, goes where the next window looks.
QString TestRecoveryAfterKill::takeOverJournal() {
    const QString journal = process().filePath(u"data/Quillstone/Recovery"_s);
    const QStringList copies = QDir(journal).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (copies.size() != 1)
        return {};
    QDir().mkpath(recoveryFolder());
    const QString moved = QDir(recoveryFolder()).filePath(copies.first());
    return QDir().rename(QDir(journal).filePath(copies.first()), moved) ? moved : QString();
}

void TestRecoveryAfterKill::recoverAll() {
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<RecoverDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, this, answer);
            return;
        }
        dialog->findChild<QPushButton*>(u"btnRecover"_s)->click();
    };
    QTimer::singleShot(0, this, answer);
    start();
}

// The last key is handled and the program is killed at once, well within
// 50 ms: every character typed comes back, in a titled document and in an
// untitled one.
void TestRecoveryAfterKill::keysTypedJustBeforeAKillComeBack_data() {
    QTest::addColumn<bool>("titled");
    QTest::newRow("titled") << true;
    QTest::newRow("untitled") << false;
}

void TestRecoveryAfterKill::keysTypedJustBeforeAKillComeBack() {
    QFETCH(bool, titled);
    const QByteArray typed = "Lastwords final sentence typed.";
    const QByteArray opening = titled ? "open " + m_novel.toUtf8() + '\n' : QByteArray("new\n");
    QVERIFY(runAndKill(opening + "keys " + typed + '\n', 0));
    QVERIFY2(!takeOverJournal().isEmpty(), "the killed program left no journal");
    recoverAll();
    Workspace& workspace = m_window->workspace();
    // The work comes back in front, modified.
    QTRY_VERIFY(workspace.currentEditor()->modified());
    const DocumentSlot& recovered = workspace.slot(workspace.currentSlot());
    QCOMPARE(recovered.document->fileName(), titled ? m_novel : QString());
    const QString text = recovered.editor->toPlainText();
    QVERIFY2(text.contains(QString::fromUtf8(typed)), qPrintable(text));
    if (titled)
        QVERIFY(text.contains(u"Chapter One"_s));
}

void TestRecoveryAfterKill::anAutoWordMadeASecondBeforeAKillIsKept() {
    QVERIFY(runAndKill("autoword Guildenstern\n", 1000));
    QVERIFY(readAll(process().filePath(u"config/settings.ini"_s)).contains("Guildenstern"));
}

// Killed at moments spread over typing, journaling, saving the document
// and its notes and writing the settings: each file on disk is a whole
// version, old or new, and the journal holds every word the window had.
void TestRecoveryAfterKill::filesAreWholeAfterAKillAtAnyMoment() {
    // The words typed, "w1 w2 ... wN ", stand before the chapter's first
    // line, where the caret was when the file opened, the last perhaps cut
    // short by the kill; the count of whole ones, or -1 for a text of
    // another shape.
    const auto typedWords = [](const QString& text) {
        const QRegularExpressionMatch match =
            QRegularExpression(u"^((?:w[0-9]+ )*)(?:w[0-9]*)?Chapter One$"_s).match(text);
        return match.hasMatch() ? int(match.captured(1).count(u' ')) : -1;
    };
    QRandomGenerator random(20261218);
    const QByteArray original = "{\\rtf1\\ansi Chapter One\\par}";
    for (int run = 0; run < 6; ++run) {
        QVERIFY(writeFile(m_novel, original));
        QFile::remove(m_dir.filePath(u"novel_Pad.txt"_s));
        QDir(process().filePath(u"data"_s)).removeRecursively();
        QDir(recoveryFolder()).removeRecursively();
        const int delay = 300 + int(random.bounded(1200));
        QVERIFY(startAndKillAfter("open " + m_novel.toUtf8() + "\nsaveloop 100000\n", delay));
        const QString where = u"killed %1 ms after the start"_s.arg(delay);

        int saved = 0;
        const QByteArray document = readAll(m_novel);
        if (document != original) {
            QTextDocument read;
            QTextCursor cursor(&read);
            QVERIFY2(RtfReader::read(document, cursor).ok, qPrintable(where));
            saved = typedWords(read.toPlainText());
            QVERIFY2(saved > 0, qPrintable(where + u": "_s + read.toPlainText().right(60)));
        }
        const QString notes = QString::fromUtf8(readAll(m_dir.filePath(u"novel_Pad.txt"_s)));
        QVERIFY2(QRegularExpression(u"^(p[0-9]+ )*$"_s).match(notes).hasMatch(),
                 qPrintable(where + u": "_s + notes.right(40)));
        const QByteArray settings = readAll(process().filePath(u"config/settings.ini"_s));
        QVERIFY2(settings.isEmpty() || settings.endsWith('\n'), qPrintable(where));

        // What the window had unsaved holds every word that was saved.
        if (takeOverJournal().isEmpty())
            continue;
        const RecoveryStore probe(m_dir.filePath(u"Recovery"_s));
        for (RecoveryStore::Entry entry : probe.orphanedEntries()) {
            entry = JournalChanges::applied(std::move(entry));
            QTextDocument journalled;
            QTextCursor cursor(&journalled);
            RtfReader::read(entry.content, cursor);
            QVERIFY2(typedWords(journalled.toPlainText()) >= saved,
                     qPrintable(where + u": saved %1 words, journal "_s.arg(saved) +
                                journalled.toPlainText().right(60)));
        }
    }
}

void TestRecoveryAfterKill::workOfAKilledProgramComesBackAsChosen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("confirmation"); // -1: none asked
    QTest::addColumn<bool>("recovered");
    QTest::addColumn<bool>("kept");
    QTest::newRow("recover") << u"btnRecover"_s << -1 << true << false;
    QTest::newRow("discard, confirmed")
        << u"btnDiscard"_s << int(UiServices::Answer::Yes) << false << false;
    QTest::newRow("discard, then no")
        << u"btnDiscard"_s << int(UiServices::Answer::No) << false << true;
    QTest::newRow("decide later") << u"btnLater"_s << -1 << false << true;
}

void TestRecoveryAfterKill::workOfAKilledProgramComesBackAsChosen() {
    QFETCH(QString, button);
    QFETCH(int, confirmation);
    QFETCH(bool, recovered);
    QFETCH(bool, kept);
    const QString dead = killAfterTyping();
    QVERIFY2(!dead.isEmpty(), "the killed program left no journal");
    QVERIFY(everythingIn(dead).contains(kUntitledWords));

    if (confirmation >= 0)
        m_ui.answers << UiServices::Answer(confirmation);
    QStringList listed;
    QString preview;
    // Answered once it is up: it comes as the window finishes starting.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<RecoverDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, this, answer);
            return;
        }
        QCOMPARE(dialog->windowTitle(), u"Recover Unsaved Work"_s);
        for (int row = 0; row < dialog->list()->topLevelItemCount(); ++row)
            listed << dialog->list()->topLevelItem(row)->text(0);
        preview = dialog->preview();
        dialog->findChild<QPushButton*>(button)->click();
    };
    QTimer::singleShot(0, this, answer);
    start();
    QTRY_VERIFY(!listed.isEmpty());
    QCOMPARE(listed, QStringList({u"novel.rtf"_s, u"<Untitled>"_s}));
    QVERIFY2(preview.contains(QString::fromUtf8(kTitledWords)), qPrintable(preview));

    Workspace& workspace = m_window->workspace();
    QCOMPARE(QDir(dead).exists(), kept);
    if (kept)
        QVERIFY(everythingIn(dead).contains(kTitledWords));
    if (!recovered) {
        QCOMPARE(workspace.slotCount(), 1);
        QVERIFY(!workspace.currentEditor()->modified());
        return;
    }
    QCOMPARE(workspace.slotCount(), 2);
    const DocumentSlot& titled = workspace.slot(0);
    QCOMPARE(titled.document->fileName(), m_novel);
    QVERIFY(titled.editor->toPlainText().contains(QString::fromUtf8(kTitledWords)));
    QVERIFY(titled.editor->toPlainText().contains(u"Chapter One"_s));
    QVERIFY(titled.editor->modified());
    QCOMPARE(titled.pad->toPlainText(), QString::fromUtf8(kPadWords));
    const DocumentSlot& untitled = workspace.slot(1);
    QVERIFY(untitled.document->fileName().isEmpty());
    QCOMPARE(untitled.editor->toPlainText(), QString::fromUtf8(kUntitledWords));
    QVERIFY(untitled.editor->modified());
    // The last one recovered is in front, and the caption says so.
    QCOMPARE(workspace.currentSlot(), 1);
    QVERIFY2(m_window->windowTitle().endsWith(u"<Untitled>"_s),
             qPrintable(m_window->windowTitle()));
    // The work is in this window's own journal before the old one goes.
    const QByteArray own =
        everythingIn(m_window->findChild<RecoveryJournal*>()->store().ownFolder());
    QVERIFY(own.contains(kTitledWords) && own.contains(kUntitledWords) && own.contains(kPadWords));
}

QUILLSTONE_TEST_MAIN(TestRecoveryAfterKill)
#include "tst_recoveryafterkill.moc"
