/*
 * Checks the menus, toolbars, shortcuts, hints and combo boxes that CommandSurface puts on a main
 * window, and ColorButton by itself. A test builds its own SurfaceFixture or ColorButton on the
 * stack, so nothing carries over from one test to the next. Tests of static state look controls up
 * by name straight after construction. Tests of behaviour first connect handlers, then show the
 * window where real key or mouse input is needed, then compare the log of raised handlers or a spy
 * on hintChanged. Functions ending in _data supply the rows for the test of the same name, which
 * Qt Test runs once per row.
 */
#include "shell/ColorButton.h"
#include "shell/CommandSurface.h"
#include "shell/CommandTable.h"
#include "TestMain.h"

#include <memory>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

// A main window with the surface built on it, and a log of the handlers raised.
struct SurfaceFixture {
    // The window has to come first: members are initialised in the order they are declared, and
    // the surface is constructed on this window's address.
    QMainWindow window;
    CommandSurface* surface = new CommandSurface(&window);
    // Handler names in the order they were raised, filled by the lambdas that wireAll connects.
    // Tests compare the whole list, so a missing, an extra or a misplaced call shows up.
    QStringList raised;

    // Connects a logging lambda to each distinct handler named in the command table. Several rows
    // may share one handler, as miNew and sbNew share miNewClick, so the names go through a set
    // first. Connecting once per row instead would log a single command several times and break
    // the tests that expect exactly one entry.
    void wireAll() {
        QSet<QString> handlers;
        for (const CommandRow& row : CommandTable::rows()) {
            if (!row.handler.isEmpty()) {
                handlers.insert(row.handler.toString());
            }
        }
        for (const QString& handler : std::as_const(handlers)) {
            // The name is captured by value because the set it comes from is gone when wireAll
            // returns, while the lambda runs later. The fixture is captured by address, so it has
            // to stay where it is for as long as the surface can raise handlers.
            surface->connectHandler(CommandName::fromRuntime(handler),
                                    [this, handler] { raised.append(handler); });
        }
    }

    // Gives the window a fixed size and waits until it is the active one, since Qt matches window
    // shortcuts only in the active window. Returns false if activation times out, so callers wrap
    // the call in QVERIFY and stop before sending any input.
    bool show() {
        window.resize(900, 500);
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }

    // Finds the menu an action was put into by walking the objects it was added to. An action may
    // also be attached to things that are not menus; the cast skips those and the first menu wins.
    // Returns null when no menu holds the action.
    QMenu* containerOf(QAction* action) const {
        for (QObject* object : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(object)) {
                return menu;
            }
        }
        return nullptr;
    }
};

class TestCommandSurface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void menuBarHoldsTheNineMenusAndNothingElse();
    void noTwoControlsShareANameOrAKey();
    void itemsCarryTheirRows_data();
    void itemsCarryTheirRows();
    void toolControlsCarryTheirHints_data();
    void toolControlsCarryTheirHints();

    void checkGroupsExcludeEachOther_data();
    void checkGroupsExcludeEachOther();

    void shortcutsRaiseExactlyTheirHandler_data();
    void shortcutsRaiseExactlyTheirHandler();
    void hiddenMenuWorksWithoutEverShowing();
    void tableKeysWinOverFocusedTextBoxes_data();
    void tableKeysWinOverFocusedTextBoxes();

    void statusTextGoesToHintChangedNotTheStatusBar_data();
    void statusTextGoesToHintChangedNotTheStatusBar();
    void hoveringAToolButtonShowsItsLongHint();
    void highlightingAMenuItemShowsItsHint();
    void hintsOfTheWindowsOwnDialogsComeToo_data();
    void hintsOfTheWindowsOwnDialogsComeToo();

    void unwiredCommandsAreDisabled();
    void askedStateHoldsForWhatCanRun_data();
    void askedStateHoldsForWhatCanRun();
    void unknownHandlerIsReported();
    void sharedZoomHandlerLearnsWhichItem();

    void boxesStartAsListed();
    void boxesRaiseTheirHandlerOncePerEntry_data();
    void boxesRaiseTheirHandlerOncePerEntry();

    void busyDisablesMenusShortcutsAndToolbars();

    void everyToolButtonHasAVisibleGlyph();

    void colourButtonPicksFromItsPalette();
    void colourButtonsApplyTheirColour();
    void colourButtonOffersOtherColoursOnlyWhenHeard();
};

void TestCommandSurface::initTestCase() {
    // Runs once before the first test and sends the standard paths to Qt's test locations, so that
    // settings or data written during the run stay apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
}

// Compares complete lists, so the order and the number of the menus count as well as their
// captions. An additional entry at the end of the bar fails just as a renamed one does.
void TestCommandSurface::menuBarHoldsTheNineMenusAndNothingElse() {
    SurfaceFixture f;
    QStringList titles;
    QStringList names;
    for (QAction* action : f.window.menuBar()->actions()) {
        titles.append(action->text());
        names.append(action->menu()->objectName());
    }
    QCOMPARE(titles, (QStringList{u"&File"_s, u"&Mode"_s, u"&Edit"_s, u"&Search"_s, u"&View"_s,
                                  u"Te&xt"_s, u"&Paragraph"_s, u"&Tools"_s, u"&Help"_s}));
    QCOMPARE(names, (QStringList{u"File1"_s, u"Mode1"_s, u"Edit1"_s, u"Search1"_s, u"View1"_s,
                                 u"Text1"_s, u"Paragraph1"_s, u"Tools1"_s, u"Help1"_s}));
    // A menu's name also works with action(), which then gives the title entry in the bar. That is
    // how a title gets a hint of its own, apart from the hints of its items.
    QCOMPARE(f.surface->action(u"File1")->statusTip(), u"Actions dealing with files"_s);
    QCOMPARE(f.surface->action(u"Help1")->statusTip(), u"Manual, reference, etc."_s);
    // These popups must exist as named descendants of the window and yet stay out of the bar. The
    // null check comes first because the next line dereferences the pointer.
    for (const QString& popup : {u"Invisible"_s, u"puContext"_s, u"puFile"_s, u"puContextTab"_s,
                                 u"puPhrases"_s, u"puPad"_s, u"puClips"_s}) {
        QMenu* menu = f.window.findChild<QMenu*>(popup);
        QVERIFY2(menu, qPrintable(popup));
        QVERIFY(!f.window.menuBar()->actions().contains(menu->menuAction()));
    }
}

// Qt runs neither of two actions bound to one key, so a clash would silently
// kill both commands.
void TestCommandSurface::noTwoControlsShareANameOrAKey() {
    SurfaceFixture f;
    QHash<QString, QString> owners;
    QStringList clashes;
    // Searches all descendants of the window, so actions in submenus, popups and toolbars are
    // compared with each other too. Each key in an action's list counts separately, which means
    // the second form of a shifted key can clash as well.
    for (QAction* action : f.window.findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            const QString text = key.toString();
            if (owners.contains(text)) {
                clashes.append(text + u": "_s + owners.value(text) + u", "_s +
                               action->objectName());
            }
            // Inserting replaces the earlier owner, so if three actions share a key, the second
            // message names the second and third action rather than the first.
            owners.insert(text, action->objectName());
        }
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u"; "_s)));
    // Guards against an empty pass: with no shortcuts found at all, the clash list would be empty
    // too.
    QVERIFY(owners.size() > 0);

    // Names have to be unique because the tests and the surface reach controls by name, and
    // findChild gives back just one match. Rows without a name cannot be looked up and are left
    // out.
    QSet<QString> names;
    for (const CommandRow& row : CommandTable::rows()) {
        if (row.name.isEmpty()) {
            continue;
        }
        QVERIFY2(!names.contains(row.name.toString()), qPrintable(row.name.toString()));
        names.insert(row.name.toString());
    }
}

void TestCommandSurface::itemsCarryTheirRows_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");
    // The list is compared in order, so for an item with two keys the sequence given here matters
    // as well as the keys. The first one is the form a menu shows.
    QTest::addColumn<QList<QKeySequence>>("shortcuts");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");

    using KS = QKeySequence;
    QTest::newRow("plain item") << u"miNew"_s << u"File1"_s << u"&New"_s
                                << QList<KS>{KS(u"Ctrl+N"_s)}
                                << u"Create a new Rich Text Format file"_s << true << false;
    QTest::newRow("quotes in the hint")
        << u"miAddToFav"_s << u"File1"_s << u"Add to &Favourites"_s << QList<KS>{KS(u"Ctrl+F2"_s)}
        << u"Add the current file to your \"Favourites\" list"_s << true << false;
    QTest::newRow("disabled at start")
        << u"miSave"_s << u"File1"_s << u"&Save"_s << QList<KS>{KS(u"Ctrl+S"_s)}
        << u"Save the current file"_s << false << false;
    QTest::newRow("three modifiers")
        << u"miBackup"_s << u"File1"_s << u"&Instant Backup"_s << QList<KS>{KS(u"Ctrl+Shift+F12"_s)}
        << u"Save a copy of all open files to the floppy disk (make sure one is inserted)"_s << true
        << false;
    QTest::newRow("checked radio")
        << u"miNormal"_s << u"Mode1"_s << u"&Normal"_s << QList<KS>{KS(u"Ctrl+F5"_s)}
        << u"For general use - fiction, articles, letter, etc."_s << true << true;
    // A null QString compares equal to an empty one, so this row holds whether the tip was never
    // set or was set to an empty text.
    QTest::newRow("no hint") << u"miProse"_s << u"Mode1"_s << u"Pr&ose"_s
                             << QList<KS>{KS(u"Ctrl+F8"_s)} << QString() << true << false;
    QTest::newRow("in a submenu, punctuation key")
        << u"miUpperCase"_s << u"miCase"_s << u"&UPPER CASE"_s << QList<KS>{KS(u"Ctrl+["_s)}
        << u"Convert the selected text to upper case (capitals)"_s << true << false;
    // Holding Shift changes the character such a key produces, so the press may arrive as the
    // plain key or as the shifted one. The item therefore carries both: Ctrl+Shift+. is also
    // Ctrl+Shift+>, and in the next row Ctrl+Shift+5 is also Ctrl+Shift+%.
    QTest::newRow("punctuation with Shift has both forms")
        << u"miIndent"_s << u"Paragraph1"_s << u"&Increase Indent"_s
        << QList<KS>{KS(u"Ctrl+Shift+."_s), KS(u"Ctrl+Shift+>"_s)}
        << u"Increase the indenting of the current paragraph"_s << true << false;
    QTest::newRow("digit with Shift has both forms")
        << u"mi15Space"_s << u"Paragraph1"_s << u"1.&5 Line Spacing"_s
        << QList<KS>{KS(u"Ctrl+Shift+5"_s), KS(u"Ctrl+Shift+%"_s)}
        << u"Apply a line spacing of 1.5 to the current or selected paragraphs"_s << true << false;
    QTest::newRow("checked check item")
        << u"miWordWrap"_s << u"View1"_s << u"&Word Wrap"_s << QList<KS>{KS(u"Ctrl+Shift+R"_s)}
        << u"Switch word wrapping on/off (keep it on for word processing)"_s << true << true;
    QTest::newRow("zoom item") << u"N1751"_s << u"miZoom"_s << u"175"_s << QList<KS>{} << QString()
                               << true << false;
    QTest::newRow("toolbar radio")
        << u"miBothToolStack"_s << u"miToolbars"_s << u"&Both Toolbars, Stacked"_s << QList<KS>{}
        << u"Show both toolbars, one on top of the other"_s << true << true;
    QTest::newRow("deep in the reference submenu")
        << u"miResearch"_s << u"miRef"_s << u"I-&tools"_s << QList<KS>{}
        << u"A good staring point for research"_s << true << false;
    QTest::newRow("hidden, page key")
        << u"miFindNextKey"_s << u"Invisible"_s << u"Find Next Key"_s
        << QList<KS>{KS(u"Ctrl+PgDown"_s)} << QString() << true << false;
    QTest::newRow("hidden, escape")
        << u"miFindBar"_s << u"Invisible"_s << u"&Find/Replace Bar"_s << QList<KS>{KS(u"Esc"_s)}
        << u"Switch the Find/Replace bar at the bottom of the window on/off"_s << true << false;
    QTest::newRow("popup item")
        << u"piDict"_s << u"puContext"_s << u"&Dictionary"_s << QList<KS>{}
        << u"Dictionary and thesaurus information for the word under the cursor (requires a thesaurus)"_s
        << true << false;
    QTest::newRow("popup item disabled at start")
        << u"piCopy"_s << u"puContext"_s << u"&Copy"_s << QList<KS>{}
        << u"Copy the selected text to the clipboard"_s << false << false;
    QTest::newRow("pad popup") << u"piPadSelectAll"_s << u"puPad"_s << u"Select &All"_s
                               << QList<KS>{} << u"Select everything in the Pad"_s << true << false;
    QTest::newRow("file list popup")
        << u"puAddtoFav"_s << u"puFile"_s << u"Add to &Favourites"_s << QList<KS>{}
        << u"Add the current file to your \"Favourites\" list"_s << true << false;
    QTest::newRow("clips popup") << u"piClear"_s << u"puClips"_s << u"&Clear current clip"_s
                                 << QList<KS>{} << u"Delete all text from the current clip"_s
                                 << true << false;
}

// Checks the state a control has right after construction: no handler is connected and the window
// is not shown. A row that is disabled here is therefore disabled by the surface itself and not
// because it was left unwired.
void TestCommandSurface::itemsCarryTheirRows() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QString, caption);
    QFETCH(QList<QKeySequence>, shortcuts);
    QFETCH(QString, statusTip);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);

    SurfaceFixture f;
    QAction* action = f.window.findChild<QAction*>(name);
    QVERIFY(action);
    // The lookup by name in the surface and the one through the object tree must lead to the same
    // object. Otherwise a state set through the surface would not reach the item the user sees.
    QCOMPARE(f.surface->action(CommandName::fromRuntime(name)), action);
    QMenu* menu = f.containerOf(action);
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), container);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcuts(), shortcuts);
    QCOMPARE(action->statusTip(), statusTip);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isChecked(), checked);
}

void TestCommandSurface::toolControlsCarryTheirHints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");

    QTest::newRow("first button") << u"sbNew"_s << u"panMainTool"_s << u"New (Ctrl+N)"_s
                                  << u"Create a new file"_s;
    QTest::newRow("long hint") << u"sbFav"_s << u"panMainTool"_s
                               << u"Open Recent / Favourite files (F2)"_s
                               << u"Reopen recently edited documents and/or favourite files"_s;
    QTest::newRow("zoom box") << u"cbZoom"_s << u"panMainTool"_s << u"Zoom (%)"_s
                              << u"Set the zoom percentage for the main document area"_s;
    QTest::newRow("empty tooltip") << u"cbFont"_s << u"panFormatTool"_s << QString()
                                   << u"Change the font of the selected text or current word"_s;
    QTest::newRow("UK key names") << u"sbNumbering"_s << u"panFormatTool"_s
                                  << u"Numbering (Ctrl+#)"_s
                                  << u"Add numbers to the current or selected paragraphs"_s;
    QTest::newRow("Shift first") << u"sbOutdent"_s << u"panFormatTool"_s
                                 << u"Decrease Indent (Shift+Ctrl+,)"_s
                                 << u"Decrease the indenting of the current paragraph"_s;
    QTest::newRow("colour button")
        << u"colBack"_s << u"panFormatTool"_s << u"Background Colour (Ctrl+Alt+B)"_s
        << u"Change the background colour of the selected text or current word"_s;
}

void TestCommandSurface::toolControlsCarryTheirHints() {
    QFETCH(QString, name);
    QFETCH(QString, toolbar);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);

    SurfaceFixture f;
    QWidget* control = f.window.findChild<QWidget*>(name);
    QVERIFY(control);
    // The direct parent is compared, so a control wrapped in a helper widget inside the toolbar
    // would fail here.
    QCOMPARE(control->parentWidget()->objectName(), toolbar);
    QCOMPARE(control->toolTip(), toolTip);
    QCOMPARE(control->statusTip(), statusTip);
    // The window is never shown in this test, so the height of 29 has to hold from construction
    // and cannot come from the first layout on screen.
    QCOMPARE(f.surface->toolbar(CommandName::fromRuntime(toolbar))->height(), 29);
}

// The expected names must be written in the order of the group and not in the order of triggering,
// because the test collects the checked ones by walking the group.
void TestCommandSurface::checkGroupsExcludeEachOther_data() {
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QStringList>("triggered");
    QTest::addColumn<QStringList>("checked");

    const QStringList modes{u"miNormal"_s, u"miScreen"_s, u"miPlay"_s, u"miProse"_s};
    QTest::newRow("modes: another one")
        << modes << QStringList{u"miScreen"_s} << QStringList{u"miScreen"_s};
    // Triggering the checked member of an exclusive group must not uncheck it, or no mode would be
    // left selected. Here miNormal is checked from the start and triggered once more.
    QTest::newRow("modes: the checked one stays")
        << modes << QStringList{u"miNormal"_s} << QStringList{u"miNormal"_s};
    QTest::newRow("modes: two in a row")
        << modes << QStringList{u"miPlay"_s, u"miProse"_s} << QStringList{u"miProse"_s};
    const QStringList toolbars{u"miMainToolOnly"_s, u"miFormatToolOnly"_s, u"miBothToolStack"_s,
                               u"miBothToolOne"_s, u"miNoTool"_s};
    QTest::newRow("toolbar layouts")
        << toolbars << QStringList{u"miNoTool"_s} << QStringList{u"miNoTool"_s};
    const QStringList align{u"sbLeft"_s, u"sbCentre"_s, u"sbRight"_s, u"sbJustify"_s};
    QTest::newRow("alignment buttons")
        << align << QStringList{u"sbCentre"_s} << QStringList{u"sbCentre"_s};
    QTest::newRow("alignment keeps one down")
        << align << QStringList{u"sbLeft"_s} << QStringList{u"sbLeft"_s};
    const QStringList lists{u"sbBullets"_s, u"sbNumbering"_s};
    QTest::newRow("list toggles exclude")
        << lists << QStringList{u"sbBullets"_s, u"sbNumbering"_s} << QStringList{u"sbNumbering"_s};
    // Unlike the modes, this group may have nothing checked. The first trigger puts sbBullets
    // down, the second lifts it again, and the expected list is empty.
    QTest::newRow("list toggles may all be up")
        << lists << QStringList{u"sbBullets"_s, u"sbBullets"_s} << QStringList{};
    const QStringList styles{u"sbBold"_s, u"sbItalic"_s, u"sbUnderline"_s};
    QTest::newRow("style toggles are independent")
        << styles << QStringList{u"sbBold"_s, u"sbItalic"_s, u"sbUnderline"_s} << styles;
    QTest::newRow("a toggle comes up again")
        << styles << QStringList{u"sbBold"_s, u"sbBold"_s} << QStringList{};
}

// Triggers the actions in turn and then reads which of the group are checked. No handler is wired,
// so the result comes from the actions and their groups alone. A disabled action ignores
// trigger(), which means the names used here must be enabled at start.
void TestCommandSurface::checkGroupsExcludeEachOther() {
    QFETCH(QStringList, group);
    QFETCH(QStringList, triggered);
    QFETCH(QStringList, checked);

    SurfaceFixture f;
    for (const QString& name : triggered) {
        f.surface->action(CommandName::fromRuntime(name))->trigger();
    }
    QStringList nowChecked;
    for (const QString& name : group) {
        if (f.surface->action(CommandName::fromRuntime(name))->isChecked()) {
            nowChecked.append(name);
        }
    }
    QCOMPARE(nowChecked, checked);
}

// Keys are given as Qt key codes and not as text, because the code itself is the point: one
// physical press with Shift can arrive under either of two codes. Such pairs, like Key_Greater and
// Key_Period for Ctrl+Shift+., must raise the same handler.
void TestCommandSurface::shortcutsRaiseExactlyTheirHandler_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("handler");

    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+[") << int(Qt::Key_BracketLeft) << ctrl << u"miUpperCaseClick"_s;
    QTest::newRow("Ctrl+]") << int(Qt::Key_BracketRight) << ctrl << u"miLowerCaseClick"_s;
    QTest::newRow("Ctrl+/") << int(Qt::Key_Slash) << ctrl << u"miStrikeOutClick"_s;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << u"miSuperClick"_s;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << u"miSubClick"_s;
    QTest::newRow("Ctrl+.") << int(Qt::Key_Period) << ctrl << u"miBulletsClick"_s;
    QTest::newRow("Ctrl+'") << int(Qt::Key_Apostrophe) << ctrl << u"miNumberingClick"_s;
    QTest::newRow("Ctrl+`") << int(Qt::Key_QuoteLeft) << ctrl << u"miAlphaNumClick"_s;
    QTest::newRow("Ctrl+;") << int(Qt::Key_Semicolon) << ctrl << u"miRomanNumClick"_s;
    QTest::newRow("Ctrl+Shift+. as >") << int(Qt::Key_Greater) << ctrlShift << u"miIndentClick"_s;
    QTest::newRow("Ctrl+Shift+. as .") << int(Qt::Key_Period) << ctrlShift << u"miIndentClick"_s;
    QTest::newRow("Ctrl+Shift+, as <") << int(Qt::Key_Less) << ctrlShift << u"miOutdentClick"_s;
    QTest::newRow("Ctrl+Shift+= as +") << int(Qt::Key_Plus) << ctrlShift << u"miIncTabClick"_s;
    QTest::newRow("Ctrl+Shift+- as _")
        << int(Qt::Key_Underscore) << ctrlShift << u"miDecTabClick"_s;
    QTest::newRow("Ctrl+Shift+] as }")
        << int(Qt::Key_BraceRight) << ctrlShift << u"miNextFileClick"_s;
    QTest::newRow("Ctrl+Shift+] as ]")
        << int(Qt::Key_BracketRight) << ctrlShift << u"miNextFileClick"_s;
    QTest::newRow("Ctrl+Shift+[ as {")
        << int(Qt::Key_BraceLeft) << ctrlShift << u"miPrevFileClick"_s;
    QTest::newRow("Ctrl+Shift+1 as !")
        << int(Qt::Key_Exclam) << ctrlShift << u"miSingleSpaceClick"_s;
    QTest::newRow("Ctrl+Shift+2 as @") << int(Qt::Key_At) << ctrlShift << u"miDoubleSpaceClick"_s;
    // This row and the next use the same letter and differ in Shift alone, so they show that the
    // modifiers are matched exactly and that neither command swallows the other's key.
    QTest::newRow("Ctrl+Shift+N") << int(Qt::Key_N) << ctrlShift << u"miNewTextClick"_s;
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << u"miNewClick"_s;
    QTest::newRow("Ctrl+Alt+3") << int(Qt::Key_3) << (ctrl | Qt::AltModifier) << u"miStyle3Click"_s;
    QTest::newRow("F9 pastes a clip")
        << int(Qt::Key_F9) << Qt::KeyboardModifiers() << u"miPasteClip1Click"_s;
    QTest::newRow("Ctrl+F9 copies to it") << int(Qt::Key_F9) << ctrl << u"miCopyToClip1Click"_s;
    QTest::newRow("Ctrl+F4 closes") << int(Qt::Key_F4) << ctrl << u"miCloseClick"_s;
    // The item and its handler do not share a stem here: the key belongs to the hidden item
    // miFindNextKey, which raises miFindNextClick.
    QTest::newRow("Ctrl+PgDn finds next") << int(Qt::Key_PageDown) << ctrl << u"miFindNextClick"_s;
}

void TestCommandSurface::shortcutsRaiseExactlyTheirHandler() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, handler);

    SurfaceFixture f;
    f.wireAll();
    QVERIFY(f.show());
    QTest::keyClick(&f.window, Qt::Key(key), modifiers);
    // Comparing the whole list catches three failures at once: an ambiguous key, which raises
    // nothing; a wrong handler; and a command that is raised twice for one press.
    QCOMPARE(f.raised, QStringList{handler});
}

// Shortcuts of items in the menu named Invisible have to work although that menu is never opened.
// Next is raised twice and previous once, so repeated presses and the order are covered too, and
// Escape shows that a key without modifiers gets through.
void TestCommandSurface::hiddenMenuWorksWithoutEverShowing() {
    SurfaceFixture f;
    f.wireAll();
    QVERIFY(f.show());
    QMenu* hidden = f.surface->menu(u"Invisible");
    // The spy is set up before the first key press, so even a menu that opened and closed again in
    // between would be counted. The visibility check at the end would miss that.
    QSignalSpy shown(hidden, &QMenu::aboutToShow);

    QTest::keyClick(&f.window, '}', Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&f.window, '}', Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&f.window, '{', Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&f.window, Qt::Key_Escape);

    QCOMPARE(f.raised, (QStringList{u"miNextFileClick"_s, u"miNextFileClick"_s,
                                    u"miPrevFileClick"_s, u"miFindBarClick"_s}));
    QCOMPARE(shown.count(), 0);
    QVERIFY(!hidden->isVisible());
}

// A focused text box gets the chance to claim an editing key before Qt looks for a shortcut. Keys
// listed in the command table have to win over that, while keys the table leaves alone, such as
// Ctrl+A, must still reach the box. Each row gives the handlers raised and the text selected
// afterwards.
void TestCommandSurface::tableKeysWinOverFocusedTextBoxes_data() {
    QTest::addColumn<bool>("inLineEdit");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QStringList>("raised");
    QTest::addColumn<QString>("selectedAfter");

    // The text box starts with "one two" and the caret after "one".
    const QStringList none;
    QTest::newRow("Ctrl+Y justifies, it does not redo")
        << false << QKeySequence(u"Ctrl+Y"_s) << QStringList{u"miJustifyClick"_s} << QString();
    // With the caret after "one", a line edit that took Ctrl+K as delete to the end of the line
    // would be left with "one". The test checks that the text is still "one two".
    QTest::newRow("Ctrl+K in a line edit deletes nothing")
        << true << QKeySequence(u"Ctrl+K"_s) << QStringList{u"miLiveSpellClick"_s} << QString();
    QTest::newRow("Ctrl+Shift+] from an editor") << false << QKeySequence(u"Ctrl+Shift+}"_s)
                                                 << QStringList{u"miNextFileClick"_s} << QString();
    QTest::newRow("Ctrl+A stays with the editor")
        << false << QKeySequence(u"Ctrl+A"_s) << none << u"one two"_s;
    QTest::newRow("Ctrl+A stays with the line edit")
        << true << QKeySequence(u"Ctrl+A"_s) << none << u"one two"_s;
}

void TestCommandSurface::tableKeysWinOverFocusedTextBoxes() {
    QFETCH(bool, inLineEdit);
    QFETCH(QKeySequence, key);
    QFETCH(QStringList, raised);
    QFETCH(QString, selectedAfter);

    SurfaceFixture f;
    // The central widget has no layout, so both boxes keep the places given to them, and the line
    // edit is moved down to keep it clear of the editor's corner. The window takes ownership of
    // the central widget, which in turn owns the two boxes.
    auto* central = new QWidget;
    auto* editor = new QPlainTextEdit(u"one two"_s, central);
    auto* line = new QLineEdit(u"one two"_s, central);
    line->move(0, 200);
    f.window.setCentralWidget(central);
    f.wireAll();
    QVERIFY(f.show());
    // textCursor() gives a copy, so moving it changes nothing on screen until it is set back on
    // the editor.
    QTextCursor caret = editor->textCursor();
    caret.setPosition(3);
    editor->setTextCursor(caret);
    line->setCursorPosition(3);
    QWidget* focus = inLineEdit ? static_cast<QWidget*>(line) : editor;
    focus->setFocus();
    // Focus may arrive only after events have been processed. Sending the key sooner could bypass
    // the very box whose claim on the key is being tested.
    QTRY_VERIFY(focus->hasFocus());

    QTest::keySequence(focus, key);

    QCOMPARE(f.raised, raised);
    QCOMPARE(inLineEdit ? line->selectedText() : editor->textCursor().selectedText(),
             selectedAfter);
    // Both boxes are checked whichever had the focus, so a key that edits the wrong one is noticed
    // too.
    QCOMPARE(line->text(), u"one two"_s);
    QCOMPARE(editor->toPlainText(), u"one two"_s);
}

void TestCommandSurface::statusTextGoesToHintChangedNotTheStatusBar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");

    QTest::newRow("menu item") << u"miSave"_s << u"Save the current file"_s;
    // The tooltip and the status hint of a button are separate texts. What arrives here must be
    // the long part alone, without the short one in front.
    QTest::newRow("tool button: part after the bar") << u"sbSave"_s << u"Save the current file"_s;
    QTest::newRow("tool button with other words") << u"sbFind"_s << u"Find (and replace) text"_s;
    QTest::newRow("popup item") << u"piWordCount"_s
                                << u"Count the number of words in the selection or current file"_s;
    QTest::newRow("hidden item") << u"miJump"_s
                                 << u"Jump between main edit window and Pad, and vice versa"_s;
}

void TestCommandSurface::statusTextGoesToHintChangedNotTheStatusBar() {
    QFETCH(QString, name);
    QFETCH(QString, hint);

    SurfaceFixture f;
    // Asking for the status bar creates it if the window has none. It has to exist for this test,
    // since a main window would by default show status tips there, and the final check proves that
    // the surface takes them first.
    QStatusBar* bar = f.window.statusBar();
    QSignalSpy hints(f.surface, &CommandSurface::hintChanged);
    // Called without a target, this sends the status tip event to the action's parent and returns
    // true if an event was sent. Delivery is direct, so the spy can be read on the next line
    // without waiting.
    QVERIFY(f.surface->action(CommandName::fromRuntime(name))->showStatusText());
    QCOMPARE(hints.count(), 1);
    QCOMPARE(hints.at(0).at(0).toString(), hint);
    QVERIFY(bar->currentMessage().isEmpty());
}

void TestCommandSurface::hoveringAToolButtonShowsItsLongHint() {
    SurfaceFixture f;
    QVERIFY(f.show());
    QSignalSpy hints(f.surface, &CommandSurface::hintChanged);
    auto* button = f.window.findChild<QToolButton*>(u"sbPrint"_s);
    QTest::mouseMove(button, button->rect().center());
    // The hint follows from mouse events that are handled later, so the test polls instead of
    // comparing at once.
    QTRY_VERIFY(!hints.isEmpty());
    QCOMPARE(hints.last().at(0).toString(), u"Print the current file"_s);
    QCOMPARE(button->toolTip(), u"Print (Ctrl+P)"_s);

    auto* zoom = f.window.findChild<QComboBox*>(u"cbZoom"_s);
    QTest::mouseMove(zoom, zoom->rect().center());
    // The log still holds the button's hint, and leaving the button may add more entries, so the
    // last one is polled until it is the text of the zoom box.
    QTRY_COMPARE(hints.last().at(0).toString(),
                 u"Set the zoom percentage for the main document area"_s);
    QVERIFY(f.window.statusBar()->currentMessage().isEmpty());
}

void TestCommandSurface::highlightingAMenuItemShowsItsHint() {
    SurfaceFixture f;
    QVERIFY(f.show());
    QSignalSpy hints(f.surface, &CommandSurface::hintChanged);
    const QList<std::pair<QString, QString>> items{{u"File1"_s, u"miOpen"_s},
                                                   {u"puContext"_s, u"piPaste"_s}};
    for (const auto& [menuName, itemName] : items) {
        QMenu* menu = f.surface->menu(CommandName::fromRuntime(menuName));
        menu->popup(f.window.mapToGlobal(QPoint(40, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* item = f.surface->action(CommandName::fromRuntime(itemName));
        QVERIFY(!item->statusTip().isEmpty());
        menu->setActiveAction(item);
        // The expression is evaluated again on each poll and may run before a hint has come. The
        // test for an empty list keeps last() from being called on it.
        QTRY_COMPARE(hints.isEmpty() ? QString() : hints.last().at(0).toString(),
                     item->statusTip());
        // An open popup grabs the mouse and keyboard, so it is closed before the next menu opens
        // and before the click on the menu bar below.
        menu->close();
    }

    QMenuBar* bar = f.window.menuBar();
    QAction* edit = f.surface->action(u"Edit1");
    // Clicks the middle of the title as the bar has laid it out. The expected hint is that of the
    // Edit title itself, since no item inside the menu is highlighted yet.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
    QTRY_COMPARE(hints.last().at(0).toString(), u"Actions to edit the text"_s);
    f.surface->menu(u"Edit1")->close();
}

void TestCommandSurface::hintsOfTheWindowsOwnDialogsComeToo_data() {
    QTest::addColumn<bool>("ownedByTheWindow");
    QTest::addColumn<bool>("fromAPopup");
    QTest::newRow("a control of the window's dialog") << true << false;
    QTest::newRow("an item of a popup of the window's dialog") << true << true;
    QTest::newRow("a control of a window of its own") << false << false;
    QTest::newRow("an item of a popup of a window of its own") << false << true;
}

// Status tips from dialogs the window owns must come out through hintChanged, and tips from
// unrelated top-level windows must not. The dialog's parent is the one thing that differs between
// the two cases, and none of the windows needs to be shown because the events are sent directly.
void TestCommandSurface::hintsOfTheWindowsOwnDialogsComeToo() {
    QFETCH(bool, ownedByTheWindow);
    QFETCH(bool, fromAPopup);

    SurfaceFixture f;
    // The dialog lives on the stack although it may have a parent. It is declared after the
    // fixture and so destroyed before it, which takes it off the window's list of children; the
    // other way round the window would try to delete it.
    QDialog dialog(ownedByTheWindow ? &f.window : nullptr);
    auto* box = new QLineEdit(&dialog);
    auto* popup = new QMenu(&dialog);
    QAction* item = popup->addAction(u"&Open File(s)"_s);
    item->setStatusTip(u"Open all selected files"_s);
    QSignalSpy hints(f.surface, &CommandSurface::hintChanged);

    if (fromAPopup) {
        // The popup is passed as the target, so the tip starts there and has to find its way up
        // through the dialog.
        QVERIFY(item->showStatusText(popup));
    } else {
        QStatusTipEvent tip(u"Open all selected files"_s);
        QCoreApplication::sendEvent(box, &tip);
    }
    QCOMPARE(hints.count(), ownedByTheWindow ? 1 : 0);
    if (ownedByTheWindow) {
        QCOMPARE(hints.at(0).at(0).toString(), u"Open all selected files"_s);
    }
}

// disableUnwired has to come after all the connectHandler calls, because it decides by what is
// connected at that moment. Five handlers are wired here and the rest of the commands serve as the
// unwired ones.
void TestCommandSurface::unwiredCommandsAreDisabled() {
    SurfaceFixture f;
    int news = 0;
    QVERIFY(f.surface->connectHandler(u"miNewClick", [&] { ++news; }));
    QVERIFY(f.surface->connectHandler(u"miSaveClick", [] {}));
    QVERIFY(f.surface->connectHandler(u"miCutClick", [] {}));
    QVERIFY(f.surface->connectHandler(u"cbZoomClick", [] {}));
    QVERIFY(f.surface->connectHandler(u"miTextColourClick", [] {}));
    f.surface->disableUnwired();

    // Names are looked up as an action first. Where there is none, the widget of that name answers
    // instead, so menu items, buttons and boxes can be checked through one function.
    const auto enabled = [&](const QString& name) {
        if (QAction* action = f.surface->action(CommandName::fromRuntime(name))) {
            return action->isEnabled();
        }
        return f.surface->control(CommandName::fromRuntime(name))->isEnabled();
    };
    // Wired, and every twin of the command with it.
    QVERIFY(enabled(u"miNew"_s));
    QVERIFY(enabled(u"sbNew"_s));
    // Twins share a handler but not a starting state: this item of the pad popup is enabled, while
    // miCut, which runs the same command, is still disabled below.
    QVERIFY(enabled(u"piPadCut"_s));
    QVERIFY(enabled(u"cbZoom"_s));
    QVERIFY(enabled(u"colText"_s));
    QVERIFY(enabled(u"miTextColour"_s));
    // Wired but disabled until the command-state refresh says otherwise.
    for (const QString& name : {u"miSave"_s, u"sbSave"_s, u"miCut"_s, u"piCut"_s, u"sbCut"_s}) {
        QVERIFY2(!enabled(name), qPrintable(name));
    }
    // Not wired: visible but unusable.
    for (const QString& name : {u"miOpen"_s, u"sbOpen"_s, u"miNextFile"_s, u"piClear"_s, u"N501"_s,
                                u"cbFont"_s, u"cbPoint"_s, u"colBack"_s}) {
        QVERIFY2(!enabled(name), qPrintable(name));
    }
    // A submenu has no command of its own.
    QVERIFY(enabled(u"miCase"_s));

    // The button and the menu item both reach the one miNewClick lambda, giving a count of 2.
    // Triggering miOpen does nothing because a disabled action ignores it.
    f.surface->action(u"sbNew")->trigger();
    f.surface->action(u"miNew")->trigger();
    f.surface->action(u"miOpen")->trigger();
    QCOMPARE(news, 2);
}

void TestCommandSurface::askedStateHoldsForWhatCanRun_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("canBeEnabled");
    QTest::newRow("a wired command") << u"miNew"_s << true;
    QTest::newRow("a submenu, which runs nothing itself") << u"miCase"_s << true;
    QTest::newRow("a command never wired") << u"miOpen"_s << false;
}

// After disableUnwired, a request to enable a control is granted only if the control can do
// something. The request to disable comes first, so that for the wired command and the submenu the
// later enabled state is a real change and not just left over from the start.
void TestCommandSurface::askedStateHoldsForWhatCanRun() {
    QFETCH(QString, name);
    QFETCH(bool, canBeEnabled);
    SurfaceFixture f;
    QVERIFY(f.surface->connectHandler(u"miNewClick", [] {}));
    f.surface->disableUnwired();
    QAction* action = f.surface->action(CommandName::fromRuntime(name));

    f.surface->setControlEnabled(CommandName::fromRuntime(name), false);
    QVERIFY(!action->isEnabled());
    f.surface->setControlEnabled(CommandName::fromRuntime(name), true);
    QCOMPARE(action->isEnabled(), canBeEnabled);
}

void TestCommandSurface::unknownHandlerIsReported() {
    SurfaceFixture f;
    // The expected warning has to be announced before the call that causes it. Qt Test also fails
    // the test if the message never appears, so this line checks the exact wording as well as
    // keeping it out of the output. The name must stay misspelt, as miNewClick is a real handler.
    QTest::ignoreMessage(QtWarningMsg, "CommandSurface: no control raises the handler miNewClik");
    // A misspelt literal does not build; a name made at run time is checked
    // where it is used.
    QVERIFY(!f.surface->connectHandler(CommandName::fromRuntime(u"miNewClik"), [] {}));
}

// All zoom items raise the one handler miChangeZoom, so the callback takes the name of the item
// that was triggered. connectHandler accepts this form besides the one without parameters that
// wireAll uses.
void TestCommandSurface::sharedZoomHandlerLearnsWhichItem() {
    SurfaceFixture f;
    QStringList items;
    QVERIFY(f.surface->connectHandler(u"miChangeZoom",
                                      [&](const QString& name) { items.append(name); }));
    f.surface->action(u"N1751")->trigger();
    f.surface->action(u"N501")->trigger();
    QCOMPARE(items, (QStringList{u"N1751"_s, u"N501"_s}));
}

void TestCommandSurface::boxesStartAsListed() {
    SurfaceFixture f;
    auto* zoom = f.window.findChild<QComboBox*>(u"cbZoom"_s);
    QVERIFY(zoom && zoom->isEditable());
    QCOMPARE(zoom->currentText(), u"100"_s);
    // The limit of 16 is above the 15 entries, so the whole list opens without scrolling. The size
    // box below has the same slack, with 20 rows for 17 entries.
    QCOMPARE(zoom->maxVisibleItems(), 16);
    QCOMPARE(zoom->count(), 15);
    QCOMPARE(zoom->itemText(0), u"50"_s);
    // Samples from the start, the middle and the end, together with the count, reveal an entry
    // that was dropped or moved without repeating the full list.
    QCOMPARE(zoom->itemText(11), u"175"_s);
    QCOMPARE(zoom->itemText(14), u"300"_s);

    auto* size = f.window.findChild<QComboBox*>(u"cbPoint"_s);
    QVERIFY(size && size->isEditable());
    QCOMPARE(size->currentText(), u"12"_s);
    QCOMPARE(size->maxVisibleItems(), 20);
    QCOMPARE(size->count(), 17);
    QCOMPARE(size->itemText(0), u"6"_s);
    QCOMPARE(size->itemText(16), u"72"_s);

    QVERIFY(f.window.findChild<QFontComboBox*>(u"cbFont"_s));
    QCOMPARE(f.window.findChild<ColorButton*>(u"colText"_s)->activeColor(), QColor(Qt::red));
    QCOMPARE(f.window.findChild<ColorButton*>(u"colBack"_s)->activeColor(), QColor(Qt::yellow));
}

void TestCommandSurface::boxesRaiseTheirHandlerOncePerEntry_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");

    QTest::newRow("zoom, one of the items") << u"cbZoom"_s << u"150"_s;
    QTest::newRow("zoom, a number of one's own") << u"cbZoom"_s << u"137"_s;
    QTest::newRow("size, one of the items") << u"cbPoint"_s << u"14"_s;
    QTest::newRow("size, a number of one's own") << u"cbPoint"_s << u"15"_s;
}

// An editable combo box can report one press of Return in two ways, as a finished edit and as the
// choice of a matching item. The handler must be raised once in either case, whether the number is
// in the list, like 150, or not, like 137.
void TestCommandSurface::boxesRaiseTheirHandlerOncePerEntry() {
    QFETCH(QString, box);
    QFETCH(QString, typed);

    SurfaceFixture f;
    f.wireAll();
    QVERIFY(f.show());
    auto* combo = f.window.findChild<QComboBox*>(box);
    const int items = combo->count();
    combo->setFocus();
    // Selecting the old text makes the typed digits replace it. Without this, typing 137 would add
    // to the 100 already in the box.
    combo->lineEdit()->selectAll();
    // Keys go to the box, which hands them to its line edit, as typing does.
    QTest::keyClicks(combo, typed);
    QTest::keyClick(combo, Qt::Key_Return);

    QCOMPARE(f.raised, QStringList{box + u"Click"_s});
    QCOMPARE(combo->currentText(), typed);
    // By default an editable combo box adds an unknown entry to its list on Return. The unchanged
    // count shows that 137 was used without being stored.
    QCOMPARE(combo->count(), items);

    f.raised.clear();
    // Emitting the signal by hand stands for picking an entry from the list with the mouse. Index
    // 3 exists in both boxes, which have 15 and 17 entries.
    Q_EMIT combo->activated(3);
    QCOMPARE(f.raised, QStringList{box + u"Click"_s});
}

void TestCommandSurface::busyDisablesMenusShortcutsAndToolbars() {
    SurfaceFixture f;
    f.wireAll();
    QVERIFY(f.show());
    const QStringList menus{u"File1"_s, u"Mode1"_s,      u"Edit1"_s,  u"Search1"_s, u"View1"_s,
                            u"Text1"_s, u"Paragraph1"_s, u"Tools1"_s, u"Help1"_s};
    f.surface->setBusy(true);
    for (const QString& name : menus) {
        QVERIFY2(!f.surface->menu(CommandName::fromRuntime(name))->menuAction()->isEnabled(),
                 qPrintable(name));
    }
    QVERIFY(!f.surface->toolbar(u"panMainTool")->isEnabled());
    QVERIFY(!f.surface->toolbar(u"panFormatTool")->isEnabled());
    // A widget counts as disabled when its parent is, so this shows that disabling the toolbar
    // reaches the buttons on it.
    QVERIFY(!f.window.findChild<QToolButton*>(u"sbBold"_s)->isEnabled());

    // A second long run cannot start from the keyboard; the hidden menu still works.
    QTest::keyClick(&f.window, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&f.window, '}', Qt::ControlModifier | Qt::ShiftModifier);
    // Three keys were pressed and one handler is expected: Ctrl+W and Ctrl+N belong to menus that
    // are disabled now, while the key for the next file belongs to the hidden one.
    QCOMPARE(f.raised, QStringList{u"miNextFileClick"_s});

    f.surface->setBusy(false);
    for (const QString& name : menus) {
        QVERIFY2(f.surface->menu(CommandName::fromRuntime(name))->menuAction()->isEnabled(),
                 qPrintable(name));
    }
    QVERIFY(f.surface->toolbar(u"panMainTool")->isEnabled());
    QVERIFY(f.surface->toolbar(u"panFormatTool")->isEnabled());
    QVERIFY(f.window.findChild<QToolButton*>(u"sbBold"_s)->isEnabled());
    // What was disabled before stays so.
    QVERIFY(!f.window.findChild<QToolButton*>(u"sbSave"_s)->isEnabled());
    // The log is not cleared after the busy phase, so the last entry is compared. It can be
    // miNewClick only if this second press of Ctrl+N got through.
    QTest::keyClick(&f.window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.raised.last(), u"miNewClick"_s);
}

void TestCommandSurface::everyToolButtonHasAVisibleGlyph() {
    SurfaceFixture f;
    QStringList blank;
    // Renders the icon at 16 by 16 and looks for one pixel that is more than about half opaque. A
    // missing picture gives an empty image of height 0, so the loops do not run and the answer is
    // false, the same as for a fully transparent one.
    const auto visible = [](const QIcon& icon) {
        const QImage image = icon.pixmap(16, 16).toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 128) {
                    return true;
                }
            }
        }
        return false;
    };
    // Collects the failures and reports them together at the end, so one run lists all blank icons
    // instead of stopping at the first.
    for (const CommandRow& row : CommandTable::rows()) {
        if (row.kind != CommandKind::Button && row.kind != CommandKind::ColourButton) {
            continue;
        }
        const QString name = row.name.toString();
        // The bundled picture must stand on its own where no theme has one.
        if (!visible(QIcon(u":/icons/"_s + name + u".svg"_s))) {
            blank.append(name + u" (bundled)"_s);
        }
        auto* button = f.window.findChild<QToolButton*>(name);
        // Checks the icon the button really uses, which may differ from the bundled one tested
        // above. The null check comes first, so a button that does not exist is reported by name
        // instead of crashing the test.
        if (!button || !visible(button->icon())) {
            blank.append(name);
        }
    }
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(u", "_s)));
}

void TestCommandSurface::colourButtonPicksFromItsPalette() {
    ColorButton button;
    button.setActiveColor(Qt::red);
    QSignalSpy picked(&button, &ColorButton::colorPicked);
    QSignalSpy face(&button, &ColorButton::faceClicked);

    // Swatches are named after their colour in hexadecimal, red, green and blue in turn, so 0000ff
    // is pure blue. The button starts out red to make the change visible.
    auto* blue = button.menu()->findChild<QToolButton*>(u"swatch0000ff"_s);
    QVERIFY(blue);
    blue->click();
    QCOMPARE(button.activeColor(), QColor(Qt::blue));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).value<QColor>(), QColor(Qt::blue));

    button.menu()->findChild<QAction*>(u"actDefaultColor"_s)->trigger();
    // The default colour is represented by an invalid QColor, both in activeColor() and in the
    // signal. Code that receives colorPicked therefore has to test isValid() before using the
    // value.
    QVERIFY(!button.activeColor().isValid());
    QCOMPARE(picked.count(), 2);
    QVERIFY(!picked.at(1).at(0).value<QColor>().isValid());

    // Choosing from the palette and clicking the face are separate events. Two picks leave the
    // face count at 0, and the click that follows raises it to 1 without adding a third pick.
    QCOMPARE(face.count(), 0);
    button.click();
    QCOMPARE(face.count(), 1);
    QCOMPARE(picked.count(), 2);
}

// Both the button and the menu item miTextColour apply the button's current colour. The face click
// applies the initial red, choosing a swatch applies blue at once, and the menu item applies blue
// again. The handler reads activeColor() while it runs, so the new colour has to be stored before
// the handler is raised.
void TestCommandSurface::colourButtonsApplyTheirColour() {
    SurfaceFixture f;
    auto* text = f.window.findChild<ColorButton*>(u"colText"_s);
    QList<QColor> applied;
    f.surface->connectHandler(u"miTextColourClick", [&] { applied.append(text->activeColor()); });
    int background = 0;
    f.surface->connectHandler(u"miBackColourClick", [&] { ++background; });

    text->click();
    text->menu()->findChild<QToolButton*>(u"swatch0000ff"_s)->click();
    f.surface->action(u"miTextColour")->trigger();

    QCOMPARE(applied, (QList<QColor>{Qt::red, Qt::blue, Qt::blue}));
    // The background button has its own handler, which must stay silent while the text colour is
    // used.
    QCOMPARE(background, 0);
}

void TestCommandSurface::colourButtonOffersOtherColoursOnlyWhenHeard() {
    ColorButton button;
    QAction* other = button.menu()->findChild<QAction*>(u"actOtherColors"_s);
    QVERIFY(other);
    QCOMPARE(other->text(), u"&Other colors..."_s);

    // The entry's state is worked out when the menu is about to open, so the signal is emitted by
    // hand instead of showing a popup. Nothing is connected to otherColorsRequested yet, and the
    // entry has to be disabled.
    Q_EMIT button.menu()->aboutToShow();
    QVERIFY(!other->isEnabled());

    int asked = 0;
    connect(&button, &ColorButton::otherColorsRequested, this, [&] { ++asked; });
    // Connecting a listener does not have to change the entry by itself; the next opening of the
    // menu does. That is why the signal is emitted again before the state is checked.
    Q_EMIT button.menu()->aboutToShow();
    QVERIFY(other->isEnabled());
    // A disabled action would ignore the trigger, so the count of 1 confirms both that the entry
    // is usable and that it reaches the listener.
    other->trigger();
    QCOMPARE(asked, 1);
}

// The test class is declared with Q_OBJECT in a source file, so the generated moc code has to be
// included below, after the class. Without it the meta-object and the list of test slots would be
// missing and the program would not link.
QUILLSTONE_TEST_MAIN(TestCommandSurface)
#include "tst_commandsurface.moc"
