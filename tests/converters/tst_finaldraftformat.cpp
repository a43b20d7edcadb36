/*
 * Checks FinalDraftFormat by turning XML into a text document and back, and comparing the result
 * with one-line paragraph descriptions. Reading tests wrap paragraph markup with script() and pass
 * it to read(). Writing tests build a document from descriptions with writeFdx() and parse the XML
 * with QXmlStreamReader, or send it through fdxRoundTrip(). Because build() and describe() use the
 * same notation, one list can be both the input and the expected value. Table-driven tests take
 * their rows from the slot of the same name ending in _data, and since every test makes its own
 * documents, they do not depend on each other's order.
 */
#include "converters/FinalDraftFormat.h"
#include "converters/FountainFormat.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "ScriptDescription.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using ScriptDescription::build;
using ScriptDescription::describe;

namespace {

// The paragraphs go in verbatim, without escaping, so a caller can also pass mismatched tags or
// bytes that are not UTF-8, as refusesBrokenFiles_data() does.
QByteArray script(const QByteArray& paragraphs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
           "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"4\">\n<Content>\n" +
           paragraphs + "\n</Content>\n</FinalDraft>\n";
}

// A failed read becomes a one-item list starting with "failed: ", so a comparison with expected
// paragraphs prints the reader's reason instead of a bare mismatch.
QStringList read(const QByteArray& xml) {
    QTextDocument document;
    QString error;
    if (!FinalDraftFormat::read(xml, document, &error))
        return {u"failed: "_s + error};
    return describe(document);
}

QByteArray writeFdx(const QStringList& paragraphs) {
    QTextDocument document;
    build(document, paragraphs);
    return FinalDraftFormat::write(document);
}

// An equal result shows that neither direction loses anything, but a mistake that both directions
// share cancels out. That is why other tests look at the written XML itself.
QStringList fdxRoundTrip(const QStringList& paragraphs) {
    return read(writeFdx(paragraphs));
}

// QUILLSTONE_TEST_DATA must be a string literal, since it is joined to "/" at compile time. If the
// file cannot be opened, the result is an empty array, and the test fails at its comparison with
// the warning printed before it.
QByteArray fileContents(const QString& name) {
    QFile file(QStringLiteral(QUILLSTONE_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qWarning("cannot open %s", qPrintable(file.fileName()));
    return file.readAll();
}

// A screenplay as a writer types it, with the lines that need care.
const QStringList kFdxScreenplay = {
    u"N: INT. LIGHTHOUSE - NIGHT"_s,
    u"N:"_s,
    u"N: Rain hammers the glass. {b|MARA} climbs the {i|last} {u|spiral} stair."_s,
    u"N:"_s,
    u"SC: MARA (V.O.)"_s,
    u"SP: (out of breath)"_s,
    u"SD: Ninety-{bi|nine} steps. {b|Every }{biu|night}{b|.}"_s,
    u"N:"_s,
    u"N: BANG!"_s,
    u"N: The door slams below.   "_s,
    u"N:"_s,
    u"N: Int. design: 5 * 3 < 16 & a_b_c \"quoted\" ]]> <![CDATA["_s,
    u"N:"_s,
    u"N:"_s,
    u"SC: OSWIN (CONT'D)"_s,
    u"SD: Who's there?↵Show yourself."_s,
    u"N:"_s,
    u"ST: CUT TO:"_s,
    u"N:"_s,
    u"N page: EXT. CLIFF - CONTINUOUS"_s,
    u"N:"_s,
    u"N page:"_s,
    u"N centred: {b|THE END}"_s,
};

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// is not a test but fills the table for the slot named without that ending, so the two must be
// renamed together.
class TestFinalDraftFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsFileFromElsewhere();
    void readsTypes_data();
    void readsTypes();
    void readsSpacing_data();
    void readsSpacing();
    void roundTripsScreenplay();
    void readsTitlePage_data();
    void readsTitlePage();
    void roundTripsTitlePage_data();
    void roundTripsTitlePage();
    void writesTitlePageApart();
    void writesDualDialogue_data();
    void writesDualDialogue();
    void carriesFountainAcross();
    void writesTypesAndStyles();
    void writesElementsByFirstIndentAndOffset();
    void writesWhatTheFormatCannotSay_data();
    void writesWhatTheFormatCannotSay();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void neverFetchesExternalEntities();
    void readsNestedDualDialogueFlat();
    void stopsEntityExpansion();
    void recognisesScripts_data();
    void recognisesScripts();
};

// A file in the style other programs write: an XML declaration, scene
// properties, dual dialogue, a script note, the title page, element settings
// and a header that are not script text.
void TestFinalDraftFormat::readsFileFromElsewhere() {
    // The expected file holds one description per line. Dropping empty parts removes the one after
    // the last newline, while an empty paragraph survives because it is described as "N:".
    const QStringList expected = QString::fromUtf8(fileContents(u"lighthouse.fdx.expected.txt"_s))
                                     .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(read(fileContents(u"lighthouse.fdx"_s)), expected);
}

void TestFinalDraftFormat::readsTypes_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");

    // Several types read as the same plain N paragraph, so the type name itself is not kept. The
    // writer works it out again from the text and the indents: in writesTypesAndStyles() two N
    // paragraphs that differ only in their words get different types.
    QTest::newRow("scene heading") << u"Scene Heading"_s << u"N"_s;
    QTest::newRow("action") << u"Action"_s << u"N"_s;
    QTest::newRow("general") << u"General"_s << u"N"_s;
    QTest::newRow("shot") << u"Shot"_s << u"N"_s;
    QTest::newRow("character") << u"Character"_s << u"SC"_s;
    QTest::newRow("parenthetical") << u"Parenthetical"_s << u"SP"_s;
    QTest::newRow("dialogue") << u"Dialogue"_s << u"SD"_s;
    QTest::newRow("transition") << u"Transition"_s << u"ST"_s;
    QTest::newRow("another letter case") << u"dialogue"_s << u"SD"_s;
    QTest::newRow("unknown") << u"New Act"_s << u"N"_s;
    QTest::newRow("none") << QString() << u"N"_s;
}

void TestFinalDraftFormat::readsTypes() {
    QFETCH(QString, type);
    QFETCH(QString, code);
    // A null type leaves the attribute out altogether, which is not the same as writing Type="".
    // The name is not escaped, so a row must not contain quotes or ampersands.
    const QByteArray attribute = type.isNull() ? QByteArray() : " Type=\"" + type.toUtf8() + '"';
    QCOMPARE(read(script("<Paragraph" + attribute + "><Text>Words</Text></Paragraph>")),
             QStringList{code + u": Words"_s});
}

void TestFinalDraftFormat::readsSpacing_data() {
    QTest::addColumn<QByteArray>("paragraphs");
    QTest::addColumn<QStringList>("expected");

    // Twelve units of SpaceBefore make one empty paragraph: 24 gives two before B and 12 gives one
    // before D. An explicit 0 gives none before C, where a missing attribute would have given the
    // usual one.
    QTest::newRow("space before in lines")
        << QByteArray("<Paragraph Type=\"Action\"><Text>A</Text></Paragraph>"
                      "<Paragraph Type=\"Action\" SpaceBefore=\"24\"><Text>B</Text></Paragraph>"
                      "<Paragraph Type=\"Action\" SpaceBefore=\"0\"><Text>C</Text></Paragraph>"
                      "<Paragraph Type=\"Dialogue\" SpaceBefore=\"12\"><Text>D</Text></Paragraph>")
        << QStringList{u"N: A"_s, u"N:"_s, u"N:"_s, u"N: B"_s, u"N: C"_s, u"N:"_s, u"SD: D"_s};
    // Without the attribute, the reader adds one empty paragraph before the character and one
    // before the transition, but none before the parenthetical or the dialogue. Five paragraphs
    // therefore become seven descriptions.
    QTest::newRow("no space before: a line between blocks, none inside a speech")
        << QByteArray("<Paragraph Type=\"Action\"><Text>A</Text></Paragraph>"
                      "<Paragraph Type=\"Character\"><Text>BOB</Text></Paragraph>"
                      "<Paragraph Type=\"Parenthetical\"><Text>(low)</Text></Paragraph>"
                      "<Paragraph Type=\"Dialogue\"><Text>Hi.</Text></Paragraph>"
                      "<Paragraph Type=\"Transition\"><Text>CUT TO:</Text></Paragraph>")
        << QStringList{u"N: A"_s,    u"N:"_s, u"SC: BOB"_s,    u"SP: (low)"_s,
                       u"SD: Hi."_s, u"N:"_s, u"ST: CUT TO:"_s};
    // Both forms of empty paragraph, with an empty Text and with no child at all, count as one
    // line each. The usual line is not added on top of them, or there would be more than two
    // between A and B.
    QTest::newRow("empty paragraphs of the file are the spacing")
        << QByteArray("<Paragraph Type=\"Action\"><Text>A</Text></Paragraph>"
                      "<Paragraph Type=\"Action\"><Text></Text></Paragraph>"
                      "<Paragraph Type=\"Action\"/>"
                      "<Paragraph Type=\"Action\"><Text>B</Text></Paragraph>")
        << QStringList{u"N: A"_s, u"N:"_s, u"N:"_s, u"N: B"_s};
    // 1e300 / 12 fits no integer type, so the number of lines has to be limited while it is still
    // a floating-point value; converting it first would be undefined behaviour. The limit is 20,
    // and it applies to the first paragraph as well.
    QTest::newRow("space before beyond reason")
        << QByteArray("<Paragraph Type=\"Action\" SpaceBefore=\"1e300\"><Text>A</Text></Paragraph>")
        << QStringList(20, u"N:"_s) + QStringList{u"N: A"_s};
    // A newline inside Text is a line break within the paragraph, shown as ↵, not the start of
    // another one. Leading spaces and the trailing tab belong to the text, so nothing may be
    // trimmed.
    QTest::newRow("line breaks and white space inside a text")
        << QByteArray("<Paragraph Type=\"Action\"><Text>  one\ntwo\t</Text></Paragraph>")
        << QStringList{u"N:   one↵two\t"_s};
}

void TestFinalDraftFormat::readsSpacing() {
    QFETCH(QByteArray, paragraphs);
    QFETCH(QStringList, expected);
    QCOMPARE(read(script(paragraphs)), expected);
}

// The input is its own expected value, so it must stay in a form that survives the trip. It ends
// with text, for instance, because empty paragraphs at the end of a script are not written. It
// also covers trailing spaces, CDATA marks that need escaping, and a page break on an empty
// paragraph.
void TestFinalDraftFormat::roundTripsScreenplay() {
    QCOMPARE(fdxRoundTrip(kFdxScreenplay), kFdxScreenplay);
}

void TestFinalDraftFormat::readsTitlePage_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("expected");

    // SpaceBefore 24 gives two empty title paragraphs before the bold one, and the missing
    // attribute on the next gives one more. The DynamicLabel leaves no text behind, and the empty
    // paragraph at the end is kept.
    const QByteArray titlePage =
        "<TitlePage><Content>"
        "<Paragraph Type=\"Action\" Alignment=\"Center\" SpaceBefore=\"24\">"
        "<Text Style=\"Bold\">THE KEEPER</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><DynamicLabel Type=\"Page #\"/><Text>by Ada</Text></Paragraph>"
        "<Paragraph Type=\"Action\"/>"
        "</Content></TitlePage>";
    const QByteArray content =
        "<Content><Paragraph Type=\"Scene Heading\"><Text>INT. X - DAY</Text></Paragraph>"
        "<Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content>";
    const QStringList read = {u"N title:"_s,
                              u"N title:"_s,
                              u"N centred title: {b|THE KEEPER}"_s,
                              u"N title:"_s,
                              u"N title: by Ada"_s,
                              u"N title:"_s,
                              u"N page: INT. X - DAY"_s,
                              u"N:"_s,
                              u"N: Rain."_s};
    const QByteArray head = "<?xml version=\"1.0\"?><FinalDraft DocumentType=\"Script\">";
    // The title page comes first in the document wherever it stands in the file, so the reader
    // cannot simply append paragraphs in the order it meets them.
    QTest::newRow("after the script") << head + content + titlePage + "</FinalDraft>" << read;
    QTest::newRow("before the script") << head + titlePage + content + "</FinalDraft>" << read;
    // Dropping the last three of the nine descriptions leaves the title page alone. The page break
    // belongs to the script's first paragraph, so it disappears with the script.
    QTest::newRow("with no script")
        << head + titlePage + "</FinalDraft>" << read.first(read.size() - 3);
    // A title page without paragraphs must not put a page break on the first paragraph of the
    // script.
    QTest::newRow("empty") << head + "<TitlePage><Content/></TitlePage>" + content + "</FinalDraft>"
                           << QStringList{u"N: INT. X - DAY"_s, u"N:"_s, u"N: Rain."_s};
}

void TestFinalDraftFormat::readsTitlePage() {
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, expected);
    QCOMPARE(read(xml), expected);
}

void TestFinalDraftFormat::roundTripsTitlePage_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("expected");

    // An empty expected list stands for "the same as the script"; roundTripsTitlePage() puts the
    // script in its place. A row therefore cannot use it to expect an empty document.
    const QStringList exact;
    QTest::newRow("empty paragraphs before, in and after it")
        << QStringList{u"N title:"_s,
                       u"N title:"_s,
                       u"N centred title: {u|THE KEEPER}"_s,
                       u"N title:"_s,
                       u"N centred title: by Ada↵and Oswin"_s,
                       u"N title:"_s,
                       u"N title:"_s,
                       u"N page: INT. X - DAY"_s,
                       u"N:"_s,
                       u"N: Rain."_s}
        << exact;
    QTest::newRow("alone") << QStringList{u"N centred title: THE KEEPER"_s} << exact;
    // The file does not record that this paragraph had no page break, and the reader starts the
    // script after a title page on a new page, so the description gains "page".
    QTest::newRow("the script starts on a page of its own")
        << QStringList{u"N centred title: THE KEEPER"_s, u"N: Rain."_s}
        << QStringList{u"N centred title: THE KEEPER"_s, u"N page: Rain."_s};
    // The key is not carried through the file and is gone after reading, while the paragraph's
    // text and alignment stay.
    QTest::newRow("its keys are Fountain's")
        << QStringList{u"N centred title=Title: THE KEEPER"_s, u"N page: Rain."_s}
        << QStringList{u"N centred title: THE KEEPER"_s, u"N page: Rain."_s};
}

void TestFinalDraftFormat::roundTripsTitlePage() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);
    QCOMPARE(fdxRoundTrip(script), expected.isEmpty() ? script : expected);
}

// The title page goes to <TitlePage>, not into the script, whose first page
// break is the title page's own.
void TestFinalDraftFormat::writesTitlePageApart() {
    QXmlStreamReader reader(writeFdx({u"N centred title: THE KEEPER"_s, u"N title: by Ada"_s,
                                      u"N page: INT. X - DAY"_s, u"N page: Rain."_s}));
    QStringList found;
    // Holds the part being read. The first Content sets it, and TitlePage then replaces it; the
    // Content inside TitlePage is passed over because the value is no longer empty. This relies on
    // the script being written before the title page.
    QString within;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"TitlePage")
            within = u"TitlePage"_s;
        else if (reader.isStartElement() && reader.name() == u"Content" && within.isEmpty())
            within = u"Content"_s;
        else if (reader.isStartElement() && reader.name() == u"Paragraph")
            found << within + u' ' + reader.attributes().value(u"StartsNewPage"_s).toString();
        else if (reader.isStartElement() && reader.name() == u"Text")
            found.last() += u' ' + reader.readElementText();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // Two spaces in a row mean that StartsNewPage is missing. The first script paragraph was built
    // with a page break but is written without one, since the reader restores it after a title
    // page; the second needs its "Yes".
    QCOMPARE(found, (QStringList{u"Content  INT. X - DAY"_s, u"Content Yes Rain."_s,
                                 u"TitlePage  THE KEEPER"_s, u"TitlePage  by Ada"_s}));
}

// Speeches side by side are a character marked "^" after the speech before
// it, as Fountain has them; written, they are <DualDialogue> again.
void TestFinalDraftFormat::writesDualDialogue_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("written");

    // The "^" is not written, because the DualDialogue element takes over its meaning. The mark is
    // recognised although the name before it is bold and an empty paragraph separates the
    // speeches.
    QTest::newRow("two speeches") << QStringList{u"SC: BRICK"_s,   u"SD: Screw it."_s,
                                                 u"N:"_s,          u"SC: {b|STEEL} ^"_s,
                                                 u"SP: (grins)"_s, u"SD: Screw it."_s,
                                                 u"N:"_s,          u"N: They drink."_s}
                                  << QStringList{u"dual BRICK"_s,     u"dual Screw it."_s,
                                                 u"dual STEEL"_s,     u"dual (grins)"_s,
                                                 u"dual Screw it."_s, u"They drink."_s};
    QTest::newRow("a mark with no speech before it is text")
        << QStringList{u"N: Rain."_s, u"N:"_s, u"SC: STEEL ^"_s, u"SD: Hi."_s}
        << QStringList{u"Rain."_s, u"STEEL ^"_s, u"Hi."_s};
    QTest::newRow("action between parts the speeches")
        << QStringList{u"SC: BRICK"_s, u"SD: No."_s,     u"N:"_s,      u"N: Rain."_s,
                       u"N:"_s,        u"SC: STEEL ^"_s, u"SD: Yes."_s}
        << QStringList{u"BRICK"_s, u"No."_s, u"Rain."_s, u"STEEL ^"_s, u"Yes."_s};
}

void TestFinalDraftFormat::writesDualDialogue() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, written);
    QXmlStreamReader reader(writeFdx(script));
    QStringList found;
    // Counts the DualDialogue elements open at the moment. The reader reports the same name for a
    // start and an end tag, so the one branch both raises and lowers it.
    int dualDepth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.name() == u"DualDialogue")
            dualDepth += reader.isStartElement() ? 1 : reader.isEndElement() ? -1 : 0;
        else if (reader.isStartElement() && reader.name() == u"Text")
            found << (dualDepth > 0 ? u"dual "_s : QString()) + reader.readElementText();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // Drops empty texts outside dual dialogue only. Inside it they have become "dual " and stay in
    // the list, so an empty paragraph written between the two speeches would fail the comparison.
    found.removeAll(QString());
    QCOMPARE(found, written);
    // The "^" and the empty paragraph missing from the XML have to come back on reading, and a
    // mark that was written as plain text has to stay text.
    QCOMPARE(fdxRoundTrip(script), script);
}

// A Fountain script written as Final Draft and read back writes the same
// Fountain: title page, dual dialogue, page breaks and emphasis.
void TestFinalDraftFormat::carriesFountainAcross() {
    // The text must match FountainFormat::write() to the character, including single blank lines
    // and the final newline. The "Title:" key is not kept in Final Draft, as
    // roundTripsTitlePage_data() shows, so the Fountain writer has to supply it again.
    const QString fountain = u"Title: THE KEEPER\n"
                             "\n"
                             "INT. LIGHTHOUSE - NIGHT\n"
                             "\n"
                             "Rain. *Wind.*\n"
                             "\n"
                             "BRICK\n"
                             "(low)\n"
                             "No.\n"
                             "\n"
                             "STEEL ^\n"
                             "Yes.\n"
                             "\n"
                             "===\n"
                             "\n"
                             "> THE END <\n"_s;
    QTextDocument fromFountain;
    FountainFormat::read(fountain, fromFountain);
    QTextDocument fromFinalDraft;
    QVERIFY(FinalDraftFormat::read(FinalDraftFormat::write(fromFountain), fromFinalDraft, nullptr));
    QCOMPARE(FountainFormat::write(fromFinalDraft), fountain);
}

void TestFinalDraftFormat::writesTypesAndStyles() {
    const QByteArray xml =
        writeFdx({u"N: INT. HOUSE - DAY"_s, u"N: int. house"_s, u"PD: HAMLET. To be."_s,
                  u"X: Elsewhere."_s, u"N centred: {biu|Both} {iu|and}"_s});
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Characters outside ASCII are written as UTF-8 bytes, matching the declaration, not as
    // numeric references.
    QVERIFY(writeFdx({u"N: Café ≠ cafe"_s}).contains("<Text>Caf\xC3\xA9 \xE2\x89\xA0 cafe</Text>"));
    QXmlStreamReader reader(xml);
    // Stops on the root element so that its name and attributes can be checked; the loop below
    // carries on from inside it.
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), u"FinalDraft"_s);
    QCOMPARE(reader.attributes().value(u"DocumentType"_s).toString(), u"Script"_s);
    QStringList found;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"Paragraph")
            found << attributes.value(u"Type"_s).toString() + u' ' +
                         attributes.value(u"Alignment"_s).toString();
        else if (reader.name() == u"Text")
            found << u"  "_s + attributes.value(u"Style"_s).toString();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // A trailing space stands for a missing Alignment, and a bare "  " for a Text without Style.
    // The last paragraph gives three texts, since the unstyled space between the two words is a
    // run of its own. Style names are joined with "+", bold before italic before underline.
    QCOMPARE(found, (QStringList{u"Scene Heading "_s, u"  "_s, u"Action "_s, u"  "_s, u"General "_s,
                                 u"  "_s, u"General "_s, u"  "_s, u"Action Center"_s,
                                 u"  Bold+Italic+Underline"_s, u"  "_s, u"  Italic+Underline"_s}));
}

// Scripts made elsewhere set their own right indents and spacing; the first
// indent and the offset alone say what a paragraph is.
void TestFinalDraftFormat::writesElementsByFirstIndentAndOffset() {
    // One paragraph to build: its three indents and the type the writer has to choose for them.
    struct Made {
        int firstIndent, offset, rightIndent;
        const char* type;
    };
    // The first indent alone does not decide. 1420 with offset 0 is Dialogue, but with offset 20
    // it is General; 0 is Action, but with offset 1020 it is General too. The right indents vary
    // and must not change the answer.
    const Made made[] = {
        {0, 0, 720, "Action"},       {3220, 0, 1440, "Character"}, {2300, 0, 2880, "Parenthetical"},
        {1420, 0, 2160, "Dialogue"}, {7020, 0, 0, "Transition"},   {1420, 20, 1420, "General"},
        {0, 1020, 0, "General"}};
    QTextDocument document;
    QTextCursor cursor(&document);
    for (const Made& each : made) {
        QTextBlockFormat format;
        TextFormat::setIndents(format, {each.firstIndent, each.offset, each.rightIndent}, false);
        format.setTopMargin(16);
        // A new document already holds one empty block, which the first row fills. Inserting a
        // block for it as well would put an extra paragraph in front. The address comparison works
        // because the loop takes each element by reference.
        if (&each != made)
            cursor.insertBlock();
        cursor.setBlockFormat(format);
        cursor.insertText(QString::fromLatin1(each.type));
    }
    QXmlStreamReader reader(FinalDraftFormat::write(document));
    QStringList types;
    // readNextStartElement() returns false at the end tag of the enclosing element, so the loop
    // goes down through the root and Content and stops when Content closes; later parts of the
    // file are not counted. Without skipCurrentElement() it would step into the first Text and
    // stop after one paragraph.
    while (reader.readNextStartElement()) {
        if (reader.name() == u"Paragraph") {
            types << reader.attributes().value(u"Type"_s).toString();
            reader.skipCurrentElement();
        }
    }
    QStringList expected;
    for (const Made& each : made)
        expected << QString::fromLatin1(each.type);
    QCOMPARE(types, expected);
}

void TestFinalDraftFormat::writesWhatTheFormatCannotSay_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("expected");

    // Such a paragraph is written as General, as writesTypesAndStyles() shows, and General is read
    // as plain N, so its kind is lost while its text stays.
    QTest::newRow("a play's character/dialogue is action")
        << QStringList{u"PD: HAMLET. To be."_s} << QStringList{u"N: HAMLET. To be."_s};
    QTest::newRow("indents of no element are action")
        << QStringList{u"X: Somewhere."_s} << QStringList{u"N: Somewhere."_s};
    // XML 1.0 does not allow these characters even as numeric references, and one of them would
    // make the whole file unreadable. The space before the last one stays.
    QTest::newRow("characters XML cannot hold are left out")
        << QStringList{u"N: bell\u0007 and null\u0001 and \uFFFF"_s}
        << QStringList{u"N: bell and null and "_s};
    // Only the comment's text goes. The paragraph that held nothing else remains as an empty one,
    // so with its two neighbours there are three in a row.
    QTest::newRow("comments are left out")
        << QStringList{u"N: Rain.{note|[[Too wet?]]} It falls."_s, u"N:"_s,
                       u"N: {note|# ACT TWO}"_s, u"N:"_s, u"N: Wind."_s}
        << QStringList{u"N: Rain. It falls."_s, u"N:"_s, u"N:"_s, u"N:"_s, u"N: Wind."_s};
    QTest::newRow("empty paragraphs at the end are not written")
        << QStringList{u"N: End."_s, u"N:"_s, u"N:"_s} << QStringList{u"N: End."_s};
}

void TestFinalDraftFormat::writesWhatTheFormatCannotSay() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);
    QCOMPARE(fdxRoundTrip(script), expected);
}

void TestFinalDraftFormat::refusesBrokenFiles_data() {
    QTest::addColumn<QByteArray>("bytes");

    // A valid file, from which some of the broken ones are made, so that the damage is the only
    // thing wrong with them.
    const QByteArray whole = script("<Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph>");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("not XML") << QByteArray("INT. HOUSE - DAY\n\nBob enters.\n");
    QTest::newRow("web page") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>");
    // Cuts after "Ra", in the middle of a text. Everything up to there is well formed, so the
    // error appears only when the input ends.
    QTest::newRow("truncated") << whole.left(whole.indexOf("Rain") + 2);
    QTest::newRow("tags that do not match")
        << script("<Paragraph Type=\"Action\"><Text>Rain.</Paragraph></Text>");
    // What follows is a second root element, and XML allows just one. The script is complete by
    // then, so the reader must go on to the end of the input before it reports success.
    QTest::newRow("text after the root") << whole + "<FinalDraft/>";
    // The byte E9 starts a three-byte sequence in UTF-8, but "<" follows it, so the text cannot be
    // decoded as the header declares.
    QTest::newRow("not UTF-8 as declared") << script("<Paragraph><Text>caf\xE9</Text></Paragraph>");
}

void TestFinalDraftFormat::refusesBrokenFiles() {
    QFETCH(QByteArray, bytes);
    QTextDocument document;
    // The earlier text shows that a failed read leaves the document empty, keeping neither the old
    // content nor the paragraphs read before the error. A caller that still needs the old content
    // must read into another document.
    document.setPlainText(u"Typed before."_s);
    QString error;
    QVERIFY(!FinalDraftFormat::read(bytes, document, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(document.isEmpty(), qPrintable(document.toPlainText()));
    // The reason is optional.
    QVERIFY(!FinalDraftFormat::read(bytes, document, nullptr));
}

// Entities declared outside the file, and a document type definition
// elsewhere, are never read: the file is read without them.
void TestFinalDraftFormat::neverFetchesExternalEntities() {
    // The file has to exist, and its contents have to be on disk, before the reads below.
    // Otherwise the entity could come out empty merely because there was nothing to load, and the
    // test would prove nothing. The directory is removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile secret(dir.filePath(u"secret.txt"_s));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET-7f3a");
    secret.close();
    // The encoded form escapes characters such as spaces, so the path is valid as a system
    // identifier inside the XML.
    const QByteArray secretUrl = QUrl::fromLocalFile(secret.fileName()).toEncoded();

    const QByteArray entity =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [ <!ENTITY secret SYSTEM \"" + secretUrl +
        "\"> ]>\n<FinalDraft DocumentType=\"Script\"><Content><Paragraph Type=\"Action\">"
        "<Text>Before &secret; after</Text></Paragraph></Content></FinalDraft>";
    // The reference yields nothing and is not an error, so the spaces on either side of it meet.
    QCOMPARE(read(entity), QStringList{u"N: Before  after"_s});

    // A parameter entity is used inside the document type definition itself, so a reader that
    // loads it would do so before reaching any script text.
    const QByteArray parameterEntity =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [ <!ENTITY % secret SYSTEM \"" + secretUrl +
        "\"> %secret; ]>\n<FinalDraft><Content><Paragraph Type=\"Action\"><Text>Rain.</Text>"
        "</Paragraph></Content></FinalDraft>";
    QCOMPARE(read(parameterEntity), QStringList{u"N: Rain."_s});

    // The entity in the text is declared nowhere in the file. Since the definition lies elsewhere,
    // that does not stop the reading: the reference yields nothing, while the predefined &amp;
    // still gives its character.
    const QByteArray externalDtd =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft SYSTEM \"file:///etc/passwd\">\n"
        "<FinalDraft><Content><Paragraph Type=\"Action\"><Text>Rain &amp; &root; wind.</Text>"
        "</Paragraph></Content></FinalDraft>";
    QCOMPARE(read(externalDtd), QStringList{u"N: Rain &  wind."_s});
}

// Dual dialogue inside dual dialogue, however deep, is skipped rather than
// followed down.
void TestFinalDraftFormat::readsNestedDualDialogueFlat() {
    // Deep enough that a reader calling itself once per level would be likely to run out of stack.
    // The innermost text must not appear in the result, while the character in the outermost dual
    // dialogue is still read.
    constexpr int kDepth = 100000;
    QByteArray nested;
    for (int i = 0; i < kDepth; ++i)
        nested += "<Paragraph><DualDialogue>";
    nested += "<Paragraph Type=\"Dialogue\"><Text>Deep.</Text></Paragraph>";
    for (int i = 0; i < kDepth; ++i)
        nested += "</DualDialogue></Paragraph>";
    const QByteArray xml = script("<Paragraph><DualDialogue><Paragraph Type=\"Character\"><Text>BOB"
                                  "</Text></Paragraph>" +
                                  nested + "</DualDialogue></Paragraph>");
    QCOMPARE(read(xml), QStringList{u"SC: BOB"_s});
}

void TestFinalDraftFormat::stopsEntityExpansion() {
    // Each level repeats the one below ten times, so a9 stands for 10^9 copies of "lol", three
    // billion characters from a few hundred bytes. The reader has to give up during expansion, not
    // after it.
    QByteArray declarations = "<!ENTITY a0 \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        QByteArray value;
        for (int i = 0; i < 10; ++i)
            value += "&a" + QByteArray::number(level - 1) + ';';
        declarations += "<!ENTITY a" + QByteArray::number(level) + " \"" + value + "\">";
    }
    const QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [" + declarations +
                            "]>\n<FinalDraft><Content><Paragraph><Text>&a9;</Text></Paragraph>"
                            "</Content></FinalDraft>";
    QTextDocument document;
    QString error;
    QVERIFY(!FinalDraftFormat::read(bomb, document, &error));
    QVERIFY(document.isEmpty());
}

void TestFinalDraftFormat::recognisesScripts_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("expected");

    const QByteArray fixture = fileContents(u"lighthouse.fdx"_s);
    // Only the first bytes are passed, so the check has to work on a head that may be cut off
    // anywhere after the root's name.
    QTest::newRow("a file from elsewhere") << fixture.left(200) << true;
    QTest::newRow("written here") << writeFdx({u"N: Rain."_s}).left(120) << true;
    // The three bytes of the mark and the comment have to be skipped to reach the root, and the
    // XML declaration may be missing.
    QTest::newRow("byte order mark and comment")
        << QByteArray("\xEF\xBB\xBF<!-- draft 3 -->\n<FinalDraft DocumentType=\"Script\">") << true;
    QTest::newRow("web page") << QByteArray("<!DOCTYPE html>\n<html><body>") << false;
    // The root's name must match as a whole; comparing only its first letters would accept this
    // one. In the two rows after it the name appears without being a tag.
    QTest::newRow("another root that starts alike") << QByteArray("<FinalDraftNotes/>") << false;
    QTest::newRow("the name in text") << QByteArray("FinalDraft is a format") << false;
    QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi FinalDraft}") << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void TestFinalDraftFormat::recognisesScripts() {
    QFETCH(QByteArray, head);
    QFETCH(bool, expected);
    QCOMPARE(FinalDraftFormat::looksLikeFinalDraft(head), expected);
}

// The include after this line brings in the meta-object code for the class. It is needed because a
// Q_OBJECT class is defined in a source file, and without it the test would not link.
QUILLSTONE_TEST_MAIN(TestFinalDraftFormat)
#include "tst_finaldraftformat.moc"
