#include "app/Program.h"
#include "app/TMainWindow.h"
#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "documents/Workspace.h"
#include "editing/WritingModes.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "shell/CommandTable.h"
#include "TestMain.h"

#include <memory>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Joins the parts of the caption. The em dash has two spaces on each side, and comparisons are
// exact, so a change in spacing breaks the title tests.
const QString kSeparator = u"  \u2014  "_s;

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Both names must change together, or the test loses
// its rows and its QFETCH calls fail.
class TestMainWindow : public MainWindowFixture {
    Q_OBJECT

public:
    TestMainWindow()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    // Qt Test calls this after each test function, and after each row of a data-driven one.
    void cleanup();

    void startsWithTheCaptionClockAndOneUntitledDocument();
    void everyCommandOfTheTableIsWired();
    void welcomesOnlyAFirstStart_data();
    void welcomesOnlyAFirstStart();
    void restoresTheMode_data();
    void restoresTheMode();
    void restoresTheWindowState_data();
    void restoresTheWindowState();
    void aLaterFlashMessageReplacesTheFirstForAFullSpell();
    void aLongFlashMessageShowsWhole();
    void busyDisablesTheMenusAndMakesTheEditorReadOnly();
    void typingMarksTheTabAsModified();
    void closingAsksAboutEachModifiedDocumentInTabOrder();
    void opensTheFileNamedOnTheCommandLine_data();
    void opensTheFileNamedOnTheCommandLine();
    void opensEveryFileNamedOnTheCommandLine();
    void aFileFromALaterStartWaitsForTheOpenDialog();
    void closeFileAsksOnlyAboutUnsavedText_data();
    void closeFileAsksOnlyAboutUnsavedText();
    void settingsWrittenAtShutdownComeBack();
    void noPrinterOnlySaysSo();

private:
    TestWindow& start(const QStringList& arguments = {});
    SettingsStore& settings();
    void closeWindow();

    // Holds a store only while a test prepares it; start() empties it again.
    std::unique_ptr<SettingsStore> m_settings;
};

// This declaration hides the fixture's cleanup of the same name, so the fixture's part has to be
// called explicitly. Dropping the store keeps values prepared by one row from reaching the next,
// even when a test ended before it called start().
void TestMainWindow::cleanup() {
    MainWindowFixture::cleanup();
    m_settings.reset();
}

// Creates the store on first use and returns the same one until start() releases it. A reference
// kept across start() dangles, and a call after start() makes a new store instead of returning the
// one that was prepared.
SettingsStore& TestMainWindow::settings() {
    // The store the window will read, prepared before the start.
    if (!m_settings)
        m_settings = std::make_unique<SettingsStore>(userSettings());
    return *m_settings;
}

// Works without any preparation, since settings() creates a store when there is none. The save
// must come before the release and before the fixture's start, or the window would not find the
// prepared values on disk.
TestWindow& TestMainWindow::start(const QStringList& arguments) {
    settings().save();
    m_settings.reset();
    return MainWindowFixture::start(arguments);
}

// Closes the window but leaves the object alive. Tests that read stored settings call this first,
// as they expect the values to be on disk once the close returns.
void TestMainWindow::closeWindow() {
    m_window->close();
}

// Every handler the command table names runs something in the real window:
// none is left greyed out by a feature that forgot to connect it.
void TestMainWindow::everyCommandOfTheTableIsWired() {
    start();
    QStringList unwired;
    // Failures are gathered over the whole table, so one run names every unwired handler. Rows
    // without a handler are skipped.
    for (const CommandRow& row : CommandTable::rows()) {
        if (!row.handler.isEmpty() && !m_window->commands().isWired(row.handler))
            unwired << row.handler.toString();
    }
    // Several rows may share a handler; each is reported once.
    unwired.removeDuplicates();
    QVERIFY2(unwired.isEmpty(), qPrintable(unwired.join(u", "_s)));
}

void TestMainWindow::startsWithTheCaptionClockAndOneUntitledDocument() {
    TestWindow& window = start();
    QCOMPARE(window.windowTitle(),
             u"Quillstone 3.0"_s + kSeparator + u"Normal Mode"_s + kSeparator + u"<Untitled>"_s);
    // The labels can match fixed texts only because the fixture supplies the clock in place of the
    // system time.
    QCOMPARE(window.findChild<QLabel*>(u"lblTime"_s)->text(), u"09:05pm"_s);
    QCOMPARE(window.findChild<QLabel*>(u"lblDate"_s)->text(), u"5 Mar"_s);
    QCOMPARE(window.workspace().slotCount(), 1);
    QCOMPARE(window.workspace().currentEditor()->inputFormat(), StreamFormat::Rtf);
    QVERIFY(m_ui.messages().isEmpty());
    // Only the editors the writer sees: printing and searching read
    // documents that no editor shows.
    QCOMPARE(window.findChildren<RichEdit*>().size(), 1 + 1 + 4);
}

// Only a stored 1 brings the welcome, and showing it turns the value into 0. Other values, such as
// yes, survive the run untouched.
void TestMainWindow::welcomesOnlyAFirstStart_data() {
    QTest::addColumn<QString>("stored"); // null: absent
    QTest::addColumn<bool>("welcomed");
    QTest::addColumn<QString>("afterwards");
    QTest::newRow("absent") << QString() << false << QString();
    QTest::newRow("0") << u"0"_s << false << u"0"_s;
    QTest::newRow("1") << u"1"_s << true << u"0"_s;
    QTest::newRow("anything else") << u"yes"_s << false << u"yes"_s;
}

void TestMainWindow::welcomesOnlyAFirstStart() {
    QFETCH(QString, stored);
    QFETCH(bool, welcomed);
    QFETCH(QString, afterwards);
    // A null string leaves the key unwritten, which differs from writing an empty value.
    if (!stored.isNull())
        settings().writeString({}, u"FirstTime"_s, stored);
    // Taken before start() releases the store, so the same settings can be opened again after the
    // window has closed.
    const QString location = settings().location();
    start();
    const QStringList shown = m_ui.messages();
    // The size is compared first because a failed comparison leaves the test, which protects the
    // call to first() from an empty list.
    QCOMPARE(shown.size(), welcomed ? 1 : 0);
    if (welcomed)
        QVERIFY(shown.first().startsWith(u"Welcome: Welcome to Quillstone 3.0 - the free word "_s));
    closeWindow();
    SettingsStore after(location);
    // A null and an empty QString compare equal, so the absent row passes if the key is still
    // missing or reads as empty.
    QCOMPARE(after.readString({}, u"FirstTime"_s), afterwards);
}

void TestMainWindow::restoresTheMode_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("captionMode");
    QTest::addColumn<QString>("checkedItem");
    // The mode is stored as a character code: 83 is S, 80 is P and 79 is O. The last row uses 65,
    // the letter A, which belongs to no mode.
    QTest::newRow("Screenplay") << 83 << u"Screenplay Mode"_s << u"miScreen"_s;
    QTest::newRow("Stage/Radio Play") << 80 << u"Stage / Radio Play Mode"_s << u"miPlay"_s;
    QTest::newRow("Prose") << 79 << u"Prose Mode"_s << u"miProse"_s;
    QTest::newRow("unknown letter leaves Normal") << 65 << u"Normal Mode"_s << u"miNormal"_s;
}

void TestMainWindow::restoresTheMode() {
    QFETCH(int, stored);
    QFETCH(QString, captionMode);
    QFETCH(QString, checkedItem);
    settings().writeInteger({}, u"Mode"_s, stored);
    const QString location = settings().location();
    TestWindow& window = start();
    QCOMPARE(window.modes().captionMode(), captionMode);
    QVERIFY(window.windowTitle().contains(captionMode));
    // The mode must agree in three places: the mode object, the caption and the checked menu item.
    // The item name comes from the data row, so it is converted with fromRuntime instead of being
    // given as a literal.
    QVERIFY(window.commands().action(CommandName::fromRuntime(checkedItem))->isChecked());
    closeWindow();
    // An unknown letter is written back as it was read.
    QCOMPARE(SettingsStore(location).readInteger({}, u"Mode"_s, 0), stored);
}

void TestMainWindow::restoresTheWindowState_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << 0 << false << false;
    QTest::newRow("maximised") << 1 << false << true;
    QTest::newRow("minimised") << 2 << true << false;
    // For 7 both flags must stay clear, so an unknown number counts neither as minimised nor as
    // maximised.
    QTest::newRow("unknown leaves the state") << 7 << false << false;
}

void TestMainWindow::restoresTheWindowState() {
    QFETCH(int, stored);
    QFETCH(bool, minimised);
    QFETCH(bool, maximised);
    settings().writeInteger({}, u"WindowState"_s, stored);
    TestWindow& window = start();
    // The window state is a set of flags, so each bit is tested by itself instead of comparing the
    // whole value.
    QCOMPARE(bool(window.windowState() & Qt::WindowMinimized), minimised);
    QCOMPARE(bool(window.windowState() & Qt::WindowMaximized), maximised);
}

void TestMainWindow::aLaterFlashMessageReplacesTheFirstForAFullSpell() {
    TestWindow& window = start();
    auto* message = window.findChild<QLabel*>(u"panMessage"_s);
    auto* timer = window.findChild<QTimer*>(u"timMessage"_s);
    window.FlashMessage(u"Automatically saved files"_s);
    // Lets part of the first message's time run out, so that a restarted timer can be told from
    // one that merely kept running.
    QTest::qWait(400);
    window.FlashMessage(u"Quotes converted"_s);
    QCOMPARE(message->text(), u"Quotes converted"_s);
    QVERIFY(timer->isActive());
    // After the 400 ms wait, a timer still running from the first message would need a spell
    // longer than 3200 ms to have more than 2800 left. The label must then clear within 4000 ms.
    QVERIFY(timer->remainingTime() > 2800);
    QTRY_COMPARE_WITH_TIMEOUT(message->text(), QString(), 4000);
    QVERIFY(!timer->isActive());
}

void TestMainWindow::aLongFlashMessageShowsWhole() {
    TestWindow& window = start();
    auto* message = window.findChild<QLabel*>(u"panMessage"_s);
    QFont large = message->font();
    // A larger font widens the text, so the label has to grow to fit it.
    large.setPointSize(16);
    message->setFont(large);
    const QString text = u"Scene Heading / Action Line"_s;
    window.FlashMessage(text);
    // Lets pending layout work run before the width is measured.
    QApplication::processEvents();
    QVERIFY(message->contentsRect().width() >= message->fontMetrics().horizontalAdvance(text));
}

void TestMainWindow::busyDisablesTheMenusAndMakesTheEditorReadOnly() {
    TestWindow& window = start();
    const QStringList menus = {u"File1"_s, u"Mode1"_s,      u"Edit1"_s,  u"Search1"_s, u"View1"_s,
                               u"Text1"_s, u"Paragraph1"_s, u"Tools1"_s, u"Help1"_s};
    window.SetBusy(true);
    for (const QString& name : menus)
        QVERIFY2(!window.commands().menu(CommandName::fromRuntime(name))->menuAction()->isEnabled(),
                 qPrintable(name));
    QVERIFY(window.workspace().currentEditor()->isReadOnly());
    // The second pass proves that leaving the busy state gives back every menu and the editor, not
    // just some of them.
    window.SetBusy(false);
    for (const QString& name : menus)
        QVERIFY2(window.commands().menu(CommandName::fromRuntime(name))->menuAction()->isEnabled(),
                 qPrintable(name));
    QVERIFY(!window.workspace().currentEditor()->isReadOnly());
}

void TestMainWindow::typingMarksTheTabAsModified() {
    TestWindow& window = start();
    Workspace& workspace = window.workspace();
    QVERIFY(workspace.newSlot());
    // The new document is slot 1 and becomes current, so the key press below must mark slot 1 and
    // leave slot 0 alone.
    QCOMPARE(workspace.modifiedMarker(1), false);
    QTest::keyClick(workspace.currentEditor(), Qt::Key_A);
    QCOMPARE(workspace.modifiedMarker(1), true);
    QCOMPARE(workspace.modifiedMarker(0), false);
    // Leaving the document does not take the mark away; only saving does.
    workspace.activateSlot(0);
    // Shift alone enters no text, so a key event without a change must not mark slot 0.
    QTest::keyClick(workspace.currentEditor(), Qt::Key_Shift);
    QCOMPARE(workspace.modifiedMarker(1), true);
    QCOMPARE(workspace.modifiedMarker(0), false);
}

// Three modified documents are open but only two questions are expected: No moves on from slot 0,
// Cancel at slot 1 stops the close, and slot 2 is never asked about.
void TestMainWindow::closingAsksAboutEachModifiedDocumentInTabOrder() {
    TestWindow& window = start();
    Workspace& workspace = window.workspace();
    for (int i = 0; i < 2; ++i)
        QVERIFY(workspace.newSlot());
    for (int i = 0; i < 3; ++i) {
        workspace.activateSlot(i);
        QTest::keyClicks(workspace.slot(i).editor, u"words"_s);
        QVERIFY(workspace.slot(i).editor->modified());
    }
    // Answers are used in the order they are queued, one for each question.
    m_ui.answers << UiServices::Answer::No << UiServices::Answer::Cancel;
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(m_ui.messages().size(), 2);
    QCOMPARE(m_ui.calls.last().caption, u"File Not Saved"_s);
    QCOMPARE(m_ui.calls.last().text,
             u"The current file has not been saved.\n\nDo you want to save it?"_s);
    QCOMPARE(m_ui.calls.last().buttons, UiServices::Buttons::YesNoCancel);
    // The document in question is brought to the front, so after Cancel the writer stays on slot
    // 1. Workspace and tab control must agree on that.
    QCOMPARE(workspace.currentSlot(), 1);
    QCOMPARE(window.findChild<QTabWidget*>(u"pcDoc"_s)->currentIndex(), 1);
    // Answering No for slot 0 did not remove it, since the close as a whole was called off.
    QCOMPARE(workspace.slotCount(), 3);
}

void TestMainWindow::opensTheFileNamedOnTheCommandLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("rtf");
    QTest::addColumn<QString>("text");
    // The RTF markup and the final paragraph mark must not show up in the text. In the plain row
    // the two bytes C3 A9 are UTF-8 for one accented letter, and the CR LF pair must come through
    // unchanged.
    QTest::newRow("RTF") << u"Chapter One.rtf"_s << QByteArray("{\\rtf1 It was {\\b dark}.\\par}")
                         << true << u"It was dark."_s;
    QTest::newRow("plain text") << u"notes.txt"_s << QByteArray("caf\xC3\xA9\r\nline") << false
                                << u"caf\u00e9\r\nline"_s;
}

void TestMainWindow::opensTheFileNamedOnTheCommandLine() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, rtf);
    QFETCH(QString, text);
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the content to disk before the window reads it.
    file.close();

    // Start in Screenplay mode: a plain-text document takes the window back to Normal.
    settings().writeInteger({}, u"Mode"_s, 'S');
    TestWindow& window = start({path});
    RichEdit* editor = window.workspace().currentEditor();
    // The named document takes the place of the untitled one, so there is still a single slot.
    QCOMPARE(window.workspace().slotCount(), 1);
    QCOMPARE(editor->text(), text);
    QVERIFY(!editor->modified());
    // The output format follows the kind of document that was opened, so plain text stays plain
    // text when written.
    QCOMPARE(editor->outputFormat(), rtf ? StreamFormat::Rtf : StreamFormat::Text);
    QVERIFY(window.windowTitle().endsWith(kSeparator + path));
    // Plain text carries no formatting, so both formatting menus are enabled for RTF only.
    QCOMPARE(window.commands().menu(u"Text1")->menuAction()->isEnabled(), rtf);
    QCOMPARE(window.commands().menu(u"Paragraph1")->menuAction()->isEnabled(), rtf);
    QCOMPARE(window.modes().captionMode(), rtf ? u"Screenplay Mode"_s : u"Normal Mode"_s);
    if (!rtf)
        QCOMPARE(editor->font().family(), u"Courier New"_s);
}

// A file manager passes every file the writer chose; one that is not there
// is passed over.
void TestMainWindow::opensEveryFileNamedOnTheCommandLine() {
    QStringList arguments;
    for (const QString& name : {u"One.rtf"_s, u"missing.rtf"_s, u"Two.txt"_s}) {
        // The path is added before the missing name is skipped, so it still reaches the command
        // line. That is why the expected documents are arguments 0 and 2.
        arguments << m_dir.filePath(u"%1-%2"_s.arg(m_run).arg(name));
        if (name == u"missing.rtf"_s)
            continue;
        // The object goes out of scope at the end of each pass, which closes and flushes the file
        // before the start.
        QFile file(arguments.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    TestWindow& window = start(arguments);
    QStringList opened;
    for (int index = 0; index < window.workspace().slotCount(); ++index)
        opened << window.workspace().slot(index).document->fileName();
    // An exact comparison also shows that slots follow argument order and that no untitled
    // document, with its empty name, is left among them.
    QCOMPARE(opened, (QStringList{arguments.at(0), arguments.at(2)}));
    QVERIFY(m_ui.messages().isEmpty());
}

// A file double-clicked while the writer has a dialog open is opened once it
// closes, never under it.
void TestMainWindow::aFileFromALaterStartWaitsForTheOpenDialog() {
    TestWindow& window = start();
    const QString chapter = m_dir.filePath(u"later%1.txt"_s.arg(m_run));
    QFile file(chapter);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Chapter two\n");
    file.close();

    QDialog dialog(&window);
    // This placeholder differs from the expected value, so the comparison passes only if the timer
    // callback really looked at the slots.
    QStringList namesWhileOpen{u"(not looked at)"_s};
    // exec() blocks until the dialog closes, so the later start has to be played from a timer that
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&] {
        window.openFromLaterStart(chapter);
        // Keeps events running for 600 ms, which gives a premature opening time to happen and be
        // noticed.
        QTest::qWait(600);
        namesWhileOpen.clear();
        for (int index = 0; index < window.workspace().slotCount(); ++index)
            namesWhileOpen << window.workspace().slot(index).document->fileName();
        dialog.accept();
    });
    dialog.exec();
    // One slot with an empty name means that only the untitled document existed while the dialog
    // was open.
    QCOMPARE(namesWhileOpen, QStringList{QString()});
    // Opening may need further turns of the event loop after the dialog closes, so the check is
    // repeated until it holds or times out.
    QTRY_COMPARE(window.workspace().slot(window.workspace().currentSlot()).document->fileName(),
                 chapter);
    QCOMPARE(window.workspace().currentEditor()->toPlainText(), u"Chapter two\n"_s);
}

// Each row starts with two documents, so 1 slot left means the current one was closed and 2 means
// it was kept.
void TestMainWindow::closeFileAsksOnlyAboutUnsavedText_data() {
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<int>("slotsLeft");
    QTest::newRow("nothing typed") << false << -1 << 1;
    QTest::newRow("No lets it go") << true << int(UiServices::Answer::No) << 1;
    QTest::newRow("Cancel keeps it") << true << int(UiServices::Answer::Cancel) << 2;
    QTest::newRow("Yes keeps it until it is saved") << true << int(UiServices::Answer::Yes) << 2;
}

void TestMainWindow::closeFileAsksOnlyAboutUnsavedText() {
    QFETCH(bool, typed);
    QFETCH(int, answer);
    QFETCH(int, slotsLeft);
    TestWindow& window = start();
    QVERIFY(window.workspace().newSlot());
    if (typed)
        QTest::keyClicks(window.workspace().currentEditor(), u"a line"_s);
    // With -1 nothing is queued, and the message count below must then be 0.
    if (answer >= 0)
        m_ui.answers << UiServices::Answer(answer);
    window.commands().action(u"miClose")->trigger();
    QCOMPARE(m_ui.messages().size(), answer >= 0 ? 1 : 0);
    QCOMPARE(window.workspace().slotCount(), slotsLeft);
}

void TestMainWindow::settingsWrittenAtShutdownComeBack() {
    const QString location = settings().location();
    TestWindow& window = start();
    // Leaves the default Normal mode, so the value found later must come from this run.
    window.modes().miProseClick();
    closeWindow();
    m_window.reset();
    // Loading the saved values into m_settings matters because the next start() saves that store
    // again. The stored O, code 79, therefore reaches the second window.
    m_settings = std::make_unique<SettingsStore>(location);
    QCOMPARE(m_settings->readInteger({}, u"Mode"_s, 0), int('O'));
    TestWindow& again = start();
    QCOMPARE(again.modes().captionMode(), u"Prose Mode"_s);
}

// Calls the program entry directly instead of going through start(), since no window should come
// up.
void TestMainWindow::noPrinterOnlySaysSo() {
    QTemporaryDir config;
    // Both settings paths lie inside the temporary folder, so the final check for an empty folder
    // proves that nothing was written to either.
    const QString userLocation = config.filePath(u"settings.ini"_s);
    const int code = Program::run({m_ui,
                                   m_clock,
                                   {},
                                   {},
                                   u"quillstone-no-printer-test"_s,
                                   userLocation,
                                   config.filePath(u"machine.ini"_s)});
    // Lacking a printer ends the run with code 0, not with an error code.
    QCOMPARE(code, 0);
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().caption, u"No Printers Found"_s);
    QVERIFY(m_ui.calls.first().text.startsWith(
        u"In order for Quillstone to start, you must have at least one printer defined"_s));
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QVERIFY(QDir(config.path()).isEmpty());
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source file
// here, not in a header.
QUILLSTONE_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
