#include "print/PrintWindow.h"

#include "core/Clock.h"
#include "core/WordCounter.h"
#include "print/CoverPage.h"
#include "print/HeaderFooter.h"
#include "print/PagePreview.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"
#include "shell/BusyScope.h"
#include "shell/FormStorage.h"
#include "shell/OptionSettings.h"
#include "shell/TightTabs.h"
#include "shell/UiServices.h"

#include <QComboBox>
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

const QString kPrintSection = u"Print"_s;
constexpr int kSideWidth = 208;
constexpr int kNavigationWidth = 374;
constexpr int kControlsHeight = 28;

enum Sheet { HeaderSheet = 0, MarginsSheet = 1, CoverSheet = 2 };
enum HeadFootMode { AllPages = 0, AllButFirst = 1, Off = 2 };

const QString kWholePage = u"Whole page"_s;
const QString kPageWidth = u"Page width"_s;

const QStringList kPresets{u"{pg}"_s, u"Page {pg}"_s, u"Page {pg} of {total}"_s, u"{date}"_s,
                           u"{words} words"_s};

// A margin box: its name, caption, and the value it starts with and falls
// back to when its text is no number.
struct MarginBox {
    const char16_t* name;
    const char16_t* caption;
    int initial;
};
constexpr MarginBox kTop{u"meTop", u"Top:", 30};
constexpr MarginBox kLeft{u"meLeft", u"Left:", 25};
constexpr MarginBox kRight{u"meRight", u"Right:", 15};
constexpr MarginBox kBottom{u"meBottom", u"Bottom:", 25};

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
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

PrintWindow::PrintWindow(const Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(services.ui)
    , m_clock(services.clock)
    , m_headerFont(services.headerFont)
    , m_userSettings(services.userSettings)
    , m_programIni(services.programIni)
    , m_sourceCopy(services.sourceCopy)
    , m_printCopy(services.printCopy)
    , m_documentJob(u"Quillstone Print Job"_s, m_printer)
    , m_coverJob(u"Quillstone Cover Print Job"_s, m_printer) {
    choosePrinter(m_printer);
    setObjectName(u"frmPrint"_s);
    setWindowTitle(u"Print"_s);
    setMinimumSize(640, 480);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildPagePanel(), 1);
    row->addWidget(buildSidePanel());

    m_documentJob.setAreaDrawer(
        [this](QPainter& painter, int page, const QRectF& area, PrintJob::Area kind) {
            drawArea(painter, page, area, kind);
        });

    m_formStorage = new FormStorage(this, m_programIni, u"TfrmPrint"_s, true);
    for (QComboBox* box : m_header)
        m_formStorage->addProperty(box, "currentText");
    for (QComboBox* box : m_footer)
        m_formStorage->addProperty(box, "currentText");
    for (QLineEdit* field : std::as_const(m_coverFields))
        m_formStorage->addProperty(field, "text");
    for (QLineEdit* box : {m_meTop, m_meLeft, m_meRight, m_meBottom})
        m_formStorage->addProperty(box, "text");
}

PrintWindow::~PrintWindow() {
    // Stored while the INI store it writes to is still there.
    delete m_formStorage;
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
    m_cbPreview->setInsertPolicy(QComboBox::NoInsert);
    m_cbPreview->addItems({kWholePage, kPageWidth});
    for (const int step : PagePreview::ZoomSteps)
        m_cbPreview->addItem(QString::number(step) + u'%');
    m_cbPreview->setMinimumContentsLength(9);
    connect(m_cbPreview, &QComboBox::activated, this,
            [this](int index) { applyZoomText(m_cbPreview->itemText(index)); });
    connect(m_cbPreview->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { applyZoomText(m_cbPreview->currentText()); });
    m_cbPreview->lineEdit()->installEventFilter(this);
    connect(m_preview, &PagePreview::viewChanged, this, &PrintWindow::showZoom);
    return m_cbPreview;
}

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
        showZoom();
        return;
    }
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

QComboBox* PrintWindow::listBox(const QString& name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QWidget* PrintWindow::buildSidePanel() {
    auto* side = new QWidget(this);
    side->setObjectName(u"panPrint"_s);
    side->setFixedWidth(kSideWidth);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(4, 4, 4, 4);

    m_pcPrint = new QTabWidget(side);
    m_pcPrint->setObjectName(u"pcPrint"_s);
    fitTabsTightly(*m_pcPrint->tabBar());
    m_pcPrint->addTab(buildHeaderSheet(), u"Header/Footer"_s);
    m_pcPrint->addTab(buildMarginsSheet(), u"Margins"_s);
    m_pcPrint->addTab(buildCoverSheet(), u"Cover Page"_s);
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
    connect(m_cbLineSpacing, &QComboBox::activated, this, [this] {
        UpdatePreview();
        m_preview->setFocus();
    });
    column->addWidget(m_cbLineSpacing);

    const auto button = [this, side, column](const QString& name, const QString& caption,
                                             auto slot) {
        auto* push = new QPushButton(caption, side);
        push->setObjectName(name);
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, slot);
        column->addWidget(push);
        return push;
    };
    button(u"btnUpdate"_s, u"&Update Preview"_s, [this] { UpdatePreview(); });
    button(u"btnSetup"_s, u"Printer &Setup"_s, [this] { btnSetupClick(); });
    button(u"btnPrint"_s, u"&Print"_s, [this] { btnPrintClick(); });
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
            box->setObjectName(prefix + places.at(i));
            box->setEditable(true);
            box->addItems(kPresets);
            box->setCurrentIndex(-1);
            box->setEditText(QString());
            box->lineEdit()->installEventFilter(this);
            boxes[i] = box;
            form->addWidget(new QLabel(places.at(i), frame), i, 0);
            form->addWidget(box, i, 1);
        }
        column->addWidget(frame);
    };
    group(u"gbHeader"_s, u"Header"_s, u"cbHead"_s, m_header);
    group(u"gbFooter"_s, u"Footer"_s, u"cbFoot"_s, m_footer);
    m_footer[1]->setEditText(u"{pg}"_s);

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

QLineEdit* PrintWindow::coverField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->installEventFilter(this);
    m_coverFields.append(field);
    return field;
}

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
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void PrintWindow::showEvent(QShowEvent* event) {
    if (!m_shown)
        prepare();
    QDialog::showEvent(event);
}

void PrintWindow::prepare() {
    m_shown = true;
    m_formStorage->restore();
    FormShow();
}

// One layout serves the preview and the cover: the cover's page count is
// that of the document as it is shown now, not of the last showing.
void PrintWindow::FormShow() {
    readChoices();
    m_pcPrint->setCurrentIndex(HeaderSheet);
    m_sheet = HeaderSheet;
    FormResize();
    // The callers have just filled both copies.
    m_printCopyOverridden = false;
    m_printWordCount = WordCounter::CountWords(m_sourceCopy.text());

    m_coverEditor = new RichEdit(this);
    m_coverEditor->setObjectName(u"CoverEditor"_s);
    m_coverEditor->hide();
    m_coverJob.setDocument(m_coverEditor->document());
    m_coverJob.setMargins({30, 25, 25, 25});

    m_preview->setJob(&m_documentJob);
    UpdatePreview();
    m_preview->setPageIndex(1);
    m_edCurrentPage->setText(u"1"_s);
    UpdateCover();
    m_coverJob.layout();
    m_preview->setFocus();
}

void PrintWindow::done(int result) {
    writeChoices();
    storeTexts();
    delete m_coverEditor;
    m_coverEditor = nullptr;
    m_shown = false;
    QDialog::done(result);
}

void PrintWindow::storeTexts() {
    m_formStorage->store();
    m_programIni.save();
}

void PrintWindow::readChoices() {
    const auto choice = [this](QComboBox* box, int fallback) {
        const int index = m_userSettings.readInteger(kPrintSection, box->objectName(), fallback);
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : fallback);
    };
    choice(m_cbFont, 0);
    choice(m_cbCount, 2);
    choice(m_cbHeadFootOn, 0);
    choice(m_cbLineSpacing, 0);
}

void PrintWindow::writeChoices() {
    for (QComboBox* box : {m_cbFont, m_cbCount, m_cbHeadFootOn, m_cbLineSpacing})
        m_userSettings.writeInteger(kPrintSection, box->objectName(), box->currentIndex());
}

void PrintWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

// The navigation bar stands in the middle of the page panel.
void PrintWindow::FormResize() {
    m_panSpacer->setFixedWidth(std::max((m_panPage->width() - m_panNavigation->width()) / 2, 0));
}

// The preview ------------------------------------------------------------------------------

void PrintWindow::UpdatePreview() {
    const WaitCursor wait;
    applyAreas();
    applyMargins();
    applyLineSpacing();
    m_documentJob.setDocument(m_printCopy.document());
    m_documentJob.layout();
    m_printPageCount = m_documentJob.pageCount();
    m_lblPages->setText(QString::number(m_printPageCount));
    if (m_edCurrentPage->text().toInt() > m_printPageCount)
        m_edCurrentPage->setText(QString::number(m_printPageCount));
    if (m_preview->job() == &m_documentJob)
        m_preview->refresh();
}

void PrintWindow::applyAreas() {
    const bool off = m_cbHeadFootOn->currentIndex() == Off;
    const auto anyText = [](const std::array<QComboBox*, 3>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [](const QComboBox* box) { return !box->currentText().isEmpty(); });
    };
    for (QComboBox* box : m_header)
        box->setEnabled(!off);
    for (QComboBox* box : m_footer)
        box->setEnabled(!off);
    m_documentJob.setHeader(!off && anyText(m_header));
    m_documentJob.setFooter(!off && anyText(m_footer));
}

void PrintWindow::applyMargins() {
    PrintJob::Margins margins;
    margins.top = marginFrom(*m_meTop, kTop.initial);
    margins.bottom = marginFrom(*m_meBottom, kBottom.initial);
    margins.left = marginFrom(*m_meLeft, kLeft.initial);
    margins.right = marginFrom(*m_meRight, kRight.initial);
    m_documentJob.setMargins(margins);
}

// The override applies to the print copy alone; "As in document" takes the
// print copy afresh from the source copy.
void PrintWindow::applyLineSpacing() {
    const int choice = m_cbLineSpacing->currentIndex();
    if (choice <= 0) {
        // Taken afresh only when an override changed it since.
        if (m_printCopyOverridden) {
            m_printCopy.setInputFormat(StreamFormat::Rtf);
            m_printCopy.loadFromData(RtfWriter::write(*m_sourceCopy.document()));
            layOutNow(m_printCopy);
            m_printCopyOverridden = false;
        }
        return;
    }
    static constexpr TextFormat::LineSpacing rules[] = {TextFormat::LineSpacing::Single,
                                                        TextFormat::LineSpacing::OneAndHalf,
                                                        TextFormat::LineSpacing::Double};
    ParaAttributes spacing;
    spacing.lineSpacing = rules[choice - 1];
    spacing.lineSpacingValue = 20;
    m_printCopy.selectAll();
    m_printCopy.setParagraph(spacing, ParaAttributes::LineSpacing);
    m_printCopy.setSelection(0, 0);
    layOutNow(m_printCopy);
    m_printCopyOverridden = true;
}

// A hidden copy of a novel would otherwise lay itself out bit by bit in the
// background for seconds, and every page turned in the preview meanwhile
// would wait for it; done at once, it is over before the preview shows.
void PrintWindow::layOutNow(RichEdit& copy) {
    copy.document()->pageCount();
}

void PrintWindow::ChangePage() {
    const std::optional<int> wanted = OptionSettings::wholeNumber(m_edCurrentPage->text());
    if (!wanted) {
        // An empty box leaves the page where it is and shows its number again.
        showPageNumber();
        return;
    }
    const int page = std::clamp(*wanted, 1, m_preview->pageCount());
    m_edCurrentPage->setText(QString::number(page));
    m_preview->setPageIndex(page);
}

void PrintWindow::showPageNumber() {
    m_edCurrentPage->setText(QString::number(m_preview->pageIndex()));
}

void PrintWindow::pcPrintChange(int sheet) {
    const bool toCover = sheet == CoverSheet && m_sheet != CoverSheet;
    const bool fromCover = sheet != CoverSheet && m_sheet == CoverSheet;
    m_sheet = sheet;
    if (toCover) {
        m_coverJob.layout();
        m_preview->setJob(&m_coverJob);
    } else if (fromCover) {
        // The document's layout is kept up to date by every preview update.
        m_preview->setJob(&m_documentJob);
    }
}

// Header and footer ----------------------------------------------------------------------

std::array<QString, 3> PrintWindow::areaTexts(PrintJob::Area kind) const {
    const std::array<QComboBox*, 3>& boxes = kind == PrintJob::Area::Header ? m_header : m_footer;
    return {boxes[0]->currentText(), boxes[1]->currentText(), boxes[2]->currentText()};
}

// The texts are read as they stand when a page is drawn, so a text typed
// into an area that is on shows at the next repaint.
void PrintWindow::drawArea(QPainter& painter, int page, const QRectF& area,
                           PrintJob::Area kind) const {
    if (m_cbHeadFootOn->currentIndex() == AllButFirst && page == 1)
        return;
    // The header style's face, size and style; never its colour. The size is
    // set in the printer's pixels so the preview's scale applies to it too.
    QFont font = m_headerFont();
    font.setPixelSize(
        std::max(1, int(std::lround(font.pointSizeF() * m_printer.resolution() / 72.0))));
    painter.setFont(font);
    painter.setPen(Qt::black);
    HeaderFooter::Fields fields;
    fields.page = page;
    fields.total = m_documentJob.pageCount();
    fields.date = HeaderFooter::dateText(m_clock.now().date(), m_clock.locale());
    fields.words = m_printWordCount;
    std::array<QString, 3> texts = areaTexts(kind);
    for (QString& text : texts)
        text = HeaderFooter::ParseHeadFoot(text, fields);
    HeaderFooter::drawTexts(painter, area, texts, kind == PrintJob::Area::Footer);
}

void PrintWindow::btnClearHeadFootClick() {
    for (QComboBox* box : m_header)
        box->setEditText(QString());
    for (QComboBox* box : m_footer)
        box->setEditText(QString());
    m_preview->viewport()->update();
}

// The cover --------------------------------------------------------------------------------

void PrintWindow::UpdateCover() {
    if (!m_coverEditor)
        return;
    CoverPage::Fields fields;
    fields.title = m_coverFields.at(0)->text();
    fields.author = m_coverFields.at(1)->text();
    for (int i = 0; i < 5; ++i)
        fields.address[i] = m_coverFields.at(2 + i)->text();
    fields.telephone = m_coverFields.at(7)->text();
    fields.email = m_coverFields.at(8)->text();
    fields.other = {m_coverFields.at(9)->text(), m_coverFields.at(10)->text()};
    const QString count = CoverPage::countLine(CoverPage::Count(m_cbCount->currentIndex()),
                                               m_printWordCount, m_printPageCount);
    CoverPage::UpdateCover(*m_coverEditor, fields, count,
                           CoverPage::fontFace(m_cbFont->currentIndex()));
}

void PrintWindow::refreshCover() {
    UpdateCover();
    m_coverJob.layout();
    if (m_preview->job() == &m_coverJob)
        m_preview->refresh();
}

void PrintWindow::btnCoverClick() {
    if (!m_coverJob.print(1, m_coverJob.pageCount()))
        m_ui.messageBox(this, u"Print"_s, u"The cover page could not be printed."_s,
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
}

// Printing ----------------------------------------------------------------------------------

void PrintWindow::btnSetupClick() {
    m_ui.printerSetupDialog(this, &m_printer);
    UpdatePreview();
}

// The window closes whether the print dialog was confirmed or cancelled.
void PrintWindow::btnPrintClick() {
    m_printer.setFromTo(1, m_documentJob.pageCount());
    if (m_ui.printDialog(this, &m_printer)) {
        m_documentJob.layout();
        const int from = m_printer.fromPage() > 0 ? m_printer.fromPage() : 1;
        const int to = m_printer.toPage() > 0 ? m_printer.toPage() : m_documentJob.pageCount();
        if (!m_documentJob.print(from, to))
            m_ui.messageBox(this, u"Print"_s, u"The document could not be printed."_s,
                            UiServices::Icon::Warning, UiServices::Buttons::Ok);
    }
    accept();
}

// Keys ----------------------------------------------------------------------------------------

// Enter in a header, footer or margin box updates the preview and goes on to
// the box; a key released in a cover field rebuilds the cover; the page box
// takes digits and moves the preview when it is left.
bool PrintWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == m_cbPreview->lineEdit() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        showZoom();
        m_preview->setFocus();
        return true;
    }
    const bool isCoverField = m_coverFields.contains(watched);
    const bool isZoomBox = watched == m_cbPreview->lineEdit();
    if (event->type() == QEvent::KeyPress && !isCoverField && !isZoomBox &&
        watched != m_edCurrentPage) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            UpdatePreview();
    } else if (event->type() == QEvent::KeyRelease && isCoverField) {
        refreshCover();
    } else if (event->type() == QEvent::FocusOut && watched == m_edCurrentPage) {
        ChangePage();
    }
    return QDialog::eventFilter(watched, event);
}
