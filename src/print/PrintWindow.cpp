/*
 * Runs the modal print window: a page preview beside sheets for headers, margins and a cover page.
 * Two PrintJobs share one QPrinter, one for the document and one for the cover, and the preview
 * shows the one that belongs to the current sheet. While the window is open its boxes hold the
 * choices: UpdatePreview passes them to the document job and lays it out, and UpdateCover writes
 * them into a hidden editor that the cover job copies. The document is laid out first, because the
 * cover may state its page count. Closing the window stores the boxes.
 */
#include "print/PrintWindow.h"

#include "core/Clock.h"
#include "core/WordCounter.h"
#include "print/CoverPage.h"
#include "print/HeaderFooter.h"
#include "print/PagePreview.h"
#include "print/PaperChoice.h"
#include "richedit/RichEdit.h"
#include "shell/BusyScope.h"
#include "shell/FormStorage.h"
#include "shell/OptionSettings.h"
#include "shell/OverwriteQuestion.h"
#include "shell/TightTabs.h"
#include "shell/UiServices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The side column and the navigation bar grow past these two widths when their contents ask for
// more; the height is fixed.
constexpr int kSideWidth = 208;
constexpr int kNavigationWidth = 374;
constexpr int kControlsHeight = 28;

// The values are tab indexes, so they must follow the order of the addTab calls in buildSidePanel;
// pcPrintChange compares the index it is given with them.
enum Sheet { HeaderSheet = 0, MarginsSheet = 1, CoverSheet = 2 };

// The print's name when the document has none of its own.
const QString kDocumentJobTitle = u"Quillstone Print Job"_s;
const QString kCoverJobTitle = u"Quillstone Cover Print Job"_s;

const QString kWholePage = u"Whole page"_s;
const QString kPageWidth = u"Page width"_s;

// Offered in all six header and footer boxes. The words in braces are fields, whose values
// drawArea supplies at each drawing.
const QStringList kPresets{u"{pg}"_s, u"Page {pg}"_s, u"Page {pg} of {total}"_s, u"{date}"_s,
                           u"{words} words"_s};

// A margin box: its name, caption, and the value it starts with and falls
// back to when its text is no number.
struct MarginBox {
    const char16_t* name;
    const char16_t* caption;
    int initial;
};
// DefaultMargins lists left, top, right, bottom, so the boxes start at top 30, left 25, right 15
// and bottom 25.
constexpr MarginBox kTop{u"meTop", u"Top:", PrintSettings::DefaultMargins.top};
constexpr MarginBox kLeft{u"meLeft", u"Left:", PrintSettings::DefaultMargins.left};
constexpr MarginBox kRight{u"meRight", u"Right:", PrintSettings::DefaultMargins.right};
constexpr MarginBox kBottom{u"meBottom", u"Bottom:", PrintSettings::DefaultMargins.bottom};

// A margin box's millimetres; a text that is no number is put back to the
// box's first value, which the margin then takes.
int marginFrom(QLineEdit& box, int initial) {
    if (const std::optional<int> value = OptionSettings::wholeNumber(box.text()))
        return *value;
    box.setText(QString::number(initial));
    return initial;
}

// Without any printer on this computer the PDF printer stands in, so there
// is always a page to lay out on.
void choosePrinter(QPrinter& printer) {
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
}

// Left, middle, right: the order in which buildHeaderSheet fills the arrays and PrintSettings
// stores the texts.
std::array<QString, 3> textsOf(const std::array<QComboBox*, 3>& boxes) {
    return {boxes[0]->currentText(), boxes[1]->currentText(), boxes[2]->currentText()};
}

// A text that differs from the one shown emits editTextChanged, so each changed box also asks the
// preview to repaint.
void showTexts(const std::array<QComboBox*, 3>& boxes, const std::array<QString, 3>& texts) {
    for (int i = 0; i < 3; ++i)
        boxes[i]->setEditText(texts[i]);
}

} // namespace

// PrintJob's constructor already calls setFullPage on the printer, so the class must declare
// m_printer before both jobs: members are built in the order of their declaration, not of this
// list.
PrintWindow::PrintWindow(const Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(services.ui)
    , m_clock(services.clock)
    , m_headerFont(services.headerFont)
    , m_userSettings(services.userSettings)
    , m_programIni(services.programIni)
    , m_sourceCopy(services.sourceCopy)
    , m_printCopy(services.printCopy)
    , m_documentJob(kDocumentJobTitle, m_printer)
    , m_coverJob(kCoverJobTitle, m_printer) {
    choosePrinter(m_printer);
    setObjectName(u"frmPrint"_s);
    setWindowTitle(u"Print"_s);
    setMinimumSize(640, 480);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The page panel comes first because it creates m_preview, which the slots of the side panel
    // use.
    row->addWidget(buildPagePanel(), 1);
    row->addWidget(buildSidePanel());

    // Only the document job gets a drawer. The cover job has none, so PrintJob::drawPage puts no
    // header or footer on the cover.
    m_documentJob.setAreaDrawer(
        [this](QPainter& painter, int page, const QRectF& area, PrintJob::Area kind) {
            drawArea(painter, page, area, kind);
        });

    // The window's place is kept beside the texts; the texts and choices
    // are kept as print settings, which a print without the window reads.
    m_formStorage = new FormStorage(this, m_programIni, u"TfrmPrint"_s, true);
}

PrintWindow::~PrintWindow() {
    // The storage writes into the INI store, which is this window's own, so
    // the window hides (and stores) now, while the store is there.
    hide();
    m_formStorage->store();
    m_programIni.save();
}

// Layout -----------------------------------------------------------------------------

QWidget* PrintWindow::buildPagePanel() {
    m_panPage = new QWidget(this);
    m_panPage->setObjectName(u"panPage"_s);
    auto* column = new QVBoxLayout(m_panPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The preview first: the tool row's buttons and zoom box work on it.
    m_preview = new PagePreview(m_panPage);
    m_preview->setJob(&m_documentJob);
    auto* controls = new QWidget(m_panPage);
    controls->setObjectName(u"panControls"_s);
    controls->setFixedHeight(kControlsHeight);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // An empty widget whose width FormResize sets to push the navigation bar to the middle; the
    // stretch after the bar takes up the rest.
    m_panSpacer = new QWidget(controls);
    m_panSpacer->setObjectName(u"panSpacer"_s);
    row->addWidget(m_panSpacer);
    row->addWidget(buildNavigation(controls));
    row->addStretch(1);
    column->addWidget(controls);
    column->addWidget(m_preview, 1);
    connect(m_preview, &PagePreview::keyReleased, this, &PrintWindow::showPageNumber);
    connect(m_preview, &PagePreview::pageChanged, this, &PrintWindow::showPageNumber);
    return m_panPage;
}

QWidget* PrintWindow::buildNavigation(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(u"panNavigation"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // Makes one tool button, ties its click to slot and adds it at the end of the row, so the
    // order of the calls below is the order on screen.
    const auto button = [this, bar, row](const QString& name, const QString& hint,
                                         QStyle::StandardPixmap glyph, auto slot) {
        auto* tool = new QToolButton(bar);
        tool->setObjectName(name);
        tool->setAutoRaise(true);
        tool->setToolTip(hint);
        tool->setIcon(style()->standardIcon(glyph));
        connect(tool, &QToolButton::clicked, this, slot);
        row->addWidget(tool);
        return tool;
    };
    button(u"sbFirstPage"_s, u"Go to first page"_s, QStyle::SP_MediaSkipBackward, [this] {
        m_preview->setPageIndex(1);
        m_edCurrentPage->setText(u"1"_s);
    });
    // The step is not clamped here: on page 1 this asks for page 0, so keeping the index in range
    // is left to PagePreview.
    button(u"sbPrevPage"_s, u"Go to previous page"_s, QStyle::SP_MediaSeekBackward,
           [this] { m_preview->setPageIndex(m_preview->pageIndex() - 1); });
    button(u"sbNextPage"_s, u"Go to next page"_s, QStyle::SP_MediaSeekForward,
           [this] { m_preview->setPageIndex(m_preview->pageIndex() + 1); });
    button(u"sbLastPage"_s, u"Go to last page"_s, QStyle::SP_MediaSkipForward,
           [this] { m_preview->setPageIndex(m_preview->pageCount()); });

    m_edCurrentPage = new QLineEdit(u"1"_s, bar);
    m_edCurrentPage->setObjectName(u"edCurrentPage"_s);
    m_edCurrentPage->setToolTip(u"Current page"_s);
    m_edCurrentPage->setFixedWidth(44);
    // Letters and signs cannot be typed, but an empty text counts as valid, so Enter in an empty
    // box still emits returnPressed and reaches ChangePage.
    m_edCurrentPage->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), m_edCurrentPage));
    m_edCurrentPage->installEventFilter(this);
    connect(m_edCurrentPage, &QLineEdit::returnPressed, this, &PrintWindow::ChangePage);
    row->addWidget(m_edCurrentPage);
    row->addWidget(new QLabel(u"of"_s, bar));
    m_lblPages = new QLabel(u"1"_s, bar);
    m_lblPages->setObjectName(u"lblPages"_s);
    m_lblPages->setMinimumWidth(32);
    row->addWidget(m_lblPages);

    button(u"sbZoomIn"_s, u"Zoom in"_s, QStyle::SP_ArrowUp, [this] { m_preview->zoomIn(); });
    button(u"sbZoomOut"_s, u"Zoom out"_s, QStyle::SP_ArrowDown, [this] { m_preview->zoomOut(); });
    button(u"sbFitToWidth"_s, u"Zoom to page width"_s, QStyle::SP_ToolBarHorizontalExtensionButton,
           [this] { m_preview->setViewMode(PagePreview::ViewMode::PageWidth); });
    button(u"sbOnePage"_s, u"Zoom to show whole page"_s, QStyle::SP_FileDialogDetailedView,
           [this] { m_preview->setViewMode(PagePreview::ViewMode::WholePage); });
    row->addWidget(buildZoomBox(bar));
    m_panNavigation = bar;
    // With a size hint of 350 the bar is 374 wide, with one of 410 it is 410. The fixed width
    // gives FormResize a steady figure to centre the bar by.
    bar->setFixedWidth(std::max(kNavigationWidth, row->sizeHint().width()));
    return bar;
}

// The zoom box lists the whole page, the page width and the zoom steps; a
// number typed and confirmed with Enter is a scale of its own, and Escape
// goes back to the page.
QComboBox* PrintWindow::buildZoomBox(QWidget* parent) {
    m_cbPreview = new QComboBox(parent);
    m_cbPreview->setObjectName(u"cbPreview"_s);
    m_cbPreview->setToolTip(u"Zoom"_s);
    m_cbPreview->setEditable(true);
    // By default an editable box adds a text confirmed with Enter to its list; typed scales would
    // pile up there.
    m_cbPreview->setInsertPolicy(QComboBox::NoInsert);
    m_cbPreview->addItems({kWholePage, kPageWidth});
    for (const int step : PagePreview::ZoomSteps)
        m_cbPreview->addItem(QString::number(step) + u'%');
    m_cbPreview->setMinimumContentsLength(9);
    // activated comes from the user's choice and not from setEditText, so the texts that showZoom
    // writes do not come back here as a new zoom.
    connect(m_cbPreview, &QComboBox::activated, this,
            [this](int index) { applyZoomText(m_cbPreview->itemText(index)); });
    connect(m_cbPreview->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { applyZoomText(m_cbPreview->currentText()); });
    m_cbPreview->lineEdit()->installEventFilter(this);
    connect(m_preview, &PagePreview::viewChanged, this, &PrintWindow::showZoom);
    return m_cbPreview;
}

// Takes a caption, a listed step or a typed number. A text of "150%" loses its sign and becomes
// 150, and a plain 150 gives the same scale.
void PrintWindow::applyZoomText(const QString& text) {
    if (text == kWholePage) {
        m_preview->setViewMode(PagePreview::ViewMode::WholePage);
        return;
    }
    if (text == kPageWidth) {
        m_preview->setViewMode(PagePreview::ViewMode::PageWidth);
        return;
    }
    QString number = text.trimmed();
    if (number.endsWith(u'%'))
        number.chop(1);
    const std::optional<int> scale = OptionSettings::wholeNumber(number);
    if (!scale) {
        m_ui.messageBox(this, u"Print"_s, u"Invalid scale value"_s, UiServices::Icon::Warning,
                        UiServices::Buttons::Ok);
        // The box goes back to the zoom in force, which the rejected text has not changed.
        showZoom();
        return;
    }
    // Only a whole number gets this far. Its range is not checked here; that is left to the
    // preview.
    m_preview->setViewScale(*scale);
}

void PrintWindow::showZoom() {
    switch (m_preview->viewMode()) {
    case PagePreview::ViewMode::WholePage:
        m_cbPreview->setEditText(kWholePage);
        break;
    case PagePreview::ViewMode::PageWidth:
        m_cbPreview->setEditText(kPageWidth);
        break;
    case PagePreview::ViewMode::Custom:
        m_cbPreview->setEditText(QString::number(m_preview->viewScale()) + u'%');
        break;
    }
}

// Makes a fixed list whose row numbers are data: settings() casts currentIndex straight to an
// enumeration, and PrintSettings stores it as an integer. The entries must therefore stay in the
// enumeration's order, starting at 0.
QComboBox* PrintWindow::listBox(const QString& name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QWidget* PrintWindow::buildSidePanel() {
    auto* side = new QWidget(this);
    side->setObjectName(u"panPrint"_s);
    // A first width, set again below once the tab bar can tell its size. A bar of 230 gives 230 +
    // 4 + 4 + 4 = 242; one of 180 stays at 208.
    side->setFixedWidth(kSideWidth);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(4, 4, 4, 4);

    m_pcPrint = new QTabWidget(side);
    m_pcPrint->setObjectName(u"pcPrint"_s);
    fitTabsTightly(*m_pcPrint->tabBar());
    m_pcPrint->addTab(buildHeaderSheet(), u"Header/Footer"_s);
    m_pcPrint->addTab(buildMarginsSheet(), u"Margins"_s);
    m_pcPrint->addTab(buildCoverSheet(), u"Cover Page"_s);
    // Connected after the three tabs are in, because adding the first one makes it current and
    // would call pcPrintChange while the window is still being built.
    connect(m_pcPrint, &QTabWidget::currentChanged, this, &PrintWindow::pcPrintChange);
    column->addWidget(m_pcPrint, 1);
    // The column keeps its designed width unless the desktop's font needs
    // more to show the three sheets' captions whole.
    side->setFixedWidth(std::max(kSideWidth, m_pcPrint->tabBar()->sizeHint().width() +
                                                 column->contentsMargins().left() +
                                                 column->contentsMargins().right() + 4));

    column->addWidget(new QLabel(u"Line Spacing:"_s, side));
    m_cbLineSpacing = listBox(u"cbLineSpacing"_s,
                              {u"As in document"_s, u"Single line spacing"_s, u"1.5 line spacing"_s,
                               u"Double line spacing"_s},
                              side);
    // The preview takes the focus so that further keys go to the pages and do not change the list.
    connect(m_cbLineSpacing, &QComboBox::activated, this, [this] {
        UpdatePreview();
        m_preview->setFocus();
    });
    column->addWidget(m_cbLineSpacing);

    const auto button = [this, side, column](const QString& name, const QString& caption,
                                             auto slot) {
        auto* push = new QPushButton(caption, side);
        push->setObjectName(name);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text
        // box would then press one of them. Here Enter has to update the preview instead.
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, slot);
        column->addWidget(push);
        return push;
    };
    button(u"btnUpdate"_s, u"&Update Preview"_s, [this] { UpdatePreview(); });
    button(u"btnSetup"_s, u"Printer &Setup"_s, [this] { btnSetupClick(); });
    button(u"btnPrint"_s, u"&Print"_s, [this] { btnPrintClick(); });
    // This gives up the print, not the edits: reject leads to done, which stores the boxes just as
    // it does after Print.
    button(u"btnCancel"_s, u"&Cancel"_s, [this] { reject(); });
    return side;
}

QWidget* PrintWindow::buildHeaderSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(u"shHeader"_s);
    auto* column = new QVBoxLayout(sheet);
    column->addWidget(new QLabel(u"Header/Footer:"_s, sheet));
    m_cbHeadFootOn =
        listBox(u"cbHeadFootOn"_s, {u"All Pages"_s, u"All Pages Except 1st"_s, u"Off"_s}, sheet);
    // The mode can add or remove an area and so change the height of the body. A repaint would not
    // be enough; the document is laid out again.
    connect(m_cbHeadFootOn, &QComboBox::activated, this, &PrintWindow::UpdatePreview);
    column->addWidget(m_cbHeadFootOn);

    const auto group = [this, sheet, column](const QString& name, const QString& caption,
                                             const QString& prefix,
                                             std::array<QComboBox*, 3>& boxes) {
        auto* frame = new QGroupBox(caption, sheet);
        frame->setObjectName(name);
        auto* form = new QGridLayout(frame);
        const QStringList places{u"Left"_s, u"Middle"_s, u"Right"_s};
        for (int i = 0; i < 3; ++i) {
            auto* box = new QComboBox(frame);
            // This gives cbHeadLeft, cbFootMiddle and so on, the names under which PrintSettings
            // keeps the texts.
            box->setObjectName(prefix + places.at(i));
            box->setEditable(true);
            box->addItems(kPresets);
            // Filling an empty box selects its first entry, so the selection is dropped and the
            // text cleared; otherwise each box would start with {pg}.
            box->setCurrentIndex(-1);
            box->setEditText(QString());
            // The box handles Enter itself before its line edit sees it.
            box->installEventFilter(this);
            // Typing only repaints. An area gets its room from a layout, so the first text typed
            // into a header that was wholly empty shows after the next UpdatePreview.
            connect(box, &QComboBox::editTextChanged, this, [this] { m_preview->repaintPage(); });
            boxes[i] = box;
            form->addWidget(new QLabel(places.at(i), frame), i, 0);
            form->addWidget(box, i, 1);
        }
        column->addWidget(frame);
    };
    group(u"gbHeader"_s, u"Header"_s, u"cbHead"_s, m_header);
    group(u"gbFooter"_s, u"Footer"_s, u"cbFoot"_s, m_footer);

    auto* clear = new QPushButton(u"Clear All"_s, sheet);
    clear->setObjectName(u"btnClearHeadFoot"_s);
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &PrintWindow::btnClearHeadFootClick);
    column->addWidget(clear);

    auto* legend = new QGridLayout;
    const QList<std::pair<QString, QString>> fields{{u"{pg}"_s, u"= Current page number"_s},
                                                    {u"{total}"_s, u"= Total number of pages"_s},
                                                    {u"{date}"_s, u"= Today's date"_s},
                                                    {u"{words}"_s, u"= Word count"_s}};
    for (int i = 0; i < fields.size(); ++i) {
        legend->addWidget(new QLabel(fields.at(i).first, sheet), i, 0);
        auto* meaning = new QLabel(fields.at(i).second, sheet);
        meaning->setWordWrap(true);
        legend->addWidget(meaning, i, 1);
    }
    column->addLayout(legend);
    column->addStretch(1);
    return sheet;
}

QWidget* PrintWindow::buildMarginsSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(u"shMargins"_s);
    auto* grid = new QGridLayout(sheet);
    const auto box = [this, sheet](const MarginBox& margin) {
        auto* edit = new QLineEdit(QString::number(margin.initial), sheet);
        edit->setObjectName(QString::fromUtf16(margin.name));
        // Two characters cap a typed margin at 99 mm. The validator also lets blanks and an empty
        // text through; marginFrom deals with a text that is no number.
        edit->setMaxLength(2);
        edit->setFixedWidth(36);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(u"[0-9 ]{0,2}"_s), edit));
        edit->installEventFilter(this);
        return edit;
    };
    m_meTop = box(kTop);
    m_meLeft = box(kLeft);
    m_meRight = box(kRight);
    m_meBottom = box(kBottom);
    auto* page = new QLabel(sheet);
    page->setFrameShape(QFrame::Box);
    page->setFixedSize(60, 84);
    page->setAutoFillBackground(true);
    page->setStyleSheet(u"background: white"_s);
    grid->addWidget(new QLabel(QString::fromUtf16(kTop.caption), sheet), 0, 1, Qt::AlignBottom);
    grid->addWidget(m_meTop, 1, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QString::fromUtf16(kLeft.caption), sheet), 2, 0);
    grid->addWidget(m_meLeft, 3, 0);
    // The picture of the page spans rows 2 and 3, so the left and right captions and boxes stand
    // beside it, with top above and bottom below.
    grid->addWidget(page, 2, 1, 2, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QString::fromUtf16(kRight.caption), sheet), 2, 2);
    grid->addWidget(m_meRight, 3, 2);
    grid->addWidget(new QLabel(QString::fromUtf16(kBottom.caption), sheet), 4, 1);
    grid->addWidget(m_meBottom, 5, 1, Qt::AlignCenter);
    auto* note = new QLabel(u"Margin sizes are in millimetres (mm)"_s, sheet);
    note->setWordWrap(true);
    grid->addWidget(note, 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
    return sheet;
}

// Each call appends to m_coverFields, and showSettings and settings() match field i with entry i
// of the cover's text array, so the order of the calls matters.
QLineEdit* PrintWindow::coverField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->installEventFilter(this);
    m_coverFields.append(field);
    return field;
}

// The eleven coverField calls keep the order of kCoverFields: title, author, five address lines,
// telephone, e-mail and two others. With one left out, the index loops over eleven entries would
// run past the end of m_coverFields.
QWidget* PrintWindow::buildCoverSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(u"shCover"_s);
    auto* form = new QFormLayout(sheet);
    form->addRow(u"Title:"_s, coverField(u"edTitle"_s, sheet));
    form->addRow(u"Author:"_s, coverField(u"edAuthor"_s, sheet));
    for (int n = 1; n <= 5; ++n)
        form->addRow(u"Address %1:"_s.arg(n), coverField(u"edAddress%1"_s.arg(n), sheet));
    form->addRow(u"Telephone:"_s, coverField(u"edTel"_s, sheet));
    form->addRow(u"E-mail:"_s, coverField(u"edEmail"_s, sheet));
    form->addRow(u"Other info:"_s, coverField(u"edOther1"_s, sheet));
    form->addRow(u"Other info:"_s, coverField(u"edOther2"_s, sheet));
    m_cbCount = listBox(
        u"cbCount"_s, {u"[No word/page count]"_s, u"Include word count"_s, u"Include page count"_s},
        sheet);
    // The lists' entries are wider than the fields: each stands under its label.
    form->addRow(new QLabel(u"Count:"_s, sheet));
    form->addRow(m_cbCount);
    m_cbFont = listBox(u"cbFont"_s, {u"Times New Roman"_s, u"Courier"_s, u"Arial"_s}, sheet);
    form->addRow(new QLabel(u"Font:"_s, sheet));
    form->addRow(m_cbFont);
    for (QComboBox* box : {m_cbCount, m_cbFont})
        connect(box, &QComboBox::activated, this, &PrintWindow::refreshCover);
    auto* print = new QPushButton(u"Print C&over Page"_s, sheet);
    print->setObjectName(u"btnCover"_s);
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &PrintWindow::btnCoverClick);
    form->addRow(print);
    return sheet;
}

// Showing and closing -------------------------------------------------------------------

void PrintWindow::run() {
    // exec blocks until the window closes. The boxes are not filled here but in showEvent, as the
    // window comes up.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

// One run can bring several show events, for instance when the window is restored after being
// minimised. m_shown lets prepare run at the first one only, and done clears it for the next run.
void PrintWindow::showEvent(QShowEvent* event) {
    if (!m_shown)
        prepare();
    QDialog::showEvent(event);
}

void PrintWindow::prepare() {
    m_shown = true;
    m_formStorage->restore();
    // The boxes must hold the stored values before FormShow, whose layouts take the margins, texts
    // and spacing from them.
    showSettings(PrintSettings::read(m_userSettings, m_programIni));
    FormShow();
}

// A path of "/docs/Essay.v2.rtf" gives the titles "Essay.v2" and "Essay.v2 cover", as
// completeBaseName drops only the last suffix. An empty path gives the general titles.
void PrintWindow::setDocumentPath(const QString& path) {
    m_documentPath = path;
    const QString name = QFileInfo(path).completeBaseName();
    m_documentJob.setTitle(name.isEmpty() ? kDocumentJobTitle : name);
    m_coverJob.setTitle(name.isEmpty() ? kCoverJobTitle : name + u" cover"_s);
}

// One layout serves the preview and the cover: the cover's page count is
// that of the document as it is shown now, not of the last showing.
void PrintWindow::FormShow() {
    // The paper has to be set before the first layout, since its size decides where the pages
    // break.
    choosePaper();
    m_pcPrint->setCurrentIndex(HeaderSheet);
    m_sheet = HeaderSheet;
    FormResize();
    // Counted once for each showing, from the source copy and not the print copy. The header and
    // footer fields and the cover's count line share this number.
    m_printWordCount = WordCounter::CountWords(m_sourceCopy.toRawText());

    // A hidden editor carries the cover's text. It is made anew for each showing and deleted in
    // done. The cover job holds a bare pointer to its document, so setDocument must follow each
    // new editor before the cover is laid out.
    m_coverEditor = new RichEdit(this);
    m_coverEditor->setObjectName(u"CoverEditor"_s);
    m_coverEditor->hide();
    m_coverJob.setDocument(m_coverEditor->document());
    m_coverJob.setMargins(PrintSettings::CoverMargins);

    m_preview->setJob(&m_documentJob);
    // This sets m_printPageCount, which UpdateCover below passes to the count line. The other way
    // round, the cover would state the count of an earlier layout.
    UpdatePreview();
    m_preview->setPageIndex(1);
    m_edCurrentPage->setText(u"1"_s);
    UpdateCover();
    // PrintJob lays out a clone of its document, so the cover's text has to be complete before
    // this call.
    m_coverJob.layout();
    m_preview->setFocus();
}

// QDialog's accept and reject both pass through here, so the boxes are stored after Print and
// after Cancel. The pointer is cleared after the delete because UpdateCover takes null to mean
// that there is no cover to fill.
void PrintWindow::done(int result) {
    storeTexts();
    delete m_coverEditor;
    m_coverEditor = nullptr;
    m_shown = false;
    QDialog::done(result);
}

// The print texts and the window's place both go into the INI store, so one save at the end covers
// them.
void PrintWindow::storeTexts() {
    settings().write(m_userSettings, m_programIni);
    m_formStorage->store();
    m_programIni.save();
}

// Setting an index from code does not emit activated, so filling the lists starts no layout;
// FormShow sees to that once the boxes are filled.
void PrintWindow::showSettings(const PrintSettings& settings) {
    m_cbFont->setCurrentIndex(int(settings.coverFont));
    m_cbCount->setCurrentIndex(int(settings.coverCount));
    m_cbHeadFootOn->setCurrentIndex(int(settings.headFootMode));
    m_cbLineSpacing->setCurrentIndex(int(settings.lineSpacing));
    showTexts(m_header, settings.header);
    showTexts(m_footer, settings.footer);
    const std::array<QString, 11> cover = CoverPage::texts(settings.cover);
    for (size_t i = 0; i < cover.size(); ++i)
        m_coverFields.at(qsizetype(i))->setText(cover[i]);
    m_meTop->setText(QString::number(settings.margins.top));
    m_meLeft->setText(QString::number(settings.margins.left));
    m_meRight->setText(QString::number(settings.margins.right));
    m_meBottom->setText(QString::number(settings.margins.bottom));
}

// The settings as the boxes show them now; a margin box without a number
// gives its first value.
PrintSettings PrintWindow::settings() const {
    PrintSettings settings;
    settings.coverFont = PrintSettings::CoverFont(m_cbFont->currentIndex());
    settings.coverCount = CoverPage::Count(m_cbCount->currentIndex());
    settings.headFootMode = PrintSettings::HeadFootMode(m_cbHeadFootOn->currentIndex());
    settings.lineSpacing = PrintSettings::LineSpacing(m_cbLineSpacing->currentIndex());
    settings.header = textsOf(m_header);
    settings.footer = textsOf(m_footer);
    std::array<QString, 11> cover;
    for (size_t i = 0; i < cover.size(); ++i)
        cover[i] = m_coverFields.at(qsizetype(i))->text();
    settings.cover = CoverPage::fieldsOf(cover);
    // Unlike marginFrom, this leaves the box as it is, so drawArea, which is const and runs while
    // a page is painted, can call settings() without changing what is shown.
    const auto margin = [](const QLineEdit* box, int initial) {
        return OptionSettings::wholeNumber(box->text()).value_or(initial);
    };
    // Margins takes its values in the order left, top, right, bottom, which is not the order in
    // which the boxes are built.
    settings.margins = {margin(m_meLeft, kLeft.initial), margin(m_meTop, kTop.initial),
                        margin(m_meRight, kRight.initial), margin(m_meBottom, kBottom.initial)};
    return settings;
}

// The paper of the document printed, until the writer chooses one in
// Printer Setup; that one is kept for as long as the program runs.
void PrintWindow::choosePaper() {
    if (m_paperChosen)
        return;
    const PaperChoice::Paper paper = PaperChoice::forDocument(m_sourceCopy, m_clock.locale());
    m_printer.setPageSize(paper.size);
    m_printer.setPageOrientation(paper.orientation);
}

void PrintWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

// The navigation bar stands in the middle of the page panel.
void PrintWindow::FormResize() {
    // A panel of 800 and a bar of 374 give a spacer of 213. In a panel narrower than the bar the
    // difference is negative, and the spacer shrinks to 0.
    m_panSpacer->setFixedWidth(std::max((m_panPage->width() - m_panNavigation->width()) / 2, 0));
}

// The preview ------------------------------------------------------------------------------

void PrintWindow::UpdatePreview() {
    const WaitCursor wait;
    // Areas, margins and spacing are passed on before the layout, because PrintJob::layout works
    // with the settings as they stand at that moment; a value set later would show only after the
    // next one.
    applyAreas();
    applyMargins();
    m_documentJob.setLineSpacing(settings().lineSpacingOverride());
    m_documentJob.setDocument(&m_printCopy);
    m_documentJob.layout();
    m_printPageCount = m_documentJob.pageCount();
    m_lblPages->setText(QString::number(m_printPageCount));
    // A box that reads 12 is brought down to 9 when the new layout has 9 pages.
    if (m_edCurrentPage->text().toInt() > m_printPageCount)
        m_edCurrentPage->setText(QString::number(m_printPageCount));
    // While the cover is shown the document is still laid out, but the preview is left alone;
    // pcPrintChange hands it the document job when the writer leaves the cover.
    if (m_preview->job() == &m_documentJob)
        m_preview->refresh();
}

// Off greys the boxes but keeps their texts, so they are there when the mode is switched back. An
// area's room depends on the mode and on its texts, which is why headerOn and footerOn decide it.
void PrintWindow::applyAreas() {
    const PrintSettings now = settings();
    const bool off = now.headFootMode == PrintSettings::HeadFootMode::Off;
    for (QComboBox* box : m_header)
        box->setEnabled(!off);
    for (QComboBox* box : m_footer)
        box->setEnabled(!off);
    m_documentJob.setHeader(now.headerOn());
    m_documentJob.setFooter(now.footerOn());
}

// Reads the margins from the boxes each time. PrintJob::layout raises only its own copy to the
// printable border, say from 3 to 5 mm; passing 3 again lets a printer with a narrower border use
// it.
void PrintWindow::applyMargins() {
    PrintJob::Margins margins;
    margins.top = marginFrom(*m_meTop, kTop.initial);
    margins.bottom = marginFrom(*m_meBottom, kBottom.initial);
    margins.left = marginFrom(*m_meLeft, kLeft.initial);
    margins.right = marginFrom(*m_meRight, kRight.initial);
    m_documentJob.setMargins(margins);
}

void PrintWindow::ChangePage() {
    const std::optional<int> wanted = OptionSettings::wholeNumber(m_edCurrentPage->text());
    if (!wanted) {
        // An empty box leaves the page where it is and shows its number again.
        showPageNumber();
        return;
    }
    // With 8 pages, 20 becomes 8 and 0 becomes 1. The box is corrected too, so it shows the page
    // the preview goes to.
    const int page = std::clamp(*wanted, 1, m_preview->pageCount());
    m_edCurrentPage->setText(QString::number(page));
    m_preview->setPageIndex(page);
}

void PrintWindow::showPageNumber() {
    m_edCurrentPage->setText(QString::number(m_preview->pageIndex()));
}

// m_sheet still names the sheet being left, so only a move to or from the cover swaps the
// preview's job; going between the header and margin sheets leaves it alone.
void PrintWindow::pcPrintChange(int sheet) {
    const bool toCover = sheet == CoverSheet && m_sheet != CoverSheet;
    const bool fromCover = sheet != CoverSheet && m_sheet == CoverSheet;
    m_sheet = sheet;
    if (toCover) {
        // Laid out again before the preview gets it, since Printer Setup may have changed the
        // paper or the printer since the last cover layout.
        m_coverJob.layout();
        m_preview->setJob(&m_coverJob);
    } else if (fromCover) {
        // The document's layout is kept up to date by every preview update.
        m_preview->setJob(&m_documentJob);
    }
}

// Header and footer ----------------------------------------------------------------------

// The texts are read as they stand when a page is drawn, so a text typed
// into an area that is on shows at the next repaint.
void PrintWindow::drawArea(QPainter& painter, int page, const QRectF& area,
                           PrintJob::Area kind) const {
    // With the first page excepted, nothing is drawn on page 1, though the area's room stays
    // there, empty.
    if (!settings().areasShownOn(page))
        return;
    HeaderFooter::Fields fields;
    fields.page = page;
    // The total is that of the whole layout, so printing pages 3 to 5 of 8 still gives 8.
    fields.total = m_documentJob.pageCount();
    fields.date = HeaderFooter::dateText(m_clock.now().date(), m_clock.locale());
    fields.words = m_printWordCount;
    const bool footer = kind == PrintJob::Area::Footer;
    // The header style's face, size and style; never its colour.
    HeaderFooter::drawArea(painter, area, textsOf(footer ? m_footer : m_header), fields,
                           m_headerFont(), m_printer.resolution(), footer);
}

// The texts go at once, but the areas keep their room on the page until UpdatePreview lays the
// document out again.
void PrintWindow::btnClearHeadFootClick() {
    for (QComboBox* box : m_header)
        box->setEditText(QString());
    for (QComboBox* box : m_footer)
        box->setEditText(QString());
    m_preview->repaintPage();
}

// The cover --------------------------------------------------------------------------------

void PrintWindow::UpdateCover() {
    // There is an editor only from FormShow until done.
    if (!m_coverEditor)
        return;
    const PrintSettings now = settings();
    // Both counts are the ones kept by FormShow and UpdatePreview; nothing is counted anew when a
    // cover field changes.
    const QString count = CoverPage::countLine(now.coverCount, m_printWordCount, m_printPageCount);
    CoverPage::UpdateCover(*m_coverEditor->document(), now.cover, count,
                           CoverPage::fontFace(int(now.coverFont)));
}

// The order is text, layout, preview. The job draws from the clone its last layout made, so a
// change in the editor alone would neither show nor print.
void PrintWindow::refreshCover() {
    UpdateCover();
    m_coverJob.layout();
    if (m_preview->job() == &m_coverJob)
        m_preview->refresh();
}

// To a printer the cover goes at once. Printed to a file it asks for a name
// of its own, so it never takes the place of the document's PDF.
void PrintWindow::btnCoverClick() {
    // Cover and document share one printer, so the document's output name is kept here and put
    // back after a cover PDF.
    const QString documentOutput = m_printer.outputFileName();
    if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        // The name is asked for before the printer is touched, so a cancelled dialog leaves its
        // output name as it was.
        const QString name = coverFileName();
        if (name.isEmpty())
            return;
        m_printer.setOutputFileName(name);
    }
    const bool printed = m_coverJob.print(1, m_coverJob.pageCount());
    // The name is put back whether or not the print succeeded, and only then is a failure
    // reported.
    if (m_printer.outputFormat() == QPrinter::PdfFormat)
        m_printer.setOutputFileName(documentOutput);
    if (!printed)
        m_ui.messageBox(this, u"Print"_s, u"The cover page could not be printed."_s,
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
}

// Nothing when the writer cancels or keeps the file that is there.
QString PrintWindow::coverFileName() {
    // For "/docs/Essay.rtf" the dialog proposes "/docs/Essay cover.pdf"; without a document path
    // it proposes "Untitled cover.pdf" with no folder.
    const QString base = QFileInfo(m_documentPath).completeBaseName();
    const QString folder = m_documentPath.isEmpty() ? QString() : QFileInfo(m_documentPath).path();
    const QString suggested = (base.isEmpty() ? u"Untitled"_s : base) + u" cover.pdf"_s;
    const UiServices::FileDialogResult result = m_ui.saveFileDialog(
        this, {u"Print Cover Page"_s, folder.isEmpty() ? suggested : folder + u'/' + suggested,
               u"PDF files (*.pdf)|*.pdf"_s, 1, false});
    if (result.fileNames.isEmpty())
        return {};
    // The suffix is added before mayOverwrite is asked, so the question concerns the name that
    // will be written: "front" is checked as "front.pdf".
    QString path = result.fileNames.first();
    if (QFileInfo(path).suffix().isEmpty())
        path += u".pdf"_s;
    return mayOverwrite(m_ui, this, path) ? path : QString();
}

// Printing ----------------------------------------------------------------------------------

void PrintWindow::btnSetupClick() {
    // Only a confirmed dialog keeps choosePaper from setting the document's own paper again at the
    // next showing.
    if (m_ui.printerSetupDialog(this, &m_printer))
        m_paperChosen = true;
    // Another printer or paper can change the resolution, the printable border and the page size,
    // each of which moves the page breaks. A cancelled dialog takes the same path.
    UpdatePreview();
}

// The window closes whether the print dialog was confirmed or cancelled.
void PrintWindow::btnPrintClick() {
    m_printer.setFromTo(1, m_documentJob.pageCount());
    suggestOutputFile();
    if (m_ui.printDialog(this, &m_printer)) {
        // The dialog may have changed the printer, so the pages are made again for it. Margins,
        // areas and spacing are those of the last UpdatePreview; the boxes are not read again
        // here.
        m_documentJob.layout();
        // QPrinter gives 0 for a range that is not set, which here means from the first page or to
        // the last. Should the new layout have fewer pages, print clamps the range: 1 to 12
        // becomes 1 to 10 when there are 10.
        const int from = m_printer.fromPage() > 0 ? m_printer.fromPage() : 1;
        const int to = m_printer.toPage() > 0 ? m_printer.toPage() : m_documentJob.pageCount();
        if (!m_documentJob.print(from, to))
            m_ui.messageBox(this, u"Print"_s, u"The document could not be printed."_s,
                            UiServices::Icon::Warning, UiServices::Buttons::Ok);
    }
    accept();
}

// A PDF is suggested beside the document, under its name.
void PrintWindow::suggestOutputFile() {
    // Without a path there is no folder or name to suggest, so the printer's output name stays as
    // it is.
    if (m_printer.outputFormat() != QPrinter::PdfFormat || m_documentPath.isEmpty())
        return;
    const QFileInfo document(m_documentPath);
    // "/docs/Essay.v2.rtf" leads to "/docs/Essay.v2.pdf": only the last suffix is replaced.
    m_printer.setOutputFileName(document.dir().filePath(document.completeBaseName() + u".pdf"_s));
}

// Keys ----------------------------------------------------------------------------------------

// Enter in a header, footer or margin box updates the preview and goes on to
// the box; a key released in a cover field rebuilds the cover; the page box
// takes digits and moves the preview when it is left.
bool PrintWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == m_cbPreview->lineEdit() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape puts the zoom in force back into the box. Returning true ends the event here; in
        // a QDialog an Escape that is not taken closes the window.
        showZoom();
        m_preview->setFocus();
        return true;
    }
    const bool isCoverField = m_coverFields.contains(watched);
    const bool isZoomBox = watched == m_cbPreview->lineEdit();
    // The exclusions leave the header, footer and margin boxes, the other widgets that carry this
    // filter. The page box answers Enter through returnPressed instead.
    if (event->type() == QEvent::KeyPress && !isCoverField && !isZoomBox &&
        watched != m_edCurrentPage) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            UpdatePreview();
    } else if (event->type() == QEvent::KeyRelease && isCoverField) {
        // On release the typed character is already in the field; on the press it would not be,
        // and the cover would lag one key behind.
        refreshCover();
    } else if (event->type() == QEvent::FocusOut && watched == m_edCurrentPage) {
        // Leaving the page box counts as Enter: the number is clamped and the preview goes to that
        // page.
        ChangePage();
    }
    // Everything but the handled Escape comes through here, so the actions above add to a box's
    // own handling of the event and do not replace it.
    return QDialog::eventFilter(watched, event);
}
