// The print job's page layout, the header and footer fields and the cover
// page, without a window: what a page holds, where its areas lie, and the
// pages a PDF gets.

#include "print/CoverPage.h"
#include "print/HeaderFooter.h"
#include "print/PrintJob.h"
#include "richedit/RichEdit.h"
#include "TestMain.h"
#include "TextRecorder.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Paragraphs of words enough to fill pages.
QString paragraphs(int count) {
    // Numbered from 1 and joined without a trailing break, so count is also the number of the last
    // paragraph, which the tests look for.
    QStringList text;
    for (int i = 0; i < count; ++i)
        text.append(u"Paragraph %1 of the story, with words enough to take a line or two of "
                    "the page and a little more besides."_s.arg(i + 1));
    return text.join(u'\n');
}

// The pages a PDF file has, by its page objects.
int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // The character after "/Page" is part of each pattern so that the page tree's "/Type /Pages"
    // is not counted. This reads the raw bytes, so it works while the page objects are written
    // uncompressed.
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
               bytes.count("/Type /Page "));
}

} // namespace

class TestPrintJob : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void fieldsAreReplacedOnceEach_data();
    void fieldsAreReplacedOnceEach();
    void dateFieldShowsDayMonthYear();

    void anEmptyDocumentHasOnePage();
    void areasTakeTenMillimetresOfTheMarginRectangle_data();
    void areasTakeTenMillimetresOfTheMarginRectangle();
    void marginsAreRaisedToThePrintableArea();
    void moreTextOrLessRoomGivesMorePages();
    void areasAreDrawnByTheirDrawerOnEveryPage();
    void listNumbersInTheMarginArePrinted();
    void printingWritesTheChosenPages_data();
    void printingWritesTheChosenPages();

    void coverHoldsItsLinesCentred_data();
    void coverHoldsItsLinesCentred();

private:
    // Shared by the tests. One that needs another page layout makes its own printer, as
    // marginsAreRaisedToThePrintableArea() does, or the millimetre sums of the others would no
    // longer fit.
    QPrinter m_printer{QPrinter::HighResolution};
    QTemporaryDir m_dir;
};

void TestPrintJob::initTestCase() {
    // Test mode moves the standard locations to separate test folders, away from the user's own
    // settings.
    QStandardPaths::setTestModeEnabled(true);
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    // Set outright, since the default paper can differ between machines and the layout test
    // expects a sheet 210 mm wide.
    m_printer.setPageSize(QPageSize(QPageSize::A4));
}

// Fields -------------------------------------------------------------------------------

void TestPrintJob::fieldsAreReplacedOnceEach_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("result");
    QTest::newRow("the page alone") << u"{pg}"_s << 4 << u"4"_s;
    QTest::newRow("page of total") << u"Page {pg} of {total}"_s << 2 << u"Page 2 of 5"_s;
    QTest::newRow("only the first of a field") << u"{pg}/{pg}"_s << 3 << u"3/{pg}"_s;
    QTest::newRow("capitals stay") << u"{PG}"_s << 3 << u"{PG}"_s;
    QTest::newRow("words") << u"{words} words"_s << 1 << u"1234 words"_s;
    QTest::newRow("date") << u"Printed {date}"_s << 1 << u"Printed 05-Mar-2024"_s;
    QTest::newRow("every field") << u"{date}: {pg}/{total}, {words}"_s << 5
                                 << u"05-Mar-2024: 5/5, 1234"_s;
    QTest::newRow("no field") << u"The Tempest"_s << 1 << u"The Tempest"_s;
}

void TestPrintJob::fieldsAreReplacedOnceEach() {
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(QString, result);
    // Total, date and word count are the same for every row; the expected texts in the data
    // function rest on these values, and only the page comes from the row.
    const HeaderFooter::Fields fields{page, 5, u"05-Mar-2024"_s, 1234};
    QCOMPARE(HeaderFooter::ParseHeadFoot(text, fields), result);
}

void TestPrintJob::dateFieldShowsDayMonthYear() {
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    QCOMPARE(HeaderFooter::dateText(QDate(2024, 3, 5), english), u"05-Mar-2024"_s);
    // A year below 1000 is padded to four digits, so 987 becomes 0987.
    QCOMPARE(HeaderFooter::dateText(QDate(987, 12, 25), english), u"25-Dec-0987"_s);
}

// Layout -------------------------------------------------------------------------------

void TestPrintJob::anEmptyDocumentHasOnePage() {
    PrintJob job(u"Test"_s, m_printer);
    QTextDocument empty;
    job.setDocument(&empty);
    job.layout();
    QCOMPARE(job.pageCount(), 1);
    // No document at all is allowed and must lay out like an empty one, as a single page.
    job.setDocument(nullptr);
    job.layout();
    QCOMPARE(job.pageCount(), 1);
}

void TestPrintJob::areasTakeTenMillimetresOfTheMarginRectangle_data() {
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("footer");
    QTest::newRow("no areas") << false << false;
    QTest::newRow("footer only") << false << true;
    QTest::newRow("header only") << true << false;
    QTest::newRow("both") << true << true;
}

void TestPrintJob::areasTakeTenMillimetresOfTheMarginRectangle() {
    QFETCH(bool, header);
    QFETCH(bool, footer);
    PrintJob job(u"Test"_s, m_printer);
    // In millimetres, in the order left, top, right, bottom, as the checks below read them.
    job.setMargins({25, 30, 15, 25});
    job.setHeader(header);
    job.setFooter(footer);
    job.layout();
    // Device units in a millimetre: about 47.24 at 1200 dpi.
    const double mm = m_printer.resolution() / 25.4;
    const QRectF paper = job.paperRect();
    QVERIFY(qAbs(paper.width() / mm - 210) < 0.5);
    const QRectF body = job.bodyRect();
    QCOMPARE(body.left(), 25 * mm);
    QCOMPARE(body.right(), paper.right() - 15 * mm);
    // With the header on, the body starts at 30 + 10 = 40 mm; without it, at 30 mm.
    QCOMPARE(body.top(), (30 + (header ? 10 : 0)) * mm);
    QCOMPARE(body.bottom(), paper.bottom() - (25 + (footer ? 10 : 0)) * mm);
    QCOMPARE(job.headerRect().isNull(), !header);
    QCOMPARE(job.footerRect().isNull(), !footer);
    if (footer) {
        // The area lies inside the margin, not in it: the footer runs from 35 to 25 mm above the
        // paper's lower edge, and the body ends where it begins.
        QCOMPARE(job.footerRect().bottom(), paper.bottom() - 25 * mm);
        QCOMPARE(job.footerRect().height(), 10 * mm);
    }
    if (header)
        QCOMPARE(job.headerRect().top(), 30 * mm);
}

void TestPrintJob::marginsAreRaisedToThePrintableArea() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The last argument is the unprintable border. Its four widths differ, so a mix-up of sides
    // shows in the result.
    QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6, 7, 8, 9),
                     QPageLayout::Millimeter, QMarginsF(6, 7, 8, 9));
    QVERIFY(printer.setPageLayout(page));
    if (printer.pageLayout().minimumMargins().isNull())
        QSKIP("This PDF printer has no unprintable border to test against");
    PrintJob job(u"Test"_s, printer);
    // Three sides lie below the border and must rise to it; the right one, 20 against 8, must not
    // change.
    job.setMargins({0, 0, 20, 0});
    job.layout();
    // The border's own width on each side; a margin wider than it stays.
    QCOMPARE(job.margins(), PrintJob::Margins({6, 7, 20, 9}));
}

void TestPrintJob::moreTextOrLessRoomGivesMorePages() {
    RichEdit editor;
    editor.setSelText(paragraphs(120));
    // Taken before the first layout, to compare with at the end.
    const QSizeF editorPage = editor.document()->pageSize();
    PrintJob job(u"Test"_s, m_printer);
    job.setDocument(editor.document());
    job.layout();
    const int pages = job.pageCount();
    QVERIFY(pages > 1);

    // Leaves 90 by 177 mm of an A4 sheet for the text.
    job.setMargins({60, 60, 60, 60});
    job.layout();
    QVERIFY(job.pageCount() > pages);

    // Back to the default margins, so that the extra pages below come from the line spacing and
    // not from the narrow body.
    job.setMargins({});
    ParaAttributes doubled;
    doubled.lineSpacing = TextFormat::LineSpacing::Double;
    editor.selectAll();
    editor.setParagraph(doubled, ParaAttributes::LineSpacing);
    // There is no new setDocument() call: layout() has to take up the edit from the document it
    // was given before.
    job.layout();
    QVERIFY(job.pageCount() > pages);
    // The copy laid out is the job's own: the editor's layout is untouched.
    QCOMPARE(editor.document()->pageSize(), editorPage);
}

void TestPrintJob::areasAreDrawnByTheirDrawerOnEveryPage() {
    RichEdit editor;
    editor.setSelText(paragraphs(120));
    PrintJob job(u"Test"_s, m_printer);
    job.setDocument(editor.document());
    job.setFooter(true);
    QList<std::pair<int, PrintJob::Area>> drawn;
    job.setAreaDrawer([&](QPainter& painter, int page, const QRectF& area, PrintJob::Area kind) {
        drawn.append({page, kind});
        // The point is the text's baseline, so it is moved down from the area's top edge. At 1200
        // dpi the area is about 472 units high, and 100 units down is still inside it; a start
        // outside the painter's clip would not be recorded.
        painter.drawText(area.topLeft() + QPointF(0, 100), u"page %1"_s.arg(page));
    });
    job.layout();
    // Paper size and resolution match the printer's, so that the job's coordinates fall on the
    // recorder as they would on the page.
    TextRecorder recorder(job.paperRect().size().toSize(), m_printer.resolution());
    QPainter painter(&recorder);
    for (int page = 1; page <= job.pageCount(); ++page)
        job.drawPage(painter, page);
    painter.end();
    // With the footer alone switched on, the drawer runs once a page; a header as well would
    // double the count.
    QCOMPARE(drawn.size(), job.pageCount());
    QCOMPARE(drawn.last(), std::pair(job.pageCount(), PrintJob::Area::Footer));
    // The body text of page 1 and of the last page, and each footer.
    QVERIFY(recorder.allText().contains(u"Paragraph 1 "_s));
    // The blank after the number matters in both checks: without it "Paragraph 1" would also be
    // found in "Paragraph 10".
    QVERIFY(recorder.allText().contains(u"Paragraph 120 "_s));
    // In the body "page" is followed by "and", not by a number, so a match can come from a footer
    // alone.
    QVERIFY(recorder.allText().contains(u"page %1"_s.arg(job.pageCount())));
}

// Numbers and bullets stand left of their text, in the margin when the list
// has little indent; the page's text is cut off only above and below.
void TestPrintJob::listNumbersInTheMarginArePrinted() {
    RichEdit editor;
    // Each \r starts a new paragraph, which makes three list items.
    editor.setSelText(u"One\rTwo\rThree"_s);
    editor.selectAll();
    ParaAttributes numbered;
    numbered.numbering = TextFormat::Numbering::Arabic;
    numbered.numberingStyle = TextFormat::NumberingStyle::Period;
    editor.setParagraph(numbered, ParaAttributes::Numbering | ParaAttributes::NumberingStyle);
    ParaAttributes flush;
    // The mask names the two indents alone, so that the numbering in flush, left at its default,
    // does not replace the one set above. With no indent, the numbers fall left of the body, where
    // a clip at its sides would drop them.
    editor.setParagraph(flush, ParaAttributes::FirstIndent | ParaAttributes::Offset);
    PrintJob job(u"Test"_s, m_printer);
    job.setDocument(editor.document());
    job.layout();
    TextRecorder recorder(job.paperRect().size().toSize(), m_printer.resolution());
    QPainter painter(&recorder);
    job.drawPage(painter, 1);
    painter.end();
    // The items themselves hold no digits, so "3." can come only from the numbering.
    QVERIFY2(recorder.allText().contains(u"3."_s), qPrintable(recorder.allText()));
}

void TestPrintJob::printingWritesTheChosenPages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages"); // -1: all of them
    // An end past the last page means up to the last page.
    QTest::newRow("all") << 1 << 999 << -1;
    QTest::newRow("the second alone") << 2 << 2 << 1;
    // A start below 1 counts as page 1, so -5 to 2 prints pages 1 and 2.
    QTest::newRow("from before the first") << -5 << 2 << 2;
}

void TestPrintJob::printingWritesTheChosenPages() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    RichEdit editor;
    editor.setSelText(paragraphs(150));
    // A file for each row, so that no row counts the pages another one wrote.
    const QString path = m_dir.filePath(u"out%1-%2.pdf"_s.arg(from).arg(to));
    m_printer.setOutputFileName(path);
    PrintJob job(u"Test"_s, m_printer);
    job.setDocument(editor.document());
    job.layout();
    // With three pages or more, the rows that expect one or two pages show a real choice and not
    // the whole document.
    QVERIFY(job.pageCount() >= 3);
    QVERIFY(job.print(from, to));
    // Read straight after print(), so the file must be complete when that returns.
    QCOMPARE(pdfPages(path), pages < 0 ? job.pageCount() : pages);
}

// Cover ---------------------------------------------------------------------------------

void TestPrintJob::coverHoldsItsLinesCentred_data() {
    // The number is cast to CoverPage::Count: 0 gives no line, 1 the words and 2 the pages.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("countLine");
    QTest::newRow("no count") << 0 << 1 << 1 << QString();
    // The word count has no singular form, while a single page in the next row does.
    QTest::newRow("one word") << 1 << 1 << 1 << u"1 words"_s;
    QTest::newRow("one page") << 2 << 300 << 1 << u"1 page"_s;
    QTest::newRow("twelve pages") << 2 << 3000 << 12 << u"12 pages"_s;
}

void TestPrintJob::coverHoldsItsLinesCentred() {
    QFETCH(int, count);
    QFETCH(int, words);
    QFETCH(int, pages);
    QFETCH(QString, countLine);
    const QString line = CoverPage::countLine(CoverPage::Count(count), words, pages);
    QCOMPARE(line, countLine);
    RichEdit cover;
    // The details are left empty, so the cover holds just its fixed labels and the count line.
    CoverPage::UpdateCover(*cover.document(), {}, line, CoverPage::fontFace(1));
    QStringList lines = cover.text().split(u"\r\n"_s);
    // The cover is 32 lines long, blank ones included, and a count line is added as the 33rd. The
    // indexes below start at 0, and value() gives an empty string past the end, so a short cover
    // fails the comparison without an assertion.
    QCOMPARE(lines.size(), countLine.isEmpty() ? 32 : 33);
    QCOMPARE(lines.value(5), u"by"_s);
    QCOMPARE(lines.value(19), u"Telephone: "_s);
    QCOMPARE(lines.value(21), u"E-mail: "_s);
    if (!countLine.isEmpty())
        QCOMPARE(lines.last(), countLine);
    // Only those lines have text.
    lines.removeAll(QString());
    // "by", "Telephone: " and "E-mail: " make three; the count line is the fourth.
    QCOMPARE(lines.size(), countLine.isEmpty() ? 3 : 4);
    // Goes through the blank lines too: they must carry the same alignment and font as those with
    // text.
    for (QTextBlock block = cover.document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // An empty selection at the block's start, so that selAttributes() reports the font in
        // force there even where the block has no characters.
        cover.setSelection(block.position(), 0);
        QCOMPARE(cover.selAttributes().face, u"Courier New"_s);
        QCOMPARE(cover.selAttributes().size, 14);
    }
}

QUILLSTONE_TEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
