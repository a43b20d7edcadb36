// Print Multiple Files in a running main window: which documents are
// listed, the order chosen, the page breaks between documents, and the work
// files, which never stay behind.

#include "core/SettingsStore.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "print/PrintCommands.h"
#include "print/PrintWindow.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;

// Drives the Print Multiple Files command in a running main window whose dialogs are answered in
// advance. init() names a work folder and starts the window, openDocument() writes a file and
// opens it in a tab, and printMultiple() queues the answer, triggers the command and records what
// the Print window holds. The tests then compare that record, the calls logged in m_ui and the
// files in the work folder. The answer has to be queued before the command is triggered, because
// the list dialog is asked for while trigger() runs.
class TestPrintMultiple : public MainWindowFixture {
    Q_OBJECT

public:
    TestPrintMultiple()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void init();

    void namesAreListedOnceInAlphabeticalOrder();
    void chosenDocumentsFollowEachOtherOnNewPages_data();
    void chosenDocumentsFollowEachOtherOnNewPages();
    void cancelWritesNothingAndOpensNothing();
    void aWorkFolderThatCannotBeWrittenIsReported();

private:
    QString workFolder() const { return m_dir.filePath(u"install%1"_s.arg(m_run)); }
    // Opens a document of the given name and paragraphs in a new tab.
    void openDocument(const QString& folder, const QString& name, const QString& text);
    // Runs the command with the answer given, and what the Print window
    // holds when it opens (its print copy's paragraphs, and which of them
    // begin a page); the window is closed again at once.
    struct Shown {
        bool opened = false;
        QStringList paragraphs;
        // Block numbers counted from 0, so they index into paragraphs: {1, 3} means that the
        // second and the fourth paragraph begin a page.
        QList<int> pageStarts;
        int pages = 0;
    };
    // An answer of nullopt cancels the list dialog, while an empty list accepts it with nothing
    // chosen.
    Shown printMultiple(const std::optional<QStringList>& answer);
};

void TestPrintMultiple::init() {
    MainWindowFixture::init();
    SettingsStore machine(machineSettings());
    // Saved before start(), so that the path is in place whenever the new window reads it.
    machine.writeString({}, u"InstallPath"_s, workFolder());
    machine.save();
    start();
}

void TestPrintMultiple::openDocument(const QString& folder, const QString& name,
                                     const QString& text) {
    QDir().mkpath(m_dir.filePath(folder));
    const QString path = QDir(m_dir.filePath(folder)).filePath(name);
    // A separate editor writes the file, so the window gets the text by loading it from disk.
    RichEdit writer;
    writer.setSelText(text);
    writer.saveToFile(path);
    m_window->documentFiles().OpenFile(path);
}

TestPrintMultiple::Shown
TestPrintMultiple::printMultiple(const std::optional<QStringList>& answer) {
    m_ui.dualListAnswers.enqueue(answer);
    Shown shown;
    PrintWindow& window = *m_window->findChild<PrintCommands*>()->printWindow();
    // The timer fires in the next event loop to run, which is the Print window's own when the
    // command opens it. Nothing after trigger() could look inside while that loop is running.
    QTimer::singleShot(0, &window, [&] {
        // This check comes before shown is touched. When the command opens no window, the timer
        // may fire only after printMultiple() has returned and its local is gone.
        if (!window.isVisible())
            return;
        shown.opened = true;
        const QTextDocument* document = &m_window->findChild<PrintCommands*>()->printCopy();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            shown.paragraphs.append(block.text());
            // The policy is a set of flags, so the bit is tested rather than the whole value
            // compared.
            if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                shown.pageStarts.append(block.blockNumber());
        }
        shown.pages = window.printPageCount();
        // Ends the window's loop; without it trigger() would not return and the test would hang.
        window.reject();
    });
    m_window->commands().action(u"miPrintMulti")->trigger();
    return shown;
}

// Four documents are open but three names are expected: chapter1.rtf and Chapter1.rtf differ in
// case and folder, and share one entry spelt like the one opened first. Their texts differ, so the
// printed paragraph tells which of the two was taken.
void TestPrintMultiple::namesAreListedOnceInAlphabeticalOrder() {
    m_window->workspace().currentEditor()->setSelText(u"kept untitled"_s);
    openDocument(u"a"_s, u"chapter1.rtf"_s, u"first"_s);
    openDocument(u"b"_s, u"Chapter1.rtf"_s, u"second"_s);
    openDocument(u"a"_s, u"Bridge.rtf"_s, u"bridge"_s);
    const Shown shown = printMultiple(QStringList{u"chapter1.rtf"_s});
    QCOMPARE(m_ui.calls.last().kind, u"dualList"_s);
    QCOMPARE(m_ui.calls.last().caption, u"Print Multiple Files"_s);
    // The untitled document the window started with lists as "".
    QCOMPARE(m_ui.calls.last().dualListRequest.available,
             QStringList({QString(), u"Bridge.rtf"_s, u"chapter1.rtf"_s}));
    QCOMPARE(m_ui.calls.last().dualListRequest.availableCaption,
             u"Files Available for Printing:"_s);
    QCOMPARE(m_ui.calls.last().dualListRequest.chosenCaption, u"Files to Print (In This Order):"_s);
    // The lowest slot of that name is the one printed.
    QVERIFY(shown.opened);
    QCOMPARE(shown.paragraphs, QStringList({u"first"_s}));
}

void TestPrintMultiple::chosenDocumentsFollowEachOtherOnNewPages_data() {
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QList<int>>("pageStarts");
    // gamma is block 0 and starts the first page without a break; alpha one is block 1 and beta
    // block 3. The blank paragraphs ending C and A are dropped because another document follows
    // them.
    QTest::newRow("C, A, B") << QStringList{u"C.rtf"_s, u"A.rtf"_s, u"B.rtf"_s}
                             << QStringList{u"gamma"_s, u"alpha one"_s, u"alpha two"_s, u"beta"_s}
                             << QList<int>{1, 3};
    // The last document keeps its blanks: no document follows it.
    QTest::newRow("one document, no break")
        << QStringList{u"A.rtf"_s}
        << QStringList{u"alpha one"_s, u"alpha two"_s, QString(), u"  "_s, QString()}
        << QList<int>{};
    // An empty choice is not a cancel: the window still opens, on one empty paragraph.
    QTest::newRow("none chosen: one empty page")
        << QStringList{} << QStringList{QString()} << QList<int>{};
    QTest::newRow("the untitled one")
        << QStringList{QString()} << QStringList{u"untitled"_s} << QList<int>{};
}

void TestPrintMultiple::chosenDocumentsFollowEachOtherOnNewPages() {
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, paragraphs);
    QFETCH(QList<int>, pageStarts);
    // Filled before the files are opened, while the starting document is still the current one.
    m_window->workspace().currentEditor()->setSelText(u"untitled"_s);
    // Each \r ends a paragraph, so this makes five: two with text, an empty one, one of two
    // spaces, and the empty one after the last \r.
    openDocument(u"d"_s, u"A.rtf"_s, u"alpha one\ralpha two\r\r  \r"_s);
    openDocument(u"d"_s, u"B.rtf"_s, u"beta"_s);
    openDocument(u"d"_s, u"C.rtf"_s, u"gamma\r\r\r"_s);
    const Shown shown = printMultiple(chosen);
    QVERIFY(shown.opened);
    QCOMPARE(shown.paragraphs, paragraphs);
    QCOMPARE(shown.pageStarts, pageStarts);
    // Blank lines at a document's end make no page of their own.
    QCOMPARE(shown.pages, int(pageStarts.size()) + 1);
    // A folder that does not exist lists as empty too, so this holds whether or not the folder
    // itself stays.
    QVERIFY(QDir(workFolder()).entryList(QDir::Files).isEmpty());
}

void TestPrintMultiple::cancelWritesNothingAndOpensNothing() {
    openDocument(u"d"_s, u"A.rtf"_s, u"alpha"_s);
    const Shown shown = printMultiple(std::nullopt);
    QVERIFY(!shown.opened);
    QVERIFY(!QFile::exists(QDir(workFolder()).filePath(u"temp.rtf"_s)));
}

void TestPrintMultiple::aWorkFolderThatCannotBeWrittenIsReported() {
    // init() has already started a window with a usable folder, so that one is closed before the
    // path changes.
    closeWithoutQuestions(m_window);
    // The installation folder named is a file.
    const QString blocked = m_dir.filePath(u"blocked%1"_s.arg(m_run));
    QFile blocker(blocked);
    // Opening for writing creates the file. With a file at that path, no folder can be made there
    // and nothing can be written beneath it.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore machine(machineSettings());
    machine.writeString({}, u"InstallPath"_s, blocked);
    machine.save();
    start();
    openDocument(u"d"_s, u"A.rtf"_s, u"alpha"_s);
    const Shown shown = printMultiple(QStringList{u"A.rtf"_s});
    QVERIFY(!shown.opened);
    QCOMPARE(m_ui.calls.last().caption, u"Print Multiple Files"_s);
    QVERIFY(m_ui.calls.last().text.contains(u"temp.rtf"_s));
    // The failed attempt must not have removed the file or put a folder in its place.
    QVERIFY(QFileInfo(blocked).isFile());
}

QUILLSTONE_TEST_MAIN(TestPrintMultiple)
#include "tst_printmultiple.moc"
