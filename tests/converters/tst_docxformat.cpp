// Word documents read and written without LibreOffice: what the editor
// holds comes back from a .docx as it went in, files in the shapes other
// programs write are read, and damaged or hostile files are refused with a
// reason, quickly and in bounded memory.

#include "converters/office/DocxFormat.h"
#include "converters/office/OfficeHeaders.h"
#include "converters/office/OfficeNotes.h"
#include "converters/office/OfficePackage.h"
#include "OfficeDescription.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfWriter.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "TestMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Writes the document and reads the bytes into a fresh one. A failure comes back as a single line
// with the reason, so the caller's QCOMPARE shows it beside the lines it expected.
QStringList roundTrip(const QTextDocument& document) {
    QString error;
    const std::optional<QByteArray> docx = DocxFormat::write(document, &error);
    if (!docx)
        return {u"write failed: "_s + error};
    QTextDocument back;
    if (!DocxFormat::read(*docx, back, &error))
        return {u"read failed: "_s + error};
    return OfficeDescription::describe(back);
}

// The lines with each run that looks as the one before it joined to it.
QStringList withRunsJoined(QStringList lines) {
    static const QRegularExpression sameLooks(u"\\[([^\\]]*)\\]([^\\[]*) \\[\\1\\]"_s);
    for (QString& line : lines) {
        for (QString joined = line; !joined.isEmpty(); line = joined)
            joined = line.contains(sameLooks) ? QString(line).replace(sameLooks, u"[\\1]\\2"_s)
                                              : QString();
    }
    return lines;
}

// A package of the fixture folder's files, each part under its path there.
QByteArray packageOf(const QString& folder) {
    // A fixture file that cannot be opened is left out here without a failure. A misspelt folder
    // therefore shows later, when the reader refuses a package that has no document part.
    QList<OfficePackageWriter::Part> parts;
    const QDir root(QStringLiteral(QUILLSTONE_TEST_DATA) + u"/"_s + folder);
    for (const QString& name : {u"[Content_Types].xml"_s, u"_rels/.rels"_s}) {
        QFile file(root.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            parts.append({name, file.readAll()});
    }
    // entryList does not go into subfolders, which is why the relationships are added by hand
    // below. A fixture with a media folder would need the same.
    const QDir word(root.filePath(u"word"_s));
    for (const QString& name : word.entryList(QDir::Files)) {
        QFile file(word.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            parts.append({u"word/"_s + name, file.readAll()});
    }
    QFile rels(word.filePath(u"_rels/document.xml.rels"_s));
    if (rels.open(QIODevice::ReadOnly))
        parts.append({u"word/_rels/document.xml.rels"_s, rels.readAll()});
    // A failed write gives no bytes, which the reader refuses as not being a zip archive.
    return OfficePackageWriter::write(parts, nullptr).value_or(QByteArray());
}

// The package has neither content types nor relationships, so the reader must find the document by
// its path. It suits tests whose content refers to no other part; styles, headers and pictures
// need a relationships part as well.
QByteArray packageWith(const QByteArray& documentXml) {
    return OfficePackageWriter::write({{u"word/document.xml"_s, documentXml}}, nullptr)
        .value_or(QByteArray());
}

// Declares just the prefixes w and r. Content that uses others, such as wp, a, pic or v, has to
// declare them on its own elements, or the XML is not well-formed.
QByteArray body(const QByteArray& content) {
    return R"(<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>)" +
           content + "</w:body></w:document>";
}

// The relationships part of word/document.xml: id, type and target of each.
QByteArray relationshipsOf(const QList<std::array<const char*, 3>>& relationships) {
    // The type is the last word of the relationship's URI, such as "header" or "image". Nothing is
    // escaped, so the strings must not hold quotes, ampersands or angle brackets.
    QByteArray xml =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const auto& [id, type, target] : relationships)
        xml += QByteArray("<Relationship Id=\"") + id +
               "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
               type + "\" Target=\"" + target + "\"/>";
    return xml + "</Relationships>";
}

// The element is "hdr" for a header and "ftr" for a footer. The part ends with its closing tag and
// nothing after it, which the broken header row of refusesBadInput counts on when it cuts off the
// last three bytes.
QByteArray headerPart(const char* element, const char* text) {
    return QByteArray("<w:") + element +
           R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
           "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p></w:" + element + ">";
}

// A paragraph with a picture between two words, as Word writes one inline.
QByteArray pictureParagraph(const char* id) {
    // The extent is in EMU, 635 to a twip, so the picture is 2000 by 1000 twips. The prefix r of
    // r:embed comes from body, so the paragraph must be placed inside it, and the id must be one
    // that the package's relationships list.
    return QByteArray(
               R"(<w:p><w:r><w:t>Before</w:t></w:r><w:r><w:drawing><wp:inline xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)"
               R"(<wp:extent cx="1270000" cy="635000"/><wp:docPr id="1" name="P"/>)"
               R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData><pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
               R"(<pic:blipFill><a:blip r:embed=")") +
           id +
           R"("/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r><w:r><w:t>after</w:t></w:r></w:p>)";
}

// The document's text as read, with what is said when it is not.
QString textOf(const QByteArray& docx) {
    // toRawText leaves no-break spaces and separators as they are, where toPlainText would replace
    // them. A picture counts as one U+FFFC, and a refusal becomes a text that no row expects.
    QTextDocument document;
    QString error;
    if (!DocxFormat::read(docx, document, &error))
        return u"refused: "_s + error;
    return document.toRawText();
}

} // namespace

// Tests of DocxFormat, run by Qt Test through the private slots. A slot ending in _data fills the
// table of rows for the slot of the same name, which then runs once per row and takes its values
// with QFETCH. The class has no members, so the tests share no state and each builds its own
// documents and packages.
class TestDocxFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readingSaysWhatItLeavesOut_data();
    void readingSaysWhatItLeavesOut();
    void whatTheEditorHoldsComesBack_data();
    void whatTheEditorHoldsComesBack();
    void scriptElementsAreNamedStyles();
    void aScriptStyleChangedElsewhereKeepsItsElement();
    void notesComeBackAsNotes();
    void readsOtherProgramsFiles_data();
    void readsOtherProgramsFiles();
    void whatIsReadGoesOutAsRtf_data();
    void whatIsReadGoesOutAsRtf();
    void headersAreThoseWordShows_data();
    void headersAreThoseWordShows();
    void headersAndPicturesArePartsOfTheirOwn();
    void aPictureWithoutItsFileIsLeftOut_data();
    void aPictureWithoutItsFileIsLeftOut();
    void picturesInOtherShapesAreRead_data();
    void picturesInOtherShapesAreRead();
    void fieldsAreKeptByTheirInstruction_data();
    void fieldsAreKeptByTheirInstruction();
    void cellBordersShadingAndMarginsComeBack_data();
    void cellBordersShadingAndMarginsComeBack();
    void readsTableBordersShadingAndMargins();
    void refusesBadInput_data();
    void refusesBadInput();
    void refusesAZipBomb();
    void libreOfficeReadsTheSameDocument();
};

void TestDocxFormat::whatTheEditorHoldsComesBack_data() {
    // The same rows serve whatIsReadGoesOutAsRtf, so a document added there is tested on both ways
    // out.
    OfficeDescription::addEditorDocuments();
}

// The expected lines come from the document as readRtf made it, not from fixed strings. What the
// RTF reader drops is therefore missing on both sides and does not fail here.
void TestDocxFormat::whatTheEditorHoldsComesBack() {
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    OfficeDescription::readRtf(rtf, document);
    // The page setup is the last line of a description, so it can be replaced by its place. The
    // sizes below are twips, 1440 to the inch: 8.5 by 11 inches, with margins of 1.25 inches at
    // the sides and 1 inch at top and bottom.
    QStringList expected = OfficeDescription::describe(document);
    // A document that does not say is written on the page RTF assumes.
    if (expected.last() == u"page"_s)
        expected.last() = u"page paperw12240 paperh15840 margl1800 margr1800 margt1440 margb1440"_s;
    QCOMPARE(roundTrip(document), expected);
}

// The RTF names no styles, so the writer must work the elements out itself. The character and the
// dialogue have indents of their own, but the scene heading and the action have the same, so
// indents alone cannot tell those two apart.
void TestDocxFormat::scriptElementsAreNamedStyles() {
    QTextDocument document;
    OfficeDescription::readRtf(R"({\rtf1\pard INT. HALL - DAY\par\pard Ada waits.\par)"
                               R"(\pard\li3220 ADA\par\pard\li1420\ri1420 Late.\par})",
                               document);
    const std::optional<QByteArray> docx = DocxFormat::write(document, nullptr);
    QVERIFY(docx);
    OfficePackageReader package;
    QVERIFY(package.open(*docx, nullptr));
    // A part that is not there reads as empty bytes and so fails the checks of its content below.
    const QByteArray styles = package.read(u"word/styles.xml"_s, nullptr).value_or("");
    const QByteArray xml = package.read(u"word/document.xml"_s, nullptr).value_or("");
    // The styles must all be defined even when no paragraph uses them: this document has no
    // parenthetical, no transition and no paragraph of the last, double name.
    for (const char* name : {"Scene Heading", "Action", "Character", "Parenthetical", "Dialogue",
                             "Transition", "Character / Dialogue"})
        QVERIFY2(styles.contains(QByteArray("w:val=\"" + QByteArray(name) + "\"")), name);
    QStringList used;
    // Collects the style ids in document order, which are the names without their spaces. As the
    // whole list is compared, a paragraph without a style fails as surely as one with the wrong
    // style.
    const QRegularExpression styleUse(u"<w:pStyle w:val=\"([^\"]+)\""_s);
    for (const QRegularExpressionMatch& match : styleUse.globalMatch(QString::fromUtf8(xml)))
        used << match.captured(1);
    QCOMPARE(used, (QStringList{u"SceneHeading"_s, u"Action"_s, u"Character"_s, u"Dialogue"_s}));
}

// The style's id is "Dia" and just its name says Dialogue, so the reader has to go by the name.
// The indents of 500 the style brings must give way to the element's own 1420 on both sides.
void TestDocxFormat::aScriptStyleChangedElsewhereKeepsItsElement() {
    // Someone widened the Dialogue style in another program: the paragraph
    // still comes back as dialogue.
    QList<OfficePackageWriter::Part> parts = {
        {u"word/document.xml"_s,
         body(R"(<w:p><w:pPr><w:pStyle w:val="Dia"/></w:pPr><w:r><w:t>Late.</w:t></w:r></w:p>)")},
        {u"word/styles.xml"_s,
         R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
         R"(<w:style w:type="paragraph" w:styleId="Dia"><w:name w:val="Dialogue"/>)"
         R"(<w:pPr><w:ind w:left="500" w:right="500"/></w:pPr></w:style></w:styles>)"},
        {u"word/_rels/document.xml.rels"_s,
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"},
    };
    QTextDocument document;
    QString error;
    QVERIFY2(DocxFormat::read(*OfficePackageWriter::write(parts, nullptr), document, &error),
             qPrintable(error));
    const TextFormat::Indents indents = TextFormat::indentsOf(document.begin().blockFormat());
    QCOMPARE(indents.firstIndent, 1420);
    QCOMPARE(indents.offset, 0);
    QCOMPARE(indents.rightIndent, 1420);
}

// Footnotes and endnotes go out as Word's own, numbered by Word, and come
// back as the marks and notes the editor keeps.
void TestDocxFormat::notesComeBackAsNotes() {
    QTextDocument document;
    OfficeDescription::readRtf(OfficeDescription::notesRtf(), document);
    const QStringList expected = OfficeDescription::notesOf(document);
    // Guards the comparison further down: had the RTF given no notes, two empty lists would agree
    // and the test would prove nothing.
    QCOMPARE(expected.size(), 4);
    const std::optional<QByteArray> docx = DocxFormat::write(document, nullptr);
    QVERIFY(docx);
    OfficePackageReader package;
    QVERIFY(package.open(*docx, nullptr));
    // Looks at the raw XML, where the ampersand of "Wet & cold." has to be escaped. This also
    // shows that the notes are in parts of their own, which reading back alone would not.
    QVERIFY(
        package.read(u"word/footnotes.xml"_s, nullptr).value_or("").contains("Wet &amp; cold."));
    QVERIFY(package.read(u"word/endnotes.xml"_s, nullptr).value_or("").contains("See the log."));
    QTextDocument back;
    QString error;
    QVERIFY2(DocxFormat::read(*docx, back, &error), qPrintable(error));
    QCOMPARE(OfficeDescription::notesOf(back), expected);
    // The marks of the notes are characters of the text, so a mark lost, doubled or moved among
    // the words shows here.
    QCOMPARE(back.toPlainText(), document.toPlainText());
}

// Files in the shapes Word, pandoc, python-docx and Google Docs write them
// (styles for everything, lists through styles, direct formatting on every
// run, settings turned off one by one) read with the words, runs and
// paragraph layout each shows, and come back the same from a file of ours.
void TestDocxFormat::readsOtherProgramsFiles_data() {
    QTest::addColumn<QString>("folder");
    // The name leads to two things under the test data: the folder with the package's files and,
    // beside it, the expected lines, as in "word-like" and "word-like.expected.txt". A new program
    // needs both.
    QTest::newRow("Word") << u"word-like"_s;
    QTest::newRow("pandoc") << u"pandoc-like"_s;
    QTest::newRow("python-docx") << u"python-docx-like"_s;
    QTest::newRow("Google Docs") << u"google-docs-like"_s;
}

void TestDocxFormat::readsOtherProgramsFiles() {
    QFETCH(QString, folder);
    QTextDocument document;
    QString error;
    QVERIFY2(DocxFormat::read(packageOf(folder), document, &error), qPrintable(error));
    // A file of expected lines that cannot be opened gives an empty list, which fails the
    // comparison. Empty lines are skipped, so the newline at the end of the file does no harm.
    const QStringList expected = [&folder] {
        QFile file(QStringLiteral(QUILLSTONE_TEST_DATA) + u"/"_s + folder + u".expected.txt"_s);
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
    }();
    QCOMPARE(OfficeDescription::describe(document), expected);
    // Runs the file kept apart that look the same are one run of ours.
    QCOMPARE(withRunsJoined(roundTrip(document)), withRunsJoined(expected));
}

// What a Word file brings (headers, footers, pictures among it) is what
// saving it as RTF writes: the RTF reads back the same.
void TestDocxFormat::whatIsReadGoesOutAsRtf_data() {
    OfficeDescription::addEditorDocuments();
}

// The path is RTF, document, .docx, document, RTF, document. The last two documents are compared,
// not the first and the last, so something lost in the .docx step fails
// whatTheEditorHoldsComesBack and not this test.
void TestDocxFormat::whatIsReadGoesOutAsRtf() {
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    OfficeDescription::readRtf(rtf, document);
    QTextDocument fromWord;
    QString error;
    QVERIFY2(DocxFormat::read(DocxFormat::write(document, nullptr).value(), fromWord, &error),
             qPrintable(error));
    QTextDocument fromRtf;
    OfficeDescription::readRtf(RtfWriter::write(fromWord), fromRtf);
    QCOMPARE(OfficeDescription::describe(fromRtf), OfficeDescription::describe(fromWord));
}

// A first page's header shows only where the section says so (w:titlePg),
// and even pages' only where the settings do (w:evenAndOddHeaders).
void TestDocxFormat::headersAreThoseWordShows_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("headers");
    // Names a header or footer for all three kinds of page. The rows then differ in what switches
    // the first and even pages on, so a reference alone must not be enough to show one.
    const QByteArray references = R"(<w:headerReference w:type="default" r:id="h1"/>)"
                                  R"(<w:headerReference w:type="first" r:id="h2"/>)"
                                  R"(<w:footerReference w:type="even" r:id="h3"/>)";
    const QByteArray evenApart =
        R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<w:evenAndOddHeaders/></w:settings>)";
    QTest::newRow("default alone") << references << QByteArray() << QStringList{u"all: Odd"_s};
    // titlePg stands in the section itself, while the switch for even pages is in the settings
    // part. Here the footer for even pages therefore stays out.
    QTest::newRow("first page") << references + "<w:titlePg/>" << QByteArray()
                                << QStringList{u"all: Odd"_s, u"first: Title"_s};
    QTest::newRow("even pages") << references << evenApart
                                << QStringList{u"all: Odd"_s, u"even: Even"_s};
    // The element is there but its value is 0, so its mere presence must not count as on. The even
    // pages' footer still shows, as its switch is separate.
    QTest::newRow("first page turned off") << references + R"(<w:titlePg w:val="0"/>)" << evenApart
                                           << QStringList{u"all: Odd"_s, u"even: Even"_s};
    // The relationship exists but its target, header9.xml, is not in the package. The file still
    // opens, and the header of the earlier section does not come back in its place: the section's
    // own reference replaces it even when it leads nowhere.
    QTest::newRow("missing part") << QByteArray(
                                         R"(<w:headerReference w:type="default" r:id="gone"/>)")
                                  << QByteArray() << QStringList();
    // The last section names no default header and so takes over "Odd" from the one before. The
    // earlier section's titlePg is not taken over, so the first page's header does not show.
    QTest::newRow("first page of an earlier section")
        << QByteArray(R"(<w:headerReference w:type="first" r:id="h2"/>)") << QByteArray()
        << QStringList{u"all: Odd"_s};
    // The section's own default header replaces the one it would have taken over, so "Title"
    // stands alone.
    QTest::newRow("a later section's own")
        << QByteArray(R"(<w:headerReference w:type="default" r:id="h2"/>)") << QByteArray()
        << QStringList{u"all: Title"_s};
}

void TestDocxFormat::headersAreThoseWordShows() {
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, headers);
    // A section ends with the paragraph that holds its sectPr, so the text "one" is a section by
    // itself, with a default header and titlePg. The row's content goes into the sectPr at the end
    // of the body, which belongs to the last section.
    const QByteArray earlierSection =
        R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="h1"/><w:titlePg/></w:sectPr>)"
        R"(</w:pPr><w:r><w:t>one</w:t></w:r></w:p>)";
    QList<OfficePackageWriter::Part> parts = {
        {u"word/document.xml"_s, body(earlierSection + "<w:sectPr>" + section + "</w:sectPr>")},
        {u"word/_rels/document.xml.rels"_s, relationshipsOf({{"h1", "header", "header1.xml"},
                                                             {"h2", "header", "header2.xml"},
                                                             {"h3", "footer", "footer1.xml"},
                                                             {"gone", "header", "header9.xml"},
                                                             {"s", "settings", "settings.xml"}})},
        {u"word/header1.xml"_s, headerPart("hdr", "Odd")},
        {u"word/header2.xml"_s, headerPart("hdr", "Title")},
        {u"word/footer1.xml"_s, headerPart("ftr", "Even")},
    };
    // The relationship to the settings is listed in any case, so rows without settings also show
    // that the reader gets by when that part is absent.
    if (!settings.isEmpty())
        parts.append({u"word/settings.xml"_s, settings});
    QTextDocument document;
    QString error;
    QVERIFY2(DocxFormat::read(OfficePackageWriter::write(parts, nullptr).value(), document, &error),
             qPrintable(error));
    QStringList read;
    for (const OfficeHeaders::Part& part : OfficeHeaders::partsOf(document)) {
        // Indexed by the number of the part's pages value, so the order of the names must follow
        // that of the enumeration.
        static const char* const pages[] = {"all", "first", "even"};
        read << QString::fromLatin1(pages[int(part.pages)]) + u": "_s + part.content->toPlainText();
    }
    QCOMPARE(read, headers);
}

// Word finds a header and a picture only through their relationships and
// content types; a picture of a header is the header's own, a note in it is
// left out (see whatWillBeLost).
void TestDocxFormat::headersAndPicturesArePartsOfTheirOwn() {
    QTextDocument document;
    // \header is for all pages and \footerf for the first page alone, which is why the first type
    // and titlePg are expected below. The header holds a PNG and a footnote, the body a JPEG, so
    // that each picture can be told by its kind.
    OfficeDescription::readRtf("{\\rtf1{\\header\\pard " +
                                   OfficeDescription::pictureRtf("PNG", 600, 300) +
                                   " Head{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} N.}"
                                   "\\par}{\\footerf\\pard Foot\\par}\\pard Body " +
                                   OfficeDescription::pictureRtf("JPEG", 600, 300) + "\\par}",
                               document);
    const std::optional<QByteArray> docx = DocxFormat::write(document, nullptr);
    QVERIFY(docx);
    OfficePackageReader package;
    QVERIFY(package.open(*docx, nullptr));
    const auto part = [&package](const QString& name) {
        return package.read(name, nullptr).value_or(QByteArray());
    };
    const QByteArray types = part(u"[Content_Types].xml"_s);
    QVERIFY(types.contains(R"(Extension="png" ContentType="image/png")"));
    QVERIFY(types.contains(R"(Extension="jpeg" ContentType="image/jpeg")"));
    QVERIFY(types.contains(R"(PartName="/word/header1.xml")"));
    // Headers and footers share one count: the header is number 1, so the footer that follows it
    // is number 2.
    QVERIFY(types.contains(R"(PartName="/word/footer2.xml")"));
    const QByteArray rels = part(u"word/_rels/document.xml.rels"_s);
    QVERIFY(rels.contains(R"(relationships/header" Target="header1.xml")"));
    QVERIFY(rels.contains(R"(relationships/image" Target="media/image1.jpeg")"));
    // Ids in a header are looked up in the header's own relationships, not in the document's. The
    // picture's name begins with the header's, which keeps it apart from the body's image1.
    QVERIFY(part(u"word/_rels/header1.xml.rels"_s)
                .contains(R"(relationships/image" Target="media/header1-image1.png")"));
    // Compares the bytes, so the writer has to store the picture's file as it was and not encode
    // it again.
    QCOMPARE(part(u"word/media/image1.jpeg"_s), OfficeDescription::pictureFile("JPEG"));
    // Word has no notes in a header: a kept one refers to no note there.
    QVERIFY(!part(u"word/header1.xml"_s).contains("footnoteReference"));
    // The one note in the document is the header's, which is left out. With no note in the body
    // there must be no footnotes part at all.
    QVERIFY(!package.contains(u"word/footnotes.xml"_s));
    QCOMPARE(part(u"word/media/header1-image1.png"_s), OfficeDescription::pictureFile("PNG"));
    const QByteArray xml = part(u"word/document.xml"_s);
    QVERIFY(xml.contains(R"(<w:headerReference w:type="default" r:id=")"));
    QVERIFY(xml.contains(R"(<w:footerReference w:type="first" r:id=")"));
    QVERIFY(xml.contains("<w:titlePg/>"));
    // 600 by 300 twips at 635 EMU each make 381000 by 190500.
    QVERIFY(xml.contains(R"(<wp:extent cx="381000" cy="190500"/>)"));
}

// A picture whose file is missing, damaged or of a kind the editor keeps no
// picture of is left out; the words around it open as they are.
void TestDocxFormat::aPictureWithoutItsFileIsLeftOut_data() {
    QTest::addColumn<QByteArray>("relationships");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    // The id "p" must be the one the test hands to pictureParagraph, or no row would find its
    // picture.
    const QByteArray toMedia = relationshipsOf({{"p", "image", "media/image1.png"}});
    const QByteArray png = OfficeDescription::pictureFile("PNG");
    // The row where all is well. Without it the others could pass simply because no picture was
    // ever read.
    QTest::newRow("a PNG") << toMedia << png << u"Before\uFFFCafter"_s;
    // The picture is in the package, but under another name than the relationship gives. The
    // reader must not fall back on whatever file it finds in the media folder.
    QTest::newRow("missing file") << relationshipsOf({{"p", "image", "media/gone.png"}}) << png
                                  << u"Beforeafter"_s;
    QTest::newRow("no relationship") << QByteArray() << png << u"Beforeafter"_s;
    // From the word folder this target climbs above the root of the package. It names no part
    // there, so the picture is left out in the same way as one whose file is missing.
    QTest::newRow("target outside the package")
        << relationshipsOf({{"p", "image", "../../etc/passwd"}}) << png << u"Beforeafter"_s;
    // Half of the file still begins like a PNG, so a look at its first bytes is not enough to take
    // it for a picture.
    QTest::newRow("damaged PNG") << toMedia << png.left(png.size() / 2) << u"Beforeafter"_s;
    // The bytes begin with the signature of a GIF although the part is named .png, so neither the
    // name nor the first bytes make it a picture.
    QTest::newRow("not a picture")
        << toMedia << QByteArray("GIF89a but not really") << u"Beforeafter"_s;
    // The length is given because the bytes include zeros: read as a C string they would end after
    // the first byte.
    QTest::newRow("a metafile") << toMedia << QByteArray("\x01\x00\x09\x00\x00\x03", 6)
                                << u"Beforeafter"_s;
}

void TestDocxFormat::aPictureWithoutItsFileIsLeftOut() {
    QFETCH(QByteArray, relationships);
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QList<OfficePackageWriter::Part> parts = {{u"word/document.xml"_s, body(pictureParagraph("p"))},
                                              {u"word/media/image1.png"_s, file}};
    // An empty value means no relationships part at all, which is not the same as a part that
    // lists nothing.
    if (!relationships.isEmpty())
        parts.append({u"word/_rels/document.xml.rels"_s, relationships});
    QCOMPARE(textOf(OfficePackageWriter::write(parts, nullptr).value()), text);
}

// A floating picture, an older VML one, and one Word gives as a choice with
// a fallback (the same picture twice) each stand once where they are, at
// their size.
void TestDocxFormat::picturesInOtherShapesAreRead_data() {
    QTest::addColumn<QByteArray>("picture");
    // The shape's own size of 1 by 1 is there to mislead: the size must come from wp:extent, which
    // again makes 2000 by 1000 twips.
    const QByteArray drawing =
        R"(<w:drawing><wp:anchor xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" behindDoc="0">)"
        R"(<wp:simplePos x="0" y="0"/><wp:extent cx="1270000" cy="635000"/>)"
        R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData>)"
        R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:blipFill>)"
        R"(<a:blip r:embed="p"/></pic:blipFill><pic:spPr><a:xfrm><a:ext cx="1" cy="1"/></a:xfrm>)"
        R"(</pic:spPr></pic:pic></a:graphicData></a:graphic></wp:anchor></w:drawing>)";
    // VML gives the size in points within the style. At 20 twips to the point, 100 by 50 points
    // are the same 2000 by 1000, so one expected line serves all the rows.
    const QByteArray vml =
        R"(<w:pict><v:shape xmlns:v="urn:schemas-microsoft-com:vml" style="position:absolute;width:100pt;height:50pt">)"
        R"(<v:imagedata r:id="p"/></v:shape></w:pict>)";
    QTest::newRow("floating") << drawing;
    QTest::newRow("VML") << vml;
    // Both branches hold the same picture, and a reader that followed both would put it into the
    // text twice.
    QTest::newRow("choice and fallback")
        << R"(<mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"><mc:Choice Requires="wps">)" +
               drawing + "</mc:Choice><mc:Fallback>" + vml + "</mc:Fallback></mc:AlternateContent>";
}

void TestDocxFormat::picturesInOtherShapesAreRead() {
    QFETCH(QByteArray, picture);
    const QByteArray png = OfficeDescription::pictureFile("PNG");
    const QList<OfficePackageWriter::Part> parts = {
        {u"word/document.xml"_s, body(R"(<w:p><w:r><w:t>Before</w:t></w:r><w:r>)" + picture +
                                      R"(</w:r><w:r><w:t>after</w:t></w:r></w:p>)")},
        {u"word/_rels/document.xml.rels"_s, relationshipsOf({{"p", "image", "media/a.png"}})},
        {u"word/media/a.png"_s, png}};
    QTextDocument document;
    QString error;
    QVERIFY2(DocxFormat::read(OfficePackageWriter::write(parts, nullptr).value(), document, &error),
             qPrintable(error));
    // The line has the paragraph's layout before the first " | ", so this compares the runs alone.
    // The picture shows its kind, its size in twips and the first eight digits of its MD5, so
    // changed bytes fail as well as a changed size.
    QCOMPARE(OfficeDescription::describe(document).first().section(u" | "_s, 1),
             u"[]Before [PNG 2000x1000 "_s +
                 QString::fromLatin1(
                     QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex().left(8)) +
                 u"]\uFFFC []after"_s);
}

// A field's result is kept with its instruction, so that a page number
// goes on counting and saving writes the field back; what the instruction
// part shows (a nested field's result in it) is no text.
void TestDocxFormat::fieldsAreKeptByTheirInstruction_data() {
    QTest::addColumn<QByteArray>("runs");
    QTest::addColumn<QString>("described");
    // Marks the three points of a field written over several runs: "begin" before the instruction,
    // "separate" between it and the result, and "end" after the result.
    const auto character = [](const char* type) -> QByteArray {
        return QByteArray(R"(<w:r><w:fldChar w:fldCharType=")") + type + R"("/></w:r>)";
    };
    const auto instruction = [](const char* text) -> QByteArray {
        return QByteArray(R"(<w:r><w:instrText xml:space="preserve">)") + text +
               "</w:instrText></w:r>";
    };
    QTest::newRow("simple field")
        << QByteArray(R"(<w:r><w:t xml:space="preserve">Page </w:t></w:r>)"
                      R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>3</w:t></w:r></w:fldSimple>)")
        << u"[]Page  [field=PAGE]3"_s;
    // The result has two looks, so it becomes two runs, and both carry the field. The text after
    // the end carries it no longer, and the spaces around the instruction are gone.
    QTest::newRow("result across runs")
        << character("begin") + instruction(" NUMPAGES ") + character("separate") +
               R"(<w:r><w:rPr><w:b/></w:rPr><w:t>1</w:t></w:r><w:r><w:t>2</w:t></w:r>)" +
               character("end") + R"(<w:r><w:t xml:space="preserve"> pages</w:t></w:r>)"
        << u"[field=NUMPAGES,b]1 [field=NUMPAGES]2 [] pages"_s;
    // PAGE and its result 1 lie between the outer field's begin and separate, so they are neither
    // text nor part of its instruction. What is left, "IF " and " = 1 "first"", joins with two
    // spaces in the middle, which come out as one.
    QTest::newRow("field in an instruction")
        << character("begin") + instruction("IF ") + character("begin") + instruction("PAGE") +
               character("separate") + R"(<w:r><w:t>1</w:t></w:r>)" + character("end") +
               instruction(R"( = 1 "first")") + character("separate") +
               R"(<w:r><w:t>first</w:t></w:r>)" + character("end")
        << u"[field=IF = 1 \"first\"]first"_s;
    // The paragraph ends while the field is still open. What was read of the result keeps its
    // instruction and is not dropped.
    QTest::newRow("never ended") << character("begin") + instruction("PAGE") +
                                        character("separate") + R"(<w:r><w:t>9</w:t></w:r>)"
                                 << u"[field=PAGE]9"_s;
}

void TestDocxFormat::fieldsAreKeptByTheirInstruction() {
    QFETCH(QByteArray, runs);
    QFETCH(QString, described);
    QTextDocument document;
    QString error;
    QVERIFY2(DocxFormat::read(packageWith(body("<w:p>" + runs + "</w:p>")), document, &error),
             qPrintable(error));
    QCOMPARE(OfficeDescription::describe(document).first().section(u" | "_s, 1), described);
    // Written, the same text is the result of the same fields.
    const auto fieldRuns = [](const QString& line) {
        // Takes the field and the text of each run and passes over the looks:
        // "[field=NUMPAGES,b]1" becomes "field=NUMPAGES:1", and a run outside a field such as "[]
        // pages" becomes ": pages". A look that changes on the way is therefore no failure here.
        static const QRegularExpression run(u"\\[(field=[^,\\]]*)?[^\\]]*\\]([^\\[]*)"_s);
        QStringList found;
        for (const QRegularExpressionMatch& match : run.globalMatch(line.section(u" | "_s, 1)))
            found << match.captured(1) + u':' + match.captured(2);
        return found;
    };
    QCOMPARE(fieldRuns(roundTrip(document).first()),
             fieldRuns(OfficeDescription::describe(document).first()));
}

// A table's cells come back drawn as they were: the padding the editor
// lays them out with (written as cell margins, so other programs wrap the
// text where the editor does), their borders and their shading.
void TestDocxFormat::cellBordersShadingAndMarginsComeBack_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("margins"); // the table's, as written
    // The entry before the first semicolon is the automatic colour, number 0. So \brdrcf1 is the
    // red of 200, 0, 0 and \clcbpat2 the pale 230, 230, 250.
    const QByteArray colours =
        R"({\rtf1{\colortbl;\red200\green0\blue0;\red230\green230\blue250;})";
    // The two cells have different borders, between them one on each side and four styles, so
    // sides that are swapped or styles that are mixed up show. \trgaph144 pads the cells by 144
    // twips left and right and by nothing above and below, as the margins expected here say.
    QTest::newRow("row gap, borders, shading")
        << colours + R"(\trowd\trgaph144\clbrdrt\brdrs\brdrw10\clbrdrb\brdrdb\brdrw30\brdrcf1)"
                     R"(\clcbpat2\cellx2000\clbrdrl\brdrdot\brdrw15\clbrdrr\brdrdash\brdrw20)"
                     R"(\cellx4000\pard\intbl a\cell b\cell\row\pard after\par})"
        << QByteArray(
               R"(<w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="144" w:type="dxa"/>)"
               R"(<w:bottom w:w="0" w:type="dxa"/><w:right w:w="144" w:type="dxa"/></w:tblCellMar>)");
    // A gap of 0 must be written out as 0. If the margins were left out, a reader would take
    // Word's own of 108 twips at the sides and the narrow column would wrap its words elsewhere.
    // The expected text stops after the left margin, which is enough to show that.
    QTest::newRow("no gap, no borders")
        << colours + R"(\trowd\trgaph0\cellx3000\pard\intbl narrow column words\cell\row})"
        << QByteArray(
               R"(<w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="0" w:type="dxa"/>)");
}

void TestDocxFormat::cellBordersShadingAndMarginsComeBack() {
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, margins);
    QTextDocument document;
    OfficeDescription::readRtf(rtf, document);
    const QStringList expected = OfficeDescription::cellLooksOf(document);
    // Makes sure there are cells to compare, as two empty lists would be equal.
    QVERIFY(!expected.isEmpty());
    const std::optional<QByteArray> docx = DocxFormat::write(document, nullptr);
    QVERIFY(docx);
    OfficePackageReader package;
    QVERIFY(package.open(*docx, nullptr));
    // Looks into the XML as well, since reading back shows just that our own reader understands
    // our writer, not that the margins are where other programs expect them.
    QVERIFY(package.read(u"word/document.xml"_s, nullptr).value_or("").contains(margins));
    QTextDocument back;
    QString error;
    QVERIFY2(DocxFormat::read(*docx, back, &error), qPrintable(error));
    QCOMPARE(OfficeDescription::cellLooksOf(back), expected);
}

// The table's borders frame it and part its cells; a cell's own border,
// shading and margins win over the table's; margins not given are Word's.
// Border styles by Qt's numbers: 1 dotted, 2 dashed, 3 solid, 4 double.
void TestDocxFormat::readsTableBordersShadingAndMargins() {
    // Two rows of two cells, so that each cell has two sides on the frame and two on the inner
    // lines. The last cell of the first row turns its top border off and brings margins and a fill
    // of its own; the one below it has the fill "auto", which must come out as no background.
    const QByteArray table =
        R"(<w:tbl><w:tblPr><w:tblBorders><w:top w:val="single" w:sz="8" w:color="FF0000"/>)"
        R"(<w:left w:val="single" w:sz="4"/><w:bottom w:val="double" w:sz="12"/>)"
        R"(<w:right w:val="nil"/><w:insideH w:val="dotted" w:sz="4"/><w:insideV w:val="dashed" w:sz="6"/>)"
        R"(</w:tblBorders><w:tblCellMar><w:left w:w="72" w:type="dxa"/></w:tblCellMar></w:tblPr>)"
        R"(<w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid>)"
        R"(<w:tr><w:tc><w:p/></w:tc><w:tc><w:tcPr><w:tcBorders><w:top w:val="nil"/></w:tcBorders>)"
        R"(<w:shd w:val="clear" w:color="auto" w:fill="FFFF00"/><w:tcMar><w:top w:w="40" w:type="dxa"/>)"
        R"(<w:end w:w="200" w:type="dxa"/></w:tcMar></w:tcPr><w:p/></w:tc></w:tr>)"
        R"(<w:tr><w:tc><w:p/></w:tc><w:tc><w:tcPr><w:shd w:val="clear" w:fill="auto"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl><w:p/>)";
    QTextDocument document;
    QString error;
    QVERIFY2(DocxFormat::read(packageWith(body(table)), document, &error), qPrintable(error));
    // Padding and borders are listed as top, left, bottom, right, a border as style, width and
    // colour, and "-" is none. Cell 0,1 takes 40 and 200 from its own margins, 72 from the table's
    // and 0 as nobody gives a bottom one. Its top is off by its own nil, its left is the dashed
    // inner line, its bottom the dotted one, and its right is off by the table's nil.
    QCOMPARE(
        OfficeDescription::cellLooksOf(document),
        (QStringList{
            u"cell 0,0 pad 0/72/0/108 border 3/8/#ff0000 3/5/#000000 1/5/#000000 2/6/#000000 bg -"_s,
            u"cell 0,1 pad 40/72/0/200 border - 2/6/#000000 1/5/#000000 - bg #ffff00"_s,
            u"cell 1,0 pad 0/72/0/108 border 1/5/#000000 3/5/#000000 4/12/#000000 2/6/#000000 bg -"_s,
            u"cell 1,1 pad 0/72/0/108 border 1/5/#000000 2/6/#000000 4/12/#000000 - bg -"_s}));
}

void TestDocxFormat::refusesBadInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // A sound document, here to be cut short: half of it fails because of the cut and not because
    // of its content.
    const QByteArray good = packageWith(body("<w:p><w:r><w:t>x</w:t></w:r></w:p>"));
    QTest::newRow("plain text") << QByteArray("Dear diary,\n") << u"not a zip archive"_s;
    QTest::newRow("empty file") << QByteArray() << u"not a zip archive"_s;
    // A zip archive has its directory at the end, so the first half of one cannot be told from any
    // other bytes and gives the same reason as plain text.
    QTest::newRow("cut short") << good.left(good.size() / 2) << u"not a zip archive"_s;
    QTest::newRow("no document part")
        << OfficePackageWriter::write({{u"word/styles.xml"_s, "<w:styles/>"}}, nullptr).value()
        << u"word/document.xml is missing"_s;
    // The run is closed before the text inside it, so the tags cross.
    QTest::newRow("broken XML") << packageWith(body("<w:p><w:r><w:t>x</w:r></w:p>"))
                                << u"not well-formed"_s;
    // Each entity is ten of the one before: a is 10 characters, b 100, c 1000, d 10000 and e
    // 100000, so the six in the text would make 600000. The expected reason is the document type
    // itself, not the size.
    QTest::newRow("XML bomb")
        << packageWith(
               R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">)"
               R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">)"
               R"(<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;"><!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">]>)"
               R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
               R"(<w:body><w:p><w:r><w:t>&e;&e;&e;&e;&e;&e;</w:t></w:r></w:p></w:body></w:document>)")
        << u"declares a document type"_s;
    // The entity names a file outside the package. The reason is the same as above, so it is the
    // declaration that is refused, whatever the entity stands for.
    QTest::newRow("external entity")
        << packageWith(
               R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/passwd">]>)"
               R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
               R"(<w:body><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:body></w:document>)")
        << u"declares a document type"_s;
    // Cutting three bytes leaves "</w:h" at the end. A header that is there but broken refuses the
    // whole document, whereas headersAreThoseWordShows has one that is absent and is passed over.
    // The reason must name the part, or the user could not tell where the damage is.
    QTest::newRow("broken header")
        << OfficePackageWriter::write(
               {{u"word/document.xml"_s,
                 body(
                     R"(<w:p/><w:sectPr><w:headerReference w:type="default" r:id="h"/></w:sectPr>)")},
                {u"word/_rels/document.xml.rels"_s,
                 relationshipsOf({{"h", "header", "header1.xml"}})},
                {u"word/header1.xml"_s, headerPart("hdr", "Head").chopped(3)}},
               nullptr)
               .value()
        << u"word/header1.xml is not well-formed XML"_s;
    // The links are not closed, so the XML is broken too. As the reason must be the depth, the
    // limit has to stop the reader on the way down, before it comes to the closing tag that does
    // not match.
    QTest::newRow("nested beyond any document")
        << packageWith(body("<w:p>" + QByteArray("<w:hyperlink>").repeated(100000) + "</w:p>"))
        << u"nest more than 200 deep"_s;
    QList<OfficePackageWriter::Part> many;
    // Runs up to and including the limit, which makes one entry more than is allowed. The entries
    // are empty, so neither their size nor their content can be the reason.
    for (int index = 0; index <= OfficePackageReader::kMaxEntries; ++index)
        many.append({u"f%1"_s.arg(index), {}});
    QTest::newRow("too many entries")
        << OfficePackageWriter::write(many, nullptr).value() << u"entries, more than"_s;
}

void TestDocxFormat::refusesBadInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTextDocument document;
    // The document has text beforehand so that the last check can show that a refused file leaves
    // it as it was. A reader that cleared the document first, or filled it while still finding
    // faults, would fail.
    document.setPlainText(u"kept"_s);
    QString error;
    QVERIFY(!DocxFormat::read(bytes, document, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(document.toPlainText(), u"kept"_s);
}

void TestDocxFormat::refusesAZipBomb() {
    // A document part that unpacks to more than the cap from a few hundred
    // kilobytes is refused before it is all in memory.
    QByteArray huge = body("<w:p><w:r><w:t>");
    // The letters alone reach the cap exactly, and the tags around them take the part over it.
    huge.append(QByteArray(OfficePackageReader::kMaxPartSize, 'a'));
    huge.append("</w:t></w:r></w:p>");
    const QByteArray bomb = packageWith(huge);
    // Lets go of the unpacked text before the reading starts; from here on just the packed bytes
    // are needed.
    huge.clear();
    huge.squeeze();
    // Shows that the package itself stays under 4 MiB, so it is what it unpacks to that must be
    // refused.
    QVERIFY(bomb.size() < 4 * 1024 * 1024);
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    QString error;
    QVERIFY(!DocxFormat::read(bomb, document, &error));
    QVERIFY2(error.contains(u"unpacks to more than"_s), qPrintable(error));
    // The timer was started after the package was made, so this is the time of the refused read
    // alone, in milliseconds.
    QVERIFY(timer.elapsed() < 20000);
}

// LibreOffice opens what is written with the same paragraphs, words, runs,
// layout, picture, header and footer: its own .docx of the file reads back here as ours did.
void TestDocxFormat::libreOfficeReadsTheSameDocument() {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    // The footer's page number is a field LibreOffice counts itself: the
    // last of the two pages, whose footer it keeps, is page 2.
    QTextDocument document;
    // Holds one of each thing to compare: bold, italic and underlined words, a hanging indent with
    // space around it, two script elements, a table, a page break, a picture, a header and a
    // footer with a field. \pagebb puts the last paragraph on a second page.
    OfficeDescription::readRtf(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Liberation Serif;}}\pard\qc\b Title\b0\par)"
        R"(\pard\fi-360\li1080\sb120\sa240 Some {\i italic} and {\ul underlined} words.\par)"
        R"(\pard\li3220 ADA\par\pard\li1420\ri1420 It will hold.\par)"
        R"(\trowd\trgaph30\clbrdrb\brdrs\brdrw20\cellx3000\cellx6000\pard\intbl a\cell b\cell\row\pard\pagebb end )" +
            OfficeDescription::pictureRtf("PNG", 900, 600) +
            R"(\par{\header\pard\qr Draft {\i two}\par}{\footer\pard\qc Acme page {\field{\*\fldinst PAGE }{\fldrslt 2}}\par}})",
        document);
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"ours.docx"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(DocxFormat::write(document, nullptr).value());
    // Closed before the other program starts, so that the whole file is on disk when it is read.
    file.close();
    QProcess process;
    // The profile lies in the temporary folder, so the run neither depends on the user's own
    // settings nor meets a LibreOffice that is already open. The result goes to a folder of its
    // own, as it has the same name as the input and would otherwise replace it.
    process.start(soffice,
                  {u"--headless"_s, u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s),
                   u"--convert-to"_s, u"docx:MS Word 2007 XML"_s, u"--outdir"_s,
                   dir.filePath(u"out"_s), path});
    // Waits for up to three minutes. The exit code is not looked at: a conversion that made no
    // file shows when the result cannot be opened below.
    QVERIFY(process.waitForFinished(180000));
    QFile converted(dir.filePath(u"out/ours.docx"_s));
    QVERIFY(converted.open(QIODevice::ReadOnly));
    QTextDocument back;
    QString error;
    QVERIFY2(DocxFormat::read(converted.readAll(), back, &error), qPrintable(error));
    QStringList theirs = OfficeDescription::describe(back);
    QStringList ours = OfficeDescription::describe(document);
    // LibreOffice keeps the page in its own units, and so column widths and
    // margins may come back a twip apart; the text, runs and layout agree.
    for (QStringList* lines : {&theirs, &ours}) {
        // The page setup is the last line of both descriptions. For a table, what follows
        // "columns" is cut off, so its first words are still compared but the widths are not.
        lines->removeLast();
        lines->replaceInStrings(QRegularExpression(u"^(table \\S+) columns.*"_s), u"\\1"_s);
    }
    QCOMPARE(theirs, ours);
    // Its cells keep their margins, so it wraps their text where the editor does.
    QCOMPARE(OfficeDescription::cellLooksOf(back), OfficeDescription::cellLooksOf(document));
}

void TestDocxFormat::readingSaysWhatItLeavesOut_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    // Holds the expected notes in order, as the reader gives them.
    QTest::addColumn<QStringList>("leftOut");
    // The list must stay empty for a document that loses nothing, or the user would be warned for
    // no reason.
    QTest::newRow("plain") << QByteArray("<w:p><w:r><w:t>Words.</w:t></w:r></w:p>") << u"Words."_s
                           << QStringList();
    // One comment leaves three elements in the text: its start, its end and its reference. They
    // count as one kind of loss and are noted once, and the words between them stay.
    QTest::newRow("a comment")
        << QByteArray("<w:p><w:commentRangeStart w:id=\"0\"/><w:r><w:t>Seen</w:t></w:r>"
                      "<w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r>"
                      "</w:p>")
        << u"Seen"_s << QStringList{u"comments"_s};
    // The inserted "new" stays and the deleted "old" goes, which gives "A new word"; the newline
    // is from the second paragraph, which has just the comment's reference. An insertion and a
    // deletion make a single entry, and the entries stand in the order in which the document
    // brings them up.
    QTest::newRow("tracked changes, taken as they stand")
        << QByteArray("<w:p><w:r><w:t xml:space=\"preserve\">A </w:t></w:r><w:ins w:id=\"1\">"
                      "<w:r><w:t>new</w:t></w:r></w:ins><w:del w:id=\"2\"><w:r><w:delText>old"
                      "</w:delText></w:r></w:del><w:r><w:t xml:space=\"preserve\"> word</w:t></w:r>"
                      "</w:p><w:p><w:commentReference w:id=\"3\"/></w:p>")
        << u"A new word\n"_s
        << QStringList{u"tracked changes (opened as if accepted)"_s, u"comments"_s};
}

// What the editor does not keep is known to the reader, so the writer can
// be told before the document is saved without it.
void TestDocxFormat::readingSaysWhatItLeavesOut() {
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QStringList, leftOut);
    QTextDocument document;
    QString error;
    QStringList noted;
    QVERIFY2(DocxFormat::read(packageWith(body(content)), document, &error, &noted),
             qPrintable(error));
    // The text is checked along with the notes, since a reader could note a loss correctly and
    // still drop words that should stay.
    QCOMPARE(document.toPlainText(), text);
    QCOMPARE(noted, leftOut);
}

// The class with Q_OBJECT is declared in a .cpp file, so the code moc makes for it has to be
// included below, after the class. Without it the slots could not be found and the program would
// not link.
QUILLSTONE_TEST_MAIN(TestDocxFormat)
#include "tst_docxformat.moc"
