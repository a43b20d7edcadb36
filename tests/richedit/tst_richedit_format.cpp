/*
 * Sets character and paragraph attributes on an editor control and checks them twice: as read back
 * through the control, and as stored in the QTextDocument below it. Each write passes a structure
 * of values with a mask of fields, and much of the testing is about what must stay untouched when
 * a field is not in the mask. The target is the current selection, or with a bare caret the word
 * or paragraph around it, so each test places the selection first. Paragraph distances are given
 * in twips, and the document holds the indents at 15 twips to the pixel.
 */
#include "FillEditor.h"
#include "richedit/RichEdit.h"
#include "TestMain.h"

#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::Literals::StringLiterals;
using TextFormat::Numbering;

// Character and paragraph attributes of the editor control.
class TestRichEditFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sends the standard paths to Qt's test locations, so that a run neither reads nor changes the
    // user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void charAttributesRoundTrip();
    void charChangesOnlyTheNamedFields();
    void automaticColourAndNoBackgroundLeaveNoBrush();
    void sizeReadsInWholePoints();
    void wordScopeWithAnEmptySelection_data();
    void wordScopeWithAnEmptySelection();
    void caretAwayFromWordsChangesOnlyTyping();

    void paragraphRoundTripInTwips_data();
    void paragraphRoundTripInTwips();
    void indentsGoThroughTheSharedMapping();
    void paragraphChangesOnlyTheNamedFields();
    void paragraphWritesEverySelectedParagraph_data();
    void paragraphWritesEverySelectedParagraph();
    void numberingKinds_data();
    void numberingKinds();
    void numberingOnAndOffKeepsTheIndents();
    void numberingPartOfAListLeavesTheRest();
    void startAndStyleWaitForNumbering();
    void eachChangeIsOneUndoStep();
};

namespace {

// A cursor reports the format of the character before it, so reading the character at a position
// needs the cursor one place further on. The position must therefore be below the text length.
QTextCharFormat formatAt(const RichEdit& editor, int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Any weight from Bold upwards counts, not just the exact value.
bool boldAt(const RichEdit& editor, int position) {
    return formatAt(editor, position).fontWeight() >= QFont::Bold;
}

// Paragraphs count from 0; a number past the last one gives an invalid block.
QTextBlock block(const RichEdit& editor, int number) {
    return editor.document()->findBlockByNumber(number);
}

} // namespace

void TestRichEditFormat::charAttributesRoundTrip() {
    RichEdit editor;
    fill(editor, u"some words here"_s);
    CharAttributes wanted;
    wanted.face = u"DejaVu Serif"_s;
    wanted.size = 17;
    wanted.bold = true;
    wanted.italic = true;
    wanted.underline = TextFormat::Underline::Dotted;
    wanted.strikeOut = true;
    wanted.vertical = CharAttributes::VerticalPosition::Superscript;
    wanted.textColor = QColor(200, 10, 20);
    wanted.backColor = QColor(250, 250, 0);
    // In "some words here" positions 5 to 9 are "words". The spaces at 4 and 10 are the neighbours
    // checked below, one on each side, to catch a range that is off by one.
    editor.setSelection(5, 5);
    editor.setSelAttributes(wanted, CharAttributes::AllFields);

    editor.setSelection(5, 5);
    QCOMPARE(editor.selAttributes(), wanted);
    // The kind is kept for the writer, the look is the nearest Qt draws.
    QCOMPARE(formatAt(editor, 7).underlineStyle(), QTextCharFormat::DotLine);
    // Neighbours stay as they were.
    editor.setSelection(4, 1);
    QVERIFY(!editor.selAttributes().bold);
    editor.setSelection(10, 1);
    QVERIFY(!editor.selAttributes().italic);

    // Reading a selection gives its first character, whatever follows.
    editor.setSelection(5, 10);
    QCOMPARE(editor.selAttributes(), wanted);
    // Positions 4 to 9 begin with the plain space, so bold reads as off although the other five
    // characters are bold.
    editor.setSelection(4, 6);
    QVERIFY(!editor.selAttributes().bold);
}

void TestRichEditFormat::charChangesOnlyTheNamedFields() {
    RichEdit editor;
    fill(editor, u"abcdef"_s);
    CharAttributes first;
    first.italic = true;
    first.textColor = Qt::blue;
    first.size = 20;
    editor.setSelection(0, 6);
    editor.setSelAttributes(first, CharAttributes::Italic | CharAttributes::TextColor |
                                       CharAttributes::Size);

    CharAttributes second; // everything off, colour automatic
    second.bold = true;
    editor.setSelection(2, 2);
    // The italic, size and colour in this structure are defaults that differ from the text's. Only
    // Bold is in the mask, so they must be ignored; writing the whole structure would wipe what
    // the first call set.
    editor.setSelAttributes(second, CharAttributes::Bold);

    editor.setSelection(2, 2);
    const CharAttributes read = editor.selAttributes();
    QVERIFY(read.bold);
    QVERIFY(read.italic);
    QCOMPARE(read.textColor, QColor(Qt::blue));
    QCOMPARE(read.size, 20);

    // Clearing a flag clears only that flag.
    second.bold = false;
    // Vertical is named too, so its default is written along with the cleared bold. Italic is also
    // off in the structure but is not named, and has to survive.
    editor.setSelAttributes(second, CharAttributes::Bold | CharAttributes::Vertical);
    QVERIFY(!editor.selAttributes().bold);
    QVERIFY(editor.selAttributes().italic);
}

void TestRichEditFormat::automaticColourAndNoBackgroundLeaveNoBrush() {
    RichEdit editor;
    fill(editor, u"colour"_s);
    CharAttributes coloured;
    coloured.textColor = Qt::red;
    coloured.backColor = Qt::yellow;
    editor.setSelection(0, 6);
    editor.setSelAttributes(coloured, CharAttributes::TextColor | CharAttributes::BackColor);
    QVERIFY(formatAt(editor, 2).hasProperty(QTextFormat::ForegroundBrush));

    // Default colours are invalid and stand for automatic. Writing them has to remove the brush
    // properties rather than store a brush, or the text would keep a fixed colour of its own. The
    // selection from above still covers the word, so the same characters are written.
    editor.setSelAttributes(CharAttributes(),
                            CharAttributes::TextColor | CharAttributes::BackColor);
    const QTextCharFormat format = formatAt(editor, 2);
    QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush));
    QVERIFY(!editor.selAttributes().textColor.isValid());
    QVERIFY(!editor.selAttributes().backColor.isValid());
}

void TestRichEditFormat::sizeReadsInWholePoints() {
    RichEdit editor;
    fill(editor, u"half"_s);
    // The half point is set through a document cursor because the size in CharAttributes is a
    // whole number and could not carry it.
    QTextCursor cursor(editor.document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat half;
    half.setFontPointSize(10.5);
    cursor.mergeCharFormat(half);
    editor.setSelection(0, 2);
    // 10.5 reads as 10: the half is dropped, not rounded up.
    QCOMPARE(editor.selAttributes().size, 10);

    // A size of nothing is no size: the text keeps the one it has.
    CharAttributes zero;
    editor.setSelAttributes(zero, CharAttributes::Size);
    // Checked in the document, since the control would say 10 for both 10 and 10.5. The exact 10.5
    // shows that the write did not replace the size with its whole-point reading.
    QCOMPARE(formatAt(editor, 0).fontPointSize(), 10.5);
}

// The range from "from" up to but not including "to" is what should turn bold. A caret touching a
// word at either end belongs to it: at 5 it follows "hello" and gives 0 to 5, at 6 it precedes
// "world" and gives 6 to 11.
void TestRichEditFormat::wordScopeWithAnEmptySelection_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    //  0123456789012345678
    // "hello world  it's."
    QTest::newRow("inside a word") << 2 << 0 << 5;
    QTest::newRow("at the end of a word") << 5 << 0 << 5;
    QTest::newRow("at the start of a word") << 6 << 6 << 11;
    QTest::newRow("at the very start") << 0 << 0 << 5;
    // The caret stands after the s at 16 and before the full stop at 17. The range 13 to 17 holds
    // the four characters of "it's", so the apostrophe is part of the word and the stop is not.
    QTest::newRow("a word with an apostrophe, before the full stop") << 17 << 13 << 17;
}

void TestRichEditFormat::wordScopeWithAnEmptySelection() {
    QFETCH(int, caret);
    QFETCH(int, from);
    QFETCH(int, to);

    RichEdit editor;
    fill(editor, u"hello world  it's."_s);
    editor.setSelStart(caret);
    CharAttributes bold;
    bold.bold = true;
    editor.setSelAttributes(bold, CharAttributes::Bold);

    // Every character is checked both ways, so a range that is too wide fails just as one that is
    // too narrow does.
    for (int i = 0; i < editor.textLength(); ++i)
        QVERIFY2(boldAt(editor, i) == (i >= from && i < to), qPrintable(QString::number(i)));
    // The word is formatted without being selected: the caret stays where it was and the selection
    // stays empty.
    QCOMPARE(editor.selStart(), caret);
    QCOMPARE(editor.selLength(), 0);
}

void TestRichEditFormat::caretAwayFromWordsChangesOnlyTyping() {
    RichEdit editor;
    fill(editor, u"one  two"_s);
    // The spaces are at 3 and 4, so a caret at 4 touches no word on either side and there is no
    // text to format.
    editor.setSelStart(4); // between the two spaces
    CharAttributes bold;
    bold.bold = true;
    editor.setSelAttributes(bold, CharAttributes::Bold);
    for (int i = 0; i < editor.textLength(); ++i)
        QVERIFY(!boldAt(editor, i));
    // No character is bold, so this reads the format waiting at the caret for the next typed
    // character.
    QVERIFY(editor.selAttributes().bold);

    QTest::keyClicks(&editor, u"x"_s);
    QCOMPARE(editor.text(), u"one x two"_s);
    // The typed x lands at 4 and takes the waiting format; the space that was at 4 moves to 5 and
    // stays plain.
    QVERIFY(boldAt(editor, 4));
    QVERIFY(!boldAt(editor, 5));
}

void TestRichEditFormat::paragraphRoundTripInTwips_data() {
    QTest::addColumn<int>("firstIndent");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("rightIndent");
    QTest::addColumn<int>("spaceBefore");
    QTest::addColumn<int>("spaceAfter");
    QTest::addColumn<QList<int>>("tabs");
    // Alignment and line spacing travel through the table as plain ints and are cast back to their
    // enums in the test.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("lineSpacing");
    QTest::addColumn<int>("lineSpacingValue");

    using A = ParaAttributes::Alignment;
    using TextFormat::LineSpacing;
    QTest::newRow("plain, single")
        << 0 << 0 << 0 << 0 << 0 << QList<int>() << int(A::Left) << int(LineSpacing::Single) << 0;
    QTest::newRow("hanging, centred, 1.5") << 0 << 360 << 0 << 0 << 0 << QList<int>{720}
                                           << int(A::Center) << int(LineSpacing::OneAndHalf) << 0;
    // 7 twips are about 0.47 of a pixel and 361 about 24.07. Stored as whole pixels they would
    // come back as 0 and 360, so the indents must keep their fractions and be rounded only when
    // read as twips.
    QTest::newRow("odd twips survive the pixel round trip")
        << 7 << 361 << 1 << 13 << 29 << QList<int>{1, 721, 1439} << int(A::Right)
        << int(LineSpacing::Double) << 0;
    // With a negative offset the later lines begin left of the first one: the first at 720, the
    // rest at 720 - 360 = 360.
    QTest::newRow("first line out to the left, justified")
        << 720 << -360 << 1440 << 240 << 120 << QList<int>{} << int(A::Justify)
        << int(LineSpacing::Exactly) << 300;
    QTest::newRow("screenplay dialogue, at least")
        << 2160 << 0 << 2880 << 0 << 240 << QList<int>{} << int(A::Left)
        << int(LineSpacing::AtLeast) << 280;
    QTest::newRow("multiple") << 0 << 0 << 0 << 0 << 0 << QList<int>{} << int(A::Left)
                              << int(LineSpacing::Multiple) << 360;
}

void TestRichEditFormat::paragraphRoundTripInTwips() {
    QFETCH(int, firstIndent);
    QFETCH(int, offset);
    QFETCH(int, rightIndent);
    QFETCH(int, spaceBefore);
    QFETCH(int, spaceAfter);
    QFETCH(QList<int>, tabs);
    QFETCH(int, alignment);
    QFETCH(int, lineSpacing);
    QFETCH(int, lineSpacingValue);

    RichEdit editor;
    fill(editor, u"a paragraph"_s);
    ParaAttributes wanted;
    wanted.firstIndent = firstIndent;
    wanted.offset = offset;
    wanted.rightIndent = rightIndent;
    wanted.spaceBefore = spaceBefore;
    wanted.spaceAfter = spaceAfter;
    wanted.tabStops = tabs;
    wanted.alignment = ParaAttributes::Alignment(alignment);
    wanted.lineSpacing = TextFormat::LineSpacing(lineSpacing);
    wanted.lineSpacingValue = lineSpacingValue;
    editor.setParagraph(wanted, ParaAttributes::AllFields);
    // Compares the whole structure, so fields that the table does not set must come back at their
    // defaults as well.
    QCOMPARE(editor.paragraph(), wanted);
}

// The offset is where later lines begin, measured from the first line. The left margin is thus the
// sum of both, 750 / 15 = 50 pixels, and the text indent pulls the first line back by 30, leaving
// it at 20 pixels, which is 300 twips.
void TestRichEditFormat::indentsGoThroughTheSharedMapping() {
    RichEdit editor;
    fill(editor, u"text"_s);
    ParaAttributes wanted;
    wanted.firstIndent = 300;
    wanted.offset = 450;
    wanted.rightIndent = 150;
    editor.setParagraph(wanted, ParaAttributes::FirstIndent | ParaAttributes::Offset |
                                    ParaAttributes::RightIndent);
    const QTextBlockFormat format = block(editor, 0).blockFormat();
    QCOMPARE(format.leftMargin(), (300 + 450) / 15.0);
    QCOMPARE(format.textIndent(), -450 / 15.0);
    QCOMPARE(format.rightMargin(), 150 / 15.0);
}

void TestRichEditFormat::paragraphChangesOnlyTheNamedFields() {
    RichEdit editor;
    fill(editor, u"text"_s);
    ParaAttributes all;
    all.firstIndent = 720;
    all.offset = 360;
    all.rightIndent = 240;
    all.alignment = ParaAttributes::Alignment::Center;
    all.tabStops = {500};
    all.spaceAfter = 100;
    editor.setParagraph(all, ParaAttributes::AllFields);

    ParaAttributes change; // all zero, left
    change.firstIndent = 100;
    // The other fields of the change are zero or left, yet only the first indent may move from 720
    // to 100.
    editor.setParagraph(change, ParaAttributes::FirstIndent);
    ParaAttributes expected = all;
    expected.firstIndent = 100;
    QCOMPARE(editor.paragraph(), expected);

    // Zero and left are real values once their fields are named: the offset goes from 360 to 0 and
    // the centring ends, while the first indent is not named this time and stays at 100.
    editor.setParagraph(change, ParaAttributes::Offset | ParaAttributes::Align);
    expected.offset = 0;
    expected.alignment = ParaAttributes::Alignment::Left;
    QCOMPARE(editor.paragraph(), expected);
}

void TestRichEditFormat::paragraphWritesEverySelectedParagraph_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<bool>>("changed");

    // Paragraphs start at 0, 4, 8 and 12: "one¶two¶six¶ten".
    QTest::newRow("caret only") << 5 << 0 << QList<bool>{false, true, false, false};
    QTest::newRow("inside one paragraph") << 4 << 2 << QList<bool>{false, true, false, false};
    // The selection runs from 1 to 9, one character into the paragraph that starts at 8, which is
    // enough to include it.
    QTest::newRow("into the third") << 1 << 8 << QList<bool>{true, true, true, false};
    // The selection ends at 8, exactly where the third paragraph starts. None of its characters
    // are selected, so it must not change.
    QTest::newRow("ending after a break leaves the next")
        << 0 << 8 << QList<bool>{true, true, false, false};
    // A negative length selects towards the start: from 13 back to 4, which touches the last three
    // paragraphs.
    QTest::newRow("backwards") << 13 << -9 << QList<bool>{false, true, true, true};
    QTest::newRow("everything") << 0 << 15 << QList<bool>{true, true, true, true};
}

void TestRichEditFormat::paragraphWritesEverySelectedParagraph() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QList<bool>, changed);

    RichEdit editor;
    fill(editor, u"one\ntwo\nsix\nten"_s);
    // The first selected paragraph decides what is read.
    editor.setSelStart(std::min(start, start + length));
    ParaAttributes first;
    first.spaceBefore = 40;
    editor.setParagraph(first, ParaAttributes::SpaceBefore);

    editor.setSelection(start, length);
    // For the backward row this fails if the paragraph is read at 13, where the selection began,
    // instead of at 4.
    QCOMPARE(editor.paragraph().spaceBefore, 40);
    ParaAttributes right;
    right.alignment = ParaAttributes::Alignment::Right;
    editor.setParagraph(right, ParaAttributes::Align);
    for (int i = 0; i < 4; ++i) {
        const bool isRight = block(editor, i).blockFormat().alignment().testFlag(Qt::AlignRight);
        QCOMPARE(isRight, changed.at(i));
    }
}

void TestRichEditFormat::numberingKinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("numberingStyle");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");

    using S = TextFormat::NumberingStyle;
    // The prefix and suffix of this row are not compared, as a bullet shows no number for them to
    // surround.
    QTest::newRow("bullet") << int(Numbering::Bullet) << int(QTextListFormat::ListDisc)
                            << int(S::Period) << QString() << u"."_s;
    QTest::newRow("arabic, period") << int(Numbering::Arabic) << int(QTextListFormat::ListDecimal)
                                    << int(S::Period) << QString() << u"."_s;
    QTest::newRow("lower letters, paren")
        << int(Numbering::LowerLetter) << int(QTextListFormat::ListLowerAlpha) << int(S::Paren)
        << QString() << u")"_s;
    QTest::newRow("upper letters, parens")
        << int(Numbering::UpperLetter) << int(QTextListFormat::ListUpperAlpha) << int(S::Parens)
        << u"("_s << u")"_s;
    QTest::newRow("lower roman, plain")
        << int(Numbering::LowerRoman) << int(QTextListFormat::ListLowerRoman) << int(S::Plain)
        << QString() << QString();
    QTest::newRow("upper roman") << int(Numbering::UpperRoman)
                                 << int(QTextListFormat::ListUpperRoman) << int(S::Period)
                                 << QString() << u"."_s;
}

void TestRichEditFormat::numberingKinds() {
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(int, numberingStyle);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);

    RichEdit editor;
    fill(editor, u"one\ntwo\nthree"_s);
    // Positions 0 to 5 end inside "two", so the first two paragraphs are numbered and the third
    // stays outside the list.
    editor.setSelection(0, 5);
    ParaAttributes numbered;
    numbered.numbering = Numbering(kind);
    numbered.numberingStart = 3;
    numbered.numberingStyle = TextFormat::NumberingStyle(numberingStyle);
    editor.setParagraph(numbered, ParaAttributes::Numbering | ParaAttributes::NumberingStart |
                                      ParaAttributes::NumberingStyle);

    QTextList* list = block(editor, 0).textList();
    QVERIFY(list);
    // The same list object is required. With a list for each paragraph, both items would show the
    // starting number.
    QCOMPARE(block(editor, 1).textList(), list);
    QCOMPARE(block(editor, 2).textList(), nullptr);
    QCOMPARE(int(list->format().style()), style);
    // Qt gives a new list format an indent of 1, which would shift the items on top of their
    // margins. Zero leaves the position to the paragraph's own indents.
    QCOMPARE(list->format().indent(), 0);
    if (Numbering(kind) != Numbering::Bullet) {
        QCOMPARE(list->format().numberPrefix(), prefix);
        QCOMPARE(list->format().numberSuffix(), suffix);
    }
    // The second item is read on purpose: the start must be that of the list, 3, and not the
    // number this item shows, 4.
    editor.setSelStart(4);
    const ParaAttributes read = editor.paragraph();
    QCOMPARE(int(read.numbering), kind);
    QCOMPARE(read.numberingStart, 3);
    QCOMPARE(int(read.numberingStyle), numberingStyle);
}

// A paragraph keeps its offset in one of two places: in the text indent normally, and in the
// ListItemTextIndent property while it is in a list. Switching numbering on or off has to move the
// value across, so that first indent and offset read the same before and after.
void TestRichEditFormat::numberingOnAndOffKeepsTheIndents() {
    RichEdit editor;
    fill(editor, u"one\ntwo"_s);
    editor.selectAll();
    ParaAttributes hanging;
    hanging.firstIndent = 200;
    hanging.offset = 360;
    editor.setParagraph(hanging, ParaAttributes::FirstIndent | ParaAttributes::Offset);

    ParaAttributes bullets;
    bullets.numbering = Numbering::Bullet;
    editor.setParagraph(bullets, ParaAttributes::Numbering);
    for (int i = 0; i < 2; ++i) {
        const QTextBlockFormat format = block(editor, i).blockFormat();
        // In a list the marker stands at the first-line indent and the text
        // lines up at the offset.
        QCOMPARE(format.textIndent(), 0.0);
        QCOMPARE(format.doubleProperty(TextFormat::ListItemTextIndent), -360 / 15.0);
        // The margin is still the sum, 200 + 360 = 560 twips. Taking the stored 360 off it gives
        // the first indent of 200, so reading has to use the property, because the text indent is
        // 0 here.
        QCOMPARE(format.leftMargin(), 560 / 15.0);
    }
    QCOMPARE(editor.paragraph().firstIndent, 200);
    QCOMPARE(editor.paragraph().offset, 360);

    // Changing the offset inside a list keeps the list representation.
    hanging.offset = 180;
    // The change covers both items, as everything is still selected. Writing the new offset to the
    // text indent would be the form for paragraphs outside a list.
    editor.setParagraph(hanging, ParaAttributes::Offset);
    QCOMPARE(block(editor, 1).blockFormat().textIndent(), 0.0);
    QCOMPARE(editor.paragraph().offset, 180);

    ParaAttributes none;
    // The structure's numbering is None by default, and naming the field takes the paragraphs out
    // of the list.
    editor.setParagraph(none, ParaAttributes::Numbering);
    for (int i = 0; i < 2; ++i) {
        const QTextBlockFormat format = block(editor, i).blockFormat();
        QCOMPARE(block(editor, i).textList(), nullptr);
        QCOMPARE(format.textIndent(), -180 / 15.0);
        // The property must go once the text indent holds the offset again, or the value would be
        // kept in two places that could later disagree.
        QVERIFY(!format.hasProperty(TextFormat::ListItemTextIndent));
    }
    QCOMPARE(editor.paragraph().numbering, Numbering::None);
    QCOMPARE(editor.paragraph().firstIndent, 200);
    QCOMPARE(editor.paragraph().offset, 180);
}

void TestRichEditFormat::numberingPartOfAListLeavesTheRest() {
    RichEdit editor;
    fill(editor, u"a\nb\nc\nd"_s);
    editor.selectAll();
    ParaAttributes arabic;
    arabic.numbering = Numbering::Arabic;
    editor.setParagraph(arabic, ParaAttributes::Numbering);
    QTextList* list = block(editor, 0).textList();
    QCOMPARE(list->count(), 4);

    // The caret in the third item: only that paragraph gets bullets.
    editor.setSelStart(4);
    ParaAttributes bullets;
    bullets.numbering = Numbering::Bullet;
    editor.setParagraph(bullets, ParaAttributes::Numbering);
    QCOMPARE(editor.paragraph().numbering, Numbering::Bullet);
    for (int i : {0, 1, 3}) {
        QVERIFY(block(editor, i).textList());
        QCOMPARE(block(editor, i).textList()->format().style(), QTextListFormat::ListDecimal);
    }

    // Changing the whole list changes it in place.
    editor.setSelection(0, 3);
    ParaAttributes roman;
    roman.numbering = Numbering::LowerRoman;
    editor.setParagraph(roman, ParaAttributes::Numbering);
    QCOMPARE(block(editor, 0).textList()->format().style(), QTextListFormat::ListLowerRoman);
    QCOMPARE(block(editor, 3).textList()->format().style(), QTextListFormat::ListDecimal);
}

void TestRichEditFormat::startAndStyleWaitForNumbering() {
    // The formatting commands set style and start first, then switch the
    // numbering on in a separate change.
    RichEdit editor;
    fill(editor, u"item"_s);
    ParaAttributes style;
    style.numberingStyle = TextFormat::NumberingStyle::Parens;
    style.numberingStart = 5;
    // There is no list yet to hold the style and start, so the paragraph has to remember them, and
    // setting them must not create a list by itself.
    editor.setParagraph(style, ParaAttributes::NumberingStyle | ParaAttributes::NumberingStart);
    QCOMPARE(block(editor, 0).textList(), nullptr);
    QCOMPARE(editor.paragraph().numbering, Numbering::None);

    ParaAttributes on;
    on.numbering = Numbering::UpperLetter;
    // Only Numbering is named, so the style and start in this structure are ignored and the new
    // list takes the values remembered above.
    editor.setParagraph(on, ParaAttributes::Numbering);
    const ParaAttributes read = editor.paragraph();
    QCOMPARE(read.numbering, Numbering::UpperLetter);
    QCOMPARE(read.numberingStyle, TextFormat::NumberingStyle::Parens);
    QCOMPARE(read.numberingStart, 5);
    QCOMPARE(block(editor, 0).textList()->format().numberPrefix(), u"("_s);
}

void TestRichEditFormat::eachChangeIsOneUndoStep() {
    RichEdit editor;
    fill(editor, u"one\ntwo\nthree"_s);
    // Filling the editor can be undone too; without clearing that history the final check would
    // still find a step.
    editor.document()->clearUndoRedoStacks();
    editor.selectAll();
    ParaAttributes change;
    change.numbering = Numbering::Arabic;
    change.offset = 360;
    change.alignment = ParaAttributes::Alignment::Justify;
    // One call makes a list and changes the indent and alignment of three paragraphs, and all of
    // it has to be grouped so that a single undo reverts it.
    editor.setParagraph(change,
                        ParaAttributes::Numbering | ParaAttributes::Offset | ParaAttributes::Align);
    CharAttributes bold;
    bold.bold = true;
    bold.textColor = Qt::red;
    editor.setSelAttributes(bold, CharAttributes::Bold | CharAttributes::TextColor);

    // Takes back only the bold and the colour. Position 9 lies in the third paragraph, so the
    // whole range is seen to revert, while the list from the earlier change is still there.
    editor.undo();
    QVERIFY(!boldAt(editor, 0));
    QVERIFY(!boldAt(editor, 9));
    QVERIFY(block(editor, 2).textList());
    editor.undo();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(block(editor, i).textList(), nullptr);
        QCOMPARE(block(editor, i).blockFormat().textIndent(), 0.0);
        QVERIFY(!block(editor, i).blockFormat().alignment().testFlag(Qt::AlignJustify));
    }
    // Two undos emptied the history, so neither change left a second step behind.
    QVERIFY(!editor.canUndo());
}

QUILLSTONE_TEST_MAIN(TestRichEditFormat)
#include "tst_richedit_format.moc"
