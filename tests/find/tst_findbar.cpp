// The find and replace bar in a running main window: stepping through
// matches without wrapping, the options, Find Current, Replace Next and
// Replace All, which editor each command works on, and the two boxes.

#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "find/FindBar.h"
#include "MainWindowFixture.h"
#include "options/TOptions.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "sidepanel/SidePanel.h"
#include "TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A start and length in an editor's text; a length of 0 is a bare caret. The zero defaults matter,
// because setText() without a selection then puts the caret at the start of the text. The
// defaulted == is what QCOMPARE uses.
struct Selection {
    int start = 0;
    int length = 0;
    bool operator==(const Selection&) const = default;
};

// QCOMPARE finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Selection. A failed check then prints both values, such as "(12, 3)". The returned
// string is heap-allocated and Qt Test deletes it.
char* toString(const Selection& selection) {
    return QTest::toString(u"(%1, %2)"_s.arg(selection.start).arg(selection.length));
}

// Reads both values into one Selection, so that a single check covers position and length
// together.
Selection selectionOf(const RichEdit& editor) {
    return {editor.selStart(), editor.selLength()};
}

} // namespace

// Lets Selection be a column in the data tables and be read back with QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, after the unnamed namespace has
// closed.
Q_DECLARE_METATYPE(Selection)

class TestFindBar : public MainWindowFixture {
    Q_OBJECT

public:
    TestFindBar()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so no row sees text,
    // options or messages left by another.
    void init();

    void findNextStepsToTheEndAndStops();
    void findPreviousStepsBackAndStopsAtTheStart();
    void optionsDecideWhatMatches_data();
    void optionsDecideWhatMatches();
    void emptyFindBoxFindsNothingAndReplacesNothing();

    void findCurrentFindsTheNextWholeWordAnyCase_data();
    void findCurrentFindsTheNextWholeWordAnyCase();

    void replaceNextReplacesOnlyAMatchingSelection_data();
    void replaceNextReplacesOnlyAMatchingSelection();
    void replaceAllReplacesEveryMatchFromTheStart_data();
    void replaceAllReplacesEveryMatchFromTheStart();
    void replaceAllAsksFirstAndNoChangesNothing();
    void replaceAllKeepsTheViewAndIsOneUndoStep();

    void findNextSearchesThePadUsedLast();
    void replaceButtonWorksOnTheMainEditor();

    void barShowsAndHides();
    void enterInTheBoxesRunsTheirCommands();
    void quotesTypedInTheBoxesBecomeCurly_data();
    void quotesTypedInTheBoxesBecomeCurly();
    void textsAndOptionsComeBackAtTheNextStart();

private:
    // These accessors go through m_window on each call. A test that closes the window and starts
    // again therefore reaches the new one, as long as it keeps no reference from before.
    FindBar& bar() const { return m_window->findBar(); }
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    RichEdit* pad() const { return m_window->workspace().currentPad(); }
    QAction* action(CommandName name) const { return m_window->commands().action(name); }
    // Finds the status label by its object name, so renaming "panMessage" in the window breaks
    // each test that reads a message.
    QString message() const { return m_window->findChild<QLabel*>(u"panMessage"_s)->text(); }
    void setText(RichEdit* target, const QString& text, Selection selection = {});
    void setSearch(const QString& find, const QString& replace = {}, bool wholeWords = false,
                   bool caseSensitive = false);
    void run(const QString& command);
};

// Hides the slot of the same name in the fixture, so the fixture's own init() has to be called
// here, before start().
void TestFindBar::init() {
    MainWindowFixture::init();
    start();
}

// Replaces the whole text by clearing it and inserting at the caret. The selection is set last,
// because inserting moves the caret and the expected positions depend on a known starting point.
void TestFindBar::setText(RichEdit* target, const QString& text, Selection selection) {
    target->clear();
    target->setSelText(text);
    target->setSelection(selection.start, selection.length);
}

// Writes both boxes and both options on every call. An omitted argument therefore empties the
// Replace box or clears an option instead of leaving the earlier value.
void TestFindBar::setSearch(const QString& find, const QString& replace, bool wholeWords,
                            bool caseSensitive) {
    bar().findBox()->setText(find);
    bar().replaceBox()->setText(replace);
    bar().wholeWordsBox()->setChecked(wholeWords);
    bar().caseSensitiveBox()->setChecked(caseSensitive);
}

// Through the menu or key the writer would use; the status message is
// cleared first so only this command's message shows.
void TestFindBar::run(const QString& command) {
    m_window->ClearMessage();
    // trigger() runs the command before it returns, so a test can check selection and message
    // straight after run().
    action(CommandName::fromRuntime(command))->trigger();
}

// Find Next and Previous -------------------------------------------------------------

void TestFindBar::findNextStepsToTheEndAndStops() {
    // The matches start at 2 and 12. The second step goes on from the end of the first match, at
    // 5, and so reaches 12.
    setText(editor(), u"a cat and a cat"_s);
    setSearch(u"cat"_s);
    run(u"miFindNext"_s);
    QCOMPARE(selectionOf(*editor()), Selection({2, 3}));
    QVERIFY(message().isEmpty());
    run(u"miFindNextKey"_s); // Ctrl+PgDn
    QCOMPARE(selectionOf(*editor()), Selection({12, 3}));
    run(u"miFindNext"_s);
    QCOMPARE(message(), u"Text not found"_s);
    // A failed search leaves the last match selected; it neither clears the selection nor jumps
    // back to 2.
    QCOMPARE(selectionOf(*editor()), Selection({12, 3}));
}

void TestFindBar::findPreviousStepsBackAndStopsAtTheStart() {
    // The caret at 15 is the end of the text, and the last match covers 12 up to 15.
    setText(editor(), u"a cat and a cat"_s, {15, 0});
    setSearch(u"cat"_s);
    // A match that ends right at the caret is the previous one.
    run(u"miFindPrev"_s);
    QCOMPARE(selectionOf(*editor()), Selection({12, 3}));
    run(u"miFindPrevKey"_s); // Ctrl+PgUp
    // The search now runs back from the start of the selected match, at 12, so it finds the one at
    // 2 and not the same match again.
    QCOMPARE(selectionOf(*editor()), Selection({2, 3}));
    run(u"miFindPrev"_s);
    QCOMPARE(message(), u"Text not found"_s);
    QCOMPARE(selectionOf(*editor()), Selection({2, 3}));

    // Nothing lies before the start of the text; the search never wraps.
    setText(editor(), u"cat"_s, {0, 0});
    run(u"miFindPrev"_s);
    QCOMPARE(message(), u"Text not found"_s);
    QCOMPARE(selectionOf(*editor()), Selection({0, 0}));
}

// In each row "found" is the start of the first match when searching from position 0. The expected
// length comes from the Find text.
void TestFindBar::optionsDecideWhatMatches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("found"); // -1: "Text not found"
    QTest::newRow("part of a word") << u"concatenate"_s << u"cat"_s << false << false << 3;
    // The same text and word as the row before: the match at 3 has letters on both sides, so with
    // whole words on nothing is left to find.
    QTest::newRow("whole words only") << u"concatenate"_s << u"cat"_s << true << false << -1;
    QTest::newRow("whole word after a part")
        << u"concatenate cat"_s << u"cat"_s << true << false << 12;
    QTest::newRow("any case") << u"The cat saw the dog"_s << u"the"_s << false << false << 0;
    // With exact case the "The" at 0 is passed over and the "the" at 12 is taken; the row above
    // finds 0.
    QTest::newRow("exact case") << u"The cat saw the dog"_s << u"the"_s << false << true << 12;
    // Ignoring case reaches beyond A to Z here: a small accented letter finds its capital. Replace
    // Next is stricter about a selection, as its own table shows.
    QTest::newRow("accented capital, any case")
        << u"\u00c9MILE"_s << u"\u00e9mile"_s << false << false << 0;
    // The "do" at 0 is followed by an n and so is not a whole word; the first whole one starts at
    // 6.
    QTest::newRow("apostrophe inside a whole word")
        << u"don't do it"_s << u"do"_s << true << false << 6;
}

void TestFindBar::optionsDecideWhatMatches() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, wholeWords);
    QFETCH(bool, caseSensitive);
    QFETCH(int, found);
    setText(editor(), text);
    setSearch(find, {}, wholeWords, caseSensitive);
    run(u"miFindNext"_s);
    if (found < 0) {
        QCOMPARE(message(), u"Text not found"_s);
        // The caret was put at 0 by setText() and has to be there still after a search without a
        // match.
        QCOMPARE(selectionOf(*editor()), Selection({0, 0}));
    } else {
        QCOMPARE(selectionOf(*editor()), Selection({found, int(find.size())}));
    }
}

// The caret stands at 1, not at the default 0, so that a command that moved it to the start would
// be noticed.
void TestFindBar::emptyFindBoxFindsNothingAndReplacesNothing() {
    setText(editor(), u"a cat"_s, {1, 0});
    setSearch({}, u"dog"_s);
    run(u"miFindNext"_s);
    QCOMPARE(message(), u"Text not found"_s);
    run(u"miReplaceNext"_s);
    QTest::mouseClick(bar().findChild<QPushButton*>(u"Button3"_s), Qt::LeftButton);
    // Replace All with an empty Find box has to stop before its confirmation question, so no
    // dialog call may be recorded.
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(editor()->text(), u"a cat"_s);
    QCOMPARE(selectionOf(*editor()), Selection({1, 0}));
}

// Find Current ------------------------------------------------------------------------

void TestFindBar::findCurrentFindsTheNextWholeWordAnyCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<Selection>("selected");
    QTest::addColumn<bool>("found");
    const QString words = u"word, words Word word"_s;
    // Caret 2 lies inside the first "word". The search passes "words" at 6, which is longer, and
    // takes "Word" at 12 in spite of its capital.
    QTest::newRow("next whole word in capitals") << words << 2 << Selection{12, 4} << true;
    QTest::newRow("from the last one on") << words << 13 << Selection{17, 4} << true;
    // Caret 19 lies in the last word. Nothing follows it, so that word itself, 17 to 21, ends up
    // selected and the message appears.
    QTest::newRow("none after: the word stays selected")
        << words << 19 << Selection{17, 4} << false;
    // Caret 6 lies between the two commas. With no word to look for the command does nothing, not
    // even show a message, which is why "found" is true although nothing is selected.
    QTest::newRow("no word at the caret") << u"word ,, word"_s << 6 << Selection{6, 0} << true;
}

void TestFindBar::findCurrentFindsTheNextWholeWordAnyCase() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(Selection, selected);
    QFETCH(bool, found);
    setText(editor(), text, {caret, 0});
    // Neither the Find box nor the case option take part.
    setSearch(u"else"_s, {}, false, true);
    run(u"miFindCurrent"_s);
    QCOMPARE(selectionOf(*editor()), selected);
    QCOMPARE(message(), found ? QString() : u"Text not found"_s);
    // The word is taken from the text without being copied into the Find box.
    QCOMPARE(bar().findBox()->text(), u"else"_s);
}

// Replace Next and Replace All --------------------------------------------------------

void TestFindBar::replaceNextReplacesOnlyAMatchingSelection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("result");
    QTest::addColumn<Selection>("selected");
    // "The" matches "the" when case is ignored, and its capital passes to the new text, so "a"
    // goes in as "A". The text is now two characters shorter, which moves the next "the" from 12
    // to 10.
    QTest::newRow("a match in other capitals, with the capital kept")
        << u"The cat and the dog"_s << Selection{0, 3} << u"the"_s << u"a"_s
        << u"A cat and the dog"_s << Selection{10, 3};
    QTest::newRow("no selection: only finds")
        << u"The cat and the dog"_s << Selection{0, 0} << u"the"_s << u"a"_s
        << u"The cat and the dog"_s << Selection{0, 3};
    // The selected word differs from the Find text only in the case of its accented first letter.
    // That is enough for Replace Next to leave it alone and move on to the match at 8.
    QTest::newRow("other than A to Z in another case is no match")
        << u"\u00e9t\u00e9 \u00c9t\u00e9 \u00e9t\u00e9"_s << Selection{4, 3} << u"\u00e9t\u00e9"_s
        << u"summer"_s << u"\u00e9t\u00e9 \u00c9t\u00e9 \u00e9t\u00e9"_s << Selection{8, 3};
    // With no further match the caret stays behind the new text, at 4 + 3 = 7.
    QTest::newRow("the last match: replaced, nothing more selected")
        << u"one cat"_s << Selection{4, 3} << u"cat"_s << u"dog"_s << u"one dog"_s
        << Selection{7, 0};
    // The replaced word had a capital, but the new text starts with a digit and goes in unchanged.
    // The caret ends at 7, the length of "9 lives".
    QTest::newRow("a digit first is no capital") << u"Cat"_s << Selection{0, 3} << u"cat"_s
                                                 << u"9 lives"_s << u"9 lives"_s << Selection{7, 0};
}

void TestFindBar::replaceNextReplacesOnlyAMatchingSelection() {
    QFETCH(QString, text);
    QFETCH(Selection, selection);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, result);
    QFETCH(Selection, selected);
    setText(editor(), text, selection);
    setSearch(find, replace);
    run(u"miReplaceNext"_s);
    QCOMPARE(editor()->text(), result);
    QCOMPARE(selectionOf(*editor()), selected);
    // Replace Next stays silent in every row, also where no further match follows the replacement.
    QVERIFY(message().isEmpty());
}

// "count" is the number in the closing message. "caret" is where the caret ends: just behind the
// last replacement, or 0 if there was none.
void TestFindBar::replaceAllReplacesEveryMatchFromTheStart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("caret");
    QTest::newRow("any case") << u"The cat saw the dog"_s << u"the"_s << u"a"_s << false
                              << u"A cat saw a dog"_s << 2 << 11;
    // The capital rule holds with exact case too: "The" is replaced by "a" and becomes "A".
    QTest::newRow("exact case") << u"The cat saw the dog"_s << u"The"_s << u"a"_s << true
                                << u"A cat saw the dog"_s << 1 << 1;
    // The search has to go on behind the inserted text. If it looked inside "aa" again it would
    // keep finding new matches; instead the three original letters give nine characters.
    QTest::newRow("the new text holds the old")
        << u"banana"_s << u"a"_s << u"aa"_s << false << u"baanaanaa"_s << 3 << 9;
    // Only the first character of the new text can become a capital. It is a space here, so the d
    // after it stays small. The caret ends at 4 + 1 + 4 = 9.
    QTest::newRow("capital rule: a space first")
        << u"Cat cat"_s << u"cat"_s << u" dog"_s << false << u" dog  dog"_s << 2 << 9;
    QTest::newRow("capital rule: only A to Z") << u"Cat cat"_s << u"cat"_s << u"\u00e9clair"_s
                                               << false << u"\u00e9clair \u00e9clair"_s << 2 << 13;
    // Every match the search finds goes, also one differing from the Find
    // text in the case of a letter outside A to Z.
    QTest::newRow("letters outside A to Z in another case")
        << u"caf\u00e9 CAF\u00c9 caf\u00e9"_s << u"caf\u00e9"_s << u"tea"_s << false
        << u"tea Tea tea"_s << 3 << 11;
    QTest::newRow("nothing to replace")
        << u"a dog"_s << u"cat"_s << u"dog"_s << false << u"a dog"_s << 0 << 0;
    // Each paragraph break is \r\n in the text but counts as one position for the caret: 3 + 1 + 3
    // + 1 + 1 + 3 = 12, although the string has 15 characters.
    QTest::newRow("across paragraphs") << u"cat\r\ncat\r\n\r\ncat"_s << u"cat"_s << u"dog"_s
                                       << false << u"dog\r\ndog\r\n\r\ndog"_s << 3 << 12;
}

void TestFindBar::replaceAllReplacesEveryMatchFromTheStart() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, result);
    QFETCH(int, count);
    QFETCH(int, caret);
    // The caret at the end: matches before it are replaced too.
    setText(editor(), text);
    editor()->setSelection(editor()->textLength(), 0);
    setSearch(find, replace, false, caseSensitive);
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    m_ui.answers.enqueue(UiServices::Answer::Yes);
    QTest::mouseClick(bar().findChild<QPushButton*>(u"Button3"_s), Qt::LeftButton);

    // The question quotes both boxes exactly as they stand, before the capital rule changes
    // anything.
    QCOMPARE(m_ui.messages(), QStringList(u"Confirm: Are you sure you want to replace\nall "
                                          "instances of \""_s +
                                          find + u"\" with \""_s + replace + u"\"?"_s));
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Warning);
    QCOMPARE(m_ui.calls.first().buttons, UiServices::Buttons::YesNo);
    QCOMPARE(editor()->text(), result);
    QCOMPARE(message(), u"Finished: replaced %1 times"_s.arg(count));
    QCOMPARE(selectionOf(*editor()), Selection({caret, 0}));
    // The click was on a button in the bar, yet the writer is back in the text afterwards.
    QVERIFY(editor()->hasFocus());
}

// A No has to leave the text, the selection and the message as they were. The "Finished" message
// would be wrong here, even with a count of 0.
void TestFindBar::replaceAllAsksFirstAndNoChangesNothing() {
    setText(editor(), u"a cat"_s, {2, 3});
    setSearch(u"cat"_s, u"dog"_s);
    m_ui.answers.enqueue(UiServices::Answer::No);
    bar().ReplaceAllREorPad();
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(editor()->text(), u"a cat"_s);
    QCOMPARE(selectionOf(*editor()), Selection({2, 3}));
    QVERIFY(message().isEmpty());
}

void TestFindBar::replaceAllKeepsTheViewAndIsOneUndoStep() {
    QStringList lines;
    // Each line holds "cat" exactly once, so the expected count equals the number of lines.
    for (int i = 0; i < 400; ++i)
        lines.append(u"Line %1: the cat sat on the mat."_s.arg(i));
    const QString original = lines.join(u"\r\n"_s);
    setText(editor(), original, {100, 0});
    editor()->setScrollPos(QPoint(0, 2000));
    // The position is read back after scrolling, since the editor may settle on another value than
    // the one asked for.
    const QPoint view = editor()->scrollPos();
    // Without this check the later comparison would also pass for a view that had never left the
    // top.
    QVERIFY(view.y() > 0);
    setSearch(u"cat"_s, u"dog"_s);
    m_ui.answers.enqueue(UiServices::Answer::Yes);
    bar().ReplaceAllREorPad();

    QCOMPARE(message(), u"Finished: replaced 400 times"_s);
    QVERIFY(!editor()->text().contains(u"cat"_s));
    QCOMPARE(editor()->scrollPos(), view);
    QVERIFY(!editor()->isReadOnly()); // no longer busy
    // One undo has to bring back all 400 replacements. If each were a step of its own, only one
    // would return.
    editor()->undo();
    QCOMPARE(editor()->text(), original);
}

// Which editor ------------------------------------------------------------------------

void TestFindBar::findNextSearchesThePadUsedLast() {
    setText(editor(), u"cat"_s);
    m_window->sidePanel().ShowSidePanel();
    m_window->sidePanel().setActiveTab(SidePanel::Tab::Pad);
    setText(pad(), u"a cat, a cat"_s);
    pad()->setFocus();
    // Focus changes arrive through the event loop, so the test waits until the Pad is known to
    // have the focus before moving it to the Find box.
    QTRY_VERIFY(m_window->padNotes().padHasFocus());
    // Typing in the Find box leaves the Pad the editor used last.
    bar().miFindClick();
    QTRY_VERIFY(bar().findBox()->hasFocus());
    setSearch(u"cat"_s);
    run(u"miFindNext"_s);
    QCOMPARE(selectionOf(*pad()), Selection({2, 3}));
    QCOMPARE(selectionOf(*editor()), Selection({0, 0}));
    // Find Current always takes the main editor.
    run(u"miFindCurrent"_s);
    // The caret is in the only "cat" of the main editor, so there is no next one and the word
    // itself is selected. The Pad keeps its selection from Find Next.
    QCOMPARE(selectionOf(*editor()), Selection({0, 3}));
    QCOMPARE(selectionOf(*pad()), Selection({2, 3}));
}

void TestFindBar::replaceButtonWorksOnTheMainEditor() {
    setText(editor(), u"one cat"_s);
    m_window->sidePanel().ShowSidePanel();
    m_window->sidePanel().setActiveTab(SidePanel::Tab::Pad);
    // The Pad gets a matching selection on purpose: if the button worked on the editor used last,
    // this "cat" would be replaced.
    setText(pad(), u"cat"_s, {0, 3});
    pad()->setFocus();
    QTRY_VERIFY(pad()->hasFocus());
    setSearch(u"cat"_s, u"dog"_s);
    bar().miFindClick();
    QTest::mouseClick(bar().findChild<QPushButton*>(u"Button2"_s), Qt::LeftButton);
    QCOMPARE(pad()->text(), u"cat"_s);
    // The main editor had only a caret at 0, so the button's first press finds the match at 4
    // without replacing it.
    QCOMPARE(selectionOf(*editor()), Selection({4, 3}));

    // Ctrl+H typed in the Pad replaces there.
    pad()->setFocus();
    QTRY_VERIFY(pad()->hasFocus());
    pad()->setSelection(0, 3);
    QTest::keyClick(pad(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(pad()->text(), u"dog"_s);
    // The main editor still has its own "cat" selected from the button press, so this shows that
    // the key left it alone.
    QCOMPARE(editor()->text(), u"one cat"_s);
}

// The bar and its boxes ---------------------------------------------------------------

void TestFindBar::barShowsAndHides() {
    QVERIFY(bar().isHidden());
    // Taken before the bar is shown, as the width to compare with afterwards.
    const int width = m_window->width();
    QTest::keyClick(editor(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar().isVisible());
    // The bar fits the window at its first width: showing it never pushes
    // the window wider, its boxes narrow instead.
    QVERIFY2(m_window->minimumSizeHint().width() <= width,
             qPrintable(u"%1 > %2"_s.arg(m_window->minimumSizeHint().width()).arg(width)));
    QCOMPARE(m_window->width(), width);
    QTRY_VERIFY(bar().findBox()->hasFocus());
    // The menu item and the toolbar button are separate actions, and both have to follow the bar's
    // state, here and again after Esc.
    QVERIFY(action(u"miFind")->isChecked());
    QVERIFY(action(u"sbFind")->isChecked());

    // The toolbar button never hides the bar: a click on it down leaves it down.
    auto* sbFind = qobject_cast<QToolButton*>(m_window->commands().control(u"sbFind"));
    // A click on a checked button would normally uncheck it, so the button has to be set down
    // again for the check below to hold.
    QTest::mouseClick(sbFind, Qt::LeftButton);
    QVERIFY(bar().isVisible());
    QVERIFY(action(u"sbFind")->isChecked());

    QTest::keyClick(bar().findBox(), Qt::Key_Escape);
    QVERIFY(bar().isHidden());
    QVERIFY(!action(u"miFind")->isChecked());
    QVERIFY(!action(u"sbFind")->isChecked());
    QTRY_VERIFY(editor()->hasFocus());

    // The close button takes the focus to the main editor even from the Pad.
    bar().miFindClick();
    m_window->sidePanel().ShowSidePanel();
    m_window->sidePanel().setActiveTab(SidePanel::Tab::Pad);
    pad()->setFocus();
    QTRY_VERIFY(pad()->hasFocus());
    QTest::mouseClick(bar().findChild<QToolButton*>(u"sbCloseFindBar"_s), Qt::LeftButton);
    QVERIFY(bar().isHidden());
    QTRY_VERIFY(editor()->hasFocus());

    // Esc with the bar hidden only takes the focus to the editor used last.
    pad()->setFocus();
    QTRY_VERIFY(pad()->hasFocus());
    bar().findBox()->setFocus();
    // Esc goes to the window itself here, not to a box in the bar, since the bar is hidden.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTRY_VERIFY(pad()->hasFocus());
    QVERIFY(bar().isHidden());
}

void TestFindBar::enterInTheBoxesRunsTheirCommands() {
    setText(editor(), u"a cat and a cat"_s);
    bar().miFindClick();
    QTest::keyClicks(bar().findBox(), u"cat"_s);
    QTest::keyClick(bar().findBox(), Qt::Key_Return);
    QCOMPARE(selectionOf(*editor()), Selection({2, 3}));
    // The focus stays in the Find box, so that pressing Enter again can step to the next match.
    QVERIFY(bar().findBox()->hasFocus());

    QTest::keyClicks(bar().replaceBox(), u"dog"_s);
    // Return and the keypad's Enter are different keys in Qt; this box is tried with the second,
    // the Find box with the first.
    QTest::keyClick(bar().replaceBox(), Qt::Key_Enter);
    QCOMPARE(editor()->text(), u"a dog and a cat"_s);
    // The match selected from the Find box is replaced and the next one selected. "dog" is as long
    // as "cat", so that one is still at 12.
    QCOMPARE(selectionOf(*editor()), Selection({12, 3}));
}

// The character before a quote decides its direction: it opens at the start of the box or after
// "(", and closes after a letter. With the option off it stays straight.
void TestFindBar::quotesTypedInTheBoxesBecomeCurly_data() {
    QTest::addColumn<bool>("curly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("' in the empty box") << true << u"'"_s << u"\u2018"_s;
    QTest::newRow("' after a letter") << true << u"don't"_s << u"don\u2019t"_s;
    QTest::newRow("a quotation") << true << u"\"Hi\""_s << u"\u201cHi\u201d"_s;
    QTest::newRow("after (") << true << u"(\"a"_s << u"(\u201ca"_s;
    QTest::newRow("curly quotes off") << false << u"\"don't\""_s << u"\"don't\""_s;
}

void TestFindBar::quotesTypedInTheBoxesBecomeCurly() {
    QFETCH(bool, curly);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    m_window->options().setQuotes(curly);
    bar().miFindClick();
    for (QLineEdit* box : {bar().findBox(), bar().replaceBox()}) {
        // The box has to be empty, because the first quote typed depends on having nothing before
        // it.
        box->clear();
        // The text is typed key by key, since the rows are about quotes changing as they are
        // typed.
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), result);
    }
}

void TestFindBar::textsAndOptionsComeBackAtTheNextStart() {
    setSearch(u"Ophelia"_s, u"Gertrude"_s, true, true);
    // The bar is shown before closing, so the last check proves that its visibility is not carried
    // over, while its texts and options are.
    bar().miFindClick();
    closeWithoutQuestions(m_window);
    // Starts the program's window a second time within one test; the checks below read the boxes
    // of this new window.
    start();
    QCOMPARE(bar().findBox()->text(), u"Ophelia"_s);
    QCOMPARE(bar().replaceBox()->text(), u"Gertrude"_s);
    QVERIFY(bar().wholeWordsBox()->isChecked());
    QVERIFY(bar().caseSensitiveBox()->isChecked());
    // The bar itself starts hidden.
    QVERIFY(bar().isHidden());
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// at the end, after the class.
QUILLSTONE_TEST_MAIN(TestFindBar)
#include "tst_findbar.moc"
