/*
 * Drives the writing modes through a running main window: a mode's action is triggered, keys are
 * sent to the current editor, and the text, paragraph indents, status panel and element letter are
 * read back. The window is started before each test, so no test builds on another's text. An
 * element shows in the document only as a set of indents, which is why the checks compare
 * paragraphs with the indent constants. The tests go from screenplay and play through prose,
 * normal mode, lists and pending completions to files, where a typed script must come back with
 * the same indents.
 */
#include "app/TMainWindow.h"
#include "converters/TextConverters.h"
#include "core/SettingsStore.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "editing/AutoWordCompletion.h"
#include "editing/CommandState.h"
#include "editing/WritingModes.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The indents of a paragraph, in twips, as they decide its element.
struct Indents {
    int firstIndent = 0;
    int offset = 0;
    int rightIndent = 0;
    bool operator==(const Indents&) const = default;
};

// Also what a paragraph without any indents has, so it serves for scene headings, action, stage
// directions and plain text alike.
constexpr Indents kAction{0, 0, 0};
constexpr Indents kCharacter{3220, 0, 0};
constexpr Indents kParenthetical{2300, 0, 2300};
constexpr Indents kDialogue{1420, 0, 1420};
constexpr Indents kTransition{7020, 0, 0};
// Play dialogue is set apart by its hanging indent alone, so no screenplay element shares its
// values.
constexpr Indents kPlayDialogue{0, 1020, 0};

// QCOMPARE finds this by argument lookup, so it must stay in the namespace of Indents. The string
// is allocated on the heap and QTest frees it.
char* toString(const Indents& indents) {
    return QTest::toString(u"first %1, hanging %2, right %3"_s.arg(indents.firstIndent)
                               .arg(indents.offset)
                               .arg(indents.rightIndent));
}

} // namespace

// Lets Indents travel in a data column, as the "next" column does. The macro has to stand outside
// any namespace, so it follows the closing brace.
Q_DECLARE_METATYPE(Indents)

class TestWritingModes : public MainWindowFixture {
    Q_OBJECT

public:
    TestWritingModes()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    // QTest calls this before each test function and again before each data row.
    void init();

    void screenplayWalkThrough();
    void screenplayTabCyclesTheElementsWithoutTyping();
    void oneUndoTakesAnElementBack();
    void enterCapitalisesOnlyTheLastLineOfAWrappedName();
    void capitalisingKeepsEachLettersFormat();
    void screenplayEnterAfterEachElement_data();
    void screenplayEnterAfterEachElement();
    void handIndentedParagraphKeepsTheElementRecognisedLast();
    void playEnterAndTab();

    void proseEnterStartsWithATab_data();
    void proseEnterStartsWithATab();
    void proseSpaces_data();
    void proseSpaces();
    void normalModeTypesTabAndEnterPlainly();
    void switchingModesChangesNoParagraph();

    void backspaceAtAListItem_data();
    void backspaceAtAListItem();
    void backspaceOnTheSecondLineOfAWrappedNumberedParagraph();

    void tabAcceptsAPendingCompletionInEveryMode_data();
    void tabAcceptsAPendingCompletionInEveryMode();
    void backspaceAndDeleteRemoveAPendingCompletion_data();
    void backspaceAndDeleteRemoveAPendingCompletion();

    void elementsSurviveSavingAndReopening_data();
    void elementsSurviveSavingAndReopening();
    void aTypedScriptSurvivesTheScriptFormats_data();
    void aTypedScriptSurvivesTheScriptFormats();

private:
    void setMode(const QString& action);
    // Asked for anew on every call, so a test that closes or opens a document goes on with the
    // editor that is current then. Don't keep the pointer across such a step.
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    // Gives the letter recognised last and recognises nothing itself: N for action or plain text,
    // C character, D dialogue, P parenthetical, T transition. After moving the caret by hand, run
    // RefreshCommandState() first.
    QChar element() const { return m_window->modes().elementLetter(); }
    QString status() const;
    QStringList paragraphs() const;
    Indents indentsOf(int paragraph) const;
    // The key goes through the editor's events as a person's would; the
    // status panel is cleared first so that only this key's text shows.
    void press(Qt::Key key);
    void type(const QString& text);
};

void TestWritingModes::init() {
    MainWindowFixture::init();
    start();
}

void TestWritingModes::setMode(const QString& action) {
    m_window->commands().action(CommandName::fromRuntime(action))->trigger();
}

QString TestWritingModes::status() const {
    return m_window->findChild<QLabel*>(u"panMessage"_s)->text();
}

QStringList TestWritingModes::paragraphs() const {
    // The editor's text() joins paragraphs with \r\n. Empty parts are kept, so a new paragraph
    // after Enter shows up as an empty last entry.
    return editor()->text().split(u"\r\n"_s);
}

Indents TestWritingModes::indentsOf(int paragraph) const {
    // Reads the block directly and leaves the caret alone. The number counts from 0 and must
    // exist: past the end Qt returns an invalid block with a default format instead of failing.
    const TextFormat::Indents indents =
        TextFormat::indentsOf(editor()->document()->findBlockByNumber(paragraph).blockFormat());
    return {indents.firstIndent, indents.offset, indents.rightIndent};
}

void TestWritingModes::press(Qt::Key key) {
    m_window->ClearMessage();
    QTest::keyClick(editor(), key);
}

// Sends one key click per character, so whatever the mode does while typing takes part. It doesn't
// clear the status panel as press() does.
void TestWritingModes::type(const QString& text) {
    QTest::keyClicks(editor(), text);
}

// Screenplay ---------------------------------------------------------------------

void TestWritingModes::screenplayWalkThrough() {
    setMode(u"miScreen"_s);
    type(u"int. kitchen - night"_s);
    press(Qt::Key_Return);
    // Enter after a scene heading keeps the same element, and with no change of element nothing is
    // shown.
    QCOMPARE(indentsOf(1), kAction);
    QCOMPARE(status(), QString());

    press(Qt::Key_Tab);
    QCOMPARE(paragraphs(), QStringList({u"int. kitchen - night"_s, QString()}));
    QCOMPARE(indentsOf(1), kCharacter);
    QCOMPARE(status(), u"Character"_s);
    QCOMPARE(element(), u'C');

    type(u"ann o'neil"_s);
    // Put in directly rather than as key clicks, so the capitals made by Enter must also cover
    // text that was never typed.
    editor()->setSelText(u" \u00e9mile"_s);
    press(Qt::Key_Return);
    // Every letter becomes a capital, the accented one too; the apostrophe
    // typed is a curly one.
    QCOMPARE(paragraphs().value(1), u"ANN O\u2019NEIL \u00c9MILE"_s);
    QCOMPARE(indentsOf(1), kCharacter);
    QCOMPARE(indentsOf(2), kDialogue);
    QCOMPARE(status(), u"Dialogue"_s);

    type(u"Who's there?"_s);
    press(Qt::Key_Return);
    QCOMPARE(indentsOf(3), kAction);
    QCOMPARE(status(), u"Scene Heading / Action Line"_s);
    QCOMPARE(paragraphs(), QStringList({u"int. kitchen - night"_s, u"ANN O\u2019NEIL \u00c9MILE"_s,
                                        u"Who\u2019s there?"_s, QString()}));
    QCOMPARE(editor()->selStart(), editor()->textLength());
}

void TestWritingModes::screenplayTabCyclesTheElementsWithoutTyping() {
    setMode(u"miScreen"_s);
    type(u"Rain"_s);
    // One full round of the five elements, then Character again to show that it wraps. The text
    // starts out as action, so the first Tab already gives Character.
    const std::pair<Indents, QString> cycle[] = {
        {kCharacter, u"Character"_s},
        {kDialogue, u"Dialogue"_s},
        {kParenthetical, u"Parenthetical"_s},
        {kTransition, u"Transitional"_s},
        {kAction, u"Scene Heading / Action Line"_s},
        {kCharacter, u"Character"_s},
    };
    for (const auto& [indents, text] : cycle) {
        press(Qt::Key_Tab);
        QCOMPARE(indentsOf(0), indents);
        QCOMPARE(status(), text);
    }
    QCOMPARE(editor()->text(), u"Rain"_s);
    // A transition is pushed to the right by its first indent of 7020, not by right alignment.
    QCOMPARE(editor()->paragraph().alignment, ParaAttributes::Alignment::Left);
}

void TestWritingModes::oneUndoTakesAnElementBack() {
    setMode(u"miScreen"_s);
    type(u"Rain"_s);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(indentsOf(0), kDialogue);
    // Two Tabs went from action through Character to Dialogue. One undo must take back only the
    // second, and must not reach the typed word.
    editor()->undo();
    QCOMPARE(indentsOf(0), kCharacter);
    QCOMPARE(editor()->text(), u"Rain"_s);
}

void TestWritingModes::enterCapitalisesOnlyTheLastLineOfAWrappedName() {
    setMode(u"miScreen"_s);
    press(Qt::Key_Tab);
    QString name;
    // 30 times "voice " and then "over" make 184 characters, meant to wrap; the check on lastLine
    // below fails the test if they don't.
    for (int i = 0; i < 30; ++i)
        name += u"voice "_s;
    name += u"over"_s;
    type(name);
    // The end of the text lies on the last visual line, and lineIndex() gives that line's first
    // character. With a single paragraph this position is also an index into the name, so left()
    // and mid() can split at it.
    const int lastLine = editor()->lineIndex(editor()->lineFromChar(editor()->textLength()));
    QVERIFY(lastLine > 0);
    press(Qt::Key_Return);
    const QString ended = paragraphs().value(0);
    QCOMPARE(ended.left(lastLine), name.left(lastLine));
    QCOMPARE(ended.mid(lastLine), name.mid(lastLine).toUpper());
    QCOMPARE(indentsOf(1), kDialogue);
}

void TestWritingModes::capitalisingKeepsEachLettersFormat() {
    setMode(u"miScreen"_s);
    press(Qt::Key_Tab);
    type(u"jo (v.o.)"_s);
    // In "jo (v.o.)" the bracket opens at 3, so 6 characters from there are exactly "(v.o.)". The
    // caret then goes back to the end, at 9, before Enter.
    editor()->setSelection(3, 6);
    CharAttributes italic;
    italic.italic = true;
    editor()->setSelAttributes(italic, CharAttributes::Italic);
    editor()->setSelection(9, 0);
    press(Qt::Key_Return);
    QCOMPARE(paragraphs().value(0), u"JO (V.O.)"_s);
    // Looks at one letter at a time: o and the space are upright, v and the closing bracket
    // italic. Capitals written back in a single format would fail on one side or the other.
    for (const auto& [position, expected] :
         {std::pair{1, false}, {2, false}, {4, true}, {8, true}}) {
        editor()->setSelection(position, 1);
        QCOMPARE(editor()->selAttributes().italic, expected);
    }
}

void TestWritingModes::screenplayEnterAfterEachElement_data() {
    // The number of Tabs picks the element by its place in the cycle: 0 action, 1 character, 2
    // dialogue, 3 parenthetical, 4 transition.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ended");
    QTest::addColumn<Indents>("next");
    QTest::addColumn<QString>("shown");

    QTest::newRow("scene heading keeps its format, silently")
        << 0 << u"ext. pier - dawn"_s << u"ext. pier - dawn"_s << kAction << QString();
    QTest::newRow("character gives dialogue")
        << 1 << u"bo"_s << u"BO"_s << kDialogue << u"Dialogue"_s;
    QTest::newRow("dialogue gives action")
        << 2 << u"Not now."_s << u"Not now."_s << kAction << u"Scene Heading / Action Line"_s;
    QTest::newRow("parenthetical gives dialogue unchanged")
        << 3 << u"(quietly)"_s << u"(quietly)"_s << kDialogue << u"Dialogue"_s;
    QTest::newRow("transition is capitalised, gives a scene heading")
        << 4 << u"cut to:"_s << u"CUT TO:"_s << kAction << u"Scene Heading / Action Line"_s;
}

void TestWritingModes::screenplayEnterAfterEachElement() {
    QFETCH(int, tabs);
    QFETCH(QString, typed);
    QFETCH(QString, ended);
    QFETCH(Indents, next);
    QFETCH(QString, shown);

    setMode(u"miScreen"_s);
    for (int i = 0; i < tabs; ++i)
        press(Qt::Key_Tab);
    // Taken before typing, since Enter may change the letters of the paragraph it ends but not its
    // indents.
    const Indents before = indentsOf(0);
    type(typed);
    press(Qt::Key_Return);
    QCOMPARE(paragraphs(), QStringList({ended, QString()}));
    QCOMPARE(indentsOf(0), before);
    QCOMPARE(indentsOf(1), next);
    QCOMPARE(status(), shown);
    // The paragraph break counts as one position, so the caret is at the start of the new
    // paragraph.
    QCOMPARE(editor()->selStart(), ended.size() + 1);
}

void TestWritingModes::handIndentedParagraphKeepsTheElementRecognisedLast() {
    setMode(u"miScreen"_s);
    press(Qt::Key_Tab);
    QCOMPARE(element(), u'C');
    ParaAttributes byHand;
    byHand.firstIndent = 3200; // 160 points: no element has it
    // The mask names the first indent only, so the other settings in byHand are not applied.
    editor()->setParagraph(byHand, ParaAttributes::FirstIndent);
    type(u"x"_s);
    QCOMPARE(element(), u'C');

    // Tab acts as in a character paragraph.
    press(Qt::Key_Tab);
    // Dialogue proves that Tab started from Character; from action it would have given Character.
    QCOMPARE(indentsOf(0), kDialogue);
    QCOMPARE(editor()->text(), u"x"_s);
}

void TestWritingModes::playEnterAndTab() {
    setMode(u"miPlay"_s);
    type(u"Thunder."_s);
    press(Qt::Key_Return);
    QCOMPARE(indentsOf(0), kAction);
    QCOMPARE(indentsOf(1), kPlayDialogue);
    QCOMPARE(status(), u"Character / Dialogue"_s);

    type(u"LEAR: Blow, winds."_s);
    press(Qt::Key_Return);
    // Dialogue follows dialogue in a play, and as the element stays the same the status panel
    // stays empty. Tab then only switches between the two play elements.
    QCOMPARE(indentsOf(2), kPlayDialogue);
    QCOMPARE(status(), QString());

    press(Qt::Key_Tab);
    QCOMPARE(indentsOf(2), kAction);
    QCOMPARE(status(), u"Stage / Sound Direction"_s);
    press(Qt::Key_Tab);
    QCOMPARE(indentsOf(2), kPlayDialogue);
    QCOMPARE(status(), u"Character / Dialogue"_s);
    QCOMPARE(paragraphs(), QStringList({u"Thunder."_s, u"LEAR: Blow, winds."_s, QString()}));
}

// Prose and Normal -------------------------------------------------------------------

void TestWritingModes::proseEnterStartsWithATab_data() {
    // Both enums travel as plain ints and are cast back in the test.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("numbering");
    QTest::addColumn<QString>("next");

    using A = ParaAttributes::Alignment;
    using N = TextFormat::Numbering;
    QTest::newRow("left") << int(A::Left) << int(N::None) << u"\tIt"_s;
    QTest::newRow("justified") << int(A::Justify) << int(N::None) << u"\tIt"_s;
    QTest::newRow("centred") << int(A::Center) << int(N::None) << u"It"_s;
    QTest::newRow("right") << int(A::Right) << int(N::None) << u"It"_s;
    QTest::newRow("bulleted") << int(A::Left) << int(N::Bullet) << u"It"_s;
    // Justified text would get a tab by its alignment, so this row shows that being in a list
    // outweighs that.
    QTest::newRow("numbered") << int(A::Justify) << int(N::Arabic) << u"It"_s;
}

void TestWritingModes::proseEnterStartsWithATab() {
    QFETCH(int, alignment);
    QFETCH(int, numbering);
    QFETCH(QString, next);

    setMode(u"miProse"_s);
    ParaAttributes format;
    format.alignment = ParaAttributes::Alignment(alignment);
    format.numbering = TextFormat::Numbering(numbering);
    editor()->setParagraph(format, ParaAttributes::Align | ParaAttributes::Numbering);
    // The first paragraph gets no tab, as only Enter adds one.
    type(u"Once"_s);
    press(Qt::Key_Return);
    type(u"It"_s);
    QCOMPARE(paragraphs(), QStringList({u"Once"_s, next}));
}

void TestWritingModes::proseSpaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");

    QTest::newRow("after a word") << u"Dusk"_s << 4 << 0 << u"Dusk "_s << 5;
    QTest::newRow("second space dropped") << u"Dusk "_s << 5 << 0 << u"Dusk "_s << 5;
    // Only the character before the caret counts. Here that is the k, so the space goes in even
    // though another one follows.
    QTest::newRow("before a space is typed") << u"Dusk fell"_s << 4 << 0 << u"Dusk  fell"_s << 5;
    // With no character before the caret there is nothing to double, so the space is typed.
    QTest::newRow("very start of the text") << u""_s << 0 << 0 << u" "_s << 1;
    // The break takes up position 4, so 5 is the start of "fell". The space ending up there shows
    // that a paragraph break doesn't count as a space.
    QTest::newRow("start of a later paragraph")
        << u"Dusk\nfell"_s << 5 << 0 << u"Dusk\r\n fell"_s << 6;
    // The selected "fell" isn't replaced, as it would be by ordinary typing: the space goes in at
    // 4, and the caret ends at 5 with nothing selected.
    QTest::newRow("over a selection the space goes before it")
        << u"Duskfell"_s << 4 << 4 << u"Dusk fell"_s << 5;
    // The space at 4 already precedes the selection, so none is added, and "fell" is kept while
    // its selection is dropped.
    QTest::newRow("over a selection after a space nothing is typed")
        << u"Dusk fell"_s << 5 << 4 << u"Dusk fell"_s << 5;
}

void TestWritingModes::proseSpaces() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, result);
    QFETCH(int, caret);

    setMode(u"miProse"_s);
    // Inserted without key clicks, so the Space under test is the only one that passes through the
    // mode.
    editor()->setSelText(text);
    editor()->setSelection(start, length);
    press(Qt::Key_Space);
    QCOMPARE(editor()->text(), result);
    QCOMPARE(editor()->selStart(), caret);
    QCOMPARE(editor()->selLength(), 0);
}

void TestWritingModes::normalModeTypesTabAndEnterPlainly() {
    // Normal mode leaves even a character paragraph's indents to themselves.
    setMode(u"miScreen"_s);
    press(Qt::Key_Tab);
    setMode(u"miNormal"_s);
    type(u"ann"_s);
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    // Tab types a real tab here, and Enter carries the character indents on to the second
    // paragraph, as the checks below show.
    QCOMPARE(paragraphs(), QStringList({u"ann\t"_s, u"\t"_s}));
    QCOMPARE(indentsOf(0), kCharacter);
    QCOMPARE(indentsOf(1), kCharacter);
    QCOMPARE(status(), QString());
}

void TestWritingModes::switchingModesChangesNoParagraph() {
    setMode(u"miScreen"_s);
    type(u"int. barn"_s);
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    type(u"Hay."_s);
    press(Qt::Key_Return);
    // Enter after the dialogue gave action, so three Tabs lead through Character and Dialogue to
    // Parenthetical.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    QCOMPARE(element(), u'P');
    QList<ParaAttributes> before;
    for (QTextBlock block = editor()->document()->begin(); block.isValid(); block = block.next()) {
        // Reading a paragraph's format means putting the caret in it. The loop ends in the
        // parenthetical, and the caret is still there when the modes are switched.
        editor()->setSelection(block.position(), 0);
        before.append(editor()->paragraph());
    }
    const QString text = editor()->text();

    const std::pair<QString, QString> modes[] = {{u"miPlay"_s, u"Stage / Radio Play Mode"_s},
                                                 {u"miProse"_s, u"Prose Mode"_s},
                                                 {u"miNormal"_s, u"Normal Mode"_s},
                                                 {u"miScreen"_s, u"Screenplay Mode"_s}};
    for (const auto& [action, caption] : modes) {
        setMode(action);
        QVERIFY(m_window->commands().action(CommandName::fromRuntime(action))->isChecked());
        QCOMPARE(m_window->windowTitle().section(u"  \u2014  "_s, 1, 1), caption);
        // Each switch starts again from N, even the return to screenplay mode with the caret in a
        // parenthetical. The letter changes only once an element is recognised again.
        QCOMPARE(element(), u'N');
    }
    // Equal text also means an equal number of paragraphs, so before.at() below stays in range.
    QCOMPARE(editor()->text(), text);
    int index = 0;
    for (QTextBlock block = editor()->document()->begin(); block.isValid(); block = block.next()) {
        editor()->setSelection(block.position(), 0);
        QCOMPARE(editor()->paragraph(), before.at(index++));
    }
}

// Backspace in lists ---------------------------------------------------------------

void TestWritingModes::backspaceAtAListItem_data() {
    QTest::addColumn<int>("numbering");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("afterFirst");
    QTest::addColumn<bool>("stillListed");

    using N = TextFormat::Numbering;
    // "Alpha" fills 0 to 4 and the break is at 5, so 6 is the start of the item. At 7 the caret is
    // behind the B, and Backspace deletes that letter as usual.
    QTest::newRow("bullet at its start") << int(N::Bullet) << 6 << u"Alpha\r\nBeta"_s << false;
    QTest::newRow("number at its start") << int(N::LowerRoman) << 6 << u"Alpha\r\nBeta"_s << false;
    QTest::newRow("bullet inside the text") << int(N::Bullet) << 7 << u"Alpha\r\neta"_s << true;
}

void TestWritingModes::backspaceAtAListItem() {
    QFETCH(int, numbering);
    QFETCH(int, caret);
    QFETCH(QString, afterFirst);
    QFETCH(bool, stillListed);

    type(u"Alpha"_s);
    press(Qt::Key_Return);
    type(u"Beta"_s);
    ParaAttributes list;
    list.numbering = TextFormat::Numbering(numbering);
    // Gives the item a hanging indent, so the later check for no indents shows that leaving the
    // list clears this too and not only the numbering.
    list.offset = 360;
    editor()->setParagraph(list, ParaAttributes::Numbering);
    editor()->setParagraph(list, ParaAttributes::Offset);
    editor()->setSelection(caret, 0);

    press(Qt::Key_Backspace);
    QCOMPARE(editor()->text(), afterFirst);
    QCOMPARE(editor()->paragraph().numbering != TextFormat::Numbering::None, stillListed);
    if (stillListed)
        return;
    QCOMPARE(indentsOf(1), kAction);

    // Now that the paragraph is off the list, the same key at the same place joins it to the one
    // before.
    press(Qt::Key_Backspace);
    QCOMPARE(editor()->text(), u"AlphaBeta"_s);
}

void TestWritingModes::backspaceOnTheSecondLineOfAWrappedNumberedParagraph() {
    type(u"Title"_s);
    press(Qt::Key_Return);
    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += u"word%1 "_s.arg(i);
    editor()->setSelText(longText);
    ParaAttributes numbered;
    numbered.numbering = TextFormat::Numbering::Arabic;
    editor()->setParagraph(numbered, ParaAttributes::Numbering);

    // "Title" and its break take up 0 to 5, so 6 is the first character of the numbered paragraph.
    const int firstLine = editor()->lineFromChar(6);
    const int secondLineStart = editor()->lineIndex(firstLine + 1);
    // Makes sure that the paragraph really wrapped and that the second line begins inside it;
    // otherwise the test would show nothing.
    QVERIFY(secondLineStart > 6 && secondLineStart < editor()->textLength());
    const QString text = editor()->text();
    editor()->setSelection(secondLineStart, 0);
    press(Qt::Key_Backspace);
    // Backspace at the start of any visual line of a list item takes the item off the list, not
    // only at its first character. No text is lost by it.
    QCOMPARE(editor()->text(), text);
    QCOMPARE(editor()->paragraph().numbering, TextFormat::Numbering::None);

    // Off the list, the same place deletes as usual.
    editor()->setSelection(secondLineStart, 0);
    press(Qt::Key_Backspace);
    // text holds the one break as \r\n, two characters, while textLength() counts it as one. That
    // accounts for 1 of the 2, and the deleted character for the other.
    QCOMPARE(editor()->textLength(), text.size() - 2);
}

// AutoWord completions -------------------------------------------------------------

void TestWritingModes::tabAcceptsAPendingCompletionInEveryMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("normal") << u"miNormal"_s;
    QTest::newRow("screenplay") << u"miScreen"_s;
    QTest::newRow("play") << u"miPlay"_s;
    QTest::newRow("prose") << u"miProse"_s;
}

void TestWritingModes::tabAcceptsAPendingCompletionInEveryMode() {
    QFETCH(QString, mode);
    setMode(mode);
    type(u"Gre"_s);
    // How a completion shows: the rest of the word, selected after the caret.
    editor()->setSelText(u"tchen"_s);
    // The selection has to be in place first, since proposeCompletion() is given nothing but the
    // editor. The 5 characters from 3 are "tchen".
    editor()->setSelection(3, 5);
    m_window->autoWordCompletion().proposeCompletion(editor());

    press(Qt::Key_Tab);
    QCOMPARE(editor()->text(), u"Gretchen"_s);
    QCOMPARE(editor()->selStart(), 8);
    QCOMPARE(editor()->selLength(), 0);
    // Accepting the completion uses up the Tab: in screenplay and play mode the element must not
    // move on as well.
    QCOMPARE(indentsOf(0), kAction);
    QCOMPARE(element(), u'N');
    QVERIFY(!m_window->autoWordCompletion().completionPending());

    // Nothing pending any more: Tab is the mode's Tab again.
    press(Qt::Key_Tab);
    // Normal and prose type a tab character; screenplay and play change the element and leave the
    // text alone.
    QCOMPARE(editor()->text().endsWith(u'\t'), mode == u"miNormal"_s || mode == u"miProse"_s);
}

void TestWritingModes::backspaceAndDeleteRemoveAPendingCompletion_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");
    // Backspace goes on to take the letter typed last; Delete stops there.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << u"Gr"_s;
    QTest::newRow("delete") << int(Qt::Key_Delete) << u"Gre"_s;
}

void TestWritingModes::backspaceAndDeleteRemoveAPendingCompletion() {
    QFETCH(int, key);
    QFETCH(QString, result);
    type(u"Gre"_s);
    editor()->setSelText(u"tchen"_s);
    editor()->setSelection(3, 5);
    m_window->autoWordCompletion().proposeCompletion(editor());

    press(Qt::Key(key));
    // With an ordinary selection Backspace would stop at "Gre"; here it also takes the e.
    QCOMPARE(editor()->text(), result);
    QVERIFY(!m_window->autoWordCompletion().completionPending());
}

// Files ----------------------------------------------------------------------------

void TestWritingModes::elementsSurviveSavingAndReopening_data() {
    QTest::addColumn<QString>("writtenIn");
    QTest::addColumn<QString>("readIn");
    QTest::addColumn<QString>("elements");

    // Written: heading, character, dialogue, parenthetical, dialogue,
    // transition, heading; or direction, character/dialogue, direction.
    QTest::newRow("screenplay read as screenplay")
        << u"miScreen"_s << u"miScreen"_s << u"NCDPDTN"_s;
    // No screenplay paragraph has the hanging indent of play dialogue, so the letter never leaves
    // N.
    QTest::newRow("screenplay read as play") << u"miScreen"_s << u"miPlay"_s << u"NNNNNNN"_s;
    QTest::newRow("play read as play") << u"miPlay"_s << u"miPlay"_s << u"NDN"_s;
    QTest::newRow("play read as screenplay") << u"miPlay"_s << u"miScreen"_s << u"NNN"_s;
}

void TestWritingModes::elementsSurviveSavingAndReopening() {
    QFETCH(QString, writtenIn);
    QFETCH(QString, readIn);
    QFETCH(QString, elements);

    setMode(writtenIn);
    // Each step: the text typed, then the Tabs pressed before Enter.
    const QList<std::pair<QString, int>> screenplay = {
        {u"int. attic - day"_s, 0}, {QString(), 1}, {u"mara"_s, 0},
        {u"Listen."_s, 0},          {QString(), 3}, {u"(beat)"_s, 0},
        {u"Nothing."_s, 0},         {QString(), 4}, {u"fade out."_s, 0}};
    const QList<std::pair<QString, int>> play = {
        {u"A bell."_s, 0}, {u"TOM: Who rings?"_s, 0}, {QString(), 1}};
    for (const auto& [text, tabs] : writtenIn == u"miScreen"_s ? screenplay : play) {
        type(text);
        for (int i = 0; i < tabs; ++i)
            press(Qt::Key_Tab);
        // A step without text only presses Tabs and no Enter, so the next step's text goes into
        // the paragraph whose element was just chosen.
        if (!text.isEmpty())
            press(Qt::Key_Return);
    }
    type(u"The end."_s);
    QList<Indents> written;
    for (int i = 0; i < editor()->document()->blockCount(); ++i)
        written.append(indentsOf(i));
    // There is one letter for each paragraph, so a wrong count here means the typing went wrong,
    // before any file is involved.
    QCOMPARE(written.size(), elements.size());

    const QString path = m_dir.filePath(u"script%1.rtf"_s.arg(m_run));
    // The answer to the file dialog is queued before Save As asks for it.
    m_ui.fileResults << UiServices::FileDialogResult{{path}, 1};
    QVERIFY(m_window->documentFiles().miSaveAsClick());
    m_window->documentFiles().miCloseClick();
    // An empty editor after closing shows that what is checked later was read from the file.
    QVERIFY(editor()->text().isEmpty());
    m_window->documentFiles().OpenFile(path);
    QCOMPARE(m_window->workspace().slot(m_window->workspace().currentSlot()).document->fileName(),
             path);

    setMode(readIn);
    QString recognised;
    for (int i = 0; i < written.size(); ++i) {
        // The indents must come back whatever mode reads them; only the letters recognised from
        // them depend on the mode.
        QCOMPARE(indentsOf(i), written.at(i));
        editor()->setSelection(editor()->document()->findBlockByNumber(i).position(), 0);
        // Has the paragraph the caret was just put in recognised, so that element() speaks of this
        // one and not of the one before.
        m_window->commandState().RefreshCommandState();
        recognised += element();
    }
    QCOMPARE(recognised, elements);
}

void TestWritingModes::aTypedScriptSurvivesTheScriptFormats_data() {
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QString>("extension");
    QTest::newRow("Fountain") << u"Fountain Screenplay"_s << u"fountain"_s;
    QTest::newRow("Final Draft") << u"Final Draft"_s << u"fdx"_s;
}

// A script typed with Tab and Enter, written in a script format and read
// back, has the same paragraphs with the same elements; the formats may add
// the blank lines between blocks they need.
void TestWritingModes::aTypedScriptSurvivesTheScriptFormats() {
    QFETCH(QString, converter);
    QFETCH(QString, extension);
    setMode(u"miScreen"_s);
    // Together with the heading typed after the loop this makes eight paragraphs. The Tab counts
    // again start from the action that Enter gives after dialogue: 1 for Character, 3 for
    // Parenthetical, 4 for Transition.
    const QList<std::pair<QString, int>> steps = {
        {u"int. attic - day"_s, 0}, {u"Dust everywhere."_s, 0}, {QString(), 1},
        {u"mara (v.o.)"_s, 0},      {u"Listen."_s, 0},          {QString(), 3},
        {u"(beat)"_s, 0},           {u"Nothing."_s, 0},         {QString(), 4},
        {u"cut to:"_s, 0}};
    for (const auto& [text, tabs] : steps) {
        type(text);
        for (int i = 0; i < tabs; ++i)
            press(Qt::Key_Tab);
        if (!text.isEmpty())
            press(Qt::Key_Return);
    }
    type(u"EXT. ROOF - NIGHT"_s);

    const SettingsStore machine(machineSettings(), true);
    const SettingsStore user(userSettings(), true);
    QStringList messages;
    TextConverters converters(machine, user, [&](const QString& text) { messages << text; });
    QTemporaryDir folder;
    const QString path = folder.filePath(u"script."_s + extension);
    QVERIFY(converters.ExportForeignFile(path, converter, *editor()->document()));
    RichEdit back;
    QVERIFY(converters.ImportForeignFile(path, converter, back));
    // Any message from the converters fails the test, even when both calls returned true.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));

    // Pairs each paragraph's text with its indents and skips empty ones, so blank lines a format
    // adds between blocks don't count as a difference.
    const auto nonEmpty = [](const QTextDocument& document) {
        QList<std::pair<QString, Indents>> paragraphs;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            const TextFormat::Indents indents = TextFormat::indentsOf(block.blockFormat());
            paragraphs.append(
                {block.text(), {indents.firstIndent, indents.offset, indents.rightIndent}});
        }
        return paragraphs;
    };
    const auto typed = nonEmpty(*editor()->document());
    // Checked first, because two empty lists would also compare equal.
    QCOMPARE(typed.size(), 8);
    QCOMPARE(nonEmpty(*back.document()), typed);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
QUILLSTONE_TEST_MAIN(TestWritingModes)
#include "tst_writingmodes.moc"
