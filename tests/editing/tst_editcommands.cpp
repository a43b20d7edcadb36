/*
 * Drives a real main window through its editing commands by key presses and triggered actions,
 * then reads the result back from the two editors, the main text and the Pad. Each test first
 * calls start(), since the window, its editors and its actions are reached through m_window.
 * Dialogs are scripted through m_ui: a file choice or a yes/no answer has to be queued before the
 * command runs, and the recorded calls and messages are checked afterwards. Tests with a matching
 * _data slot run once per row, with expected texts and positions held in the table.
 */
#include "app/TMainWindow.h"
#include "documents/Workspace.h"
#include "editing/CommandState.h"
#include "editing/EditCommands.h"
#include "editing/QuoteConversion.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Taken from the converter's own constants, so the tests check where each kind of mark goes and
// not which code point stands for it.
const QString kLeftSingle = QString(QuoteConversion::LeftSingle);
const QString kRightSingle = QString(QuoteConversion::RightSingle);
const QString kLeftDouble = QString(QuoteConversion::LeftDouble);
const QString kRightDouble = QString(QuoteConversion::RightDouble);

// Writes the curly marks of a test text as ` ' for single and << >> for double,
// so the tables stay readable.
QString curly(QString text) {
    // The text is a by-value copy, so replacing in place leaves the caller's string alone. For
    // example <<it´s>> becomes a left double mark, it, a right single mark, s and a right double
    // mark.
    return text.replace(u"<<"_s, kLeftDouble)
        .replace(u">>"_s, kRightDouble)
        .replace(u'`', kLeftSingle)
        .replace(u'\u00b4', kRightSingle);
}

} // namespace

class TestEditCommands : public MainWindowFixture {
    Q_OBJECT

public:
    TestEditCommands()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:

    void editCommandsFollowTheFocus_data();
    void editCommandsFollowTheFocus();
    void padPopupItemsActOnThePad();
    void plainTextEditorsTakeAndGiveTextOnly_data();
    void plainTextEditorsTakeAndGiveTextOnly();
    void pasteIntoTheMainTextKeepsFormatting();

    void changeCase_data();
    void changeCase();
    void changeCaseKeepsFormattingAndUndoesInOneStep();

    void insertDateGoesToTheFocusedEditor_data();
    void insertDateGoesToTheFocusedEditor();
    void insertFile_data();
    void insertFile();
    void insertFileCancelledOrMissingChangesNothing_data();
    void insertFileCancelledOrMissingChangesNothing();
    void insertFileThatCannotBeReadSaysWhy_data();
    void insertFileThatCannotBeReadSaysWhy();

    void wordWrapIsOneCheckThatNewDocumentsFollow();

    void zoomBoxClampsAndAppliesToEveryDocument_data();
    void zoomBoxClampsAndAppliesToEveryDocument();
    void zoomBoxLetsOnlyDigitsThrough();
    void zoomBoxLeftEmptyGoesBackTo100();
    void zoomBoxRejectsTextThatIsNoNumber();
    void zoomMenuSetsTheBoxAndReturnsTheFocus();
    void zoomComesBackNextRun();

    void quoteConversion_data();
    void quoteConversion();
    void quoteRoundTripGivesBackTheTypedMarks();
    void noToTheQuestionChangesNothing();
    void conversionIsOneUndoStepAndKeepsViewAndFormat();

private:
    // Looks up the current editor on each call. After a command that opens or switches a document
    // it returns another object, so tests that need the earlier document keep its pointer.
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    RichEdit* pad() const { return m_window->workspace().currentPad(); }
    QComboBox* zoomBox() const;
    QAction* action(CommandName name) const { return m_window->commands().action(name); }
    // Moves the focus with the same key a user would press and waits for it to arrive, because
    // commands that follow the focus would otherwise reach the main text.
    void focusPad();
    void typeText(QWidget* target, const QString& text);
    // Triggers one of the two quote commands, which asks a question first. An answer must already
    // be waiting in m_ui.answers.
    void convert(bool toCurly);
    QString message() const;
};

QComboBox* TestEditCommands::zoomBox() const {
    return qobject_cast<QComboBox*>(m_window->commands().control(u"cbZoom"));
}

void TestEditCommands::focusPad() {
    QTest::keyClick(editor(), Qt::Key_J, Qt::ControlModifier);
    QTRY_VERIFY(pad()->hasFocus());
}

void TestEditCommands::typeText(QWidget* target, const QString& text) {
    QTest::keyClicks(target, text);
}

void TestEditCommands::convert(bool toCurly) {
    // The name is chosen at run time and so goes through fromRuntime; literal names are handed to
    // action() directly.
    action(CommandName::fromRuntime(toCurly ? u"miQuotesCurly"_s : u"miQuotesStraight"_s))
        ->trigger();
}

QString TestEditCommands::message() const {
    // The label is found by its object name, so that name is part of what the tests rely on.
    return m_window->findChild<QLabel*>(u"panMessage"_s)->text();
}

// Undo, redo, select all, clipboard -------------------------------------------------

void TestEditCommands::editCommandsFollowTheFocus_data() {
    QTest::addColumn<bool>("inPad");
    QTest::addColumn<QString>("way");
    // Crosses both editors with both ways of giving a command, which makes four rows such as "Pad,
    // keys" and "main text, action".
    for (const bool inPad : {true, false}) {
        const QString where = inPad ? u"Pad, "_s : u"main text, "_s;
        for (const QString& way : {u"keys"_s, u"action"_s})
            QTest::newRow(qPrintable(where + way)) << inPad << way;
    }
}

void TestEditCommands::editCommandsFollowTheFocus() {
    QFETCH(bool, inPad);
    QFETCH(QString, way);
    start();
    typeText(editor(), u"main text"_s);
    focusPad();
    typeText(pad(), u"notes"_s);
    // The same shortcut leads back from the Pad, so both editors hold text whichever one ends up
    // with the focus.
    if (!inPad)
        QTest::keyClick(pad(), Qt::Key_J, Qt::ControlModifier);
    RichEdit* target = inPad ? pad() : editor();
    RichEdit* other = inPad ? editor() : pad();
    QTRY_VERIFY(target->hasFocus());
    // Kept to prove that undo and redo in one editor leave the other one's text as it was.
    const QString otherText = other->text();

    // A key goes straight to the target, while a triggered action carries no target and has to
    // find the focused editor by itself. That second way is where a wrong choice of editor would
    // show.
    const auto run = [&](const QString& name, QKeyCombination key) {
        if (way == u"keys"_s)
            QTest::keyClick(target, key.key(), key.keyboardModifiers());
        else
            action(CommandName::fromRuntime(name))->trigger();
    };

    run(u"miSelectAll"_s, Qt::ControlModifier | Qt::Key_A);
    QCOMPARE(target->selLength(), target->textLength());
    QCOMPARE(other->selLength(), 0);

    // The letters typed one by one count as a single undo step, so one undo empties the editor.
    run(u"miUndo"_s, Qt::ControlModifier | Qt::Key_Z);
    QCOMPARE(target->textLength(), 0);
    QCOMPARE(other->text(), otherText);

    run(u"miRedo"_s, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
    QCOMPARE(target->text(), inPad ? u"notes"_s : u"main text"_s);
    QCOMPARE(other->text(), otherText);
}

void TestEditCommands::padPopupItemsActOnThePad() {
    start();
    focusPad();
    typeText(pad(), u"notes"_s);
    // The focus goes back to the main text on purpose. The popup's items must act on the Pad even
    // though it is not the editor last typed in.
    QTest::keyClick(pad(), Qt::Key_J, Qt::ControlModifier);
    typeText(editor(), u"main"_s);
    QTRY_VERIFY(editor()->hasFocus());

    QMenu* popup = m_window->commands().menu(u"puPad");
    popup->popup(pad()->mapToGlobal(QPoint(5, 5)));
    QTRY_VERIFY(popup->isVisible());
    action(u"piPadSelectAll")->trigger();
    popup->close();
    // All five letters of "notes" are selected, and the main text has no selection.
    QCOMPARE(pad()->selLength(), 5);
    QCOMPARE(editor()->selLength(), 0);

    // The popup is opened afresh for the second item, so that undo too is run while the menu is
    // up.
    popup->popup(pad()->mapToGlobal(QPoint(5, 5)));
    QTRY_VERIFY(popup->isVisible());
    action(u"piPadUndo")->trigger();
    popup->close();
    QCOMPARE(pad()->textLength(), 0);
    QCOMPARE(editor()->text(), u"main"_s);
}

void TestEditCommands::plainTextEditorsTakeAndGiveTextOnly_data() {
    QTest::addColumn<bool>("inPad");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Pad, keys") << true << false;
    QTest::newRow("Pad, menu") << true << true;
    QTest::newRow("plain-text document, keys") << false << false;
    QTest::newRow("plain-text document, menu") << false << true;
}

void TestEditCommands::plainTextEditorsTakeAndGiveTextOnly() {
    QFETCH(bool, inPad);
    QFETCH(bool, byMenu);
    start();
    typeText(editor(), u"bold words"_s);
    editor()->setSelection(0, 4);
    CharAttributes bold;
    bold.bold = true;
    editor()->setSelAttributes(bold, CharAttributes::Field::Bold);
    editor()->copy();
    // The clipboard must really hold RTF here, otherwise a plain paste further down would prove
    // nothing about formatting being dropped.
    QVERIFY(!QApplication::clipboard()->mimeData()->data(u"text/rtf"_s).isEmpty());

    if (inPad) {
        focusPad();
    } else {
        action(u"miNewText")->trigger();
        QTRY_VERIFY(editor()->hasFocus());
    }
    // Fetched only now, because miNewText has put a new document in front and editor() no longer
    // returns the one with the bold words.
    RichEdit* target = inPad ? pad() : editor();
    typeText(target, u"Note: "_s);
    if (byMenu)
        action(u"miPaste")->trigger();
    else
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), u"Note: bold"_s);
    // In "Note: bold" the pasted word starts at position 6, so position 7 is its second letter.
    target->setSelection(7, 1);
    QVERIFY(!target->selAttributes().bold);

    target->setSelection(0, 4);
    // A disabled QAction ignores trigger(). The selection was set from code, so the command state
    // is brought up to date before Cut is used.
    m_window->commandState().RefreshCommandState();
    if (byMenu)
        action(u"miCut")->trigger();
    else
        QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(target->text(), u": bold"_s);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QCOMPARE(copied->text(), u"Note"_s);
    // Plain text has to be the only format offered; an extra RTF entry would let formatting out of
    // a plain-text editor.
    QCOMPARE(copied->formats(), QStringList{u"text/plain"_s});

    // A clipboard without text leaves the selection alone.
    QApplication::clipboard()->setMimeData(new QMimeData);
    // Selects ": ", which would disappear if a paste without text still replaced the selection.
    target->setSelection(0, 2);
    if (byMenu)
        action(u"miPaste")->trigger();
    else
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), u": bold"_s);
}

void TestEditCommands::pasteIntoTheMainTextKeepsFormatting() {
    start();
    typeText(editor(), u"bold "_s);
    editor()->setSelection(0, 4);
    CharAttributes bold;
    bold.bold = true;
    editor()->setSelAttributes(bold, CharAttributes::Field::Bold);
    m_window->commandState().RefreshCommandState();
    action(u"miCopy")->trigger();
    // Puts the caret behind the space, which is not bold. Bold at position 6, inside the second
    // word, can then only come from the clipboard.
    editor()->setSelection(5, 0);
    action(u"miPaste")->trigger();
    QCOMPARE(editor()->text(), u"bold bold"_s);
    editor()->setSelection(6, 1);
    QVERIFY(editor()->selAttributes().bold);
}

// Change case ------------------------------------------------------------------------

void TestEditCommands::changeCase_data() {
    // Start and length count UTF-16 units, with a paragraph break as one position. They serve both
    // as the selection to set and as the selection expected afterwards.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("expected");

    // Position 6 lies within "hello", which covers 4 to 8. With nothing selected the whole word
    // changes, yet the caret stays bare at 6.
    QTest::newRow("bare caret inside a word")
        << u"say hello now"_s << 6 << 0 << true << u"say HELLO now"_s;
    QTest::newRow("bare caret after punctuation")
        << u"(hello), you"_s << 3 << 0 << true << u"(HELLO), you"_s;
    QTest::newRow("accented letters change too")
        << u"a café here"_s << 2 << 4 << true << u"a CAFÉ here"_s;
    // The selection covers the first seven positions, so the third word lies outside it and keeps
    // its capitals.
    QTest::newRow("lower case") << u"ÀBC DÉF GHI"_s << 0 << 7 << false << u"àbc déf GHI"_s;
    QTest::newRow("other alphabets") << u"Ωμέγα и мир"_s << 0 << 11 << true << u"ΩΜΈΓΑ И МИР"_s;
    // Its capital is two letters: the text keeps its length, and the
    // selection its place.
    QTest::newRow("sharp s stays")
        << u"die straße hier"_s << 4 << 6 << true << u"die STRAßE hier"_s;
    // Two positions each; the selection still ends where it did.
    QTest::newRow("letters beyond the basic plane") << u"x 𐐨𐐩 y"_s << 2 << 4 << true << u"x 𐐀𐐁 y"_s;
    // The selection of 5 from position 1 takes n, e, the break, t and w. The break is one position
    // in the editor although text() returns it as \r\n.
    QTest::newRow("across paragraphs") << u"one\rtwo"_s << 1 << 5 << true << u"oNE\r\nTWo"_s;
    // This row and the next have no word to change; the command must leave text and caret as they
    // are.
    QTest::newRow("empty document") << QString() << 0 << 0 << true << QString();
    QTest::newRow("caret in spaces only") << u"   "_s << 1 << 0 << true << u"   "_s;
}

void TestEditCommands::changeCase() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, upper);
    QFETCH(QString, expected);
    // The fetched local variable start hides the fixture's method, hence the explicit this.
    this->start();
    editor()->setSelText(text);
    editor()->setSelection(start, length);
    action(CommandName::fromRuntime(upper ? u"miUpperCase"_s : u"miLowerCase"_s))->trigger();
    QCOMPARE(editor()->text(), expected);
    QCOMPARE(editor()->selStart(), start);
    QCOMPARE(editor()->selLength(), length);
}

void TestEditCommands::changeCaseKeepsFormattingAndUndoesInOneStep() {
    start();
    editor()->setSelText(u"plain and bold"_s);
    editor()->setSelection(10, 4);
    CharAttributes bold;
    bold.bold = true;
    editor()->setSelAttributes(bold, CharAttributes::Field::Bold);
    // The selection spans plain and bold text, so replacing it in one piece with a single format
    // would fail the two checks below.
    editor()->setSelection(0, 14);
    action(u"miUpperCase")->trigger();
    QCOMPARE(editor()->text(), u"PLAIN AND BOLD"_s);
    editor()->setSelection(0, 1);
    QVERIFY(!editor()->selAttributes().bold);
    // Position 11 is the second letter of the last word, which was made bold from 10 to 13.
    editor()->setSelection(11, 1);
    QVERIFY(editor()->selAttributes().bold);

    QVERIFY(action(u"sbUndo")->isEnabled());
    // A single undo must bring back the whole text, however many pieces the command changed.
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor()->text(), u"plain and bold"_s);
}

// Insert Date and Insert File --------------------------------------------------------

void TestEditCommands::insertDateGoesToTheFocusedEditor_data() {
    // The expected date is a constant, so these rows hold only while the window runs on a clock
    // that the test setup fixes.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("mainText");
    QTest::addColumn<QString>("padText");
    QTest::newRow("main text") << u"main"_s << u"Due 05/03/2026"_s << QString();
    QTest::newRow("Pad") << u"pad"_s << QString() << u"Due 05/03/2026"_s;
    // With the focus in the zoom box there is no editor to take the date, so both texts stay
    // empty.
    QTest::newRow("zoom box") << u"box"_s << QString() << QString();
}

void TestEditCommands::insertDateGoesToTheFocusedEditor() {
    QFETCH(QString, focus);
    QFETCH(QString, mainText);
    QFETCH(QString, padText);
    start();
    RichEdit* typed = focus == u"pad"_s ? pad() : editor();
    if (focus == u"pad"_s)
        focusPad();
    if (focus != u"box"_s) {
        typeText(typed, u"Due "_s);
    } else {
        zoomBox()->setFocus();
        QTRY_VERIFY(zoomBox()->hasFocus());
    }
    // The key goes to whatever widget has the focus, not to a chosen editor, so the zoom box row
    // presses it inside the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(editor()->text(), mainText);
    QCOMPARE(pad()->text(), padText);
}

void TestEditCommands::insertFile_data() {
    QTest::addColumn<bool>("rtfDocument");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("boldInserted");

    // In RTF the first space after a control word only ends that word. The two spaces after \b0
    // therefore give one visible space, and the text reads "Bold end".
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 \\b Bold\\b0  end}";
    QTest::newRow("RTF into RTF keeps formatting")
        << true << u"part.rtf"_s << rtf << u"<Bold end>"_s << true;
    QTest::newRow("text into RTF")
        << true << u"part.txt"_s << QByteArray("one\r\ntwo") << u"<one\r\ntwo>"_s << false;
    // A plain-text document takes the file literally, so the braces and control words appear in
    // the text.
    QTest::newRow("RTF into plain text as its source")
        << false << u"part.rtf"_s << rtf << u"<"_s + QString::fromLatin1(rtf) + u">"_s << false;
}

void TestEditCommands::insertFile() {
    QFETCH(bool, rtfDocument);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QFETCH(bool, boldInserted);
    start();
    if (!rtfDocument)
        action(u"miNewText")->trigger();
    const QString path = m_dir.filePath(fileName);
    QVERIFY(writeFile(path, content));
    editor()->setSelText(u"<replace me>"_s);
    // Selects the ten characters between the angle brackets. The brackets must survive, which
    // shows that exactly the selection was replaced.
    editor()->setSelection(1, 10);
    // The dialog's result must be queued before the command is triggered, since the command asks
    // for it while it runs.
    m_ui.fileResults << UiServices::FileDialogResult{{path}, 1};
    action(u"miInsertDoc")->trigger();

    QCOMPARE(editor()->text(), expected);
    // Position 1 is the first inserted character, right after the opening bracket.
    editor()->setSelection(1, 1);
    QCOMPARE(editor()->selAttributes().bold, boldInserted);
    QVERIFY(m_ui.messages().isEmpty());
}

void TestEditCommands::insertFileCancelledOrMissingChangesNothing_data() {
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("cancelled") << QStringList();
    // A missing file ends like a cancelled dialog: the dialog stays the only recorded call, so no
    // message is shown.
    QTest::newRow("missing file") << QStringList{u"/no/such/folder/part.rtf"_s};
}

void TestEditCommands::insertFileCancelledOrMissingChangesNothing() {
    QFETCH(QStringList, chosen);
    start();
    editor()->setSelText(u"kept"_s);
    // Cleared after the text is set up, so a modified flag seen later can only come from the
    // command.
    editor()->setModified(false);
    m_ui.fileResults << UiServices::FileDialogResult{chosen, 1};
    action(u"miInsertDoc")->trigger();
    QCOMPARE(editor()->text(), u"kept"_s);
    QVERIFY(!editor()->modified());
    // Before any Open the dialog offers the designed list of file types.
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().kind, u"open"_s);
    QCOMPARE(m_ui.calls.first().fileRequest.filter,
             u"Rich Text Format (.rtf)|*.rtf|Plain Text (.txt)|*.txt|All Files (*.*)|*.*"_s);
}

void TestEditCommands::insertFileThatCannotBeReadSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << u"folder.rtf"_s << u"it is a folder"_s;
    QTest::newRow("a pipe") << u"pipe.rtf"_s << u"it is not a file"_s;
}

void TestEditCommands::insertFileThatCannotBeReadSaysWhy() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QDir folder(m_dir.path());
    QVERIFY(folder.mkpath(u"folder.rtf"_s));
    const QString pipe = folder.filePath(u"pipe.rtf"_s);
    // The pipe may already exist from an earlier row, and mkfifo would fail on it. Opening a pipe
    // for reading can block until a writer appears, so the command has to recognise it before it
    // waits for data.
    QVERIFY(QFile::exists(pipe) || ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const QString path = folder.filePath(name);
    start();
    editor()->setSelText(u"kept"_s);
    editor()->setModified(false);
    m_ui.fileResults << UiServices::FileDialogResult{{path}, 1};
    action(u"miInsertDoc")->trigger();
    QCOMPARE(editor()->text(), u"kept"_s);
    QVERIFY(!editor()->modified());
    QCOMPARE(m_ui.messages().size(), 1);
    QVERIFY(m_ui.messages().first().startsWith(u"Error: This file cannot be opened."_s));
    // Both values are filled in by one arg() call, so a percent sign in the path is not taken for
    // a placeholder.
    QVERIFY(m_ui.messages().first().endsWith(u"\n\nCannot read %1: %2"_s.arg(path, reason)));
}

// Word wrap ------------------------------------------------------------------------------

void TestEditCommands::wordWrapIsOneCheckThatNewDocumentsFollow() {
    start();
    QAction* check = action(u"miWordWrap");
    QVERIFY(check->isChecked());
    QVERIFY(editor()->wordWrap());
    // Kept because editor() will return the new document after miNew, while the first one still
    // has to be checked.
    RichEdit* first = editor();
    zoomBox()->setCurrentText(u"150"_s);
    // Setting the text from code is followed by an explicit call that applies it. The zoom of 150
    // is there to show that switching the wrap does not reset it.
    m_window->editCommands().cbZoomClick();

    QTest::keyClick(editor(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!check->isChecked());
    QVERIFY(!first->wordWrap());
    QCOMPARE(first->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(first->zoom(), 150);

    action(u"miNew")->trigger();
    RichEdit* second = editor();
    QVERIFY(second != first);
    // The new document takes over the unwrapped state of the one that was in front.
    QVERIFY(!second->wordWrap());
    QVERIFY(!check->isChecked());

    check->trigger();
    QVERIFY(check->isChecked());
    QVERIFY(second->wordWrap());
    // Each document has its own wrap: turning it on in the second leaves the first unwrapped.
    QVERIFY(!first->wordWrap());
    QCOMPARE(second->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The check shows the wrap of the document in front.
    action(u"miPrevFile")->trigger();
    QCOMPARE(editor(), first);
    QVERIFY(!check->isChecked());
    check->trigger();
    QVERIFY(first->wordWrap());
    QVERIFY(check->isChecked());
}

// Zoom -----------------------------------------------------------------------------------

void TestEditCommands::zoomBoxClampsAndAppliesToEveryDocument_data() {
    // The accepted range is 50 to 300, and values outside it are moved to the nearer end without a
    // message.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("zoom");
    QTest::newRow("below the least") << u"40"_s << 50;
    QTest::newRow("above the most") << u"350"_s << 300;
    QTest::newRow("the least itself") << u"50"_s << 50;
    QTest::newRow("not an item") << u"123"_s << 123;
    QTest::newRow("an item") << u"175"_s << 175;
    // Twenty nines do not fit even in a 64-bit integer. The box must still treat this as too large
    // and give 300, not report a bad number.
    QTest::newRow("too many digits") << u"99999999999999999999"_s << 300;
}

void TestEditCommands::zoomBoxClampsAndAppliesToEveryDocument() {
    QFETCH(QString, typed);
    QFETCH(int, zoom);
    start();
    // This document is behind the new one when the zoom is entered, so it shows that the zoom is
    // not limited to the one in front.
    RichEdit* first = editor();
    action(u"miNew")->trigger();
    QLineEdit* edit = zoomBox()->lineEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // With the old text selected, the first typed digit replaces it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(zoomBox()->currentText(), QString::number(zoom));
    QCOMPARE(first->zoom(), zoom);
    QCOMPARE(editor()->zoom(), zoom);
    QVERIFY(m_ui.messages().isEmpty());
}

void TestEditCommands::zoomBoxLetsOnlyDigitsThrough() {
    start();
    QLineEdit* edit = zoomBox()->lineEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    // Of these eight keys only 1, 2 and 0 get through, which leaves 120.
    QTest::keyClicks(edit, u"1a2-b 0%"_s);
    QCOMPARE(zoomBox()->currentText(), u"120"_s);
    // Backspace is no digit but must still work. The resulting 12 is below the least zoom and
    // stays as it is, because nothing has applied it yet.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(zoomBox()->currentText(), u"12"_s);
}

void TestEditCommands::zoomBoxLeftEmptyGoesBackTo100() {
    start();
    // Starts from 200 so that the return to 100 is visible both in the box and in the editor.
    zoomBox()->setCurrentText(u"200"_s);
    m_window->editCommands().cbZoomClick();
    QCOMPARE(editor()->zoom(), 200);
    QLineEdit* edit = zoomBox()->lineEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    // Leaving the empty box is what restores the 100. The wait allows for the focus change to
    // arrive.
    editor()->setFocus();
    QTRY_COMPARE(zoomBox()->currentText(), u"100"_s);
    QCOMPARE(editor()->zoom(), 100);
    QVERIFY(m_ui.messages().isEmpty());
}

void TestEditCommands::zoomBoxRejectsTextThatIsNoNumber() {
    start();
    // A valid zoom is applied first; the editor must still have this 120 after the bad text is
    // refused.
    zoomBox()->setCurrentText(u"120"_s);
    m_window->editCommands().cbZoomClick();
    // Pasted text passes the key filter.
    zoomBox()->setCurrentText(u"1x0"_s);
    m_window->editCommands().cbZoomClick();
    QCOMPARE(m_ui.messages(), QStringList{u"Error: '1x0' is not a valid whole number."_s});
    QCOMPARE(editor()->zoom(), 120);
}

void TestEditCommands::zoomMenuSetsTheBoxAndReturnsTheFocus() {
    start();
    RichEdit* first = editor();
    action(u"miNew")->trigger();
    // The focus starts in the box, so finding it in the editor at the end proves that the menu
    // command moved it.
    zoomBox()->setFocus();
    QTRY_VERIFY(zoomBox()->hasFocus());
    action(u"N2501")->trigger();
    QCOMPARE(zoomBox()->currentText(), u"250"_s);
    QCOMPARE(first->zoom(), 250);
    QCOMPARE(editor()->zoom(), 250);
    QTRY_VERIFY(editor()->hasFocus());
}

void TestEditCommands::zoomComesBackNextRun() {
    start();
    zoomBox()->setCurrentText(u"175"_s);
    m_window->editCommands().cbZoomClick();
    // The first run is closed before the second starts. The new window is given the same user
    // settings, and through them the zoom has to come back.
    closeWithoutQuestions(m_window);

    // The second run is only shown: the zoom must come back without the
    // window ever being activated.
    m_window = startTestWindow(m_ui, m_clock, userSettings(), machineSettings());
    // From here zoomBox(), editor() and action() all refer to the second window, as they go
    // through m_window.
    QVERIFY(m_window);
    QCOMPARE(zoomBox()->currentText(), u"175"_s);
    QCOMPARE(editor()->zoom(), 175);
    // A document opened later must take the restored zoom as well, not just the one present at
    // start.
    action(u"miNew")->trigger();
    QCOMPARE(editor()->zoom(), 175);
}

// Quote conversion ------------------------------------------------------------------------

void TestEditCommands::quoteConversion_data() {
    QTest::addColumn<bool>("toCurly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Position of the last mark that was replaced, or -1 if there was none. A paragraph break
    // counts as one position here too.
    QTest::addColumn<int>("lastReplaced");

    // A mark after a space opens and one after a letter or another mark closes. So the apostrophe
    // at 11 closes, the mark at 14 opens, and the final double mark at 20 is the last one
    // replaced.
    QTest::newRow("the sentence") << true << u"He said \"it's 'test'\""_s
                                  << curly(u"He said <<it´s `test´>>"_s) << 20;
    QTest::newRow("mark at the very start")
        << true << u"\"Go,\" she said."_s << curly(u"<<Go,>> she said."_s) << 4;
    // A tab, an opening parenthesis, a paragraph break and a line break each make the next mark an
    // opening one. The last mark is at 17, with \r counted once.
    QTest::newRow("after a tab, a parenthesis and breaks")
        << true << u"\t'a' ('b')\r'c'\v\"d\""_s << curly(u"\t`a´ (`b´)\r\n`c´\v<<d>>"_s) << 17;
    QTest::newRow("nothing to convert") << true << u"No marks here."_s << u"No marks here."_s << -1;
    QTest::newRow("curly to straight")
        << false << curly(u"<<It´s `mine´,>> he said."_s) << u"\"It's 'mine',\" he said."_s << 13;
    QTest::newRow("curly to straight, nothing to convert")
        << false << u"\"Straight\" stays."_s << u"\"Straight\" stays."_s << -1;
}

void TestEditCommands::quoteConversion() {
    QFETCH(bool, toCurly);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, lastReplaced);
    start();
    editor()->setSelText(text);
    // A caret at 2 gives the rows without any marks a place to compare with: it must not move when
    // nothing is replaced.
    editor()->setSelection(2, 0);
    m_ui.answers << UiServices::Answer::Yes;
    convert(toCurly);

    QCOMPARE(editor()->text(), expected);
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().caption, u"Confirm"_s);
    QCOMPARE(m_ui.calls.first().buttons, UiServices::Buttons::YesNo);
    QCOMPARE(m_ui.calls.first().text,
             toCurly
                 ? u"Are you sure you want to replace all\nstraight quotes with curly quotes?"_s
                 : u"Are you sure you want to replace all\ncurly quotes with straight quotes?"_s);
    // The message appears even when there was nothing to convert.
    QCOMPARE(message(), u"Quotes converted"_s);
    // After a conversion the last replaced mark is left selected.
    if (lastReplaced >= 0) {
        QCOMPARE(editor()->selStart(), lastReplaced);
        QCOMPARE(editor()->selLength(), 1);
    } else {
        QCOMPARE(editor()->selStart(), 2);
        QCOMPARE(editor()->selLength(), 0);
    }
    // The busy state has ended.
    QVERIFY(!editor()->isReadOnly());
    QVERIFY(m_window->commands().menu(u"Edit1")->menuAction()->isEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestEditCommands::quoteRoundTripGivesBackTheTypedMarks() {
    start();
    editor()->setSelText(curly(u"<<Don´t,>> said Ann (`really´).\r´Tis the season."_s));
    // Two answers are queued because each of the two conversions asks its own question.
    m_ui.answers << UiServices::Answer::Yes << UiServices::Answer::Yes;
    // Going to straight marks loses their direction, so the way back has to work it out from the
    // character before each mark: a parenthesis gives an opening mark, a comma a closing one.
    convert(false);
    QCOMPARE(editor()->text(), u"\"Don't,\" said Ann ('really').\r\n'Tis the season."_s);
    convert(true);
    // Every mark comes back as typed except the apostrophe that starts a
    // paragraph, which the rule takes for an opening mark.
    QCOMPARE(editor()->text(), curly(u"<<Don´t,>> said Ann (`really´).\r\n`Tis the season."_s));
}

void TestEditCommands::noToTheQuestionChangesNothing() {
    start();
    editor()->setSelText(u"\"Quoted\""_s);
    editor()->setModified(false);
    m_ui.answers << UiServices::Answer::No;
    convert(true);
    QCOMPARE(editor()->text(), u"\"Quoted\""_s);
    QVERIFY(!editor()->modified());
    // An empty message line shows that a refused conversion does not report itself as done.
    QCOMPARE(message(), QString());
    QCOMPARE(m_ui.calls.size(), 1);
}

void TestEditCommands::conversionIsOneUndoStepAndKeepsViewAndFormat() {
    start();
    QString text;
    // Each line holds five straight marks, so the conversion makes 2000 replacements that must all
    // fall into one undo step.
    for (int line = 0; line < 400; ++line)
        text += u"Line %1 says \"it's here\" and 'there'.\r"_s.arg(line);
    editor()->setSelText(text);
    editor()->setSelection(7, 1);
    CharAttributes bold;
    bold.bold = true;
    editor()->setSelAttributes(bold, CharAttributes::Field::Bold);
    // Taken after the bold was set, since the undo below should take back the conversion alone.
    const QString before = editor()->text();
    QScrollBar* bar = editor()->verticalScrollBar();
    // Waits until the long text is laid out. Without a large scroll range the view could not be
    // put far from both ends.
    QTRY_VERIFY(bar->maximum() > 1000);
    // Halfway down, the view is far from the last mark, which the conversion selects. A view that
    // followed this selection would jump to the end and fail the scroll check.
    bar->setValue(bar->maximum() / 2);
    const QPoint scroll = editor()->scrollPos();

    m_ui.answers << UiServices::Answer::Yes;
    convert(true);
    QVERIFY(editor()->text().contains(kLeftDouble + u"it"_s + kRightSingle + u"s here"_s +
                                      kRightDouble));
    QCOMPARE(editor()->scrollPos(), scroll);
    editor()->setSelection(7, 1);
    QVERIFY(editor()->selAttributes().bold);

    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor()->text(), before);
}

// The class uses Q_OBJECT inside a source file, so the generated moc file has to be included here,
// after the class definition.
QUILLSTONE_TEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
