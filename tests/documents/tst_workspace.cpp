/*
 * Drives a Workspace over a tab widget and a notes stack and checks the slots, widgets and signals
 * that come out of it. A Fixture per test turns the workspace's signals into one list of strings,
 * so comparing that list exactly proves which signals went out and in what order. Tests therefore
 * clear the log once their set-up is done, or count the set-up in. Those that look at the focus or
 * send mouse and menu events show the window first, because Qt gives no widget the focus in a
 * window that is not active. A slot index is expected to match the tab index at all times, with
 * the notes panel of the current slot on show.
 */
#include "core/SettingsStore.h"
#include "documents/Workspace.h"
#include "richedit/RichEdit.h"
#include "richedit/StreamFormat.h"
#include "TestMain.h"

#include <memory>
#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A shown window with the document tabs and the Pad panel, the workspace
// over them, and a log of everything the workspace tells the rest of the
// program, in the order it does so.
struct Fixture {
    // Members are built in the order declared, and settings asks the folder for its path, so the
    // folder has to come first. It is also removed last, after the settings object has gone. A new
    // folder per Fixture means a test starts with nothing stored.
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(u"settings.ini"_s)};
    QWidget window;
    // Created without a parent; the layout in the constructor gives both widgets to the window,
    // which deletes them.
    QTabWidget* pcDoc = new QTabWidget;
    QStackedWidget* panPad = new QStackedWidget;
    // Stands after the window and the two widgets, so it is built once they exist and destroyed
    // before the window deletes them.
    Workspace workspace{pcDoc, panPad, settings};
    QStringList log;

    // The signals are connected before any slot exists, so the first newSlot() of a test is logged
    // in full. The entries are plain words with the argument appended, such as "created 0" or
    // "caption <Untitled>", and the tests compare them literally.
    Fixture() {
        auto* layout = new QHBoxLayout(&window);
        // Adding a widget to the window's layout makes the window its parent. The factors 3 and 1
        // give the tabs about three quarters of the width, which the multi-line tab test depends
        // on.
        layout->addWidget(pcDoc, 3);
        layout->addWidget(panPad, 1);
        window.resize(900, 600);
        QObject::connect(&workspace, &Workspace::slotCreated, &window,
                         [this](int index) { log << u"created %1"_s.arg(index); });
        QObject::connect(&workspace, &Workspace::captionFileChanged, &window,
                         [this](const QString& caption) { log << u"caption "_s + caption; });
        QObject::connect(&workspace, &Workspace::formatControlsEnabled, &window,
                         [this](bool rtf) { log << (rtf ? u"format on"_s : u"format off"_s); });
        QObject::connect(&workspace, &Workspace::padZoomRequested, &window,
                         [this](int index) { log << u"pad zoom %1"_s.arg(index); });
        QObject::connect(&workspace, &Workspace::refreshRequested, &window,
                         [this] { log << u"refresh"_s; });
    }

    // Returns false when the window does not become active in time, so callers wrap it in QVERIFY.
    // Without an active window QApplication::focusWidget() would be null and the focus checks
    // would fail for the wrong reason.
    bool show() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Documents named after files in a folder, each with its text and notes,
    // the first current.
    void openNamed(const QStringList& names) {
        // The texts carry the file name, "Text of a.rtf" and "Notes on a.rtf", so a test can tell
        // whose widgets ended up at an index after slots have moved.
        for (const QString& name : names) {
            // A new slot becomes the current one, which is how its index is found on the next
            // line.
            workspace.newSlot();
            const int index = workspace.currentSlot();
            workspace.setFileName(index, pathOf(name));
            workspace.slot(index).editor->setPlainText(u"Text of "_s + name);
            workspace.slot(index).pad->setPlainText(u"Notes on "_s + name);
        }
        // Activated before the log is cleared, so that a test starts on slot 0 with an empty log
        // whatever the set-up reported.
        workspace.activateSlot(0);
        log.clear();
    }

    // Gives "/home/writer/novel/a.rtf" for "a.rtf". No test creates such a file; the path serves
    // as a name. Static, so expected captions can be built from the same rule without a Fixture at
    // hand.
    static QString pathOf(const QString& name) { return u"/home/writer/novel/"_s + name; }

    // Takes what follows the last slash of each document's path, in slot order. It reads the
    // documents and not the tabs, so an untitled document gives an empty string and an ampersand
    // stays single.
    QStringList fileNames() const {
        QStringList names;
        for (int index = 0; index < workspace.slotCount(); ++index)
            names << workspace.slot(index).document->fileName().section(u'/', -1);
        return names;
    }

    // Sends the event straight to the tab bar, so its handler has finished when this returns. The
    // position is the middle of the given tab even for the keyboard reason, which lets a test show
    // that a keyboard menu ignores where the pointer is.
    void rightClickTab(int tab, QContextMenuEvent::Reason reason) {
        QTabBar* bar = pcDoc->tabBar();
        const QPoint position = bar->tabRect(tab).center();
        QContextMenuEvent event(reason, position, bar->mapToGlobal(position));
        QCoreApplication::sendEvent(bar, &event);
    }
};

// Objects released with deleteLater() wait for the event loop, which a test function does not
// return to by itself. Sending the deferred deletions by hand, for all receivers, lets a QPointer
// be checked for null right after.
void deletePendingWidgets() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// QtTest runs the private slots in the order declared, initTestCase() once before the rest. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
class TestWorkspace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newSlotCreatesUntitledRtfDocument();
    void editorFontComesFromSettings_data();
    void editorFontComesFromSettings();
    void editorFontIsReadAtEachCreation();
    void newAtTheLimitChangesNothing();
    void newAfterPlainTextEnablesFormatting();

    void closingPacksTheSlots_data();
    void closingPacksTheSlots();
    void closingTheOnlyDocumentLeavesNewUntitled();
    void destroyingAllSlotsLeavesNone();
    void theDocumentOwnsTheTextItsEditorShows();

    void nextAndPreviousWrapAround_data();
    void nextAndPreviousWrapAround();
    void userTabClickSwitchesButCodeDoesNot();
    void inactiveTabsAreGrey();

    void tabMenuActivatesTabUnderPointerFirst_data();
    void tabMenuActivatesTabUnderPointerFirst();
    void tabMenuClosesTheRightClickedTab();
    void editorMenusPopUpWhenSet();

    void formatControlsFollowTheKind_data();
    void formatControlsFollowTheKind();
    void captionsShowPathAndTabShowsName_data();
    void captionsShowPathAndTabShowsName();
    void modifiedMarkerSwitchesTabImage();
    void zoomAppliesToEveryDocument_data();
    void zoomAppliesToEveryDocument();
    void multiLineTabsKeepEveryTabInView();
};

void TestWorkspace::initTestCase() {
    // Moves the writable standard locations to separate test folders, so that anything looked up
    // there stays clear of the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

void TestWorkspace::newSlotCreatesUntitledRtfDocument() {
    Fixture f;
    QVERIFY(f.show());
    QVERIFY(f.workspace.newSlot());

    QCOMPARE(f.workspace.slotCount(), 1);
    QCOMPARE(f.workspace.currentSlot(), 0);
    QCOMPARE(f.pcDoc->count(), 1);
    QCOMPARE(f.pcDoc->tabText(0), u"<Untitled>"_s);
    QVERIFY(f.workspace.slot(0).document->fileName().isEmpty());
    QVERIFY(!f.workspace.modifiedMarker(0));
    // The comparison is exact: the slot is announced first, then the controls and the caption
    // follow the new document, and the refresh comes last, when the slot is complete. One signal
    // more or in another place fails the test.
    QCOMPARE(f.log, (QStringList{u"created 0"_s, u"format on"_s, u"caption <Untitled>"_s,
                                 u"pad zoom 0"_s, u"refresh"_s}));

    // The editor sits inside a sheet and the sheet is the tab's page, so code that looks for the
    // editor through the tab widget has to go through the slot or the sheet.
    const RichEdit* editor = f.workspace.slot(0).editor;
    QCOMPARE(editor->parentWidget(), f.workspace.slot(0).sheet);
    QCOMPARE(f.pcDoc->widget(0), f.workspace.slot(0).sheet);
    QCOMPARE(editor->inputFormat(), StreamFormat::Rtf);
    QCOMPARE(editor->outputFormat(), StreamFormat::Rtf);
    QVERIFY(!editor->autoUrlDetect());
    QVERIFY(!editor->hideSelection());
    // With this off, the Tab key puts a tab into the text instead of moving the focus to the next
    // widget.
    QVERIFY(!editor->tabChangesFocus());
    QCOMPARE(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // The notes differ from the main editor on purpose of the test: plain text in and out,
    // addresses detected, and Arial 8 where the editor would start with Times New Roman 12.
    const RichEdit* pad = f.workspace.slot(0).pad;
    QCOMPARE(f.panPad->currentWidget(), pad);
    QCOMPARE(pad->inputFormat(), StreamFormat::Text);
    QCOMPARE(pad->outputFormat(), StreamFormat::Text);
    QVERIFY(pad->autoUrlDetect());
    QVERIFY(!pad->hideSelection());
    QVERIFY(!pad->tabChangesFocus());
    QCOMPARE(pad->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(pad->font().family(), u"Arial"_s);
    QCOMPARE(pad->font().pointSize(), 8);
}

void TestWorkspace::editorFontComesFromSettings_data() {
    // The size is a string column because some rows hold text that is no number. A null string
    // means that the key is not written at all.
    QTest::addColumn<QString>("storedFont");
    QTest::addColumn<QString>("storedPoints");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::newRow("absent") << QString() << QString() << u"Times New Roman"_s << 12;
    QTest::newRow("stored") << u"Courier New"_s << u"14"_s << u"Courier New"_s << 14;
    // Name and size fall back separately: the stored Georgia is kept while "big" turns into the
    // default 12.
    QTest::newRow("size not a number") << u"Georgia"_s << u"big"_s << u"Georgia"_s << 12;
    // Two spaces are a stored value, not a missing one, so the name has to be trimmed before it is
    // judged empty. Zero parses as a number but is no usable size.
    QTest::newRow("blank name, size zero") << u"  "_s << u"0"_s << u"Times New Roman"_s << 12;
    QTest::newRow("negative size") << u"Georgia"_s << u"-3"_s << u"Georgia"_s << 12;
    // 99999 parses as a positive number, so this row needs an upper bound and not just a
    // successful conversion.
    QTest::newRow("size beyond any font") << u"Georgia"_s << u"99999"_s << u"Georgia"_s << 12;
}

void TestWorkspace::editorFontComesFromSettings() {
    QFETCH(QString, storedFont);
    QFETCH(QString, storedPoints);
    QFETCH(QString, family);
    QFETCH(int, points);
    Fixture f;
    // Tests for null and not for empty, so that the row with absent values leaves the settings
    // untouched while a blank name is still written.
    if (!storedFont.isNull())
        f.settings.writeString(QString(), u"rtf_font"_s, storedFont);
    // The keys are spelled rtf_font and RTF_POINT here but RTF_Font and RTF_Point in the next
    // test. Both reach the editor, so the lookup must not depend on letter case.
    if (!storedPoints.isNull())
        f.settings.writeString(QString(), u"RTF_POINT"_s, storedPoints);
    f.workspace.newSlot();

    const RichEdit* editor = f.workspace.currentEditor();
    QCOMPARE(editor->font().family(), family);
    QCOMPARE(editor->font().pointSize(), points);
    // What is typed into an empty document takes the document's font.
    QCOMPARE(editor->document()->defaultFont().family(), family);
    QCOMPARE(editor->document()->defaultFont().pointSize(), points);
}

// The first slot is made with nothing stored, the second after a font has been stored. The second
// takes the new font and the first keeps its own, so the settings are neither read once at the
// start nor pushed into open documents.
void TestWorkspace::editorFontIsReadAtEachCreation() {
    Fixture f;
    f.workspace.newSlot();
    f.settings.writeString(QString(), u"RTF_Font"_s, u"Courier New"_s);
    f.settings.writeInteger(QString(), u"RTF_Point"_s, 10);
    f.workspace.newSlot();

    QCOMPARE(f.workspace.slot(0).editor->font().family(), u"Times New Roman"_s);
    QCOMPARE(f.workspace.slot(1).editor->font().family(), u"Courier New"_s);
    QCOMPARE(f.workspace.slot(1).editor->font().pointSize(), 10);
}

void TestWorkspace::newAtTheLimitChangesNothing() {
    Fixture f;
    QVERIFY(f.show());
    for (int index = 0; index < Workspace::MaxDocuments; ++index)
        QVERIFY(f.workspace.newSlot());
    // The last slot created would be current anyway; choosing another shows that a refused call
    // leaves the choice alone. MaxDocuments has to be above 41 for this index to exist.
    f.workspace.activateSlot(41);
    f.workspace.setFileName(41, Fixture::pathOf(u"Draft.rtf"_s));
    f.workspace.currentEditor()->setPlainText(u"The current document"_s);
    // Filling the workspace has logged a great deal; from here the log holds just what the two
    // refused calls report, which must be nothing.
    f.log.clear();

    QVERIFY(!f.workspace.newSlot());
    // The limit is checked at both entrances: the controls cannot be created directly past it
    // either.
    QVERIFY(!f.workspace.createSlotControls());

    QCOMPARE(f.workspace.slotCount(), Workspace::MaxDocuments);
    QCOMPARE(f.pcDoc->count(), Workspace::MaxDocuments);
    QCOMPARE(f.panPad->count(), Workspace::MaxDocuments);
    QCOMPARE(f.workspace.currentSlot(), 41);
    QCOMPARE(f.pcDoc->currentIndex(), 41);
    QCOMPARE(f.workspace.currentEditor()->toPlainText(), u"The current document"_s);
    QCOMPARE(f.workspace.slot(41).document->fileName(), Fixture::pathOf(u"Draft.rtf"_s));
    QVERIFY(f.log.isEmpty());
}

void TestWorkspace::newAfterPlainTextEnablesFormatting() {
    Fixture f;
    f.workspace.newSlot();
    f.workspace.setKind(f.workspace.currentSlot(), StreamFormat::Text);
    // Called by hand, because the controls have to be known to be off before the next document is
    // created.
    f.workspace.updateFormatControls();
    QCOMPARE(f.log.last(), u"format off"_s);

    f.workspace.newSlot();
    QVERIFY(f.workspace.currentIsRtf());
    QVERIFY(f.log.contains(u"format on"_s));
    // The first newSlot() has already logged a "format on" at index 1, so finding one proves
    // nothing about the second document. Comparing the last positions shows that the controls came
    // on again after they went off.
    QVERIFY(f.log.lastIndexOf(u"format on"_s) > f.log.lastIndexOf(u"format off"_s));
}

void TestWorkspace::closingPacksTheSlots_data() {
    QTest::addColumn<int>("closing");
    QTest::addColumn<QStringList>("remaining");
    // The current index stays where it was unless it would lie past the end. Closing 0 leaves 0
    // and closing 1 leaves 1, now the third document; closing 2 of three gives 1, the last index
    // left.
    QTest::addColumn<int>("current");
    const QString a = u"a.rtf"_s;
    const QString b = u"b.txt"_s;
    const QString c = u"c.rtf"_s;
    QTest::newRow("first") << 0 << QStringList{b, c} << 0;
    QTest::newRow("middle: the third moves up") << 1 << QStringList{a, c} << 1;
    QTest::newRow("last: the second becomes current") << 2 << QStringList{a, b} << 1;
}

void TestWorkspace::closingPacksTheSlots() {
    QFETCH(int, closing);
    QFETCH(QStringList, remaining);
    QFETCH(int, current);
    Fixture f;
    QVERIFY(f.show());
    f.openNamed({u"a.rtf"_s, u"b.txt"_s, u"c.rtf"_s});
    // Just c.rtf is marked, so the mark must travel with it. After closing slot 0 or 1 it belongs
    // at index 1, and after closing slot 2 no tab may show it.
    f.workspace.setModifiedMarker(2, true);
    // Kept under the file name, since the indices shift when a slot goes. The slots are copied, so
    // the widget pointers from before the closing can still be compared afterwards.
    QMap<QString, DocumentSlot> before;
    QMap<QString, bool> markers;
    for (int index = 0; index < 3; ++index) {
        before.insert(f.fileNames().at(index), f.workspace.slot(index));
        markers.insert(f.fileNames().at(index), f.workspace.modifiedMarker(index));
    }
    QPointer<RichEdit> closedEditor = f.workspace.slot(closing).editor;
    QPointer<RichEdit> closedPad = f.workspace.slot(closing).pad;
    // closeSlot() takes no index and closes the current slot, so the one to close has to be made
    // current first.
    f.workspace.activateSlot(closing);
    f.log.clear();

    f.workspace.closeSlot();
    // Runs whatever deletion the closing has put off, before the QPointers are read.
    deletePendingWidgets();

    QCOMPARE(f.fileNames(), remaining);
    QCOMPARE(f.pcDoc->count(), 2);
    QCOMPARE(f.panPad->count(), 2);
    QVERIFY(closedEditor.isNull());
    QVERIFY(closedPad.isNull());
    for (int index = 0; index < 2; ++index) {
        const QString& name = remaining.at(index);
        const DocumentSlot& moved = f.workspace.slot(index);
        // The same widgets must be found at the new index. Rebuilding the editor and copying its
        // text would pass the text checks below but lose things such as the undo history.
        QCOMPARE(moved.editor, before[name].editor);
        QCOMPARE(moved.pad, before[name].pad);
        QCOMPARE(moved.editor->toPlainText(), u"Text of "_s + name);
        QCOMPARE(moved.pad->toPlainText(), u"Notes on "_s + name);
        QCOMPARE(f.pcDoc->widget(index), moved.sheet);
        QCOMPARE(f.pcDoc->tabText(index), name);
        QCOMPARE(f.workspace.modifiedMarker(index), markers[name]);
    }
    QCOMPARE(f.workspace.currentSlot(), current);
    QCOMPARE(f.pcDoc->currentIndex(), current);
    QCOMPARE(f.panPad->currentWidget(), f.workspace.slot(current).pad);
    QCOMPARE(QApplication::focusWidget(), f.workspace.slot(current).editor);
    // Nothing is created, so this is the log of a plain switch, with the caption ahead of the
    // controls. "format on" holds for b.txt too: naming a document does not change its kind, and
    // openNamed() sets none.
    QCOMPARE(f.log, (QStringList{u"caption "_s + Fixture::pathOf(remaining.at(current)),
                                 u"format on"_s, u"refresh"_s}));
}

void TestWorkspace::closingTheOnlyDocumentLeavesNewUntitled() {
    Fixture f;
    QVERIFY(f.show());
    f.openNamed({u"Only.rtf"_s});
    f.workspace.setModifiedMarker(0, true);
    QPointer<RichEdit> closedEditor = f.workspace.currentEditor();

    f.workspace.closeSlot();
    deletePendingWidgets();

    QVERIFY(closedEditor.isNull());
    QCOMPARE(f.workspace.slotCount(), 1);
    QCOMPARE(f.pcDoc->count(), 1);
    QCOMPARE(f.panPad->count(), 1);
    QCOMPARE(f.workspace.currentSlot(), 0);
    QVERIFY(f.workspace.slot(0).document->fileName().isEmpty());
    QCOMPARE(f.pcDoc->tabText(0), u"<Untitled>"_s);
    QVERIFY(f.workspace.currentEditor()->toPlainText().isEmpty());
    QVERIFY(f.workspace.currentPad()->toPlainText().isEmpty());
    QVERIFY(!f.workspace.modifiedMarker(0));
    // The replacement is created first, which gives the five entries of newSlot(), and then the
    // switch to it adds its own three. The caption and "format on" therefore appear twice. Setting
    // the modified marker before adds no entry.
    QCOMPARE(f.log,
             (QStringList{u"created 0"_s, u"format on"_s, u"caption <Untitled>"_s, u"pad zoom 0"_s,
                          u"refresh"_s, u"caption <Untitled>"_s, u"format on"_s, u"refresh"_s}));
}

void TestWorkspace::destroyingAllSlotsLeavesNone() {
    Fixture f;
    f.openNamed({u"a.rtf"_s, u"b.rtf"_s});
    QPointer<RichEdit> pad = f.workspace.slot(1).pad;

    // No deferred deletion is run after this, so the widgets must be gone when the call returns.
    // Unlike closing the last document, it creates no replacement, sends no signal and leaves no
    // current editor.
    f.workspace.destroyAllSlots();

    QCOMPARE(f.workspace.slotCount(), 0);
    QCOMPARE(f.pcDoc->count(), 0);
    QCOMPARE(f.panPad->count(), 0);
    QVERIFY(pad.isNull());
    QCOMPARE(f.workspace.currentEditor(), nullptr);
    QVERIFY(f.log.isEmpty());
}

// The editor is a view: each load puts a new text in the document's hands,
// the one before goes, and the document outlives the editor that shows it.
void TestWorkspace::theDocumentOwnsTheTextItsEditorShows() {
    Fixture f;
    QVERIFY(f.workspace.newSlot());
    const DocumentSlot& slot = f.workspace.slot(0);
    QPointer<Document> document = slot.document;
    QCOMPARE(document->text(), slot.editor->document());
    // The text's parent is the Document and not the editor, so deleting the editor leaves the text
    // alive.
    QCOMPARE(document->text()->parent(), document.data());
    QCOMPARE(document->notes(), slot.pad->document());

    QPointer<QTextDocument> before = document->text();
    QSignalSpy replaced(document.data(), &Document::textReplaced);
    // One load has to report one replacement. The old text is deleted during the call, as nothing
    // here runs deferred deletions before the QPointer is checked.
    slot.editor->loadFromData("{\\rtf1 Loaded\\par}");
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(document->text(), slot.editor->document());
    QCOMPARE(document->text()->parent(), document.data());
    QCOMPARE(document->text()->toPlainText(), u"Loaded"_s);
    QVERIFY(before.isNull());

    slot.pad->loadFromData("notes");
    QCOMPARE(document->notes(), slot.pad->document());

    // The document and its editor read one flag of unsaved changes, which
    // undoing back to the loaded text does not clear.
    QVERIFY(!document->isModified());
    slot.editor->setSelText(u" more"_s);
    QVERIFY(document->isModified());
    QVERIFY(slot.editor->modified());
    slot.editor->undo();
    QVERIFY(document->isModified());
    slot.editor->setModified(false);
    QVERIFY(!document->isModified());

    // Taken out before the slots are destroyed, because the slot must not be read after that.
    QPointer<RichEdit> editor = slot.editor;
    f.workspace.destroyAllSlots();
    QVERIFY(editor.isNull());
    QVERIFY(document.isNull());
}

void TestWorkspace::nextAndPreviousWrapAround_data() {
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("next");
    // The target is the index plus or minus one, modulo the number of documents: from 2 of three,
    // next gives 3 mod 3 = 0, and from 0 previous gives 2. With one document both lead back to 0.
    QTest::addColumn<int>("to");
    QTest::newRow("next on the last goes to the first") << 3 << 2 << true << 0;
    QTest::newRow("previous on the first goes to the last") << 3 << 0 << false << 2;
    QTest::newRow("next in the middle") << 3 << 1 << true << 2;
    QTest::newRow("previous in the middle") << 3 << 1 << false << 0;
    QTest::newRow("next with one document") << 1 << 0 << true << 0;
    QTest::newRow("previous with one document") << 1 << 0 << false << 0;
}

void TestWorkspace::nextAndPreviousWrapAround() {
    QFETCH(int, documents);
    QFETCH(int, from);
    QFETCH(bool, next);
    QFETCH(int, to);
    Fixture f;
    QVERIFY(f.show());
    const QStringList names{u"a.rtf"_s, u"b.rtf"_s, u"c.rtf"_s};
    f.openNamed(names.first(documents));
    f.workspace.activateSlot(from);
    // Puts the focus into the editor that is being left, so that with several documents the focus
    // check below shows a real move.
    f.workspace.slot(from).editor->setFocus();

    next ? f.workspace.miNextFileClick() : f.workspace.miPrevFileClick();

    QCOMPARE(f.workspace.currentSlot(), to);
    QCOMPARE(f.pcDoc->currentIndex(), to);
    QCOMPARE(f.panPad->currentWidget(), f.workspace.slot(to).pad);
    QCOMPARE(QApplication::focusWidget(), f.workspace.slot(to).editor);
    // Even re-activating the only document runs the whole switch.
    QCOMPARE(f.log, (QStringList{u"caption "_s + Fixture::pathOf(names.at(to)), u"format on"_s,
                                 u"refresh"_s}));
}

void TestWorkspace::userTabClickSwitchesButCodeDoesNot() {
    Fixture f;
    QVERIFY(f.show());
    f.openNamed({u"a.rtf"_s, u"b.rtf"_s, u"c.rtf"_s});

    // Changes the slot and the tab without a signal. Code that needs the caption, the controls and
    // the focus to follow has to start the full switch instead.
    f.workspace.activateSlot(1);
    QCOMPARE(f.workspace.currentSlot(), 1);
    QCOMPARE(f.pcDoc->currentIndex(), 1);
    QVERIFY(f.log.isEmpty());

    QTabBar* bar = f.pcDoc->tabBar();
    // A click at the middle of the tab goes through the tab bar as a user's would, and runs the
    // whole switch.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(f.workspace.currentSlot(), 2);
    QCOMPARE(f.panPad->currentWidget(), f.workspace.slot(2).pad);
    QCOMPARE(QApplication::focusWidget(), f.workspace.slot(2).editor);
    QCOMPARE(f.log, (QStringList{u"caption "_s + Fixture::pathOf(u"c.rtf"_s), u"format on"_s,
                                 u"refresh"_s}));
}

void TestWorkspace::inactiveTabsAreGrey() {
    Fixture f;
    f.openNamed({u"a.rtf"_s, u"b.rtf"_s, u"c.rtf"_s});
    const QColor grey(176, 176, 176);
    QTabBar* bar = f.pcDoc->tabBar();
    // The order jumps over a tab and then goes back, and all three tabs are checked on each pass.
    // The tab left behind must turn grey as well as the new one losing its grey. An invalid QColor
    // means that the tab has no colour of its own.
    for (const int active : {0, 2, 1}) {
        f.workspace.activateSlot(active);
        for (int tab = 0; tab < 3; ++tab)
            QCOMPARE(bar->tabTextColor(tab), tab == active ? QColor() : grey);
    }
    // Slot 1 is current here, so c.rtf, grey until now, slides to index 1 and becomes current. It
    // has to lose the grey although no tab was clicked.
    f.workspace.closeSlot();
    QCOMPARE(bar->tabTextColor(0), grey);
    QCOMPARE(bar->tabTextColor(1), QColor());
}

void TestWorkspace::tabMenuActivatesTabUnderPointerFirst_data() {
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("current");
    QTest::newRow("inactive tab by mouse") << 2 << int(QContextMenuEvent::Mouse) << 2;
    QTest::newRow("active tab by mouse") << 0 << int(QContextMenuEvent::Mouse) << 0;
    // The event's position lies on tab 2 but the menu belongs to the current tab 0, since a menu
    // key says nothing about the pointer.
    QTest::newRow("keyboard, pointer over another tab")
        << 2 << int(QContextMenuEvent::Keyboard) << 0;
}

void TestWorkspace::tabMenuActivatesTabUnderPointerFirst() {
    QFETCH(int, clicked);
    QFETCH(int, reason);
    QFETCH(int, current);
    Fixture f;
    QVERIFY(f.show());
    f.openNamed({u"a.rtf"_s, u"b.rtf"_s, u"c.rtf"_s});
    QMenu puContextTab;
    // The slot is recorded at the moment the menu is about to show; read afterwards, it would not
    // tell whether the switch came first. It stays -1 if the menu never opens.
    int currentWhenOpening = -1;
    connect(&puContextTab, &QMenu::aboutToShow, this,
            [&] { currentWhenOpening = f.workspace.currentSlot(); });
    f.workspace.setTabMenu(&puContextTab);

    f.rightClickTab(clicked, QContextMenuEvent::Reason(reason));

    QVERIFY(puContextTab.isVisible());
    // From the keyboard the menu opens on the tab it acts on, not at the pointer.
    QTabBar* bar = f.pcDoc->tabBar();
    QCOMPARE(puContextTab.pos(), bar->mapToGlobal(bar->tabRect(current).center()));
    QCOMPARE(currentWhenOpening, current);
    QCOMPARE(f.pcDoc->currentIndex(), current);
    QCOMPARE(f.panPad->currentWidget(), f.workspace.slot(current).pad);
    // Only a real change of tab runs the switch.
    QCOMPARE(f.log.isEmpty(), current == 0);
    puContextTab.close();
}

void TestWorkspace::tabMenuClosesTheRightClickedTab() {
    Fixture f;
    QVERIFY(f.show());
    f.openNamed({u"a.rtf"_s, u"b.rtf"_s, u"c.rtf"_s});
    QMenu puContextTab;
    QAction* closeFile = puContextTab.addAction(u"Clo&se File"_s);
    // closeSlot() is told nothing about the tab that was clicked. It closes the right one because
    // the right click has made that tab current; otherwise a.rtf at index 0 would go.
    connect(closeFile, &QAction::triggered, &f.workspace, &Workspace::closeSlot);
    f.workspace.setTabMenu(&puContextTab);

    f.rightClickTab(1, QContextMenuEvent::Mouse);
    QVERIFY(puContextTab.isVisible());
    closeFile->trigger();
    puContextTab.close();

    QCOMPARE(f.fileNames(), (QStringList{u"a.rtf"_s, u"c.rtf"_s}));
    QCOMPARE(f.workspace.currentSlot(), 1);

    // Without a tab menu the tab row keeps its own behaviour.
    f.workspace.setTabMenu(nullptr);
    f.rightClickTab(0, QContextMenuEvent::Mouse);
    QCOMPARE(f.workspace.currentSlot(), 1);
}

void TestWorkspace::editorMenusPopUpWhenSet() {
    Fixture f;
    QVERIFY(f.show());
    f.workspace.newSlot();
    QMenu puContext;
    puContext.addAction(u"Cu&t"_s);
    QMenu puPad;
    puPad.addAction(u"&Copy"_s);
    f.workspace.setEditorMenu(&puContext);
    f.workspace.setPadMenu(&puPad);
    // One slot is made before the menus are set and one after, and the loop below expects both to
    // have them.
    f.workspace.newSlot();

    for (int index = 0; index < 2; ++index) {
        for (const auto& [editor, menu] : {std::pair{f.workspace.slot(index).editor, &puContext},
                                           std::pair{f.workspace.slot(index).pad, &puPad}}) {
            QCOMPARE(editor->contextMenuPolicy(), Qt::CustomContextMenu);
            // The editor's page has to be the visible one for its menu to open over it.
            f.workspace.activateSlot(index);
            QWidget* viewport = editor->viewport();
            const QPoint position(10, 10);
            QContextMenuEvent event(QContextMenuEvent::Mouse, position,
                                    viewport->mapToGlobal(position));
            // Sent to the viewport, since that is the widget of a scroll area which receives the
            // pointer events in Qt.
            QCoreApplication::sendEvent(viewport, &event);
            QVERIFY(menu->isVisible());
            menu->close();
        }
    }

    // The two menus are independent: taking away the editor's returns it to its default menu while
    // the notes keep theirs.
    f.workspace.setEditorMenu(nullptr);
    QCOMPARE(f.workspace.slot(0).editor->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(f.workspace.slot(0).pad->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestWorkspace::formatControlsFollowTheKind_data() {
    QTest::addColumn<StreamFormat>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("rtf") << StreamFormat::Rtf << true;
    QTest::newRow("plain text") << StreamFormat::Text << false;
}

// The document's kind decides, and its editor reads and writes as it says.
void TestWorkspace::formatControlsFollowTheKind() {
    QFETCH(StreamFormat, kind);
    QFETCH(bool, enabled);
    Fixture f;
    f.openNamed({u"a.rtf"_s, u"b"_s});
    // Slot 0 is current, so this changes a document in the background. The switch that follows has
    // to pick its kind up.
    f.workspace.setKind(1, kind);
    QCOMPARE(f.workspace.slot(1).document->kind(), kind);
    QCOMPARE(f.workspace.slot(1).editor->inputFormat(), kind);
    QCOMPARE(f.workspace.slot(1).editor->outputFormat(), kind);

    f.workspace.miNextFileClick();
    QCOMPARE(f.workspace.currentIsRtf(), enabled);
    QVERIFY(f.log.contains(enabled ? u"format on"_s : u"format off"_s));
    QVERIFY(!f.log.contains(enabled ? u"format off"_s : u"format on"_s));

    f.log.clear();
    // Wraps from slot 1 back to a.rtf, whose kind was not touched, so the controls must be on
    // again after plain text.
    f.workspace.miNextFileClick();
    QVERIFY(f.workspace.currentIsRtf());
    QVERIFY(f.log.contains(u"format on"_s));
}

void TestWorkspace::captionsShowPathAndTabShowsName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("tabText");
    QTest::addColumn<QString>("caption");
    // Slot 1 already has a name when the test sets this null one, so the row covers going back
    // from a name to "<Untitled>".
    QTest::newRow("untitled") << QString() << u"<Untitled>"_s << u"<Untitled>"_s;
    QTest::newRow("file in a folder")
        << u"/home/writer/My Novel/Chapter One.rtf"_s << u"Chapter One.rtf"_s
        << u"/home/writer/My Novel/Chapter One.rtf"_s;
    QTest::newRow("no extension") << u"/tmp/notes"_s << u"notes"_s << u"/tmp/notes"_s;
    // The tab bar takes a single "&" as a shortcut marker; "&&" shows one.
    QTest::newRow("ampersand") << u"/tmp/Cat & Mouse.rtf"_s << u"Cat && Mouse.rtf"_s
                               << u"/tmp/Cat & Mouse.rtf"_s;
}

void TestWorkspace::captionsShowPathAndTabShowsName() {
    QFETCH(QString, fileName);
    QFETCH(QString, tabText);
    QFETCH(QString, caption);
    Fixture f;
    f.openNamed({u"other.rtf"_s, u"named.rtf"_s});
    f.workspace.setFileName(1, fileName);

    QCOMPARE(f.pcDoc->tabText(1), tabText);
    QCOMPARE(f.workspace.slot(1).document->fileName(), fileName);
    // Slot 1 was renamed in the background. Going to it reports the caption first, with the full
    // path and a single ampersand, as a window title needs no doubling.
    f.workspace.miNextFileClick();
    QCOMPARE(f.log.first(), u"caption "_s + caption);
}

void TestWorkspace::modifiedMarkerSwitchesTabImage() {
    Fixture f;
    f.openNamed({u"a.rtf"_s, u"b.rtf"_s});
    const QIcon& saved = f.workspace.tabImage(Workspace::ImageSaved);
    const QIcon& modified = f.workspace.tabImage(Workspace::ImageModified);
    QVERIFY(!saved.isNull());
    QVERIFY(!modified.isNull());
    // Checked first, because the comparisons further down would prove nothing if both images
    // looked alike. Pixels are compared since QIcon has no equality operator.
    QVERIFY(saved.pixmap(16).toImage() != modified.pixmap(16).toImage());

    f.workspace.setModifiedMarker(1, true);
    QVERIFY(f.workspace.modifiedMarker(1));
    QVERIFY(!f.workspace.modifiedMarker(0));
    QCOMPARE(f.pcDoc->tabIcon(1).pixmap(16).toImage(), modified.pixmap(16).toImage());

    f.workspace.setModifiedMarker(1, false);
    QVERIFY(!f.workspace.modifiedMarker(1));
    QCOMPARE(f.pcDoc->tabIcon(1).pixmap(16).toImage(), saved.pixmap(16).toImage());
}

void TestWorkspace::zoomAppliesToEveryDocument_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("applied");
    QTest::newRow("within the range") << 150 << 150;
    QTest::newRow("smallest") << 50 << 50;
    // Values outside 50 to 300 are moved to the nearer end and not refused: 20 gives 50 and 1000
    // gives 300.
    QTest::newRow("below the range") << 20 << 50;
    QTest::newRow("above the range") << 1000 << 300;
}

void TestWorkspace::zoomAppliesToEveryDocument() {
    QFETCH(int, asked);
    QFETCH(int, applied);
    Fixture f;
    f.openNamed({u"a.rtf"_s, u"b.rtf"_s});

    f.workspace.setZoomPercent(asked);
    QCOMPARE(f.workspace.zoomPercent(), applied);
    QCOMPARE(f.workspace.slot(0).editor->zoom(), applied);
    QCOMPARE(f.workspace.slot(1).editor->zoom(), applied);
    // The zoom is remembered for documents created later, while their notes start at 100 whatever
    // the editors use.
    f.workspace.newSlot();
    QCOMPARE(f.workspace.currentEditor()->zoom(), applied);
    QCOMPARE(f.workspace.currentPad()->zoom(), 100);
}

void TestWorkspace::multiLineTabsKeepEveryTabInView() {
    Fixture f;
    f.window.resize(700, 300);
    QVERIFY(f.show());
    QStringList names;
    // Six long titles need more than the width of the tab bar in one row, so the last tab is out
    // of view unless the tabs wrap.
    for (int index = 0; index < 6; ++index)
        names << u"A rather long chapter title number %1.rtf"_s.arg(index);
    f.openNamed(names);
    QTabBar* bar = f.pcDoc->tabBar();
    const int last = int(names.size()) - 1;

    f.workspace.setMultiLineTabs(true);
    QVERIFY(f.workspace.multiLineTabs());
    // Retried, because the tab bar is laid out again through the event loop and not at once.
    QTRY_VERIFY(bar->tabRect(last).right() < bar->width());
    QVERIFY(bar->tabRect(last).left() >= 0);

    f.workspace.setMultiLineTabs(false);
    QVERIFY(!f.workspace.multiLineTabs());
    // Without shortened titles the single row runs past the edge of the bar. Slot 0 is current, so
    // the row is not scrolled towards the last tab.
    QCOMPARE(bar->elideMode(), Qt::ElideNone);
    QTRY_VERIFY(bar->tabRect(last).right() >= bar->width());
}

QUILLSTONE_TEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
