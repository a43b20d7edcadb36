/*
 * Builds the side panel as one pane of a splitter and keeps its edge, width and visibility in step
 * with the menu. The constructor creates the four pages in the order of Tab, and wireCommands()
 * then binds the menu commands to the handlers. The wanted width lives in m_width, not in the
 * widget: a drag of the handle writes it, and applyWidth() turns it back into splitter sizes after
 * the panel is shown, moved or given a new width. The edge has no field of its own; it is read
 * from the panel's index in the splitter.
 */
#include "sidepanel/SidePanel.h"

#include "core/SettingsStore.h"
#include "shell/CommandSurface.h"
#include "sidepanel/FilesTab.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kDirBoxPath = u"DirBoxPath"_s;
const QString kLeft = u"alLeft"_s;
const QString kRight = u"alRight"_s;
const QString kTabStyle =
    u"QTabBar::tab { width: %1px; padding: 3px 0px; margin-right: 1px;"
    " border: 1px solid palette(mid); border-bottom: none;"
    " border-top-left-radius: 3px; border-top-right-radius: 3px; background: palette(window); }"
    " QTabBar::tab:!selected { background: #b0b0b0; margin-top: 2px; }"_s;
// Must stay in the order of Tab and of the pages, because setActivePage() uses an index in this
// list directly as a page index: shPad is found at 3, which is Tab::Pad.
const QStringList kPageNames = {u"shFiles"_s, u"shList"_s, u"shInsert"_s, u"shPad"_s};

// The cast holds only while the constructor adds the pages in the order of the enumerators;
// activeTab() relies on the same match in the other direction.
int tabIndex(SidePanel::Tab tab) {
    return static_cast<int>(tab);
}

// Where the icon theme has no such name, the style's standard icon steps in, so the tab still has
// a picture.
QIcon tabIcon(const QString& themeName, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(themeName, QApplication::style()->standardIcon(fallback));
}

} // namespace

SidePanel::SidePanel(QSplitter* splSide, CommandSurface& commands, UiServices& ui,
                     DocumentFiles& documents, RecentList& favourites)
    : QWidget(splSide)
    , m_splSide(splSide)
    , m_commands(commands) {
    setObjectName(u"panSide"_s);
    setMinimumWidth(MinWidth);

    m_pcSide = new QTabWidget(this);
    m_pcSide->setObjectName(u"pcSide"_s);
    // Four tabs of 52 px take 208 px, which fits into MinWidth (214). Each tab is styled 49 px
    // wide, plus 2 px of borders and 1 px of margin.
    m_pcSide->setUsesScrollButtons(false);
    // All four tabs fit side by side into the narrowest panel; the tabs not
    // in front are greyed so the active one stands out.
    m_pcSide->tabBar()->setExpanding(false);
    // The style's width leaves out the tab's two borders and its margin.
    m_pcSide->tabBar()->setStyleSheet(kTabStyle.arg(TabWidth - 3));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pcSide);

    // This page is a finished widget rather than an empty one from addTab(), and it must be added
    // first to get index 0.
    m_filesTab = new FilesTab(commands, ui, documents, favourites, m_pcSide);
    m_pcSide->addTab(m_filesTab, tabIcon(u"folder"_s, QStyle::SP_DirIcon), u"Files"_s);
    addTab(u"shList"_s, u"List"_s,
           tabIcon(u"view-list-details"_s, QStyle::SP_FileDialogDetailedView));
    addTab(u"shInsert"_s, u"Ins."_s, tabIcon(u"insert-text"_s, QStyle::SP_FileDialogListView));
    addTab(u"shPad"_s, u"Pad"_s, tabIcon(u"accessories-text-editor"_s, QStyle::SP_FileIcon));
    m_pcSide->setCurrentIndex(tabIndex(Tab::Files));

    m_splSide->setObjectName(u"splSide"_s);
    m_splSide->setHandleWidth(6);
    m_splSide->addWidget(this);
    // Otherwise a drag past the minimum width would fold the panel to nothing while isShown()
    // still said true.
    m_splSide->setCollapsible(m_splSide->indexOf(this), false);
    // With stretch 0 the panel keeps its width when the window grows, and the documents take the
    // gain.
    for (int index = 0; index < m_splSide->count(); ++index) {
        m_splSide->setStretchFactor(index, m_splSide->widget(index) == this ? 0 : 1);
        m_splSide->handle(index)->setStatusTip(u"Drag this to resize the side panel"_s);
    }
    connect(m_splSide, &QSplitter::splitterMoved, this, &SidePanel::splSideMoved);
    applyWidth();
}

// The page gets a layout without margins here because setTabContent() later adds to that layout
// and relies on it being there. The object name is what activePage() reports.
void SidePanel::addTab(const QString& name, const QString& caption, const QIcon& icon) {
    auto* page = new QWidget(m_pcSide);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pcSide->addTab(page, icon, caption);
}

void SidePanel::wireCommands() {
    m_commands.connectHandler(u"miSidePanelClick", [this] { miSidePanelClick(); });
    m_commands.connectHandler(u"miSidePosClick", [this] { miSidePosClick(); });
    m_commands.connectHandler(u"miSidePanelFilesClick", [this] { miSidePanelFilesClick(); });
    m_commands.connectHandler(u"miSidePanelListClick", [this] { miSidePanelListClick(); });
    m_commands.connectHandler(u"miSidePanelInsClick", [this] { miSidePanelInsClick(); });
    m_commands.connectHandler(u"miSidePanelPadClick", [this] { miSidePanelPadClick(); });
    m_filesTab->wireCommands();
}

void SidePanel::readSettings(const SettingsStore& settings) {
    m_filesTab->selectDirBoxPath(settings.readString({}, kDirBoxPath));
}

void SidePanel::writeSettings(SettingsStore& settings) const {
    settings.writeString({}, kDirBoxPath, m_filesTab->dirBoxSelectedPath());
}

// The panel has to be shown first, since applyWidth() does nothing while it is hidden.
void SidePanel::ShowSidePanel() {
    show();
    applyWidth();
    syncCheck();
}

void SidePanel::HideSidePanel() {
    hide();
    syncCheck();
}

void SidePanel::setShown(bool shown) {
    if (shown)
        ShowSidePanel();
    else
        HideSidePanel();
}

// Reads the real state instead of flipping the check, so the menu is also right after setShown()
// was called through the Visible property.
void SidePanel::syncCheck() {
    if (QAction* item = m_commands.action(u"miSidePanel"))
        item->setChecked(isShown());
}

// The splitter's order is the only record of the edge, so there is no flag that could disagree
// with it.
bool SidePanel::isAtLeft() const {
    return m_splSide->widget(0) == this;
}

// Inserting a widget the splitter already holds moves it. The count includes the panel itself, so
// count() - 1 is the last index once it is taken out: with one documents pane, 1.
void SidePanel::placeAt(bool left) {
    // The splitter puts its handle before every widget but the first, so the
    // handle lands between the panel and the documents on either side.
    m_splSide->insertWidget(left ? 0 : m_splSide->count() - 1, this);
    applyWidth();
}

// A hidden panel is left alone; m_width keeps its value and ShowSidePanel() applies it later.
void SidePanel::applyWidth() {
    if (!isShown())
        return;
    const int panel = m_splSide->indexOf(this);
    // Before the window is laid out the splitter is small; the documents
    // then get the panel's width too, and every later gain in width.
    const int available = m_splSide->width() - m_splSide->handleWidth();
    // In a splitter 1000 px wide with a 6 px handle and a panel of 214, the rest is 780. At 100 px
    // the difference would be negative, so the rest becomes 214.
    const int rest = std::max(available - m_width, m_width);
    QList<int> sizes = m_splSide->sizes();
    for (int index = 0; index < sizes.size(); ++index)
        sizes[index] = index == panel ? m_width : rest;
    m_splSide->setSizes(sizes);
}

SidePanel::Tab SidePanel::activeTab() const {
    return static_cast<Tab>(m_pcSide->currentIndex());
}

void SidePanel::setActiveTab(Tab tab) {
    m_pcSide->setCurrentIndex(tabIndex(tab));
}

QWidget* SidePanel::tabPage(Tab tab) const {
    return m_pcSide->widget(tabIndex(tab));
}

void SidePanel::setTabContent(Tab tab, QWidget* content) {
    QWidget* page = tabPage(tab);
    content->setParent(page);
    page->layout()->addWidget(content);
    // Changing a widget's parent hides it, so it has to be shown again.
    content->show();
}

// A width below the minimum is raised to it, so 100 becomes 214. While the panel is hidden the
// value is just kept for the next time it is shown.
void SidePanel::setPanelWidth(int width) {
    m_width = std::max(width, MinWidth);
    applyWidth();
}

QString SidePanel::align() const {
    return isAtLeft() ? kLeft : kRight;
}

// Any other string is ignored, so an unknown stored value leaves the panel where it is.
void SidePanel::setAlign(const QString& align) {
    if (align == kLeft || align == kRight)
        placeAt(align == kLeft);
}

QString SidePanel::activePage() const {
    return m_pcSide->currentWidget()->objectName();
}

// An unknown name is not found (-1) and leaves the active tab as it is.
void SidePanel::setActivePage(const QString& page) {
    const qsizetype index = kPageNames.indexOf(page);
    if (index >= 0)
        m_pcSide->setCurrentIndex(int(index));
}

void SidePanel::miSidePanelClick() {
    setShown(!isShown());
}

void SidePanel::miSidePosClick() {
    placeAt(!isAtLeft());
}

void SidePanel::splSideMoved() {
    // The minimum width keeps a drag from making the panel narrower than
    // its tabs; what is left to do is to follow the new width.
    m_width = std::max(width(), MinWidth);
    // Sent for drags only; setPanelWidth() and applyWidth() do not emit it, as
    // QSplitter::setSizes() does not report a move.
    Q_EMIT resultColumnsResizeRequested();
}

// The tab is switched even while the panel is hidden, so it is in front when the panel comes back;
// the focus moves only if the panel is shown.
void SidePanel::miSidePanelFilesClick() {
    setActiveTab(Tab::Files);
    if (isShown())
        m_filesTab->fileBox()->setFocus(Qt::ShortcutFocusReason);
}

void SidePanel::miSidePanelListClick() {
    setActiveTab(Tab::List);
}

void SidePanel::miSidePanelInsClick() {
    setActiveTab(Tab::Insert);
}

void SidePanel::miSidePanelPadClick() {
    setActiveTab(Tab::Pad);
}
