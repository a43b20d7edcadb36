// OpenDocument texts read and written without LibreOffice: what the editor
// holds comes back from an .odt as it went in, a file as LibreOffice writes
// it is read as it shows there, and bad input is refused with a reason.

#include "converters/office/OdtFormat.h"
#include "converters/office/OfficePackage.h"
#include "OfficeDescription.h"
#include "TestMain.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kContentStart =
    R"(<?xml version="1.0"?><office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)";
const QByteArray kContentEnd = "</office:text></office:body></office:document-content>";

QByteArray odtWith(const QByteArray& content,
                   const QByteArray& mimetype = "application/vnd.oasis.opendocument.text") {
    return OfficePackageWriter::write(
               {{u"mimetype"_s, mimetype, true}, {u"content.xml"_s, content}}, nullptr)
        .value_or(QByteArray());
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestOdtFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatTheEditorHoldsComesBack_data();
    void whatTheEditorHoldsComesBack();
    void whiteSpaceFoldsAsInXml_data();
    void whiteSpaceFoldsAsInXml();
    void readsWhatLibreOfficeWrites();
    void notesComeBackAsNotes();
    void refusesBadInput_data();
    void refusesBadInput();
    void libreOfficeReadsTheSameText();
};

void TestOdtFormat::whatTheEditorHoldsComesBack_data() {
    OfficeDescription::addEditorDocuments();
}

void TestOdtFormat::whatTheEditorHoldsComesBack() {
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    OfficeDescription::readRtf(rtf, document);
    QStringList expected = OfficeDescription::describe(document);
    if (expected.last() == u"page"_s)
        expected.last() = u"page paperw12240 paperh15840 margl1800 margr1800 margt1440 margb1440"_s;
    QString error;
    const std::optional<QByteArray> odt = OdtFormat::write(document, &error);
    QVERIFY2(odt, qPrintable(error));
    QVERIFY(odt->mid(30, 8) == "mimetype");
    QTextDocument back;
    QVERIFY2(OdtFormat::read(*odt, back, &error), qPrintable(error));
    QCOMPARE(OfficeDescription::describe(back), expected);
}

void TestOdtFormat::whiteSpaceFoldsAsInXml_data() {
    QTest::addColumn<QByteArray>("paragraph");
    QTest::addColumn<QString>("text");
    QTest::newRow("indented XML") << QByteArray("<text:p>\n    Two\n    lines </text:p>")
                                  << u"Two lines "_s;
    QTest::newRow("counted spaces")
        << QByteArray("<text:p><text:s text:c=\"3\"/>a<text:s/>b</text:p>") << u"   a b"_s;
    QTest::newRow("spaces across spans")
        << QByteArray("<text:p>a <text:span> b</text:span></text:p>") << u"a b"_s;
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
    QTest::newRow("no content part")
        << OfficePackageWriter::write({{u"styles.xml"_s, "<x/>"}}, nullptr).value()
        << u"content.xml is missing"_s;
    QTest::newRow("a spreadsheet")
        << odtWith(kContentStart + kContentEnd, "application/vnd.oasis.opendocument.spreadsheet")
        << u"not a text"_s;
    QTest::newRow("XML bomb")
        << odtWith(R"(<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">)"
                   R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]><d>&b;&b;&b;</d>)")
        << u"declares a document type"_s;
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
    document.setPlainText(u"kept"_s);
    QString error;
    QVERIFY(!OdtFormat::read(bytes, document, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(document.toPlainText(), u"kept"_s);
}

// LibreOffice reads what is written with the same paragraphs, words, picture,
// header and footer: its
// own .odt of the file reads back here as ours did.
void TestOdtFormat::libreOfficeReadsTheSameText() {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    QTextDocument document;
    OfficeDescription::readRtf(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Liberation Serif;}}\pard\qc\b Title\b0\par)"
        R"(\pard\fi-360\li1080\sb120\sa240 Some {\i italic} and {\ul underlined}  words.\par)"
        R"(\pard\li3220 ADA\par\pard\li1420\ri1420 It will hold.\par)"
        R"(\trowd\cellx3000\cellx6000\pard\intbl a\cell b\cell\row\pard\pagebb end )" +
            OfficeDescription::pictureRtf("PNG", 900, 600) +
            R"(\par{\header\pard\qr Draft {\i two}\par}{\footer\pard\qc Acme\par}})",
        document);
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"ours.odt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(OdtFormat::write(document, nullptr).value());
    file.close();
    QProcess process;
    process.start(soffice,
                  {u"--headless"_s, u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s),
                   u"--convert-to"_s, u"odt"_s, u"--outdir"_s, dir.filePath(u"out"_s), path});
    QVERIFY(process.waitForFinished(180000));
    QTextDocument back;
    QString error;
    QVERIFY2(OdtFormat::read(readAll(dir.filePath(u"out/ours.odt"_s)), back, &error),
             qPrintable(error));
    QStringList theirs = OfficeDescription::describe(back);
    QStringList ours = OfficeDescription::describe(document);
    for (QStringList* lines : {&theirs, &ours}) {
        lines->removeLast();
        lines->replaceInStrings(QRegularExpression(u"^(table \\S+) columns.*"_s), u"\\1"_s);
    }
    QCOMPARE(theirs, ours);
}

QUILLSTONE_TEST_MAIN(TestOdtFormat)
#include "tst_odtformat.moc"
