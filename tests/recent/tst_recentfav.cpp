/*
 * Drives the Recent / Favourite Files dialog through a real main window with mouse, key and menu
 * events, and checks the two lists behind it, the open documents and the messages. A test calls
 * start(), seeds the lists directly or by opening files, and hands runDialog a script that acts
 * while the dialog is up. What the script did is then compared with the window's recentFiles() and
 * favouriteFiles(), which outlive the dialog's own list boxes. The restart tests close the window
 * and call start() again, so what they compare has to have been stored in between.
 */
#include "core/RecentList.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "recent/RecentFavourites.h"
#include "recent/TRecentFav.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Compared whole with what m_ui recorded, so any change of wording in the program has to be made
// here too.
const QString kConfirm = u"Confirm: Are you sure you want to clear the whole list?"_s;
// Only the beginning of the message: it is checked with startsWith, and what follows the blank
// line is left open.
const QString kCantOpen = u"Error: This file cannot be opened.\n\n"_s;
const QString kListHint =
    u"Double-click on a file to open it (or use Shift / Ctrl to open more than one)"_s;

// The row texts from top to bottom, so comparing them checks the order as well as the contents.
QStringList entries(const QListWidget* list) {
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown.append(list->item(row)->text());
    return shown;
}

// visualItemRect answers in the viewport's coordinates, so the click goes to the viewport and not
// to the list. In an extended selection a plain click replaces what was selected, Shift takes the
// range from the last plain click, and Ctrl toggles the one row.
void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

// What the platform delivers for a double click: the second press comes as
// the double click itself.
void doubleClick(QListWidget* list, int row) {
    // The viewport and the point are fetched once, before any event, because the double click may
    // close the dialog. The first press and release also select the row, as they would for a user.
    QWidget* viewport = list->viewport();
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// Looks an action up by its object name, not its caption. The result is null for an unknown name
// and the callers use it unchecked, so the names here must follow those in the dialog.
QAction* popupItem(const QMenu* popup, const QString& name) {
    return popup->findChild<QAction*>(name);
}

} // namespace

// The window asks its questions through m_ui: answers and file dialog results are queued there
// before the step that needs them, and what was asked is read back from it afterwards.
class TestRecentFav : public MainWindowFixture {
    Q_OBJECT

public:
    // A widget has the keyboard focus only in an active window, and several tests check hasFocus
    // or send keys.
    TestRecentFav()
        : MainWindowFixture(StartUntil::Active) {}

private Q_SLOTS:
    void init();

    void dialogOpensCentredOnTheRecentFiles();
    void popupAndHintsShowInTheStatusBar();
    void dialogComesBackWhereItWasLeft();

    void twentyOneDocumentsLeaveTheLastTwenty();
    void aPathInOtherLetterCaseMovesToTheTop();
    void addToFavourites_data();
    void addToFavourites();

    void openTakesRecentThenFavouritesTopToBottom_data();
    void openTakesRecentThenFavouritesTopToBottom();
    void closingWithoutOpenKeepsBothLists_data();
    void closingWithoutOpenKeepsBothLists();
    void removedFavouritesStayGoneAfterCancel();
    void clearingAsksFirst_data();
    void clearingAsksFirst();
    void aDeletedFavouriteGetsTheOpenErrorOnly();
    void bothListsComeBackAfterARestart();

private:
    // Runs Recent/Favourites with script acting in the dialog; a dialog the
    // script leaves open is cancelled, so a failing check cannot hang.
    void runDialog(const std::function<void(TRecentFav&)>& script);
    // Documents written under these names; their full paths, in order.
    QStringList files(const QStringList& names) const;
    // One name for each workspace slot, in slot order. An untitled document gives an empty string,
    // so a window holding just its blank document gives a list of one empty string, not an empty
    // list.
    QStringList openFiles() const;

    // Set by init. Paths built on it use forward slashes, which the restart test relies on when it
    // cuts a file name off.
    QString m_docs;
};

void TestRecentFav::init() {
    // This init hides the fixture's, so the fixture's has to be called by hand, and first.
    MainWindowFixture::init();
    m_docs = m_dir.filePath(u"docs%1"_s.arg(m_run));
    // QFile creates no folders, so without this files() would return paths to documents that were
    // never written.
    QVERIFY(QDir().mkpath(m_docs));
}

void TestRecentFav::runDialog(const std::function<void(TRecentFav&)>& script) {
    // Stays null until the script is about to run, so it also tells whether the dialog ever came
    // up.
    TRecentFav* shown = nullptr;
    QTimer poll;
    poll.setInterval(10);
    // The dialog holds up the trigger() below until it closes, so the script has to be arranged
    // beforehand and run from a timer inside the dialog's event loop. The captured locals outlive
    // the timer's ticks, since poll itself ends with this function.
    connect(&poll, &QTimer::timeout, this, [&] {
        // The cast gives null both when nothing is modal yet and when some other dialog is; either
        // way the next tick looks again.
        auto* dialog = qobject_cast<TRecentFav*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // Stopped before the script runs: the QTRY checks in a script process events, and another
        // tick would start the script again inside itself.
        poll.stop();
        shown = dialog;
        script(*dialog);
        // A failing check returns from the script alone, so control still gets here and the dialog
        // is closed, which lets trigger() return.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    m_window->commands().action(u"miFav")->trigger();
    QVERIFY2(shown, "The Recent / Favourite Files dialog did not show");
    // Made once with the window, and the same every time.
    QCOMPARE(shown, &m_window->recentFavourites().dialog());
}

QStringList TestRecentFav::files(const QStringList& names) const {
    QStringList paths;
    // Each document holds its own file name as text. Opening for writing truncates, so a name used
    // twice is written anew.
    for (const QString& name : names) {
        const QString path = QDir(m_docs).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("{\\rtf1\\ansi " + name.toUtf8() + "\\par}");
        paths.append(path);
    }
    return paths;
}

QStringList TestRecentFav::openFiles() const {
    const Workspace& workspace = m_window->workspace();
    QStringList names;
    for (int index = 0; index < workspace.slotCount(); ++index)
        names.append(workspace.slot(index).document->fileName());
    return names;
}

// The dialog --------------------------------------------------------------------------

void TestRecentFav::dialogOpensCentredOnTheRecentFiles() {
    start();
    // With an entry in the list, the check that nothing is selected means something; an empty list
    // would pass it in any case.
    m_window->recentFiles().replaceAll(files({u"a.rtf"_s}));
    runDialog([](TRecentFav& dialog) {
        QCOMPARE(dialog.objectName(), u"RecentFav"_s);
        QCOMPARE(dialog.windowTitle(), u"Recent / Favourite Files"_s);
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(dialog.size(), QSize(411, 442));
        // The inside is centred: the frame a window manager adds comes a
        // moment after the dialog shows, and no sooner than its first paint.
        // On a busy machine the window manager may place it a little later.
        const QRect screen = dialog.screen()->availableGeometry();
        // manhattanLength adds the offsets across and down: 3 across and 1 down is 4 and passes, 3
        // and 2 is 5 and does not.
        QTRY_VERIFY((dialog.geometry().center() - screen.center()).manhattanLength() <= 4);

        QTRY_VERIFY(dialog.recentBox()->hasFocus());
        // Focus alone selects nothing: Open right away opens nothing.
        QVERIFY(dialog.selectedRecent().isEmpty());
        auto* open = dialog.findChild<QPushButton*>(u"btnOpen"_s);
        // The default button is the one Enter presses in a dialog.
        QVERIFY(open->isDefault());
        QCOMPARE(open->text(), u"&Open"_s);
        QCOMPARE(dialog.findChild<QPushButton*>(u"btnCancel"_s)->text(), u"&Cancel"_s);
        for (const QListWidget* list : {dialog.recentBox(), dialog.favouriteBox()})
            QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);

        // The captions are compared in menu order. A separator would count as an empty caption, so
        // the lists also say that there are none.
        const QList<std::pair<QMenu*, QStringList>> popups{
            {dialog.recentMenu(), {u"&Open File(s)"_s, u"&Clear Recent Files List"_s}},
            {dialog.favouriteMenu(),
             {u"&Open File(s)"_s, u"&Remove from Favourites"_s, u"&Clear Favourites List"_s}}};
        for (const auto& [popup, captions] : popups) {
            QStringList shown;
            for (const QAction* item : popup->actions())
                shown.append(item->text());
            QCOMPARE(shown, captions);
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // Escape opened nothing: there is still the one untitled document.
    QCOMPARE(openFiles(), QStringList{QString()});
}

void TestRecentFav::popupAndHintsShowInTheStatusBar() {
    start();
    // The hints appear in the main window's label, not in the dialog, so it is fetched before the
    // dialog opens.
    auto* statusBar = m_window->findChild<QLabel*>(u"StatusBar"_s);
    runDialog([statusBar](TRecentFav& dialog) {
        QListWidget* favourites = dialog.favouriteBox();
        // The offscreen platform hands the pointer to the first window under
        // it, the main window behind the dialog: the entering is sent here.
        const QPointF inside = favourites->rect().center();
        QEnterEvent enter(inside, inside, favourites->mapToGlobal(inside));
        QApplication::sendEvent(favourites, &enter);
        QTRY_COMPARE(statusBar->text(), kListHint);

        // A right click brings up the list's own popup.
        QMenu* popup = dialog.favouriteMenu();
        const QPoint at(10, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at,
                                favourites->viewport()->mapToGlobal(at));
        // sendEvent has to return while the popup is up, so the list must show it without waiting
        // for it to close; otherwise the lines below would not be reached.
        QApplication::sendEvent(favourites->viewport(), &click);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        // Highlighting the item is enough to bring its hint. It is not triggered, so nothing is
        // removed.
        popup->setActiveAction(popupItem(popup, u"piRemove"_s));
        QTRY_COMPARE(statusBar->text(), u"Remove this item from the \"Favourites\" list"_s);
        popup->close();
    });
}

void TestRecentFav::dialogComesBackWhereItWasLeft() {
    start();
    QRect left;
    runDialog([&left](TRecentFav& dialog) {
        // Both the place and the size differ from the 411 by 442 the dialog opens with, so a
        // geometry that was not restored cannot pass by chance.
        dialog.setGeometry(QRect(40, 50, 450, 480));
        // Read back instead of reusing the numbers above, in case the dialog did not take them
        // exactly.
        left = dialog.geometry();
    });
    // The geometry has to survive the end of this window, not just the closing of the dialog.
    closeWithoutQuestions(m_window);

    start();
    runDialog([&left](TRecentFav& dialog) { QTRY_COMPARE(dialog.geometry(), left); });
}

// The lists ----------------------------------------------------------------------------

void TestRecentFav::twentyOneDocumentsLeaveTheLastTwenty() {
    start();
    QStringList names;
    // One more than the list keeps, so exactly one document has to drop out.
    for (int i = 1; i <= 21; ++i)
        names.append(u"chapter%1.rtf"_s.arg(i));
    const QStringList paths = files(names);
    for (const QString& path : paths)
        m_window->documentFiles().OpenFile(path);

    QStringList expected;
    // The names count from 1 but the paths from 0: index 20 is chapter21, the newest, and index 1
    // is chapter2. Index 0, chapter1, is the one pushed out.
    for (int i = 20; i >= 1; --i)
        expected.append(paths.at(i));
    QCOMPARE(m_window->recentFiles().items(), expected);
    runDialog([&expected](TRecentFav& dialog) { QCOMPARE(entries(dialog.recentBox()), expected); });
}

void TestRecentFav::aPathInOtherLetterCaseMovesToTheTop() {
    start();
    const QStringList paths = files({u"story.rtf"_s, u"other.rtf"_s});
    m_window->documentFiles().OpenFile(paths.at(0));
    m_window->documentFiles().OpenFile(paths.at(1));
    QVERIFY(m_window->workspace().newSlot());
    // By now the recent list is other.rtf, story.rtf. The new untitled document is the one saved
    // below.
    QTest::keyClicks(m_window->workspace().currentEditor(), u"again"_s);

    const QString otherCase = QDir(m_docs).filePath(u"STORY.rtf"_s);
    // Queued before the Save As, which takes this result in place of a file dialog's.
    m_ui.fileResults << UiServices::FileDialogResult{{otherCase}, 1};
    QVERIFY(m_window->documentFiles().miSaveAsClick());
    // STORY.rtf takes the place of story.rtf instead of becoming a third entry, moves to the top,
    // and is kept in its new spelling.
    QCOMPARE(m_window->recentFiles().items(), (QStringList{otherCase, paths.at(1)}));
}

void TestRecentFav::addToFavourites_data() {
    // Ctrl+F2 is sent as a key press; the other values are names of commands to trigger.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("titled");
    QTest::newRow("menu item") << u"miAddToFav"_s << true;
    QTest::newRow("tab popup item") << u"piAddToFav"_s << true;
    QTest::newRow("Ctrl+F2") << u"Ctrl+F2"_s << true;
    QTest::newRow("untitled document") << u"miAddToFav"_s << false;
}

void TestRecentFav::addToFavourites() {
    QFETCH(QString, command);
    QFETCH(bool, titled);
    start();
    const QStringList paths = files({u"first.rtf"_s, u"current.rtf"_s});
    // A favourite that is already there shows that the new one goes above it.
    m_window->favouriteFiles().add(paths.at(0));
    if (titled)
        m_window->documentFiles().OpenFile(paths.at(1));

    if (command == u"Ctrl+F2"_s) {
        RichEdit* editor = m_window->workspace().currentEditor();
        // The key press goes to the editor, which must hold the focus before the shortcut is
        // tried.
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        QTest::keyClick(editor, Qt::Key_F2, Qt::ControlModifier);
    } else {
        QAction* action = m_window->commands().action(CommandName::fromRuntime(command));
        // trigger() does nothing on a disabled action, which would make the untitled row pass for
        // the wrong reason. The command stays enabled there and simply adds nothing.
        QVERIFY(action->isEnabled());
        action->trigger();
    }

    // With a titled document the list is current.rtf, first.rtf; without one it is still first.rtf
    // alone.
    const QStringList expected = titled ? QStringList{paths.at(1), paths.at(0)} : paths.mid(0, 1);
    QCOMPARE(m_window->favouriteFiles().items(), expected);
    QVERIFY(m_ui.calls.isEmpty());
}

// Opening and pruning -----------------------------------------------------------------

void TestRecentFav::openTakesRecentThenFavouritesTopToBottom_data() {
    // Values that start with btn or pi are object names and are looked up as they stand; Enter and
    // double-click only choose a branch.
    QTest::addColumn<QString>("way");
    QTest::newRow("Open button") << u"btnOpen"_s;
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("recent popup's Open") << u"piOpenRecent"_s;
    QTest::newRow("favourites popup's Open") << u"piOpenFav"_s;
    QTest::newRow("double-click on the favourite") << u"double-click"_s;
}

void TestRecentFav::openTakesRecentThenFavouritesTopToBottom() {
    QFETCH(QString, way);
    start();
    const QStringList recent = files({u"r1.rtf"_s, u"r2.rtf"_s, u"r3.rtf"_s});
    const QStringList favourites = files({u"f1.rtf"_s, u"f2.rtf"_s});
    m_window->recentFiles().replaceAll(recent);
    m_window->favouriteFiles().replaceAll(favourites);

    runDialog([&way](TRecentFav& dialog) {
        QListWidget* lbRecent = dialog.recentBox();
        QListWidget* lbFav = dialog.favouriteBox();
        // The bottom entry first; Shift takes the range, Ctrl drops the middle.
        clickRow(lbRecent, 2);
        // Row 2 was clicked, so this selects rows 0 to 2, and the Ctrl click leaves 0 and 2. They
        // were picked from the bottom up, yet r1 has to open before r3.
        clickRow(lbRecent, 0, Qt::ShiftModifier);
        clickRow(lbRecent, 1, Qt::ControlModifier);
        if (way == u"double-click"_s) {
            // The double click selects the favourite itself, so no clickRow comes first. The
            // recent files already selected must open along with it.
            doubleClick(lbFav, 1);
            return;
        }
        // A click in one list must leave the selection in the other alone, or the recent files
        // would not open.
        clickRow(lbFav, 1);
        if (way == u"Enter"_s)
            QTest::keyClick(lbFav, Qt::Key_Return);
        else if (way == u"btnOpen"_s)
            QTest::mouseClick(dialog.findChild<QPushButton*>(way), Qt::LeftButton);
        else
            popupItem(way == u"piOpenRecent"_s ? dialog.recentMenu() : dialog.favouriteMenu(), way)
                ->trigger();
        // Checked inside the script, because runDialog closes any dialog still up and would hide
        // the difference.
        QVERIFY(!dialog.isVisible());
    });

    // No empty name is left: the blank document the window started with has given way to the
    // opened ones.
    QCOMPARE(openFiles(), (QStringList{recent.at(0), recent.at(2), favourites.at(1)}));
    QCOMPARE(m_window->favouriteFiles().items(), favourites);
}

void TestRecentFav::closingWithoutOpenKeepsBothLists_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel button") << u"btnCancel"_s;
    QTest::newRow("Escape") << u"Escape"_s;
    QTest::newRow("close box") << u"close"_s;
}

void TestRecentFav::closingWithoutOpenKeepsBothLists() {
    QFETCH(QString, way);
    start();
    // Neither list is in alphabetical order, so a dialog that sorted its entries would be caught.
    const QStringList recent = files({u"c.rtf"_s, u"a.rtf"_s, u"b.rtf"_s});
    const QStringList favourites = files({u"z.rtf"_s, u"x.rtf"_s, u"y.rtf"_s});
    m_window->recentFiles().replaceAll(recent);
    m_window->favouriteFiles().replaceAll(favourites);

    runDialog([&](TRecentFav& dialog) {
        QCOMPARE(entries(dialog.recentBox()), recent);
        QCOMPARE(entries(dialog.favouriteBox()), favourites);
        // Chosen, and then not opened after all.
        clickRow(dialog.recentBox(), 0);
        clickRow(dialog.favouriteBox(), 2);
        if (way == u"btnCancel"_s)
            QTest::mouseClick(dialog.findChild<QPushButton*>(way), Qt::LeftButton);
        else if (way == u"Escape"_s)
            QTest::keyClick(dialog.favouriteBox(), Qt::Key_Escape);
        else
            dialog.close();
        // The dialog has to have closed by the chosen way, before runDialog would reject it.
        QVERIFY(!dialog.isVisible());
    });

    QCOMPARE(openFiles(), QStringList{QString()});
    QCOMPARE(m_window->recentFiles().items(), recent);
    QCOMPARE(m_window->favouriteFiles().items(), favourites);
    // The lists are filled anew each time, with nothing selected.
    runDialog([&](TRecentFav& dialog) {
        QCOMPARE(entries(dialog.favouriteBox()), favourites);
        QVERIFY(dialog.selectedRecent().isEmpty());
        QVERIFY(dialog.selectedFavourites().isEmpty());
    });
}

void TestRecentFav::removedFavouritesStayGoneAfterCancel() {
    start();
    const QStringList favourites = files({u"x.rtf"_s, u"y.rtf"_s, u"z.rtf"_s});
    m_window->favouriteFiles().replaceAll(favourites);

    runDialog([&](TRecentFav& dialog) {
        QListWidget* lbFav = dialog.favouriteBox();
        clickRow(lbFav, 2);
        // Rows 2 and 0 are selected, with y.rtf between them left out. Removing one row shifts
        // those below it, so a removal that mixed up its rows would not leave exactly y.rtf.
        clickRow(lbFav, 0, Qt::ControlModifier);
        popupItem(dialog.favouriteMenu(), u"piRemove"_s)->trigger();
        QCOMPARE(entries(lbFav), favourites.mid(1, 1));
        // Nothing selected: nothing more goes.
        popupItem(dialog.favouriteMenu(), u"piRemove"_s)->trigger();
        QCOMPARE(entries(lbFav), favourites.mid(1, 1));
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"btnCancel"_s), Qt::LeftButton);
    });

    // Cancel gives up opening files; it does not bring back what was removed.
    QCOMPARE(m_window->favouriteFiles().items(), favourites.mid(1, 1));
    QCOMPARE(openFiles(), QStringList{QString()});
}

void TestRecentFav::clearingAsksFirst_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("yes");
    // In the two rows with an empty list a Yes is queued all the same, so a question asked by
    // mistake would be answered and then show up among the messages.
    QTest::newRow("recent files, Yes") << u"piClearRecent"_s << true << true;
    QTest::newRow("recent files, No") << u"piClearRecent"_s << true << false;
    QTest::newRow("empty recent files: no question") << u"piClearRecent"_s << false << true;
    QTest::newRow("favourites, Yes") << u"piClearFav"_s << true << true;
    QTest::newRow("favourites, No") << u"piClearFav"_s << true << false;
    QTest::newRow("no favourites: no question") << u"piClearFav"_s << false << true;
}

void TestRecentFav::clearingAsksFirst() {
    QFETCH(QString, item);
    QFETCH(bool, filled);
    QFETCH(bool, yes);
    start();
    const QStringList paths = files({u"one.rtf"_s, u"two.rtf"_s});
    const bool recentAsked = item == u"piClearRecent"_s;
    // References to the window's own lists, so they show its changes as they happen. The other
    // list is there to prove that clearing one leaves its neighbour alone.
    RecentList& asked = recentAsked ? m_window->recentFiles() : m_window->favouriteFiles();
    RecentList& other = recentAsked ? m_window->favouriteFiles() : m_window->recentFiles();
    if (filled)
        asked.replaceAll(paths);
    other.replaceAll(paths.mid(1));
    m_ui.answers << (yes ? UiServices::Answer::Yes : UiServices::Answer::No);
    const bool cleared = filled && yes;

    runDialog([&](TRecentFav& dialog) {
        popupItem(recentAsked ? dialog.recentMenu() : dialog.favouriteMenu(), item)->trigger();
        QListWidget* list = recentAsked ? dialog.recentBox() : dialog.favouriteBox();
        // The condition reads as (cleared or not filled): only a filled list answered with No
        // still shows both paths.
        QCOMPARE(entries(list), cleared || !filled ? QStringList() : paths);
        // The recent files go at once, the favourites as the dialog closes.
        if (recentAsked)
            QCOMPARE(asked.items(), cleared || !filled ? QStringList() : paths);
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"btnCancel"_s), Qt::LeftButton);
    });

    QCOMPARE(m_ui.messages(), filled ? QStringList{kConfirm} : QStringList());
    // calls.first() exists only when a question was asked, and for an empty list none is.
    if (filled) {
        QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Warning);
        QCOMPARE(m_ui.calls.first().buttons, UiServices::Buttons::YesNo);
    }
    QCOMPARE(asked.items(), cleared || !filled ? QStringList() : paths);
    QCOMPARE(other.items(), paths.mid(1));
}

void TestRecentFav::aDeletedFavouriteGetsTheOpenErrorOnly() {
    start();
    const QStringList favourites = files({u"gone.rtf"_s, u"kept.rtf"_s});
    // Written first and then deleted, so the entry is a well-formed path with no file behind it.
    QVERIFY(QFile::remove(favourites.at(0)));
    m_window->favouriteFiles().replaceAll(favourites);

    runDialog([](TRecentFav& dialog) {
        clickRow(dialog.favouriteBox(), 0);
        clickRow(dialog.favouriteBox(), 1, Qt::ControlModifier);
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"btnOpen"_s), Qt::LeftButton);
    });

    QCOMPARE(m_ui.messages().size(), 1);
    QVERIFY2(m_ui.messages().first().startsWith(kCantOpen), qPrintable(m_ui.messages().first()));
    // The failure does not stop the rest: kept.rtf still opens, and it alone enters the recent
    // files.
    QCOMPARE(openFiles(), favourites.mid(1));
    QCOMPARE(m_window->recentFiles().items(), favourites.mid(1));
    // The writer decides whether it goes from the list.
    QCOMPARE(m_window->favouriteFiles().items(), favourites);
}

void TestRecentFav::bothListsComeBackAfterARestart() {
    start();
    const QStringList paths = files({u"a.rtf"_s, u"b.rtf"_s, u"c.rtf"_s});
    for (const QString& path : paths) {
        m_window->documentFiles().OpenFile(path);
        m_window->commands().action(u"miAddToFav")->trigger();
    }
    // Reordered by a second add, then one removed in the dialog.
    m_window->workspace().activateSlot(0);
    // Both lists were c, b, a. Adding a.rtf again moves it up, giving favourites a, c, b, so row 1
    // is c.rtf; removing that leaves a, b.
    m_window->commands().action(u"miAddToFav")->trigger();
    runDialog([](TRecentFav& dialog) {
        QCOMPARE(dialog.favouriteBox()->item(1)->text().section(u'/', -1), u"c.rtf"_s);
        clickRow(dialog.favouriteBox(), 1);
        popupItem(dialog.favouriteMenu(), u"piRemove"_s)->trigger();
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"btnCancel"_s), Qt::LeftButton);
    });
    const QStringList recent{paths.at(2), paths.at(1), paths.at(0)};
    const QStringList favourites{paths.at(0), paths.at(1)};
    // Going back to the first document did not reorder the recent files: they follow the opening,
    // not the activation.
    QCOMPARE(m_window->recentFiles().items(), recent);
    QCOMPARE(m_window->favouriteFiles().items(), favourites);
    closeWithoutQuestions(m_window);

    // From here on the lists can only come from what the closed window stored.
    start();
    QCOMPARE(m_window->recentFiles().items(), recent);
    QCOMPARE(m_window->favouriteFiles().items(), favourites);
    runDialog([&](TRecentFav& dialog) {
        QCOMPARE(entries(dialog.recentBox()), recent);
        QCOMPARE(entries(dialog.favouriteBox()), favourites);
    });
}

QUILLSTONE_TEST_MAIN(TestRecentFav)
#include "tst_recentfav.moc"
