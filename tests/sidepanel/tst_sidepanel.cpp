/*
 * Drives a real main window with key presses, mouse events and triggered actions, then checks the
 * side panel, its file list and folder tree, the toolbars, the status bar and what is left on
 * disk. A test first writes its files and stored settings into a folder of its own, then calls
 * start(), because the window reads those settings as it opens. Later steps reach the window
 * through m_window, while m_ui supplies queued answers and records the messages and beeps. Modal
 * dialogs block the step that opens them, so a timer that answers or closes them has to be set
 * beforehand. File listings and layout settle through the event loop, which is why many checks
 * retry instead of comparing once.
 */
#include "app/TMainWindow.h"
#include "app/WindowLayout.h"
#include "core/RecentList.h"
#include "core/SettingsStore.h"
#include "documents/DocumentFiles.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "sidepanel/EnterNameDialog.h"
#include "sidepanel/FilesTab.h"
#include "sidepanel/SidePanel.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// A small RTF document at path.
void writeDocument(const QString& path) {
    // The body reads as plain "Text.", which deleteAsksOncePerFile() compares with the editor. The
    // extension makes no difference here: a .txt or .bak file gets the same RTF.
    writeFixture(path, "{\\rtf1\\ansi Text.\\par}");
}

// Drags a splitter handle by dx pixels with the mouse, as a person would.
void dragHandle(QSplitterHandle* handle, int dx) {
    // Starts at the middle of the handle, in the handle's own coordinates, so a positive dx pulls
    // to the right.
    const QPoint from(handle->width() / 2, handle->height() / 2);
    const QPoint to = from + QPoint(dx, 0);
    // A move is not caused by a button, so the pressed button travels in a separate argument: the
    // move passes NoButton as its cause but LeftButton as held, and the release has LeftButton as
    // its cause with nothing held. sendEvent() delivers at once, so the splitter has handled the
    // whole drag when dragHandle() returns.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Answers the Enter Name dialog once it is up: types or pastes the text,
// then presses OK or Cancel.
struct EnterNameScript {
    // The tests fill this struct by position, as {typed, pasted, ok, {}, {}}, so the order of the
    // fields matters. The last two are results, read after the dialog has closed.
    QString typed;
    QString pasted;
    bool ok = true;
    QString boxTextBeforeTyping;
    QString boxTextAtOk;

    // Has to be called before the action that opens the dialog, since that action does not return
    // until the dialog is closed. The timer keeps a pointer to this object, so the script must
    // live until the answer is given; the tests hold it in a local variable across the trigger.
    void arm() {
        QTimer::singleShot(0, [this] { answer(); });
    }
    void answer() {
        // Until the dialog is the active modal widget, this tries again every 10 ms. Another modal
        // widget fails the cast and is left alone.
        auto* dialog = qobject_cast<EnterNameDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, [this] { answer(); });
            return;
        }
        QLineEdit* box = dialog->nameBox();
        // Read before anything is cleared, because this is the name the dialog offers by itself.
        boxTextBeforeTyping = box->text();
        // Empties the box with key events, so that an offered name does not mix with the new one.
        // Typing key by key instead of calling setText() lets the dialog see each character, which
        // the beep counts rely on.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        if (!pasted.isEmpty()) {
            // Pasting goes through the clipboard and Ctrl+V, a different way in from typing. The
            // text lands after whatever was typed.
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        // Taken before the click, while the dialog is still open, and also when Cancel follows.
        boxTextAtOk = box->text();
        const QString button = ok ? u"btnOK"_s : u"btnCancel"_s;
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    }
};

} // namespace

// Qt Test runs the private slots as tests and calls init() before each test row. A slot ending in
// _data supplies the rows for the test of the same name, so the two must be renamed together. The
// accessors look things up through m_window at the time of the call and therefore still work after
// restart().
class TestSidePanel : public MainWindowFixture {
    Q_OBJECT

public:
    TestSidePanel()
        : MainWindowFixture(StartUntil::Active) {}

private Q_SLOTS:
    void init();

    void panelStartsShownAtTheRightOnFiles();
    void dragKeepsTheMinimumWidth_data();
    void dragKeepsTheMinimumWidth();
    void moveTwiceComesBackWithTheSplitterBetween();
    void f6TwiceKeepsTabAndWidth();
    void tabShortcutsDoNotShowAHiddenPanel_data();
    void tabShortcutsDoNotShowAHiddenPanel();
    void padJumpShowsThePadTab();

    void filterShowsTextFilesAndBack();
    void selectedFilesOpen_data();
    void selectedFilesOpen();
    void doubleClickOpensTheFile();
    void addToFavouritesPutsTheLowestOnTop();
    void newFolderDropsPathCharacters_data();
    void newFolderDropsPathCharacters();
    void newFolderWithAnExistingNameOnlyWarns();
    void newFolderCancelledCreatesNothing();
    void deleteAsksOncePerFile_data();
    void deleteAsksOncePerFile();
    void f2RenamesInPlaceOverTheWindowShortcut();

    void toolbarLayouts_data();
    void toolbarLayouts();
    void statusBarToggles();
    void layoutComesBackNextStart();
    void storedSettingsChooseTheLayout_data();
    void storedSettingsChooseTheLayout();
    void listedFolderLeavesRelativeCommandLinePathsAlone();
    void theTreeShowsItsFolderWhenItComesIntoView_data();
    void theTreeShowsItsFolderWhenItComesIntoView();
    void theTreeStaysWhereTheWriterScrolledIt();

private:
    void restart();
    SidePanel& panel() const { return m_window->sidePanel(); }
    FilesTab& files() const { return panel().filesTab(); }
    QSplitter* splSide() const { return m_window->findChild<QSplitter*>(u"splSide"_s); }
    QWidget* pcDoc() const { return m_window->findChild<QWidget*>(u"pcDoc"_s); }
    QAction* action(CommandName name) const { return m_window->commands().action(name); }
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = {});
    QStringList listed() const;
    void showFolder(const QString& folder, const QStringList& expected);
    void selectFiles(const QStringList& names);
    QStringList openFiles() const;

    // Folder for the current test's documents, set anew in init(). It lies inside m_dir, which
    // lets a test check that nothing was created one level up.
    QString m_docs;
};

// Hides the fixture's own init(), so it has to call that one itself, and first, before m_dir and
// m_run are used. With m_run at 3 the folder is "docs3".
void TestSidePanel::init() {
    MainWindowFixture::init();
    m_docs = m_dir.filePath(u"docs%1"_s.arg(m_run));
    QVERIFY(QDir().mkpath(m_docs));
}

// Stands for quitting and starting again with the stored settings. Widget pointers fetched earlier
// belong to the old window and must be fetched again.
void TestSidePanel::restart() {
    closeWithoutQuestions(m_window);
    start();
}

// Waits for the focus before sending the key, since which shortcut wins can depend on the focused
// widget. The target must be visible to get the focus. A failed check returns from this helper
// alone: the test is marked as failed, but the caller's next line still runs.
void TestSidePanel::press(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// The names in the order the list shows them.
QStringList TestSidePanel::listed() const {
    // Reads the rows below the list's root index, which is the folder on show. QFileSystemModel
    // fills a folder in the background, so callers compare the result with QTRY_COMPARE after a
    // change. The cast is unchecked and needs the view to use that model directly, without a
    // proxy.
    QListView* list = files().fileBox();
    const auto* model = static_cast<QFileSystemModel*>(list->model());
    QStringList names;
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
        names.append(model->fileName(model->index(row, 0, list->rootIndex())));
    return names;
}

void TestSidePanel::showFolder(const QString& folder, const QStringList& expected) {
    // The folder is expected to change at once, its contents a little later. The expected names
    // must be in list order, not merely complete.
    files().selectDirBoxPath(folder);
    QCOMPARE(files().folder(), folder);
    QTRY_COMPARE(listed(), expected);
}

void TestSidePanel::selectFiles(const QStringList& names) {
    QListView* list = files().fileBox();
    const auto* model = static_cast<QFileSystemModel*>(list->model());
    // Starts from an empty selection, so a row selected earlier cannot slip into the action under
    // test.
    list->selectionModel()->clearSelection();
    for (const QString& name : names) {
        // Looks the file up by its full path, so the order of names is free. Tests use this to
        // select in another order than the list shows.
        const QModelIndex index = model->index(QDir(files().folder()).filePath(name));
        QVERIFY2(index.isValid(), qPrintable(name));
        list->selectionModel()->select(index, QItemSelectionModel::Select);
        // NoUpdate moves the current row without touching the selection built so far; the last
        // name ends up as the current one.
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

// Bare file names in slot order. A name appears twice if two slots hold it, which
// selectedFilesOpen() counts on to find doubled documents.
QStringList TestSidePanel::openFiles() const {
    QStringList names;
    const Workspace& workspace = m_window->workspace();
    for (int i = 0; i < workspace.slotCount(); ++i)
        names.append(QFileInfo(workspace.slot(i).document->fileName()).fileName());
    return names;
}

// The panel ---------------------------------------------------------------------

void TestSidePanel::panelStartsShownAtTheRightOnFiles() {
    start();
    QVERIFY(panel().isVisible());
    QVERIFY(action(u"miSidePanel")->isChecked());
    QCOMPARE(panel().align(), u"alRight"_s);
    QCOMPARE(panel().width(), SidePanel::MinWidth);
    QCOMPARE(panel().activeTab(), SidePanel::Tab::Files);
    QCOMPARE(panel().tabs()->tabText(3), u"Pad"_s);
    for (int tab = 0; tab < 4; ++tab)
        QVERIFY(!panel().tabs()->tabIcon(tab).isNull());
    // The Pads are on the Pad tab.
    QVERIFY(panel().tabPage(SidePanel::Tab::Pad)->isAncestorOf(m_window->workspace().currentPad()));
}

void TestSidePanel::dragKeepsTheMinimumWidth_data() {
    QTest::addColumn<int>("dragBy"); // to the left widens the panel at the right
    QTest::addColumn<int>("width");
    // From the starting width of 250, 64 pixels to the right asks for 186, and the panel is
    // expected to stop at MinWidth instead.
    QTest::newRow("narrower than the minimum") << 64 << SidePanel::MinWidth;
    // 50 pixels to the left gives 250 + 50 = 300.
    QTest::newRow("wider") << -50 << 300;
}

void TestSidePanel::dragKeepsTheMinimumWidth() {
    QFETCH(int, dragBy);
    QFETCH(int, width);
    start();
    // Both rows count from this width, so it must have taken effect before the drag begins.
    panel().setPanelWidth(250);
    QTRY_COMPARE(panel().width(), 250);
    dragHandle(splSide()->handle(splSide()->indexOf(&panel())), dragBy);
    QCOMPARE(panel().width(), width);
    // The width the panel reports as its setting has to follow the mouse too, not just the
    // widget's size.
    QCOMPARE(panel().panelWidth(), width);
}

void TestSidePanel::moveTwiceComesBackWithTheSplitterBetween() {
    start();
    // The panel starts at the right, so the first trigger must put it at the left and the second
    // must bring it back.
    for (const bool left : {true, false}) {
        action(u"miSidePos")->trigger();
        QCOMPARE(panel().isAtLeft(), left);
        QTRY_VERIFY((panel().x() < pcDoc()->x()) == left);
        // Handle 0 of a QSplitter is a hidden one before the first widget; handle 1 sits between
        // the two widgets here.
        QSplitterHandle* between = splSide()->handle(1);
        QVERIFY(between->isVisible());
        const QWidget* first = left ? static_cast<QWidget*>(&panel()) : pcDoc();
        const QWidget* second = left ? pcDoc() : static_cast<QWidget*>(&panel());
        // QRect::right() is the last pixel inside, x + width - 1, so the neighbour starts one
        // further. A first widget at x 0 with width 300 has right() 299 and the handle at 300.
        // Together the two checks leave neither gap nor overlap.
        QCOMPARE(between->x(), first->geometry().right() + 1);
        QCOMPARE(second->x(), between->geometry().right() + 1);
        QCOMPARE(panel().width(), SidePanel::MinWidth);
    }
}

void TestSidePanel::f6TwiceKeepsTabAndWidth() {
    start();
    // A width of 300 and the Insert tab both differ from what the panel starts with, so falling
    // back to the defaults would be noticed.
    panel().setPanelWidth(300);
    action(u"miSidePanelIns")->trigger();
    const int docWidth = pcDoc()->width();
    RichEdit* editor = m_window->workspace().currentEditor();

    press(editor, Qt::Key_F6);
    QVERIFY(!panel().isVisible());
    QVERIFY(!action(u"miSidePanel")->isChecked());
    // The document area has to take over the room the hidden panel gives up, and return it further
    // down.
    QTRY_VERIFY(pcDoc()->width() > docWidth);

    press(editor, Qt::Key_F6);
    QVERIFY(panel().isVisible());
    QVERIFY(action(u"miSidePanel")->isChecked());
    QCOMPARE(panel().activeTab(), SidePanel::Tab::Insert);
    QTRY_COMPARE(panel().width(), 300);
    QTRY_COMPARE(pcDoc()->width(), docWidth);
}

void TestSidePanel::tabShortcutsDoNotShowAHiddenPanel_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<SidePanel::Tab>("tab");
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << SidePanel::Tab::Files;
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << SidePanel::Tab::List;
    QTest::newRow("Ctrl+3") << int(Qt::Key_3) << SidePanel::Tab::Insert;
    QTest::newRow("Ctrl+4") << int(Qt::Key_4) << SidePanel::Tab::Pad;
}

void TestSidePanel::tabShortcutsDoNotShowAHiddenPanel() {
    QFETCH(int, key);
    QFETCH(SidePanel::Tab, tab);
    start();
    RichEdit* editor = m_window->workspace().currentEditor();
    // Begins on a tab other than the one under test: Pad for the Files row, Files for the other
    // three. Otherwise a shortcut that did nothing would pass.
    action(CommandName::fromRuntime(tab == SidePanel::Tab::Files ? u"miSidePanelPad"_s
                                                                 : u"miSidePanelFiles"_s))
        ->trigger();
    press(editor, Qt::Key_F6);
    QVERIFY(!panel().isVisible());

    // With the panel hidden, the shortcut still changes the active tab, but the panel stays hidden
    // and the editor keeps the focus. The next F6 then shows the panel on the new tab.
    press(editor, key, Qt::ControlModifier);
    QCOMPARE(panel().activeTab(), tab);
    QVERIFY(!panel().isVisible());
    QVERIFY(editor->hasFocus());

    press(editor, Qt::Key_F6);
    QVERIFY(panel().isVisible());
    QCOMPARE(panel().activeTab(), tab);

    // With the panel shown, Ctrl+1 also puts the focus into the file list.
    press(editor, Qt::Key_1, Qt::ControlModifier);
    QTRY_VERIFY(files().fileBox()->hasFocus());
}

void TestSidePanel::padJumpShowsThePadTab() {
    start();
    RichEdit* editor = m_window->workspace().currentEditor();
    press(editor, Qt::Key_F6);
    QVERIFY(!m_window->padNotes().padPanelVisible());

    // Unlike the tab shortcuts, this jump does bring back a hidden panel, and it moves the focus
    // into the pad.
    press(editor, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(panel().isVisible());
    QCOMPARE(panel().activeTab(), SidePanel::Tab::Pad);
    QVERIFY(action(u"miSidePanel")->isChecked());
    QTRY_VERIFY(m_window->workspace().currentPad()->hasFocus());
    QVERIFY(m_window->padNotes().padPanelVisible());

    // The panel stays on screen here but shows the List tab, and that counts as the pad not being
    // visible, just as a hidden panel does above.
    action(u"miSidePanelList")->trigger();
    QVERIFY(!m_window->padNotes().padPanelVisible());
}

// The Files tab ---------------------------------------------------------------------

void TestSidePanel::filterShowsTextFilesAndBack() {
    // Each name tests one rule: D.RTF that case is ignored, e.rtf.bak that the last extension
    // decides, c.doc that neither filter takes it.
    for (const QString& name : {u"a.rtf"_s, u"b.txt"_s, u"c.doc"_s, u"D.RTF"_s, u"e.rtf.bak"_s})
        writeDocument(QDir(m_docs).filePath(name));
    // A folder whose name fits the filter must still stay out of the file list.
    QVERIFY(QDir(m_docs).mkdir(u"sub.rtf"_s));
    start();
    showFolder(m_docs, {u"a.rtf"_s, u"D.RTF"_s});

    QTest::mouseClick(files().findChild<QRadioButton*>(u"rgFilterItem1"_s), Qt::LeftButton);
    QCOMPARE(files().filterIndex(), 1);
    // The text filter adds .txt to the .rtf files rather than replacing them. Sorting ignores
    // case, so b.txt comes before D.RTF.
    QTRY_COMPARE(listed(), (QStringList{u"a.rtf"_s, u"b.txt"_s, u"D.RTF"_s}));

    QTest::mouseClick(files().findChild<QRadioButton*>(u"rgFilterItem0"_s), Qt::LeftButton);
    QCOMPARE(files().filterIndex(), 0);
    QTRY_COMPARE(listed(), (QStringList{u"a.rtf"_s, u"D.RTF"_s}));
}

void TestSidePanel::selectedFilesOpen_data() {
    QTest::addColumn<bool>("byEnter"); // otherwise the popup's Open File(s)
    QTest::newRow("Enter") << true;
    QTest::newRow("Open File(s)") << false;
}

void TestSidePanel::selectedFilesOpen() {
    QFETCH(bool, byEnter);
    // Given in alphabetical order, because showFolder() compares them with the list as shown. That
    // makes two.rtf the last one.
    const QStringList names = {u"one.rtf"_s, u"three.rtf"_s, u"two.rtf"_s};
    for (const QString& name : names)
        writeDocument(QDir(m_docs).filePath(name));
    start();
    showFolder(m_docs, names);
    // One of them is open already: its tab is activated, not doubled.
    m_window->documentFiles().OpenFile(QDir(m_docs).filePath(u"two.rtf"_s));
    // Counted after two.rtf was opened, so it is already included and the three selected files may
    // add just two slots.
    const int before = m_window->workspace().slotCount();
    selectFiles(names);

    if (byEnter)
        press(files().fileBox(), Qt::Key_Return);
    else
        action(u"piOpen")->trigger();

    QCOMPARE(m_window->workspace().slotCount(), before + 2);
    for (const QString& name : names)
        QCOMPARE(openFiles().count(name), 1);
    // Opened in list order: the last of them is in front.
    QCOMPARE(
        QFileInfo(
            m_window->workspace().slot(m_window->workspace().currentSlot()).document->fileName())
            .fileName(),
        u"two.rtf"_s);
    QVERIFY(m_ui.messages().isEmpty());
}

void TestSidePanel::doubleClickOpensTheFile() {
    // Has a text of its own, so the check on the editor proves that this file was loaded and not
    // merely that a tab got its name.
    writeFixture(QDir(m_docs).filePath(u"story.rtf"_s), "{\\rtf1\\ansi Once upon a time.\\par}");
    start();
    showFolder(m_docs, {u"story.rtf"_s});
    QListView* list = files().fileBox();
    // visualRect() is in viewport coordinates, so the clicks go to the viewport and not to the
    // list itself.
    const QRect item = list->visualRect(list->model()->index(0, 0, list->rootIndex()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QVERIFY(openFiles().contains(u"story.rtf"_s));
    QCOMPARE(m_window->workspace().currentEditor()->toPlainText(), u"Once upon a time."_s);
}

void TestSidePanel::addToFavouritesPutsTheLowestOnTop() {
    for (const QString& name : {u"a.rtf"_s, u"b.rtf"_s, u"c.rtf"_s})
        writeDocument(QDir(m_docs).filePath(name));
    start();
    showFolder(m_docs, {u"a.rtf"_s, u"b.rtf"_s, u"c.rtf"_s});
    // Selected from the bottom up on purpose. The result must follow the list order: a.rtf goes on
    // top first, then c.rtf above it. Following the order of selection would leave a.rtf on top.
    selectFiles({u"c.rtf"_s, u"a.rtf"_s});
    action(u"puAddtoFav")->trigger();
    const QDir dir(m_docs);
    // Compares just the first two entries, whatever may come after them.
    QCOMPARE(m_window->favouriteFiles().items().mid(0, 2),
             (QStringList{dir.filePath(u"c.rtf"_s), dir.filePath(u"a.rtf"_s)}));
}

void TestSidePanel::newFolderDropsPathCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("beeps");
    // Typed characters are refused one at a time with a beep for each: one dot here, and a colon,
    // a slash and a backslash in the next row. A paste is stripped silently, so "../../Outside"
    // loses its dots and slashes with 0 beeps.
    QTest::newRow("a dot typed") << u"My.Folder"_s << QString() << u"MyFolder"_s << 1;
    QTest::newRow("colon and slashes typed") << u"a:b/c\\d"_s << QString() << u"abcd"_s << 3;
    QTest::newRow("a path pasted") << QString() << u"../../Outside"_s << u"Outside"_s << 0;
}

void TestSidePanel::newFolderDropsPathCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, folder);
    QFETCH(int, beeps);
    start();
    showFolder(m_docs, {});
    // Remembered to show that creating a folder does not move the tree into it.
    const QString treeFolder = files().dirBoxSelectedPath();

    EnterNameScript script{typed, pasted, true, {}, {}};
    script.arm();
    action(u"piNewFolder")->trigger();

    QCOMPARE(script.boxTextAtOk, folder);
    // Counts the calls of every kind, so a message box would break this check as well as an extra
    // beep.
    QCOMPARE(m_ui.calls.count(), beeps);
    for (const auto& call : std::as_const(m_ui.calls))
        QCOMPARE(call.kind, u"beep"_s);
    // The new folder must be the one and only folder in the listed one, and the next check looks
    // for a stray one beside it.
    QCOMPARE(QDir(m_docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{folder});
    QVERIFY(!QFileInfo::exists(m_dir.filePath(folder)));
    QCOMPARE(files().dirBoxSelectedPath(), treeFolder);
    QCOMPARE(files().folder(), m_docs);

    // The box offers the last name again.
    EnterNameScript again{{}, {}, false, {}, {}};
    again.arm();
    action(u"piNewFolder")->trigger();
    QCOMPARE(again.boxTextBeforeTyping, folder);
}

void TestSidePanel::newFolderWithAnExistingNameOnlyWarns() {
    QVERIFY(QDir(m_docs).mkdir(u"Drafts"_s));
    writeDocument(QDir(m_docs).filePath(u"Drafts/keep.rtf"_s));
    start();
    showFolder(m_docs, {});
    // Even a Yes to the warning must not touch the existing folder; keep.rtf inside it shows that
    // it was not replaced.
    m_ui.answers.enqueue(UiServices::Answer::Yes);

    EnterNameScript script{u"Drafts"_s, {}, true, {}, {}};
    script.arm();
    action(u"piNewFolder")->trigger();

    QCOMPARE(m_ui.messages(), QStringList{u"Folder Already Exists: Folder Already Exists"_s});
    QCOMPARE(m_ui.calls.last().icon, UiServices::Icon::Warning);
    QCOMPARE(m_ui.calls.last().buttons, UiServices::Buttons::YesNo);
    QVERIFY(QFileInfo::exists(QDir(m_docs).filePath(u"Drafts/keep.rtf"_s)));
    QCOMPARE(QDir(m_docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{u"Drafts"_s});
}

void TestSidePanel::newFolderCancelledCreatesNothing() {
    start();
    showFolder(m_docs, {});
    EnterNameScript script{u"Chapters"_s, {}, false, {}, {}};
    script.arm();
    action(u"piNewFolder")->trigger();
    // Proves that the script reached the dialog and typed the name. Without this, the empty folder
    // below could just mean that no dialog opened.
    QCOMPARE(script.boxTextAtOk, u"Chapters"_s);
    QVERIFY(QDir(m_docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(m_ui.messages().isEmpty());
}

void TestSidePanel::deleteAsksOncePerFile_data() {
    QTest::addColumn<bool>("byShiftDelete"); // otherwise the popup's Delete File(s)
    QTest::newRow("Delete File(s)") << false;
    QTest::newRow("Shift+Del") << true;
}

void TestSidePanel::deleteAsksOncePerFile() {
    QFETCH(bool, byShiftDelete);
    const QDir dir(m_docs);
    for (const QString& name : {u"first.rtf"_s, u"second.rtf"_s, u"third.rtf"_s})
        writeDocument(dir.filePath(name));
    start();
    showFolder(m_docs, {u"first.rtf"_s, u"second.rtf"_s, u"third.rtf"_s});
    // The deleted file's document stays open and unchanged.
    m_window->documentFiles().OpenFile(dir.filePath(u"second.rtf"_s));
    selectFiles({u"second.rtf"_s, u"first.rtf"_s});
    // Answers are used in the order they were queued, and the questions come in list order
    // although second.rtf was selected first. So first.rtf gets No and stays, second.rtf gets Yes
    // and goes. The unselected third.rtf brings no question.
    m_ui.answers.enqueue(UiServices::Answer::No);
    m_ui.answers.enqueue(UiServices::Answer::Yes);

    if (byShiftDelete)
        press(files().fileBox(), Qt::Key_Delete, Qt::ShiftModifier);
    else
        action(u"piDeleteFile")->trigger();

    QCOMPARE(m_ui.messages(),
             (QStringList{u"Confirm: Are you sure you want to delete the file:\n\nfirst.rtf"_s,
                          u"Confirm: Are you sure you want to delete the file:\n\nsecond.rtf"_s}));
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Warning);
    QCOMPARE(m_ui.calls.first().buttons, UiServices::Buttons::YesNo);
    QVERIFY(QFileInfo::exists(dir.filePath(u"first.rtf"_s)));
    QVERIFY(!QFileInfo::exists(dir.filePath(u"second.rtf"_s)));
    // The list learns of the deletion from the file system model, which may take a moment, while
    // the file itself is already gone.
    QTRY_COMPARE(listed(), (QStringList{u"first.rtf"_s, u"third.rtf"_s}));
    QVERIFY(openFiles().contains(u"second.rtf"_s));
    QCOMPARE(m_window->workspace().currentEditor()->toPlainText(), u"Text."_s);
}

void TestSidePanel::f2RenamesInPlaceOverTheWindowShortcut() {
    writeDocument(QDir(m_docs).filePath(u"draft.rtf"_s));
    start();
    // The window's F2 shows the Recent / Favourite Files dialog; closed at
    // once here and counted.
    int favouritesShown = 0;
    // A timer is needed because the dialog's own event loop would hold up the key press that
    // opened it. Declared after the counter its callback refers to, so it is destroyed first.
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&favouritesShown] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Checks the object name, so that another modal dialog is neither closed nor counted.
        if (dialog && dialog->objectName() == u"RecentFav"_s) {
            ++favouritesShown;
            dialog->reject();
        }
    });
    closer.start();
    showFolder(m_docs, {u"draft.rtf"_s});
    selectFiles({u"draft.rtf"_s});

    press(files().fileBox(), Qt::Key_F2);
    QCOMPARE(favouritesShown, 0);
    // Renaming in place puts a line edit into the list and gives it the focus, so the focus widget
    // is the way to find it.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Selects the whole name with its extension, because the text typed next includes ".rtf"
    // itself.
    editor->selectAll();
    QTest::keyClicks(editor, u"final.rtf"_s);
    QTest::keyClick(editor, Qt::Key_Return);

    QTRY_VERIFY(QFileInfo::exists(QDir(m_docs).filePath(u"final.rtf"_s)));
    QVERIFY(!QFileInfo::exists(QDir(m_docs).filePath(u"draft.rtf"_s)));
    QTRY_COMPARE(listed(), QStringList{u"final.rtf"_s});
    // Elsewhere F2 is still the window's.
    press(m_window->workspace().currentEditor(), Qt::Key_F2);
    // No retry is needed: the key press returns after the timer has closed the dialog, and the
    // timer counts before it closes.
    QCOMPARE(favouritesShown, 1);
}

// Toolbars and status bar -------------------------------------------------------------

void TestSidePanel::toolbarLayouts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<bool>("formatShown");
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("1 main only") << u"miMainToolOnly"_s << true << false << false;
    QTest::newRow("2 format only") << u"miFormatToolOnly"_s << false << true << false;
    QTest::newRow("3 stacked") << u"miBothToolStack"_s << true << true << false;
    QTest::newRow("4 one line") << u"miBothToolOne"_s << true << true << true;
    QTest::newRow("5 none") << u"miNoTool"_s << false << false << false;
}

void TestSidePanel::toolbarLayouts() {
    QFETCH(QString, item);
    QFETCH(bool, mainShown);
    QFETCH(bool, formatShown);
    QFETCH(bool, oneLine);
    start();
    QToolBar* mainTool = m_window->commands().toolbar(u"panMainTool");
    QToolBar* formatTool = m_window->commands().toolbar(u"panFormatTool");
    // Taken in the layout the window starts with, where both toolbars are stacked in two rows. The
    // expected positions below are measured from here.
    const int stackedTop = m_window->centralWidget()->y();
    // From a layout that differs in every respect.
    action(CommandName::fromRuntime(item == u"miBothToolOne"_s ? u"miMainToolOnly"_s
                                                               : u"miBothToolOne"_s))
        ->trigger();

    action(CommandName::fromRuntime(item))->trigger();
    QVERIFY(action(CommandName::fromRuntime(item))->isChecked());
    QCOMPARE(mainTool->isVisible(), mainShown);
    QCOMPARE(formatTool->isVisible(), formatShown);
    // Number of toolbar rows above the central widget, 29 pixels each. Stacked gives 2 rows and no
    // shift; one line or a single toolbar gives 1 row and moves the widget up by 29; no toolbar
    // gives 0 rows and 58.
    const int rows = oneLine ? 1 : int(mainShown) + int(formatShown);
    QTRY_COMPARE(m_window->centralWidget()->y(), stackedTop - (2 - rows) * 29);
    if (oneLine) {
        // Being in one line means the same y, a fixed width for the main toolbar, and the format
        // toolbar starting at the very next pixel.
        QCOMPARE(formatTool->y(), mainTool->y());
        QCOMPARE(mainTool->width(), WindowLayout::MainToolbarOneLineWidth);
        QCOMPARE(formatTool->x(), mainTool->geometry().right() + 1);
    } else if (mainShown && formatShown) {
        QCOMPARE(formatTool->y(), mainTool->y() + 29);
    }
}

void TestSidePanel::statusBarToggles() {
    start();
    QWidget* status = m_window->findChild<QWidget*>(u"panStatus"_s);
    const int docHeight = pcDoc()->height();
    action(u"miStatusBar")->trigger();
    QVERIFY(!status->isVisible());
    QVERIFY(!action(u"miStatusBar")->isChecked());
    // The document area must grow into the space of the status bar, which happens when the layout
    // is next applied.
    QTRY_VERIFY(pcDoc()->height() > docHeight);
    action(u"miStatusBar")->trigger();
    QVERIFY(status->isVisible());
    QVERIFY(action(u"miStatusBar")->isChecked());
}

void TestSidePanel::layoutComesBackNextStart() {
    const QString chapters = QDir(m_docs).filePath(u"chapters"_s);
    QVERIFY(QDir().mkpath(chapters));
    writeDocument(QDir(chapters).filePath(u"notes.txt"_s));
    start();
    // From here on, settings are moved away from their starting values, so a restart that lost one
    // of them would show.
    action(u"miSidePos")->trigger();
    panel().setPanelWidth(280);
    action(u"miSidePanelList")->trigger();
    action(u"miSidePanel")->trigger();
    action(u"miStatusBar")->trigger();
    action(u"miBothToolOne")->trigger();
    // Must come before showFolder() below: notes.txt is not listed under the filter for .rtf
    // files.
    files().setFilterIndex(1);
    files().setDirBoxHeight(120);
    showFolder(chapters, {u"notes.txt"_s});

    restart();
    // These are checked while the panel is still hidden, since tab, filter and folder must be
    // restored without it being shown.
    QVERIFY(!panel().isVisible());
    QVERIFY(!action(u"miSidePanel")->isChecked());
    QVERIFY(!action(u"miStatusBar")->isChecked());
    QVERIFY(!m_window->findChild<QWidget*>(u"panStatus"_s)->isVisible());
    QVERIFY(action(u"miBothToolOne")->isChecked());
    QCOMPARE(m_window->windowLayout().toolbars(), WindowLayout::Toolbars::BothOneLine);
    QCOMPARE(panel().activeTab(), SidePanel::Tab::List);
    QCOMPARE(files().filterIndex(), 1);
    QCOMPARE(files().folder(), chapters);
    QCOMPARE(files().dirBoxSelectedPath(), chapters);
    QTRY_COMPARE(listed(), QStringList{u"notes.txt"_s});

    // Sizes are checked after the panel is shown again, and with a retry, because they depend on
    // the layout.
    action(u"miSidePanel")->trigger();
    QVERIFY(panel().isAtLeft());
    QTRY_COMPARE(panel().width(), 280);
    QTRY_COMPARE(files().dirBoxHeight(), 120);
}

void TestSidePanel::storedSettingsChooseTheLayout_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("item");
    QTest::newRow("1") << u"1"_s << u"miMainToolOnly"_s;
    QTest::newRow("2") << u"2"_s << u"miFormatToolOnly"_s;
    QTest::newRow("4") << u"4"_s << u"miBothToolOne"_s;
    QTest::newRow("5") << u"5"_s << u"miNoTool"_s;
    // A number outside the known codes, like text that is no number in the next row, falls back to
    // the stacked layout.
    QTest::newRow("7 is no layout") << u"7"_s << u"miBothToolStack"_s;
    QTest::newRow("not a number") << u"two"_s << u"miBothToolStack"_s;
}

void TestSidePanel::storedSettingsChooseTheLayout() {
    QFETCH(QString, code);
    QFETCH(QString, item);
    // This folder is deliberately not created, so the stored tree path points nowhere.
    const QString gone = QDir(m_docs).filePath(u"gone"_s);
    {
        // The extra braces end this store's life before the window starts, and save() has written
        // the values by then.
        SettingsStore settings(userSettings());
        settings.writeString({}, u"Toolbars"_s, code);
        settings.writeString({}, u"DirBoxPath"_s, gone);
        settings.save();
    }
    start();
    QVERIFY(action(CommandName::fromRuntime(item))->isChecked());
    // The main toolbar is missing in two of the layouts, format only and none; the fallback rows
    // must show it.
    QCOMPARE(m_window->commands().toolbar(u"panMainTool")->isVisible(),
             item != u"miFormatToolOnly"_s && item != u"miNoTool"_s);
    // The tree stays on the folder it starts with.
    QCOMPARE(files().dirBoxSelectedPath(), QDir::cleanPath(QDir::homePath()));
}

void TestSidePanel::listedFolderLeavesRelativeCommandLinePathsAlone() {
    const QDir docs(m_docs);
    QVERIFY(docs.mkpath(u"launch"_s) && docs.mkpath(u"listed"_s));
    // Two files share a name but differ in text, so the text in the editor tells which folder the
    // relative path was resolved against.
    writeFixture(docs.filePath(u"launch/story.rtf"_s),
                 "{\\rtf1\\ansi From the launch folder.\\par}");
    writeFixture(docs.filePath(u"listed/story.rtf"_s),
                 "{\\rtf1\\ansi From the listed folder.\\par}");
    {
        SettingsStore settings(userSettings());
        settings.writeString({}, u"DirBoxPath"_s, docs.filePath(u"listed"_s));
        settings.save();
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(docs.filePath(u"launch"_s)));
    start({u"story.rtf"_s});
    // Recorded and then put back before the first comparison. A failing check leaves the function
    // at once, and the process would otherwise stay in the launch folder for the tests that
    // follow.
    const QString current = QDir::currentPath();
    QDir::setCurrent(before);

    QCOMPARE(files().folder(), docs.filePath(u"listed"_s));
    // Listing another folder must not have changed the process's current folder.
    QCOMPARE(current, docs.filePath(u"launch"_s));
    QCOMPARE(m_window->workspace().slot(0).document->fileName(),
             docs.filePath(u"launch/story.rtf"_s));
    QCOMPARE(m_window->workspace().currentEditor()->toPlainText(), u"From the launch folder."_s);
}

void TestSidePanel::theTreeShowsItsFolderWhenItComesIntoView_data() {
    QTest::addColumn<bool>("panelShown");
    QTest::newRow("panel shown at start") << true;
    // Its folders all load while nobody can see it.
    QTest::newRow("panel shown later") << false;
}

// After a restart the tree opens on the folder it was left on, with that
// folder in view, however early its folders were read.
void TestSidePanel::theTreeShowsItsFolderWhenItComesIntoView() {
    QFETCH(bool, panelShown);
    // Lies several levels down, so the tree has to load and open the parents one after another
    // before it can show this folder.
    const QString deep = QDir(m_docs).filePath(u"saga/book one/drafts"_s);
    QVERIFY(QDir().mkpath(deep));
    {
        SettingsStore settings(userSettings());
        settings.writeString({}, u"DirBoxPath"_s, deep);
        settings.writeString(u"TMainWindow"_s, u"panSide_Visible"_s, panelShown ? u"1"_s : u"0"_s);
        settings.save();
    }
    start();
    QTreeView* tree = files().dirBox();
    QCOMPARE(files().dirBoxSelectedPath(), deep);
    if (!panelShown) {
        // Gives the folders time to load while the panel is hidden, which is the case this row is
        // about.
        QTest::qWait(500);
        action(u"miSidePanel")->trigger();
    }
    QTRY_VERIFY(tree->isVisible());
    // The whole row of the chosen folder must lie inside the viewport. A folder that is not laid
    // out yet has a null rectangle, which contains() rejects, so this keeps waiting until the tree
    // has opened that far.
    QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())));
}

// Once the writer scrolls the tree, folders that load or open later do not
// pull it back to the chosen one.
void TestSidePanel::theTreeStaysWhereTheWriterScrolledIt() {
    const QString deep = QDir(m_docs).filePath(u"saga/book one/drafts"_s);
    QVERIFY(QDir().mkpath(deep));
    // A sibling of the chosen branch with a folder inside, so that expanding it later gives the
    // tree something new to load.
    QVERIFY(QDir().mkpath(QDir(m_docs).filePath(u"saga/book two/notes"_s)));
    {
        SettingsStore settings(userSettings());
        settings.writeString({}, u"DirBoxPath"_s, deep);
        settings.save();
    }
    start();
    QTreeView* tree = files().dirBox();
    // Lets the tree finish going to its folder first; the scrolling below has to come after that.
    QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())));

    // triggerAction() emits actionTriggered as a person's scrolling does, which a plain setValue()
    // would not.
    tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(tree->verticalScrollBar()->value(), 0);
    const auto* model = static_cast<const QFileSystemModel*>(tree->model());
    tree->expand(model->index(QDir(m_docs).filePath(u"saga/book two"_s)));
    // Waits a fixed time instead of retrying, because the check is that nothing moves. A retry
    // would succeed at once, before a late load could pull the tree back.
    QTest::qWait(300);
    QCOMPARE(tree->verticalScrollBar()->value(), 0);
}

// The test class is declared in this source file and not in a header, so the moc output has to be
// included below it.
QUILLSTONE_TEST_MAIN(TestSidePanel)
#include "tst_sidepanel.moc"
