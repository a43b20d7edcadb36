// Word documents read and written without LibreOffice: what the editor
// holds comes back from a .docx as it went in, files in the shapes other
// programs write are read, and damaged or hostile files are refused with a
// reason, quickly and in bounded memory.

#include "converters/office/DocxFormat.h"
#include "converters/office/OfficeNotes.h"
#include "converters/office/OfficePackage.h"
#include "OfficeDescription.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "TestMain.h"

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

// A package of the fixture folder's files, each part under its path there.
QByteArray packageOf(const QString& folder) {
    QList<OfficePackageWriter::Part> parts;
    const QDir root(QStringLiteral(QUILLSTONE_TEST_DATA) + u"/"_s + folder);
    for (const QString& name : {u"[Content_Types].xml"_s, u"_rels/.rels"_s}) {
        QFile file(root.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            parts.append({name, file.readAll()});
    }
    const QDir word(root.filePath(u"word"_s));
    for (const QString& name : word.entryList(QDir::Files)) {
        QFile file(word.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            parts.append({u"word/"_s + name, file.readAll()});
    }
    QFile rels(word.filePath(u"_rels/document.xml.rels"_s));
    if (rels.open(QIODevice::ReadOnly))
        parts.append({u"word/_rels/document.xml.rels"_s, rels.readAll()});
    return OfficePackageWriter::write(parts, nullptr).value_or(QByteArray());
}

QByteArray packageWith(const QByteArray& documentXml) {
    return OfficePackageWriter::write({{u"word/document.xml"_s, documentXml}}, nullptr)
        .value_or(QByteArray());
}

QByteArray body(const QByteArray& content) {
    return R"(<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
           content + "</w:body></w:document>";
}

} // namespace

class TestDocxFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatTheEditorHoldsComesBack_data();
    void whatTheEditorHoldsComesBack();
    void scriptElementsAreNamedStyles();
    void aScriptStyleChangedElsewhereKeepsItsElement();
    void notesComeBackAsNotes();
    void readsWordsOwnShapes();
    void refusesBadInput_data();
    void refusesBadInput();
    void refusesAZipBomb();
    void libreOfficeReadsTheSameDocument();
};

void TestDocxFormat::whatTheEditorHoldsComesBack_data() {
    OfficeDescription::addEditorDocuments();
}

void TestDocxFormat::whatTheEditorHoldsComesBack() {
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    OfficeDescription::readRtf(rtf, document);
    QStringList expected = OfficeDescription::describe(document);
    // A document that does not say is written on the page RTF assumes.
    if (expected.last() == u"page"_s)
        expected.last() = u"page paperw12240 paperh15840 margl1800 margr1800 margt1440 margb1440"_s;
    QCOMPARE(roundTrip(document), expected);
}

void TestDocxFormat::scriptElementsAreNamedStyles() {
    QTextDocument document;
    OfficeDescription::readRtf(R"({\rtf1\pard INT. HALL - DAY\par\pard Ada waits.\par)"
                               R"(\pard\li3220 ADA\par\pard\li1420\ri1420 Late.\par})",
                               document);
    const std::optional<QByteArray> docx = DocxFormat::write(document, nullptr);
    QVERIFY(docx);
    OfficePackageReader package;
    QVERIFY(package.open(*docx, nullptr));
    const QByteArray styles = package.read(u"word/styles.xml"_s, nullptr).value_or("");
    const QByteArray xml = package.read(u"word/document.xml"_s, nullptr).value_or("");
    for (const char* name : {"Scene Heading", "Action", "Character", "Parenthetical", "Dialogue",
                             "Transition", "Character / Dialogue"})
        QVERIFY2(styles.contains(QByteArray("w:val=\"" + QByteArray(name) + "\"")), name);
    QStringList used;
    const QRegularExpression styleUse(u"<w:pStyle w:val=\"([^\"]+)\""_s);
    for (const QRegularExpressionMatch& match : styleUse.globalMatch(QString::fromUtf8(xml)))
        used << match.captured(1);
    QCOMPARE(used, (QStringList{u"SceneHeading"_s, u"Action"_s, u"Character"_s, u"Dialogue"_s}));
}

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
    QCOMPARE(expected.size(), 4);
    const std::optional<QByteArray> docx = DocxFormat::write(document, nullptr);
    QVERIFY(docx);
    OfficePackageReader package;
    QVERIFY(package.open(*docx, nullptr));
    QVERIFY(
        package.read(u"word/footnotes.xml"_s, nullptr).value_or("").contains("Wet &amp; cold."));
    QVERIFY(package.read(u"word/endnotes.xml"_s, nullptr).value_or("").contains("See the log."));
    QTextDocument back;
    QString error;
    QVERIFY2(DocxFormat::read(*docx, back, &error), qPrintable(error));
    QCOMPARE(OfficeDescription::notesOf(back), expected);
    QCOMPARE(back.toPlainText(), document.toPlainText());
}

void TestDocxFormat::readsWordsOwnShapes() {
    QTextDocument document;
    QString error;
    QVERIFY2(DocxFormat::read(packageOf(u"word-like"_s), document, &error), qPrintable(error));
    const QStringList expected = [] {
        QFile file(QStringLiteral(QUILLSTONE_TEST_DATA) + u"/word-like.expected.txt"_s);
        return file.open(QIODevice::ReadOnly)
                   ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                   : QStringList();
    }();
    QCOMPARE(OfficeDescription::describe(document), expected);
}

void TestDocxFormat::refusesBadInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = packageWith(body("<w:p><w:r><w:t>x</w:t></w:r></w:p>"));
    QTest::newRow("plain text") << QByteArray("Dear diary,\n") << u"not a zip archive"_s;
    QTest::newRow("empty file") << QByteArray() << u"not a zip archive"_s;
    QTest::newRow("cut short") << good.left(good.size() / 2) << u"not a zip archive"_s;
    QTest::newRow("no document part")
        << OfficePackageWriter::write({{u"word/styles.xml"_s, "<w:styles/>"}}, nullptr).value()
        << u"word/document.xml is missing"_s;
    QTest::newRow("broken XML") << packageWith(body("<w:p><w:r><w:t>x</w:r></w:p>"))
                                << u"not well-formed"_s;
    QTest::newRow("XML bomb")
        << packageWith(
               R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">)"
               R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">)"
               R"(<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;"><!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">]>)"
               R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
               R"(<w:body><w:p><w:r><w:t>&e;&e;&e;&e;&e;&e;</w:t></w:r></w:p></w:body></w:document>)")
        << u"declares a document type"_s;
    QTest::newRow("external entity")
        << packageWith(
               R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/passwd">]>)"
               R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
               R"(<w:body><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:body></w:document>)")
        << u"declares a document type"_s;
    QTest::newRow("nested beyond any document")
        << packageWith(body("<w:p>" + QByteArray("<w:hyperlink>").repeated(100000) + "</w:p>"))
        << u"nest more than 200 deep"_s;
    QList<OfficePackageWriter::Part> many;
    for (int index = 0; index <= OfficePackageReader::kMaxEntries; ++index)
        many.append({u"f%1"_s.arg(index), {}});
    QTest::newRow("too many entries")
        << OfficePackageWriter::write(many, nullptr).value() << u"entries, more than"_s;
}

void TestDocxFormat::refusesBadInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTextDocument document;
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
    huge.append(QByteArray(OfficePackageReader::kMaxPartSize, 'a'));
    huge.append("</w:t></w:r></w:p>");
    const QByteArray bomb = packageWith(huge);
    huge.clear();
    huge.squeeze();
    QVERIFY(bomb.size() < 4 * 1024 * 1024);
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    QString error;
    QVERIFY(!DocxFormat::read(bomb, document, &error));
    QVERIFY2(error.contains(u"unpacks to more than"_s), qPrintable(error));
    QVERIFY(timer.elapsed() < 20000);
}

// LibreOffice opens what is written with the same paragraphs, words, runs,
// layout, picture, header and footer: its own .docx of the file reads back here as ours did.
void TestDocxFormat::libreOfficeReadsTheSameDocument() {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    QTextDocument document;
    OfficeDescription::readRtf(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Liberation Serif;}}\pard\qc\b Title\b0\par)"
        R"(\pard\fi-360\li1080\sb120\sa240 Some {\i italic} and {\ul underlined} words.\par)"
        R"(\pard\li3220 ADA\par\pard\li1420\ri1420 It will hold.\par)"
        R"(\trowd\cellx3000\cellx6000\pard\intbl a\cell b\cell\row\pard\pagebb end )" +
            OfficeDescription::pictureRtf("PNG", 900, 600) +
            R"(\par{\header\pard\qr Draft {\i two}\par}{\footer\pard\qc Acme\par}})",
        document);
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"ours.docx"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(DocxFormat::write(document, nullptr).value());
    file.close();
    QProcess process;
    process.start(soffice,
                  {u"--headless"_s, u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s),
                   u"--convert-to"_s, u"docx:MS Word 2007 XML"_s, u"--outdir"_s,
                   dir.filePath(u"out"_s), path});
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
        lines->removeLast();
        lines->replaceInStrings(QRegularExpression(u"^(table \\S+) columns.*"_s), u"\\1"_s);
    }
    QCOMPARE(theirs, ours);
}

QUILLSTONE_TEST_MAIN(TestDocxFormat)
#include "tst_docxformat.moc"
