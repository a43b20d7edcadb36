/*
 * Shows a folder tree above a file list, both fed by their own file-system model. A new current
 * folder in the tree goes through DirBoxChange to setFolder, which holds the list's folder in
 * m_folder, moves the list's root and emits folderChanged. Commands, Enter and double click work
 * on a copy of the selection taken by selectedFiles, whose names are joined to that folder. An
 * event filter on the whole application gives the list its keys ahead of the window's shortcuts.
 * The popup's commands reach this tab once wireCommands has been called.
 */
#include "sidepanel/FilesTab.h"

#include "core/RecentList.h"
#include "documents/DocumentFiles.h"
#include "shell/CommandSurface.h"
#include "shell/UiServices.h"
#include "sidepanel/EnterNameDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QStringList kRtfOnly = {u"*.rtf"_s};
const QStringList kRtfAndText = {u"*.rtf"_s, u"*.txt"_s};

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isShiftDelete(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag is masked out so that Del on the number pad counts as well. The rest must be
    // exactly Shift: Ctrl+Shift+Del does not match.
    return key == Qt::Key_Delete && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

QStringList FilesTab::FileSelection::paths() const {
    QStringList result;
    const QDir dir(folder);
    // With the folder "/home/a", the name "one.rtf" gives "/home/a/one.rtf".
    for (const QString& name : names)
        result.append(dir.filePath(name));
    return result;
}

FilesTab::FilesTab(CommandSurface& commands, UiServices& ui, DocumentFiles& documents,
                   RecentList& favourites, QWidget* parent)
    : QWidget(parent)
    , m_commands(commands)
    , m_ui(ui)
    , m_documents(documents)
    , m_favourites(favourites)
    , m_enterName(new EnterNameDialog(ui, this)) {
    setObjectName(u"shFiles"_s);
    m_splFile = new QSplitter(Qt::Vertical, this);
    m_splFile->setObjectName(u"splFile"_s);
    m_splFile->setHandleWidth(6);
    m_splFile->setChildrenCollapsible(false);
    // Both lists must exist before the tree gets a current folder, because DirBoxChange ends in
    // setFolder, which uses the file list and its model.
    buildDirBox();
    buildFileBox();
    m_splFile->addWidget(m_dirBox);
    m_splFile->addWidget(m_fileBox);
    // When the panel changes height the tree keeps its own and the file list takes the difference.
    m_splFile->setStretchFactor(0, 0);
    m_splFile->setStretchFactor(1, 1);
    // Handle 1 is the one between the two lists; a splitter's handle 0 stays hidden.
    m_splFile->handle(1)->setStatusTip(
        u"Drag this to change the size of the folder and document lists"_s);
    setDirBoxHeight(InitialDirBoxHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_splFile, 1);
    column->addWidget(buildFilter());

    // A writer's documents live under the home folder; the list starts there.
    selectDirBoxPath(QDir::homePath());

    // The list's own keys must win over the window's shortcuts (F2 is also
    // Recent/Favourites); only the application sees the question first.
    qApp->installEventFilter(this);
}

void FilesTab::buildDirBox() {
    m_dirModel = new QFileSystemModel(this);
    m_dirModel->setObjectName(u"DirBoxModel"_s);
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Drives);
    m_dirModel->setReadOnly(true);
    m_dirModel->setRootPath(QString());

    m_dirBox = new QTreeView(m_splFile);
    m_dirBox->setObjectName(u"DirBox"_s);
    // The view gets no root index of its own, so the tree starts at the top of the file system and
    // a folder anywhere can be selected.
    m_dirBox->setModel(m_dirModel);
    for (int column = 1; column < m_dirModel->columnCount(); ++column)
        m_dirBox->hideColumn(column);
    m_dirBox->setHeaderHidden(true);
    m_dirBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_dirBox->setDragEnabled(false);
    m_dirBox->setAcceptDrops(false);
    m_dirBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dirBox->setStatusTip(u"Directory panel - click to list the contents of a directory in the "
                           "File Panel below"_s);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_dirBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FilesTab::DirBoxChange);
    // The folders above the chosen one arrive one by one from the file-system
    // thread and are sorted after they arrive, pushing it down each time.
    m_followTimer = new QTimer(this);
    // An interval of zero fires once the waiting events are handled, and starting a running timer
    // restarts it. A burst of inserted rows therefore ends in one scroll instead of one for each
    // row.
    m_followTimer->setSingleShot(true);
    m_followTimer->setInterval(0);
    connect(m_followTimer, &QTimer::timeout, this,
            [this] { m_dirBox->scrollTo(m_dirBox->currentIndex()); });
    connect(m_dirModel, &QFileSystemModel::directoryLoaded, this,
            &FilesTab::keepChosenFolderInView);
    connect(m_dirModel, &QAbstractItemModel::rowsInserted, this, &FilesTab::keepChosenFolderInView);
    connect(m_dirModel, &QAbstractItemModel::layoutChanged, this,
            &FilesTab::keepChosenFolderInView);
    // actionTriggered comes from the user working the scroll bar, not from a value set in code, so
    // the timer's own scrollTo does not switch the following off.
    connect(m_dirBox->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_followChosenFolder = false; });
    m_dirBox->installEventFilter(this);
    // Mouse and wheel events arrive at the viewport, keys and the show event at the tree itself,
    // so both are watched.
    m_dirBox->viewport()->installEventFilter(this);
}

void FilesTab::buildFileBox() {
    m_fileModel = new QFileSystemModel(this);
    m_fileModel->setObjectName(u"FileBoxModel"_s);
    // Without QDir::CaseSensitive here the name filters ignore case, so "*.rtf" also lets
    // "NOTES.RTF" through.
    m_fileModel->setFilter(QDir::Files | QDir::Hidden);
    // Files that do not match the filter are hidden rather than shown greyed out.
    m_fileModel->setNameFilterDisables(false);
    m_fileModel->setNameFilters(kRtfOnly);
    // Writable so that F2 renames the file in place.
    m_fileModel->setReadOnly(false);

    m_fileBox = new QListView(m_splFile);
    m_fileBox->setObjectName(u"FileBox"_s);
    m_fileBox->setModel(m_fileModel);
    // By name, as a writer looks for a chapter; the model sorts as it loads.
    m_fileModel->sort(0, Qt::AscendingOrder);
    m_fileBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The edit key is the one trigger, which leaves the double click free to open the file.
    m_fileBox->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_fileBox->setDragEnabled(false);
    m_fileBox->setAcceptDrops(false);
    m_fileBox->setUniformItemSizes(true);
    m_fileBox->setContextMenuPolicy(Qt::CustomContextMenu);
    m_fileBox->setStatusTip(
        u"File panel - double click to open a file, use right button for more options"_s);
    m_fileBox->installEventFilter(this);
    connect(m_fileBox, &QAbstractItemView::doubleClicked, this, &FilesTab::FileBoxDblClick);
    connect(m_fileBox, &QWidget::customContextMenuRequested, this, &FilesTab::showFilePopup);
}

QWidget* FilesTab::buildFilter() {
    auto* box = new QGroupBox(u"Show Files of Type:"_s, this);
    box->setObjectName(u"rgFilter"_s);
    box->setStatusTip(
        u"Click here to detemine what type of files are shown in the File Panel above"_s);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    m_rgFilter = new QButtonGroup(box);
    // The position in this list is the button's id and the value kept as FilterIndex. Reordering
    // the captions would change what a stored index means and break the test for 0 in
    // rgFilterClick.
    const QStringList captions = {u"RTF Only"_s, u"RTF and Text"_s};
    for (int index = 0; index < captions.size(); ++index) {
        auto* button = new QRadioButton(captions.at(index), box);
        button->setObjectName(u"rgFilterItem%1"_s.arg(index));
        m_rgFilter->addButton(button, index);
        grid->addWidget(button, 0, index);
    }
    // Checking a button in code does not emit idClicked. The model already has the matching filter
    // from buildFileBox.
    m_rgFilter->button(0)->setChecked(true);
    connect(m_rgFilter, &QButtonGroup::idClicked, this, &FilesTab::rgFilterClick);
    return box;
}

// The names must match those the command surface uses. The handlers capture this, so the tab has
// to be alive whenever one of them runs.
void FilesTab::wireCommands() {
    m_commands.connectHandler(u"piOpenClick", [this] { piOpenClick(); });
    m_commands.connectHandler(u"puAddtoFavClick", [this] { puAddtoFavClick(); });
    m_commands.connectHandler(u"piNewFolderClick", [this] { piNewFolderClick(); });
    m_commands.connectHandler(u"piDeleteFileClick", [this] { piDeleteFileClick(); });
}

FilesTab::FileSelection FilesTab::selectedFiles() const {
    QModelIndexList rows = m_fileBox->selectionModel()->selectedIndexes();
    // A selection model gives its indexes in no promised order, so they are put in list order
    // here; puAddtoFavClick relies on that.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    // The folder is copied with the names, so the selection still names the same files if the list
    // moves to another folder later.
    FileSelection selection{m_folder, {}};
    for (const QModelIndex& row : std::as_const(rows)) {
        // An entry that lies outside the folder shown is left out, since its bare name would be
        // joined to the wrong folder.
        if (row.column() == 0 && row.parent() == m_fileBox->rootIndex())
            selection.names.append(m_fileModel->fileName(row));
    }
    return selection;
}

void FilesTab::setFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return;
    // The path is made absolute and cleaned before it is compared, so "/a/b/../c" and "/a/c" count
    // as the same folder and the second call emits nothing.
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    if (absolute == m_folder)
        return;
    m_folder = absolute;
    // The process's current folder stays where the program was started: a
    // relative path on the command line must name the file the writer meant.
    // Every command here joins its names to this folder itself.
    m_fileBox->setRootIndex(m_fileModel->setRootPath(m_folder));
    // Emitted last, so a listener that asks for folder() or looks at the list's root finds the new
    // folder.
    Q_EMIT folderChanged(m_folder);
}

QString FilesTab::dirBoxSelectedPath() const {
    return m_dirModel->filePath(m_dirBox->currentIndex());
}

void FilesTab::selectDirBoxPath(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    const QModelIndex index =
        m_dirModel->index(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!index.isValid())
        return;
    // Opens the folders above the chosen one, as a row inside a closed branch cannot be scrolled
    // to.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_dirBox->expand(parent);
    m_dirBox->setCurrentIndex(index);
    m_dirBox->scrollTo(index);
    m_followChosenFolder = true;
    // Setting the current index normally lists the folder through DirBoxChange already, and this
    // call then returns early. It is needed when the index was current before, since no signal
    // comes then.
    setFolder(path);
}

void FilesTab::keepChosenFolderInView() {
    // Once the events that moved it are done, and only until the writer
    // scrolls, clicks or types in the tree: a folder the writer opens must
    // not pull the view back.
    if (m_followChosenFolder)
        m_followTimer->start();
}

// Just notes that the user has taken over the tree; the event itself goes on to the tree as usual.
void FilesTab::stopFollowingTheChosenFolder(QObject* watched, const QEvent& event) {
    const bool byMouse =
        watched == m_dirBox->viewport() &&
        (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::Wheel);
    const bool byKey = watched == m_dirBox && event.type() == QEvent::KeyPress;
    if (byMouse || byKey)
        m_followChosenFolder = false;
}

void FilesTab::DirBoxChange(const QModelIndex& current) {
    // With no current folder in the tree, the file list keeps the one it has.
    if (current.isValid())
        setFolder(m_dirModel->filePath(current));
}

int FilesTab::dirBoxHeight() const {
    return m_splFile->sizes().value(0);
}

void FilesTab::setDirBoxHeight(int height) {
    if (height <= 0)
        return;
    // The file list takes whatever the tree leaves.
    m_splFile->setSizes({height, QWIDGETSIZE_MAX});
}

int FilesTab::filterIndex() const {
    return m_rgFilter->checkedId();
}

// An index without a button, such as 5 or -1, changes nothing. rgFilterClick is called by hand
// because setChecked does not emit idClicked.
void FilesTab::setFilterIndex(int index) {
    if (QAbstractButton* button = m_rgFilter->button(index)) {
        button->setChecked(true);
        rgFilterClick();
    }
}

void FilesTab::rgFilterClick() {
    m_fileModel->setNameFilters(filterIndex() == 0 ? kRtfOnly : kRtfAndText);
}

void FilesTab::FileBoxDblClick() {
    openSelected();
}

void FilesTab::piOpenClick() {
    openSelected();
}

void FilesTab::openSelected() {
    // The paths are gathered before the first file opens, so a selection that changes meanwhile
    // does not affect the loop. With nothing selected the loop does not run.
    const QStringList paths = selectedFiles().paths();
    for (const QString& path : paths)
        m_documents.OpenFile(path);
}

void FilesTab::puAddtoFavClick() {
    // In list order, so the lowest selected entry ends on top.
    const QStringList paths = selectedFiles().paths();
    for (const QString& path : paths)
        m_favourites.add(path);
}

void FilesTab::piNewFolderClick() {
    if (m_enterName->exec() != QDialog::Accepted)
        return;
    const QString name = m_enterName->name();
    // A name of blanks only would give a folder nobody can see in the list.
    if (name.trimmed().isEmpty())
        return;
    const QDir dir(m_folder);
    if (QFileInfo(dir.filePath(name)).isDir()) {
        m_ui.messageBox(this, u"Folder Already Exists"_s, u"Folder Already Exists"_s,
                        UiServices::Icon::Warning, UiServices::Buttons::YesNo);
        return;
    }
    // Taken before the folder is made, so that the tree can return to the same place afterwards
    // and the new folder is not entered.
    const QString remembered = dirBoxSelectedPath();
    // Also fails when a file already has this name, as the test above looks for folders; the
    // selection then stays as it is.
    if (!dir.mkdir(name))
        return;
    selectDirBoxPath(remembered);
}

void FilesTab::piDeleteFileClick() {
    deleteSelected();
}

void FilesTab::deleteSelected() {
    const FileSelection selection = selectedFiles();
    const QDir dir(selection.folder);
    // Each file gets its own question, and a No skips that file and goes on to the next. The names
    // were copied beforehand, so rows that vanish after a deletion do not shift the ones still to
    // come.
    for (const QString& name : selection.names) {
        const UiServices::Answer answer = m_ui.messageBox(
            this, u"Confirm"_s, u"Are you sure you want to delete the file:\n\n"_s + name,
            UiServices::Icon::Warning, UiServices::Buttons::YesNo);
        // A file that cannot be deleted stays; the list shows it still.
        if (answer == UiServices::Answer::Yes)
            QFile::remove(dir.filePath(name));
    }
}

// A scroll area reports this position in its viewport's coordinates, so the viewport does the
// mapping to the screen.
void FilesTab::showFilePopup(const QPoint& position) {
    if (QMenu* popup = m_commands.menu(u"puFile"))
        popup->popup(m_fileBox->viewport()->mapToGlobal(position));
}

bool FilesTab::claimsListKey(QObject* receiver, int key, Qt::KeyboardModifiers modifiers) const {
    if (receiver != m_fileBox)
        return false;
    return key == Qt::Key_F2 || isEnter(key) || isShiftDelete(key, modifiers);
}

bool FilesTab::FileBoxKeyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (isEnter(key)) {
        openSelected();
        return true;
    }
    if (isShiftDelete(key, modifiers)) {
        deleteSelected();
        return true;
    }
    // F2 is claimed in claimsListKey but not handled here: it goes on to the view, whose edit
    // trigger starts the rename.
    return false;
}

// The filter sits on the application and on the widgets, so an event can pass here twice.
// Returning true on the first pass stops it, which is why Enter opens the files once and Shift+Del
// asks once.
bool FilesTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (claimsListKey(watched, key->key(), key->modifiers())) {
            // Accepting the override tells Qt not to run a shortcut; the key then comes back as an
            // ordinary key press.
            key->accept();
            return true;
        }
    }
    stopFollowingTheChosenFolder(watched, *event);
    // A tree that was hidden or had no size while its folders loaded could
    // not scroll to the chosen one; it does once it is shown and laid out.
    if (watched == m_dirBox && event->type() == QEvent::Show)
        keepChosenFolderInView();
    if (watched == m_fileBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return FileBoxKeyPress(key->key(), key->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}
