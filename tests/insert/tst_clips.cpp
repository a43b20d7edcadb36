// The clips and the special characters of the Ins. tab in a running main
// window: copying and pasting through the clip files, their keeping between
// runs, a folder that cannot be written, and inserting a special character.

#include "core/SettingsStore.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "insert/CharacterList.h"
#include "insert/Clips.h"
#include "insert/InsertPanel.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "sidepanel/SidePanel.h"
#include "TestMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

class TestClips : public MainWindowFixture {
    Q_OBJECT

public:
    TestClips()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void init();

    void copiedSelectionKeepsItsFormattingAndPastesIntoTheParagraph();
    void copyWithNothingSelectedEmptiesTheClip();
    void editsInAClipReachItsFileBeforePasting();
    void aClearedClipIsWrittenEmptyAtTheEnd();
    void allFourClipsComeBackWithTheLastInFront();
    void aPlainTextDocumentTakesTheClipsText();
    void aFolderThatCannotBeWrittenIsReported();
    void aClipFileThatCannotBeReadIsNotWrittenOver();
    void textTypedIntoAClipTakesTheDefaultRtfFont();

    void aDoubleClickedCharacterGoesInAtTheCaret();
    void aClickedCharacterGoesInWithCtrlShiftI();
    void columnsFollowTheListsWidth_data();
    void columnsFollowTheListsWidth();
    void theFirstShowingHasEveryColumn();

private:
    Clips& clips() const { return m_window->insertPanel().clips(); }
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    QAction* action(CommandName name) const { return m_window->commands().action(name); }
    QString clipFolder() const { return m_dir.filePath(u"clips%1"_s.arg(m_run)); }
    QString clipFile(int n) const { return QDir(clipFolder()).filePath(u"Clip%1.rtf"_s.arg(n)); }
    // What a clip file holds, read as the program reads it.
    QString fileText(int n) const;
    void useInstallFolder(const QString& folder);
    void showInsertTab();
};

// Each test's clips go to a folder of their own.
void TestClips::init() {
    MainWindowFixture::init();
    useInstallFolder(clipFolder());
}

void TestClips::useInstallFolder(const QString& folder) {
    SettingsStore machine(machineSettings());
    machine.writeString({}, u"InstallPath"_s, folder);
    machine.save();
}

QString TestClips::fileText(int n) const {
    RichEdit reader;
    reader.loadFromFile(clipFile(n));
    return reader.text();
}

void TestClips::showInsertTab() {
    m_window->sidePanel().ShowSidePanel();
    m_window->sidePanel().setActiveTab(SidePanel::Tab::Insert);
}

// Clips --------------------------------------------------------------------------------

void TestClips::copiedSelectionKeepsItsFormattingAndPastesIntoTheParagraph() {
    start();
    editor()->setSelText(u"a bold word"_s);
    editor()->setSelection(2, 4);
    CharAttributes bold;
    bold.bold = true;
    editor()->setSelAttributes(bold, CharAttributes::Bold);
    QTest::keyClick(editor(), Qt::Key_F9, Qt::ControlModifier);

    QCOMPARE(clips().editor(1)->text(), u"bold"_s);
    clips().editor(1)->setSelection(1, 0);
    QVERIFY(clips().editor(1)->selAttributes().bold);
    QCOMPARE(fileText(1), u"bold"_s);
    QCOMPARE(editor()->selStart(), 2); // the selection stays
    QCOMPARE(editor()->selLength(), 4);

    // Pasted into the middle of a paragraph, the clip flows into it.
    editor()->setSelection(editor()->textLength(), 0);
    QTest::keyClick(editor(), Qt::Key_F9);
    QCOMPARE(editor()->text(), u"a bold wordbold"_s);
    editor()->setSelection(12, 0);
    QVERIFY(editor()->selAttributes().bold);
    QCOMPARE(editor()->selStart(), 12);
    // One undo takes the whole paste away.
    editor()->undo();
    QCOMPARE(editor()->text(), u"a bold word"_s);
}

void TestClips::copyWithNothingSelectedEmptiesTheClip() {
    start();
    clips().editor(2)->setSelText(u"old"_s);
    editor()->setSelText(u"some text"_s);
    editor()->setSelection(4, 0);
    QTest::keyClick(editor(), Qt::Key_F10, Qt::ControlModifier);
    QCOMPARE(clips().editor(2)->text(), QString());
    QVERIFY(QFile::exists(clipFile(2)));
    QCOMPARE(fileText(2), QString());
    QCOMPARE(editor()->selStart(), 4);
    QCOMPARE(editor()->text(), u"some text"_s);
}

void TestClips::editsInAClipReachItsFileBeforePasting() {
    start();
    clips().editor(3)->setSelText(u"Elsinore"_s);
    editor()->setSelText(u"To  we go"_s);
    editor()->setSelection(3, 0);
    QTest::keyClick(editor(), Qt::Key_F11);
    QCOMPARE(editor()->text(), u"To Elsinore we go"_s);
    QCOMPARE(fileText(3), u"Elsinore"_s);

    // A clip of two paragraphs brings its break along, and only that one.
    clips().editor(3)->clear();
    clips().editor(3)->setSelText(u"one\rtwo"_s);
    editor()->clear();
    editor()->setSelText(u"[]"_s);
    editor()->setSelection(1, 0);
    action(u"miPasteClip3")->trigger();
    QCOMPARE(editor()->text(), u"[one\r\ntwo]"_s);
}

void TestClips::aClearedClipIsWrittenEmptyAtTheEnd() {
    start();
    clips().editor(4)->setSelText(u"kept until the end"_s);
    clips().setCurrentIndex(3);
    action(u"piClear")->trigger();
    QCOMPARE(clips().editor(4)->text(), QString());
    QVERIFY(!QFile::exists(clipFile(4))); // nothing written yet
    closeWithoutQuestions(m_window);
    QVERIFY(QFile::exists(clipFile(4)));
    QCOMPARE(fileText(4), QString());
    for (int n = 1; n <= 3; ++n)
        QVERIFY(QFile::exists(clipFile(n)));
}

void TestClips::allFourClipsComeBackWithTheLastInFront() {
    QDir().mkpath(clipFolder());
    for (int n = 1; n <= 4; ++n) {
        RichEdit writer;
        writer.setSelText(u"clip %1"_s.arg(n));
        writer.saveToFile(clipFile(n));
    }
    start();
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(clips().editor(n)->text(), u"clip %1"_s.arg(n));
    QCOMPARE(clips().currentIndex(), 3);
    QCOMPARE(clips().tabText(3), u"4  (F12)"_s);
}

void TestClips::aPlainTextDocumentTakesTheClipsText() {
    start();
    const QString notes = m_dir.filePath(u"notes%1.txt"_s.arg(m_run));
    QFile file(notes);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Dear ,");
    file.close();
    m_window->documentFiles().OpenFile(notes);
    QCOMPARE(editor()->inputFormat(), StreamFormat::Text);
    clips().editor(1)->setSelText(u"Horatio"_s);
    editor()->setSelection(5, 0);
    action(u"miPasteClip1")->trigger();
    QCOMPARE(editor()->text(), u"Dear Horatio,"_s);
}

void TestClips::aFolderThatCannotBeWrittenIsReported() {
    // The install folder named is a file, so no clip file can go there.
    const QString blocked = m_dir.filePath(u"blocked%1"_s.arg(m_run));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    useInstallFolder(blocked);
    start();
    clips().editor(1)->setSelText(u"keep me"_s);
    editor()->setSelText(u"word"_s);
    editor()->selectAll();
    action(u"miCopyToClip1")->trigger();
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Warning);
    QVERIFY(m_ui.calls.first().text.contains(u"Clip1.rtf"_s));
    QCOMPARE(clips().editor(1)->text(), u"keep me"_s);

    // Pasting stops at the failed write: nothing goes into the document.
    action(u"miPasteClip1")->trigger();
    QCOMPARE(m_ui.calls.size(), 2);
    QCOMPARE(editor()->text(), u"word"_s);
}

void TestClips::aClipFileThatCannotBeReadIsNotWrittenOver() {
    // A folder where clip 2's file should be: it cannot be read as a clip.
    QVERIFY(QDir().mkpath(clipFile(2)));
    QFile stray(QDir(clipFile(2)).filePath(u"keep.txt"_s));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.close();
    start();
    QCOMPARE(m_ui.calls.size(), 1);
    QVERIFY(m_ui.calls.first().text.contains(u"Clip2.rtf"_s));
    QCOMPARE(clips().editor(2)->text(), QString());
    closeWithoutQuestions(m_window);
    // Nothing else was said at the end, and what was there is still there.
    QCOMPARE(m_ui.calls.size(), 1);
    QVERIFY(QFileInfo(clipFile(2)).isDir());
    QVERIFY(QFile::exists(stray.fileName()));
    QVERIFY(QFile::exists(clipFile(1)));
}

// Special characters ---------------------------------------------------------------------

void TestClips::aDoubleClickedCharacterGoesInAtTheCaret() {
    start();
    showInsertTab();
    editor()->setSelText(u"caf"_s);
    CharacterList& list = m_window->insertPanel().characterList();
    QCOMPARE(list.count(), 129);
    QListWidgetItem* eAcute = list.item(233 - CharacterList::FirstCode);
    list.scrollToItem(eAcute);
    QTRY_VERIFY(list.viewport()->rect().contains(list.visualItemRect(eAcute)));
    // A double click as the desktop delivers it: a click, then the double click.
    const QPoint at = list.visualItemRect(eAcute).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(editor()->text(), u"caf\u00e9"_s);
    QTRY_VERIFY(editor()->hasFocus());
}

void TestClips::aClickedCharacterGoesInWithCtrlShiftI() {
    start();
    showInsertTab();
    CharacterList& list = m_window->insertPanel().characterList();
    // The first item is selected from the start; DEL shows as its symbol.
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(list.item(0)->text(), u"\u2421"_s);
    QListWidgetItem* emDash = list.item(151 - CharacterList::FirstCode);
    list.scrollToItem(emDash);
    QTRY_VERIFY(list.viewport()->rect().contains(list.visualItemRect(emDash)));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(emDash).center());
    QTRY_VERIFY(editor()->hasFocus());
    QCOMPARE(editor()->text(), QString());
    QTest::keyClick(editor(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor()->text(), u"\u2014"_s);
}

void TestClips::columnsFollowTheListsWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("290 pixels") << 290 << 14;
    QTest::newRow("exactly 12 steps") << 240 << 12;
    QTest::newRow("the panel's own width") << 213 << 10;
    QTest::newRow("one pixel short of 11 steps") << 219 << 10;
    QTest::newRow("narrower than one step") << 15 << 1;
}

void TestClips::columnsFollowTheListsWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    start();
    showInsertTab();
    CharacterList& list = m_window->insertPanel().characterList();
    list.setFixedWidth(width);
    QTRY_COMPARE(list.width(), width);
    QCOMPARE(list.columns(), columns);
    // The row holds that many characters side by side.
    const QRect first = list.visualItemRect(list.item(0));
    const QRect last = list.visualItemRect(list.item(columns - 1));
    QCOMPARE(last.top(), first.top());
    if (list.count() > columns)
        QVERIFY(list.visualItemRect(list.item(columns)).top() > first.top());
}

// Shown the first time, the list lays its columns out before its scroll bar
// takes part of its width; the columns must still all fit beside it.
void TestClips::theFirstShowingHasEveryColumn() {
    start();
    showInsertTab();
    CharacterList& list = m_window->insertPanel().characterList();
    QTRY_VERIFY(list.isVisible() && list.verticalScrollBar()->isVisible());
    QCoreApplication::processEvents();
    const int columns = std::max(list.width() / CharacterList::ColumnWidth, 1);
    const QRect first = list.visualItemRect(list.item(0));
    QCOMPARE(list.visualItemRect(list.item(columns - 1)).top(), first.top());
    QVERIFY(list.visualItemRect(list.item(columns - 1)).right() <= list.viewport()->width());
}

// Typed straight into a clip, text takes the options' default RTF font and
// size, and pastes into a document at that size, not the panel's 9 points.
void TestClips::textTypedIntoAClipTakesTheDefaultRtfFont() {
    {
        SettingsStore settings(userSettings());
        settings.writeString({}, u"RTF_Font"_s, u"DejaVu Serif"_s);
        settings.writeInteger({}, u"RTF_Point"_s, 14);
        QVERIFY(settings.save());
    }
    start();
    RichEdit* clip = clips().editor(2);
    QTest::keyClicks(clip, u"typed"_s);
    clip->setSelection(2, 0);
    QCOMPARE(clip->selAttributes().size, 14);
    QCOMPARE(clip->selAttributes().face, u"DejaVu Serif"_s);
    QTest::keyClick(editor(), Qt::Key_F10);
    QCOMPARE(editor()->text(), u"typed"_s);
    editor()->setSelection(2, 0);
    QCOMPARE(editor()->selAttributes().size, 14);
}

QUILLSTONE_TEST_MAIN(TestClips)
#include "tst_clips.moc"
