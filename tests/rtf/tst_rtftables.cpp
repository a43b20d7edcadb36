/*
 * Reads small RTF tables with readRtf(), describes the resulting QTextDocument as a short string
 * through tableShape(), and compares that with the expected shape. The same fixtures then go
 * through RtfWriter and back, so reader and writer are held to one set of expectations. Damaged
 * tables are checked by their words instead of their shape. The last test hands the written files
 * to LibreOffice when it is installed and compares the tables in its HTML. Some tests pick
 * fixtures by position, so the order of the list matters.
 */
#include "ReadRtf.h"
#include "richedit/rtf/RtfWriter.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "TableShape.h"
#include "TestMain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Small tables in the forms Word and LibreOffice write them.
struct Fixture {
    const char* name;
    // A complete RTF document as raw bytes; the raw string literals keep the backslashes of the
    // control words as they stand.
    QByteArray rtf;
    // In a shape, brackets enclose a table, a slash parts rows, a bar parts cells and ¶ parts
    // paragraphs within a cell. A span is written as {rows x columns}: "[wide{1x2}|c/d|e|f]" is a
    // first row whose "wide" covers two columns, above a row of three cells. Tables side by side
    // in the document are parted by a space.
    QString shape;
};

// Built once on the first call and then shared. cellLooksAndKeptWordsComeBack() takes entry 7 and
// textAroundTablesKeepsItsPlace() entry 0, so new fixtures belong at the end unless those indexes
// change too.
const QList<Fixture>& fixtures() {
    static const QList<Fixture> kFixtures{
        {"simple, definition before the cells",
         R"({\rtf1\pard before\par\trowd\trgaph108\trleft-108\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"
         R"(\trowd\trgaph108\trleft-108\cellx1000\cellx2000\pard\intbl c\cell d\cell\row\pard after\par})",
         u"[a|b/c|d]"_s},
        {"definition after the cells",
         R"({\rtf1\pard\intbl a\cell b\cell\pard\intbl{\trowd\cellx1500\cellx3000\row}\pard after\par})",
         u"[a|b]"_s},
        {"paragraphs in a cell, empty cells",
         R"({\rtf1\trowd\cellx1000\cellx2000\cellx3000\pard\intbl one\par two\cell\cell\pard\intbl\cell\row\pard x\par})",
         u"[one¶two||]"_s},
        {"horizontal merge",
         R"({\rtf1\trowd\clmgf\cellx1000\clmrg\cellx2000\cellx3000\pard\intbl wide\cell\cell c\cell\row)"
         R"(\trowd\cellx1000\cellx2000\cellx3000\pard\intbl d\cell e\cell f\cell\row\pard\par})",
         u"[wide{1x2}|c/d|e|f]"_s},
        {"wide cell from the row's own edges",
         R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"
         R"(\trowd\cellx2000\pard\intbl whole\cell\row\pard\par})",
         u"[a|b/whole{1x2}]"_s},
        {"vertical merge",
         R"({\rtf1\trowd\clvmgf\cellx1000\cellx2000\pard\intbl tall\cell b\cell\row)"
         R"(\trowd\clvmrg\cellx1000\cellx2000\pard\intbl\cell d\cell\row\pard\par})",
         u"[tall{2x1}|b/d]"_s},
        {"nested table",
         R"({\rtf1\trowd\cellx3000\cellx6000\pard\intbl outer\cell)"
         R"(\pard\intbl\itap2 n1\nestcell n2\nestcell)"
         R"({\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}{\nonesttables\par})"
         R"(\pard\intbl\itap1 below\cell\row\pard\par})",
         u"[outer|[n1|n2]¶below]"_s},
        {"borders and shading",
         R"({\rtf1{\colortbl;\red255\green0\blue0;\red200\green200\blue200;})"
         R"(\trowd\trrh400\trhdr\clbrdrt\brdrs\brdrw10\brdrcf1\clbrdrb\brdrdb\brdrw30\clcbpat2\clvertalc\cellx2000)"
         R"(\pard\intbl framed\cell\row\pard\par})",
         u"[framed]"_s},
        {"beside footnotes",
         R"({\rtf1\pard See{\super\chftn}{\*\footnote\pard\plain{\super\chftn} A note.}\par)"
         R"(\trowd\cellx2000\cellx4000\pard\intbl noted\cell here\cell\row)"
         R"(\pard After{\super\chftn}{\*\footnote\pard\plain{\super\chftn} Another.}\par})",
         u"[noted|here]"_s},
        {"in a section with its own header",
         R"({\rtf1{\header\pard First\par}\pard One\par\sect\sectd{\header\pard Second\par})"
         R"(\trowd\cellx2000\pard\intbl In section two\cell\row\pard\par})",
         u"[In section two]"_s},
        {"two tables apart",
         R"({\rtf1\trowd\cellx1000\pard\intbl one\cell\row\pard between\par)"
         R"(\trowd\cellx1000\pard\intbl two\cell\row\pard\par})",
         u"[one] [two]"_s},
    };
    return kFixtures;
}

// Writes and reads the document once and hands over ownership of the copy. The read result is
// dropped here, so a failed read shows up through the contents the caller compares.
std::unique_ptr<QTextDocument> roundTrip(const QTextDocument& document) {
    ReadDocument again = readRtf(RtfWriter::write(document));
    return std::move(again.document);
}

// Looks through the direct children of the root frame, so a nested table is not found on its own.
// Returns null when there is no table, which callers must check.
const QTextTable* firstTable(const QTextDocument& document) {
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

} // namespace

// Qt Test calls a slot named with _data first and then runs the slot of the same name once for
// each row it added. The names of such a pair must therefore stay in step.
class TestRtfTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTables_data();
    void readsTables();
    void writesTablesBack_data();
    void writesTablesBack();
    void readsWhatBrokenTablesHold_data();
    void readsWhatBrokenTablesHold();
    void cellLooksAndKeptWordsComeBack();
    void textAroundTablesKeepsItsPlace();
    void typedCellsAreWritten();
    void libreOfficeReadsTheSameCells();
};

void TestRtfTables::readsTables_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("shape");
    // The fixture's name becomes the row's tag, which is what a failure report shows.
    for (const Fixture& fixture : fixtures())
        QTest::newRow(fixture.name) << fixture.rtf << fixture.shape;
}

void TestRtfTables::readsTables() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, shape);
    const ReadDocument read = readRtf(rtf);
    // A failed QVERIFY2 or QCOMPARE returns from the slot at once, so the shape is compared only
    // after the reader has reported success.
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    QCOMPARE(tableShape(*read.document), shape);
}

void TestRtfTables::writesTablesBack_data() {
    // Uses the very same rows, so a fixture added for reading is also tested for writing.
    readsTables_data();
}

// What we write reads back as the same tables, and writing that again gives
// the same bytes: nothing drifts from save to save.
void TestRtfTables::writesTablesBack() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, shape);
    const ReadDocument read = readRtf(rtf);
    const QByteArray written = RtfWriter::write(*read.document);
    const ReadDocument again = readRtf(written);
    QVERIFY2(again.result.ok, qPrintable(again.result.error));
    // The shape is compared with the fixture, not with the first read, so a loss shared by both
    // reads would still be noticed.
    QCOMPARE(tableShape(*again.document), shape);
    // The raw text covers what the shape leaves out, such as the paragraphs before and after the
    // table and Qt's own cell marks.
    QCOMPARE(again.document->toRawText(), read.document->toRawText());
    QCOMPARE(RtfWriter::write(*again.document), written);
}

// The expected text holds the words parted by single spaces, since the test runs the document's
// text through simplified(). Cell and paragraph ends become line breaks in toPlainText() and then
// one space each: cells a and b give "a b" whether or not a table was built.
void TestRtfTables::readsWhatBrokenTablesHold_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("file ends inside a cell")
        << QByteArray(R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b)") << u"a b"_s;
    QTest::newRow("no row at all")
        << QByteArray(R"({\rtf1\pard\intbl a\cell b\cell\pard after\par})") << u"a b after"_s;
    QTest::newRow("row without a definition")
        << QByteArray(R"({\rtf1\pard\intbl a\cell b\cell c\cell\row\pard\par})") << u"a b c"_s;
    // The right edges run 2000, 1000, 0, so the second and third cells would end left of where
    // they begin.
    QTest::newRow("edges out of order")
        << QByteArray(
               R"({\rtf1\trowd\cellx2000\cellx1000\cellx0\pard\intbl a\cell b\cell c\cell\row})")
        << u"a b c"_s;
    QTest::newRow("more cells than defined")
        << QByteArray(R"({\rtf1\trowd\cellx1000\pard\intbl a\cell b\cell c\cell\row})")
        << u"a b c"_s;
    // The first cell continues a vertical merge with no row above it, and the second a horizontal
    // merge that no cell has opened.
    QTest::newRow("merge continued from nothing")
        << QByteArray(
               R"({\rtf1\trowd\clvmrg\cellx1000\clmrg\cellx2000\pard\intbl a\cell b\cell\row})")
        << u"a b"_s;
    QTest::newRow("nested row with no outer row")
        << QByteArray(R"({\rtf1\pard\intbl\itap2 deep\nestcell\nestrow\pard after\par})")
        << u"deep after"_s;
    QString wide;
    QByteArray manyEdges = R"({\rtf1\trowd)";
    QByteArray cells;
    // Builds 200 columns of 20 twips, with edges at 20, 40 and so on up to 4000, and cells c1 to
    // c200. The space after \cell ends the control word and is not part of the next cell's text.
    for (int i = 1; i <= 200; ++i) {
        manyEdges += "\\cellx" + QByteArray::number(i * 20);
        cells += "c" + QByteArray::number(i) + "\\cell ";
        wide += u"c%1 "_s.arg(i);
    }
    // The loop leaves a space after the last word; trimmed() drops it, as simplified() does on the
    // side of the document.
    QTest::newRow("more columns than Word allows")
        << manyEdges + "\\pard\\intbl " + cells + "\\row}" << wide.trimmed();
}

// A table that breaks off or contradicts itself still gives every word it
// holds, in order.
void TestRtfTables::readsWhatBrokenTablesHold() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const ReadDocument read = readRtf(rtf);
    QCOMPARE(read.document->toPlainText().simplified(), text);
    const QByteArray written = RtfWriter::write(*read.document);
    QCOMPARE(roundTrip(*read.document)->toPlainText().simplified(), text);
    QVERIFY(!written.isEmpty());
}

void TestRtfTables::cellLooksAndKeptWordsComeBack() {
    // The index must keep pointing at the fixture with borders and shading, as the colours and
    // widths below come from its RTF.
    const QByteArray rtf = fixtures().at(7).rtf; // borders and shading
    const ReadDocument read = readRtf(rtf);
    const std::unique_ptr<QTextDocument> written = roundTrip(*read.document);
    // The same checks run on the document as first read and on its round trip, which shows that
    // neither the reader nor the writer drops a property.
    for (const QTextDocument* document : {read.document.get(), written.get()}) {
        const QTextTable* table = firstTable(*document);
        QVERIFY(table);
        const QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
        QCOMPARE(cell.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
        QCOMPARE(cell.topBorderBrush().color(), QColor(255, 0, 0));
        QCOMPARE(cell.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
        // The fixture defines a top and a bottom border only, so the left one must stay unset and
        // not take over a neighbour's style.
        QCOMPARE(cell.leftBorderStyle(), QTextFrameFormat::BorderStyle_None);
        QCOMPARE(cell.background().color(), QColor(200, 200, 200));
        QCOMPARE(cell.verticalAlignment(), QTextCharFormat::AlignMiddle);
    }
    const QByteArray rtfWritten = RtfWriter::write(*read.document);
    // Row height and the header row mark are not part of the cell format checked above, so they
    // are looked for in the written bytes.
    QVERIFY2(rtfWritten.contains("\\trrh400 \\trhdr "), rtfWritten.constData());
    QVERIFY2(rtfWritten.contains("\\cellx2000"), rtfWritten.constData());
    QVERIFY2(rtfWritten.contains("\\brdrdb\\brdrw30"), rtfWritten.constData());
}

void TestRtfTables::textAroundTablesKeepsItsPlace() {
    const ReadDocument read = readRtf(fixtures().at(0).rtf);
    // Cells count as paragraphs here, in reading order, so a table that moved or swallowed the
    // text next to it would change the list.
    const QStringList expected{u"before"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"after"_s};
    QCOMPARE(paragraphs(*read.document), expected);
    QCOMPARE(paragraphs(*roundTrip(*read.document)), expected);
}

// A table made in the editor, with widths Qt chose, is written with edges
// that readers lay out.
void TestRtfTables::typedCellsAreWritten() {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"Cast"_s);
    QTextTable* table = cursor.insertTable(2, 3);
    table->cellAt(1, 2).firstCursorPosition().insertText(u"Horatio"_s);
    table->cellAt(0, 0).firstCursorPosition().insertText(u"Hamlet"_s);
    // Joins the first two cells of the top row: the arguments are row, column, number of rows and
    // number of columns. That row then holds Hamlet and one empty cell, the second row two empty
    // cells and Horatio.
    table->mergeCells(0, 0, 1, 2);
    const QByteArray written = RtfWriter::write(document);
    // Three equal columns across 9360 twips are 3120 wide each, so the first edge is at 3120 and
    // the last at 9360.
    QVERIFY2(written.contains("\\cellx3120") && written.contains("\\cellx9360"),
             written.constData());
    QCOMPARE(tableShape(*roundTrip(document)), u"[Hamlet{1x2}|/||Horatio]"_s);
}

// LibreOffice reads what we write with the same cells: each fixture goes
// through our reader and writer, then LibreOffice turns it into HTML, which
// Qt reads back as tables to compare.
void TestRtfTables::libreOfficeReadsTheSameCells() {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("soffice is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList paths;
    for (qsizetype i = 0; i < fixtures().size(); ++i) {
        const ReadDocument read = readRtf(fixtures().at(i).rtf);
        // The fixture's index names the file, and the loop after the conversion uses it to find
        // the matching HTML. The file closes at the end of each pass, before LibreOffice starts.
        const QString path = dir.filePath(u"table%1.rtf"_s.arg(i));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RtfWriter::write(*read.document));
        paths.append(path);
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Home directory and profile both lie in the temporary directory, so the run does not depend
    // on the user's settings or on an office that is already open.
    environment.insert(u"HOME"_s, dir.path());
    process.setProcessEnvironment(environment);
    process.start(soffice,
                  QStringList{u"-env:UserInstallation="_s +
                                  QUrl::fromLocalFile(dir.filePath(u"profile"_s)).toString(),
                              u"--headless"_s, u"--convert-to"_s, u"html"_s, u"--outdir"_s,
                              dir.path()} +
                      paths);
    // The limit is in milliseconds, four minutes for one process that converts the whole list of
    // files.
    QVERIFY(process.waitForFinished(240000));
    for (qsizetype i = 0; i < fixtures().size(); ++i) {
        QFile html(dir.filePath(u"table%1.html"_s.arg(i)));
        QVERIFY2(html.open(QIODevice::ReadOnly), process.readAllStandardError().constData());
        QTextDocument document;
        document.setHtml(QString::fromUtf8(html.readAll()));
        // LibreOffice's HTML puts a line break into an empty cell.
        QString actual = tableShape(document).remove(u' ').remove(QChar::LineSeparator);
        // A copy, since remove() changes the string in place. Spaces go from both sides, so "[one]
        // [two]" is compared as "[one][two]".
        QString expected = fixtures().at(i).shape;
        QCOMPARE(actual, expected.remove(u' '));
    }
}

QUILLSTONE_TEST_MAIN(TestRtfTables)
#include "tst_rtftables.moc"
