// AutoWords in a running main window: proposals while typing, accepting and
// rejecting them, the list's commands and its keeping between runs, and the
// curly quotes typed in the main editor.

#include "core/AutoWordList.h"
#include "documents/Workspace.h"
#include "editing/AutoWordCompletion.h"
#include "editing/WritingModes.h"
#include "insert/AutoWordsPanel.h"
#include "insert/InsertPanel.h"
#include "MainWindowFixture.h"
#include "options/TOptions.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "sidepanel/SidePanel.h"
#include "TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// Types into the editor of a running main window and checks the text, the caret and the selection
// that result. A proposal is text already in the document: the missing letters stand selected
// after the caret, and completionPending() tells whether they still await an answer. Tab accepts
// them, while Backspace, Delete or a move of the caret ends the proposal. The words come from the
// window's list, which tests fill through setItems(); the panel on the Insert tab shows and edits
// the same list. init() starts the window, so a test body begins with it running.
class TestAutoWords : public MainWindowFixture {
    Q_OBJECT

public:
    TestAutoWords()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void init();

    void keysThatAskForACompletion_data();
    void keysThatAskForACompletion();
    void typingProposesTheRestAndTabAcceptsIt_data();
    void typingProposesTheRestAndTabAcceptsIt();
    void backspaceAndDeleteRejectAProposal_data();
    void backspaceAndDeleteRejectAProposal();
    void movingAwayLeavesTheProposalAsText_data();
    void movingAwayLeavesTheProposalAsText();
    void undoRetracesWhatTheWriterSaw();
    void disabledCompletionProposesNothing();
    void clickingEnabledGivesTheKeysBackToTheText();
    void anApostropheTypedStraightProposesTheCurlyItem();
    void onlyTheWordTypedIsCompleted_data();
    void onlyTheWordTypedIsCompleted();
    void aProposalBelongsToItsDocument();

    void makeAndRemoveTheWordAtTheCaret();
    void insertRemoveAndClearFromTheList();
    void rightClickSelectsTheItemUnderThePointer();
    void listAndSwitchComeBackAtTheNextStart();

    void typedQuotesBecomeCurly_data();
    void typedQuotesBecomeCurly();
    void thePadKeepsStraightQuotesAndProposesNothing();

private:
    // Looked up afresh at each call, so after miNew it is the new document's editor. A test that
    // needs the earlier one must keep its pointer first.
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    AutoWordsPanel& panel() const { return m_window->insertPanel().autoWords(); }
    QAction* action(CommandName name) const { return m_window->commands().action(name); }
    void type(const QString& text) { QTest::keyClicks(editor(), text); }
    void showInsertTab();
};

// Qt Test runs this before each test and each data row. It takes the place of the fixture's own
// init(), so that one has to be called from here.
void TestAutoWords::init() {
    MainWindowFixture::init();
    start();
}

void TestAutoWords::showInsertTab() {
    m_window->sidePanel().ShowSidePanel();
    m_window->sidePanel().setActiveTab(SidePanel::Tab::Insert);
}

// Proposals --------------------------------------------------------------------------

void TestAutoWords::keysThatAskForACompletion_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("triggers");
    // Typed as the flag set, since Qt Test checks a row's value against the exact type of its
    // column; a bare Qt::NoModifier is an enum value and would not fit. The casts in the rows
    // below serve the same end.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("a letter") << int(Qt::Key_R) << none << true;
    QTest::newRow("a capital") << int(Qt::Key_R) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << true;
    QTest::newRow("a digit on the keypad")
        << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("punctuation") << int(Qt::Key_Comma) << none << true;
    // Together the two modifiers let a key through although Ctrl alone does not. A shortcut such
    // as Ctrl+Shift+Z therefore counts as a trigger too, and onlyTheWordTypedIsCompleted checks
    // that it still changes nothing.
    QTest::newRow("Ctrl+Shift") << int(Qt::Key_R) << (Qt::ControlModifier | Qt::ShiftModifier)
                                << true;
    QTest::newRow("Ctrl alone") << int(Qt::Key_R) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << false;
    QTest::newRow("Alt alone") << int(Qt::Key_R) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    for (const auto& [name, key] :
         {std::pair{"space", Qt::Key_Space}, std::pair{"Enter", Qt::Key_Return},
          std::pair{"Tab", Qt::Key_Tab}, std::pair{"Backspace", Qt::Key_Backspace},
          std::pair{"Delete", Qt::Key_Delete}, std::pair{"Left", Qt::Key_Left},
          std::pair{"F5", Qt::Key_F5}, std::pair{"Shift", Qt::Key_Shift}})
        QTest::newRow(name) << int(key) << none << false;
}

void TestAutoWords::keysThatAskForACompletion() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, triggers);
    QCOMPARE(AutoWordCompletion::triggersCompletion(key, modifiers), triggers);
}

void TestAutoWords::typingProposesTheRestAndTabAcceptsIt_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("selected"); // the length of the proposal after the caret
    QTest::addColumn<QString>("accepted");
    const QStringList one{u"Rosencrantz"_s};
    const QStringList both{u"Rosencrantz"_s, u"Rose"_s};
    // Rosencrantz has 11 letters: after the 3 of "Ros" the proposal is the other 8, and after the
    // 4 of "Rose" it is 7.
    QTest::newRow("the rest proposed")
        << one << u"miNormal"_s << u"Ros"_s << u"Rosencrantz"_s << 8 << u"Rosencrantz"_s;
    QTest::newRow("typing on over the proposal")
        << one << u"miNormal"_s << u"Rose"_s << u"Rosencrantz"_s << 7 << u"Rosencrantz"_s;
    // The items are given with Rosencrantz first, yet Rose is proposed: the list's own order
    // decides, not the order of entry. Its one missing letter is the whole selection.
    QTest::newRow("the first in order")
        << both << u"miNormal"_s << u"Ros"_s << u"Rose"_s << 1 << u"Rose"_s;
    // Rose is complete already and leaves nothing to propose, so the search goes on to the next
    // item that begins with it.
    QTest::newRow("an equal item passed over")
        << both << u"miNormal"_s << u"Rose"_s << u"Rosencrantz"_s << 7 << u"Rosencrantz"_s;
    QTest::newRow("case counts") << one << u"miNormal"_s << u"ros"_s << u"ros"_s << 0 << u"ros\t"_s;
    QTest::newRow("after other words") << one << u"miNormal"_s << u"Enter Ros"_s
                                       << u"Enter Rosencrantz"_s << 8 << u"Enter Rosencrantz"_s;
    // Guards against Tab doing two things at once: accepting the proposal must leave the mode's
    // element letter as it was.
    QTest::newRow("a screenplay's Tab only accepts")
        << one << u"miScreen"_s << u"Ros"_s << u"Rosencrantz"_s << 8 << u"Rosencrantz"_s;
}

void TestAutoWords::typingProposesTheRestAndTabAcceptsIt() {
    QFETCH(QStringList, items);
    QFETCH(QString, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, selected);
    QFETCH(QString, accepted);
    m_window->autoWords().setItems(items);
    action(CommandName::fromRuntime(mode))->trigger();
    const QChar element = m_window->modes().elementLetter();
    type(typed);
    QCOMPARE(editor()->text(), shown);
    // The caret stays behind the last typed letter and the selection runs on from there: for
    // "Enter Ros" it starts at 9 and covers 8.
    QCOMPARE(editor()->selStart(), int(typed.size()));
    QCOMPARE(editor()->selLength(), selected);
    QCOMPARE(m_window->autoWordCompletion().completionPending(), selected > 0);

    QTest::keyClick(editor(), Qt::Key_Tab);
    QCOMPARE(editor()->text(), accepted);
    QCOMPARE(editor()->selLength(), 0);
    QCOMPARE(editor()->selStart(), int(accepted.size()));
    QVERIFY(!m_window->autoWordCompletion().completionPending());
    if (selected > 0)
        QCOMPARE(m_window->modes().elementLetter(), element);
}

void TestAutoWords::backspaceAndDeleteRejectAProposal_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    // Backspace drops the selected "encrantz" and the "s" before it in one press, where a plain
    // text field would remove just the selection.
    QTest::newRow("Backspace takes the last letter too") << int(Qt::Key_Backspace) << u"Ro"_s;
    QTest::newRow("Delete takes only the proposal") << int(Qt::Key_Delete) << u"Ros"_s;
}

void TestAutoWords::backspaceAndDeleteRejectAProposal() {
    QFETCH(int, key);
    QFETCH(QString, result);
    m_window->autoWords().setItems({u"Rosencrantz"_s});
    type(u"Ros"_s);
    QCOMPARE(editor()->text(), u"Rosencrantz"_s);
    QTest::keyClick(editor(), Qt::Key(key));
    QCOMPARE(editor()->text(), result);
    QVERIFY(!m_window->autoWordCompletion().completionPending());
}

void TestAutoWords::movingAwayLeavesTheProposalAsText_data() {
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("cursor key") << false;
    QTest::newRow("mouse click") << true;
}

void TestAutoWords::movingAwayLeavesTheProposalAsText() {
    QFETCH(bool, byMouse);
    m_window->autoWords().setItems({u"Rosencrantz"_s});
    type(u"Ros"_s);
    QVERIFY(m_window->autoWordCompletion().completionPending());
    if (byMouse)
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {},
                          editor()->cursorRect(editor()->textCursor()).center());
    else
        QTest::keyClick(editor(), Qt::Key_Left);
    QVERIFY(!m_window->autoWordCompletion().completionPending());
    // Tab is Tab again, and typing at the new place goes on as usual.
    editor()->setSelection(editor()->textLength(), 0);
    QTest::keyClick(editor(), Qt::Key_Tab);
    QCOMPARE(editor()->text(), u"Rosencrantz\t"_s);
}

// Proposals never accepted leave no trace in the undo history, and an
// accepted one undoes in one step, back to the letters typed.
void TestAutoWords::undoRetracesWhatTheWriterSaw() {
    // "Ros" brings up Rose, which Backspace cuts to "Ro"; the new "s" brings it up again and
    // Delete leaves "Ros". The "e" then completes Rose, so Rosencrantz is proposed instead, the
    // "n" is typed over it, and Tab accepts the remaining "crantz".
    m_window->autoWords().setItems({u"Rosencrantz"_s, u"Rose"_s});
    type(u"Ros"_s);
    QTest::keyClick(editor(), Qt::Key_Backspace);
    type(u"s"_s);
    QCOMPARE(editor()->text(), u"Rose"_s);
    QTest::keyClick(editor(), Qt::Key_Delete);
    type(u"en"_s);
    QCOMPARE(editor()->text(), u"Rosencrantz"_s);
    QTest::keyClick(editor(), Qt::Key_Tab);
    type(u" went"_s);
    QCOMPARE(editor()->text(), u"Rosencrantz went"_s);
    QStringList undone;
    // The first undo takes back all of " went", the second the accepted "crantz". Nine are
    // expected, the last giving the empty text behind the final bar. The limit of 10 ends the loop
    // should canUndo() stay true, and a tenth entry would show up in the comparison.
    while (editor()->canUndo() && undone.size() < 10) {
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
        undone.append(editor()->text());
    }
    // Each typed character is a step of its own; Backspace took the "s" once.
    QCOMPARE(undone.join(u"|"_s), u"Rosencrantz|Rosen|Rose|Ros|Ro|Ros|Ro|R|"_s);
}

void TestAutoWords::disabledCompletionProposesNothing() {
    m_window->autoWords().setItems({u"Rosencrantz"_s});
    panel().enabledBox()->setChecked(false);
    type(u"Ros"_s);
    QCOMPARE(editor()->text(), u"Ros"_s);
    QVERIFY(!m_window->autoWordCompletion().completionPending());
    // The commands work all the same.
    type(u" Ophelia"_s);
    action(u"miMakePhrase")->trigger();
    QVERIFY(m_window->autoWords().indexOf(u"Ophelia"_s) >= 0);
}

void TestAutoWords::clickingEnabledGivesTheKeysBackToTheText() {
    showInsertTab();
    QTest::mouseClick(panel().enabledBox(), Qt::LeftButton);
    QVERIFY(!panel().enabledBox()->isChecked());
    // This is the real check of the focus, as type() sends its keys to the editor whichever widget
    // has it. The wait allows for a focus that comes back through the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), editor());
    type(u"words"_s);
    QCOMPARE(editor()->text(), u"words"_s);
}

// Ctrl+M keeps "O'Brien" with the curly apostrophe the quote option gives;
// typed straight, with the option off, it is proposed all the same.
void TestAutoWords::anApostropheTypedStraightProposesTheCurlyItem() {
    m_window->autoWords().setItems({u"O\u2019Brien"_s});
    // With the option off the key puts a straight apostrophe in the text. The match has to treat
    // it as equal to the curly one, and the item's spelling then replaces what was typed, with
    // "rien" proposed after the "B".
    m_window->options().setQuotes(false);
    type(u"O'B"_s);
    QVERIFY(m_window->autoWordCompletion().completionPending());
    QCOMPARE(editor()->text(), u"O\u2019Brien"_s);
}

// Keys that type nothing, and words the writer did not type, are left alone:
// the text and the selection stay exactly as they were.
void TestAutoWords::onlyTheWordTypedIsCompleted_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed"); // typed at the caret; empty: Ctrl+Shift+Z pressed
    QTest::addColumn<QString>("result");
    // Position 8 is just before Rose. The bracket is a key that asks for a completion, but the
    // word after the caret was not typed now and must not grow.
    QTest::newRow("punctuation before a word")
        << u"miNormal"_s << u"He said Rose was"_s << 8 << 0 << u"("_s << u"He said (Rose was"_s;
    QTest::newRow("a letter inside a word")
        << u"miNormal"_s << u"Rose"_s << 3 << 0 << u"s"_s << u"Rosse"_s;
    // Selects the "is" at 4 and 5, with "Ros" shortly before it. The key passes triggersCompletion
    // but types nothing, so a completion made regardless could disturb the selection.
    QTest::newRow("a shortcut with a selection")
        << u"miNormal"_s << u"Ros is here"_s << 4 << 2 << QString() << u"Ros is here"_s;
    QTest::newRow("prose space over a proposal")
        << u"miProse"_s << QString() << 0 << 0 << u"Ros "_s << u"Ros "_s;
}

void TestAutoWords::onlyTheWordTypedIsCompleted() {
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    m_window->autoWords().setItems({u"Rosencrantz"_s});
    action(CommandName::fromRuntime(mode))->trigger();
    editor()->setSelText(text);
    editor()->setSelection(caret, selected);
    if (typed.isEmpty())
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    else
        type(typed);
    QCOMPARE(editor()->text(), result);
    if (typed.isEmpty())
        QCOMPARE(editor()->selLength(), selected);
    QVERIFY(!m_window->autoWordCompletion().completionPending());
}

void TestAutoWords::aProposalBelongsToItsDocument() {
    m_window->autoWords().setItems({u"Rosencrantz"_s});
    type(u"Ros"_s);
    RichEdit* first = editor();
    QVERIFY(m_window->autoWordCompletion().completionPending());
    action(u"miNew")->trigger();
    QVERIFY(editor() != first);
    type(u"a line"_s);
    // A selection in this editor resembles a proposal; if the pending one of the first document
    // were honoured here, Tab would accept it and leave "a line" standing.
    editor()->selectAll();
    QTest::keyClick(editor(), Qt::Key_Tab);
    // Tab in the other document is that document's Tab: it types over the
    // selection, and the proposal left standing in the first is not touched.
    QCOMPARE(editor()->text(), u"\t"_s);
    QCOMPARE(first->text(), u"Rosencrantz"_s);
}

// The list's commands -----------------------------------------------------------------

void TestAutoWords::makeAndRemoveTheWordAtTheCaret() {
    editor()->setSelText(u"Enter (Ophelia), mad"_s);
    // Position 10 lies inside Ophelia, which runs from 7 to 13. The brackets at 6 and 14 are not
    // to become part of the item.
    editor()->setSelection(10, 0);
    QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(m_window->autoWords().items(), QStringList({u"Ophelia"_s}));
    QCOMPARE(editor()->selStart(), 10); // the caret where it was
    QCOMPARE(editor()->selLength(), 0);
    QVERIFY(m_ui.calls.isEmpty());

    QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(m_ui.messages(),
             QStringList(u"Already in list: This AutoWord is already in the list"_s));
    QCOMPARE(m_window->autoWords().count(), 1);

    // Only punctuation at the caret: nothing, and nothing said.
    editor()->setSelection(15, 0);
    QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(m_window->autoWords().count(), 1);
    QCOMPARE(m_ui.calls.size(), 1);

    // Another place in the same word, to show that removal goes by the word around the caret. The
    // second press finds nothing to remove and says nothing, so the calls stay at 1.
    editor()->setSelection(9, 0);
    QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(m_window->autoWords().items().isEmpty());
    QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(editor()->text(), u"Enter (Ophelia), mad"_s);
}

void TestAutoWords::insertRemoveAndClearFromTheList() {
    showInsertTab();
    m_window->autoWords().setItems({u"Guildenstern"_s, u"Elsinore"_s});
    QListWidget* list = panel().list();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), u"Elsinore"_s);

    // With nothing selected, Insert does nothing.
    list->setCurrentItem(nullptr);
    action(u"piInsert")->trigger();
    QCOMPARE(editor()->text(), QString());

    editor()->setSelText(u"To  we go"_s);
    editor()->setSelection(3, 0);
    // The list lays its items out after it becomes visible; until then the rectangle is empty and
    // a click at its centre would hit no item.
    QTRY_VERIFY(!list->visualItemRect(list->item(0)).isEmpty());
    // A double click as the desktop delivers it: a click, then the double click.
    const QPoint elsinore = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, elsinore);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, elsinore);
    QCOMPARE(editor()->text(), u"To Elsinore we go"_s);
    QTRY_VERIFY(editor()->hasFocus());

    list->setCurrentRow(1);
    action(u"piDelPhrase")->trigger();
    QCOMPARE(m_window->autoWords().items(), QStringList({u"Elsinore"_s}));

    // Queued before the trigger, since the question is asked and answered while the action runs.
    // No must leave Elsinore, Yes must empty both the list and its widget.
    m_ui.answers.enqueue(UiServices::Answer::No);
    action(u"piClearPhrases")->trigger();
    QCOMPARE(m_window->autoWords().count(), 1);
    m_ui.answers.enqueue(UiServices::Answer::Yes);
    action(u"piClearPhrases")->trigger();
    QCOMPARE(m_window->autoWords().count(), 0);
    QCOMPARE(list->count(), 0);
    // This is the first message the test recorded, so inserting and removing a single word must
    // have asked nothing before.
    QCOMPARE(m_ui.messages().value(0),
             u"Confirm: Are you sure you want to delete ALL AutoWords?"_s);
    QCOMPARE(m_ui.calls.value(0).icon, UiServices::Icon::Warning);
}

void TestAutoWords::rightClickSelectsTheItemUnderThePointer() {
    showInsertTab();
    m_window->autoWords().setItems({u"Elsinore"_s, u"Guildenstern"_s, u"Horatio"_s});
    QListWidget* list = panel().list();
    list->setCurrentRow(0);
    QTRY_VERIFY(!list->visualItemRect(list->item(2)).isEmpty());
    // Called directly with a point in the list's viewport, which is what visualItemRect works in.
    // It must return with the menu open, as the checks below run while it shows.
    panel().puPhrasesPopup(list->visualItemRect(list->item(2)).center());
    QCOMPARE(list->currentRow(), 2);
    QMenu* menu = m_window->commands().menu(u"puPhrases");
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    QTRY_VERIFY(editor()->hasFocus());
}

void TestAutoWords::listAndSwitchComeBackAtTheNextStart() {
    m_window->autoWords().setItems({u"Yorick"_s, u"Hamlet"_s});
    panel().enabledBox()->setChecked(false);
    // The same test then starts a second window. editor(), panel() and action() go through
    // m_window at each call, so they reach the new one.
    closeWithoutQuestions(m_window);
    start();
    QCOMPARE(m_window->autoWords().items(), QStringList({u"Hamlet"_s, u"Yorick"_s}));
    QCOMPARE(panel().list()->count(), 2);
    QVERIFY(!panel().enabledBox()->isChecked());
    QVERIFY(!m_window->autoWords().completionEnabled());
}

// Curly quotes ------------------------------------------------------------------------

void TestAutoWords::typedQuotesBecomeCurly_data() {
    QTest::addColumn<bool>("curly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("a quotation") << true << u"\"Hello\""_s << u"\u201cHello\u201d"_s;
    QTest::newRow("an apostrophe") << true << u"don't"_s << u"don\u2019t"_s;
    // A tab, an opening bracket and a space each count as the start of a word, so the quote after
    // them opens. In "a 'b'" the second one follows a letter and closes.
    QTest::newRow("after a tab") << true << u"\t'a"_s << u"\t\u2018a"_s;
    QTest::newRow("after (") << true << u"(\"a"_s << u"(\u201ca"_s;
    QTest::newRow("after a space") << true << u"a 'b'"_s << u"a \u2018b\u2019"_s;
    QTest::newRow("curly quotes off") << false << u"\"don't\""_s << u"\"don't\""_s;
}

void TestAutoWords::typedQuotesBecomeCurly() {
    QFETCH(bool, curly);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    m_window->options().setQuotes(curly);
    type(typed);
    QCOMPARE(editor()->text(), result);

    // A new paragraph starts a quotation too.
    QTest::keyClick(editor(), Qt::Key_Return);
    // What stands before this quote is the paragraph break, which text() gives as \r\n. The quote
    // must open even though the text before the break ended in a letter or a quote.
    type(u"\""_s);
    QVERIFY(editor()->text().endsWith(curly ? u"\r\n\u201c"_s : u"\r\n\""_s));
}

void TestAutoWords::thePadKeepsStraightQuotesAndProposesNothing() {
    m_window->autoWords().setItems({u"Rosencrantz"_s});
    m_window->sidePanel().ShowSidePanel();
    m_window->sidePanel().setActiveTab(SidePanel::Tab::Pad);
    RichEdit* pad = m_window->workspace().currentPad();
    pad->setFocus();
    QTRY_VERIFY(pad->hasFocus());
    // type() would send the keys to the main editor, so the pad is addressed directly. There "Ros"
    // could call up Rosencrantz and the quotes could turn curly; here what is typed must stay as
    // it is.
    QTest::keyClicks(pad, u"\"Ros's\""_s);
    QCOMPARE(pad->text(), u"\"Ros's\""_s);
}

QUILLSTONE_TEST_MAIN(TestAutoWords)
#include "tst_autowords.moc"
