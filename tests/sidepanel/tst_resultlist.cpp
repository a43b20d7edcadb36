// The List tab in a running main window: Find All over the current
// document's file, Find In Files over a folder's RTF files, the rows and
// their contexts, the labels and the count, the row limit, a click jumping
// to a match, Update and Clear, and the errors that leave a list as it was.

#include "CorruptingDisk.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "find/FindBar.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "shell/FolderCombo.h"
#include "sidepanel/FindInFilesDialog.h"
#include "sidepanel/ResultList.h"
#include "sidepanel/SidePanel.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A small RTF document whose paragraphs are the lines of text.
QByteArray rtfOf(const QString& text) {
    // The break goes between lines and not after the last. The line feed behind each \par ends the
    // control word and is otherwise ignored by RTF readers. Nothing is escaped and characters go
    // through Latin-1, so the texts given must do without braces, backslashes and characters
    // beyond that set.
    QByteArray body;
    for (const QString& line : text.split(u'\n')) {
        if (!body.isEmpty())
            body += "\\par\n";
        body += line.toLatin1();
    }
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + body + "}";
}

} // namespace

class TestResultList : public MainWindowFixture {
    Q_OBJECT

public:
    TestResultList()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void init();

    void noListAtStart();
    void findAllListsEveryMatchWithItsNumber_data();
    void findAllListsEveryMatchWithItsNumber();
    void findAllListsOverlappingMatches();
    void contextStandsAroundTheMatch_data();
    void contextStandsAroundTheMatch();
    void listStopsAtItsLimit();
    void findAllSavesFirstAndSearchesTheFile();
    void findAllOnAnUntitledDocumentAsksForASave();
    void findAllAfterAFailedSaveListsNothing();

    void findInFilesListsFilesInOrderIgnoringCase();
    void findInFilesSkipsWhatItCannotRead();
    void findInFilesErrorsKeepThePreviousList_data();
    void findInFilesErrorsKeepThePreviousList();
    void findInFilesDialogKeepsItsFolder();

    void clickOpensTheFileAndSelectsTheMatch();
    void clickOnTheEmptyRowDoesNothing();
    void updateRepeatsTheSearchWithTodaysOptions();
    void updateWithoutAListDoesNothing();
    void clearEmptiesTheList();

private:
    // Looked up through m_window on each call and not kept, because a test may destroy the window
    // and start another.
    ResultList& list() const { return m_window->resultList(); }
    FindBar& bar() const { return m_window->findBar(); }
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    QTableWidget* grid() const { return list().grid(); }
    QString label(const QString& name) const { return m_window->findChild<QLabel*>(name)->text(); }
    QString message() const { return m_window->findChild<QLabel*>(u"panMessage"_s)->text(); }
    // Rows count from 1 here, as in matchPosition() and sgListClick(), and are turned into the
    // table's count from 0. A cell without an item reads as empty text.
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = grid()->item(row - 1, column);
        return item ? item->text() : QString();
    }
    // openDocument() writes its files here too, so a later Find In Files over this folder counts
    // their matches.
    QString folder() const { return m_dir.filePath(u"chapters"_s); }
    // A titled document of the given text, open in front.
    QString openDocument(const QString& name, const QString& text);
    void search(const QString& text, bool wholeWords = false, bool caseSensitive = false);
    void findInFiles(const QString& inFolder);
    void expectNotBusy();
};

// Runs before each test and each table row. The folder is emptied and made again before the window
// starts, so Find In Files cannot come upon files of an earlier test. The base init() is called by
// hand since this one takes its place.
void TestResultList::init() {
    MainWindowFixture::init();
    QDir(folder()).removeRecursively();
    QVERIFY(QDir().mkpath(folder()));
    start();
}

QString TestResultList::openDocument(const QString& name, const QString& text) {
    const QString path = QDir(folder()).filePath(name);
    writeFixture(path, rtfOf(text));
    m_window->documentFiles().OpenFile(path);
    return path;
}

// Only fills in the find bar; the search starts when the caller runs FindAll() or
// FindAllInFiles(). Both options are set on each call, so leaving out an argument turns that
// option off.
void TestResultList::search(const QString& text, bool wholeWords, bool caseSensitive) {
    bar().findBox()->setText(text);
    bar().wholeWordsBox()->setChecked(wholeWords);
    bar().caseSensitiveBox()->setChecked(caseSensitive);
}

void TestResultList::findInFiles(const QString& inFolder) {
    list().findInFilesDialog().folderCombo().setPath(inFolder);
    list().FindAllInFiles();
}

// However a search ends, the window takes commands and typing again and the
// pointer is back.
void TestResultList::expectNotBusy() {
    QVERIFY(m_window->commands().menu(u"File1")->menuAction()->isEnabled());
    QVERIFY(m_window->sidePanel().isEnabled());
    QVERIFY(!editor()->isReadOnly());
    // A null pointer means each override pushed during the search has been taken off again; Qt
    // stacks them, so one left over would keep the busy pointer.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    auto* progress = m_window->findChild<QProgressBar*>(u"prProgress"_s);
    // The progress bar is a page of a stacked widget, so it is put away by showing another page,
    // and that is what is checked.
    QVERIFY(qobject_cast<QStackedWidget*>(progress->parentWidget())->currentWidget() != progress);
}

void TestResultList::noListAtStart() {
    QCOMPARE(label(u"lblList1"_s), u"[No list]"_s);
    QCOMPARE(label(u"lblList2"_s), QString());
    QCOMPARE(label(u"lblHowMany"_s), u"     "_s);
    QVERIFY(grid()->isHidden());
    QCOMPARE(m_window->findChild<QPushButton*>(u"btnUpdate"_s)->text(), u"&Update"_s);
    QCOMPARE(m_window->findChild<QPushButton*>(u"btnClear"_s)->text(), u"&Clear"_s);
}

void TestResultList::findAllListsEveryMatchWithItsNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("count");
    QTest::newRow("three") << u"rain, more rain\nand rain"_s << 3 << u"3 matches"_s;
    QTest::newRow("one") << u"the rain came"_s << 1 << u"1 match"_s;
    QTest::newRow("none") << u"a dry summer"_s << 0 << u"0 matches"_s;
}

void TestResultList::findAllListsEveryMatchWithItsNumber() {
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(QString, count);
    const QString path = openDocument(u"story.rtf"_s, text);
    search(u"rain"_s);
    m_window->findChild<QPushButton*>(u"btnFindAll"_s)->click();

    QCOMPARE(list().matchCount(), rows);
    for (int row = 1; row <= rows; ++row)
        QCOMPARE(cell(row, 0), QString::number(row));
    // Without matches the grid still shows its headers and one empty row.
    QCOMPARE(grid()->rowCount(), std::max(rows, 1));
    QVERIFY(grid()->isVisibleTo(m_window.get()));
    QCOMPARE(grid()->horizontalHeaderItem(0)->text(), u"Match"_s);
    QCOMPARE(grid()->horizontalHeaderItem(1)->text(), u"Context"_s);
    QCOMPARE(label(u"lblList1"_s), u"Search for: \"rain\""_s);
    QCOMPARE(label(u"lblList2"_s), u"in file: \"%1\""_s.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(label(u"lblHowMany"_s), count);
    QCOMPARE(m_window->sidePanel().activeTab(), SidePanel::Tab::List);
    QVERIFY(m_window->sidePanel().isShown());
    QCOMPARE(QApplication::focusWidget(), editor());
    expectNotBusy();
}

void TestResultList::findAllListsOverlappingMatches() {
    openDocument(u"a.rtf"_s, u"aaaa"_s);
    search(u"aa"_s);
    list().FindAll();
    // Matches start at 0, 1 and 2: the search goes on one character after the last start, not
    // after the match's end, which would give just 0 and 2.
    QCOMPARE(list().matchCount(), 3);
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(list().matchPosition(row), row - 1);
    QCOMPARE(list().matchLength(), 2);
}

void TestResultList::contextStandsAroundTheMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("context");
    const QString alphabet = u"abcdefghijklmnopqrstuvwxyz"_s;
    // 26 + 26 + 10 + 15 + 3 = 80 characters, so EFG starts at 30 and end at 77. The rows follow
    // from that: a match at 30 gives start 30 - 20 = 10 and length 40 + 3 = 43; one at 77 starts
    // at 57 and has only 23 characters left.
    const QString long80 =
        alphabet + alphabet.toUpper() + u"0123456789"_s + u"+"_s.repeated(15) + u"end"_s;
    // Near the start: the context starts at the text's start and is the
    // match plus 40 characters long.
    QTest::newRow("match at 5") << long80 << u"fgh"_s << long80.left(43);
    // Further in: 20 characters before, 40 after the match's start plus length.
    QTest::newRow("match at 30") << long80 << u"EFG"_s << long80.mid(10, 43);
    // Near the end the context stops at the end of the text.
    QTest::newRow("match at the end") << long80 << u"end"_s << long80.mid(57);
    // The match at 11 is less than 20 characters in, so the context starts at 0. The tab becomes a
    // space just like the paragraph break, which keeps the context on one line.
    QTest::newRow("line break as a space")
        << u"first line\nsecond\tline"_s << u"second"_s << u"first line second line"_s;
}

void TestResultList::contextStandsAroundTheMatch() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, context);
    openDocument(u"c.rtf"_s, text);
    // Case has to count here: otherwise fgh would also match FGH, and EFG would match efg, and
    // there would be two matches where one is expected.
    search(find, false, true);
    list().FindAll();
    QCOMPARE(list().matchCount(), 1);
    QCOMPARE(cell(1, 1), u"..."_s + context + u"..."_s);
}

void TestResultList::listStopsAtItsLimit() {
    // 1500 matches, three characters apart, against a limit of 1000. The last one listed therefore
    // starts at 999 * 3 = 2997.
    openDocument(u"many.rtf"_s, u"ab "_s.repeated(1500));
    search(u"ab"_s);
    list().FindAll();
    QCOMPARE(list().matchCount(), ResultList::MaxResultRows);
    QCOMPARE(grid()->rowCount(), ResultList::MaxResultRows);
    QCOMPARE(cell(1000, 0), u"1000"_s);
    QCOMPARE(list().matchPosition(1000), 999 * 3);
    QCOMPARE(label(u"lblHowMany"_s), u"Only first 1000 matches shown"_s);
    // The whole text shows at the panel's own width.
    auto* howMany = m_window->findChild<QLabel*>(u"lblHowMany"_s);
    QTRY_VERIFY(howMany->isVisible());
    // The text is measured with wrapping at the label's width and a height far beyond need, so the
    // result is the height it wants; a label that is too low would cut off the last line.
    const QRect needed = howMany->fontMetrics().boundingRect(QRect(0, 0, howMany->width(), 10000),
                                                             Qt::TextWordWrap, howMany->text());
    QVERIFY2(needed.width() <= howMany->width() && needed.height() <= howMany->height(),
             qPrintable(u"%1x%2 needed, %3x%4 given"_s.arg(needed.width())
                            .arg(needed.height())
                            .arg(howMany->width())
                            .arg(howMany->height())));
}

void TestResultList::findAllSavesFirstAndSearchesTheFile() {
    const QString path = openDocument(u"draft.rtf"_s, u"one storm"_s);
    // With nothing selected at 0, setSelText() inserts, and the text becomes "storm, one storm".
    // The file still holds one match at 4; after the save there are two, at 0 and at 7 + 4 = 11.
    editor()->setSelection(0, 0);
    editor()->setSelText(u"storm, "_s);
    search(u"storm"_s);
    list().FindAll();
    QVERIFY(!editor()->modified());
    QCOMPARE(list().matchCount(), 2);
    QCOMPARE(list().matchPosition(1), 0);
    QCOMPARE(list().matchPosition(2), 11);
    RichEdit reread;
    reread.loadFromFile(path);
    QCOMPARE(reread.toPlainText(), u"storm, one storm"_s);
}

void TestResultList::findAllOnAnUntitledDocumentAsksForASave() {
    openDocument(u"kept.rtf"_s, u"kept list"_s);
    search(u"list"_s);
    list().FindAll();
    m_window->documentFiles().miNewClick();
    editor()->setSelText(u"a list"_s);
    m_ui.calls.clear();
    list().FindAll();
    QCOMPARE(
        m_ui.messages(),
        QStringList{u"Save the File First: You cannot perform this operation until the file has "
                    "been saved"_s});
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Information);
    QVERIFY(label(u"lblList2"_s).endsWith(u"kept.rtf\""_s));
    QCOMPARE(list().matchCount(), 1);
}

// The file on disk still holds the old text: matches from it would select
// the wrong words, so nothing is listed and the save says why.
void TestResultList::findAllAfterAFailedSaveListsNothing() {
    openDocument(u"draft.rtf"_s, u"one storm"_s);
    editor()->setSelection(0, 0);
    editor()->setSelText(u"storm, "_s);
    search(u"storm"_s);
    m_ui.calls.clear();
    {
        // Lives only for this block, so the save made by FindAll() fails and the disk is back to
        // normal before the checks run.
        const CorruptingDisk disk;
        list().FindAll();
    }
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().caption, u"Can't save file"_s);
    QCOMPARE(list().matchCount(), 0);
    QVERIFY(editor()->modified());
    expectNotBusy();
}

void TestResultList::findInFilesListsFilesInOrderIgnoringCase() {
    // b.rtf is written before A.rtf, so the order of the rows cannot come from the order of
    // creation. c.RTF adds no row; the three words in notes.txt would make the count 6 if other
    // endings were let in.
    QVERIFY(writeFile(QDir(folder()).filePath(u"b.rtf"_s), rtfOf(u"the fog, the fog"_s)));
    QVERIFY(writeFile(QDir(folder()).filePath(u"A.rtf"_s), rtfOf(u"a fog rolled in"_s)));
    QVERIFY(writeFile(QDir(folder()).filePath(u"c.RTF"_s), rtfOf(u"no match here"_s)));
    QVERIFY(writeFile(QDir(folder()).filePath(u"notes.txt"_s), "fog fog fog"));
    search(u"fog"_s);
    findInFiles(folder());

    QCOMPARE(list().matchCount(), 3);
    QCOMPARE(cell(1, 0), u"A.rtf"_s);
    QCOMPARE(cell(2, 0), u"b.rtf"_s);
    QCOMPARE(cell(3, 0), u"b.rtf"_s);
    QCOMPARE(list().matchFile(1), QDir(folder()).filePath(u"A.rtf"_s));
    QCOMPARE(grid()->item(0, 0)->toolTip(),
             QDir::toNativeSeparators(QDir(folder()).filePath(u"A.rtf"_s)));
    // In "the fog, the fog" the second match follows 9 + 4 characters, hence 13; positions start
    // anew for each file.
    QCOMPARE(list().matchPosition(3), 13);
    QCOMPARE(grid()->horizontalHeaderItem(0)->text(), u"File"_s);
    QCOMPARE(label(u"lblList1"_s), u"Search for \"fog\""_s);
    QCOMPARE(label(u"lblList2"_s),
             u"in folder: \"%1\""_s.arg(QDir::toNativeSeparators(folder() + u"/"_s)));
    QCOMPARE(label(u"lblHowMany"_s), u"3 matches"_s);
    QVERIFY(m_window->findChild<QLabel*>(u"lblHowMany"_s)->toolTip().isEmpty());
    expectNotBusy();
}

// A folder named like a document, a file that is no RTF at all: each is
// passed over and named in the count's tooltip, and the search goes on.
void TestResultList::findInFilesSkipsWhatItCannotRead() {
    QVERIFY(QDir(folder()).mkdir(u"folder.rtf"_s));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The word fog sits behind them, so reading the file as text would add a third match.
    QVERIFY(writeFile(QDir(folder()).filePath(u"broken.rtf"_s),
                      QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR fog", 20)));
    QVERIFY(writeFile(QDir(folder()).filePath(u"good.rtf"_s), rtfOf(u"fog"_s)));
    // Plain text named .rtf opens as text, and is searched as text.
    QVERIFY(writeFile(QDir(folder()).filePath(u"plain.rtf"_s), "a fog\r\nrolls in"));
    search(u"fog"_s);
    findInFiles(folder());
    QCOMPARE(list().matchCount(), 2);
    QCOMPARE(cell(1, 0), u"good.rtf"_s);
    QCOMPARE(cell(2, 0), u"plain.rtf"_s);
    const QString tip = m_window->findChild<QLabel*>(u"lblHowMany"_s)->toolTip();
    QVERIFY2(tip.startsWith(u"2 files could not be searched:"_s), qPrintable(tip));
    QVERIFY2(tip.contains(u"folder.rtf"_s) && tip.contains(u"broken.rtf"_s), qPrintable(tip));
    expectNotBusy();
}

void TestResultList::findInFilesErrorsKeepThePreviousList_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing folder") << u"gone"_s << u"Error: The folder cannot be found."_s;
    QTest::newRow("no folder chosen") << QString() << u"Error: The folder cannot be found."_s;
    QTest::newRow("no RTF files") << u"empty"_s
                                  << u"Error: There are no RTF files in this folder."_s;
}

void TestResultList::findInFilesErrorsKeepThePreviousList() {
    QFETCH(QString, target);
    QFETCH(QString, error);
    openDocument(u"kept.rtf"_s, u"kept list"_s);
    search(u"list"_s);
    list().FindAll();
    QVERIFY(QDir(m_dir.path()).mkpath(u"empty"_s));
    // The word searched for is in this file, so the error depends on the file's ending and not on
    // a lack of matches.
    QVERIFY(writeFile(m_dir.filePath(u"empty/notes.txt"_s), "list"));
    // The folder exists while it is chosen and is removed just before the search, as can happen
    // while the program runs.
    QVERIFY(QDir(m_dir.path()).mkpath(u"gone"_s));
    if (!target.isEmpty())
        list().findInFilesDialog().folderCombo().setPath(m_dir.filePath(target));
    QVERIFY(QDir(m_dir.filePath(u"gone"_s)).removeRecursively());
    m_ui.calls.clear();
    list().FindAllInFiles();
    QCOMPARE(m_ui.messages(), QStringList{error});
    QVERIFY(label(u"lblList2"_s).startsWith(u"in file:"_s));
    QCOMPARE(list().matchCount(), 1);
    expectNotBusy();
}

// The dialog is answered as a writer would: the folder chosen, Find pressed.
// Its folder comes back at the next start.
void TestResultList::findInFilesDialogKeepsItsFolder() {
    QVERIFY(writeFile(QDir(folder()).filePath(u"one.rtf"_s), rtfOf(u"owl"_s)));
    search(u"owl"_s);
    // Pressing the button does not return until the dialog is closed, so its answers are queued
    // first and run inside the dialog's event loop.
    QTimer::singleShot(0, this, [this] {
        auto* dialog = qobject_cast<FindInFilesDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"Find In Files"_s);
        dialog->folderCombo().setPath(folder());
        QCOMPARE(dialog->findChild<QLineEdit*>(u"edSearchDir"_s)->text(),
                 QDir::toNativeSeparators(folder() + u"/"_s));
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"btnFind"_s), Qt::LeftButton);
    });
    m_window->findChild<QPushButton*>(u"btnFindinFiles"_s)->click();
    QCOMPARE(list().matchCount(), 1);

    // Closing and then destroying the window ends the first run; the folder can reach the new
    // window only by way of what was stored.
    m_window->close();
    m_window.reset();
    start();
    // A failed check inside the lambda leaves only the lambda, so the result is carried out in a
    // variable. It stays false if the dialog never came up.
    bool shownWithFolder = false;
    QTimer::singleShot(0, this, [this, &shownWithFolder] {
        auto* dialog = qobject_cast<FindInFilesDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownWithFolder = dialog->selectedPath() == QDir::toNativeSeparators(folder() + u"/"_s);
        dialog->reject();
    });
    list().btnFindinFilesClick();
    QVERIFY(shownWithFolder);
    // Cancelled: nothing was searched.
    QCOMPARE(label(u"lblList1"_s), u"[No list]"_s);
}

void TestResultList::clickOpensTheFileAndSelectsTheMatch() {
    QVERIFY(writeFile(QDir(folder()).filePath(u"first.rtf"_s), rtfOf(u"x"_s)));
    QVERIFY(writeFile(QDir(folder()).filePath(u"second.rtf"_s), rtfOf(u"Wind\nthe wind rose"_s)));
    search(u"wind"_s);
    findInFiles(folder());
    QCOMPARE(list().matchCount(), 2);
    // Counted before the first click: where a slot is already there, opening second.rtf must not
    // add another, nor must the click on the other match.
    const int slots = m_window->workspace().slotCount();

    // Index 1, 1 counts from 0, so this is the second row's context cell. A real click in the
    // middle of it passes through the table's own signals.
    const QRect row2 = grid()->visualRect(grid()->model()->index(1, 1));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, row2.center());
    QCOMPARE(m_window->workspace().slot(m_window->workspace().currentSlot()).document->fileName(),
             QDir(folder()).filePath(u"second.rtf"_s));
    // Wind plus its break takes 5 characters and "the " 4 more, so the match starts at 9.
    QCOMPARE(editor()->selStart(), 9);
    QCOMPARE(editor()->selText(), u"wind"_s);
    QCOMPARE(QApplication::focusWidget(), editor());

    // The same file again is not opened a second time.
    list().sgListClick(1);
    QCOMPARE(editor()->selStart(), 0);
    QCOMPARE(editor()->selText(), u"Wind"_s);
    QCOMPARE(m_window->workspace().slotCount(), std::max(slots, 1));
}

void TestResultList::clickOnTheEmptyRowDoesNothing() {
    openDocument(u"dry.rtf"_s, u"dry"_s);
    search(u"wet"_s);
    list().FindAll();
    m_ui.calls.clear();
    // A list without matches still has one grid row, which can be clicked; it stands for no match,
    // so no file is opened and no message appears.
    list().sgListClick(1);
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(m_window->workspace().slotCount(), 1);
}

void TestResultList::updateRepeatsTheSearchWithTodaysOptions() {
    openDocument(u"cats.rtf"_s, u"cat, cats and a cat"_s);
    search(u"cat"_s);
    list().FindAll();
    QCOMPARE(list().matchCount(), 3);

    // Whole words drops the match inside cats, taking 3 down to 2. The changed Find box must have
    // no effect, since Update searches for the text the list was made with and takes only the
    // options from the bar.
    bar().wholeWordsBox()->setChecked(true);
    bar().findBox()->setText(u"something else"_s);
    m_window->ClearMessage();
    m_window->findChild<QPushButton*>(u"btnUpdate"_s)->click();
    QCOMPARE(list().matchCount(), 2);
    QCOMPARE(message(), u"List Updated"_s);
    // The Find box is as the writer left it.
    QCOMPARE(bar().findBox()->text(), u"something else"_s);

    QVERIFY(writeFile(QDir(folder()).filePath(u"more.rtf"_s), rtfOf(u"a cat"_s)));
    search(u"cat"_s, true);
    findInFiles(folder());
    // cats.rtf, still in the folder, gives 2 whole words and more.rtf 1. most.rtf is added
    // afterwards with 2, and the update finds 5 because it goes through the folder anew.
    QCOMPARE(list().matchCount(), 3);
    QVERIFY(writeFile(QDir(folder()).filePath(u"most.rtf"_s), rtfOf(u"cat cat"_s)));
    list().btnUpdateClick();
    QCOMPARE(list().matchCount(), 5);
}

void TestResultList::updateWithoutAListDoesNothing() {
    // A text to find is there, so Update must decide by the missing list and not by an empty Find
    // box.
    search(u"cat"_s);
    m_ui.calls.clear();
    list().btnUpdateClick();
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(label(u"lblList1"_s), u"[No list]"_s);
    QVERIFY(message().isEmpty());
}

void TestResultList::clearEmptiesTheList() {
    openDocument(u"cats.rtf"_s, u"cat"_s);
    search(u"cat"_s);
    list().FindAll();
    m_window->findChild<QPushButton*>(u"btnClear"_s)->click();
    QCOMPARE(label(u"lblList1"_s), u"[No list]"_s);
    QCOMPARE(label(u"lblList2"_s), QString());
    QCOMPARE(label(u"lblHowMany"_s), u"     "_s);
    QVERIFY(grid()->isHidden());
    QCOMPARE(list().matchCount(), 0);
    QCOMPARE(list().matchLength(), 0);
}

QUILLSTONE_TEST_MAIN(TestResultList)
#include "tst_resultlist.moc"
