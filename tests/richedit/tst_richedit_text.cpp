/*
 * Exercises the text side of the editor control: what positions mean and how text is replaced,
 * searched and split into words. Each test makes its own RichEdit, loads it through fill() and
 * calls the control directly, so nothing carries over between tests. A function ending in _data
 * only builds a table; Qt Test calls it first, then runs its namesake once per row, where QFETCH
 * has to name a column and its type as they were added. Positions count a paragraph break as one
 * character while text() writes it as two, so the two lengths differ by one per break.
 */
#include "FillEditor.h"
#include "richedit/RichEdit.h"
#include "TestMain.h"

#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

// Positions, text, search and word breaks of the editor control.
class TestRichEditText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. Test mode points QStandardPaths at separate test folders, so
    // whatever is stored through it stays out of the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void textCountsBreaksOnceButWritesCrLf();
    void selectionKeepsItsDirection_data();
    void selectionKeepsItsDirection();
    void setSelTextMakesOneBreakPerLineEnding_data();
    void setSelTextMakesOneBreakPerLineEnding();
    void setSelTextTakesTheFormatOfTheSelectionStart();
    void setSelTextWorksWhileReadOnly();
    void findText_data();
    void findText();
    void findTextSeesEditsAfterASearch();
    void findTextReachesFarMatches_data();
    void findTextReachesFarMatches();
    void findWordBreak_data();
    void findWordBreak();
    void wordAtCaretByTheWordBreakRule_data();
    void wordAtCaretByTheWordBreakRule();
};

void TestRichEditText::textCountsBreaksOnceButWritesCrLf() {
    RichEdit editor;
    fill(editor, u"ab\ncd\n\ne"_s);
    QCOMPARE(editor.textLength(), 8);
    QCOMPARE(editor.text(), u"ab\r\ncd\r\n\r\ne"_s);
    // A range gives a break as one CR, so a range from a to b has b - a characters and can be
    // indexed by position.
    QCOMPARE(editor.textRange(2, 3), u"\r"_s);
    QCOMPARE(editor.textRange(3, 5), u"cd"_s);
    editor.setSelection(1, 4);
    QCOMPARE(editor.selText(), u"b\rcd"_s);
    QCOMPARE(editor.selText().size(), editor.selLength());
    editor.clear();
    QCOMPARE(editor.text(), QString());
    QCOMPARE(editor.textLength(), 0);
}

void TestRichEditText::selectionKeepsItsDirection_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("caret");

    // The text has 11 characters. Start is the fixed end and start + length the caret, so 5 with
    // -3 puts the caret at 2, while selStart reports the lower end and selLength stays positive.
    QTest::newRow("forwards") << 2 << 3 << 2 << 3 << 5;
    QTest::newRow("backwards") << 5 << -3 << 2 << 3 << 2;
    QTest::newRow("caret only") << 4 << 0 << 4 << 0 << 4;
    QTest::newRow("past the end is cut at the end") << 8 << 50 << 8 << 3 << 11;
    QTest::newRow("before the start is cut at 0") << 2 << -9 << 0 << 2 << 0;
    // 2 + INT_MAX does not fit an int, so the end has to be limited without forming that sum
    // first; the result is 11 - 2 = 9.
    QTest::newRow("a length that would overflow") << 2 << INT_MAX << 2 << 9 << 11;
}

void TestRichEditText::selectionKeepsItsDirection() {
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, caret);

    RichEdit editor;
    fill(editor, u"hello world"_s);
    editor.setSelection(start, length);
    QCOMPARE(editor.selStart(), selStart);
    QCOMPARE(editor.selLength(), selLength);
    QCOMPARE(editor.textCursor().position(), caret);
}

void TestRichEditText::setSelTextMakesOneBreakPerLineEnding_data() {
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("paragraphs");

    QTest::newRow("CR LF") << u"x\r\ny"_s << u"<x\r\ny>"_s << 2;
    QTest::newRow("LF") << u"x\ny"_s << u"<x\r\ny>"_s << 2;
    QTest::newRow("CR") << u"x\ry"_s << u"<x\r\ny>"_s << 2;
    // CR, CR, LF and CR LF are four endings, so five paragraphs; the last one holds just the
    // closing bracket.
    QTest::newRow("mixed, with an empty line")
        << u"a\r\rb\nc\r\n"_s << u"<a\r\n\r\nb\r\nc\r\n>"_s << 5;
    // Only CR followed by LF is a pair. Here LF comes first, so both stand alone and leave an
    // empty paragraph between a and b.
    QTest::newRow("LF CR is two breaks") << u"a\n\rb"_s << u"<a\r\n\r\nb>"_s << 3;
    QTest::newRow("nothing deletes the selection") << QString() << u"<>"_s << 1;
}

void TestRichEditText::setSelTextMakesOneBreakPerLineEnding() {
    QFETCH(QString, inserted);
    QFETCH(QString, text);
    QFETCH(int, paragraphs);

    RichEdit editor;
    fill(editor, u"<old>"_s);
    editor.setSelection(1, 3);
    editor.setSelText(inserted);
    QCOMPARE(editor.text(), text);
    QCOMPARE(editor.document()->blockCount(), paragraphs);
    // The caret ends after the inserted text, counting each break once.
    QCOMPARE(editor.selStart(), editor.textLength() - 1);
    QCOMPARE(editor.selLength(), 0);
}

void TestRichEditText::setSelTextTakesTheFormatOfTheSelectionStart() {
    RichEdit editor;
    fill(editor, u"plain bold"_s);
    editor.setSelection(6, 4);
    CharAttributes bold;
    bold.bold = true;
    editor.setSelAttributes(bold, CharAttributes::Bold);

    // Replacing from the first bold character on keeps the new text bold,
    // even though the selection ends on plain text.
    editor.setSelection(6, 4);
    editor.setSelText(u"BOLD\nMORE"_s);
    editor.setSelection(6, 1);
    QVERIFY(editor.selAttributes().bold);
    // The new text fills 6 to 15 with the break at 10, so 11 is the M of the second paragraph: the
    // format has to carry over the break.
    editor.setSelection(11, 1);
    QVERIFY(editor.selAttributes().bold);

    // A selection starting on plain text gives plain text.
    editor.setSelection(4, 4);
    // 4 to 8 covers "n BO", plain at its start and bold at its end, so taking the format from the
    // wrong end would show here.
    editor.setSelText(u"xy"_s);
    editor.setSelection(4, 2);
    QCOMPARE(editor.selText(), u"xy"_s);
    QVERIFY(!editor.selAttributes().bold);
}

void TestRichEditText::setSelTextWorksWhileReadOnly() {
    RichEdit editor;
    fill(editor, u"locked text"_s);
    editor.setReadOnly(true);
    editor.setSelection(0, 6);
    editor.setSelText(u"open"_s);
    QCOMPARE(editor.text(), u"open text"_s);
    QVERIFY(editor.isReadOnly());
}

void TestRichEditText::findText_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("expected");

    // The text searched (positions above it, the break counts one):
    //            1         2         3
    //  0123456789012345678901234567890123
    // "the cat sat; a cat-nap. Cats?¶cat"
    const int down = int(RichEdit::FindOption::Down);
    // Options travel through the table as a plain int so that rows can combine them with |; a row
    // without Down searches upwards.
    const int whole = int(RichEdit::FindOption::WholeWord);
    const int matchCase = int(RichEdit::FindOption::MatchCase);

    QTest::newRow("down from 0, to the end") << u"cat"_s << 0 << 0 << down << 4;
    QTest::newRow("down from inside the first match") << u"cat"_s << 5 << 0 << down << 15;
    // Downwards the range is start to start + count, and the match has to fit in whole: 5 + 12
    // ends at 17, but the match at 15 ends at 18. With 13 it fits.
    QTest::newRow("down, range ends inside the match") << u"cat"_s << 5 << 12 << down << -1;
    QTest::newRow("down, range ends with the match") << u"cat"_s << 5 << 13 << down << 15;
    QTest::newRow("down, negative count is to the end") << u"cat"_s << 16 << -1 << down << 24;
    QTest::newRow("down, count past the end") << u"cat"_s << 16 << 1000 << down << 24;
    QTest::newRow("down, huge count") << u"cat"_s << 5 << INT_MAX << down << 15;
    QTest::newRow("down, match case skips Cats") << u"cat"_s << 16 << 0 << (down | matchCase) << 30;
    QTest::newRow("down, capitals without match case") << u"CAT"_s << 0 << 0 << down << 4;
    QTest::newRow("down, capitals with match case")
        << u"CAT"_s << 0 << 0 << (down | matchCase) << -1;
    // A hyphen ends a word, as do a full stop and either end of the text; the s of Cats does not.
    QTest::newRow("whole word before a hyphen") << u"cat"_s << 5 << 0 << (down | whole) << 15;
    QTest::newRow("whole word skips Cats") << u"cat"_s << 16 << 0 << (down | whole) << 30;
    QTest::newRow("whole word at the start of the text")
        << u"the"_s << 0 << 0 << (down | whole) << 0;
    QTest::newRow("whole word at the end of the text")
        << u"cat"_s << 25 << 0 << (down | whole) << 30;
    QTest::newRow("whole word, part of a word only") << u"ca"_s << 0 << 0 << (down | whole) << -1;
    QTest::newRow("whole word next to a full stop") << u"nap"_s << 0 << 0 << (down | whole) << 19;
    QTest::newRow("across the break, LF") << u"?\ncat"_s << 0 << 0 << down << 28;
    QTest::newRow("across the break, CR LF") << u"s?\r\nc"_s << 0 << 0 << down << 27;
    QTest::newRow("down from the end") << u"cat"_s << 33 << 0 << down << -1;
    QTest::newRow("down from past the end") << u"cat"_s << 99 << 0 << down << -1;
    QTest::newRow("not there") << u"dog"_s << 0 << 0 << down << -1;
    QTest::newRow("nothing to find") << QString() << 0 << 0 << down << -1;

    // Upwards, start is the upper limit of the range; the result is still the position of the
    // match's first character.
    QTest::newRow("up from the end") << u"cat"_s << 33 << 0 << 0 << 30;
    // The last match ends at 33, beyond 32, so the search goes on to Cats at 24; matching case
    // skips that too and reaches 15.
    QTest::newRow("up, match must end by the start") << u"cat"_s << 32 << 0 << 0 << 24;
    QTest::newRow("up, match case") << u"cat"_s << 32 << 0 << matchCase << 15;
    QTest::newRow("up, match ending exactly at the start") << u"cat"_s << 18 << 0 << 0 << 15;
    QTest::newRow("up, one short of it") << u"cat"_s << 17 << 0 << 0 << 4;
    // Upwards the range is start - count to start: 7 to 17 cuts off the match at 4, while a count
    // of 13 reaches down to exactly 4.
    QTest::newRow("up, count keeps the range short") << u"cat"_s << 17 << 10 << 0 << -1;
    QTest::newRow("up, count just long enough") << u"cat"_s << 17 << 13 << 0 << 4;
    QTest::newRow("up, negative count is to the beginning") << u"cat"_s << 17 << -5 << 0 << 4;
    QTest::newRow("up, whole word from the end") << u"cat"_s << 33 << 0 << whole << 30;
    QTest::newRow("up, whole word skips Cats") << u"cat"_s << 30 << 0 << whole << 15;
    QTest::newRow("up, whole word at the start of the text") << u"the"_s << 33 << 0 << whole << 0;
    QTest::newRow("up, across the break") << u"?\ncat"_s << 33 << 0 << 0 << 28;
    QTest::newRow("up from one before the start of the text") << u"the"_s << -1 << -1 << 0 << -1;
    QTest::newRow("up, nothing before") << u"cat"_s << 4 << 0 << 0 << -1;
}

void TestRichEditText::findText() {
    QFETCH(QString, what);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, options);
    QFETCH(int, expected);

    RichEdit editor;
    fill(editor, u"the cat sat; a cat-nap. Cats?\ncat"_s);
    QCOMPARE(editor.textLength(), 33);
    const auto flags = RichEdit::FindOptions::fromInt(options);
    // Right after a change the search goes paragraph by paragraph; once the
    // whole text has been read it searches that. Both find the same.
    QCOMPARE(editor.findText(what, start, count, flags), expected);
    // 33 positions plus one for the second character of the break. The call also does the reading
    // that makes the next search take the other path, so it has to stay between the two searches.
    QCOMPARE(editor.text().size(), 34);
    QCOMPARE(editor.findText(what, start, count, flags), expected);
}

// A match further off than the paragraph-wise search goes is still found,
// right after a change and inside an undo group of replacements alike.
void TestRichEditText::findTextReachesFarMatches_data() {
    QTest::addColumn<bool>("down");
    QTest::newRow("forward") << true;
    QTest::newRow("backward") << false;
}

void TestRichEditText::findTextReachesFarMatches() {
    QFETCH(bool, down);
    RichEdit editor;
    // Each filler paragraph takes 49 positions with its break. The needles start at 490 and
    // 146472, further apart than the 131072 checked below.
    QStringList paragraphs(3000, u"Nothing to see in this paragraph at all, really."_s);
    paragraphs[10] = u"needle one"_s;
    paragraphs[2990] = u"needle two"_s;
    fill(editor, paragraphs.join(u'\n'));
    QVERIFY(editor.textLength() > 2 * 64 * 1024);
    const int first = editor.findText(u"needle"_s, 0, 0, RichEdit::FindOption::Down);
    const int last = editor.findText(u"needle"_s, editor.textLength(), 0, {});
    QVERIFY(first > 0 && last > first);

    const RichEdit::FindOptions options =
        down ? RichEdit::FindOptions(RichEdit::FindOption::Down) : RichEdit::FindOptions();
    const int from = down ? first + 1 : last;
    const int far = down ? last : first;
    // The whole text read once, as a search of the unchanged text does: the
    // replacement must not leave it standing.
    QVERIFY(!editor.text().isEmpty());
    {
        // The group closes at the end of this block; undo() stands after it so that it takes back
        // the finished group.
        const RichEdit::UndoGroup group(editor);
        // "needle" becomes "pin" at the near match; the far one moves by 3.
        const int near = down ? first : last;
        editor.replaceRange(near, 6, u"pin"_s);
        // A far match after the edit moves back by the 3 characters lost; going up, the far match
        // comes before the edit and stays put.
        const int shift = down ? -3 : 0;
        // Down starts at 488, just before "pin", and must give 146469. In the old text that search
        // would stop at the needle at 490, so a stale copy shows up. Up has its limit 3 before
        // "pin" and must give 490.
        QCOMPARE(editor.findText(u"needle"_s, from - 3, 0, options), far + shift);
        QCOMPARE(editor.findText(u"pin"_s, down ? 0 : editor.textLength(), 0,
                                 down ? options : RichEdit::FindOptions()),
                 near);
    }
    editor.undo();
    QCOMPARE(editor.findText(u"needle"_s, 0, 0, RichEdit::FindOption::Down), first);
}

void TestRichEditText::findTextSeesEditsAfterASearch() {
    RichEdit editor;
    fill(editor, u"one two"_s);
    const auto down = RichEdit::FindOptions(RichEdit::FindOption::Down);
    // This search comes first so that a text remembered from it would be out of date after the
    // insertion.
    QCOMPARE(editor.findText(u"three"_s, 0, 0, down), -1);
    editor.setSelStart(0);
    editor.setSelText(u"three "_s);
    QCOMPARE(editor.findText(u"three"_s, 0, 0, down), 0);
    // The insertion adds 6 characters, so "two" moves from 4 to 10, and back to 4 on undo.
    QCOMPARE(editor.findText(u"two"_s, 0, 0, down), 10);
    editor.undo();
    QCOMPARE(editor.findText(u"two"_s, 0, 0, down), 4);
}

void TestRichEditText::findWordBreak_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");

    //            1         2
    //  0123456789012345678901234
    // "(hello), it's  big_word¶x"
    const int isDelimiter = int(RichEdit::WordBreak::IsDelimiter);
    const int left = int(RichEdit::WordBreak::MoveWordLeft);
    const int right = int(RichEdit::WordBreak::MoveWordRight);

    // For IsDelimiter the expected value is 1 or 0; for the two moves it is a position.
    QTest::newRow("bracket is a delimiter") << isDelimiter << 0 << 1;
    QTest::newRow("letter is not") << isDelimiter << 1 << 0;
    QTest::newRow("apostrophe is part of a word") << isDelimiter << 11 << 0;
    QTest::newRow("underscore is part of a word") << isDelimiter << 18 << 0;
    QTest::newRow("space is a delimiter") << isDelimiter << 13 << 1;
    // Positions outside the text count as delimiters, so a caller may ask about caret - 1 with the
    // caret at 0.
    QTest::newRow("before the text counts as a delimiter") << isDelimiter << -1 << 1;
    QTest::newRow("past the text counts as a delimiter") << isDelimiter << 25 << 1;

    QTest::newRow("left from inside a word") << left << 4 << 1;
    QTest::newRow("left from the end of a word") << left << 6 << 1;
    // Going left first skips the delimiters before the position, here space, comma and bracket,
    // then the word, stopping at its first letter.
    QTest::newRow("left from after punctuation") << left << 9 << 1;
    QTest::newRow("left keeps the apostrophe inside") << left << 13 << 9;
    QTest::newRow("left from a word start goes to the word before") << left << 15 << 9;
    QTest::newRow("left over a paragraph break") << left << 24 << 15;
    QTest::newRow("left from the start") << left << 0 << 0;

    // Going right passes the rest of the word and then the delimiters after it: from 2 over "ello"
    // and "), " to 9.
    QTest::newRow("right from inside a word, over the punctuation") << right << 2 << 9;
    QTest::newRow("right takes both spaces") << right << 10 << 15;
    QTest::newRow("right from a delimiter") << right << 0 << 1;
    QTest::newRow("right over a paragraph break") << right << 16 << 24;
    QTest::newRow("right from the last word") << right << 24 << 25;
    QTest::newRow("right from the end") << right << 25 << 25;
}

void TestRichEditText::findWordBreak() {
    QFETCH(int, code);
    QFETCH(int, position);
    QFETCH(int, expected);

    RichEdit editor;
    fill(editor, u"(hello), it's  big_word\nx"_s);
    QCOMPARE(editor.findWordBreak(RichEdit::WordBreak(code), position), expected);
}

void TestRichEditText::wordAtCaretByTheWordBreakRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("span");

    // The span keeps the delimiters after the word: from the caret at 3 the left move gives 1 and
    // the right move 9, so "hello), " comes out with them.
    QTest::newRow("inside a bracketed word") << u"(hello), x"_s << 3 << u"hello), "_s;
    QTest::newRow("at the start of a word") << u"one two"_s << 4 << u"two"_s;
    QTest::newRow("at the end of a word") << u"one two"_s << 3 << u"one "_s;
    QTest::newRow("Unicode letters") << u"süß café"_s << 1 << u"süß "_s;
    QTest::newRow("empty text") << QString() << 0 << QString();
}

// The way the program finds the word at the caret: from the caret when the
// character before it is a delimiter, else from the word start to the left,
// up to the next word break to the right.
void TestRichEditText::wordAtCaretByTheWordBreakRule() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, span);

    RichEdit editor;
    fill(editor, text);
    const bool delimiterBefore =
        editor.findWordBreak(RichEdit::WordBreak::IsDelimiter, caret - 1) != 0;
    const int from =
        delimiterBefore ? caret : editor.findWordBreak(RichEdit::WordBreak::MoveWordLeft, caret);
    const int to = editor.findWordBreak(RichEdit::WordBreak::MoveWordRight, caret);
    QCOMPARE(editor.textRange(from, to), span);
}

QUILLSTONE_TEST_MAIN(TestRichEditText)
#include "tst_richedit_text.moc"
