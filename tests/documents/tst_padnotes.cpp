/*
 * Checks the notes pad that accompanies a document: its companion text file, its focus and its
 * zoom. The file tests call the static name, load and save functions of PadNotes on a bare
 * RichEdit in a temporary folder and need no window. The remaining tests call start() first and
 * then work through the window with keys, clicks and menu states. Focus changes arrive through the
 * event loop, so they are waited for with QTRY_VERIFY before anything that depends on them is
 * checked.
 */
#include "app/TMainWindow.h"
#include "core/Clock.h"
#include "documents/DocumentFiles.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "editing/WritingModes.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "UrlCatcher.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {} // namespace

class TestPadNotes : public MainWindowFixture {
    Q_OBJECT

public:
    TestPadNotes()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:

    void companionFileName_data();
    void companionFileName();

    void loadsNotesAsPlainTextUnmodified();
    void loadWithoutCompanionLeavesThePadAlone();
    void savesNotesAsPlainTextAndReplacesTheOldFile();
    void emptyPadDeletesTheCompanionFile();
    void untitledDocumentHasNoCompanion();
    void failedSaveReportsFalseAndKeepsThePadModified_data();
    void failedSaveReportsFalseAndKeepsThePadModified();
    void unreadableCompanionIsNotDeletedByAnEmptyPad();

    void jumpGoesToThePadAndBack();
    void padFocusDisablesTheMainTextCommands();
    void changeCaseFollowsTheMainEditorsFocus();
    void plainTextDocumentKeepsFormattingOffWhenItsEditorGetsTheFocus();
    void padPopupMovesTheFocusIntoThePad();
    void ctrlClickOnALinkOpensItInTheBrowser();

    void openingLoadsTheNotesAndLeavesThePanelAsItWas_data();
    void openingLoadsTheNotesAndLeavesThePanelAsItWas();

    void zoomBoxClampsAndAppliesToTheCurrentPad_data();
    void zoomBoxClampsAndAppliesToTheCurrentPad();
    void zoomBoxLetsOnlyDigitsThrough();
    void zoomBoxRejectsTextThatIsNoNumber();
    void zoomReachesNewPadsButNotOtherOpenOnes();
    void zoomTextComesBackNextRun();

private:
    // The helpers ask the window afresh on each call, because the current editor and pad change
    // with the current slot. A test that needs an earlier pad has to keep the pointer itself. In
    // the file tests a local RichEdit named pad hides this function.
    PadNotes& pad() const;
    RichEdit* currentEditor() const { return m_window->workspace().currentEditor(); }
    RichEdit* currentPad() const { return m_window->workspace().currentPad(); }
    QComboBox* zoomBox() const { return pad().zoomBox(); }
    bool menuEnabled(const QString& name) const;
};

PadNotes& TestPadNotes::pad() const {
    return m_window->padNotes();
}

bool TestPadNotes::menuEnabled(const QString& name) const {
    // A menu is greyed out through the action that shows it, so that action's state is the one to
    // read.
    return m_window->commands().menu(CommandName::fromRuntime(name))->menuAction()->isEnabled();
}

// Companion file names ---------------------------------------------------------

void TestPadNotes::companionFileName_data() {
    // The rule behind the rows: the last dot of the file name and what follows it are cut off,
    // then "_Pad.txt" is added. The folder part is never touched.
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("companion");
    QTest::newRow("rtf") << u"C:\\Novels\\Chapter 1.rtf"_s << u"C:\\Novels\\Chapter 1_Pad.txt"_s;
    // Just the last extension goes: "act.one.txt" becomes "act.one" and then "act.one_Pad.txt".
    QTest::newRow("two dots") << u"D:\\Plays\\act.one.txt"_s << u"D:\\Plays\\act.one_Pad.txt"_s;
    QTest::newRow("no dot") << u"D:\\Notes\\outline"_s << u"D:\\Notes\\outline_Pad.txt"_s;
    // A dot before the last separator is part of a folder name. Cutting there would turn
    // "my.novels/outline" into "my_Pad.txt" in the wrong folder.
    QTest::newRow("dot in a folder only")
        << u"/home/ann/my.novels/outline"_s << u"/home/ann/my.novels/outline_Pad.txt"_s;
    QTest::newRow("dot in a backslash folder")
        << u"D:\\my.notes\\outline"_s << u"D:\\my.notes\\outline_Pad.txt"_s;
    QTest::newRow("after a drive colon") << u"C:story.RTF"_s << u"C:story_Pad.txt"_s;
    QTest::newRow("slash path") << u"/home/ann/story.rtf"_s << u"/home/ann/story_Pad.txt"_s;
    // No document name gives no companion name, which is how an untitled document is kept from
    // writing notes.
    QTest::newRow("untitled") << QString() << QString();
}

void TestPadNotes::companionFileName() {
    QFETCH(QString, document);
    QFETCH(QString, companion);
    QCOMPARE(PadNotes::PadFileName(document), companion);
}

// Loading and saving -----------------------------------------------------------

void TestPadNotes::loadsNotesAsPlainTextUnmodified() {
    QTemporaryDir dir;
    // The second line looks like RTF on purpose: it has to come back letter for letter, which
    // shows that the notes are not parsed as formatting.
    QVERIFY(writeFile(dir.filePath(u"story_Pad.txt"_s), "Call Ann\r\n{\\rtf1 not formatting}\r\n"));
    RichEdit pad;
    pad.setInputFormat(StreamFormat::Text);
    pad.setOutputFormat(StreamFormat::Text);
    PadNotes::LoadPad(&pad, dir.filePath(u"story.rtf"_s));
    QCOMPARE(pad.text(), u"Call Ann\r\n{\\rtf1 not formatting}\r\n"_s);
    // Filling the pad from its file is not an edit, so a freshly loaded pad does not ask to be
    // saved.
    QVERIFY(!pad.modified());
}

void TestPadNotes::loadWithoutCompanionLeavesThePadAlone() {
    QTemporaryDir dir;
    RichEdit pad;
    // Gives the pad both text and a modified flag, so that a LoadPad() that cleared either of them
    // would show.
    pad.setSelText(u"typed before"_s);
    PadNotes::LoadPad(&pad, dir.filePath(u"story.rtf"_s));
    QCOMPARE(pad.text(), u"typed before"_s);
    QVERIFY(pad.modified());
}

void TestPadNotes::savesNotesAsPlainTextAndReplacesTheOldFile() {
    QTemporaryDir dir;
    const QString companion = dir.filePath(u"story_Pad.txt"_s);
    // The old content is longer than the new, so a save that overwrote without truncating would
    // leave a tail behind.
    QVERIFY(writeFile(companion, "old notes that were much longer than the new ones"));
    RichEdit pad;
    pad.setInputFormat(StreamFormat::Text);
    pad.setOutputFormat(StreamFormat::Text);
    pad.setSelText(u"Ann\nBen"_s);
    QVERIFY(PadNotes::SavePad(&pad, dir.filePath(u"story.rtf"_s)));
    // The pad's single line feed is written as a carriage return and line feed, so "Ann\nBen"
    // becomes eight bytes.
    QCOMPARE(readAll(companion), QByteArray("Ann\r\nBen"));
    QVERIFY(!pad.modified());
    // The companion is the folder's one file: no temporary file is left over, and the document
    // itself is not created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"story_Pad.txt"_s});
}

void TestPadNotes::emptyPadDeletesTheCompanionFile() {
    QTemporaryDir dir;
    const QString document = dir.filePath(u"story.rtf"_s);
    const QString companion = PadNotes::PadFileName(document);
    QVERIFY(writeFile(companion, "notes"));
    RichEdit pad;
    PadNotes::LoadPad(&pad, document);
    // LoadPad() leaves the pad unmodified, so clear() is what sets the flag checked next. Saving
    // an empty pad removes the companion instead of leaving a file of no length.
    pad.clear();
    QVERIFY(pad.modified());
    QVERIFY(PadNotes::SavePad(&pad, document));
    QVERIFY(!QFile::exists(companion));
    // The Pad stays modified, and a second save with nothing to delete is fine.
    QVERIFY(pad.modified());
    QVERIFY(PadNotes::SavePad(&pad, document));
    QVERIFY(!QFile::exists(companion));
}

void TestPadNotes::untitledDocumentHasNoCompanion() {
    QTemporaryDir dir;
    RichEdit pad;
    pad.setSelText(u"notes"_s);
    const QString before = QDir::currentPath();
    // With an empty folder as the working directory, a file written under a relative name such as
    // "_Pad.txt" would be noticed.
    QDir::setCurrent(dir.path());
    const bool saved = PadNotes::SavePad(&pad, QString());
    // The directory is put back before the first QVERIFY, because a failing check returns at once
    // and would leave later tests in a deleted folder.
    QDir::setCurrent(before);
    // Having nowhere to save counts as success, yet the notes stay modified because nothing was
    // written.
    QVERIFY(saved);
    QVERIFY(QDir(dir.path()).isEmpty());
    QVERIFY(pad.modified());
}

void TestPadNotes::failedSaveReportsFalseAndKeepsThePadModified_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("blocker");
    // A folder that is a regular file; a companion name taken by a folder.
    QTest::newRow("folder is a file") << u"plain/story.rtf"_s << u"plain"_s;
    // The companion of "story.rtf" is "story_Pad.txt", so a folder of that name stands exactly
    // where the notes would go.
    QTest::newRow("companion is a folder") << u"story.rtf"_s << u"story_Pad.txt"_s;
}

void TestPadNotes::failedSaveReportsFalseAndKeepsThePadModified() {
    QFETCH(QString, document);
    QFETCH(QString, blocker);
    QTemporaryDir dir;
    // The suffix tells the two rows apart: a ".txt" blocker is made as a folder, the other one as
    // a regular file.
    if (blocker.endsWith(u".txt"_s)) {
        QVERIFY(QDir(dir.path()).mkdir(blocker));
        // The file inside lets the end of the test show that the failed save left the folder and
        // its content alone.
        QVERIFY(writeFile(dir.filePath(blocker + u"/inside"_s), "kept"));
    } else {
        QVERIFY(writeFile(dir.filePath(blocker), "a file, not a folder"));
    }
    RichEdit pad;
    pad.setSelText(u"notes"_s);
    // The return value is the caller's sign that the notes are not on disk. The modified flag has
    // to survive as well, or they could be lost on closing.
    QVERIFY(!PadNotes::SavePad(&pad, dir.filePath(document)));
    QVERIFY(pad.modified());
    if (blocker.endsWith(u".txt"_s))
        QCOMPARE(readAll(dir.filePath(blocker + u"/inside"_s)), QByteArray("kept"));
    else
        QCOMPARE(readAll(dir.filePath(blocker)), QByteArray("a file, not a folder"));
}

void TestPadNotes::unreadableCompanionIsNotDeletedByAnEmptyPad() {
    // A pipe of the companion's name: reading it would never end, and the
    // notes it might carry are not the Pad's to delete.
    QTemporaryDir dir;
    const QString document = dir.filePath(u"story.rtf"_s);
    const QString companion = PadNotes::PadFileName(document);
    // mkfifo() wants the name in the file system's own encoding and returns 0 on success.
    QCOMPARE(mkfifo(QFile::encodeName(companion).constData(), 0600), 0);
    RichEdit pad;
    // Has to return without opening the pipe for a blocking read: with no writer at the other end,
    // the test would hang here.
    PadNotes::LoadPad(&pad, document);
    QCOMPARE(pad.textLength(), 0);
    // An empty pad normally deletes its companion. Here the save still reports success but must
    // leave the pipe in place.
    QVERIFY(PadNotes::SavePad(&pad, document));
    QVERIFY(QFileInfo(companion).exists());
}

// Focus, jump and popup ----------------------------------------------------------

void TestPadNotes::jumpGoesToThePadAndBack() {
    start();
    QVERIFY(!pad().padPanelVisible());
    QVERIFY(!pad().padHasFocus());

    // The first jump also opens the panel, which was hidden at the start.
    QTest::keyClick(currentEditor(), Qt::Key_J, Qt::ControlModifier);
    QVERIFY(pad().padPanelVisible());
    QTRY_VERIFY(currentPad()->hasFocus());
    QVERIFY(currentPad()->isVisible());
    QVERIFY(pad().padHasFocus());

    QTest::keyClick(currentPad(), Qt::Key_J, Qt::ControlModifier);
    QTRY_VERIFY(currentEditor()->hasFocus());
    QVERIFY(!pad().padHasFocus());
    // Jumping back moves just the focus; the panel stays open.
    QVERIFY(pad().padPanelVisible());
}

void TestPadNotes::padFocusDisablesTheMainTextCommands() {
    TestWindow& window = start();
    QTest::keyClick(currentEditor(), Qt::Key_J, Qt::ControlModifier);
    QTRY_VERIFY(pad().padHasFocus());
    for (const QString& name : {u"Mode1"_s, u"Text1"_s, u"Paragraph1"_s, u"Tools1"_s})
        QVERIFY2(!menuEnabled(name), qPrintable(name));
    // The jump command must stay enabled, since it is the way back to the main text from the
    // keyboard.
    QVERIFY(window.commands().action(u"miJump")->isEnabled());

    // The shortcut of an item in a disabled menu does nothing in the Pad.
    QTest::keyClick(currentPad(), Qt::Key_F6, Qt::ControlModifier);
    // Ctrl+F6 would have changed the letter to S, as the end of this test shows, so N means that
    // the key was ignored.
    QCOMPARE(window.modes().modeLetter(), QChar(u'N'));
    QCOMPARE(currentPad()->textLength(), 0);

    // Moving the focus elsewhere keeps the main-text commands off.
    zoomBox()->setFocus();
    QTRY_VERIFY(zoomBox()->hasFocus());
    QVERIFY(!menuEnabled(u"Text1"_s));
    // padHasFocus() does not ask which widget holds the focus now. It stays true while the zoom
    // box has it and turns false once the main editor gets it.
    QVERIFY(pad().padHasFocus());

    // The click goes to the viewport, the child widget that receives mouse events in a scrolling
    // editor.
    QTest::mouseClick(currentEditor()->viewport(), Qt::LeftButton);
    QTRY_VERIFY(!pad().padHasFocus());
    for (const QString& name : {u"Mode1"_s, u"Text1"_s, u"Paragraph1"_s, u"Tools1"_s})
        QVERIFY2(menuEnabled(name), qPrintable(name));
    // The same key works again, so it was the disabled menu that stopped it before and not a
    // shortcut that is missing.
    QTest::keyClick(currentEditor(), Qt::Key_F6, Qt::ControlModifier);
    QCOMPARE(window.modes().modeLetter(), QChar(u'S'));
}

// The case commands work on the main editor only: they are there while it
// has the focus, from the start on, and gone while the Pad has it.
void TestPadNotes::changeCaseFollowsTheMainEditorsFocus() {
    TestWindow& window = start();
    QAction* changeCase = window.commands().action(u"miCase");
    QTRY_VERIFY(currentEditor()->hasFocus());
    QVERIFY(changeCase->isEnabled());
    currentEditor()->setSelText(u"call zoë now"_s);
    // An empty selection inside the word: "call " takes positions 0 to 4 and "zoë" 5 to 7, so 6 is
    // after the z. With nothing selected, the command changes the whole word around the caret.
    currentEditor()->setSelection(6, 0);
    QTest::keyClick(currentEditor(), Qt::Key_BracketLeft, Qt::ControlModifier);
    QCOMPARE(currentEditor()->text(), u"call ZOË now"_s);

    QTest::keyClick(currentEditor(), Qt::Key_J, Qt::ControlModifier);
    QTRY_VERIFY(pad().padHasFocus());
    QVERIFY(!changeCase->isEnabled());
    QTest::keyClicks(currentPad(), u"note"_s);
    // Neither text may change: the pad is not a target of the command, and the main editor must
    // not be altered while the focus is elsewhere.
    QTest::keyClick(currentPad(), Qt::Key_BracketLeft, Qt::ControlModifier);
    QCOMPARE(currentPad()->text(), u"note"_s);
    QCOMPARE(currentEditor()->text(), u"call ZOË now"_s);

    QTest::keyClick(currentPad(), Qt::Key_J, Qt::ControlModifier);
    QTRY_VERIFY(!pad().padHasFocus());
    QVERIFY(changeCase->isEnabled());
    // The main editor kept its caret in the word during the trip to the pad, so the lower-case
    // command finds the same word.
    QTest::keyClick(currentEditor(), Qt::Key_BracketRight, Qt::ControlModifier);
    QCOMPARE(currentEditor()->text(), u"call zoë now"_s);
}

void TestPadNotes::plainTextDocumentKeepsFormattingOffWhenItsEditorGetsTheFocus() {
    TestWindow& window = start();
    // Makes the document plain text. The format controls are then updated explicitly, so the menus
    // are already off before any focus change.
    window.workspace().setKind(window.workspace().currentSlot(), StreamFormat::Text);
    window.workspace().updateFormatControls();
    QVERIFY(!menuEnabled(u"Text1"_s));

    QTest::keyClick(currentEditor(), Qt::Key_J, Qt::ControlModifier);
    QTRY_VERIFY(pad().padHasFocus());
    QTest::keyClick(currentPad(), Qt::Key_J, Qt::ControlModifier);
    QTRY_VERIFY(!pad().padHasFocus());
    // Returning to the main editor switches its menus back on, but the document's kind still has a
    // say: formatting stays off for plain text while Tools1 comes back.
    QVERIFY(!menuEnabled(u"Text1"_s));
    QVERIFY(!menuEnabled(u"Paragraph1"_s));
    QVERIFY(menuEnabled(u"Tools1"_s));
}

void TestPadNotes::padPopupMovesTheFocusIntoThePad() {
    TestWindow& window = start();
    pad().showPadPanel();
    QMenu* puPad = window.commands().menu(u"puPad");
    // popup() returns at once, whereas exec() would hold the test until the menu closed.
    puPad->popup(currentPad()->mapToGlobal(QPoint(5, 5)));
    QTRY_VERIFY(pad().padHasFocus());
    puPad->close();
    // The pad's own focus is checked after closing, because an open popup takes keyboard input for
    // itself.
    QTRY_VERIFY(currentPad()->hasFocus());
    QVERIFY(!menuEnabled(u"Text1"_s));
}

void TestPadNotes::ctrlClickOnALinkOpensItInTheBrowser() {
    // Set up before any click, so that an https address handed to the desktop is recorded here and
    // no browser is started.
    UrlCatcher catcher(u"https"_s);
    start();
    pad().showPadPanel();
    RichEdit* notes = currentPad();
    notes->setSelText(u"see https://example.org/notes now"_s);
    notes->setSelection(0, 0);
    QTextCursor cursor = notes->textCursor();
    cursor.setPosition(12);
    // cursorRect() is in viewport coordinates, which is why the clicks below are sent to the
    // viewport.
    const QPoint onLink = notes->cursorRect(cursor).center();

    // A plain click on the link must open nothing; just the click with Ctrl does.
    QTest::mouseClick(notes->viewport(), Qt::LeftButton, {}, onLink);
    QVERIFY(catcher.opened.isEmpty());
    QTest::mouseClick(notes->viewport(), Qt::LeftButton, Qt::ControlModifier, onLink);
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(u"https://example.org/notes"_s)});
}

void TestPadNotes::openingLoadsTheNotesAndLeavesThePanelAsItWas_data() {
    QTest::addColumn<bool>("panelShown");
    QTest::newRow("panel hidden") << false;
    QTest::newRow("panel shown") << true;
}

void TestPadNotes::openingLoadsTheNotesAndLeavesThePanelAsItWas() {
    QFETCH(bool, panelShown);
    QTemporaryDir dir;
    const QString story = dir.filePath(u"story.rtf"_s);
    QVERIFY(writeFile(story, "{\\rtf1\\ansi Once upon a time.\\par}"));
    QVERIFY(writeFile(dir.filePath(u"story_Pad.txt"_s), "Ann is the aunt\r\nBen lies"));
    TestWindow& window = start();
    if (panelShown)
        pad().showPadPanel();
    // Setting the text alone does not apply it; cbPadZoomClick() does. This comes before the
    // opening, so the 150 checked at the end shows that the opened document's pad takes up the
    // zoom in force.
    zoomBox()->setCurrentText(u"150"_s);
    pad().cbPadZoomClick();

    window.documentFiles().OpenFile(story);
    QCOMPARE(window.workspace().slot(window.workspace().currentSlot()).document->fileName(), story);
    QCOMPARE(currentPad()->text(), u"Ann is the aunt\r\nBen lies"_s);
    QVERIFY(!currentPad()->modified());
    // Loading the notes must not mark the document as changed either.
    QVERIFY(!window.workspace().modifiedMarker(window.workspace().currentSlot()));
    QCOMPARE(pad().padPanelVisible(), panelShown);
    QCOMPARE(currentPad()->zoom(), 150);
}

// The zoom box -------------------------------------------------------------------

void TestPadNotes::zoomBoxClampsAndAppliesToTheCurrentPad_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leaveBox"); // otherwise Enter
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("zoom");
    // The zoom is held between 80 and 200: 50 is raised to 80, 250 is lowered to 200, and 125
    // passes unchanged.
    QTest::newRow("50 and Enter") << u"50"_s << false << u"80"_s << 80;
    QTest::newRow("250 and Enter") << u"250"_s << false << u"200"_s << 200;
    QTest::newRow("125 and Enter") << u"125"_s << false << u"125"_s << 125;
    QTest::newRow("160 and leave") << u"160"_s << true << u"160"_s << 160;
    // An empty box means the normal size and is no error, so 100 is filled in.
    QTest::newRow("empty and leave") << QString() << true << u"100"_s << 100;
    // Twenty nines fit in no 64-bit integer. The value still has to end at the upper limit,
    // without the message that text which is no number gets.
    QTest::newRow("huge and Enter") << u"99999999999999999999"_s << false << u"200"_s << 200;
}

void TestPadNotes::zoomBoxClampsAndAppliesToTheCurrentPad() {
    QFETCH(QString, typed);
    QFETCH(bool, leaveBox);
    QFETCH(QString, shown);
    QFETCH(int, zoom);
    start();
    pad().showPadPanel();
    // No row expects 175, so a box that did nothing cannot pass.
    currentPad()->setZoom(175);
    zoomBox()->setFocus();
    QTRY_VERIFY(zoomBox()->hasFocus());
    // The box is emptied and filled by key presses, so the typed text also goes through its key
    // filter.
    zoomBox()->lineEdit()->selectAll();
    QTest::keyClick(zoomBox(), Qt::Key_Delete);
    QTest::keyClicks(zoomBox(), typed);
    if (leaveBox) {
        // Moving the focus out of the box applies the value just as Enter does.
        currentEditor()->setFocus();
        QTRY_VERIFY(currentEditor()->hasFocus());
    } else {
        QTest::keyClick(zoomBox(), Qt::Key_Return);
    }
    QCOMPARE(zoomBox()->currentText(), shown);
    QCOMPARE(currentPad()->zoom(), zoom);
    QVERIFY(m_ui.messages().isEmpty());
    // Enter chose a value; it did not add an item to the list.
    QCOMPARE(zoomBox()->count(), 7);
}

void TestPadNotes::zoomBoxLetsOnlyDigitsThrough() {
    start();
    pad().showPadPanel();
    zoomBox()->setFocus();
    QTRY_VERIFY(zoomBox()->hasFocus());
    zoomBox()->lineEdit()->selectAll();
    QTest::keyClick(zoomBox(), Qt::Key_Delete);
    // Of these keys only 1, 2 and 9 get through, which leaves "129".
    QTest::keyClicks(zoomBox(), u"1x -2.,9%"_s);
    QCOMPARE(zoomBox()->currentText(), u"129"_s);
    // Backspace is no digit but must still work, or a typing mistake could not be corrected.
    QTest::keyClick(zoomBox(), Qt::Key_Backspace);
    QCOMPARE(zoomBox()->currentText(), u"12"_s);
}

void TestPadNotes::zoomBoxRejectsTextThatIsNoNumber() {
    start();
    currentPad()->setZoom(150);
    // Setting the text from code goes round the key filter, so a letter can reach the conversion.
    zoomBox()->setCurrentText(u"12a"_s);
    pad().cbPadZoomClick();
    QCOMPARE(m_ui.messages(), QStringList{u"Error: '12a' is not a valid whole number."_s});
    // The rejected text stays in the box and the pad keeps its zoom of 150.
    QCOMPARE(zoomBox()->currentText(), u"12a"_s);
    QCOMPARE(currentPad()->zoom(), 150);
}

void TestPadNotes::zoomReachesNewPadsButNotOtherOpenOnes() {
    TestWindow& window = start();
    // Kept as a pointer, because currentPad() gives the second pad once the new slot is current.
    RichEdit* first = currentPad();
    QVERIFY(window.workspace().newSlot());
    RichEdit* second = currentPad();
    QVERIFY(first != second);
    zoomBox()->setCurrentText(u"90"_s);
    pad().cbPadZoomClick();
    QCOMPARE(second->zoom(), 90);
    // The pad opened earlier keeps its 100; the box acts on the current pad alone.
    QCOMPARE(first->zoom(), 100);
    QVERIFY(window.workspace().newSlot());
    // A pad made afterwards starts with the zoom last chosen in the box.
    QCOMPARE(currentPad()->zoom(), 90);
}

void TestPadNotes::zoomTextComesBackNextRun() {
    start();
    zoomBox()->setCurrentText(u"175"_s);
    pad().cbPadZoomClick();
    // Ends the first run by hand. init() is not called again before the second start(), so the
    // settings stay as the first run left them and the 175 has to come from there.
    cleanup();
    start();
    QCOMPARE(zoomBox()->currentText(), u"175"_s);
    QCOMPARE(currentPad()->zoom(), 175);
}

QUILLSTONE_TEST_MAIN(TestPadNotes)
#include "tst_padnotes.moc"
