/*
 * Runs the character formatting commands in a started main window and reads the outcome from the
 * main editor, the menu and button checks, the size box and the recorded dialogs. The usual start
 * is one typed line with the bare caret inside a word, so that a command without a selection has a
 * word to change and neighbours to leave alone. Commands are started through their actions, by
 * keys or by calling the handlers, and attributesAt() then reads single characters without moving
 * the test's selection. Answers for a dialog are queued in m_ui before the command that opens it.
 * Attributes and checks are separate state: setting attributes directly leaves the checks as they
 * were until something refreshes them, and several tests use that to tell whether a command
 * refreshes.
 */
#include "app/TMainWindow.h"
#include "documents/Workspace.h"
#include "editing/CharFormatting.h"
#include "editing/CommandState.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/ColorButton.h"
#include "shell/CommandSurface.h"
#include "shell/OptionSettings.h"
#include "TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using F = CharAttributes;
using Vertical = CharAttributes::VerticalPosition;
using Underline = TextFormat::Underline;

// QtTest keeps the values of a data table as variants, so both types have to be known to the
// meta-type system to serve as columns.
Q_DECLARE_METATYPE(CharAttributes)
Q_DECLARE_METATYPE(CharAttributes::Fields)

namespace {

// "Call Ann now": the word the caret sits in during most tests is "Ann".
const QString kLine = u"Call Ann now"_s;
// "Call " takes the positions 0 to 4, so "Ann" covers 5 to 7 and "now" 9 to 11. Position 6 lies
// behind the "A", with letters of the word on both sides of the caret.
constexpr int kAnnStart = 5;
constexpr int kAnnLength = 3;
constexpr int kInsideAnn = 6;

} // namespace

class TestCharFormatting : public MainWindowFixture {
    Q_OBJECT

public:
    // The tests send keys to the main editor right after init(), so the start has to go on until
    // that editor has the focus.
    TestCharFormatting()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void init();

    void boldShortcutTogglesTheWordAtTheCaret();
    void togglesReadTheFirstSelectedCharacter_data();
    void togglesReadTheFirstSelectedCharacter();
    void commandsChangeTheMainEditorWhileThePadHasTheFocus();

    void removeFormattingGivesFixedBlackOnWhite();
    void styleReplacesTheOldFormattingWithTheStoredStyle();
    void styleIsOneUndoStep();

    void enterInTheSizeBoxAppliesSixToHundred_data();
    void enterInTheSizeBoxAppliesSixToHundred();
    void sizeBoxLetsOnlyDigitsAndControlKeysThrough();
    void sizeBoxWithoutANumberShowsTheMessage_data();
    void sizeBoxWithoutANumberShowsTheMessage();
    void sizeChosenFromTheListIsAppliedWithoutRangeTest();
    void fontChosenInTheFontBoxIsApplied();

    void fontDialogPresetFromTheSelection();
    void fontDialogOkAppliesAndCancelChangesNothing_data();
    void fontDialogOkAppliesAndCancelChangesNothing();

    void colourButtons_data();
    void colourButtons();
    void pickedColoursComeBackNextRun();

    void cutAndCopyFollowTheFocusedEditor_data();
    void cutAndCopyFollowTheFocusedEditor();
    void upperCaseNumberingLeavesTheNumberingChecks_data();
    void upperCaseNumberingLeavesTheNumberingChecks();

private:
    // These look the object up on each call instead of keeping it, because a test may end the
    // window and start another.
    RichEdit& editor() const { return *m_window->workspace().currentEditor(); }
    RichEdit& pad() const { return *m_window->workspace().currentPad(); }
    CharFormatting& formatting() const { return m_window->charFormatting(); }
    QAction* action(CommandName name) const { return m_window->commands().action(name); }
    // Null when the control is of another type; the callers use the result without a check, so the
    // name has to belong to a combo box.
    QComboBox* box(CommandName name) const {
        return qobject_cast<QComboBox*>(m_window->commands().control(name));
    }
    ColorButton* colourButton(const QString& name) const {
        return qobject_cast<ColorButton*>(
            m_window->commands().control(CommandName::fromRuntime(name)));
    }
    // The names reach these helpers as run-time strings from data tables and loops, hence the
    // conversion.
    bool checked(const QString& name) const {
        return action(CommandName::fromRuntime(name))->isChecked();
    }
    bool enabled(const QString& name) const {
        return action(CommandName::fromRuntime(name))->isEnabled();
    }
    // Types kLine into the main editor and leaves the caret inside "Ann".
    void typeLine();
    CharAttributes attributesAt(int position, int length = 1) const;
    void setAttributes(int start, int length, const CharAttributes& attributes,
                       CharAttributes::Fields which);
    void focusSizeBox();
};

void TestCharFormatting::init() {
    // QtTest calls init() before each row of each test, so every row gets a window of its own. The
    // base class prepares first, then the window is started.
    MainWindowFixture::init();
    start();
}

void TestCharFormatting::typeLine() {
    // Typed with keys and not set as a text, so the line enters the undo history;
    // styleIsOneUndoStep() needs that earlier step.
    QTest::keyClicks(&editor(), kLine);
    editor().setSelection(kInsideAnn, 0);
}

CharAttributes TestCharFormatting::attributesAt(int position, int length) const {
    // Read through a selection of its own; the test's selection comes back.
    RichEdit& target = editor();
    const int start = target.selStart();
    const int selected = target.selLength();
    // The attributes can be read for a selection only, so the characters are selected for the
    // moment of reading. attributesAt(5, 3) selects "Ann", and the default length reads one
    // character.
    target.setSelection(position, length);
    const CharAttributes attributes = target.selAttributes();
    target.setSelection(start, selected);
    return attributes;
}

void TestCharFormatting::setAttributes(int start, int length, const CharAttributes& attributes,
                                       CharAttributes::Fields which) {
    RichEdit& target = editor();
    const int caret = target.selStart();
    const int selected = target.selLength();
    target.setSelection(start, length);
    // Writes just the fields named in the second argument, straight into the editor and past the
    // commands. The checks in the menu do not follow.
    target.setSelAttributes(attributes, which);
    target.setSelection(caret, selected);
}

void TestCharFormatting::focusSizeBox() {
    QComboBox* size = box(u"cbPoint");
    size->setFocus();
    // The focus may arrive through the event loop, so this waits for it before keys are sent.
    QTRY_VERIFY(size->hasFocus());
    size->lineEdit()->selectAll();
    // Empties the box through a key that its filter lets pass, so that the digits typed next are
    // its whole text.
    QTest::keyClick(size, Qt::Key_Backspace);
    QCOMPARE(size->currentText(), QString());
}

// Toggles ------------------------------------------------------------------------

void TestCharFormatting::boldShortcutTogglesTheWordAtTheCaret() {
    typeLine();
    // The caret is bare, so the command takes the whole word: 5 to 7 turn bold while the spaces at
    // 4 and 8 stay as they are.
    QTest::keyClick(&editor(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(attributesAt(kAnnStart, kAnnLength).bold);
    QVERIFY(attributesAt(kAnnStart + kAnnLength - 1).bold);
    QVERIFY(!attributesAt(kAnnStart - 1).bold);
    QVERIFY(!attributesAt(kAnnStart + kAnnLength).bold);
    // The word was widened for the command alone; the user still has a caret and not a selection
    // afterwards.
    QCOMPARE(editor().selLength(), 0);
    // The menu item and the tool button are two actions for one state and have to agree.
    QVERIFY(checked(u"miBold"_s));
    QVERIFY(checked(u"sbBold"_s));

    QTest::keyClick(&editor(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!attributesAt(kAnnStart).bold);
    QVERIFY(!attributesAt(kAnnStart + kAnnLength - 1).bold);
    QVERIFY(!checked(u"miBold"_s));
    QVERIFY(!checked(u"sbBold"_s));
}

void TestCharFormatting::togglesReadTheFirstSelectedCharacter_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<CharAttributes>("before");
    QTest::addColumn<CharAttributes::Fields>("fields");
    QTest::addColumn<CharAttributes>("after");
    QTest::addColumn<QString>("check"); // the menu check that follows, or none

    // Builds attributes that differ from the defaults in a single field, so a row's result can be
    // compared with the plain set.
    const auto with = [](auto change) {
        CharAttributes attributes;
        change(attributes);
        return attributes;
    };
    const CharAttributes plain;
    const CharAttributes bold = with([](CharAttributes& a) { a.bold = true; });
    const CharAttributes italic = with([](CharAttributes& a) { a.italic = true; });
    const CharAttributes struck = with([](CharAttributes& a) { a.strikeOut = true; });
    const CharAttributes single = with([](CharAttributes& a) { a.underline = Underline::Single; });
    const CharAttributes doubled = with([](CharAttributes& a) { a.underline = Underline::Double; });
    const CharAttributes super =
        with([](CharAttributes& a) { a.vertical = Vertical::Superscript; });
    const CharAttributes sub = with([](CharAttributes& a) { a.vertical = Vertical::Subscript; });

    QTest::newRow("bold button on plain")
        << u"sbBold"_s << plain << F::Fields(F::Bold) << bold << u"miBold"_s;
    QTest::newRow("bold on bold") << u"miBold"_s << bold << F::Fields(F::Bold) << plain
                                  << u"miBold"_s;
    QTest::newRow("italic button on plain")
        << u"sbItalic"_s << plain << F::Fields(F::Italic) << italic << u"miItalic"_s;
    QTest::newRow("italic on italic")
        << u"miItalic"_s << italic << F::Fields(F::Italic) << plain << u"miItalic"_s;
    QTest::newRow("strike-out on plain")
        << u"miStrikeOut"_s << plain << F::Fields(F::StrikeOut) << struck << u"miStrikeOut"_s;
    QTest::newRow("strike-out on struck")
        << u"miStrikeOut"_s << struck << F::Fields(F::StrikeOut) << plain << u"miStrikeOut"_s;
    QTest::newRow("underline button on plain")
        << u"sbUnderline"_s << plain << F::Fields(F::Underline) << single << u"miUnderline"_s;
    // The toggle asks whether there is an underline, not which kind. A double one is switched off
    // and not turned into a single one.
    QTest::newRow("underline on double underline")
        << u"miUnderline"_s << doubled << F::Fields(F::Underline) << plain << u"miUnderline"_s;
    QTest::newRow("super on normal")
        << u"miSuper"_s << plain << F::Fields(F::Vertical) << super << u"miSuper"_s;
    // Superscript and subscript are values of one field, so they exclude each other: the command
    // goes straight from one to the other and returns to normal only from its own value.
    QTest::newRow("super on sub") << u"miSuper"_s << sub << F::Fields(F::Vertical) << super
                                  << u"miSuper"_s;
    QTest::newRow("super on super")
        << u"miSuper"_s << super << F::Fields(F::Vertical) << plain << u"miSuper"_s;
    QTest::newRow("sub on super") << u"miSub"_s << super << F::Fields(F::Vertical) << sub
                                  << u"miSub"_s;
    QTest::newRow("sub on sub") << u"miSub"_s << sub << F::Fields(F::Vertical) << plain
                                << u"miSub"_s;
}

void TestCharFormatting::togglesReadTheFirstSelectedCharacter() {
    QFETCH(QString, command);
    QFETCH(CharAttributes, before);
    QFETCH(CharAttributes::Fields, fields);
    QFETCH(CharAttributes, after);
    QFETCH(QString, check);

    typeLine();
    // "Ann" carries the starting state and the selection runs on into the
    // plain "now": the state is read from the first character and the result
    // set on both.
    setAttributes(kAnnStart, kAnnLength, before, fields);
    // Five characters from 5 cover "Ann", the space and the "n" of "now" at 9. The loop below
    // reads 5 and 9, one from each word.
    editor().setSelection(kAnnStart, kAnnLength + 2);
    action(CommandName::fromRuntime(command))->trigger();

    for (const int position : {kAnnStart, kAnnStart + kAnnLength + 1}) {
        const CharAttributes read = attributesAt(position);
        QCOMPARE(read.bold, after.bold);
        QCOMPARE(read.italic, after.italic);
        QCOMPARE(read.strikeOut, after.strikeOut);
        QCOMPARE(read.underline, after.underline);
        QCOMPARE(read.vertical, after.vertical);
    }
    // Position 10 is the first one behind the selection. Since text is selected, the rest of "now"
    // must stay as plain as the start of the line.
    QCOMPARE(attributesAt(kAnnStart + kAnnLength + 2), CharAttributes(attributesAt(0)));
    // The command refreshes: the check follows what the selection now reads.
    QCOMPARE(checked(check), after != CharAttributes());
}

void TestCharFormatting::commandsChangeTheMainEditorWhileThePadHasTheFocus() {
    typeLine();
    pad().setFocus();
    QTRY_VERIFY(pad().hasFocus());
    QTest::keyClicks(&pad(), u"note"_s);
    pad().setSelection(0, 4);
    // Read over the whole note before the commands run. The caret is then put inside the word, so
    // a handler that took the focused editor would change it and be noticed.
    const CharAttributes notes = pad().selAttributes();
    pad().setSelection(1, 0);
    // The menu is disabled while the Pad has the focus; the handlers
    // themselves still aim at the main editor.
    formatting().miSuperClick();
    formatting().miStyleClick(0);
    QCOMPARE(attributesAt(kAnnStart).vertical, Vertical::Normal); // removed by the style
    QCOMPARE(attributesAt(kAnnStart).size, OptionSettings::defaultStyleFont(0).font.pointSize());
    pad().setSelection(0, 4);
    QCOMPARE(pad().selAttributes(), notes);
    QCOMPARE(pad().text(), u"note"_s);
}

// Remove formatting and styles -----------------------------------------------------

void TestCharFormatting::removeFormattingGivesFixedBlackOnWhite() {
    typeLine();
    CharAttributes loud;
    loud.face = u"DejaVu Serif"_s;
    loud.size = 20;
    loud.bold = loud.italic = loud.strikeOut = true;
    loud.underline = Underline::Wave;
    loud.vertical = Vertical::Superscript;
    loud.textColor = QColor(Qt::red);
    loud.backColor = QColor(Qt::yellow);
    // Every field gets a value that differs from the plain state, so one the command forgets shows
    // up in the comparison.
    setAttributes(kAnnStart, kAnnLength, loud, F::AllFields);
    // A key release refreshes the checks before the command.
    QTest::keyClick(&editor(), Qt::Key_Right);
    QTest::keyClick(&editor(), Qt::Key_Left);
    QVERIFY(checked(u"miBold"_s));

    action(u"miRemoveFormat")->trigger();

    CharAttributes plain;
    // The typeface and the size are not part of what the command removes, so they are expected
    // unchanged.
    plain.face = loud.face;
    plain.size = loud.size;
    plain.textColor = QColor(0, 0, 0);
    plain.backColor = QColor(255, 255, 255);
    QCOMPARE(attributesAt(kAnnStart), plain);
    QCOMPARE(attributesAt(kAnnStart + kAnnLength - 1), plain);
    QVERIFY(attributesAt(kAnnStart).textColor.isValid()); // fixed, not the automatic colour
    // The neighbours keep the automatic colour and no background.
    QVERIFY(!attributesAt(kAnnStart - 1).textColor.isValid());
    QVERIFY(!attributesAt(kAnnStart + kAnnLength).backColor.isValid());
    // No refresh: the checks wait for the next key or mouse release.
    QVERIFY(checked(u"miBold"_s));

    // A single undo must restore all the fields, so the command has to make its changes as one
    // step.
    editor().undo();
    QCOMPARE(attributesAt(kAnnStart), loud);
}

void TestCharFormatting::styleReplacesTheOldFormattingWithTheStoredStyle() {
    typeLine();
    CharAttributes loud;
    loud.bold = loud.italic = true;
    loud.underline = Underline::Double;
    loud.vertical = Vertical::Subscript;
    loud.textColor = QColor(Qt::green);
    loud.backColor = QColor(Qt::yellow);
    setAttributes(kAnnStart, kAnnLength, loud, F::AllFields);
    editor().setSelection(kAnnStart, kAnnLength);
    // Stored after the start: the command reads the styles again.
    QFont font(u"DejaVu Sans Mono"_s, 15);
    font.setStrikeOut(true);
    // Styles are counted from 0 in the settings but from 1 in the command names, so index 2
    // belongs to miStyle3. The stored colour holds blue in the highest of its three colour bytes:
    // 0x00FF0000 comes out as QColor(0, 0, 255) below.
    OptionSettings::writeStyleFont(m_window->userSettings(), 2, StyleFont{font, 0x00FF0000u});
    action(u"miStyle3")->trigger();

    // Starts from the defaults and adds what the style contains. Bold, italic, the underline and
    // the subscript of the old text therefore have to be gone, and the yellow background becomes a
    // fixed white.
    CharAttributes styled;
    styled.face = u"DejaVu Sans Mono"_s;
    styled.size = 15;
    styled.strikeOut = true;
    styled.textColor = QColor(0, 0, 255);
    styled.backColor = QColor(255, 255, 255);
    QCOMPARE(attributesAt(kAnnStart), styled);
    QCOMPARE(attributesAt(kAnnStart + kAnnLength - 1), styled);
    // Unlike removing the formatting, a style refreshes at once: the checks and the size box
    // already show the new state without a key.
    QVERIFY(!checked(u"miBold"_s));
    QVERIFY(!checked(u"miSub"_s));
    QVERIFY(checked(u"miStrikeOut"_s));
    QCOMPARE(box(u"cbPoint")->currentText(), u"15"_s);

    // A style in the window-text colour keeps following the theme.
    OptionSettings::writeStyleFont(m_window->userSettings(), 2,
                                   StyleFont{font, OptionSettings::WindowTextColour});
    action(u"miStyle3")->trigger();
    QVERIFY(!attributesAt(kAnnStart).textColor.isValid());
}

void TestCharFormatting::styleIsOneUndoStep() {
    typeLine();
    CharAttributes before;
    before.bold = true;
    before.textColor = QColor(Qt::red);
    // Read back on the next line rather than taken from the values set here, so that the
    // comparison after the undo includes the typeface and size the text already had.
    setAttributes(kAnnStart, kAnnLength, before, F::Bold | F::TextColor);
    const CharAttributes original = attributesAt(kAnnStart);
    action(u"miStyle1")->trigger(); // at the bare caret: the word
    QCOMPARE(attributesAt(kAnnStart).size, OptionSettings::defaultStyleFont(0).font.pointSize());
    QVERIFY(attributesAt(kAnnStart).underline != Underline::None);
    // The style has changed size, underline, colours and more, yet one undo has to bring all of it
    // back and stop before the typing.
    editor().undo();
    QCOMPARE(attributesAt(kAnnStart), original);
    QVERIFY(editor().canUndo()); // the typing before is still there to undo
    QCOMPARE(editor().toPlainText(), kLine);
}

// Size and font boxes ----------------------------------------------------------------

void TestCharFormatting::enterInTheSizeBoxAppliesSixToHundred_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected"); // 0: the size stays
    QTest::newRow("5") << u"5"_s << 0;
    // Both ends belong to the range, so 6 and 100 are applied while their neighbours 5 and 101 are
    // not.
    QTest::newRow("6") << u"6"_s << 6;
    QTest::newRow("100") << u"100"_s << 100;
    QTest::newRow("101") << u"101"_s << 0;
    QTest::newRow("an item of the list") << u"16"_s << 16;
    // "4" is the start of the item "48"; what was typed is what counts.
    QTest::newRow("start of an item") << u"4"_s << 0;
    // The letter and the dot never reach the box, so Enter finds "14".
    QTest::newRow("letters filtered") << u"1a4."_s << 14;
}

void TestCharFormatting::enterInTheSizeBoxAppliesSixToHundred() {
    QFETCH(QString, typed);
    QFETCH(int, expected);
    typeLine();
    const int before = attributesAt(kAnnStart).size;
    focusSizeBox();
    QTest::keyClicks(box(u"cbPoint"), typed);
    QTest::keyClick(box(u"cbPoint"), Qt::Key_Return);

    // A value out of range leaves the size as it was, and the word changes as a whole: 5 and 7 are
    // read, with 0 as the untouched neighbour.
    QCOMPARE(attributesAt(kAnnStart).size, expected ? expected : before);
    QCOMPARE(attributesAt(kAnnStart + kAnnLength - 1).size, expected ? expected : before);
    QCOMPARE(attributesAt(0).size, before);
    // Only the key rule ran: the box keeps the focus, and nothing out of
    // range slipped through the choice handler either.
    QVERIFY(box(u"cbPoint")->hasFocus());
    // A number out of range is passed over silently. The error message is kept for a box that
    // holds no number.
    QVERIFY(m_ui.messages().isEmpty());
}

void TestCharFormatting::sizeBoxLetsOnlyDigitsAndControlKeysThrough() {
    focusSizeBox();
    QComboBox* size = box(u"cbPoint");
    // The slash and the colon stand directly before "0" and after "9" in the character table, so
    // they catch a digit test that is off by one. Only the 1 and the 2 may arrive.
    QTest::keyClicks(size, u"a1 -/:Z2,x"_s);
    QCOMPARE(size->currentText(), u"12"_s);
    QTest::keyClick(size, Qt::Key_Backspace);
    QCOMPARE(size->currentText(), u"1"_s);
    // Left must move the caret in front of the "1", or the 9 would land behind it and give "19".
    QTest::keyClick(size, Qt::Key_Left);
    QTest::keyClick(size, Qt::Key_9);
    QCOMPARE(size->currentText(), u"91"_s);
}

void TestCharFormatting::sizeBoxWithoutANumberShowsTheMessage_data() {
    QTest::addColumn<bool>("byEnter");
    // Enter and a choice in the list reach the size through different handlers, and both have to
    // report text that is no number.
    QTest::newRow("Enter") << true;
    QTest::newRow("choice") << false;
}

void TestCharFormatting::sizeBoxWithoutANumberShowsTheMessage() {
    QFETCH(bool, byEnter);
    typeLine();
    const CharAttributes before = attributesAt(kAnnStart);
    // Leaves the box empty, which is the text quoted between the marks in the expected message.
    focusSizeBox();
    if (byEnter)
        QTest::keyClick(box(u"cbPoint"), Qt::Key_Return);
    else
        formatting().cbPointClick();
    QCOMPARE(m_ui.messages(), QStringList{u"Error: '' is not a valid integer value."_s});
    QCOMPARE(attributesAt(kAnnStart), before);
    QCOMPARE(m_ui.calls.constLast().icon, UiServices::Icon::Warning);
}

void TestCharFormatting::sizeChosenFromTheListIsAppliedWithoutRangeTest() {
    typeLine();
    QComboBox* size = box(u"cbPoint");
    size->setFocus();
    const int index = size->findText(u"72"_s);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user. The signal is therefore sent by hand.
    size->setCurrentIndex(index);
    Q_EMIT size->activated(index);
    QCOMPARE(attributesAt(kAnnStart).size, 72);
    QCOMPARE(attributesAt(kAnnStart - 1).size, attributesAt(0).size);
    // A choice from the list hands the focus back to the editor, whereas Enter leaves it in the
    // box.
    QTRY_VERIFY(editor().hasFocus());
}

void TestCharFormatting::fontChosenInTheFontBoxIsApplied() {
    typeLine();
    auto* fonts = qobject_cast<QFontComboBox*>(box(u"cbFont"));
    QVERIFY(fonts);
    const int index = fonts->findText(u"DejaVu Serif"_s);
    // findText() gives -1 when the font is not installed; the test then stops here and not at a
    // later, less telling comparison.
    QVERIFY(index >= 0);
    fonts->setFocus();
    fonts->setCurrentIndex(index);
    Q_EMIT fonts->activated(index);
    QCOMPARE(attributesAt(kAnnStart).face, u"DejaVu Serif"_s);
    QCOMPARE(attributesAt(kAnnStart + kAnnLength - 1).face, u"DejaVu Serif"_s);
    QVERIFY(attributesAt(0).face != u"DejaVu Serif"_s);
    QTRY_VERIFY(editor().hasFocus());
}

// Font dialog --------------------------------------------------------------------

void TestCharFormatting::fontDialogPresetFromTheSelection() {
    typeLine();
    CharAttributes look;
    look.face = u"DejaVu Serif"_s;
    look.size = 17;
    look.italic = true;
    look.strikeOut = true;
    setAttributes(kAnnStart, kAnnLength, look, F::Face | F::Size | F::Italic | F::StrikeOut);
    // An empty answer stands for Cancel. The test is after what the dialog was opened with, so
    // nothing needs to be applied.
    m_ui.fonts.enqueue(std::nullopt);
    action(u"miFont")->trigger();
    QCOMPARE(m_ui.calls.size(), 1);
    QVERIFY(m_ui.fontPreset);
    QCOMPARE(m_ui.fontPreset->family(), u"DejaVu Serif"_s);
    // The selection is a bare caret in "Ann", so the preset has to come from that word and not
    // from the plain text around it.
    QCOMPARE(m_ui.fontPreset->pointSize(), 17);
    QVERIFY(m_ui.fontPreset->italic());
    QVERIFY(m_ui.fontPreset->strikeOut());
    QVERIFY(!m_ui.fontPreset->bold());
    QVERIFY(!m_ui.fontPreset->underline());
}

void TestCharFormatting::fontDialogOkAppliesAndCancelChangesNothing_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestCharFormatting::fontDialogOkAppliesAndCancelChangesNothing() {
    QFETCH(bool, ok);
    typeLine();
    // Set behind the checks' back: only a refresh shows the bold.
    CharAttributes look;
    look.bold = true;
    look.underline = Underline::Dotted;
    look.textColor = QColor(Qt::blue);
    setAttributes(kAnnStart, kAnnLength, look, F::Bold | F::Underline | F::TextColor);
    const CharAttributes before = attributesAt(kAnnStart);
    const CharAttributes plainBefore = attributesAt(kLine.size() - 1);
    // Selects from "Ann" to the end of the line, 12 - 5 = 7 characters, so that the selection
    // begins bold and dotted and ends plain.
    editor().setSelection(kAnnStart, kLine.size() - kAnnStart);
    QVERIFY(!checked(u"miBold"_s));

    QFont chosen(u"DejaVu Sans Mono"_s, 22);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    // Has to be queued before the command is triggered, because the dialog takes its answer while
    // the command runs.
    m_ui.fonts.enqueue(ok ? std::optional<QFont>(chosen) : std::nullopt);
    action(u"miFont")->trigger();

    if (!ok) {
        QCOMPARE(attributesAt(kAnnStart), before);
        QCOMPARE(attributesAt(kLine.size() - 1), plainBefore);
        // Still off although the word is bold: a cancelled dialog does not even refresh.
        QVERIFY(!checked(u"miBold"_s));
        return;
    }
    // Reads the first and the last selected character, at 5 and 11. "now" had no underline, yet it
    // gets the dotted one from the start of the selection.
    for (const int position : {kAnnStart, int(kLine.size()) - 1}) {
        const CharAttributes after = attributesAt(position);
        QCOMPARE(after.face, u"DejaVu Sans Mono"_s);
        QCOMPARE(after.size, 22);
        // The chosen font is not bold, and that counts as a choice: the bold of "Ann" is taken
        // away rather than kept.
        QVERIFY(!after.bold);
        QVERIFY(after.italic);
        // An underline left on keeps the kind the selection starts with.
        QCOMPARE(after.underline, Underline::Dotted);
    }
    // The dialog has no colour to give: each word keeps its own.
    QCOMPARE(attributesAt(kAnnStart).textColor, QColor(Qt::blue));
    QVERIFY(!attributesAt(kLine.size() - 1).textColor.isValid());
    QCOMPARE(attributesAt(0), CharAttributes(attributesAt(1)));
    QVERIFY(checked(u"miItalic"_s));
    QCOMPARE(box(u"cbPoint")->currentText(), u"22"_s);
    editor().undo();
    QCOMPARE(attributesAt(kAnnStart), before);
}

// Colour buttons ---------------------------------------------------------------------

void TestCharFormatting::colourButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("use");    // face, swatch, default, other, other cancelled
    QTest::addColumn<QColor>("applied"); // invalid: nothing applied
    QTest::addColumn<QColor>("active");

    // The test makes blue the active colour before the rows that open the menu, so a cancelled
    // dialog has to leave blue active.
    const QColor blue(0, 0, 255);
    const QColor teal(0, 128, 128);
    const QColor chosen(0x12, 0x34, 0x56);
    // Runs the same six uses for both buttons, each with its own automatic colour: red for the
    // text and yellow for the background.
    for (const auto& colour :
         {std::pair{u"colText"_s, QColor(Qt::red)}, std::pair{u"colBack"_s, QColor(Qt::yellow)}}) {
        const QString& button = colour.first;
        const QColor& automatic = colour.second;
        // Puts the button into the row's name, as in "colText swatch", so that the rows of the two
        // buttons stay distinct.
        const auto row = [&button](const char* use) -> QTestData& {
            return QTest::newRow(qPrintable(button + u' ' + QLatin1StringView(use)));
        };
        row("face") << button << u"face"_s << automatic << automatic;
        row("menu item") << button << u"menu"_s << automatic << automatic;
        row("swatch") << button << u"swatch"_s << teal << teal;
        row("default") << button << u"default"_s << automatic << automatic;
        row("other") << button << u"other"_s << chosen << chosen;
        row("other cancelled") << button << u"other cancelled"_s << QColor() << blue;
    }
}

void TestCharFormatting::colourButtons() {
    QFETCH(QString, button);
    QFETCH(QString, use);
    QFETCH(QColor, applied);
    QFETCH(QColor, active);
    typeLine();
    const bool text = button == u"colText"_s;
    ColorButton* colours = colourButton(button);
    const CharAttributes before = attributesAt(kAnnStart);
    // Blue differs from every colour a row expects to be applied, so going back to the default is
    // a visible change. The face and the menu item are left with the colour the button has after
    // the start.
    if (use != u"face"_s && use != u"menu"_s)
        colours->setActiveColor(QColor(0, 0, 255));

    if (use == u"face"_s) {
        // Six pixels from the left edge hit the face, which applies the active colour, and not the
        // part that opens the menu.
        QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(6, colours->height() / 2));
    } else if (use == u"menu"_s) {
        action(CommandName::fromRuntime(text ? u"miTextColour"_s : u"miBackColour"_s))->trigger();
    } else if (use == u"swatch"_s) {
        // The swatches are named after their colour in hexadecimal; 008080 is the teal of the
        // table, QColor(0, 128, 128).
        auto* swatch = colours->menu()->findChild<QToolButton*>(u"swatch008080"_s);
        QVERIFY(swatch);
        swatch->click();
    } else if (use == u"default"_s) {
        colours->menu()->findChild<QAction*>(u"actDefaultColor"_s)->trigger();
    } else {
        m_ui.colors.enqueue(use == u"other"_s ? std::optional<QColor>(QColor(0x12, 0x34, 0x56))
                                              : std::nullopt);
        colours->menu()->findChild<QAction*>(u"actOtherColors"_s)->trigger();
        QCOMPARE(m_ui.calls.constLast().kind, u"color"_s);
        QCOMPARE(m_ui.calls.constLast().text, u"#0000ff"_s); // preset: the active colour
    }

    QCOMPARE(colours->activeColor(), active);
    const CharAttributes after = attributesAt(kAnnStart);
    const QColor changed = text ? after.textColor : after.backColor;
    // An invalid colour in the row means that nothing was applied, so the text has to read as
    // before while the button's active colour is checked apart.
    QCOMPARE(changed, applied.isValid() ? applied : (text ? before.textColor : before.backColor));
    // The other of the two colours must not move, so the text button leaves the background alone
    // and the reverse.
    QCOMPARE(text ? after.backColor : after.textColor, text ? before.backColor : before.textColor);
    QCOMPARE(attributesAt(kAnnStart + kAnnLength - 1), after);
    QCOMPARE(attributesAt(0), before);
}

void TestCharFormatting::pickedColoursComeBackNextRun() {
    colourButton(u"colText"_s)->menu()->findChild<QToolButton*>(u"swatch008080"_s)->click();
    m_ui.colors.enqueue(QColor(0x12, 0x34, 0x56));
    colourButton(u"colBack"_s)->menu()->findChild<QAction*>(u"actOtherColors"_s)->trigger();
    // Ends one run and begins the next within a single test. init() is not called in between, so
    // the second window starts from what the first one stored.
    cleanup();
    start();
    QCOMPARE(colourButton(u"colText"_s)->activeColor(), QColor(0, 128, 128));
    QCOMPARE(colourButton(u"colBack"_s)->activeColor(), QColor(0x12, 0x34, 0x56));
}

// Command state ------------------------------------------------------------------------

void TestCharFormatting::cutAndCopyFollowTheFocusedEditor_data() {
    QTest::addColumn<bool>("padSelection");
    QTest::newRow("selection in the Pad") << true;
    QTest::newRow("nothing selected in the Pad") << false;
}

void TestCharFormatting::cutAndCopyFollowTheFocusedEditor() {
    QFETCH(bool, padSelection);
    typeLine();
    // Selects the "A" in the main editor. That selection remains while the notes have the focus,
    // as checked below, so commands that looked at the wrong editor would stay enabled in the row
    // without a selection.
    QTest::keyClick(&editor(), Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(enabled(u"miCut"_s));
    pad().setFocus();
    QTRY_VERIFY(pad().hasFocus());
    QTest::keyClicks(&pad(), u"notes"_s);
    if (padSelection)
        QTest::keyClick(&pad(), Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(editor().selLength() > 0);
    // Cut and Copy exist three times each under different prefixes, and all six have to agree. The
    // name is given as the message, since a loop would not tell which one failed.
    for (const QString& name :
         {u"miCut"_s, u"piCut"_s, u"sbCut"_s, u"miCopy"_s, u"piCopy"_s, u"sbCopy"_s})
        QVERIFY2(enabled(name) == padSelection, qPrintable(name));
}

void TestCharFormatting::upperCaseNumberingLeavesTheNumberingChecks_data() {
    QTest::addColumn<int>("numbering");
    QTest::newRow("upper-case letters") << int(TextFormat::Numbering::UpperLetter);
    QTest::newRow("upper-case roman") << int(TextFormat::Numbering::UpperRoman);
}

void TestCharFormatting::upperCaseNumberingLeavesTheNumberingChecks() {
    QFETCH(int, numbering);
    QTest::keyClicks(&editor(), u"bulleted"_s);
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClicks(&editor(), u"lettered"_s);
    ParaAttributes list;
    list.numbering = TextFormat::Numbering(numbering);
    // After the typing the caret is in the second paragraph, so this one becomes the lettered
    // list; the first gets its bullet once the caret has been moved there.
    editor().setParagraph(list, ParaAttributes::Numbering);
    editor().setSelection(0, 0);
    list.numbering = TextFormat::Numbering::Bullet;
    editor().setParagraph(list, ParaAttributes::Numbering);
    // Setting the paragraph directly does not move the checks, so they are refreshed here to start
    // from the bullet state.
    m_window->commandState().RefreshCommandState();
    QVERIFY(checked(u"miBullets"_s));
    QVERIFY(checked(u"sbBullets"_s));

    // Into the lettered paragraph: the checks stay as the bullet left them.
    QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(int(editor().paragraph().numbering), numbering);
    QVERIFY(checked(u"miBullets"_s));
    QVERIFY(checked(u"sbBullets"_s));
    QVERIFY(!checked(u"miNumbering"_s));
    QVERIFY(!checked(u"miAlphaNum"_s));
    QVERIFY(!checked(u"miRomanNum"_s));
    QVERIFY(!checked(u"sbNumbering"_s));

    // Back to plain text everything goes up again.
    ParaAttributes none;
    editor().setParagraph(none, ParaAttributes::Numbering);
    // The paragraph is already plain at this point. The key is sent for its release, which makes
    // the checks follow.
    QTest::keyClick(&editor(), Qt::Key_Home);
    QVERIFY(!checked(u"miBullets"_s));
    QVERIFY(!checked(u"sbBullets"_s));
}

// The test class is declared in this source file, so the output of moc has to be included behind
// it for its slots to be found.
QUILLSTONE_TEST_MAIN(TestCharFormatting)
#include "tst_charformatting.moc"
