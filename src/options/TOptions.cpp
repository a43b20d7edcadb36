#include "options/TOptions.h"

#include "core/SettingsStore.h"
#include "documents/Workspace.h"
#include "richedit/RichEdit.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/FormStorage.h"
#include "shell/UiServices.h"

#include <limits>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString TOptions::SampleText = u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz"_s;

namespace {

constexpr QSize kClientSize(297, 361);
constexpr int kSampleHeight = 34;
constexpr int kMillisecondsPerMinute = 60000;
// Longer intervals do not fit the timer.
constexpr int kMaxAutosaveMinutes = std::numeric_limits<int>::max() / kMillisecondsPerMinute;

template <typename Widget>
Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QComboBox* sizeBox(const QString& name, const QString& hint, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    for (int points = 6; points <= 20; ++points)
        box->addItem(QString::number(points));
    box->setStatusTip(hint);
    box->setMaximumWidth(56);
    return box;
}

QFontComboBox* fontBox(const QString& name, const QString& hint, QWidget* parent) {
    auto* box = named(new QFontComboBox(parent), name);
    box->setEditable(true);
    box->setStatusTip(hint);
    return box;
}

// Puts text into a box without choosing one of its entries: an editable box
// shows exactly what was stored, even a font this computer lacks.
void showText(QComboBox* box, const QString& text) {
    box->setCurrentText(text);
}

} // namespace

TOptions::TOptions(SettingsStore& store, UiServices& ui, const OptionsTargets& targets,
                   QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_ui(ui)
    , m_targets(targets)
    , m_backupFolder(OptionSettings::defaultBackupFolder()) {
    setObjectName(u"Options"_s);
    setWindowTitle(u"Options"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_pcOptions = named(new QTabWidget(this), u"pcOptions"_s);
    m_pcOptions->addTab(buildGeneralPage(), u"General"_s);
    m_pcOptions->addTab(buildStylesPage(), u"Styles"_s);
    layout->addWidget(m_pcOptions, 1);

    auto* buttons = new QHBoxLayout;
    auto* btnReset = named(new QPushButton(u"&Reset to Defaults"_s, this), u"btnReset"_s);
    const QString resetHint =
        u"Takes everything except the spellcheck dictionary back to its original setting"_s;
    btnReset->setToolTip(resetHint);
    btnReset->setStatusTip(resetHint);
    btnReset->setAutoDefault(false);
    connect(btnReset, &QPushButton::clicked, this, &TOptions::btnResetClick);
    // OK is the default button and Esc closes the dialog as well: every way
    // out keeps what the dialog shows.
    auto* btnOK = named(new QPushButton(u"&OK"_s, this), u"btnOK"_s);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(btnReset);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);

    for (int index = 0; index <= OptionSettings::HeaderIndex; ++index)
        setStyleFont(index, OptionSettings::defaultStyleFont(index));

    m_formStorage = new FormStorage(this, m_store, OptionSettings::StyleSection, true);
    m_formStorage->addProperty(m_pcOptions, "currentIndex");
}

TOptions::~TOptions() = default;

QWidget* TOptions::buildGeneralPage() {
    auto* page = named(new QWidget, u"shGeneral"_s);
    auto* column = new QVBoxLayout(page);

    m_chAutosave = named(new QCheckBox(u"Automatic save"_s, page), u"chAutosave"_s);
    m_chAutosave->setStatusTip(u"Automatically save all open files at regular intervals"_s);
    m_chAutosave->setChecked(true);
    connect(m_chAutosave, &QCheckBox::toggled, this, &TOptions::updateAutosaveRow);
    column->addWidget(m_chAutosave);

    m_panAutoSaveTime = named(new QWidget(page), u"panAutoSaveTime"_s);
    auto* row = new QHBoxLayout(m_panAutoSaveTime);
    row->setContentsMargins(20, 0, 0, 0);
    m_cbAutosaveTime = named(new QComboBox(m_panAutoSaveTime), u"cbAutosaveTime"_s);
    m_cbAutosaveTime->setEditable(true);
    for (int minutes = 5; minutes <= 30; minutes += 5)
        m_cbAutosaveTime->addItem(QString::number(minutes));
    showText(m_cbAutosaveTime, QString::number(OptionSettings::DefaultAutosaveMinutes));
    m_cbAutosaveTime->setStatusTip(u"Set frequency of automatic save"_s);
    m_cbAutosaveTime->setMaximumWidth(56);
    row->addWidget(new QLabel(u"every:"_s, m_panAutoSaveTime));
    row->addWidget(m_cbAutosaveTime);
    row->addWidget(new QLabel(u"minutes"_s, m_panAutoSaveTime));
    row->addStretch(1);
    column->addWidget(m_panAutoSaveTime);

    m_chQuotes = named(new QCheckBox(u"Use curly quotes"_s, page), u"chQuotes"_s);
    m_chQuotes->setStatusTip(
        u"Use special open and close quotation marks rather than neutral, vertical variety"_s);
    m_chQuotes->setChecked(true);
    column->addWidget(m_chQuotes);
    m_chMultiLine = named(new QCheckBox(u"Multi-line document tabs"_s, page), u"chMultiLine"_s);
    column->addWidget(m_chMultiLine);
    m_chKeepBackup = named(new QCheckBox(u"Keep a backup copy"_s, page), u"chKeepBackup"_s);
    m_chKeepBackup->setStatusTip(
        u"When a file is saved, keep the version it replaces beside it as NAME.bak"_s);
    column->addWidget(m_chKeepBackup);

    auto* separator = new QFrame(page);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    column->addWidget(separator);

    auto addFontRow = [page, column](const QString& caption, QFontComboBox* font,
                                     QComboBox* points) {
        column->addWidget(new QLabel(caption, page));
        auto* fontRow = new QHBoxLayout;
        fontRow->addWidget(font, 1);
        fontRow->addWidget(points);
        column->addLayout(fontRow);
    };
    m_cbRtfFont = fontBox(u"cbRtfFont"_s,
                          u"Set the font used when creating a new Rich Text Format file"_s, page);
    m_cbRtfPoint =
        sizeBox(u"cbRtfPoint"_s,
                u"Set the font size used when creating a new Rich Text Format file"_s, page);
    addFontRow(u"Default font for RTF files:"_s, m_cbRtfFont, m_cbRtfPoint);
    m_cbTxtFont =
        fontBox(u"cbTxtFont"_s, u"Set the font used for non-Rich Text Format files"_s, page);
    m_cbTxtPoint =
        sizeBox(u"cbTxtPoint"_s, u"Set the font size used for non-Rich Text Format files"_s, page);
    addFontRow(u"Default font for all other files:"_s, m_cbTxtFont, m_cbTxtPoint);
    showText(m_cbRtfFont, OptionSettings::DefaultRtfFont);
    showText(m_cbRtfPoint, QString::number(OptionSettings::DefaultPoints));
    showText(m_cbTxtFont, OptionSettings::DefaultTxtFont);
    showText(m_cbTxtPoint, QString::number(OptionSettings::DefaultPoints));

    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(new QLabel(u"Style for headers and footers:"_s, page), 1);
    auto* btnHeader = named(new QPushButton(u"&Font..."_s, page), u"btnHeader"_s);
    btnHeader->setAutoDefault(false);
    connect(btnHeader, &QPushButton::clicked, this,
            [this] { btnFontClick(OptionSettings::HeaderIndex); });
    headerRow->addWidget(btnHeader);
    column->addLayout(headerRow);
    auto* lblHeader = named(new QLabel(SampleText, page), u"lblHeader"_s);
    m_samples[OptionSettings::HeaderIndex] = lblHeader;
    column->addWidget(samplePanel(lblHeader, page));
    column->addStretch(1);
    return page;
}

QWidget* TOptions::buildStylesPage() {
    auto* page = named(new QWidget, u"shStyles"_s);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"Name:"_s, page), 0, 1);
    grid->addWidget(new QLabel(u"Preview:"_s, page), 0, 3);
    for (int index = 0; index < OptionSettings::StyleCount; ++index) {
        const int row = index + 1;
        const QString number = QString::number(row);
        grid->addWidget(new QLabel(number + u':', page), row, 0);
        QLineEdit* name = named(new QLineEdit(page), u"edStyle"_s + number);
        name->setMaxLength(StyleNameLength);
        name->setText(OptionSettings::DefaultStyleNames.at(size_t(index)));
        m_edStyles[size_t(index)] = name;
        grid->addWidget(name, row, 1);
        auto* button = named(new QPushButton(u"Font..."_s, page), u"btnFont"_s + number);
        button->setAutoDefault(false);
        // The previews get the room the buttons do not need.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
        connect(button, &QPushButton::clicked, this, [this, index] { btnFontClick(index); });
        grid->addWidget(button, row, 2);
        auto* preview = named(new QLabel(SampleText, page), u"lblPreview"_s + number);
        m_samples[size_t(index)] = preview;
        grid->addWidget(samplePanel(preview, page), row, 3);
    }
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(OptionSettings::StyleCount + 1, 1);
    return page;
}

// The name boxes are as wide as the widest name they hold, frame and margins
// included, and never narrower than fifteen letters of the box's font: a
// style name always shows whole.
void TOptions::fitStyleNameBoxes() {
    const QLineEdit* first = m_edStyles.front();
    const QFontMetrics metrics = first->fontMetrics();
    int text = metrics.averageCharWidth() * StyleNameLength;
    for (const QLineEdit* box : m_edStyles)
        text = std::max(text, metrics.horizontalAdvance(box->text()));
    QStyleOptionFrame option;
    option.initFrom(first);
    option.lineWidth = first->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, first);
    const QMargins margins = first->textMargins();
    // QLineEdit keeps two pixels between its frame and the text on each side,
    // and the caret after the last letter needs one more.
    const QSize inside(text + margins.left() + margins.right() + 6, metrics.height());
    const int width =
        first->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inside, first).width();
    for (QLineEdit* box : m_edStyles)
        box->setFixedWidth(width);
}

QWidget* TOptions::samplePanel(QLabel* label, QWidget* parent) {
    // A white panel, like the page, that shows as much of the sample as
    // fits; its text is black on a dark desktop too, unless a style colours
    // it.
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);
    panel->setFixedHeight(kSampleHeight);
    panel->setMinimumWidth(60);
    auto* inside = new QHBoxLayout(panel);
    inside->setContentsMargins(3, 0, 0, 0);
    label->setParent(panel);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    inside->addWidget(label);
    return panel;
}

void TOptions::showEvent(QShowEvent* event) {
    if (m_fitPending) {
        m_fitPending = false;
        fitStyleNameBoxes();
        fitDialogSize();
    }
    if (!m_shownBefore) {
        m_shownBefore = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    m_formStorage->restore();
    updateAutosaveRow();
    QDialog::showEvent(event);
}

void TOptions::done(int result) {
    m_formStorage->store();
    QDialog::done(result);
}

void TOptions::updateAutosaveRow() {
    m_panAutoSaveTime->setVisible(m_chAutosave->isChecked());
}

void TOptions::ApplyOptions() {
    {
        const WaitCursor wait;
        ReadOptionSettings();
        ReadDefaultFonts();
        ReadStyleSettings();
    }

    exec();

    WriteOptionSettings();
    WriteDefaultFonts();
    WriteStyleSettings();
    m_store.save();

    Workspace& workspace = m_targets.workspace;
    const QFont txtFont = OptionSettings::storedTxtFont(m_store);
    for (int index = 0; index < workspace.slotCount(); ++index) {
        // RTF documents keep their own fonts; the RTF default is for new ones.
        RichEdit* editor = workspace.slot(index).editor;
        if (editor->inputFormat() != StreamFormat::Rtf)
            editor->setFont(txtFont);
    }
    applyAutosaveTimer();
    workspace.setMultiLineTabs(multiLine());
    for (int index = 0; index < workspace.slotCount(); ++index)
        workspace.applyZoom(index);
    applyStyleCaptions();
    // The spelling, the side panel and the clips take their options here as
    // they join the window.
    Q_EMIT rtfFontApplied(OptionSettings::storedRtfFont(m_store));
    Q_EMIT refreshRequested();
}

void TOptions::applyStartOptions() {
    m_targets.workspace.setMultiLineTabs(multiLine());
    applyAutosaveTimer();
    applyStyleCaptions();
}

void TOptions::applyAutosaveTimer() {
    QTimer& timer = m_targets.autosaveTimer;
    // Setting the interval restarts the countdown, so only a real change does.
    if (const std::optional<int> minutes = autosaveMinutes();
        minutes && timer.interval() != *minutes * kMillisecondsPerMinute)
        timer.setInterval(*minutes * kMillisecondsPerMinute);
    if (!autosave())
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}

void TOptions::applyStyleCaptions() {
    for (int index = 0; index < OptionSettings::StyleCount; ++index) {
        if (QAction* item =
                m_targets.commands.action(CommandName::fromRuntime(u"miStyle%1"_s.arg(index + 1))))
            item->setText(styleCaption(index));
    }
}

QString TOptions::styleCaption(int index) const {
    // An ampersand in a name is shown, not taken as the access key.
    QString name = styleName(index);
    return u"Style %1: "_s.arg(index + 1) + name.replace(u'&', u"&&"_s);
}

void TOptions::ReadOptionSettings() {
    OptionSettings::ReadOptionSettings(m_store, *this);
}

void TOptions::WriteOptionSettings() {
    OptionSettings::WriteOptionSettings(m_store, *this);
}

void TOptions::ReadDefaultFonts() {
    OptionSettings::ReadDefaultFonts(m_store, *this);
}

void TOptions::WriteDefaultFonts() {
    OptionSettings::WriteDefaultFonts(m_store, *this);
}

void TOptions::ReadStyleSettings() {
    OptionSettings::ReadStyleSettings(m_store, *this);
}

void TOptions::WriteStyleSettings() {
    OptionSettings::WriteStyleSettings(m_store, *this);
}

bool TOptions::autosave() const {
    return m_chAutosave->isChecked();
}

void TOptions::setAutosave(bool on) {
    m_chAutosave->setChecked(on);
}

QString TOptions::autosaveTimeText() const {
    return m_cbAutosaveTime->currentText();
}

void TOptions::setAutosaveTimeText(const QString& text) {
    showText(m_cbAutosaveTime, text);
}

std::optional<int> TOptions::autosaveMinutes() const {
    // No minutes at all would save without pause.
    const std::optional<int> minutes = OptionSettings::wholeNumber(autosaveTimeText());
    if (!minutes || *minutes < 1 || *minutes > kMaxAutosaveMinutes)
        return std::nullopt;
    return minutes;
}

bool TOptions::quotes() const {
    return m_chQuotes->isChecked();
}

void TOptions::setQuotes(bool on) {
    m_chQuotes->setChecked(on);
}

bool TOptions::keepBackupCopy() const {
    return m_chKeepBackup->isChecked();
}

void TOptions::setKeepBackupCopy(bool on) {
    m_chKeepBackup->setChecked(on);
}

bool TOptions::multiLine() const {
    return m_chMultiLine->isChecked();
}

void TOptions::setMultiLine(bool on) {
    m_chMultiLine->setChecked(on);
}

QString TOptions::styleName(int index) const {
    return m_edStyles.at(size_t(index))->text();
}

void TOptions::setStyleName(int index, const QString& name) {
    m_edStyles.at(size_t(index))->setText(name);
    fitWhenShown();
}

// Fitting measures the controls and the samples in their fonts, which loads
// those fonts: a hidden dialog waits until it is shown, so the start of the
// program does not pay for a dialog the writer may never open.
void TOptions::fitWhenShown() {
    if (!isVisible()) {
        m_fitPending = true;
        return;
    }
    fitStyleNameBoxes();
    fitDialogSize();
}

// The designed size, or more when the controls need more.
void TOptions::fitDialogSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize hint = sizeHint();
    setFixedSize(std::max(kClientSize.width(), hint.width()),
                 std::max(kClientSize.height(), hint.height()));
}

QString TOptions::rtfFontText() const {
    return m_cbRtfFont->currentText();
}

void TOptions::setRtfFontText(const QString& name) {
    showText(m_cbRtfFont, name);
}

QString TOptions::rtfPointText() const {
    return m_cbRtfPoint->currentText();
}

void TOptions::setRtfPointText(const QString& text) {
    showText(m_cbRtfPoint, text);
}

QString TOptions::txtFontText() const {
    return m_cbTxtFont->currentText();
}

void TOptions::setTxtFontText(const QString& name) {
    showText(m_cbTxtFont, name);
}

QString TOptions::txtPointText() const {
    return m_cbTxtPoint->currentText();
}

void TOptions::setTxtPointText(const QString& text) {
    showText(m_cbTxtPoint, text);
}

void TOptions::setStyleFont(int index, const StyleFont& style) {
    m_fonts.at(size_t(index)) = style;
    QLabel* sample = m_samples.at(size_t(index));
    sample->setFont(style.font);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::WindowText, OptionSettings::colourFromNumber(style.colour));
    sample->setPalette(palette);
}

void TOptions::btnFontClick(int index) {
    const StyleFont current = styleFont(index);
    std::optional<QFont> chosen = m_ui.fontDialog(this, current.font);
    if (!chosen)
        return;
    // A font measured in pixels keeps the size it had in points.
    if (chosen->pointSize() < 1)
        chosen->setPointSize(current.font.pointSize());
    setStyleFont(index, StyleFont{*chosen, current.colour});
}

void TOptions::btnResetClick() {
    const UiServices::Answer answer = m_ui.messageBox(
        this, u"Are you sure?"_s,
        u"Are you sure?\n\nThis will change ALL settings in the Options window back to their "
        "defaults"_s,
        UiServices::Icon::Warning, UiServices::Buttons::YesNo);
    if (answer != UiServices::Answer::Yes)
        return;
    setRtfFontText(OptionSettings::DefaultRtfFont);
    setRtfPointText(QString::number(OptionSettings::DefaultPoints));
    setTxtFontText(OptionSettings::DefaultTxtFont);
    setTxtPointText(QString::number(OptionSettings::DefaultPoints));
    setAutosave(true);
    setAutosaveTimeText(QString::number(OptionSettings::DefaultAutosaveMinutes));
    setQuotes(true);
    setStyleFont(OptionSettings::HeaderIndex, OptionSettings::resetHeaderFont());
    for (int index = 0; index < OptionSettings::StyleCount; ++index) {
        setStyleName(index, OptionSettings::DefaultStyleNames.at(size_t(index)));
        setStyleFont(index, OptionSettings::defaultStyleFont(index));
    }
}
