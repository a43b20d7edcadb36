// The Print window in a running main window: the header and footer areas by
// mode and texts, the margin boxes, the line-spacing override, the page box
// and navigation, the cover sheet, printing and what is kept between
// showings.

#include "core/SettingsStore.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "options/TOptions.h"
#include "print/PagePreview.h"
#include "print/PdfPrint.h"
#include "print/PrintCommands.h"
#include "print/PrintWindow.h"
#include "richedit/RichEdit.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TextRecorder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Counts the events of one type an object receives.
class EventCounter : public QObject {
public:
    // The count is held by reference, so the caller's variable has to outlive the counter.
    EventCounter(QEvent::Type type, int& count)
        : m_type(type)
        , m_count(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            ++m_count;
        // Returning false passes the event on; true would swallow the paint that is being counted.
        return false;
    }

private:
    QEvent::Type m_type;
    int& m_count;
};

} // namespace

// Works the Print window through its controls, found by object name, and reads the results from
// the print jobs, the preview and recorded drawing. open() loads the print copies and shows the
// window without a modal loop. setBox() only fills a box, so a test that needs the layout to
// follow adds pressEnterIn(), choose() or a click on the update button. Texts and choices are
// stored when the window closes, so tests on stored values call reject() first.
class TestPrintWindow : public MainWindowFixture {
    Q_OBJECT

public:
    TestPrintWindow()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void init();
    void cleanup();

    void anEmptyDocumentShowsOnePage();
    void areasFollowTheModeAndTheTexts_data();
    void areasFollowTheModeAndTheTexts();
    void headerAndFooterTextsOnThePage_data();
    void headerAndFooterTextsOnThePage();
    void headerStyleGivesTheFontButNotTheColour();
    void aMarginBoxWithoutANumberTakesItsFirstValue_data();
    void aMarginBoxWithoutANumberTakesItsFirstValue();
    void lineSpacingChangesOnlyThePrintCopy();
    void pageBoxAndNavigationStayWithinThePages();
    void coverSheetShowsTheCover();
    void zoomBoxSetsTheScale_data();
    void zoomBoxSetsTheScale();
    void printingClosesTheWindowEvenWhenCancelled();
    void printingWritesEveryPage();
    void previewAndPdfFromTheCommandLineAgree();
    void choicesAndTextsAreKept();
    void textsStoredByHandOrUnderOlderNamesAreRead();
    void enterInAHeaderOrFooterBoxUpdatesThePreview_data();
    void enterInAHeaderOrFooterBoxUpdatesThePreview();
    void typingInABoxRepaintsThePreview();
    void coverPrintedToAFileAsksForItsOwnName();
    void aFailedPrintLeavesThePrinterUsable();
    void printDialogSuggestsAPdfBesideTheDocument();
    void paperFollowsTheDocumentUntilSetupChoosesOne();

private:
    PrintWindow& window() const;
    void open(const QString& text);
    template <typename T>
    T* control(const QString& name) const {
        // Null when no control has both this name and this type. setBox() and pressEnterIn() use
        // that to tell combo boxes from line edits.
        return window().findChild<T*>(name);
    }
    void setBox(const QString& name, const QString& text);
    void choose(const QString& box, int index);
    void pressEnterIn(const QString& name);
    // The texts page shows, drawn as the printer would.
    QStringList textsOn(int page) const;
    QString paragraphs(int count) const;
};

void TestPrintWindow::init() {
    MainWindowFixture::init();
    start();
}

void TestPrintWindow::cleanup() {
    // m_window is tested first because window() dereferences it. A check that fails leaves its
    // test at once, possibly with the Print window still open, so it is closed here before the
    // fixture cleans up.
    if (m_window && window().isVisible())
        window().reject();
    MainWindowFixture::cleanup();
}

PrintWindow& TestPrintWindow::window() const {
    // Looked up on every call, so it stays right after a test has closed the main window and
    // started another.
    return *m_window->findChild<PrintCommands*>()->printWindow();
}

// What the Print command does, without the modal loop a test cannot wait in.
void TestPrintWindow::open(const QString& text) {
    RichEdit* editor = m_window->workspace().currentEditor();
    // The text goes in at the selection, so open() with an empty string can show a document loaded
    // beforehand, as the paper test does.
    editor->setSelText(text);
    // Comes before show(), so that the window opens on copies of the current text.
    m_window->findChild<PrintCommands*>()->LoadPrintCopies();
    window().show();
    // A failure here returns from open() alone; the calling test is marked as failed but runs on.
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

QString TestPrintWindow::paragraphs(int count) const {
    // The paragraphs are numbered from 1 and joined by \r with none at the end, so no empty
    // paragraph follows. Their first word is what headerAndFooterTextsOnThePage() counts body
    // lines by.
    QStringList text;
    for (int i = 0; i < count; ++i)
        text.append(
            u"Paragraph %1 of the story, with words enough to fill a line or two."_s.arg(i + 1));
    return text.join(u'\r');
}

void TestPrintWindow::setBox(const QString& name, const QString& text) {
    // Setting text from code sends none of the signals that stand for a user's edit, such as
    // textEdited or returnPressed, so the layout need not follow yet.
    if (auto* box = control<QComboBox>(name))
        box->setEditText(text);
    else
        control<QLineEdit>(name)->setText(text);
}

void TestPrintWindow::choose(const QString& name, int index) {
    auto* box = control<QComboBox>(name);
    box->setCurrentIndex(index);
    // setCurrentIndex() does not send activated, which Qt keeps for a choice made by the user.
    // Sending it by hand also covers an index that was already current, where setCurrentIndex()
    // signals nothing.
    Q_EMIT box->activated(index);
}

// The key goes where a writer's key goes: to the box that has the focus,
// which for a combo box is the box, not its line edit.
void TestPrintWindow::pressEnterIn(const QString& name) {
    QWidget* target = control<QComboBox>(name) ? static_cast<QWidget*>(control<QComboBox>(name))
                                               : static_cast<QWidget*>(control<QLineEdit>(name));
    QTest::keyClick(target, Qt::Key_Return);
}

QStringList TestPrintWindow::textsOn(int page) const {
    PrintJob& job = window().documentJob();
    // The recorder takes the paper size and resolution of the printer, so that positions and font
    // sizes come out as they would in print.
    TextRecorder recorder(job.paperRect().size().toSize(), job.printer().resolution());
    QPainter painter(&recorder);
    // Pages count from 1 here, as they do in the page box.
    job.drawPage(painter, page);
    painter.end();
    QStringList texts;
    for (const TextRecorder::Text& text : recorder.texts())
        texts.append(text.text);
    return texts;
}

// Tests ----------------------------------------------------------------------------------

void TestPrintWindow::anEmptyDocumentShowsOnePage() {
    open({});
    QCOMPARE(control<QLabel>(u"lblPages"_s)->text(), u"1"_s);
    QCOMPARE(window().printPageCount(), 1);
    QCOMPARE(window().windowTitle(), u"Print"_s);
    QCOMPARE(control<QTabWidget>(u"pcPrint"_s)->currentIndex(), 0);
    // Focus arrives through the event loop, so it is waited for.
    QTRY_VERIFY(window().preview().hasFocus());
}

void TestPrintWindow::areasFollowTheModeAndTheTexts_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("texts"); // head left, middle, right, foot left, middle, right
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("boxesEnabled");
    // Six texts in the order of the boxes list in the test. An area is there when the mode is not
    // 2 and one of its three boxes has text, so the page number alone gives a footer and no
    // header.
    const QStringList pageNumber{{}, {}, {}, {}, u"{pg}"_s, {}};
    QTest::newRow("the first footer, as it starts") << 0 << pageNumber << false << true << true;
    // Mode 2 wins over the texts: the footer box still holds its page number, yet there is no
    // footer and the box is disabled.
    QTest::newRow("off") << 2 << pageNumber << false << false << false;
    QTest::newRow("all pages, all empty") << 0 << QStringList(6) << false << false << true;
    QTest::newRow("a header text")
        << 1 << QStringList{{}, {}, u"Draft"_s, {}, {}, {}} << true << false << true;
}

void TestPrintWindow::areasFollowTheModeAndTheTexts() {
    QFETCH(int, mode);
    QFETCH(QStringList, texts);
    QFETCH(bool, header);
    QFETCH(bool, footer);
    QFETCH(bool, boxesEnabled);
    open(paragraphs(10));
    const QStringList boxes{u"cbHeadLeft"_s, u"cbHeadMiddle"_s, u"cbHeadRight"_s,
                            u"cbFootLeft"_s, u"cbFootMiddle"_s, u"cbFootRight"_s};
    for (int i = 0; i < boxes.size(); ++i)
        setBox(boxes.at(i), texts.at(i));
    // Comes after the boxes are filled, as the activated signal is what makes the job take them
    // over.
    choose(u"cbHeadFootOn"_s, mode);
    QCOMPARE(window().documentJob().header(), header);
    QCOMPARE(window().documentJob().footer(), footer);
    QCOMPARE(control<QComboBox>(u"cbFootMiddle"_s)->isEnabled(), boxesEnabled);
    const QRectF body = window().documentJob().bodyRect();
    // Device pixels per millimetre, an inch being 25.4 mm. At 254 dpi this is 10, so the body
    // would start at 300 without a header and at 400 with one, the header taking 10 mm below the
    // 30 mm margin.
    const double mm = window().printer().resolution() / 25.4;
    QCOMPARE(body.top(), (30 + (header ? 10 : 0)) * mm);
}

void TestPrintWindow::headerAndFooterTextsOnThePage_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("shown"); // empty: nothing drawn in the areas
    QTest::newRow("page number") << u"cbFootMiddle"_s << u"{pg}"_s << 0 << 2 << u"2"_s;
    QTest::newRow("page of total")
        << u"cbHeadLeft"_s << u"Page {pg} of {total}"_s << 0 << 2 << u"Page 2 of 3"_s;
    // Only the first of two equal placeholders is replaced; the second is drawn as typed.
    QTest::newRow("first only") << u"cbFootRight"_s << u"{pg}/{pg}"_s << 0 << 3 << u"3/{pg}"_s;
    QTest::newRow("capitals untouched") << u"cbHeadMiddle"_s << u"{PG}"_s << 0 << 1 << u"{PG}"_s;
    // The %1 is filled in by the test with the window's word count.
    QTest::newRow("words") << u"cbFootLeft"_s << u"{words} words"_s << 0 << 1 << u"%1 words"_s;
    // A fixed date can match only while the window takes its time from a fixed clock and not from
    // the day of the run.
    QTest::newRow("date") << u"cbHeadRight"_s << u"{date}"_s << 0 << 1 << u"05-Mar-2026"_s;
    // Mode 1 leaves the first page without header and footer; the next row shows that page 2 has
    // them.
    QTest::newRow("not on the first page") << u"cbFootMiddle"_s << u"{pg}"_s << 1 << 1 << QString();
    QTest::newRow("on the second page") << u"cbFootMiddle"_s << u"{pg}"_s << 1 << 2 << u"2"_s;
}

void TestPrintWindow::headerAndFooterTextsOnThePage() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(QString, shown);
    open(paragraphs(110));
    // Empties the six boxes, including the page number the footer starts with, so that the box
    // under test is the only source of text in the areas.
    control<QPushButton>(u"btnClearHeadFoot"_s)->click();
    setBox(box, text);
    choose(u"cbHeadFootOn"_s, mode);
    // The rows count on three pages, for the total as well as for the page they ask for.
    QCOMPARE(window().printPageCount(), 3);
    const QStringList texts = textsOn(page);
    // arg() leaves a text without %1 as it is, so the other rows pass through unchanged.
    const QString expected = shown.arg(window().printWordCount());
    const int bodyLines = int(std::count_if(
        texts.begin(), texts.end(), [](const QString& t) { return t.startsWith(u"Paragraph"_s); }));
    // Keeps a page that was hardly drawn from passing the comparison below.
    QVERIFY(bodyLines > 10);
    // With nothing in the areas, every text drawn must be a body line. This counts on each
    // paragraph being drawn as one text: a wrapped second line would not start with "Paragraph"
    // and would upset the count.
    if (expected.isEmpty())
        QCOMPARE(texts.size(), bodyLines);
    else
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(u" | "_s)));
}

void TestPrintWindow::headerStyleGivesTheFontButNotTheColour() {
    StyleFont style;
    style.font = QFont(u"Arial"_s);
    style.font.setPointSize(14);
    style.font.setBold(true);
    style.colour = 0x0000FF;
    m_window->options().setStyleFont(OptionSettings::HeaderIndex, style);
    open(u"Some text"_s);
    PrintJob& job = window().documentJob();
    // Drawn here and not through textsOn(), which keeps the strings but drops the font and
    // position needed below.
    TextRecorder recorder(job.paperRect().size().toSize(), job.printer().resolution());
    QPainter painter(&recorder);
    job.drawPage(painter, 1);
    painter.end();
    // The footer starts with the page number, so on this page its text is "1".
    const auto footer =
        std::find_if(recorder.texts().begin(), recorder.texts().end(),
                     [](const TextRecorder::Text& text) { return text.text == u"1"_s; });
    QVERIFY(footer != recorder.texts().end());
    QCOMPARE(footer->font.family(), u"Arial"_s);
    QVERIFY(footer->font.bold());
    // A point is 1/72 inch: at 600 dpi, 14 points are 116.67 pixels, rounded to 117.
    QCOMPARE(footer->font.pixelSize(), qRound(14 * job.printer().resolution() / 72.0));
    // Centred in the footer area and standing on its bottom edge.
    const QRectF area = job.footerRect();
    // Measured on the recorder, so the widths are at the printer's resolution and not the
    // screen's.
    const QFontMetrics metrics(footer->font, &recorder);
    const int width = metrics.horizontalAdvance(u"1"_s);
    // The edges are cut to whole pixels before halving; another order of rounding could be one
    // pixel off. With edges 100 and 501 and a width of 20, the text starts at 290.
    QCOMPARE(int(footer->at.x()), (int(area.left()) + int(area.right()) - width) / 2);
    // The recorded y is the baseline: bottom less height is the top of the line, and the ascent
    // leads down from there. With bottom 1000, height 20 and ascent 16 it is 996.
    QCOMPARE(int(footer->at.y()), int(area.bottom()) - metrics.height() + metrics.ascent());
}

void TestPrintWindow::aMarginBoxWithoutANumberTakesItsFirstValue_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("initial");
    // The margins in millimetres that the window starts with; the navigation test puts the same
    // four back by hand.
    QTest::newRow("top") << u"meTop"_s << u"30"_s;
    QTest::newRow("bottom") << u"meBottom"_s << u"25"_s;
    QTest::newRow("left") << u"meLeft"_s << u"25"_s;
    QTest::newRow("right") << u"meRight"_s << u"15"_s;
}

void TestPrintWindow::aMarginBoxWithoutANumberTakesItsFirstValue() {
    QFETCH(QString, box);
    QFETCH(QString, initial);
    open(u"text"_s);
    // Moved to 40 first, so that the value found at the end was really put back and had not just
    // stayed.
    setBox(box, u"40"_s);
    pressEnterIn(box);
    QCOMPARE(control<QLineEdit>(box)->text(), u"40"_s);
    setBox(box, QString());
    pressEnterIn(box);
    QCOMPARE(control<QLineEdit>(box)->text(), initial);
    // The box could show the right number while the job kept the old one, so both are compared.
    const PrintJob::Margins margins = window().documentJob().margins();
    const int value = box == u"meTop"_s      ? margins.top
                      : box == u"meBottom"_s ? margins.bottom
                      : box == u"meLeft"_s   ? margins.left
                                             : margins.right;
    QCOMPARE(QString::number(value), initial);
}

void TestPrintWindow::lineSpacingChangesOnlyThePrintCopy() {
    open(paragraphs(60));
    const int pages = window().printPageCount();
    choose(u"cbLineSpacing"_s, 3);
    QVERIFY(window().printPageCount() > pages);
    // Index 0 lifts the override. The same page count as before shows that the spacings do not
    // build up on one another.
    choose(u"cbLineSpacing"_s, 0);
    QCOMPARE(window().printPageCount(), pages);
    // The document itself keeps its spacing.
    RichEdit* editor = m_window->workspace().currentEditor();
    QCOMPARE(editor->paragraph().lineSpacing, TextFormat::LineSpacing::Single);
}

void TestPrintWindow::pageBoxAndNavigationStayWithinThePages() {
    open(paragraphs(110));
    QCOMPARE(window().printPageCount(), 3);
    auto* pageBox = control<QLineEdit>(u"edCurrentPage"_s);
    PagePreview& preview = window().preview();

    // A number past the end goes to the last page. Next on page 3 and Previous on page 1 stay
    // where they are.
    pageBox->setText(u"999"_s);
    QTest::keyClick(pageBox, Qt::Key_Return);
    QCOMPARE(pageBox->text(), u"3"_s);
    QCOMPARE(preview.pageIndex(), 3);
    control<QToolButton>(u"sbNextPage"_s)->click();
    QCOMPARE(preview.pageIndex(), 3);
    control<QToolButton>(u"sbFirstPage"_s)->click();
    QCOMPARE(preview.pageIndex(), 1);
    QCOMPARE(pageBox->text(), u"1"_s);
    control<QToolButton>(u"sbPrevPage"_s)->click();
    QCOMPARE(preview.pageIndex(), 1);
    // Letters never get in; an empty box shows the page shown again.
    QTest::keyClicks(pageBox, u"x"_s);
    pageBox->clear();
    QTest::keyClick(pageBox, Qt::Key_Return);
    QCOMPARE(pageBox->text(), u"1"_s);

    // Fewer pages after a margin change bring the box down with them.
    for (const QString& margin : {u"meTop"_s, u"meBottom"_s, u"meLeft"_s, u"meRight"_s})
        setBox(margin, u"60"_s);
    // The four boxes were only filled so far; Enter in one of them applies them together.
    pressEnterIn(u"meBottom"_s);
    const int many = window().printPageCount();
    QVERIFY(many > 3);
    // Stands on a page that will no longer exist once the margins shrink back, so the box has to
    // fall to 3.
    control<QToolButton>(u"sbLastPage"_s)->click();
    QCOMPARE(pageBox->text(), QString::number(many));
    setBox(u"meTop"_s, u"30"_s);
    setBox(u"meBottom"_s, u"25"_s);
    setBox(u"meLeft"_s, u"25"_s);
    setBox(u"meRight"_s, u"15"_s);
    pressEnterIn(u"meRight"_s);
    QCOMPARE(window().printPageCount(), 3);
    QCOMPARE(pageBox->text(), u"3"_s);
}

void TestPrintWindow::coverSheetShowsTheCover() {
    open(u"One page of text"_s);
    setBox(u"edTitle"_s, u"The Tempest"_s);
    auto* sheets = control<QTabWidget>(u"pcPrint"_s);
    // Sheet 2 is the cover and sheet 1 the document's; the preview swaps its job with the sheet.
    sheets->setCurrentIndex(2);
    QCOMPARE(window().preview().job(), &window().coverJob());
    // Typing in a field rebuilds the cover at once.
    QTest::keyClick(control<QLineEdit>(u"edAuthor"_s), Qt::Key_W);
    const QStringList lines = window().coverEditor()->text().split(u"\r\n"_s);
    QCOMPARE(lines.value(3), u"The Tempest"_s);
    QCOMPARE(lines.value(7), u"w"_s);
    QCOMPARE(lines.last(), u"1 page"_s);
    choose(u"cbCount"_s, 1);
    // Index 1 counts words instead of pages, and "One page of text" has four.
    QCOMPARE(window().coverEditor()->text().split(u"\r\n"_s).last(), u"4 words"_s);
    // The cover's margins are its own.
    QCOMPARE(window().coverJob().margins(), PrintJob::Margins({30, 25, 25, 25}));
    sheets->setCurrentIndex(1);
    QCOMPARE(window().preview().job(), &window().documentJob());
}

void TestPrintWindow::zoomBoxSetsTheScale_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("mode");  // PagePreview::ViewMode
    QTest::addColumn<int>("scale"); // for a custom scale
    QTest::addColumn<QString>("shown");
    const int custom = int(PagePreview::ViewMode::Custom);
    QTest::newRow("a step") << u"150%"_s << custom << 150 << u"150%"_s;
    QTest::newRow("a number of its own") << u"66"_s << custom << 66 << u"66%"_s;
    // Scales are held between 10 and 1000 percent, and the box then shows the scale used, not the
    // number typed.
    QTest::newRow("too small") << u"3"_s << custom << 10 << u"10%"_s;
    QTest::newRow("too large") << u"5000"_s << custom << 1000 << u"1000%"_s;
    QTest::newRow("page width") << u"Page width"_s << int(PagePreview::ViewMode::PageWidth) << 0
                                << u"Page width"_s;
    // Text that is neither a number nor a named view falls back to the whole page and is the one
    // row that expects a message.
    QTest::newRow("no number") << u"big"_s << int(PagePreview::ViewMode::WholePage) << 0
                               << u"Whole page"_s;
}

void TestPrintWindow::zoomBoxSetsTheScale() {
    QFETCH(QString, typed);
    QFETCH(int, mode);
    QFETCH(int, scale);
    QFETCH(QString, shown);
    open(u"text"_s);
    auto* zoom = control<QComboBox>(u"cbPreview"_s);
    // Selected first, so that the typing replaces the text already in the box.
    zoom->lineEdit()->selectAll();
    QTest::keyClicks(zoom->lineEdit(), typed);
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
    PagePreview& preview = window().preview();
    QCOMPARE(int(preview.viewMode()), mode);
    // The other views work out their scale from the window's size, so there is no fixed number to
    // compare.
    if (mode == int(PagePreview::ViewMode::Custom))
        QCOMPARE(preview.viewScale(), scale);
    QCOMPARE(zoom->currentText(), shown);
    QCOMPARE(m_ui.messages(),
             typed == u"big"_s ? QStringList(u"Print: Invalid scale value"_s) : QStringList());
    // The zoom buttons step from there.
    control<QToolButton>(u"sbZoomIn"_s)->click();
    // Not a strict comparison: at 1000 percent there is no room to grow. The named views have no
    // scale in the table, so the lowest one allowed is the bound, and the step turns them into a
    // custom scale.
    QVERIFY(preview.viewScale() >= (mode == int(PagePreview::ViewMode::Custom) ? scale : 10));
    QCOMPARE(int(preview.viewMode()), int(PagePreview::ViewMode::Custom));
}

void TestPrintWindow::printingClosesTheWindowEvenWhenCancelled() {
    open(u"text"_s);
    // No print result is queued, so the dialog counts as cancelled.
    control<QPushButton>(u"btnPrint"_s)->click();
    QCOMPARE(m_ui.calls.last().kind, u"print"_s);
    QTRY_VERIFY(!window().isVisible());
}

void TestPrintWindow::printingWritesEveryPage() {
    open(paragraphs(110));
    const QString path = m_dir.filePath(u"printed%1.pdf"_s.arg(m_run));
    // Writing to a PDF file lets the test run without a real printer.
    window().printer().setOutputFormat(QPrinter::PdfFormat);
    window().printer().setOutputFileName(path);
    m_ui.printResults.enqueue(true);
    control<QPushButton>(u"btnPrint"_s)->click();
    QTRY_VERIFY(!window().isVisible());
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The line break in the pattern matters: it keeps the "/Type /Pages" entry of the page tree
    // from being counted as a page.
    QCOMPARE(int(pdf.readAll().count("/Type /Page\n")), 3);
}

// The window's preview and a PDF printed without the window, with the
// settings the window stored, break the same document into the same pages.
void TestPrintWindow::previewAndPdfFromTheCommandLineAgree() {
    QString text;
    // The scenes have 10, 11, 12 and 9 paragraphs in turn, 126 in all with 12 headings, so that
    // page ends fall at different places within the scenes.
    for (int scene = 1; scene <= 12; ++scene)
        text += u"INT. ROOM %1 - DAY\r"_s.arg(scene) + paragraphs(9 + scene % 4) + u'\r';
    open(text);
    setBox(u"cbHeadRight"_s, u"Draft {pg}"_s);
    setBox(u"meTop"_s, u"20"_s);
    // Brings the filled header and margin boxes into the layout before its pages are counted.
    control<QPushButton>(u"btnUpdate"_s)->click();
    const int previewPages = window().printPageCount();
    QVERIFY(previewPages > 3);
    // Closing stores the settings, which the PDF run below reads, so it has to happen first.
    window().reject();

    const QString source = m_dir.filePath(u"agree%1.rtf"_s.arg(m_run));
    // Set before saveToData(), so that the file really holds the RTF its name promises.
    m_window->workspace().currentEditor()->setOutputFormat(StreamFormat::Rtf);
    QVERIFY(writeFile(source, m_window->workspace().currentEditor()->saveToData()));
    const QString pdf = m_dir.filePath(u"agree%1.pdf"_s.arg(m_run));
    const SettingsStore ini(QFileInfo(userSettings()).dir().filePath(u"quillstone.ini"_s), true);
    const QString error = PdfPrint::printFiles(
        {pdf, {source}, false},
        {m_window->userSettings(), ini, QFont(), m_clock,
         [](const QString& path, QString*) { return std::optional<QByteArray>(readAll(path)); }});
    // An empty string means success; otherwise the text says what went wrong and is shown with the
    // failure.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(readAll(pdf).count("/Type /Page\n")), previewPages);
}

void TestPrintWindow::choicesAndTextsAreKept() {
    open(u"text"_s);
    choose(u"cbHeadFootOn"_s, 1);
    choose(u"cbLineSpacing"_s, 2);
    setBox(u"cbHeadLeft"_s, u"My Novel"_s);
    setBox(u"edTitle"_s, u"The Tempest"_s);
    setBox(u"meLeft"_s, u"33"_s);
    // No Enter was pressed in the boxes: closing alone must store what they hold.
    window().reject();
    QCOMPARE(m_window->userSettings().readInteger(u"Print"_s, u"cbHeadFootOn"_s, -1), 1);
    QCOMPARE(m_window->userSettings().readInteger(u"Print"_s, u"cbLineSpacing"_s, -1), 2);
    // A choice nobody touched is stored as well. The fallback of -1 is no index of the box, so a
    // missing entry cannot pass for a stored one.
    QCOMPARE(m_window->userSettings().readInteger(u"Print"_s, u"cbCount"_s, -1), 2);

    // The next showing starts where this one ended.
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QCOMPARE(control<QComboBox>(u"cbHeadFootOn"_s)->currentIndex(), 1);
    QCOMPARE(control<QComboBox>(u"cbHeadLeft"_s)->currentText(), u"My Novel"_s);
    window().reject();

    // The texts are in the INI file named after the program.
    const SettingsStore ini(QFileInfo(userSettings()).dir().filePath(u"quillstone.ini"_s), true);
    // A missing name comes back as "(no ...)", so that the failed comparison says which entry was
    // not there.
    const auto stored = [&ini](const QString& name) {
        // Written exactly so, whatever the case of a lookup.
        return ini.valueNames(u"TfrmPrint"_s).contains(name) ? ini.readString(u"TfrmPrint"_s, name)
                                                             : u"(no %1)"_s.arg(name);
    };
    QCOMPARE(stored(u"edTitle_Text"_s), u"The Tempest"_s);
    QCOMPARE(stored(u"meLeft_Text"_s), u"33"_s);
    QCOMPARE(stored(u"cbHeadLeft_Text"_s), u"My Novel"_s);
}

// Texts written into quillstone.ini by hand under the boxes' names, and
// texts an earlier version stored under Qt's property names, show in the
// boxes.
void TestPrintWindow::textsStoredByHandOrUnderOlderNamesAreRead() {
    // Closed before the file is written, so that nothing the old window stores can replace these
    // texts, and the new one reads them when it starts.
    closeWithoutQuestions(m_window);
    {
        SettingsStore ini(QFileInfo(userSettings()).dir().filePath(u"quillstone.ini"_s));
        // Cleared first: an entry left from an earlier run could otherwise be read in place of
        // those written here.
        ini.eraseSection(u"TfrmPrint"_s);
        ini.writeString(u"TfrmPrint"_s, u"cbFootMiddle_Text"_s, u"Page {pg} of {total}"_s);
        // The older names end in the Qt property: currentText for a combo box, text for a line
        // edit.
        ini.writeString(u"TfrmPrint"_s, u"cbHeadRight_currentText"_s, u"Draft"_s);
        ini.writeString(u"TfrmPrint"_s, u"meTop_text"_s, u"40"_s);
        QVERIFY(ini.save());
    }
    start();
    open(u"text"_s);
    QCOMPARE(control<QComboBox>(u"cbFootMiddle"_s)->currentText(), u"Page {pg} of {total}"_s);
    QCOMPARE(control<QComboBox>(u"cbHeadRight"_s)->currentText(), u"Draft"_s);
    QCOMPARE(control<QLineEdit>(u"meTop"_s)->text(), u"40"_s);
    QVERIFY(textsOn(1).contains(u"Page 1 of 1"_s));
}

void TestPrintWindow::enterInAHeaderOrFooterBoxUpdatesThePreview_data() {
    QTest::addColumn<QString>("box");
    for (const QString& box : {u"cbHeadLeft"_s, u"cbHeadMiddle"_s, u"cbHeadRight"_s,
                               u"cbFootLeft"_s, u"cbFootMiddle"_s, u"cbFootRight"_s})
        QTest::newRow(qPrintable(box)) << box;
}

void TestPrintWindow::enterInAHeaderOrFooterBoxUpdatesThePreview() {
    QFETCH(QString, box);
    open(paragraphs(10));
    choose(u"cbHeadFootOn"_s, 0);
    // The footer starts with a page number, so the boxes are emptied and the job updated to begin
    // with no areas at all.
    control<QPushButton>(u"btnClearHeadFoot"_s)->click();
    control<QPushButton>(u"btnUpdate"_s)->click();
    // A reference to the job itself, so the later checks see its changes without fetching it
    // again.
    const PrintJob& job = window().documentJob();
    QVERIFY(!job.header() && !job.footer());
    setBox(box, u"Chapter"_s);
    QVERIFY(!job.header() && !job.footer());
    pressEnterIn(box);
    // Either area will do, since the row may name a header or a footer box; the drawn text then
    // shows that the word reached the page.
    QCOMPARE(job.header() || job.footer(), true);
    QVERIFY(textsOn(1).contains(u"Chapter"_s));
}

void TestPrintWindow::typingInABoxRepaintsThePreview() {
    open(paragraphs(10));
    auto* sheet = window().preview().findChild<QWidget*>(u"PageSheet"_s);
    int paints = 0;
    EventCounter counter(QEvent::Paint, paints);
    sheet->installEventFilter(&counter);
    // Paints still waiting from the opening are delivered here and the count set back to 0, so
    // what is counted below comes after the typing.
    QCoreApplication::processEvents();
    paints = 0;
    QTest::keyClicks(control<QComboBox>(u"cbFootLeft"_s), u"Draft"_s);
    QTRY_VERIFY(paints > 0);
    QVERIFY(textsOn(1).contains(u"Draft"_s));
}

// Printed to a file, the cover asks for a name of its own, suggests the
// document's name with " cover.pdf" beside it, and replaces a file only when
// the writer says so; the document's own PDF is never touched.
void TestPrintWindow::coverPrintedToAFileAsksForItsOwnName() {
    open(u"text"_s);
    window().setDocumentPath(m_dir.filePath(u"story.rtf"_s));
    const QString documentPdf = m_dir.filePath(u"story%1.pdf"_s.arg(m_run));
    const QString coverPdf = m_dir.filePath(u"cover%1.pdf"_s.arg(m_run));
    // Both files start with known contents, so that any write to them shows.
    QVERIFY(writeFile(documentPdf, "document"));
    QVERIFY(writeFile(coverPdf, "old cover"));
    window().printer().setOutputFormat(QPrinter::PdfFormat);
    window().printer().setOutputFileName(documentPdf);
    control<QTabWidget>(u"pcPrint"_s)->setCurrentIndex(2);

    // The click asks twice, first for a file name and then whether to replace it, so one answer of
    // each kind is queued. The name request is therefore the last call but one.
    m_ui.fileResults.enqueue(chosenFile(coverPdf));
    m_ui.answers.enqueue(UiServices::Answer::No);
    control<QPushButton>(u"btnCover"_s)->click();
    QCOMPARE(m_ui.calls.at(m_ui.calls.size() - 2).kind, u"save"_s);
    QCOMPARE(m_ui.calls.at(m_ui.calls.size() - 2).fileRequest.fileName,
             m_dir.filePath(u"story cover.pdf"_s));
    QCOMPARE(m_ui.calls.last().caption, u"File Already Exists"_s);
    QCOMPARE(readAll(coverPdf), QByteArray("old cover"));

    m_ui.fileResults.enqueue(chosenFile(coverPdf));
    m_ui.answers.enqueue(UiServices::Answer::Yes);
    control<QPushButton>(u"btnCover"_s)->click();
    // PDF files begin with %PDF, so the old contents have been replaced by a printed cover.
    QVERIFY(readAll(coverPdf).startsWith("%PDF"));
    QCOMPARE(readAll(documentPdf), QByteArray("document"));
    // Cover and document share one printer, so its output name has to be the document's again
    // after the cover is printed.
    QCOMPARE(window().printer().outputFileName(), documentPdf);

    // Cancelling the name prints nothing.
    const int calls = int(m_ui.calls.size());
    // Nothing is queued now, so the name request counts as cancelled: one more call is logged and
    // no question follows.
    control<QPushButton>(u"btnCover"_s)->click();
    QCOMPARE(m_ui.calls.size(), calls + 1);
}

// A print that could not be written says so, and the next one starts from
// a printer that takes its settings and prints.
void TestPrintWindow::aFailedPrintLeavesThePrinterUsable() {
    // Qt warns when settings are changed on a printer still in use. A printer left active by the
    // failed print would fail the test here, even if the later checks passed.
    QTest::failOnWarning(QRegularExpression(u"printer is active"_s));
    open(paragraphs(10));
    window().printer().setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the file cannot be created and the accepted print fails.
    window().printer().setOutputFileName(m_dir.filePath(u"no such folder/out.pdf"_s));
    m_ui.printResults.enqueue(true);
    control<QPushButton>(u"btnPrint"_s)->click();
    QTRY_VERIFY(!window().isVisible());
    QCOMPARE(m_ui.messages().last(), u"Print: The document could not be printed."_s);

    open(paragraphs(10));
    const QString path = m_dir.filePath(u"after-failure%1.pdf"_s.arg(m_run));
    m_ui.printResults.enqueue(true);
    // Plays the writer's part in the dialog by changing the printer before the print starts. The
    // path is captured by reference and has to live until the print is done.
    m_ui.printerChoice = [&path](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setOutputFileName(path);
    };
    control<QPushButton>(u"btnPrint"_s)->click();
    QTRY_VERIFY(!window().isVisible());
    QVERIFY(readAll(path).startsWith("%PDF"));
    // The new paper size was taken, which a printer still active would have refused.
    QCOMPARE(window().printer().pageLayout().pageSize().id(), QPageSize::A5);
}

void TestPrintWindow::printDialogSuggestsAPdfBesideTheDocument() {
    open(u"text"_s);
    window().setDocumentPath(m_dir.filePath(u"My Story.rtf"_s));
    window().printer().setOutputFormat(QPrinter::PdfFormat);
    control<QPushButton>(u"btnPrint"_s)->click();
    // The dialog was not accepted, yet the name is there: it is set on the printer before the
    // dialog is asked for. The suffix is replaced, not added to.
    QCOMPARE(window().printer().outputFileName(), m_dir.filePath(u"My Story.pdf"_s));
    QCOMPARE(window().documentJob().title(), u"My Story"_s);
}

// The document's own paper until the writer chooses one in Printer Setup,
// which stays for the rest of the run.
void TestPrintWindow::paperFollowsTheDocumentUntilSetupChoosesOne() {
    RichEdit* editor = m_window->workspace().currentEditor();
    editor->setInputFormat(StreamFormat::Rtf);
    // Paper sizes in RTF are in twips, 1440 to the inch: 12240 by 15840 is 8.5 by 11 inches, which
    // is Letter.
    editor->loadFromData("{\\rtf1\\ansi\\paperw12240\\paperh15840 Letter paper\\par}");
    open(QString());
    QCOMPARE(window().printer().pageLayout().pageSize().id(), QPageSize::Letter);
    m_ui.printResults.enqueue(true);
    m_ui.printerChoice = [](QPrinter& printer) { printer.setPageSize(QPageSize(QPageSize::A5)); };
    control<QPushButton>(u"btnSetup"_s)->click();
    QCOMPARE(window().printer().pageLayout().pageSize().id(), QPageSize::A5);
    window().reject();
    // Loads the Letter document again, which must not bring its paper back over the A5 chosen in
    // Setup.
    open(QString());
    QCOMPARE(window().printer().pageLayout().pageSize().id(), QPageSize::A5);
}

QUILLSTONE_TEST_MAIN(TestPrintWindow)
#include "tst_printwindow.moc"
