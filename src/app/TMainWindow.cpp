#include "app/TMainWindow.h"

#include "about/TAboutBox.h"
#include "app/WindowLayout.h"
#include "backup/InstantBackup.h"
#include "calculator/CalculatorCommand.h"
#include "converters/TextConverters.h"
#include "core/AutoWordList.h"
#include "core/Clock.h"
#include "core/ClockFormat.h"
#include "core/SettingsStore.h"
#include "dictionary/DictionaryCommand.h"
#include "documents/DocumentFiles.h"
#include "documents/OpenDialogState.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "editing/AutoWordCompletion.h"
#include "editing/CharFormatting.h"
#include "editing/CommandState.h"
#include "editing/EditCommands.h"
#include "editing/ModeKeys.h"
#include "editing/ParagraphFormatting.h"
#include "editing/QuoteTyping.h"
#include "editing/ScriptElements.h"
#include "editing/TypingChain.h"
#include "editing/WritingModes.h"
#include "find/FindBar.h"
#include "help/HelpLinks.h"
#include "insert/AutoWordsPanel.h"
#include "insert/Clips.h"
#include "insert/InsertPanel.h"
#include "options/TOptions.h"
#include "print/PrintCommands.h"
#include "publish/PublishHtml.h"
#include "recent/RecentFavourites.h"
#include "recovery/RecoveryJournal.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "shell/CommandSurface.h"
#include "shell/FormatCommands.h"
#include "shell/FormStorage.h"
#include "shell/OptionSettings.h"
#include "shell/UiServices.h"
#include "sidepanel/FilesTab.h"
#include "sidepanel/ResultList.h"
#include "sidepanel/SidePanel.h"
#include "spelling/LiveSpelling.h"
#include "spelling/SpellCheckCommand.h"
#include "spelling/SpellChecker.h"
#include "wordcount/WordCount.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kUntitled = u"<Untitled>"_s;
// Two spaces, an em dash, two spaces.
const QString kCaptionSeparator = u"  \u2014  "_s;

constexpr int kStatusHeight = 21;
constexpr int kMessageWidth = 150;
constexpr int kHintWidth = 150;
constexpr int kDateWidth = 98;
constexpr int kClockIntervalMs = 2000;
constexpr int kMessageIntervalMs = 3000;
constexpr int kAutosaveIntervalMs = 600000;
// How often a file handed over by a later start looks again for the
// writer's dialog to close.
constexpr int kLaterStartRetryMs = 250;

QLabel* loweredPanel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

// The clock keeps its designed width unless the desktop's font needs more to
// show the time and the longest date of the year whole.
int clockWidth(const QFontMetrics& metrics) {
    int widestDate = 0;
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) {
        widestDate = std::max(
            widestDate,
            metrics.horizontalAdvance(u"28 "_s + locale.monthName(month, QLocale::ShortFormat)));
    }
    return metrics.horizontalAdvance(u"12:00pm"_s) + widestDate + 24;
}

} // namespace

TMainWindow::TMainWindow(const Environment& environment, QWidget* parent)
    : QMainWindow(parent)
    , m_ui(environment.ui)
    , m_clock(environment.clock)
    , m_arguments(environment.arguments)
    , m_userSettings(environment.userSettings)
    , m_machineSettings(environment.machineSettings)
    , m_captionProduct(u"Quillstone 3.0"_s) {
    setObjectName(u"MainWindow"_s);
    setWindowTitle(m_captionProduct);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    m_commands = new CommandSurface(this);

    // The document tabs share a splitter with the side panel.
    m_splSide = new QSplitter(Qt::Horizontal, central);
    layout->addWidget(m_splSide, 1);
    m_pcDoc = new QTabWidget(m_splSide);
    m_pcDoc->setObjectName(u"pcDoc"_s);
    m_splSide->addWidget(m_pcDoc);

    // The Pads lie on top of each other on the side panel's Pad tab.
    m_panPad = new QStackedWidget(central);
    m_panPad->setObjectName(u"panPad"_s);
    m_panPad->hide();

    buildStatusArea(central);
    layout->addWidget(m_panStatus);

    m_modes = new WritingModes(this);
    m_workspace = new Workspace(m_pcDoc, m_panPad, m_userSettings, this);
    m_commandState = new CommandState(*m_workspace, *m_commands, *m_modes, this);
    m_scriptElements = new ScriptElements(
        *m_workspace, *m_modes, *m_commandState,
        [this](const QString& text) { FlashMessage(text); }, this);
    m_modeKeys = std::make_unique<ModeKeys>(*m_modes, *m_scriptElements);
    m_padNotes = new PadNotes(*m_workspace, *m_commands, *this, m_ui, m_panPad, this);
    connect(m_padNotes, &PadNotes::padTabRequested, this, [this] {
        m_sidePanel->ShowSidePanel();
        m_sidePanel->setActiveTab(SidePanel::Tab::Pad);
    });
    m_converters = std::make_unique<TextConverters>(
        m_machineSettings, m_userSettings, [this](const QString& text) {
            m_ui.messageBox(this, u"Quillstone"_s, text, UiServices::Icon::Information,
                            UiServices::Buttons::Ok);
        });
    m_documentFiles = new DocumentFiles(*m_workspace, *m_commands, *this, m_ui, m_userSettings,
                                        *m_converters, this);
    m_recoveryJournal = new RecoveryJournal({*m_workspace, *m_documentFiles, *this, m_ui},
                                            environment.recoveryFolder.isEmpty()
                                                ? QDir(dataFolder()).filePath(u"Recovery"_s)
                                                : environment.recoveryFolder,
                                            this);
    m_wordCount = new WordCount(
        *m_workspace, *m_commands, *this, m_ui,
        [this] { return m_sidePanel->filesTab().selectedFiles().paths(); }, this);
    m_sidePanel = new SidePanel(m_splSide, *m_commands, m_ui, *m_documentFiles,
                                m_documentFiles->favouriteFiles());
    m_sidePanel->setTabContent(SidePanel::Tab::Pad, m_padNotes->padPage());
    m_windowLayout = new WindowLayout(*this, *m_commands, m_panStatus);
    m_paragraphFormatting =
        new ParagraphFormatting(*m_workspace, *m_commands, *m_commandState, this);
    m_editCommands = new EditCommands(
        {*m_workspace, *m_commands, *m_commandState, *this, m_documentFiles->openDialog()}, m_ui,
        m_clock, this);
    connect(m_pcDoc, &QTabWidget::currentChanged, m_editCommands,
            [this](int tab) { m_editCommands->showWrapOf(m_pcDoc->widget(tab)); });

    m_timDate = new QTimer(this);
    m_timDate->setObjectName(u"timDate"_s);
    m_timDate->setInterval(kClockIntervalMs);
    connect(m_timDate, &QTimer::timeout, this, &TMainWindow::timDateTimer);
    m_timDate->start();
    m_timMessage = new QTimer(this);
    m_timMessage->setObjectName(u"timMessage"_s);
    m_timMessage->setInterval(kMessageIntervalMs);
    connect(m_timMessage, &QTimer::timeout, this, &TMainWindow::ClearMessage);
    m_timKeepSettings = new QTimer(this);
    m_timKeepSettings->setObjectName(u"timKeepSettings"_s);
    m_timKeepSettings->setInterval(KeepSettingsIntervalMs);
    connect(m_timKeepSettings, &QTimer::timeout, this, &TMainWindow::keepSettings);
    m_timAutosave = new QTimer(this);
    m_timAutosave->setObjectName(u"timAutosave"_s);
    m_timAutosave->setInterval(kAutosaveIntervalMs);
    m_options = new TOptions(m_userSettings, m_ui,
                             OptionsTargets{*m_workspace, *m_commands, *m_timAutosave}, this);
    m_charFormatting = new CharFormatting(*m_workspace, *m_commands, *m_options, m_ui, this,
                                          *m_commandState, this);

    m_autoWordList = new AutoWordList(this);
    m_autoWordCompletion = new AutoWordCompletion(*m_autoWordList, this);
    m_quoteTyping = std::make_unique<QuoteTyping>(*m_options);
    buildTypingChain();
    m_findBar =
        new FindBar({*m_workspace, *m_padNotes, *m_commands, *this, m_ui, *m_options}, central);
    layout->insertWidget(layout->indexOf(m_panStatus), m_findBar);
    m_resultList = new ResultList(
        {*m_workspace,
         *m_documentFiles,
         *m_sidePanel,
         *this,
         m_ui,
         m_userSettings,
         {*m_findBar->findBox(), *m_findBar->wholeWordsBox(), *m_findBar->caseSensitiveBox()}},
        nullptr);
    m_sidePanel->setTabContent(SidePanel::Tab::List, m_resultList);
    m_insertPanel =
        new InsertPanel({*m_workspace, *m_commands, *this, m_ui, *m_autoWordList}, nullptr);
    m_sidePanel->setTabContent(SidePanel::Tab::Insert, m_insertPanel);
    // The INI file named after the program lies beside the user's settings.
    const QString programIni =
        QFileInfo(m_userSettings.location()).dir().filePath(u"quillstone.ini"_s);
    m_printCommands = new PrintCommands(
        {*m_workspace, *m_commands, m_ui, m_clock,
         [this] { return m_options->styleFont(OptionSettings::HeaderIndex).font; }, m_userSettings,
         programIni, *this},
        this);
    m_recentFavourites = new RecentFavourites(
        {*m_documentFiles, *m_workspace, *m_commands, m_ui, *this, m_userSettings}, this);
    m_instantBackup = new InstantBackup(
        {*m_workspace, *m_documentFiles, *m_commands, *this, m_ui, *m_options}, this);

    m_aboutBox = new TAboutBox(*this, *m_commands);
    m_helpLinks =
        new HelpLinks({*m_commands, *this, m_ui, [this] { return installFolder(); }}, this);
    m_calculator = new CalculatorCommand(*m_workspace, *m_commands, parentWindow(), this);
    // The spelling checker's words and options live beside the user's
    // settings; dictionaries come from the system and the user's own folder.
    m_spellChecker = new SpellChecker(
        {{u"/usr/share/hunspell"_s, QDir(dataFolder()).filePath(u"Dictionaries"_s)},
         QFileInfo(m_userSettings.location()).path(),
         qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", u"writer"_s))},
        m_autoWordList, this);
    m_liveSpelling =
        new LiveSpelling({*m_workspace, *m_commands, *m_spellChecker, m_ui, parentWindow()}, this);
    m_spellCheck = new SpellCheckCommand(
        {*m_workspace, *m_commands, *m_spellChecker, m_ui, parentWindow()}, this);
    // The thesaurus in the writer's first spelling language that has one.
    m_dictionary = new DictionaryCommand(
        {*m_workspace,
         *m_commands,
         parentWindow(),
         {u"/usr/share/mythes"_s, QDir(dataFolder()).filePath(u"Dictionaries"_s)},
         [this] { return m_spellChecker->activeDictionaries(); }},
        this);
    m_publishHtml =
        new PublishHtml({*m_workspace, *m_commands, *this, m_ui, *m_converters, programIni}, this);

    wireCommands();
    wireWorkspace();
    wireCommandStateRefresh();

    m_formStorage = new FormStorage(this, m_userSettings, u"TMainWindow"_s);
    storeWindowProperties();

    resize(900, 650);
}

// The controls whose state comes back at the next start.
void TMainWindow::storeWindowProperties() {
    m_formStorage->addProperty(m_panStatus, "visible");
    for (const char* property : {"Align", "Width", "ActivePage", "Visible"})
        m_formStorage->addProperty(m_sidePanel, property);
    for (const char* property :
         {"DirBoxHeight", "FilterIndex", "FileBoxDirectory", "DirBoxSelectedPath"})
        m_formStorage->addProperty(&m_sidePanel->filesTab(), property);
    for (const char* property : {"FileName", "Filter", "FilterIndex"})
        m_formStorage->addProperty(&m_documentFiles->openDialog(), property);
    m_formStorage->addProperty(m_commands->control(u"cbZoom"), "currentText");
    m_formStorage->addProperty(m_padNotes->zoomBox(), "currentText");
    m_formStorage->addProperty(m_commands->control(u"colText"), "activeColor");
    m_formStorage->addProperty(m_commands->control(u"colBack"), "activeColor");
    m_formStorage->addProperty(m_insertPanel->autoWords().list(), "Items");
    m_formStorage->addProperty(&m_insertPanel->autoWords(), "Height");
    m_formStorage->addProperty(m_insertPanel->autoWords().enabledBox(), "checked");
    m_formStorage->addProperty(&m_insertPanel->clips(), "ActivePage");
    m_formStorage->addProperty(m_findBar->findBox(), "text");
    m_formStorage->addProperty(m_findBar->replaceBox(), "text");
    m_formStorage->addProperty(m_findBar->caseSensitiveBox(), "checked");
    m_formStorage->addProperty(m_findBar->wholeWordsBox(), "checked");
}

TMainWindow::~TMainWindow() {
    delete m_options;
}

void TMainWindow::buildStatusArea(QWidget* parent) {
    m_panStatus = new QWidget(parent);
    m_panStatus->setObjectName(u"panStatus"_s);
    m_panStatus->setFixedHeight(kStatusHeight);
    auto* row = new QHBoxLayout(m_panStatus);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    auto* messageHolder = new QStackedWidget(m_panStatus);
    messageHolder->setObjectName(u"panMessageHolder"_s);
    messageHolder->setFixedWidth(kMessageWidth);
    m_panMessage = loweredPanel(u"panMessage"_s, messageHolder);
    m_prProgress = new QProgressBar(messageHolder);
    m_prProgress->setObjectName(u"prProgress"_s);
    m_prProgress->setRange(0, 100);
    messageHolder->addWidget(m_panMessage);
    messageHolder->addWidget(m_prProgress);
    row->addWidget(messageHolder);

    m_statusBar = loweredPanel(u"StatusBar"_s, m_panStatus);
    m_statusBar->setMinimumWidth(kHintWidth);
    row->addWidget(m_statusBar, 1);

    auto* dateHolder = new QFrame(m_panStatus);
    dateHolder->setObjectName(u"panDate1"_s);
    dateHolder->setFixedWidth(kDateWidth);
    dateHolder->setFrameShape(QFrame::Panel);
    dateHolder->setFrameShadow(QFrame::Sunken);
    auto* dateRow = new QHBoxLayout(dateHolder);
    dateRow->setContentsMargins(2, 0, 2, 0);
    m_lblTime = new QLabel(u"---"_s, dateHolder);
    m_lblTime->setObjectName(u"lblTime"_s);
    m_lblTime->setAlignment(Qt::AlignCenter);
    m_lblTime->setStatusTip(u"The time is..."_s);
    m_lblDate = new QLabel(u"---"_s, dateHolder);
    m_lblDate->setObjectName(u"lblDate"_s);
    m_lblDate->setAlignment(Qt::AlignCenter);
    m_lblDate->setStatusTip(u"Today's date"_s);
    m_lblDate->setToolTip(u"Today's date"_s);
    dateRow->addWidget(m_lblTime);
    dateRow->addWidget(m_lblDate);
    dateHolder->setFixedWidth(std::max(kDateWidth, clockWidth(m_lblTime->fontMetrics())));
    row->addWidget(dateHolder);
}

void TMainWindow::FlashMessage(const QString& text) {
    m_timMessage->stop();
    m_panMessage->setText(text);
    // The panel keeps its designed width unless a message needs more, so
    // "Scene Heading / Action Line" is never cut off in a larger font.
    const int needed = m_panMessage->fontMetrics().horizontalAdvance(text) +
                       2 * m_panMessage->frameWidth() + 2 * m_panMessage->margin() + 8;
    m_panMessage->parentWidget()->setFixedWidth(std::max(kMessageWidth, needed));
    m_timMessage->start();
}

void TMainWindow::ClearMessage() {
    m_panMessage->clear();
    m_timMessage->stop();
}

void TMainWindow::SetBusy(bool busy) {
    m_commands->setBusy(busy);
    m_sidePanel->setEnabled(!busy);
    // A document opened read-only stays so when the job is done.
    if (RichEdit* editor = m_workspace->currentEditor())
        editor->setReadOnly(busy || m_workspace->currentIsReadOnly());
}

void TMainWindow::ShowProgress(bool show) {
    auto* holder = qobject_cast<QStackedWidget*>(m_prProgress->parentWidget());
    holder->setCurrentWidget(show ? static_cast<QWidget*>(m_prProgress) : m_panMessage);
}

void TMainWindow::SetProgress(int percent) {
    m_prProgress->setValue(std::clamp(percent, 0, 100));
}

void TMainWindow::setCaptionFile(const QString& captionFile) {
    m_captionFile = captionFile;
    UpdateCaption();
}

void TMainWindow::UpdateCaption() {
    setWindowTitle(m_captionProduct + kCaptionSeparator + m_modes->captionMode() +
                   kCaptionSeparator + m_captionFile);
}

void TMainWindow::OpenInBrowser(const QString& target) {
    const QUrl url =
        QFileInfo::exists(target) ? QUrl::fromLocalFile(target) : QUrl::fromUserInput(target);
    QDesktopServices::openUrl(url);
}

void TMainWindow::ShowHintInStatusBar(const QString& hint) {
    m_statusBar->setText(hint);
}

void TMainWindow::timDateTimer() {
    const QDateTime now = m_clock.now();
    m_lblTime->setText(ClockFormat::time(now.time()));
    m_lblDate->setText(ClockFormat::date(now.date(), m_clock.locale()));
}

void TMainWindow::wireCommands() {
    connect(m_commands, &CommandSurface::hintChanged, this, &TMainWindow::ShowHintInStatusBar);
    m_commands->connectHandler(u"miExitClick", [this] { close(); });
    m_commands->connectHandler(u"miNormalClick", [this] { m_modes->miNormalClick(); });
    m_commands->connectHandler(u"miScreenClick", [this] { m_modes->miScreenClick(); });
    m_commands->connectHandler(u"miPlayClick", [this] { m_modes->miPlayClick(); });
    m_commands->connectHandler(u"miProseClick", [this] { m_modes->miProseClick(); });
    m_modes->setModeActions(m_commands->action(u"miNormal"), m_commands->action(u"miScreen"),
                            m_commands->action(u"miPlay"), m_commands->action(u"miProse"));
    connect(m_modes, &WritingModes::captionModeChanged, this, &TMainWindow::UpdateCaption);

    m_documentFiles->wireCommands();
    connect(m_timAutosave, &QTimer::timeout, m_documentFiles, &DocumentFiles::timAutosaveTimer);
    m_wordCount->wireCommands();
    m_sidePanel->wireCommands();
    m_windowLayout->wireCommands();
    m_editCommands->wireCommands();
    m_charFormatting->wireCommands();
    m_commands->connectHandler(u"miOptionsClick", [this] { m_options->ApplyOptions(); });
    m_commands->connectHandler(u"miNextFileClick", [this] { m_workspace->miNextFileClick(); });
    m_commands->connectHandler(u"miPrevFileClick", [this] { m_workspace->miPrevFileClick(); });
    m_paragraphFormatting->wireCommands();
    m_findBar->wireCommands();
    connect(m_findBar->findAllButton(), &QPushButton::clicked, m_resultList, &ResultList::FindAll);
    connect(m_findBar->findInFilesButton(), &QPushButton::clicked, m_resultList,
            &ResultList::btnFindinFilesClick);
    connect(m_sidePanel, &SidePanel::resultColumnsResizeRequested, m_resultList,
            &ResultList::SizeResultColumns);
    m_insertPanel->wireCommands();
    m_printCommands->wireCommands();
    m_recentFavourites->wireCommands();
    m_instantBackup->wireCommands();
    m_aboutBox->wireCommands();
    m_calculator->wireCommands();
    m_liveSpelling->wireCommands();
    m_spellCheck->wireCommands();
    m_dictionary->wireCommands();
    m_publishHtml->wireCommands();
    m_helpLinks->wireCommands();
    m_commands->disableUnwired();
}

// What a main editor's keys and clicks do, step by step. A typed character
// first replaces or accepts an AutoWord proposal, then goes through the
// writing mode's keys, and what is left of it may become a curly quote. A
// key's release refreshes the commands before the next proposal is looked
// for, so they show the text as typed.
void TMainWindow::buildTypingChain() {
    TypingStep* const completion = m_autoWordCompletion;
    TypingStep* const modeKeys = m_modeKeys.get();
    TypingStep* const quotes = m_quoteTyping.get();
    TypingStep* const refresh = m_commandState;
    m_typingChain = new TypingChain({.keyDown = {completion, modeKeys},
                                     .characterTyped = {completion, modeKeys, quotes},
                                     .keyReleased = {refresh, completion},
                                     .mouseReleased = {refresh},
                                     .selectionMoved = {completion}},
                                    this);
}

void TMainWindow::wireWorkspace() {
    connect(m_workspace, &Workspace::captionFileChanged, this, &TMainWindow::setCaptionFile);
    connect(m_workspace, &Workspace::formatControlsEnabled, this, [this](bool rtf) {
        setFormatControlsEnabled(rtf);
        if (!rtf)
            m_modes->miNormalClick();
    });
    // Connected to the editors themselves: their index moves when an earlier
    // document closes.
    connect(m_workspace, &Workspace::slotCreated, this, [this](int index) {
        const DocumentSlot& slot = m_workspace->slot(index);
        m_typingChain->hook(slot.editor);
        m_recoveryJournal->watch(index);
        connect(slot.pad, &RichEdit::keyUp, m_commandState, &CommandState::RefreshCommandState);
        connect(slot.pad, &RichEdit::mouseUp, m_commandState, &CommandState::RefreshCommandState);
    });
    m_workspace->setTabMenu(m_commands->menu(u"puContextTab"));
    m_workspace->setEditorMenu(m_commands->menu(u"puContext"));
    m_workspace->setPadMenu(m_commands->menu(u"puPad"));
}

// Whatever a subsystem below the writing features changes, the menus,
// toolbar and boxes are brought in line with right after.
void TMainWindow::wireCommandStateRefresh() {
    connect(m_workspace, &Workspace::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_documentFiles, &DocumentFiles::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_padNotes, &PadNotes::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_options, &TOptions::rtfFontApplied, &m_insertPanel->clips(), &Clips::setTypingFont);
    connect(m_options, &TOptions::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_findBar, &FindBar::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_insertPanel, &InsertPanel::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_instantBackup, &InstantBackup::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_liveSpelling, &LiveSpelling::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_calculator, &CalculatorCommand::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_spellCheck, &SpellCheckCommand::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_dictionary, &DictionaryCommand::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_resultList, &ResultList::refreshRequested, m_commandState,
            &CommandState::RefreshCommandState);
    connect(m_commandState, &CommandState::caretFaceShown, m_insertPanel,
            &InsertPanel::setCharacterFace);
}

void TMainWindow::setFormatControlsEnabled(bool rtf) {
    for (CommandName name : FormatCommands::kMenus)
        m_commands->menu(name)->menuAction()->setEnabled(rtf);
    for (CommandName name : FormatCommands::kControls)
        m_commands->setControlEnabled(name, rtf);
}

void TMainWindow::showEvent(QShowEvent* event) {
    if (!m_started) {
        m_started = true;
        m_formStorage->restore();
    }
    QMainWindow::showEvent(event);
    if (m_workspace->slotCount() == 0)
        QTimer::singleShot(0, this, &TMainWindow::startSequence);
}

void TMainWindow::applyWindowState(int state) {
    switch (state) {
    case 0:
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        break;
    case 1:
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    case 2:
        setWindowState(windowState() | Qt::WindowMinimized);
        break;
    default:
        break;
    }
}

void TMainWindow::startSequence() {
    m_ui.processPendingEvents();
    m_captionFile = kUntitled;
    UpdateCaption();
    timDateTimer();

    applyWindowState(m_userSettings.readInteger({}, u"WindowState"_s, 0));
    m_sidePanel->readSettings(m_userSettings);
    m_windowLayout->readSettings(m_userSettings);
    m_installPath = m_machineSettings.readString({}, u"InstallPath"_s);
    m_insertPanel->clips().LoadClips(workFolder());
    m_documentFiles->recentFiles().read(m_userSettings, u"Recent"_s);
    m_documentFiles->favouriteFiles().read(m_userSettings, u"Favourites"_s);

    m_options->ReadOptionSettings();
    m_options->applyStartOptions();

    const int modeCode = m_userSettings.readInteger({}, u"Mode"_s, 'N');
    m_modes->restoreMode(QChar(char16_t(modeCode & 0xFF)));

    m_workspace->newSlot();
    m_commandState->RefreshCommandState();
    m_workspace->currentEditor()->setFocus();

    if (m_userSettings.readString({}, u"FirstTime"_s) == u"1"_s) {
        m_userSettings.writeString({}, u"FirstTime"_s, u"0"_s);
        m_ui.messageBox(
            this, u"Welcome"_s,
            u"Welcome to Quillstone 3.0 - the free word processor for creative "
            "writers!\n\nPress F1 at any time to bring up Quillstone's manual in your "
            "web browser.\nMoving your cursor over buttons, menus and screen areas will "
            "cause a line\nof help to be displayed in the status bar at the bottom of "
            "the main window.\n\nEnjoy!\n"
            "The Quillstone team"_s,
            UiServices::Icon::Information, UiServices::Buttons::Ok);
    }

    for (const QString& file : startFiles(m_arguments)) {
        m_documentFiles->OpenStartFile(file);
        m_ui.processPendingEvents();
    }

    if (QAction* statusBar = m_commands->action(u"miStatusBar"))
        statusBar->setChecked(m_panStatus->isVisible());
    if (QAction* sidePanel = m_commands->action(u"miSidePanel"))
        sidePanel->setChecked(m_sidePanel->isShown());

    m_options->ReadDefaultFonts();
    m_insertPanel->clips().setTypingFont(OptionSettings::storedRtfFont(m_userSettings));
    m_options->ReadStyleSettings();
    m_printCommands->setWorkFolder(workFolder());
    m_recoveryJournal->offerRecovery();
    // From now on what the writer changes in the lists and settings reaches
    // the disk within a couple of seconds, not only at a clean quit.
    m_timKeepSettings->start();
    Q_EMIT started();
}

// The clips and the print work files live where the program is installed;
// without an installation folder, in the writer's own data folder, which is
// always writable.
QString TMainWindow::installFolder() const {
    if (!m_installPath.isEmpty())
        return m_installPath;
    return dataFolder();
}

QStringList TMainWindow::startFiles(const QStringList& arguments) {
    QStringList files;
    for (const QString& argument : arguments) {
        if (QFileInfo(argument).isFile())
            files << argument;
    }
    return files;
}

void TMainWindow::openFromLaterStart(const QString& path) {
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(kLaterStartRetryMs, this, [this, path] { openFromLaterStart(path); });
        return;
    }
    if (QFileInfo(path).isFile())
        m_documentFiles->OpenStartFile(path);
}

// Clips and the print work files must be written. A system-wide
// installation folder the writer cannot write in leaves them to the writer's
// own data folder; a folder that is not there at all is reported where it is
// used.
QString TMainWindow::workFolder() const {
    const QString install = installFolder();
    const QFileInfo folder(install);
    return folder.isDir() && !folder.isWritable() ? dataFolder() : install;
}

QString TMainWindow::dataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(u"Quillstone"_s);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    m_formStorage->store();
    if (!m_documentFiles->mayCloseAll()) {
        event->ignore();
        return;
    }
    writeSettingsAtShutdown();
    event->accept();
}

// The window's state and lists are put into the store as they are now; the
// store writes its file only when that changed what the file holds.
void TMainWindow::keepSettings() {
    m_formStorage->store();
    writeSettings();
    m_userSettings.save();
}

void TMainWindow::writeSettingsAtShutdown() {
    m_timKeepSettings->stop();
    writeSettings();
    m_insertPanel->clips().SaveClips();
    m_userSettings.save();
}

void TMainWindow::writeSettings() {
    const int state = isMinimized() ? 2 : isMaximized() ? 1 : 0;
    m_userSettings.writeInteger({}, u"WindowState"_s, state);
    m_documentFiles->recentFiles().write(m_userSettings, u"Recent"_s);
    m_documentFiles->favouriteFiles().write(m_userSettings, u"Favourites"_s);
    m_sidePanel->writeSettings(m_userSettings);
    m_windowLayout->writeSettings(m_userSettings);
    m_options->WriteDefaultFonts();
    m_options->WriteOptionSettings();
    m_userSettings.writeInteger({}, u"Mode"_s, m_modes->modeLetter().unicode());
}
