/*
 * Checks the Fountain reader and writer against small scripts spelled as lists of strings, one
 * string for each paragraph. Reading tests turn Fountain text into a document and compare its
 * description with the expected list; writing tests build a document from such a list and compare
 * the text. Round trips join the two, so that whatever the writer fails to mark shows up as a
 * changed paragraph. Some tests also pass the document through RTF, since marks, notes and kept
 * lines have to survive there too. Each test works on fresh local documents and shares no state
 * but the constant screenplay, so the order of the tests does not matter.
 */
#include "converters/FountainFormat.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfWriter.h"
#include "ScriptDescription.h"
#include "TestMain.h"

#include <QFile>
#include <QStringDecoder>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using ScriptDescription::build;
using ScriptDescription::describe;

namespace {

// Describes what the reader made of the text. The document lives only for the call, so the list
// handed back is all a test can look at.
QStringList read(const QString& fountain) {
    QTextDocument document;
    FountainFormat::read(fountain, document);
    return describe(document);
}

// The reverse of read(): the description is built into a real document first, so the writer works
// from paragraph and character formats and not from the strings.
QString write(const QStringList& paragraphs) {
    QTextDocument document;
    build(document, paragraphs);
    return FountainFormat::write(document);
}

// Goes by way of two separate documents with only Fountain text between them, so nothing the text
// leaves out can reach the result.
QStringList roundTrip(const QStringList& paragraphs) {
    return read(write(paragraphs));
}

// The document as the editor has it after opening: written as RTF and read
// back, as a converter hands its documents over.
void throughRtf(QTextDocument& document) {
    // The bytes have to be taken before the document is cleared, as they are the only copy of its
    // content from then on.
    const QByteArray rtf = RtfWriter::write(document);
    // Without this the content read back would join what is already there, and every paragraph
    // would stand twice.
    document.clear();
    QTextCursor cursor(&document);
    RtfReader::read(rtf, cursor);
}

// Starts from raw RTF instead of a description, for input such as another program's annotations.
// Neither the RTF reader's nor the Fountain writer's work is checked apart here: a wrong result
// may come from either.
QString fountainOfRtf(const QByteArray& rtf) {
    QTextDocument document;
    QTextCursor cursor(&document);
    RtfReader::read(rtf, cursor);
    return FountainFormat::write(document);
}

// A screenplay as a writer types it: one empty paragraph between blocks,
// none inside a speech, and the lines that need care.
const QStringList kScreenplay = {
    u"N: INT. LIGHTHOUSE - NIGHT"_s,
    u"N:"_s,
    u"N: Rain hammers the glass. {b|MARA} climbs the {i|last} {u|spiral} stair."_s,
    u"N:"_s,
    u"SC: MARA (V.O.)"_s,
    u"SP: (out of breath)"_s,
    u"SD: Ninety-{bi|nine} steps. {b|Every }{bu|night}{b|.}"_s,
    u"N:"_s,
    u"N: BANG!"_s,
    u"N: The door slams below."_s,
    u"N:"_s,
    u"N: Int. design was never the keeper's strength: 5 * 3 = 15 buckets, a_b_c."_s,
    u"N:"_s,
    u"SC: OSWIN (CONT'D)"_s,
    u"SD: *sigh* Who's there?"_s,
    u"SD: (That was not a question.)"_s,
    u"N:"_s,
    u"ST: CUT TO:"_s,
    u"N:"_s,
    u"N: EXT. CLIFF - CONTINUOUS"_s,
    u"N:"_s,
    u"N: A sign reads [[KEEP OUT]] and /* nothing */ else."_s,
    u"N:"_s,
    u"N centred: THE END"_s,
};

} // namespace

// Qt Test runs a slot named with _data before the slot of the same name and then calls that one
// once for each row, so the two names must stay in step. Rows are fetched by column name, and the
// type in QFETCH must be the one given to addColumn. As Q_OBJECT stands in a source file, the moc
// output has to be included at the end.
class TestFountainFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsElements_data();
    void readsElements();
    void readsEmphasis_data();
    void readsEmphasis();
    void readsTitlePage_data();
    void readsTitlePage();
    void readsFileFromElsewhere();
    void roundTripsFountain_data();
    void roundTripsFountain();
    void roundTripsScreenplay();
    void writesPlainFountainForUsualScript();
    void forcesWhatWouldReadAsAnotherElement_data();
    void forcesWhatWouldReadAsAnotherElement();
    void roundTripsEveryMixOfEmphasis();
    void keepsEmptyParagraphs_data();
    void keepsEmptyParagraphs();
    void writesWhatFountainCannotSay_data();
    void writesWhatFountainCannotSay();
    void writesTitlePage_data();
    void writesTitlePage();
    void writesCommentsFromElsewhereAsNotes_data();
    void writesCommentsFromElsewhereAsNotes();
};

// In the expected lists the part before the first colon and space gives the paragraph's kind and
// look, such as "N centred" or "N page", and the rest is its text. Braces hold a run with its
// formats, as in {bi|both}, and ↵ is a line break within one paragraph. A heading and plain action
// both come out as N, so these rows tell them apart only through what happens to the lines around
// them.
void TestFountainFormat::readsElements_data() {
    QTest::addColumn<QString>("fountain");
    QTest::addColumn<QStringList>("expected");

    // A blank line becomes an empty paragraph of its own, while the line end after the last line
    // adds none: three lines with a blank one among them give three paragraphs.
    QTest::newRow("scene heading")
        << u"INT. HOUSE - DAY\n\nBob enters.\n"_s
        << QStringList{u"N: INT. HOUSE - DAY"_s, u"N:"_s, u"N: Bob enters."_s};
    QTest::newRow("heading in lower case, then action on the next line")
        << u"ext. garden - night\nRain.\n"_s
        << QStringList{u"N: ext. garden - night"_s, u"N: Rain."_s};
    // The dot stays in the text because the paragraph is an N like any other, and the text is the
    // only place left to tell the writer that the heading was forced.
    QTest::newRow("forced heading keeps its mark")
        << u".FLASHBACK\n"_s << QStringList{u"N: .FLASHBACK"_s};
    QTest::newRow("an ellipsis is not a forced heading")
        << u"...and then\n"_s << QStringList{u"N: ...and then"_s};
    // One of the five spaces after the colon belongs to the notation; the other four are the
    // line's own indent.
    QTest::newRow("action keeps its indent")
        << u"    Tabbed in.\n"_s << QStringList{u"N:     Tabbed in."_s};
    QTest::newRow("character and dialogue")
        << u"BOB\nHello there.\nHow are you?\n"_s
        << QStringList{u"SC: BOB"_s, u"SD: Hello there."_s, u"SD: How are you?"_s};
    QTest::newRow("extension stays in the name")
        << u"BOB (V.O.)\nHi.\n"_s << QStringList{u"SC: BOB (V.O.)"_s, u"SD: Hi."_s};
    QTest::newRow("extension in lower case")
        << u"BOB (cont'd)\nHi.\n"_s << QStringList{u"SC: BOB (cont'd)"_s, u"SD: Hi."_s};
    // Spaces around the parenthetical are dropped, unlike those before action. "HI!" is all caps,
    // yet stays dialogue because the speech is still going on.
    QTest::newRow("parenthetical") << u"BOB\n(quietly)\nHi.\n  (louder)  \nHI!\n"_s
                                   << QStringList{u"SC: BOB"_s, u"SP: (quietly)"_s, u"SD: Hi."_s,
                                                  u"SP: (louder)"_s, u"SD: HI!"_s};
    // The @ can be dropped, since the paragraph's kind already says it is a character; the writer
    // puts it back for a name that would not be taken for one.
    QTest::newRow("forced character")
        << u"@McCLANE\nYippee.\n"_s << QStringList{u"SC: McCLANE"_s, u"SD: Yippee."_s};
    QTest::newRow("dual dialogue mark kept")
        << u"BRICK ^\nNo.\n"_s << QStringList{u"SC: BRICK ^"_s, u"SD: No."_s};
    // Capitals alone do not make a character: a line of speech has to follow directly. The next
    // row shows the other condition, a blank line before.
    QTest::newRow("all caps with a blank line after is action")
        << u"BANG!\n\nThe door opens.\n"_s
        << QStringList{u"N: BANG!"_s, u"N:"_s, u"N: The door opens."_s};
    QTest::newRow("all caps after action on the line before is action")
        << u"She shouts.\nSTOP\nHe stops.\n"_s
        << QStringList{u"N: She shouts."_s, u"N: STOP"_s, u"N: He stops."_s};
    QTest::newRow("a speech ends at a blank line")
        << u"BOB\nHi.\n\nHe waves.\n"_s
        << QStringList{u"SC: BOB"_s, u"SD: Hi."_s, u"N:"_s, u"N: He waves."_s};
    // The line of two spaces gives an empty paragraph just as a blank line does, but "Verse two."
    // is still SD. With a truly blank line it would be action, as in the row above.
    QTest::newRow("a line of two spaces goes on with the speech")
        << u"BOB\nVerse one.\n  \nVerse two.\n"_s
        << QStringList{u"SC: BOB"_s, u"SD: Verse one."_s, u"N:"_s, u"SD: Verse two."_s};
    QTest::newRow("transition") << u"He leaves.\n\nCUT TO:\n\nEXT. ROAD - DAY\n"_s
                                << QStringList{u"N: He leaves."_s, u"N:"_s, u"ST: CUT TO:"_s,
                                               u"N:"_s, u"N: EXT. ROAD - DAY"_s};
    // With text right after it, "CUT TO:" fails as a transition and then meets the conditions for
    // a character, so "The road." becomes its speech.
    QTest::newRow("transition needs blank lines around it")
        << u"He leaves.\n\nCUT TO:\nThe road.\n"_s
        << QStringList{u"N: He leaves."_s, u"N:"_s, u"SC: CUT TO:"_s, u"SD: The road."_s};
    QTest::newRow("forced transition")
        << u">Fade to black.\n"_s << QStringList{u"ST: Fade to black."_s};
    QTest::newRow("centred text") << u"> THE END <\n"_s << QStringList{u"N centred: THE END"_s};
    QTest::newRow("forced action")
        << u"!BANG!\nThe door.\n"_s << QStringList{u"N: BANG!"_s, u"N: The door."_s};
    QTest::newRow("forced action that looks like a heading")
        << u"!INT. is carved on the door.\n"_s << QStringList{u"N: INT. is carved on the door."_s};
    QTest::newRow("lyric keeps its mark")
        << u"~Happy birthday to you\n"_s << QStringList{u"N: ~Happy birthday to you"_s};
    QTest::newRow("lyric in a speech keeps its mark")
        << u"BOB\n~La la la\n"_s << QStringList{u"SC: BOB"_s, u"SD: ~La la la"_s};
    QTest::newRow("note inside a line")
        << u"Bob [[a note]]runs.\n"_s << QStringList{u"N: Bob {note|[[a note]]}runs."_s};
    QTest::newRow("note on a line of its own inside a speech")
        << u"BOB\n[[worried here]]\nHi.\n"_s
        << QStringList{u"SC: BOB"_s, u"SD: {note|[[worried here]]}"_s, u"SD: Hi."_s};
    // The line break inside the note shows as a space, which keeps the note in one paragraph. The
    // break itself must not be forgotten, as roundTripsFountain() wants such text back character
    // for character.
    QTest::newRow("note over two lines")
        << u"Bob [[a note\nthat goes on]] runs.\n"_s
        << QStringList{u"N: Bob {note|[[a note that goes on]]} runs."_s};
    // The reader has to judge the line as if the note were cut out, yet keep the note in its
    // place: "BOB [[n]]" counts as "BOB", and the trailing note does not hide the colon that ends
    // "CUT TO:".
    QTest::newRow("notes count for nothing in deciding the element")
        << u"[[n]]INT. HOUSE - DAY\n\nBOB [[n]]\nHi.\n\nCUT TO: [[n]]\n"_s
        << QStringList{u"N: {note|[[n]]}INT. HOUSE - DAY"_s,
                       u"N:"_s,
                       u"SC: BOB {note|[[n]]}"_s,
                       u"SD: Hi."_s,
                       u"N:"_s,
                       u"ST: CUT TO: {note|[[n]]}"_s};
    // "# ONE" stands between the blank line and BOB, and the synopsis between BOB and the speech.
    // Both are passed over when the reader looks at the neighbouring lines; the synopsis takes the
    // kind of the speech around it, SD.
    QTest::newRow("a kept line does not part a character from the speech")
        << u"Rain.\n\n# ONE\nBOB\n= He is wet.\nHi.\n"_s
        << QStringList{u"N: Rain."_s,
                       u"N:"_s,
                       u"N: {note|# ONE}"_s,
                       u"SC: BOB"_s,
                       u"SD: {note|= He is wet.}"_s,
                       u"SD: Hi."_s};
    // The closing brackets come after a blank line, and a note does not reach across one, so both
    // halves stay text.
    QTest::newRow("unclosed note is text")
        << u"Bob [[ runs.\n\nAnd ]] stops.\n"_s
        << QStringList{u"N: Bob [[ runs."_s, u"N:"_s, u"N: And ]] stops."_s};
    // Unlike a note, boneyard does reach across blank lines. It ends up as one paragraph, and each
    // stretch of line ends, the blank line included, becomes a single space.
    QTest::newRow("boneyard over whole blocks")
        << u"A.\n\n/*\nINT. OLD - DAY\n\nCut.\n*/\n\nB.\n"_s
        << QStringList{u"N: A."_s, u"N:"_s, u"N: {note|/* INT. OLD - DAY Cut. */}"_s, u"N:"_s,
                       u"N: B."_s};
    QTest::newRow("unclosed boneyard is text") << u"5 /* 3\n"_s << QStringList{u"N: 5 /* 3"_s};
    QTest::newRow("sections and synopses kept")
        << u"# ACT ONE\n\n= Where it starts.\n\nINT. X - DAY\n\n## Later\n\nEnd.\n"_s
        << QStringList{u"N: {note|# ACT ONE}"_s,
                       u"N:"_s,
                       u"N: {note|= Where it starts.}"_s,
                       u"N:"_s,
                       u"N: INT. X - DAY"_s,
                       u"N:"_s,
                       u"N: {note|## Later}"_s,
                       u"N:"_s,
                       u"N: End."_s};
    // The marker makes no paragraph: it sets the page break on the next one. The blank line after
    // it is taken as part of the marker, while the one before stays an empty paragraph.
    QTest::newRow("page break") << u"A.\n\n===\n\nB.\n"_s
                                << QStringList{u"N: A."_s, u"N:"_s, u"N page: B."_s};
    // Only one blank line after the marker is absorbed. The second is an empty paragraph and,
    // being the first after the marker, it carries the page break instead of "B.".
    QTest::newRow("page break with extra blank lines")
        << u"A.\n\n\n===\n\n\nB.\n"_s
        << QStringList{u"N: A."_s, u"N:"_s, u"N:"_s, u"N page:"_s, u"N: B."_s};
    QTest::newRow("page break without blank lines")
        << u"A.\n===\nB.\n"_s << QStringList{u"N: A."_s, u"N page: B."_s};
    // The byte order mark must go before lines are judged, or it would be part of the name. A
    // carriage return with its line feed is one line end; taken as two, it would put a blank line
    // after BOB and end the speech.
    QTest::newRow("windows line ends and a byte order mark")
        << u"\uFEFFBOB\r\nHi.\r\n\r\nCUT TO:\r\n"_s
        << QStringList{u"SC: BOB"_s, u"SD: Hi."_s, u"N:"_s, u"ST: CUT TO:"_s};
    QTest::newRow("old mac line ends")
        << u"BOB\rHi.\r"_s << QStringList{u"SC: BOB"_s, u"SD: Hi."_s};
    // A QTextDocument has at least one block, so even no text at all is described as one empty
    // paragraph.
    QTest::newRow("empty text") << QString() << QStringList{u"N:"_s};
}

void TestFountainFormat::readsElements() {
    QFETCH(QString, fountain);
    QFETCH(QStringList, expected);
    QCOMPARE(read(fountain), expected);
}

void TestFountainFormat::readsEmphasis_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("each alone") << u"**Bold** and *italic* and _under_"_s
                                << u"N: {b|Bold} and {i|italic} and {u|under}"_s;
    QTest::newRow("bold italic") << u"***both***"_s << u"N: {bi|both}"_s;
    // Runs do not nest in a document, so the inner emphasis splits the bold into three runs, the
    // middle one with both formats.
    QTest::newRow("italic inside bold")
        << u"**bold *both* bold**"_s << u"N: {b|bold }{bi|both}{b| bold}"_s;
    // The three asterisks at the end close the italic and the bold together; the row after next
    // has three that close the bold and open an italic.
    QTest::newRow("bold inside italic ending together")
        << u"*it **both***"_s << u"N: {i|it }{bi|both}"_s;
    QTest::newRow("bold then italic") << u"**b***i*"_s << u"N: {b|b}{i|i}"_s;
    QTest::newRow("underline around bold") << u"_**BRICK**_"_s << u"N: {bu|BRICK}"_s;
    // Marks of different kinds may cross. The italic covers "a b" and the underline "b c", which
    // gives three runs, with both formats on the "b" they share.
    QTest::newRow("overlapping marks") << u"*a _b* c_"_s << u"N: {i|a }{iu|b}{u| c}"_s;
    QTest::newRow("escaped marks") << u"\\*not\\* \\_this\\_"_s << u"N: *not* _this_"_s;
    // The text is C:\\*dir*: the first backslash escapes the second, so the asterisk after them is
    // still a mark. In the next row the backslash has no mark after it and stays as it is.
    QTest::newRow("escaped backslash before a mark") << u"C:\\\\*dir*"_s << u"N: C:\\{i|dir}"_s;
    QTest::newRow("backslash before a letter stays") << u"C:\\new"_s << u"N: C:\\new"_s;
    QTest::newRow("unmatched mark is text") << u"5 * 3 = 15"_s << u"N: 5 * 3 = 15"_s;
    // The lone asterisk in the middle finds no partner and must not break up the pairs of
    // asterisks around it.
    QTest::newRow("unmatched inside a match") << u"**a * b**"_s << u"N: {b|a * b}"_s;
    QTest::newRow("underscores to fill in are text")
        << u"Name: ______ Date: __"_s << u"N: Name: ______ Date: __"_s;
    QTest::newRow("a rule of asterisks is text") << u"****"_s << u"N: ****"_s;
    QTest::newRow("emphasis ends with the line") << u"*one\ntwo*"_s << u"N: *one"_s;
}

// Only the first paragraph is compared. That matters for the row of two lines, where the second
// line's "two*" is left out of the check.
void TestFountainFormat::readsEmphasis() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(read(line).first(), expected);
}

void TestFountainFormat::readsTitlePage_data() {
    QTest::addColumn<QString>("fountain");
    QTest::addColumn<QStringList>("expected");

    // The paragraphs come in the order of a laid-out title page and not of the text: Contact is
    // second here but lands after Draft date. Title, Credit and Author are centred, the others are
    // not. A value of several lines becomes one paragraph with line breaks, its indents dropped,
    // and the first paragraph of the script gets the page break.
    QTest::newRow("keys in their order, values of several lines")
        << u"Title:\n    _**THE LAST KEEPER**_\n    A storm story\nContact:\n    1 Cliff Road\n"
           "    Harbourtown\nDraft date: 1 May\nAuthor: Ada Pike\nCredit: Written by\n"
           "Copyright: (c) Ada Pike\n\nINT. X - DAY\n"_s
        << QStringList{u"N centred title=Title: {bu|THE LAST KEEPER}↵A storm story"_s,
                       u"N centred title=Credit: Written by"_s,
                       u"N centred title=Author: Ada Pike"_s,
                       u"N title=Draft date: 1 May"_s,
                       u"N title=Contact: 1 Cliff Road↵Harbourtown"_s,
                       u"N title=Copyright: (c) Ada Pike"_s,
                       u"N page: INT. X - DAY"_s};
    // Blank lines before the keys leave no trace. Of the two after them, the first ends the title
    // page and the second is an empty paragraph, which takes the page break. The key keeps its
    // lower case.
    QTest::newRow("title page after blank lines")
        << u"\n\ntitle: Quiet\n\n\nAction.\n"_s
        << QStringList{u"N centred title=title: Quiet"_s, u"N page:"_s, u"N: Action."_s};
    // A key with no value is kept all the same, and Contact moves ahead of Notes though it was
    // written after it.
    QTest::newRow("notes in values, and a key with no value")
        << u"Title: Quiet [[working title]]\nNotes:\nContact:\n    [[ask]]\n    Ada\n\nA.\n"_s
        << QStringList{u"N centred title=Title: Quiet {note|[[working title]]}"_s,
                       u"N title=Contact: {note|[[ask]]}↵Ada"_s, u"N title=Notes:"_s,
                       u"N page: A."_s};
    // "FADE IN:" has the form of a key without a value, so form alone cannot decide that a title
    // page begins.
    QTest::newRow("a script opening with a transition has no title page")
        << u"FADE IN:\n\nINT. X - DAY\n"_s
        << QStringList{u"N: FADE IN:"_s, u"N:"_s, u"N: INT. X - DAY"_s};
    QTest::newRow("key: value lines after the start are action")
        << u"A.\n\nTitle: not here\n"_s
        << QStringList{u"N: A."_s, u"N:"_s, u"N: Title: not here"_s};
}

void TestFountainFormat::readsTitlePage() {
    QFETCH(QString, fountain);
    QFETCH(QStringList, expected);
    QCOMPARE(read(fountain), expected);
}

// A file as other programs write it: a byte order mark, Windows line ends, a
// title page, notes, the boneyard, sections, dual dialogue and emphasis.
void TestFountainFormat::readsFileFromElsewhere() {
    // QUILLSTONE_TEST_DATA has to be a string literal, as the compiler joins it with the file
    // name.
    QFile file(QStringLiteral(QUILLSTONE_TEST_DATA "/lighthouse.fountain"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // These two checks guard the sample and not the reader: an editor or a checkout that changed
    // the line ends or dropped the mark would otherwise leave the test passing while it covered
    // less.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains("\r\n"));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() hands back an object that converts only when it is assigned to a string, so the
    // type is written out here; auto would keep that object instead of the text.
    const QString text = utf8.decode(bytes);

    QFile expectedFile(QStringLiteral(QUILLSTONE_TEST_DATA "/lighthouse.fountain.expected.txt"));
    // Text mode turns Windows line ends into plain ones, so the expected list does not depend on
    // how the file was checked out.
    QVERIFY(expectedFile.open(QIODevice::ReadOnly | QIODevice::Text));
    // Dropping empty parts removes the one after the last line end. No paragraph is lost by it,
    // since an empty paragraph is written as "N:".
    const QStringList expected =
        QString::fromUtf8(expectedFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(read(text), expected);
}

// Scripts that come back from a document character for character, also once
// the document has been through RTF as the editor holds it: what the editor
// cannot show is kept where it stood.
void TestFountainFormat::roundTripsFountain_data() {
    QTest::addColumn<QString>("fountain");

    // Gathers what is easily lost on the way: boneyard broken across lines, braces and
    // backslashes, which are control characters in RTF, a tab, letters beyond ASCII with one that
    // needs two UTF-16 units, and a line of two spaces within a speech.
    QTest::newRow("notes, boneyard, sections and synopses")
        << u"# ACT ONE\n"
           "\n"
           "= The storm comes, and Mara with it.\n"
           "\n"
           "INT. LIGHTHOUSE - NIGHT\n"
           "\n"
           "Rain.[[Too wet? Ask Ada.]] The lamp /* and the\nrope */ swings.\n"
           "[[A note on a line of its own.]]\n"
           "\n"
           "/*\n"
           "EXT. CLIFF - DAY\n"
           "\n"
           "Gone, with **all** its {braces} and \\escapes.\n"
           "*/\n"
           "\n"
           "## The climb [[café ≠ cafe 🌊]]\n"
           "\n"
           "MARA\n"
           "[[worried]]\n"
           "(low)\n"
           "Up. [[tab\there]]\n"
           "  \n"
           "= Still climbing.\n"
           "And up.\n"
           "\n"
           "===\n"
           "\n"
           "[[The last page.]]\n"_s;
    // The keys stand in the order the reader gives them and single values share the key's line,
    // because only text already laid out as the writer does it can come back unchanged. The second
    // blank line before "# ACT ONE" is an empty paragraph and has to return as well.
    QTest::newRow("title page") << u"Title:\n"
                                   "    _**THE LAST KEEPER**_\n"
                                   "    A storm story\n"
                                   "Credit: Written by\n"
                                   "Author: Ada Pike [[or A. Pike]]\n"
                                   "Draft date: 14 March\n"
                                   "Contact:\n"
                                   "    1 Cliff Road\n"
                                   "    Harbourtown\n"
                                   "Revision: Blue\n"
                                   "\n"
                                   "\n"
                                   "# ACT ONE\n"
                                   "\n"
                                   "FADE IN:\n"_s;
    QTest::newRow("dual dialogue, lyrics and forced headings") << u"BRICK\n"
                                                                  "Screw retirement.\n"
                                                                  "\n"
                                                                  "STEEL ^\n"
                                                                  "Screw retirement.\n"
                                                                  "\n"
                                                                  ".FLASHBACK - THE HARBOUR\n"
                                                                  "\n"
                                                                  "~Row, row, row the boat\n"
                                                                  "~Gently down the stream\n"
                                                                  "\n"
                                                                  "MARA\n"
                                                                  "~Merrily, merrily\n"_s;
}

// Writes twice, before and after the trip through RTF. A failure at the first comparison lies in
// reading or writing Fountain; one at the second alone means that RTF lost something the writer
// needs. QCOMPARE leaves the function when it fails, so the second is reached only if the first
// held.
void TestFountainFormat::roundTripsFountain() {
    QFETCH(QString, fountain);
    QTextDocument document;
    FountainFormat::read(fountain, document);
    QCOMPARE(FountainFormat::write(document), fountain);
    throughRtf(document);
    QCOMPARE(FountainFormat::write(document), fountain);
}

// The screenplay is full of lines that would change if written bare: "BANG!" with a line right
// below it would be a character, "(That was not a question.)" a parenthetical and "[[KEEP OUT]]" a
// note.
void TestFountainFormat::roundTripsScreenplay() {
    QCOMPARE(roundTrip(kScreenplay), kScreenplay);
}

// Other programs read the usual script as it stands: nothing forced that the
// text alone says, and a blank line wherever the document has its empty one.
void TestFountainFormat::writesPlainFountainForUsualScript() {
    const QStringList script = {
        u"N: INT. HOUSE - DAY"_s,
        u"N:"_s,
        u"N: Bob enters, {i|soaked}."_s,
        u"N:"_s,
        u"SC: BOB (V.O.)"_s,
        u"SP: (whispers)"_s,
        u"SD: Is it {b|you}?"_s,
        u"N:"_s,
        u"ST: CUT TO:"_s,
        u"N:"_s,
        u"N page: EXT. ROAD - NIGHT"_s,
        u"N:"_s,
        u"N centred: THE END"_s,
    };
    // The exact text is compared, since a needless "!" or "@" would still read back the same and a
    // round trip could not show it. The page break takes a marker line and a blank line of its
    // own, which the reader absorbs again.
    QCOMPARE(write(script), u"INT. HOUSE - DAY\n"
                            "\n"
                            "Bob enters, *soaked*.\n"
                            "\n"
                            "BOB (V.O.)\n"
                            "(whispers)\n"
                            "Is it **you**?\n"
                            "\n"
                            "CUT TO:\n"
                            "\n"
                            "===\n"
                            "\n"
                            "EXT. ROAD - NIGHT\n"
                            "\n"
                            "> THE END <\n"_s);
    QCOMPARE(roundTrip(script), script);
}

// Each row gives a script and one line that must be in the output as a whole. The line matters
// beside the round trip: for action that looks like a heading both readings are N, so a missing
// "!" would not show in the paragraphs.
void TestFountainFormat::forcesWhatWouldReadAsAnotherElement_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("line");

    QTest::newRow("key: value at the start would be a title page")
        << QStringList{u"N: Title: the storm came first."_s} << u"!Title: the storm came first."_s;
    QTest::newRow("heading in lower case is action")
        << QStringList{u"N: Int. design"_s} << u"!Int. design"_s;
    QTest::newRow("heading without a dot is action")
        << QStringList{u"N: INT HOUSE"_s} << u"!INT HOUSE"_s;
    // Followed directly by "Smoke.", the bare line would be a character with a speech. Alone
    // between blank lines it would need no mark.
    QTest::newRow("all caps action with a line after")
        << QStringList{u"N: BANG!"_s, u"N: Smoke."_s} << u"!BANG!"_s;
    QTest::newRow("action in the words of a transition")
        << QStringList{u"N: GO TO:"_s} << u"!GO TO:"_s;
    QTest::newRow("action starting with a forcing mark")
        << QStringList{u"N: @home, !again, .5 seconds"_s} << u"!@home, !again, .5 seconds"_s;
    QTest::newRow("action starting with a section mark")
        << QStringList{u"N: #1 on the list"_s} << u"!#1 on the list"_s;
    QTest::newRow("action that is a page break") << QStringList{u"N: ==="_s} << u"!==="_s;
    // The mark goes before the indent, so both spaces remain part of the text.
    QTest::newRow("action starting with spaces and looking like a heading")
        << QStringList{u"N:   INT. HOUSE"_s} << u"!  INT. HOUSE"_s;
    QTest::newRow("character in mixed case")
        << QStringList{u"SC: McCLANE"_s, u"SD: Hi."_s} << u"@McCLANE"_s;
    // With no speech after it, BOB in capitals would read as action, so even this name is forced.
    QTest::newRow("character with no speech") << QStringList{u"SC: BOB"_s} << u"@BOB"_s;
    QTest::newRow("dual-dialogue character in mixed case")
        << QStringList{u"SC: McCLANE ^"_s, u"SD: Hi."_s} << u"@McCLANE ^"_s;
    QTest::newRow("transition in lower case") << QStringList{u"ST: Fade out."_s} << u">Fade out."_s;
    // The leading ">" together with a bare "<" at the end would make centred text; the backslash
    // takes the second one out of play.
    QTest::newRow("transition ending like centred text")
        << QStringList{u"ST: BACK <"_s} << u">BACK \\<"_s;
    QTest::newRow("dialogue in parentheses")
        << QStringList{u"SC: BOB"_s, u"SD: (not a direction)"_s} << u"\\(not a direction)"_s;
    QTest::newRow("dialogue starting like a section")
        << QStringList{u"SC: BOB"_s, u"SD: #1!"_s} << u"\\#1!"_s;
    // Escaping the first bracket is enough, because without an opening pair the closing one is
    // plain text.
    QTest::newRow("text that would be a note")
        << QStringList{u"N: a [[b]] c"_s} << u"a \\[[b]] c"_s;
    QTest::newRow("text that would be boneyard")
        << QStringList{u"N: a /* b */ c"_s} << u"a /\\* b \\*/ c"_s;
    // Neither character is special here by itself, but the slash from the text and the asterisk
    // from the italic mark would together open boneyard. The writer therefore has to look across
    // the border between runs.
    QTest::newRow("slash before an italic mark")
        << QStringList{u"N: and/{i|or}"_s} << u"and\\/*or*"_s;
    // A single backslash would escape the italic mark after it, so it is doubled. The next row has
    // the same clash with the bracket of a note.
    QTest::newRow("backslash before a mark")
        << QStringList{u"N: C:\\{i|dir}"_s} << u"C:\\\\*dir*"_s;
    QTest::newRow("backslash before a note")
        << QStringList{u"N: C:\\{note|[[n]]}"_s} << u"C:\\\\[[n]]"_s;
    // Three bare brackets in a row would let the note begin one character early and swallow the
    // text's own bracket.
    QTest::newRow("bracket before a note") << QStringList{u"N: a[{note|[[n]]}"_s} << u"a\\[[[n]]"_s;
    // Notes are passed over when the element is decided, so the parenthesis counts as the start of
    // the line although it is not its first character.
    QTest::newRow("dialogue in parentheses after a note")
        << QStringList{u"SC: BOB"_s, u"SD: {note|[[n]]}(not a direction)"_s}
        << u"[[n]]\\(not a direction)"_s;
    // The text begins with "~", but in the file the asterisk comes first, so the line could not be
    // read as a lyric with its mark. It is written as forced action, as is the emphasised dot in
    // the next row.
    QTest::newRow("a lyric whose mark is emphasised is action")
        << QStringList{u"N: {i|~la}"_s} << u"!*~la*"_s;
    QTest::newRow("a forced heading whose mark is emphasised is action")
        << QStringList{u"N: {b|.EXT}"_s} << u"!**.EXT**"_s;
}

void TestFountainFormat::forcesWhatWouldReadAsAnotherElement() {
    QFETCH(QStringList, script);
    QFETCH(QString, line);
    const QString fountain = write(script);
    // Splitting first makes this a match of a whole line: "@BOB" is not satisfied by "@BOBBY". The
    // full output is printed on failure, as the wanted line alone would not show what was written
    // instead.
    QVERIFY2(fountain.split(u'\n').contains(line), qPrintable(fountain));
    QCOMPARE(roundTrip(script), script);
}

// Every sequence of three runs in any mix of bold, italic and underline, with
// marks as text next to them, reads back run for run.
void TestFountainFormat::roundTripsEveryMixOfEmphasis() {
    // The texts put an asterisk, an underscore and a backslash right where runs meet, the places
    // where a literal character could merge with the marks the writer adds.
    const QString texts[] = {u"one*"_s, u"_two\\"_s, u"three"_s};
    // Three bits for each of three runs make 512 mixes. With mix 10, the first run has 10 & 7 = 2,
    // italic, the second 10 >> 3 = 1, bold, and the third 0, plain: {i|one*}{b|_two\}three.
    for (int mix = 0; mix < 8 * 8 * 8; ++mix) {
        QString line = u"N: "_s;
        // Matches no look, so the first run is never joined to one before it.
        int previous = -1;
        for (int i = 0; i < 3; ++i) {
            const int look = mix >> (3 * i) & 7;
            QString flags;
            if (look & 1)
                flags += u'b';
            if (look & 2)
                flags += u'i';
            if (look & 4)
                flags += u'u';
            // Neighbours of one look are one run.
            if (look == previous && look != 0) {
                // Takes off the closing brace so that the text goes into the run already open:
                // {b|one*} and a second bold run become {b|one*_two\}. Plain neighbours have no
                // brace to take off, which is why look 0 goes the other way.
                line.chop(1);
                line += texts[i] + u'}';
            } else {
                line += flags.isEmpty() ? texts[i] : u'{' + flags + u'|' + texts[i] + u'}';
            }
            previous = look;
        }
        const QStringList script{line};
        // Stops at the first mix that fails, and the comparison then shows its line.
        QCOMPARE(roundTrip(script), script);
    }
}

void TestFountainFormat::keepsEmptyParagraphs_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("expected");

    // An empty list stands for "the same as the script". No real result can be mistaken for it, as
    // a document that was read has at least one paragraph.
    const QStringList exact;
    QTest::newRow("action lines with none between")
        << QStringList{u"N: One."_s, u"N: Two."_s, u"N centred: Three"_s} << exact;
    QTest::newRow("two between blocks")
        << QStringList{u"N: One."_s, u"N:"_s, u"N:"_s, u"SC: BOB"_s, u"SD: Hi."_s} << exact;
    // Plain blank lines would end the speech and turn the verses into action, so these empty
    // paragraphs have to reach the text in the form that goes on with it.
    QTest::newRow("empty inside a speech")
        << QStringList{u"SC: BOB"_s, u"N:"_s, u"SD: Verse one."_s,
                       u"N:"_s,      u"N:"_s, u"SD: Verse two."_s}
        << exact;
    QTest::newRow("at the start and at the end")
        << QStringList{u"N:"_s, u"N: Middle."_s, u"N:"_s} << exact;
    QTest::newRow("before a page break")
        << QStringList{u"N: One."_s, u"N:"_s, u"N page: Two."_s} << exact;
    QTest::newRow("after a page break")
        << QStringList{u"N: One."_s, u"N:"_s, u"N page:"_s, u"N:"_s, u"N: Two."_s} << exact;
    QTest::newRow("page break on the first paragraph") << QStringList{u"N page: One."_s} << exact;
    QTest::newRow("only empty paragraphs") << QStringList{u"N:"_s, u"N:"_s} << exact;
    // A character needs a blank line before it and action needs one to end the speech, so the
    // writer adds both and four paragraphs come back as six. The change is accepted, because
    // without it the elements themselves would be lost.
    QTest::newRow("none before a character gains one")
        << QStringList{u"N: One."_s, u"SC: BOB"_s, u"SD: Hi."_s, u"N: Two."_s}
        << QStringList{u"N: One."_s, u"N:"_s, u"SC: BOB"_s, u"SD: Hi."_s, u"N:"_s, u"N: Two."_s};
    QTest::newRow("none before a page break gains one at the end of the page")
        << QStringList{u"N: One."_s, u"N page: Two."_s}
        << QStringList{u"N: One."_s, u"N:"_s, u"N page: Two."_s};
    QTest::newRow("kept lines between blocks, at the start and at the end")
        << QStringList{u"N: {note|# A}"_s,  u"N: One."_s, u"N:"_s,
                       u"N: {note|= b}"_s,  u"N:"_s,      u"N: Two."_s,
                       u"N: {note|[[c]]}"_s}
        << exact;
    QTest::newRow("kept line and an empty one inside a speech")
        << QStringList{u"SC: BOB"_s, u"SD: {note|[[n]]}"_s, u"SD: Hi."_s,
                       u"N:"_s,      u"SD: {note|[[m]]}"_s, u"SD: More."_s}
        << exact;
    QTest::newRow("page break on a kept line")
        << QStringList{u"N: One."_s, u"N:"_s, u"N page: {note|# TWO}"_s, u"N:"_s, u"N: Two."_s}
        << exact;
    // The reader passes over kept lines when it looks for the blank line before a character, so
    // the writer must do the same and still add one after "# S".
    QTest::newRow("a kept line does not stand for the blank line a character needs")
        << QStringList{u"N: One."_s, u"N: {note|# S}"_s, u"SC: BOB"_s, u"SD: Hi."_s}
        << QStringList{u"N: One."_s, u"N: {note|# S}"_s, u"N:"_s, u"SC: BOB"_s, u"SD: Hi."_s};
    QTest::newRow("none around a heading gains one")
        << QStringList{u"N: One."_s, u"N: INT. X - DAY"_s, u"N: Two."_s}
        << QStringList{u"N: One."_s, u"N:"_s, u"N: INT. X - DAY"_s, u"N:"_s, u"N: Two."_s};
}

void TestFountainFormat::keepsEmptyParagraphs() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);
    QCOMPARE(roundTrip(script), expected.isEmpty() ? script : expected);
}

// These scripts hold things with no counterpart in Fountain. The expected list is the nearest
// script that can be written, and it differs from the input in each row.
void TestFountainFormat::writesWhatFountainCannotSay_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a play's character/dialogue is action")
        << QStringList{u"PD: HAMLET. To be."_s} << QStringList{u"N: HAMLET. To be."_s};
    QTest::newRow("indents of no element are action")
        << QStringList{u"X: Somewhere."_s} << QStringList{u"N: Somewhere."_s};
    QTest::newRow("parenthetical without parentheses is dialogue")
        << QStringList{u"SC: BOB"_s, u"SP: quietly"_s, u"SD: Hi."_s}
        << QStringList{u"SC: BOB"_s, u"SD: quietly"_s, u"SD: Hi."_s};
    // Without a character above it the line cannot be a speech. It must then be guarded like other
    // action, as "CUT TO:" on its own would read back as a transition.
    QTest::newRow("dialogue with no character is action")
        << QStringList{u"N: Rain."_s, u"N:"_s, u"SD: CUT TO:"_s}
        << QStringList{u"N: Rain."_s, u"N:"_s, u"N: CUT TO:"_s};
    // Each part of the broken paragraph becomes a paragraph of the same kind and keeps its
    // emphasis. Headings and names have to fit one line, so in the next row the break turns into a
    // space instead.
    QTest::newRow("line breaks in action and dialogue end lines")
        << QStringList{u"N: Rain↵falls."_s, u"N:"_s, u"SC: BOB"_s, u"SD: One↵{b|two}"_s}
        << QStringList{u"N: Rain"_s, u"N: falls."_s, u"N:"_s,
                       u"SC: BOB"_s, u"SD: One"_s,   u"SD: {b|two}"_s};
    QTest::newRow("line breaks in a heading or a name become spaces")
        << QStringList{u"N: INT. HOUSE↵DAY"_s, u"N:"_s, u"SC: BOB↵SMITH"_s, u"SD: Hi."_s}
        << QStringList{u"N: INT. HOUSE DAY"_s, u"N:"_s, u"SC: BOB SMITH"_s, u"SD: Hi."_s};
    QTest::newRow("space around a name is lost")
        << QStringList{u"SC:  BOB "_s, u"SD: Hi."_s} << QStringList{u"SC: BOB"_s, u"SD: Hi."_s};
    // A section is known by its mark at the start of a line, which this one does not have. Wrapped
    // in brackets it is still kept out of the script's text.
    QTest::newRow("a section within a line becomes a note")
        << QStringList{u"N: Rain.{note|# ACT TWO}"_s}
        << QStringList{u"N: Rain.{note|[[# ACT TWO]]}"_s};
    // Both need a line of their own, so the paragraph is split between them and the space that
    // parted them is dropped.
    QTest::newRow("kept items in a paragraph of their own take a line each")
        << QStringList{u"N: {note|# A} {note|= b}"_s}
        << QStringList{u"N: {note|# A}"_s, u"N: {note|= b}"_s};
}

// The title page is written as one, keys and values, and not into the
// script; the script's first page break is the title page's own.
void TestFountainFormat::writesTitlePage_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("fountain");
    QTest::addColumn<QStringList>("readBack");

    // Stands for both the input and what is read back, so the row demands that nothing changes on
    // the way.
    const QStringList keyed = {
        u"N centred title=Title: {bu|THE KEEPER}↵A story"_s,
        u"N centred title=Author: Ada Pike"_s,
        u"N title=Draft date: 1 May"_s,
        u"N page: INT. X - DAY"_s,
    };
    // A value of several lines goes below its key, indented by four spaces, while a single line
    // stays beside it. No "===" is written for the page break, as the reader sets one after a
    // title page by itself.
    QTest::newRow("keys and values")
        << keyed
        << u"Title:\n    _**THE KEEPER**_\n    A story\nAuthor: Ada Pike\nDraft date: 1 May\n\n"
           "INT. X - DAY\n"_s
        << keyed;
    const QStringList blanks = {u"N centred title=Title: X"_s, u"N page:"_s, u"N:"_s,
                                u"N: Rain."_s};
    // Three blank lines follow the key: one ends the title page and two are the script's empty
    // paragraphs, the first of which takes the page break.
    QTest::newRow("empty paragraphs after the title page")
        << blanks << u"Title: X\n\n\n\nRain.\n"_s << blanks;
    // Lines without a key are gathered under a Title key, the empty one left out. They come back
    // as one paragraph with a line break, and a second trip would then change nothing more.
    QTest::newRow("a title page without keys is the title's lines")
        << QStringList{u"N centred title: THE KEEPER"_s, u"N title:"_s,
                       u"N centred title: {i|by} Ada Pike"_s, u"N page: Rain."_s}
        << u"Title:\n    THE KEEPER\n    *by* Ada Pike\n\nRain.\n"_s
        << QStringList{u"N centred title=Title: THE KEEPER↵{i|by} Ada Pike"_s, u"N page: Rain."_s};
    // Needs no "!" here, though the same words at the very start of a script do: the title page
    // before it has already ended, so the line cannot be taken for a key.
    QTest::newRow("a script that opens like a title page after one")
        << QStringList{u"N centred title=Title: X"_s, u"N page: Title: the storm."_s}
        << u"Title: X\n\nTitle: the storm.\n"_s
        << QStringList{u"N centred title=Title: X"_s, u"N page: Title: the storm."_s};
}

// Both directions are held against the same literal text, so an error in the writer cannot be
// hidden by a matching one in the reader.
void TestFountainFormat::writesTitlePage() {
    QFETCH(QStringList, script);
    QFETCH(QString, fountain);
    QFETCH(QStringList, readBack);
    QCOMPARE(write(script), fountain);
    QCOMPARE(read(fountain), readBack);
}

// A comment made in another program is a note where it stands; its text
// never ends the note early.
void TestFountainFormat::writesCommentsFromElsewhereAsNotes_data() {
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QString>("note");

    // Of the annotation only its words remain: the reference and the bold are dropped, and the
    // paragraph end becomes a space so that the note stays on one line.
    QTest::newRow("comment")
        << QByteArray("{\\*\\annotation{\\*\\atnref 1}\\pard\\plain Too {\\b wet}?\\par Ask "
                      "Ada.}")
        << u"[[Too wet? Ask Ada.]]"_s;
    // A space goes after each closing bracket so that no two of them touch. The last space also
    // keeps the text's final bracket apart from the pair that ends the note.
    QTest::newRow("closing brackets in its text")
        << QByteArray("{\\*\\annotation See [[x]]]}") << u"[[See [[x] ] ] ]]"_s;
}

void TestFountainFormat::writesCommentsFromElsewhereAsNotes() {
    QFETCH(QByteArray, comment);
    QFETCH(QString, note);
    // The comment sits between two pieces of one paragraph to show that the note lands exactly
    // there. The space after \chatn only ends the control word, while the one before "It" follows
    // a group and is text.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\pard Rain."
                           "{\\*\\atnid AP}{\\*\\atnauthor Ada}\\chatn " +
                           comment + " It falls.\\par}";
    const QString fountain = fountainOfRtf(rtf);
    QCOMPARE(fountain, u"Rain."_s + note + u" It falls.\n"_s);
    // Reading the result back proves that the note closes where it should: with an early end, part
    // of its text would fall outside the braces.
    QCOMPARE(read(fountain), QStringList{u"N: Rain.{note|"_s + note + u"} It falls."_s});
}

void TestFountainFormat::writesWhatFountainCannotSay() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);
    QCOMPARE(roundTrip(script), expected);
}

QUILLSTONE_TEST_MAIN(TestFountainFormat)
#include "tst_fountainformat.moc"
