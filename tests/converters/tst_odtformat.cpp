// OpenDocument texts read and written without LibreOffice: what the editor
// holds comes back from an .odt as it went in, a file as LibreOffice writes
// it is read as it shows there, and bad input is refused with a reason.

#include "converters/office/OdtFormat.h"
#include "converters/office/OfficePackage.h"
#include "OfficeDescription.h"
#include "richedit/rtf/RtfWriter.h"
#include "TestMain.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Everything up to the open office:text element, so that a test adds only paragraphs and then
// kContentEnd. Only the office and text prefixes are declared; a fragment that uses draw, svg, fo
// or style has to declare them itself.
const QByteArray kContentStart =
    R"(<?xml version="1.0"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)";
const QByteArray kContentEnd = "</office:text></office:body></office:document-content>";

// The smallest package used here: a mimetype and a content.xml, without styles. A test can pass
// another mimetype to get a file of another kind with the same content. If the package can't be
// written the result is empty bytes, which then show up in the test as a failed read.
QByteArray odtWith(const QByteArray& content,
                   const QByteArray& mimetype = "application/vnd.oasis.opendocument.text") {
    return OfficePackageWriter::write(
               {{u"mimetype"_s, mimetype, true}, {u"content.xml"_s, content}}, nullptr)
        .value_or(QByteArray());
}

// A text of content.xml and styles.xml, and files such as pictures.
QByteArray odtOf(const QByteArray& content, const QByteArray& styles,
                 const QList<OfficePackageWriter::Part>& files = {}) {
    // The mimetype stands first in the list, and files are added behind these three, so a picture
    // can't push it from its place. Empty styles still make a styles.xml part, only one with
    // nothing in it.
    QList<OfficePackageWriter::Part> parts = {
        {u"mimetype"_s, "application/vnd.oasis.opendocument.text", true},
        {u"content.xml"_s, content},
        {u"styles.xml"_s, styles}};
    return OfficePackageWriter::write(parts + files, nullptr).value_or(QByteArray());
}

// Ends inside the open office:master-styles, so master pages can follow directly. Unlike
// kContentStart it declares the style prefix, which the header and footer elements need.
const QByteArray kStylesStart =
    R"(<?xml version="1.0"?><office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:master-styles>)";
const QByteArray kStylesEnd = "</office:master-styles></office:document-styles>";

// A file that can't be opened gives the same empty array as an empty file; the caller notices when
// it reads or compares the result.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Three kinds of test share this class. Round trips start from RTF, write an .odt and compare
// descriptions of the documents before and after. Reading tests wrap handwritten XML in a package,
// so that they can hold what the writer may not produce. The others look into the written parts
// themselves or set the result against LibreOffice. Qt Test runs a slot ending in _data first and
// then calls its namesake once for each row.
class TestOdtFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readingSaysWhatItLeavesOut_data();
    void readingSaysWhatItLeavesOut();
    void whatTheEditorHoldsComesBack_data();
    void whatTheEditorHoldsComesBack();
    void whiteSpaceFoldsAsInXml_data();
    void whiteSpaceFoldsAsInXml();
    void readsWhatLibreOfficeWrites();
    void notesComeBackAsNotes();
    void refusesBadInput_data();
    void refusesBadInput();
    void libreOfficeReadsTheSameText();
    void whatIsReadGoesOutAsRtf_data();
    void whatIsReadGoesOutAsRtf();
    void headersAreThoseOfTheMasterPage();
    void aPictureWithoutItsFileIsLeftOut_data();
    void aPictureWithoutItsFileIsLeftOut();
    void picturesAreFilesOfThePackage();
    void pageNumbersAreFieldsThatCount();
    void cellBordersShadingAndPaddingComeBack();
};

// A table's cells come back drawn as they were: the padding the editor lays
// them out with (so LibreOffice wraps their text where the editor does),
// their borders and their background.
void TestOdtFormat::cellBordersShadingAndPaddingComeBack() {
    QTextDocument document;
    // The first row gives its two cells different edges, line styles and widths, and only the
    // first a background; the second row has a gap of 0 where the first has 144. Looks that were
    // mixed up between cells or rows would therefore show in the comparison.
    OfficeDescription::readRtf(
        R"({\rtf1{\colortbl;\red200\green0\blue0;\red230\green230\blue250;})"
        R"(\trowd\trgaph144\clbrdrt\brdrs\brdrw10\clbrdrb\brdrdb\brdrw30\brdrcf1)"
        R"(\clcbpat2\cellx2000\clbrdrl\brdrdot\brdrw15\clbrdrr\brdrdash\brdrw20)"
        R"(\cellx4000\pard\intbl a\cell b\cell\row\trowd\trgaph0\cellx3000\pard\intbl c\cell\row)"
        R"(\pard after\par})",
        document);
    const QStringList expected = OfficeDescription::cellLooksOf(document);
    // Two empty lists would compare equal, so the test first makes sure there are cell looks to
    // lose.
    QVERIFY(!expected.isEmpty());
    QTextDocument back;
    QString error;
    QVERIFY2(OdtFormat::read(OdtFormat::write(document, nullptr).value(), back, &error),
             qPrintable(error));
    QCOMPARE(OfficeDescription::cellLooksOf(back), expected);
}

// A page number or count is OpenDocument's own field, once however many
// runs of different looks its result spans, so that it goes on counting.
void TestOdtFormat::pageNumbersAreFieldsThatCount() {
    QTextDocument document;
    // The PAGE result is split into a bold 1 and an italic 2, two runs of one field. Written run
    // by run it would give two page-number elements; the test wants one that holds the joined text
    // 12.
    OfficeDescription::readRtf(
        R"({\rtf1{\footer\pard {\field{\*\fldinst PAGE}{\fldrslt {\b 1}{\i 2}}} of )"
        R"({\field{\*\fldinst NUMPAGES}{\fldrslt 40}}\par}\pard Date: )"
        R"({\field{\*\fldinst DATE}{\fldrslt 3 May}}\par})",
        document);
    const std::optional<QByteArray> odt = OdtFormat::write(document, nullptr);
    QVERIFY(odt);
    OfficePackageReader package;
    QVERIFY(package.open(*odt, nullptr));
    const QByteArray styles = package.read(u"styles.xml"_s, nullptr).value_or("");
    // The search text stops before the attributes, so it counts each page-number element however
    // it is written. The footer belongs to the master page, which is why it is looked up in
    // styles.xml and not in content.xml.
    QCOMPARE(styles.count("<text:page-number"), 1);
    QVERIFY(
        styles.contains(R"(<text:page-number text:select-page="current">12</text:page-number>)"));
    QVERIFY(styles.contains("<text:page-count>40</text:page-count>"));
    // Other fields are their text, as the notice before saving says.
    const QByteArray content = package.read(u"content.xml"_s, nullptr).value_or("");
    QVERIFY(content.contains(">3 May<"));
    QVERIFY(!content.contains("<text:page"));
}

// What an OpenDocument text brings (headers, footers, pictures among it) is
// what saving it as RTF writes: the RTF reads back the same.
void TestOdtFormat::whatIsReadGoesOutAsRtf_data() {
    OfficeDescription::addEditorDocuments();
}

// The comparison is between the document read from the .odt and its own RTF copy, not with the
// starting document. What the .odt itself might lose is the business of
// whatTheEditorHoldsComesBack, which runs on the same rows.
void TestOdtFormat::whatIsReadGoesOutAsRtf() {
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    OfficeDescription::readRtf(rtf, document);
    QTextDocument fromOdt;
    QString error;
    QVERIFY2(OdtFormat::read(OdtFormat::write(document, nullptr).value(), fromOdt, &error),
             qPrintable(error));
    QTextDocument fromRtf;
    OfficeDescription::readRtf(RtfWriter::write(fromOdt), fromRtf);
    QCOMPARE(OfficeDescription::describe(fromRtf), OfficeDescription::describe(fromOdt));
}

// The first master page's headers and footers, for all, left and first
// pages, but not one it turns off; their automatic styles are those of
// styles.xml, not the body's of the same name.
void TestOdtFormat::headersAreThoseOfTheMasterPage() {
    // Both parts define a paragraph style P1, aligned to the end here and centred in styles.xml,
    // so the header's alignment tells which one was used. replace changes the array it is called
    // on, hence the copy of the constant.
    const QByteArray content =
        QByteArray(kContentStart)
            .replace(
                "<office:body>",
                R"(<office:automatic-styles><style:style xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" style:name="P1" style:family="paragraph"><style:paragraph-properties xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" fo:text-align="end"/></style:style></office:automatic-styles><office:body>)") +
        "<text:p>body</text:p>" + kContentEnd;
    const QByteArray styles =
        QByteArray(kStylesStart)
            .replace(
                "<office:master-styles>",
                R"(<office:automatic-styles><style:style style:name="P1" style:family="paragraph"><style:paragraph-properties xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" fo:text-align="center"/></style:style></office:automatic-styles><office:master-styles>)") +
        R"(<style:master-page style:name="Standard"><style:header><text:p text:style-name="P1">Odd</text:p></style:header>)"
        R"(<style:header-left><text:p>Even</text:p></style:header-left>)"
        R"(<style:header-first style:display="false"><text:p>Hidden</text:p></style:header-first>)"
        R"(<style:footer-first><text:p>First foot</text:p></style:footer-first></style:master-page>)"
        R"(<style:master-page style:name="Other"><style:header><text:p>Other</text:p></style:header></style:master-page>)" +
        kStylesEnd;
    QTextDocument document;
    QString error;
    QVERIFY2(OdtFormat::read(odtOf(content, styles), document, &error), qPrintable(error));
    QStringList lines = OfficeDescription::describe(document);
    lines.removeFirst(); // the body
    lines.removeLast();  // the page
    // An alignment of 4 is Qt::AlignHCenter, so "Odd" took the P1 of styles.xml. The exact list
    // also proves absences: neither "Hidden", whose header is switched off, nor "Other", from the
    // second master page, may add a line.
    QCOMPARE(lines, (QStringList{u"header all: align=4 ind=0/0/0 | []Odd"_s,
                                 u"header even: align=1 ind=0/0/0 | []Even"_s,
                                 u"footer first: align=1 ind=0/0/0 | []First foot"_s}));
}

// A frame whose picture is missing, damaged or no PNG or JPEG is left out;
// the words around it open as they are.
void TestOdtFormat::aPictureWithoutItsFileIsLeftOut_data() {
    // The file column is stored as Pictures/a.png in every row, whatever href says. The rows for a
    // missing file and for a path outside the package thus carry a good PNG, and only the
    // reference is at fault. U+FFFC is the character a QTextDocument keeps in the place of a
    // picture.
    QTest::addColumn<QByteArray>("href");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    const QByteArray png = OfficeDescription::pictureFile("PNG");
    QTest::newRow("a PNG") << QByteArray("Pictures/a.png") << png << u"Before\uFFFCafter"_s;
    QTest::newRow("a PNG named from here")
        << QByteArray("./Pictures/a.png") << png << u"Before\uFFFCafter"_s;
    QTest::newRow("missing file") << QByteArray("Pictures/gone.png") << png << u"Beforeafter"_s;
    QTest::newRow("outside the package") << QByteArray("../secret.png") << png << u"Beforeafter"_s;
    // The first half of a real PNG still begins with the right signature, so looking at the first
    // bytes alone would not be enough to turn it down.
    QTest::newRow("damaged PNG") << QByteArray("Pictures/a.png") << png.left(png.size() / 2)
                                 << u"Beforeafter"_s;
    QTest::newRow("not a picture")
        << QByteArray("Pictures/a.png") << QByteArray("<svg/>") << u"Beforeafter"_s;
}

void TestOdtFormat::aPictureWithoutItsFileIsLeftOut() {
    QFETCH(QByteArray, href);
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    const QByteArray frame =
        R"(<text:p>Before<draw:frame xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:xlink="http://www.w3.org/1999/xlink" svg:width="1in" svg:height="0.5in"><draw:image xlink:href=")" +
        href + R"("/></draw:frame>after</text:p>)";
    QTextDocument document;
    QString error;
    // The styles are passed empty, so this also requires that a text opens when its styles.xml has
    // no content.
    QVERIFY2(OdtFormat::read(
                 odtOf(kContentStart + frame + kContentEnd, {}, {{u"Pictures/a.png"_s, file}}),
                 document, &error),
             qPrintable(error));
    QCOMPARE(document.toRawText(), text);
    // Only rows that keep the picture have a size and a hash to check. The size is in twips, 1440
    // to the inch: 1in by 0.5in gives 1440x720. The first eight digits of the MD5 show that the
    // picture's bytes are those of the file.
    if (text.contains(QChar::ObjectReplacementCharacter))
        QCOMPARE(OfficeDescription::describe(document).first(),
                 u"align=1 ind=0/0/0 space=0/0 line=0:0 | []Before [PNG 1440x720 "_s +
                     QString::fromLatin1(
                         QCryptographicHash::hash(file, QCryptographicHash::Md5).toHex().left(8)) +
                     u"]\uFFFC []after"_s);
}

// LibreOffice finds a picture only through the manifest; a picture of a
// header is written once, for styles.xml.
void TestOdtFormat::picturesAreFilesOfThePackage() {
    QTextDocument document;
    // The header holds a PNG and a footnote, the body a JPEG. Different formats make it plain
    // which picture ended up under which name.
    OfficeDescription::readRtf(
        "{\\rtf1{\\header\\pard " + OfficeDescription::pictureRtf("PNG", 600, 300) +
            "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} N.}\\par}\\pard Body " +
            OfficeDescription::pictureRtf("JPEG", 600, 300) + "\\par}",
        document);
    const std::optional<QByteArray> odt = OdtFormat::write(document, nullptr);
    QVERIFY(odt);
    OfficePackageReader package;
    QVERIFY(package.open(*odt, nullptr));
    const auto part = [&package](const QString& name) {
        return package.read(name, nullptr).value_or(QByteArray());
    };
    const QByteArray manifest = part(u"META-INF/manifest.xml"_s);
    // Both pictures are called image1; the header's has the prefix MP1_ before it. The manifest
    // entry must pair each path with the media type of its own format.
    QVERIFY(manifest.contains(
        R"(manifest:full-path="Pictures/image1.jpeg" manifest:media-type="image/jpeg")"));
    QVERIFY(manifest.contains(
        R"(manifest:full-path="Pictures/MP1_image1.png" manifest:media-type="image/png")"));
    // The files must match byte for byte, so a picture that was decoded and encoded again on the
    // way would fail here.
    QCOMPARE(part(u"Pictures/image1.jpeg"_s), OfficeDescription::pictureFile("JPEG"));
    QCOMPARE(part(u"Pictures/MP1_image1.png"_s), OfficeDescription::pictureFile("PNG"));
    QVERIFY(part(u"styles.xml"_s).contains(R"(xlink:href="Pictures/MP1_image1.png")"));
    QVERIFY(!part(u"styles.xml"_s).contains("text:note")); // a master page has none
    // The picture was given as 600 by 300 twips, and at 20 twips to the point that makes 30 by 15
    // points.
    QVERIFY(part(u"content.xml"_s).contains(R"(svg:width="30.00pt" svg:height="15.00pt")"));
}

void TestOdtFormat::whatTheEditorHoldsComesBack_data() {
    OfficeDescription::addEditorDocuments();
}

void TestOdtFormat::whatTheEditorHoldsComesBack() {
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    OfficeDescription::readRtf(rtf, document);
    QStringList expected = OfficeDescription::describe(document);
    // A description ending in a bare "page" names no measures, but the document read back does
    // have them. The expected line is therefore filled in: 12240 by 15840 twips is 8.5 by 11
    // inches, with margins of 1.25 inches left and right and 1 inch above and below.
    if (expected.last() == u"page"_s)
        expected.last() = u"page paperw12240 paperh15840 margl1800 margr1800 margt1440 margb1440"_s;
    QString error;
    const std::optional<QByteArray> odt = OdtFormat::write(document, &error);
    QVERIFY2(odt, qPrintable(error));
    // A zip file's local header has 30 fixed bytes and then the entry's name, so this checks that
    // mimetype is the first entry. OpenDocument asks for that so a file's type can be told from
    // its first bytes.
    QVERIFY(odt->mid(30, 8) == "mimetype");
    QTextDocument back;
    QVERIFY2(OdtFormat::read(*odt, back, &error), qPrintable(error));
    QCOMPARE(OfficeDescription::describe(back), expected);
}

void TestOdtFormat::whiteSpaceFoldsAsInXml_data() {
    QTest::addColumn<QByteArray>("paragraph");
    QTest::addColumn<QString>("text");
    // The line break and indent at the start of the paragraph vanish and those between the words
    // become one space, while the single space before the end tag stays.
    QTest::newRow("indented XML") << QByteArray("<text:p>\n    Two\n    lines </text:p>")
                                  << u"Two lines "_s;
    // text:s stands for spaces that folding must not touch: three at the start of the paragraph,
    // where ordinary ones would be dropped, and one where no count is given.
    QTest::newRow("counted spaces")
        << QByteArray("<text:p><text:s text:c=\"3\"/>a<text:s/>b</text:p>") << u"   a b"_s;
    // Folding has to look across the span's edge: the space after a and the one before b are in
    // different elements but make a single space.
    QTest::newRow("spaces across spans")
        << QByteArray("<text:p>a <text:span> b</text:span></text:p>") << u"a b"_s;
    // A line break inside a paragraph becomes U+2028, which QTextDocument keeps within the block,
    // so no second paragraph starts.
    QTest::newRow("tab and line break")
        << QByteArray("<text:p>a<text:tab/>b<text:line-break/>c</text:p>") << u"a\tb\u2028c"_s;
    // A note is kept as its mark and the note; a comment is not text.
    QTest::newRow("notes and comments")
        << QByteArray("<text:p>a<text:note><text:note-citation>1</text:note-citation>"
                      "<text:note-body><text:p>n</text:p></text:note-body></text:note>"
                      "<office:annotation><text:p>c</text:p></office:annotation>b</text:p>")
        << u"a\uFFFC\uFFFCb"_s;
}

void TestOdtFormat::whiteSpaceFoldsAsInXml() {
    QFETCH(QByteArray, paragraph);
    QFETCH(QString, text);
    QTextDocument document;
    QString error;
    QVERIFY2(OdtFormat::read(odtWith(kContentStart + paragraph + kContentEnd), document, &error),
             qPrintable(error));
    QCOMPARE(document.toRawText(), text);
}

// Footnotes and endnotes go out as OpenDocument's own and come back as the
// marks and notes the editor keeps.
void TestOdtFormat::notesComeBackAsNotes() {
    QTextDocument document;
    OfficeDescription::readRtf(OfficeDescription::notesRtf(), document);
    const QStringList expected = OfficeDescription::notesOf(document);
    // Fixes the number of notes in the starting document, so that a change in the sample, or notes
    // lost while reading the RTF, can't leave two short lists that agree.
    QCOMPARE(expected.size(), 4);
    QTextDocument back;
    QString error;
    QVERIFY2(OdtFormat::read(OdtFormat::write(document, nullptr).value(), back, &error),
             qPrintable(error));
    QCOMPARE(OfficeDescription::notesOf(back), expected);
    QCOMPARE(back.toPlainText(), document.toPlainText());
}

// libreoffice.odt is LibreOffice's conversion of libreoffice.odt.source.rtf.
void TestOdtFormat::readsWhatLibreOfficeWrites() {
    QTextDocument document;
    QString error;
    QVERIFY2(OdtFormat::read(readAll(QStringLiteral(QUILLSTONE_TEST_DATA "/libreoffice.odt")),
                             document, &error),
             qPrintable(error));
    // The expected file holds one line of description per line. Skipping empty parts keeps its
    // final newline from adding an empty entry that describe would not have.
    const QStringList expected =
        QString::fromUtf8(
            readAll(QStringLiteral(QUILLSTONE_TEST_DATA "/libreoffice.odt.expected.txt")))
            .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(OfficeDescription::describe(document), expected);
}

void TestOdtFormat::refusesBadInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a package") << QByteArray("<office:document/>") << u"not a zip"_s;
    // This package lacks a mimetype as well, but the reason given has to be the missing content.
    QTest::newRow("no content part")
        << OfficePackageWriter::write({{u"styles.xml"_s, "<x/>"}}, nullptr).value()
        << u"content.xml is missing"_s;
    // The XML is that of a valid empty text, so nothing but the mimetype can cause the refusal.
    QTest::newRow("a spreadsheet")
        << odtWith(kContentStart + kContentEnd, "application/vnd.oasis.opendocument.spreadsheet")
        << u"not a text"_s;
    // Fully expanded this is small: b is ten times the ten letters of a, and three of them make
    // 300 characters. It must be refused for declaring a document type at all, not for the size it
    // reaches.
    QTest::newRow("XML bomb")
        << odtWith(R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">)"
                   R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><d>&b;&b;&b;</d>)")
        << u"declares a document type"_s;
    // None of the 100000 spans is closed, so the XML is broken too. Getting the depth as the
    // reason shows that the reader stops on the way down, past 200 levels, before it comes to the
    // end tag that doesn't match.
    QTest::newRow("nested beyond any document")
        << odtWith(kContentStart + "<text:p>" + QByteArray("<text:span>").repeated(100000) +
                   "</text:p>" + kContentEnd)
        << u"nest more than 200 deep"_s;
    QTest::newRow("broken XML") << odtWith(kContentStart + "<text:p>a</text:span>" + kContentEnd)
                                << u"not well-formed"_s;
}

void TestOdtFormat::refusesBadInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTextDocument document;
    // Text put in beforehand shows that a refused file leaves the document alone: a reader that
    // cleared or partly filled it before finding the error would lose "kept".
    document.setPlainText(u"kept"_s);
    QString error;
    QVERIFY(!OdtFormat::read(bytes, document, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(document.toPlainText(), u"kept"_s);
}

// LibreOffice reads what is written with the same paragraphs, words, picture,
// header and footer: its own .odt of the file reads back here as ours did.
void TestOdtFormat::libreOfficeReadsTheSameText() {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    // The footer's page number is a field LibreOffice counts itself: the
    // last of the two pages, whose footer it keeps, is page 2.
    QTextDocument document;
    // One sample for many features: centred and indented paragraphs, a hanging indent, spacing,
    // two spaces in a row, a table, a page break, a picture, and a header and footer. The break
    // before "end" makes the second page that the footer's number relies on.
    OfficeDescription::readRtf(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Liberation Serif;}}\pard\qc\b Title\b0\par)"
        R"(\pard\fi-360\li1080\sb120\sa240 Some {\i italic} and {\ul underlined}  words.\par)"
        R"(\pard\li3220 ADA\par\pard\li1420\ri1420 It will hold.\par)"
        R"(\trowd\trgaph30\clbrdrb\brdrs\brdrw20\cellx3000\cellx6000\pard\intbl a\cell b\cell\row)"
        R"(\pard\pagebb end )" +
            OfficeDescription::pictureRtf("PNG", 900, 600) +
            R"(\par{\header\pard\qr Draft {\i two}\par}{\footer\pard\qc Acme page {\field{\*\fldinst PAGE }{\fldrslt 2}}\par}})",
        document);
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"ours.odt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(OdtFormat::write(document, nullptr).value());
    // Closing writes out what QFile still buffers; the other process must find the whole file when
    // it starts.
    file.close();
    QProcess process;
    // A profile inside the temporary directory keeps the run apart from the user's own settings
    // and from a LibreOffice that is already open.
    process.start(soffice,
                  {u"--headless"_s, u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s),
                   u"--convert-to"_s, u"odt"_s, u"--outdir"_s, dir.filePath(u"out"_s), path});
    // Waits up to three minutes, since a first start with a new profile is slow; the default of
    // QProcess is 30 seconds.
    QVERIFY(process.waitForFinished(180000));
    QTextDocument back;
    QString error;
    QVERIFY2(OdtFormat::read(readAll(dir.filePath(u"out/ours.odt"_s)), back, &error),
             qPrintable(error));
    QStringList theirs = OfficeDescription::describe(back);
    QStringList ours = OfficeDescription::describe(document);
    // Both descriptions are cut down in the same way before they are compared. The last line, the
    // page, is dropped, and a table's line keeps the word table and the one after it but loses
    // everything from "columns" on. Paragraphs, words and pictures still have to match exactly.
    for (QStringList* lines : {&theirs, &ours}) {
        lines->removeLast();
        lines->replaceInStrings(QRegularExpression(u"^(table \\S+) columns.*"_s), u"\\1"_s);
    }
    QCOMPARE(theirs, ours);
    // Its cells keep their padding, so it wraps their text where the editor does.
    QCOMPARE(OfficeDescription::cellLooksOf(back), OfficeDescription::cellLooksOf(document));
}

void TestOdtFormat::readingSaysWhatItLeavesOut_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("leftOut");
    // Text with nothing left out must give an empty list, or the user would be warned about every
    // file.
    QTest::newRow("plain") << QByteArray("<text:p>Words.</text:p>") << QStringList();
    QTest::newRow("a comment") << QByteArray("<text:p>Seen<office:annotation><text:p>Note</text:p>"
                                             "</office:annotation></text:p>")
                               << QStringList{u"comments"_s};
    // The inserted word lies between a start and an end mark that point to the region c1. Three
    // kinds of element belong to this one change, yet the list may name tracked changes only once.
    QTest::newRow("tracked changes")
        << QByteArray("<text:tracked-changes><text:changed-region text:id=\"c1\"/>"
                      "</text:tracked-changes><text:p>A <text:change-start text:change-id=\"c1\"/>"
                      "new<text:change-end text:change-id=\"c1\"/> word</text:p>")
        << QStringList{u"tracked changes (opened as if accepted)"_s};
}

// The notes come back through the optional fourth argument while read still succeeds: leaving
// something out is reported, but is not an error.
void TestOdtFormat::readingSaysWhatItLeavesOut() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, leftOut);
    QTextDocument document;
    QString error;
    QStringList noted;
    QVERIFY2(
        OdtFormat::read(odtWith(kContentStart + content + kContentEnd), document, &error, &noted),
        qPrintable(error));
    QCOMPARE(noted, leftOut);
}

QUILLSTONE_TEST_MAIN(TestOdtFormat)
#include "tst_odtformat.moc"
