// Tools > Calculator in a running main window: the modal dialog typed into
// and clicked, what OK writes into the document in the locale's format, and
// that Cancel, Escape and an error write nothing.

#include "calculator/CalculatorDialog.h"
#include "documents/Workspace.h"
#include "editing/CommandState.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Fixed locales, so the expected texts do not depend on the machine's own settings: the first
// writes a decimal point, the second a decimal comma.
const QLocale kEnglish(QLocale::English, QLocale::UnitedKingdom);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// The document every test starts from; the question mark is where the
// result goes.
const QString kText = u"Total: ? units"_s;
// Zero-based index of the question mark in kText: "Total:" takes 0 to 5 and the space 6. It has to
// move along with any change to the text before the mark.
constexpr int kMark = 7;

QString displayOf(const CalculatorDialog& dialog) {
    return dialog.findChild<QLabel*>(u"lblDisplay"_s)->text();
}

QPushButton* button(const CalculatorDialog& dialog, const QString& name) {
    return dialog.findChild<QPushButton*>(name);
}

void click(const CalculatorDialog& dialog, const QString& name) {
    QTest::mouseClick(button(dialog, name), Qt::LeftButton);
}

// Types into whatever has the focus in the dialog, as the writer would:
// "\r" is Enter, "\b" Backspace, "\x7f" Delete and "\x1b" Escape.
void typeInto(CalculatorDialog& dialog, const QString& keys) {
    // Looked up once, before the first key, so the whole string goes to the same widget; the
    // dialog itself takes the keys when no child has the focus.
    QWidget* target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
    for (const QChar character : keys) {
        // The four control characters are sent as key codes. The rest goes through toLatin1, which
        // has no value for characters beyond Latin-1, so keys has to stay within that set.
        if (character == u'\r')
            QTest::keyClick(target, Qt::Key_Return);
        else if (character == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (character == u'\x7f')
            QTest::keyClick(target, Qt::Key_Delete);
        else if (character == u'\x1b')
            QTest::keyClick(target, Qt::Key_Escape);
        else
            QTest::keyClick(target, character.toLatin1());
    }
}

} // namespace

class TestCalculator : public MainWindowFixture {
    Q_OBJECT

public:
    TestCalculator()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void init();
    void cleanup();

    void okWritesTheResultInTheLocalesFormat_data();
    void okWritesTheResultInTheLocalesFormat();
    void keyboardEntry_data();
    void keyboardEntry();
    void cancelAndEscapeWriteNothing_data();
    void cancelAndEscapeWriteNothing();
    void anErrorIsNeverWritten();
    void memoryIsKeptForTheNextTime();
    void shortcutOpensIt();
    void commandsFollowTheChange();

private:
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    // Opens the calculator from the Tools menu, or with its shortcut from
    // the editor, and runs act on the dialog once it is the modal one.
    void runCalculator(std::function<void(CalculatorDialog&)> act, bool byShortcut = false);

    // Outcome of the latest runCalculator, overwritten by each run, so a test that opens the
    // dialog twice has to check m_leftOpen after each.
    bool m_shown = false;
    bool m_leftOpen = false;
};

void TestCalculator::init() {
    MainWindowFixture::init();
    // Set before the window starts, so each test begins in English whatever locale the one before
    // it chose.
    QLocale::setDefault(kEnglish);
    start();
    editor()->setSelText(kText);
    // The caret goes back in front of the question mark. A test that selects nothing therefore
    // inserts there and keeps the mark, while one that selects a single character replaces it.
    editor()->setSelStart(kMark);
}

void TestCalculator::cleanup() {
    // The default locale belongs to the whole process, so a German row must not leave it set for
    // what runs next.
    QLocale::setDefault(kEnglish);
    MainWindowFixture::cleanup();
}

// Opening the dialog and acting on it are handed to DriveModal as two callables, since a modal
// dialog holds up the code that opens it. A check that fails inside act returns from act alone,
// skipping the clicks after it, so the callers look at m_leftOpen and the document's text
// afterwards.
void TestCalculator::runCalculator(std::function<void(CalculatorDialog&)> act, bool byShortcut) {
    const ModalOutcome outcome = DriveModal<CalculatorDialog>(
        [&] {
            if (byShortcut)
                QTest::keyClick(editor(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            else
                m_window->commands().action(u"miCalc")->trigger();
        },
        act);
    m_shown = outcome.shown;
    m_leftOpen = outcome.leftOpen;
    QVERIFY2(m_shown, "The calculator was never shown");
}

void TestCalculator::okWritesTheResultInTheLocalesFormat_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("text");

    // Nothing is selected, so 2.5 lands in front of the mark, which stays.
    QTest::newRow("2.5 at the caret") << kEnglish << u"5/2="_s << false << u"Total: 2.5? units"_s;
    QTest::newRow("2.5 in place of the selection")
        << kEnglish << u"5/2="_s << true << u"Total: 2.5 units"_s;
    QTest::newRow("decimal comma in German")
        << kGerman << u"5/2="_s << true << u"Total: 2,5 units"_s;
    QTest::newRow("German comma typed") << kGerman << u"2,5"_s << true << u"Total: 2,5 units"_s;
    // The point key counts as the decimal separator in German too, and the result is still written
    // with a comma.
    QTest::newRow("point typed in German") << kGerman << u"2.5"_s << true << u"Total: 2,5 units"_s;
    // In binary floating point this sum is 0.30000000000000004 at full precision, so the row fails
    // if the number is written unrounded.
    QTest::newRow("0.1 + 0.2") << kEnglish << u"0.1+0.2="_s << true << u"Total: 0.3 units"_s;
    QTest::newRow("no separators, no exponent")
        << kEnglish << u"1234567"_s << true << u"Total: 1234567 units"_s;
    // No equals is typed: OK itself works out 2+3 before writing.
    QTest::newRow("an open sum is finished") << kEnglish << u"2+3"_s << true << u"Total: 5 units"_s;
    QTest::newRow("a trailing operator is dropped")
        << kEnglish << u"2+"_s << true << u"Total: 2 units"_s;
}

void TestCalculator::okWritesTheResultInTheLocalesFormat() {
    QFETCH(QLocale, locale);
    QFETCH(QString, keys);
    QFETCH(bool, selection);
    QFETCH(QString, text);
    // Has to come before the dialog opens, as the label of the point button is compared with this
    // locale at once.
    QLocale::setDefault(locale);
    editor()->setSelection(kMark, selection ? 1 : 0);

    runCalculator([&](CalculatorDialog& dialog) {
        QCOMPARE(button(dialog, u"btnPoint"_s)->text(), locale.decimalPoint());
        typeInto(dialog, keys);
        click(dialog, u"btnOK"_s);
    });
    QVERIFY(!m_leftOpen);
    QCOMPARE(editor()->toPlainText(), text);
    // The caret follows the number, as after typing it.
    QCOMPARE(editor()->selLength(), 0);
    // The place just after the number. With 2.5 at the caret, " units" starts at 11 and the kept
    // question mark takes 10, so the caret belongs at 10; with the mark replaced, " units" itself
    // starts at 10 and nothing is taken off.
    QCOMPARE(editor()->selStart(), text.indexOf(u" units"_s) - (selection ? 0 : 1));
}

void TestCalculator::keyboardEntry_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");

    QTest::newRow("digits and point") << u"12.5"_s << u"12.5"_s;
    QTest::newRow("Enter is equals") << u"6*7\r"_s << u"42"_s;
    QTest::newRow("= is equals") << u"6*7="_s << u"42"_s;
    // Each operator applies to the running result: 9-1 is 8, and 8/4 is 2. Ordinary precedence
    // would give 8.75.
    QTest::newRow("minus and divide left to right") << u"9-1/4="_s << u"2"_s;
    QTest::newRow("Backspace takes a digit back") << u"123\b"_s << u"12"_s;
    // Delete drops the 9 but keeps the pending 5+, so 1 makes 6. The literal is split because a
    // hex escape takes in every hex digit after it, and the 1 would become part of \x7f.
    QTest::newRow("Delete clears the entry") << u"5+9\x7f"
                                                "1="_s
                                             << u"6"_s;
    // The percentage is taken of the first operand: 10% of 200 is 20, and 220 shows without an
    // equals.
    QTest::newRow("percent") << u"200+10%"_s << u"220"_s;
    QTest::newRow("a comma is no point in English") << u"1,5"_s << u"15"_s;
    // The x is dropped like any other letter and does not multiply, so the digits join into 42
    // rather than give 8.
    QTest::newRow("letters are ignored") << u"4x2a="_s << u"42"_s;
}

// What is typed shows on the display, and OK writes what it shows.
void TestCalculator::keyboardEntry() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    editor()->setSelection(kMark, 1);

    runCalculator([&](CalculatorDialog& dialog) {
        typeInto(dialog, keys);
        QCOMPARE(displayOf(dialog), display);
        click(dialog, u"btnOK"_s);
    });
    QVERIFY(!m_leftOpen);
    QCOMPARE(editor()->toPlainText(), u"Total: %1 units"_s.arg(display));
}

void TestCalculator::cancelAndEscapeWriteNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void TestCalculator::cancelAndEscapeWriteNothing() {
    QFETCH(bool, escape);
    editor()->setSelection(kMark, 1);
    // Filling in the text in init counts as a change, so the flag is cleared for the last check to
    // speak of the calculator alone.
    editor()->setModified(false);

    runCalculator([&](CalculatorDialog& dialog) {
        // Enter completes the entry but leaves the dialog open, so there is a finished result for
        // Cancel or Escape to throw away.
        typeInto(dialog, u"42\r"_s);
        if (escape)
            typeInto(dialog, u"\x1b"_s);
        else
            click(dialog, u"btnCancel"_s);
        QVERIFY(!dialog.isVisible());
    });
    QVERIFY(!m_leftOpen);
    QCOMPARE(editor()->toPlainText(), kText);
    QCOMPARE(editor()->selStart(), kMark);
    QCOMPARE(editor()->selLength(), 1);
    QVERIFY(!editor()->modified());
}

// OK on an error does not close: there is no number to write. The next
// showing starts clear.
void TestCalculator::anErrorIsNeverWritten() {
    editor()->setSelection(kMark, 1);
    runCalculator([](CalculatorDialog& dialog) {
        // The division is left open, so the error first arises when OK tries to finish it.
        typeInto(dialog, u"5/0"_s);
        click(dialog, u"btnOK"_s);
        QVERIFY(dialog.isVisible());
        QCOMPARE(displayOf(dialog), u"Error"_s);
        QVERIFY(!button(dialog, u"btnOK"_s)->isEnabled());
        // A digit does not clear the error; the display stays as it is.
        typeInto(dialog, u"7"_s);
        QCOMPARE(displayOf(dialog), u"Error"_s);
        click(dialog, u"btnCancel"_s);
    });
    QVERIFY(!m_leftOpen);
    QCOMPARE(editor()->toPlainText(), kText);

    runCalculator([](CalculatorDialog& dialog) {
        QCOMPARE(displayOf(dialog), u"0"_s);
        QVERIFY(button(dialog, u"btnOK"_s)->isEnabled());
        typeInto(dialog, u"7"_s);
        click(dialog, u"btnOK"_s);
    });
    QVERIFY(!m_leftOpen);
    QCOMPARE(editor()->toPlainText(), u"Total: 7 units"_s);
}

// The memory outlives a cancelled dialog, while the entry does not. The second showing recalls
// 12.5 and doubles it to 25; a lost memory could not give that number.
void TestCalculator::memoryIsKeptForTheNextTime() {
    editor()->setSelection(kMark, 1);
    runCalculator([](CalculatorDialog& dialog) {
        QVERIFY(dialog.findChild<QLabel*>(u"lblMemory"_s)->text().isEmpty());
        typeInto(dialog, u"12.5"_s);
        click(dialog, u"btnMPlus"_s);
        QCOMPARE(dialog.findChild<QLabel*>(u"lblMemory"_s)->text(), u"M"_s);
        click(dialog, u"btnCancel"_s);
    });
    QCOMPARE(editor()->toPlainText(), kText);

    runCalculator([](CalculatorDialog& dialog) {
        QCOMPARE(dialog.findChild<QLabel*>(u"lblMemory"_s)->text(), u"M"_s);
        click(dialog, u"btnC"_s);
        click(dialog, u"btnMultiply"_s);
        click(dialog, u"btn2"_s);
        QCOMPARE(displayOf(dialog), u"2"_s);
        // C drops the open multiplication and its 2 but leaves the memory alone, so MR still
        // brings back 12.5.
        click(dialog, u"btnC"_s);
        click(dialog, u"btnMR"_s);
        click(dialog, u"btnMultiply"_s);
        click(dialog, u"btn2"_s);
        click(dialog, u"btnEquals"_s);
        click(dialog, u"btnOK"_s);
    });
    QCOMPARE(editor()->toPlainText(), u"Total: 25 units"_s);
}

void TestCalculator::shortcutOpensIt() {
    runCalculator(
        [](CalculatorDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), u"Calculator"_s);
            QCOMPARE(dialog.objectName(), u"Calc"_s);
            typeInto(dialog, u"7"_s);
            click(dialog, u"btnOK"_s);
        },
        true);
    QVERIFY(!m_leftOpen);
    // Init left only a caret, so the 7 stands before the question mark.
    QCOMPARE(editor()->toPlainText(), u"Total: 7? units"_s);
}

// The document changed by the command: Save and Undo come on at once.
void TestCalculator::commandsFollowTheChange() {
    editor()->setModified(false);
    editor()->document()->clearUndoRedoStacks();
    // Brings the actions in line with the cleared flag and undo stacks, so Save starts out
    // disabled. After the dialog the test makes no such call: Save has to come on through the
    // command itself.
    m_window->commandState().RefreshCommandState();
    QAction* save = m_window->commands().action(u"miSave");
    QVERIFY(!save->isEnabled());

    runCalculator([](CalculatorDialog& dialog) {
        typeInto(dialog, u"7"_s);
        click(dialog, u"btnOK"_s);
    });
    QVERIFY(editor()->modified());
    QVERIFY(save->isEnabled());
}

QUILLSTONE_TEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
