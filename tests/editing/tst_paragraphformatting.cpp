/*
 * Drives the paragraph commands of a running main window and checks what they leave in the editor.
 * A typical test types paragraphs, sets a starting format directly on the editor, raises a command
 * by shortcut, toolbar button or action, then compares the attributes read back, the list markers
 * and the checked actions. Data rows carry the starting values and the expected ones, so one body
 * serves several cases. Measures are in twips, 20 to the point, so 720 is half an inch. The tests
 * share the fixture's window, and the helpers that move the selection put it back, because later
 * commands act on it.
 */
#include "app/TMainWindow.h"
#include "documents/Workspace.h"
#include "editing/CommandState.h"
#include "editing/ParagraphFormatting.h"
#include "editing/WritingModes.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextList>

using namespace Qt::StringLiterals;

using Alignment = ParaAttributes::Alignment;
using TextFormat::LineSpacing;
using TextFormat::Numbering;

namespace {

// How a test raises a command: a shortcut typed into the editor, a click on
// a toolbar button, or the menu item.
struct Raise {
    // Menu triggers the named action directly, whatever prefix the name has; Button needs a real
    // control to click.
    enum Kind { Key, Button, Menu } kind = Menu;
    // Read for Button and Menu only. It is kept as a plain string, and raise() turns it back into
    // a CommandName.
    QString name;
    // Read for Key only, together with the modifiers.
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};

Raise key(int key, Qt::KeyboardModifiers modifiers) {
    return {Raise::Key, {}, key, modifiers};
}
Raise button(CommandName name) {
    return {Raise::Button, name.toString(), 0, {}};
}
Raise menu(CommandName name) {
    return {Raise::Menu, name.toString(), 0, {}};
}

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// checkedOf() returns names in the order of the list it is given, so expected lists must follow
// this order: menu names before toolbar names.
const QStringList kNumberingChecks = {u"miBullets"_s,  u"miNumbering"_s, u"miAlphaNum"_s,
                                      u"miRomanNum"_s, u"sbBullets"_s,   u"sbNumbering"_s};
const QStringList kAlignmentChecks = {u"miLeft"_s, u"miCentre"_s, u"miRight"_s, u"miJustify"_s,
                                      u"sbLeft"_s, u"sbCentre"_s, u"sbRight"_s, u"sbJustify"_s};

// Evenly spaced stops starting at 0, so a count of 3 gives 0, 720 and 1440. The stop at 0 counts
// as one of them.
QList<int> halfInchStops(int count) {
    QList<int> stops;
    for (int i = 0; i < count; ++i)
        stops.append(i * 720);
    return stops;
}

// The number or letter in front of a paragraph; bullets are drawn, not text.
QString listMarker(const RichEdit& editor, int index) {
    const QTextBlock block = editor.document()->findBlockByNumber(index);
    const QTextList* list = block.textList();
    // A paragraph outside a list gives an empty string, which is what the rows with no numbering
    // expect.
    if (!list)
        return QString();
    const QTextListFormat::Style style = list->format().style();
    // Qt numbers these styles downwards from ListDisc at -1 to ListSquare at -3, so the square is
    // the lower bound. Decimal, letter and roman styles lie below that range and fall through to
    // itemText().
    const bool bullet = style >= QTextListFormat::ListSquare && style <= QTextListFormat::ListDisc;
    // itemText() has no text for a drawn bullet, so a fixed word stands for it and tells a bullet
    // apart from no list.
    return bullet ? u"bullet"_s : list->itemText(block);
}

// Single, 1.5 and double spacing ignore the spacing value, and a file does
// not carry it.
ParaAttributes withoutIgnoredSpacingValue(ParaAttributes attributes) {
    // Other rules, such as Exactly, keep their value, since there it matters to the result. The
    // argument is a copy, so the caller's attributes do not change.
    if (attributes.lineSpacing == LineSpacing::Single ||
        attributes.lineSpacing == LineSpacing::OneAndHalf ||
        attributes.lineSpacing == LineSpacing::Double)
        attributes.lineSpacingValue = 0;
    return attributes;
}

} // namespace

// Registers Raise with Qt's meta-type system, through which data columns are stored and fetched.
// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Raise)

// Spells out every attribute when a comparison fails.
char* toString(const ParaAttributes& p) {
    QStringList stops;
    for (int stop : p.tabStops)
        stops.append(QString::number(stop));
    // Qt Test takes ownership of the returned array and frees it after printing, so it must come
    // from QTest::toString and not point into a local string. Enumerations are printed as
    // integers, the numbering style in hexadecimal.
    return QTest::toString(
        u"align %1, spacing %2/%3, indents %4/%5/%6, numbering %7 from %8 style %9, "
        u"space %10/%11, tabs [%12]"_s.arg(int(p.alignment))
            .arg(int(p.lineSpacing))
            .arg(p.lineSpacingValue)
            .arg(p.firstIndent)
            .arg(p.offset)
            .arg(p.rightIndent)
            .arg(int(p.numbering))
            .arg(p.numberingStart)
            .arg(int(p.numberingStyle), 0, 16)
            .arg(p.spaceBefore)
            .arg(p.spaceAfter)
            .arg(stops.join(u' ')));
}

// Each test slot pairs with a slot of the same name ending in _data, where there is one; Qt Test
// finds the pair by name, so both must be renamed together. The private helpers work on whichever
// editor is current when they are called, so a test that opens another document reads that one
// from then on.
class TestParagraphFormatting : public MainWindowFixture {
    Q_OBJECT

public:
    // The tests type and send shortcuts from their first step, which needs the focus to be in the
    // editor already.
    TestParagraphFormatting()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a row does
    // not build on the one before it.
    void init();

    void bulletsSwitchOnAndOffWithTheHangingIndent_data();
    void bulletsSwitchOnAndOffWithTheHangingIndent();
    void numberingCommandsReplaceEachOtherOrSwitchOff_data();
    void numberingCommandsReplaceEachOtherOrSwitchOff();
    void numberingStartsAtOneWithAFullStop();

    void indentStepsUpToTheCap_data();
    void indentStepsUpToTheCap();
    void outdentStopsAtTheMargin_data();
    void outdentStopsAtTheMargin();

    void tabSizeSetsSixEvenStops_data();
    void tabSizeSetsSixEvenStops();

    void noParaFormattingLeavesAPlainParagraph();

    void lineSpacing_data();
    void lineSpacing();
    void alignmentButtonsAreExclusive_data();
    void alignmentButtonsAreExclusive();

    void selectionIsReadFromTheFirstParagraphAndWrittenToAll();
    void commandsFormatTheDocumentNotThePad();
    void plainTextDocumentsAreNotFormatted();
    void saveFollowsAChangeAtOnce_data();
    void saveFollowsAChangeAtOnce();
    void eachCommandUndoesInOneStep_data();
    void eachCommandUndoesInOneStep();

    void formattingSurvivesSavingAndReopening_data();
    void formattingSurvivesSavingAndReopening();

private:
    // Looked up on each call and not stored, because opening a file can change the current editor.
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    QAction* action(CommandName name) const { return m_window->commands().action(name); }
    void raise(const Raise& how);
    void run(const QStringList& commands);
    void typeParagraphs(const QStringList& paragraphs);
    void selectAll();
    void setParagraph(int index, const ParaAttributes& attributes, ParaAttributes::Fields which);
    ParaAttributes paragraphAt(int index) const;
    QString markerOf(int index) const;
    QStringList checkedOf(const QStringList& names) const;
};

void TestParagraphFormatting::init() {
    // This slot hides the fixture's own init(), so that has to be called by name, and before
    // start().
    MainWindowFixture::init();
    start();
}

void TestParagraphFormatting::raise(const Raise& how) {
    switch (how.kind) {
    case Raise::Key:
        // A shortcut goes to the widget that has the focus, not to the editor by name, so a test
        // that moves the focus also changes where the key lands. No enabled check is made here,
        // which lets a test send a shortcut that is expected to do nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(how.key), how.modifiers);
        break;
    case Raise::Button: {
        QWidget* control = m_window->commands().control(CommandName::fromRuntime(how.name));
        // Clicking a disabled control does nothing, and a row that expects no change would then
        // pass for the wrong reason. The check fails with the command's name instead.
        QVERIFY2(control && control->isEnabled(), qPrintable(how.name));
        QTest::mouseClick(control, Qt::LeftButton);
        break;
    }
    case Raise::Menu:
        // QAction::trigger() on a disabled action is silently ignored, so the enabled state is
        // checked first, as for a button.
        QVERIFY2(action(CommandName::fromRuntime(how.name)) &&
                     action(CommandName::fromRuntime(how.name))->isEnabled(),
                 qPrintable(how.name));
        action(CommandName::fromRuntime(how.name))->trigger();
        break;
    }
}

// Raises the commands in order through their actions, so toolbar names such as sbNumbering can
// stand in the same list as menu names.
void TestParagraphFormatting::run(const QStringList& commands) {
    for (const QString& command : commands)
        raise(menu(CommandName::fromRuntime(command)));
}

void TestParagraphFormatting::typeParagraphs(const QStringList& paragraphs) {
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // Return goes between the strings and not after the last one, so three strings typed into
        // an empty document make exactly three paragraphs and the caret ends in the last.
        if (i > 0)
            QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(editor(), paragraphs.at(i));
    }
}

void TestParagraphFormatting::selectAll() {
    editor()->setSelection(0, editor()->textLength());
}

// Formats one paragraph wherever the selection is, by placing the caret in it for the moment. Only
// the attributes named in the last argument are meant to be written; the others in the structure
// are left at their defaults by the callers.
void TestParagraphFormatting::setParagraph(int index, const ParaAttributes& attributes,
                                           ParaAttributes::Fields which) {
    const int start = editor()->selStart();
    const int length = editor()->selLength();
    // A block's position counts each paragraph break as one character, although text() returns a
    // break as two, so offsets for setSelection() must not be worked out from text().
    editor()->setSelection(editor()->document()->findBlockByNumber(index).position(), 0);
    editor()->setParagraph(attributes, which);
    editor()->setSelection(start, length);
}

// Reads through the editor itself, leaving its selection as it was.
ParaAttributes TestParagraphFormatting::paragraphAt(int index) const {
    const int start = editor()->selStart();
    const int length = editor()->selLength();
    editor()->setSelection(editor()->document()->findBlockByNumber(index).position(), 0);
    const ParaAttributes attributes = editor()->paragraph();
    // Tests read paragraphs between commands. Without this the next command would act on the
    // single paragraph read last and not on the selection under test.
    editor()->setSelection(start, length);
    return attributes;
}

QString TestParagraphFormatting::markerOf(int index) const {
    return listMarker(*editor(), index);
}

QStringList TestParagraphFormatting::checkedOf(const QStringList& names) const {
    QStringList checked;
    for (const QString& name : names) {
        // The action is used without a test for null, so the names passed in must belong to
        // existing commands.
        if (action(CommandName::fromRuntime(name))->isChecked())
            checked.append(name);
    }
    return checked;
}

// Bullets and numbering ----------------------------------------------------------

void TestParagraphFormatting::bulletsSwitchOnAndOffWithTheHangingIndent_data() {
    QTest::addColumn<Raise>("how");
    QTest::newRow("shortcut") << key(Qt::Key_Period, Ctrl);
    QTest::newRow("toolbar button") << button(u"sbBullets");
    QTest::newRow("menu") << menu(u"miBullets");
}

// Raises the same command twice: the first time turns bullets on with an offset of 360, the second
// removes both. The checked actions are compared each time, so the menu item and the toolbar
// button must agree whichever of them was used.
void TestParagraphFormatting::bulletsSwitchOnAndOffWithTheHangingIndent() {
    QFETCH(Raise, how);
    typeParagraphs({u"Apples and pears"_s});

    raise(how);
    ParaAttributes paragraph = paragraphAt(0);
    QCOMPARE(paragraph.numbering, Numbering::Bullet);
    QCOMPARE(paragraph.offset, 360);
    QCOMPARE(paragraph.firstIndent, 0);
    QCOMPARE(checkedOf(kNumberingChecks), (QStringList{u"miBullets"_s, u"sbBullets"_s}));

    raise(how);
    paragraph = paragraphAt(0);
    QCOMPARE(paragraph.numbering, Numbering::None);
    QCOMPARE(paragraph.offset, 0);
    QCOMPARE(checkedOf(kNumberingChecks), QStringList());
    // Neither the marker nor a character typed by the shortcut may end up in the text.
    QCOMPARE(editor()->text(), u"Apples and pears"_s);
}

void TestParagraphFormatting::numberingCommandsReplaceEachOtherOrSwitchOff_data() {
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("numbering");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<QStringList>("checked");

    // No marker on any of the three paragraphs.
    const QStringList none = {QString(), QString(), QString()};
    QTest::newRow("numbering on plain paragraphs")
        << QStringList{u"miNumbering"_s} << int(Numbering::Arabic) << 360
        << QStringList{u"1."_s, u"2."_s, u"3."_s}
        << QStringList{u"miNumbering"_s, u"sbNumbering"_s};
    QTest::newRow("numbering replaces bullets")
        << QStringList{u"miBullets"_s, u"sbNumbering"_s} << int(Numbering::Arabic) << 360
        << QStringList{u"1."_s, u"2."_s, u"3."_s}
        << QStringList{u"miNumbering"_s, u"sbNumbering"_s};
    // The offset stays 360 after three commands in a row: changing from one kind of list to
    // another must not add a second hanging indent.
    QTest::newRow("roman replaces numbering")
        << QStringList{u"miBullets"_s, u"miNumbering"_s, u"miRomanNum"_s}
        << int(Numbering::LowerRoman) << 360 << QStringList{u"i."_s, u"ii."_s, u"iii."_s}
        << QStringList{u"miRomanNum"_s};
    // The last command meets the kind it would set itself, so it switches numbering off and takes
    // the offset back to 0. Raising a different kind replaces the list instead.
    QTest::newRow("roman again switches numbering off")
        << QStringList{u"miBullets"_s, u"miNumbering"_s, u"miRomanNum"_s, u"miRomanNum"_s}
        << int(Numbering::None) << 0 << none << QStringList();
    QTest::newRow("letters replace roman")
        << QStringList{u"miRomanNum"_s, u"miAlphaNum"_s} << int(Numbering::LowerLetter) << 360
        << QStringList{u"a."_s, u"b."_s, u"c."_s} << QStringList{u"miAlphaNum"_s};
    QTest::newRow("bullets replace letters")
        << QStringList{u"miAlphaNum"_s, u"miBullets"_s} << int(Numbering::Bullet) << 360
        << QStringList{u"bullet"_s, u"bullet"_s, u"bullet"_s}
        << QStringList{u"miBullets"_s, u"sbBullets"_s};
    QTest::newRow("numbering button twice") << QStringList{u"sbNumbering"_s, u"sbNumbering"_s}
                                            << int(Numbering::None) << 0 << none << QStringList();
}

void TestParagraphFormatting::numberingCommandsReplaceEachOtherOrSwitchOff() {
    QFETCH(QStringList, commands);
    QFETCH(int, numbering);
    QFETCH(int, offset);
    QFETCH(QStringList, markers);
    QFETCH(QStringList, checked);

    typeParagraphs({u"Arrive"_s, u"Look around"_s, u"Leave"_s});
    selectAll();
    run(commands);

    for (int i = 0; i < 3; ++i) {
        // Each paragraph is checked, since the markers show that the three belong to one list that
        // counts on: separate lists would give 1. three times.
        const ParaAttributes paragraph = paragraphAt(i);
        QCOMPARE(int(paragraph.numbering), numbering);
        QCOMPARE(paragraph.offset, offset);
        QCOMPARE(markerOf(i), markers.at(i));
    }
    QCOMPARE(checkedOf(kNumberingChecks), checked);
    QCOMPARE(editor()->text(), u"Arrive\r\nLook around\r\nLeave"_s);
}

// A list read from a file may count from elsewhere and in another style; the
// numbering commands always start a fresh "1." list.
void TestParagraphFormatting::numberingStartsAtOneWithAFullStop() {
    typeParagraphs({u"Fifth"_s, u"Sixth"_s});
    selectAll();
    ParaAttributes fromFile;
    fromFile.numbering = Numbering::Arabic;
    fromFile.numberingStart = 5;
    fromFile.numberingStyle = TextFormat::NumberingStyle::Paren;
    editor()->setParagraph(fromFile, ParaAttributes::Numbering | ParaAttributes::NumberingStart |
                                         ParaAttributes::NumberingStyle);
    // Confirms that the starting point took hold; otherwise the checks after the command could
    // pass on a list that had begun at 1 all along.
    QCOMPARE(paragraphAt(1).numberingStart, 5);
    QCOMPARE(paragraphAt(1).numberingStyle, TextFormat::NumberingStyle::Paren);

    raise(menu(u"miRomanNum"));
    // The command changes more than the kind of number: start and style are set back too, so the
    // first marker is i. and the count does not go on from 5.
    QCOMPARE(paragraphAt(0).numberingStart, 1);
    QCOMPARE(paragraphAt(0).numberingStyle, TextFormat::NumberingStyle::Period);
    QCOMPARE(markerOf(0), u"i."_s);
    QCOMPARE(markerOf(1), u"ii."_s);
}

// Indents ------------------------------------------------------------------------

void TestParagraphFormatting::indentStepsUpToTheCap_data() {
    QTest::addColumn<Raise>("how");
    QTest::addColumn<int>("firstIndent");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("expected");

    const Raise shortcut = key(Qt::Key_Greater, CtrlShift);
    // Five steps of 720 reach 3600, and from there on the command does nothing, as the sixth press
    // in the next row shows.
    QTest::newRow("five times from 0") << shortcut << 0 << 5 << 3600;
    QTest::newRow("a sixth time changes nothing") << shortcut << 0 << 6 << 3600;
    QTest::newRow("toolbar button") << button(u"sbIndent") << 0 << 2 << 1440;
    // The limit is tested before the step and does not clip the result: 3220 is below 3600, so the
    // first press gives 3940, and the second finds the limit passed and leaves it.
    QTest::newRow("161 goes once past 180") << shortcut << 3220 << 2 << 3940;
    // A negative indent takes the full step as well: -200 + 720 = 520.
    QTest::newRow("from left of the margin") << menu(u"miIndent") << -200 << 1 << 520;
}

void TestParagraphFormatting::indentStepsUpToTheCap() {
    QFETCH(Raise, how);
    QFETCH(int, firstIndent);
    QFETCH(int, times);
    QFETCH(int, expected);

    typeParagraphs({u"Once upon a time"_s});
    ParaAttributes start;
    start.firstIndent = firstIndent;
    // Values other than the defaults, so that a command which resets or moves the other two
    // indents would be noticed.
    start.offset = 240;
    start.rightIndent = 480;
    editor()->setParagraph(start, ParaAttributes::FirstIndent | ParaAttributes::Offset |
                                      ParaAttributes::RightIndent);
    for (int i = 0; i < times; ++i)
        raise(how);

    const ParaAttributes paragraph = paragraphAt(0);
    QCOMPARE(paragraph.firstIndent, expected);
    QCOMPARE(paragraph.offset, 240);
    QCOMPARE(paragraph.rightIndent, 480);
}

void TestParagraphFormatting::outdentStopsAtTheMargin_data() {
    QTest::addColumn<Raise>("how");
    QTest::addColumn<int>("firstIndent");
    QTest::addColumn<int>("expected");

    const Raise shortcut = key(Qt::Key_Less, CtrlShift);
    // 400 is less than one step of 720, so the result is held at 0 and does not become -320.
    QTest::newRow("from 20 points") << shortcut << 400 << 0;
    QTest::newRow("one step") << button(u"sbOutdent") << 2000 << 1280;
    QTest::newRow("exactly one step") << menu(u"miOutdent") << 720 << 0;
    QTest::newRow("at the margin") << shortcut << 0 << 0;
    // A negative indent is brought up to the margin, so here outdenting moves the first line to
    // the right.
    QTest::newRow("left of the margin") << shortcut << -300 << 0;
}

void TestParagraphFormatting::outdentStopsAtTheMargin() {
    QFETCH(Raise, how);
    QFETCH(int, firstIndent);
    QFETCH(int, expected);

    typeParagraphs({u"Once upon a time"_s});
    ParaAttributes start;
    start.firstIndent = firstIndent;
    start.offset = 360;
    start.rightIndent = 1420;
    editor()->setParagraph(start, ParaAttributes::FirstIndent | ParaAttributes::Offset |
                                      ParaAttributes::RightIndent);
    raise(how);

    const ParaAttributes paragraph = paragraphAt(0);
    QCOMPARE(paragraph.firstIndent, expected);
    QCOMPARE(paragraph.offset, 360);
    QCOMPARE(paragraph.rightIndent, 1420);
}

// Tab stops ----------------------------------------------------------------------

void TestParagraphFormatting::tabSizeSetsSixEvenStops_data() {
    QTest::addColumn<QList<int>>("stops");
    QTest::addColumn<Raise>("how");
    QTest::addColumn<QList<int>>("expected");

    const Raise larger = key(Qt::Key_Plus, CtrlShift);
    const Raise smaller = menu(u"miDecTab");
    // With no stops set the step is taken as 720, so one command gives 820 or 620. Six stops are
    // written, the first at 0.
    QTest::newRow("larger from none")
        << QList<int>() << larger << QList<int>{0, 820, 1640, 2460, 3280, 4100};
    QTest::newRow("smaller from none")
        << QList<int>() << smaller << QList<int>{0, 620, 1240, 1860, 2480, 3100};
    // The step grows by 100 twips but is limited to 2020: 1980 would become 2080, and is held at
    // 101 points.
    QTest::newRow("larger from 99 stops at 101")
        << QList<int>{0, 1980} << larger << QList<int>{0, 2020, 4040, 6060, 8080, 10100};
    // The lower limit is 120 twips: 160 less 100 would be 60, so the step is held at 6 points.
    QTest::newRow("smaller from 8 stops at 6")
        << QList<int>{0, 160} << smaller << QList<int>{0, 120, 240, 360, 480, 600};
    // The first stop at 300 is not subtracted: the step is 400, the second stop itself, and grows
    // to 500. The old stops, 5000 included, give way to the new ones, as there were fewer than
    // six.
    QTest::newRow("the step comes from the second stop")
        << QList<int>{300, 400, 5000} << larger << QList<int>{0, 500, 1000, 1500, 2000, 2500};
    // Only the first six of the nine are rewritten. The seventh, at 4320, and the two after it
    // keep their places even though the spacing before them is now different.
    QTest::newRow("stops after the sixth stay")
        << halfInchStops(9) << larger
        << QList<int>{0, 820, 1640, 2460, 3280, 4100, 4320, 5040, 5760};
    // 310 twips is 15.5 points; five points less is 10.5, which is exactly 210 twips, and the half
    // point must not be lost on the way.
    QTest::newRow("half points round to whole twips")
        << QList<int>{0, 310} << smaller << QList<int>{0, 210, 420, 630, 840, 1050};
}

void TestParagraphFormatting::tabSizeSetsSixEvenStops() {
    QFETCH(QList<int>, stops);
    QFETCH(Raise, how);
    QFETCH(QList<int>, expected);

    typeParagraphs({u"Name\tPart"_s});
    ParaAttributes start;
    start.tabStops = stops;
    editor()->setParagraph(start, ParaAttributes::TabStops);
    raise(how);
    QCOMPARE(paragraphAt(0).tabStops, expected);
}

// No paragraph formatting --------------------------------------------------------

void TestParagraphFormatting::noParaFormattingLeavesAPlainParagraph() {
    // Raised before typing, because the element letters checked below depend on the mode the
    // window is in.
    raise(menu(u"miScreen"));
    typeParagraphs({u"INT. KITCHEN - NIGHT"_s, u"I never said that."_s});
    ParaAttributes dialogue;
    dialogue.firstIndent = 1420;
    dialogue.rightIndent = 1420;
    dialogue.alignment = Alignment::Justify;
    dialogue.lineSpacing = LineSpacing::Double;
    dialogue.lineSpacingValue = 20;
    dialogue.numbering = Numbering::Bullet;
    dialogue.offset = 360;
    dialogue.spaceBefore = 240;
    dialogue.spaceAfter = 120;
    dialogue.tabStops = {0, 100, 200};
    // The caret is still in the second paragraph after typing, so that is the one formatted.
    editor()->setParagraph(dialogue, ParaAttributes::AllFields);
    // The attributes were set on the editor directly and not by a command, so the window's state
    // is brought up to date by hand before it is read.
    m_window->commandState().RefreshCommandState();
    QCOMPARE(m_window->modes().elementLetter(), u'D');

    QTest::keyClick(editor(), Qt::Key_N, Ctrl | Qt::AltModifier);

    // Starting from a copy states what the command must leave alone: the double line spacing and
    // its value stay as they were, while the fields assigned below are reset.
    ParaAttributes plain = dialogue;
    plain.alignment = Alignment::Left;
    plain.firstIndent = 0;
    plain.offset = 0;
    plain.rightIndent = 0;
    plain.numbering = Numbering::None;
    plain.spaceBefore = 0;
    plain.spaceAfter = 0;
    // The stops are not cleared but replaced by ten at half-inch steps, from 0 to 6480.
    plain.tabStops = halfInchStops(10);
    QCOMPARE(paragraphAt(1), plain);
    // No refresh is called after the shortcut, so the letter and the checks must have followed the
    // command by themselves.
    QCOMPARE(m_window->modes().elementLetter(), u'N');
    QCOMPARE(checkedOf(kAlignmentChecks), (QStringList{u"miLeft"_s, u"sbLeft"_s}));
    QCOMPARE(checkedOf(kNumberingChecks), QStringList());
    QVERIFY(action(u"miDoubleSpace")->isChecked());
    QCOMPARE(editor()->text(), u"INT. KITCHEN - NIGHT\r\nI never said that."_s);
}

// Line spacing and alignment -----------------------------------------------------

void TestParagraphFormatting::lineSpacing_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<Raise>("how");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("heightType");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<QString>("checked");

    // For proportional height Qt reads the number as a percentage, so 150 is one and a half lines.
    // Single spacing uses its own height type with a height of 0.
    QTest::newRow("one and a half")
        << int(LineSpacing::Single) << key(Qt::Key_5, CtrlShift) << int(LineSpacing::OneAndHalf)
        << int(QTextBlockFormat::ProportionalHeight) << 150.0 << u"mi15Space"_s;
    QTest::newRow("double") << int(LineSpacing::Single) << menu(u"miDoubleSpace")
                            << int(LineSpacing::Double) << int(QTextBlockFormat::ProportionalHeight)
                            << 200.0 << u"miDoubleSpace"_s;
    QTest::newRow("single again") << int(LineSpacing::Double) << key(Qt::Key_1, CtrlShift)
                                  << int(LineSpacing::Single) << int(QTextBlockFormat::SingleHeight)
                                  << 0.0 << u"miSingleSpace"_s;
    QTest::newRow("exact spacing from a file to double")
        << int(LineSpacing::Exactly) << key(Qt::Key_2, CtrlShift) << int(LineSpacing::Double)
        << int(QTextBlockFormat::ProportionalHeight) << 200.0 << u"miDoubleSpace"_s;
}

void TestParagraphFormatting::lineSpacing() {
    QFETCH(int, from);
    QFETCH(Raise, how);
    QFETCH(int, rule);
    QFETCH(int, heightType);
    QFETCH(qreal, height);
    QFETCH(QString, checked);

    typeParagraphs({u"One"_s, u"Two"_s, u"Three"_s});
    selectAll();
    ParaAttributes start;
    start.lineSpacing = LineSpacing(from);
    // Matters for the row that starts from Exactly, where 400 twips is a height of 20 points; the
    // other starting rules ignore it.
    start.lineSpacingValue = 400;
    editor()->setParagraph(start, ParaAttributes::LineSpacing);
    editor()->setSelection(1, 5); // from inside the first into the second paragraph
    raise(how);

    for (int i = 0; i < 2; ++i) {
        QCOMPARE(int(paragraphAt(i).lineSpacing), rule);
        // The block format is checked as well as the attributes, since it is what Qt lays the
        // lines out by.
        const QTextBlockFormat format = editor()->document()->findBlockByNumber(i).blockFormat();
        QCOMPARE(format.lineHeightType(), heightType);
        QCOMPARE(format.lineHeight(), height);
    }
    // The third paragraph had the starting rule too but lay outside the selection, so it must
    // still have it.
    QCOMPARE(int(paragraphAt(2).lineSpacing), from);
    QCOMPARE(checkedOf({u"miSingleSpace"_s, u"mi15Space"_s, u"miDoubleSpace"_s}),
             QStringList{checked});
}

void TestParagraphFormatting::alignmentButtonsAreExclusive_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<Raise>("how");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("centre button")
        << int(Alignment::Left) << button(u"sbCentre") << int(Alignment::Center)
        << QStringList{u"miCentre"_s, u"sbCentre"_s};
    QTest::newRow("right shortcut")
        << int(Alignment::Center) << key(Qt::Key_R, Ctrl) << int(Alignment::Right)
        << QStringList{u"miRight"_s, u"sbRight"_s};
    QTest::newRow("justify menu") << int(Alignment::Right) << menu(u"miJustify")
                                  << int(Alignment::Justify)
                                  << QStringList{u"miJustify"_s, u"sbJustify"_s};
    QTest::newRow("left shortcut") << int(Alignment::Justify) << key(Qt::Key_L, Ctrl)
                                   << int(Alignment::Left) << QStringList{u"miLeft"_s, u"sbLeft"_s};
    // Clicking a checkable button that is down would normally let it up. The alignment has not
    // changed, so both checks must still be on afterwards.
    QTest::newRow("the down button stays down")
        << int(Alignment::Right) << button(u"sbRight") << int(Alignment::Right)
        << QStringList{u"miRight"_s, u"sbRight"_s};
}

void TestParagraphFormatting::alignmentButtonsAreExclusive() {
    QFETCH(int, from);
    QFETCH(Raise, how);
    QFETCH(int, alignment);
    QFETCH(QStringList, checked);

    typeParagraphs({u"THE END"_s});
    ParaAttributes start;
    start.alignment = Alignment(from);
    editor()->setParagraph(start, ParaAttributes::Align);
    // Makes the buttons show the starting alignment before the click; without it the row for the
    // button that is already down would not start with it down.
    m_window->commandState().RefreshCommandState();
    raise(how);

    QCOMPARE(int(paragraphAt(0).alignment), alignment);
    QCOMPARE(checkedOf(kAlignmentChecks), checked);
}

// Selections, the Pad and plain text ----------------------------------------------

void TestParagraphFormatting::selectionIsReadFromTheFirstParagraphAndWrittenToAll() {
    typeParagraphs({u"First"_s, u"Second"_s, u"Third"_s, u"Not selected"_s});
    // The second and third paragraphs start with formats that would give other results if a
    // command read them and not the first: an indent already at the cap, a tab step of 1000 and a
    // bullet.
    ParaAttributes second;
    second.alignment = Alignment::Right;
    second.firstIndent = 3600;
    second.tabStops = {0, 1000};
    setParagraph(1, second,
                 ParaAttributes::Align | ParaAttributes::FirstIndent | ParaAttributes::TabStops);
    ParaAttributes third;
    third.alignment = Alignment::Center;
    third.numbering = Numbering::Bullet;
    setParagraph(2, third, ParaAttributes::Align | ParaAttributes::Numbering);
    const ParaAttributes untouched = paragraphAt(3);
    // From inside the first paragraph to inside the third.
    editor()->setSelection(2, 14);

    // Checks the three selected paragraphs and, after each command, that the fourth is still as it
    // was.
    const auto everySelected = [&](const std::function<void(const ParaAttributes&)>& check) {
        for (int i = 0; i < 3; ++i)
            check(paragraphAt(i));
        QCOMPARE(paragraphAt(3), untouched);
    };
    raise(menu(u"miIndent"));
    // The first paragraph has no indent, so 0 + 720 is written to the three of them, including the
    // second, which was at 3600.
    everySelected([](const ParaAttributes& p) { QCOMPARE(p.firstIndent, 720); });
    raise(menu(u"miBullets"));
    // The first paragraph has no bullet, so the command switches bullets on. Had it gone by the
    // third, it would have switched them off.
    everySelected([](const ParaAttributes& p) { QCOMPARE(p.numbering, Numbering::Bullet); });
    raise(menu(u"miIncTab"));
    everySelected([](const ParaAttributes& p) {
        // The step comes from the first paragraph, which has no stops: 720 + 100 = 820. The second
        // paragraph's own step would have led to 1100.
        QCOMPARE(p.tabStops, (QList<int>{0, 820, 1640, 2460, 3280, 4100}));
    });
    raise(menu(u"miJustify"));
    everySelected([](const ParaAttributes& p) { QCOMPARE(p.alignment, Alignment::Justify); });
    QCOMPARE(editor()->selStart(), 2);
    QCOMPARE(editor()->selLength(), 14);
}

// The Paragraph menu is off while the Pad has the focus; whoever calls a
// command all the same formats the document, never the notes.
void TestParagraphFormatting::commandsFormatTheDocumentNotThePad() {
    typeParagraphs({u"Chapter one"_s});
    RichEdit* pad = m_window->workspace().currentPad();
    pad->setFocus();
    // The focus may arrive only after events have been processed, so this waits for it and does
    // not test once.
    QTRY_VERIFY(pad->hasFocus());
    QTest::keyClicks(pad, u"call the editor"_s);

    // Called directly, since raise() would stop at the disabled action. The calls come while the
    // Pad has the focus, which is the case under test.
    m_window->paragraphFormatting().miCentreClick();
    m_window->paragraphFormatting().miBulletsClick();

    QCOMPARE(paragraphAt(0).alignment, Alignment::Center);
    QCOMPARE(paragraphAt(0).numbering, Numbering::Bullet);
    // Compared with default attributes, so any formatting that reached the notes shows up.
    QCOMPARE(pad->paragraph(), ParaAttributes());
    QCOMPARE(pad->text(), u"call the editor"_s);
}

void TestParagraphFormatting::plainTextDocumentsAreNotFormatted() {
    const QString path = m_dir.filePath(u"notes%1.txt"_s.arg(m_run));
    {
        // The inner block closes the file, and so writes it out, before the window opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("shopping list");
    }
    // The answer to the file dialog has to be queued before the command that asks for it.
    m_ui.fileResults << UiServices::FileDialogResult{{path}, 1};
    raise(menu(u"miOpen"));
    QCOMPARE(m_window->workspace().currentIsRtf(), false);
    // The shortcut below goes to the focused widget, so the newly opened editor must have the
    // focus by then.
    QTRY_VERIFY(editor()->hasFocus());

    // These calls go past the actions and their enabled state, so the commands themselves must
    // leave a plain text document alone; the shortcut then tries the usual way in.
    m_window->paragraphFormatting().miCentreClick();
    m_window->paragraphFormatting().miBulletsClick();
    m_window->paragraphFormatting().miNoParaClick();
    raise(key(Qt::Key_Greater, CtrlShift));

    QCOMPARE(paragraphAt(0), ParaAttributes());
    // An unchanged look is not enough: a command that wrote the same format again could still mark
    // the document as changed.
    QVERIFY(!editor()->modified());
}

// A command chosen with the mouse is followed by no key or mouse release in
// the editor, so Save must follow the change by itself: Ctrl+S right after
// it has to save.
void TestParagraphFormatting::saveFollowsAChangeAtOnce_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("firstIndent");
    QTest::addColumn<bool>("changes");

    // A first indent of 400 gives both indent and outdent something to change: one leads to 1120,
    // the other to 0.
    for (const QString& command :
         {u"miCentre"_s, u"mi15Space"_s, u"miBullets"_s, u"miRomanNum"_s, u"miIndent"_s,
          u"miOutdent"_s, u"miIncTab"_s, u"miDecTab"_s, u"miNoPara"_s})
        QTest::newRow(qPrintable(command)) << command << 400 << true;
    // Here the command runs but has nothing to do, so the document must stay unmodified and Save
    // must stay off.
    QTest::newRow("indent at the cap") << u"miIndent"_s << 3600 << false;
    QTest::newRow("outdent at the margin") << u"miOutdent"_s << 0 << false;
}

void TestParagraphFormatting::saveFollowsAChangeAtOnce() {
    QFETCH(QString, command);
    QFETCH(int, firstIndent);
    QFETCH(bool, changes);

    typeParagraphs({u"Saved a moment ago"_s});
    ParaAttributes start;
    start.firstIndent = firstIndent;
    editor()->setParagraph(start, ParaAttributes::FirstIndent);
    // Typing and formatting have marked the document as changed, so the mark is cleared and the
    // state refreshed to turn Save off. Only then does Save coming on prove anything.
    editor()->setModified(false);
    m_window->commandState().RefreshCommandState();
    QVERIFY(!action(u"miSave")->isEnabled());

    raise(menu(CommandName::fromRuntime(command)));
    QCOMPARE(editor()->modified(), changes);
    // No refresh is called in between, so the command itself must have updated Save.
    QCOMPARE(action(u"miSave")->isEnabled(), changes);
}

void TestParagraphFormatting::eachCommandUndoesInOneStep_data() {
    QTest::addColumn<int>("firstIndent");
    QTest::addColumn<int>("numbering");
    QTest::addColumn<QString>("command");

    QTest::newRow("bullets on") << 0 << int(Numbering::None) << u"miBullets"_s;
    // The starting bullet has no hanging indent, because the test sets only the first indent and
    // the numbering.
    QTest::newRow("bullets off") << 0 << int(Numbering::Bullet) << u"miBullets"_s;
    QTest::newRow("numbering over bullets") << 0 << int(Numbering::Bullet) << u"miNumbering"_s;
    QTest::newRow("outdent from 20 points") << 400 << int(Numbering::None) << u"miOutdent"_s;
    QTest::newRow("no para formatting") << 1420 << int(Numbering::Arabic) << u"miNoPara"_s;
}

void TestParagraphFormatting::eachCommandUndoesInOneStep() {
    QFETCH(int, firstIndent);
    QFETCH(int, numbering);
    QFETCH(QString, command);

    typeParagraphs({u"Undo me"_s});
    ParaAttributes start;
    start.firstIndent = firstIndent;
    start.numbering = Numbering(numbering);
    editor()->setParagraph(start, ParaAttributes::FirstIndent | ParaAttributes::Numbering);
    // Taken after the starting format is set, so a single undo must come back to this state and
    // not to the plain typed paragraph.
    const ParaAttributes before = paragraphAt(0);

    raise(menu(CommandName::fromRuntime(command)));
    // Were the command to change nothing, the undo below would take back the starting format
    // instead, so this is checked first.
    QVERIFY(paragraphAt(0) != before);
    // One call must take back everything the command wrote; bullets, for instance, set both the
    // numbering and the offset.
    editor()->undo();
    QCOMPARE(paragraphAt(0), before);
    QCOMPARE(editor()->text(), u"Undo me"_s);
}

// Files --------------------------------------------------------------------------

void TestParagraphFormatting::formattingSurvivesSavingAndReopening_data() {
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("indented bullets")
        << QStringList{u"miIndent"_s, u"miIndent"_s, u"miBullets"_s, u"miRight"_s};
    QTest::newRow("numbers, double spaced") << QStringList{u"miNumbering"_s, u"miDoubleSpace"_s};
    QTest::newRow("roman numerals, 1.5 spaced, justified")
        << QStringList{u"miRomanNum"_s, u"mi15Space"_s, u"miJustify"_s};
    QTest::newRow("letters, centred") << QStringList{u"miAlphaNum"_s, u"miCentre"_s};
    // The outdent at the end meets an indent of 0 and so changes nothing; the file must hold
    // bullets, not letters.
    QTest::newRow("bullets in place of letters")
        << QStringList{u"miAlphaNum"_s, u"miBullets"_s, u"miOutdent"_s};
    // Three steps down from the default: 720, 620, 520, 420. The file must therefore carry six
    // stops from 0 to 2100, beside an indent of 720.
    QTest::newRow("tab sizes") << QStringList{u"miDecTab"_s, u"miDecTab"_s, u"miDecTab"_s,
                                              u"miIndent"_s};
    QTest::newRow("no para formatting after all that")
        << QStringList{u"miNumbering"_s, u"miIndent"_s, u"miIncTab"_s, u"miNoPara"_s};
}

void TestParagraphFormatting::formattingSurvivesSavingAndReopening() {
    QFETCH(QStringList, commands);

    typeParagraphs({u"Opening"_s, u"Middle\tpart"_s, u"Close"_s, u"Afterword"_s});
    // The second paragraph starts at 8, so position 15 lies inside it: the first two paragraphs
    // are formatted and the last two stay plain, which shows whether formatting spreads to its
    // neighbours in the file.
    editor()->setSelection(0, 15);
    run(commands);
    QList<ParaAttributes> written;
    QStringList markers;
    for (int i = 0; i < 4; ++i) {
        // The unused spacing value is cleared here and again on reading, so both sides of the
        // comparison are treated alike.
        written.append(withoutIgnoredSpacingValue(paragraphAt(i)));
        markers.append(markerOf(i));
    }

    const QString path = m_dir.filePath(u"round%1.rtf"_s.arg(m_run));
    m_ui.fileResults << UiServices::FileDialogResult{{path}, 1};
    raise(menu(u"miSaveAs"));
    // Saving must not have put up a message, and the document must count as saved.
    QCOMPARE(m_ui.messages(), QStringList());
    QVERIFY(!editor()->modified());

    // A separate editor outside the window, so what it shows can come only from the file and not
    // from state the window still holds.
    RichEdit reopened;
    reopened.loadFromFile(path);
    // Checked before the loop, since an extra or lost paragraph would shift the indexes and make
    // the comparisons below misleading.
    QCOMPARE(reopened.document()->blockCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const QTextBlock block = reopened.document()->findBlockByNumber(i);
        reopened.setSelection(block.position(), 0);
        QCOMPARE(withoutIgnoredSpacingValue(reopened.paragraph()), written.at(i));
        // The marker is compared as well as the attributes, as it also shows that the paragraphs
        // are still joined in one list and count on.
        QCOMPARE(listMarker(reopened, i), markers.at(i));
    }
    QCOMPARE(reopened.text(), editor()->text());
}

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included below it;
// without that the meta-object code would be missing when linking.
QUILLSTONE_TEST_MAIN(TestParagraphFormatting)
#include "tst_paragraphformatting.moc"
