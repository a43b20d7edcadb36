/*
 * Runs the main window against real files in a temporary folder and checks what opening, saving,
 * autosaving and closing do to the tabs, the settings and the disk. A test writes its files and
 * settings first, then calls start(), then acts through menu actions or the handlers of
 * DocumentFiles. Dialogs are scripted: answers are queued in m_ui before the action that needs
 * them, and m_ui records each request, so the checks can tell a silent action from one that asked.
 * The results are read from the workspace, the window and the files themselves.
 */
#include "app/TMainWindow.h"
#include "converters/office/DocxFormat.h"
#include "converters/TextConverters.h"
#include "core/Clock.h"
#include "core/RecentList.h"
#include "core/SettingsStore.h"
#include "CorruptingDisk.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <csignal>
#include <functional>
#include <memory>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The message texts are compared whole with what m_ui recorded, caption first, so one changed
// character or line break in the program's wording fails the tests that use them.
const QString kCantSave = u"Can't save file: Can't save file. Possible reasons for this are:\n\n"
                          "The disk has been removed from the drive\nThe disk is write-protected\n"
                          "The file's properties have been set to \"read only\""_s;
// The tests for refused files append a blank line and the particular reason to this text, so it
// must end without a line break.
const QString kCantOpen =
    u"Error: This file cannot be opened.\n\nPossible reasons for this are:\nThe filename has "
    "been misspelled.\nThe file has been deleted.\nThe file is currently in use by another "
    "program."_s;
// Close and shutdown are both expected to ask with this same text, for unsaved words as well as
// for unsaved notes.
const QString kNotSaved =
    u"File Not Saved: The current file has not been saved.\n\nDo you want to save it?"_s;

} // namespace

// Qt Test runs each private slot as a test, apart from the special names init, cleanup and those
// ending in _data. The window isn't made by the constructor: a test calls start() itself, once the
// files and settings the window should find are in place.
class TestDocumentFiles : public MainWindowFixture {
    Q_OBJECT

public:
    TestDocumentFiles()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so rows share neither the documents' folder nor the files in it.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending. The
    // two names must stay in step, or the test runs without its rows and QFETCH finds nothing.
    void opensByKindOfName_data();
    void opensByKindOfName();
    void openCommandOpensEverySelectedFile();
    void anOpenPathOnlyActivatesItsTab();
    void theStartDocumentGivesWayOnlyWhenNothingWasTyped_data();
    void theStartDocumentGivesWayOnlyWhenNothingWasTyped();
    void aFileThatCannotBeReadSaysErrorAndOpensNothing_data();
    void aFileThatCannotBeReadSaysErrorAndOpensNothing();
    void damagedFilesOpenWithWhatCouldBeRead_data();
    void damagedFilesOpenWithWhatCouldBeRead();
    void aHundredDocumentsTakeNoMore();
    void newPlainTextTakesThePlainTextFont_data();
    void newPlainTextTakesThePlainTextFont();
    void theToolbarShowsTheFirstCharacterOfAnOpenedFile_data();
    void theToolbarShowsTheFirstCharacterOfAnOpenedFile();
    void saveWritesTheDocumentAndItsPad();
    void saveAsTextDropsFormattingNowAndLater();
    void saveAsAddsTheExtensionOfTheChosenType();
    void saveAsAWordNameWritesAWordDocument();
    void saveAsANameAConverterWritesKeepsItsKind_data();
    void saveAsANameAConverterWritesKeepsItsKind();
    void aFormatWithoutItsConverterIsNeitherSavedNorShownAsText();
    void saveAsAsksBeforeOverwriting_data();
    void saveAsAsksBeforeOverwriting();
    void cancelledSaveAsWritesNothing();
    void saveAsTakesThePadToTheNewName();
    void aFailedSaveKeepsTheOldFileAndTheChanges_data();
    void aFailedSaveKeepsTheOldFileAndTheChanges();
    void keepABackupCopyKeepsTheReplacedVersion_data();
    void keepABackupCopyKeepsTheReplacedVersion();
    void saveAllSavesEveryModifiedDocument();
    void autosaveOnlyFlashesWhenNothingChanged();
    void autosaveNamesWhatItCouldNotSaveWithoutADialog();
    void anAutosaveWaitsForTheWriter();
    void closeWithCancelStillSavesThePad();
    void closingAnUntitledDocumentAsksAboutItsNotes_data();
    void closingAnUntitledDocumentAsksAboutItsNotes();
    void shutdownYesSavesAndLetsTheWindowClose();
    void shutdownAsksAboutUntitledNotes();
    void notesThatCannotBeSavedKeepTheirDocument_data();
    void notesThatCannotBeSavedKeepTheirDocument();
    void recentFilesComeBackAfterARestart();
    void aRelativePathIsKeptInFull();

private:
    // Writes a file into this test's folder and returns its full path, or a null string if the
    // write failed. The name may contain a folder, but that folder has to exist already.
    QString file(const QString& name, const QByteArray& content);
    // Both shortcuts go through m_window, so they may be used only between start() and
    // m_window.reset(). A reference kept from before a restart would dangle.
    DocumentFiles& files() { return m_window->documentFiles(); }
    Workspace& workspace() { return m_window->workspace(); }

    // Held by pointer so that each test gets a fresh folder. Destroying the QTemporaryDir deletes
    // the folder with all that the test wrote there.
    std::unique_ptr<QTemporaryDir> m_docs;
};

void TestDocumentFiles::init() {
    MainWindowFixture::init();
    m_docs = std::make_unique<QTemporaryDir>();
    // A failed check in init() makes Qt Test skip the test function, so no test goes on without a
    // folder.
    QVERIFY(m_docs->isValid());
}

void TestDocumentFiles::cleanup() {
    // The fixture is taken down first, while the documents' folder still exists; the folder goes
    // last.
    MainWindowFixture::cleanup();
    m_docs.reset();
}

QString TestDocumentFiles::file(const QString& name, const QByteArray& content) {
    const QString path = m_docs->filePath(name);
    return writeFile(path, content) ? path : QString();
}

void TestDocumentFiles::opensByKindOfName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rtf");
    QTest::newRow(".RTF in capitals") << u"CHAPTER.RTF"_s << true;
    QTest::newRow(".txt") << u"notes.txt"_s << false;
    QTest::newRow("no extension") << u"outline"_s << false;
    // A search for the last dot in the whole path would find ".d/outline" here. The extension has
    // to come from the file name alone, which has none, so the document is plain text.
    QTest::newRow("dot only in the folder") << u"draft.d/outline"_s << false;
}

void TestDocumentFiles::opensByKindOfName() {
    QFETCH(QString, name);
    QFETCH(bool, rtf);
    // The row with a folder in its name needs this folder before file() can write into it. The
    // other rows simply ignore it.
    QVERIFY(QDir(m_docs->path()).mkpath(u"draft.d"_s));
    const QString path = file(name, "{\\rtf1 It was {\\b dark}.\\par}");
    QVERIFY(!path.isEmpty());
    start();
    files().OpenFile(path);

    // One slot, not two: the untouched start document was replaced by the opened file.
    QCOMPARE(workspace().slotCount(), 1);
    RichEdit* editor = workspace().currentEditor();
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    // The tab shows the bare file name while the window title ends with the full path. For
    // draft.d/outline the tab reads "outline" and the title ends in "draft.d/outline".
    QCOMPARE(m_window->findChild<QTabWidget*>(u"pcDoc"_s)->tabText(0), QFileInfo(path).fileName());
    QVERIFY(m_window->windowTitle().endsWith(path));
    // The content is RTF whatever the name says; the name decides the kind.
    QCOMPARE(editor->text(), u"It was dark."_s);
    QCOMPARE(editor->outputFormat(), rtf ? StreamFormat::Rtf : StreamFormat::Text);
    QCOMPARE(editor->inputFormat(), editor->outputFormat());
    // Compares two truth values, so one line covers both kinds: plain text must be in Courier New
    // and RTF must not be.
    QCOMPARE(editor->font().family() == u"Courier New"_s, !rtf);
    QCOMPARE(workspace().currentIsRtf(), rtf);
    QVERIFY(!editor->modified());
    QCOMPARE(m_window->recentFiles().items(), QStringList{path});
    QVERIFY(m_ui.messages().isEmpty());
}

void TestDocumentFiles::openCommandOpensEverySelectedFile() {
    const QString first = file(u"one.rtf"_s, "{\\rtf1 one\\par}");
    const QString second = file(u"two.txt"_s, "two");
    start();
    // Files chosen under "Plain Text", the last file type, open by their
    // names' kinds all the same.
    const SettingsStore machine(machineSettings(), true);
    const SettingsStore user(userSettings(), true);
    // File types are counted from 1 in the dialogs, so the number of import names is also the
    // index of the last one. With five names, for example, the last is type 5.
    const int plainText = static_cast<int>(
        TextConverters(machine, user, {}).BuildConverterNames(ConverterDirection::Import).size());
    // The scripted dialog hands out this result when the Open command asks for files. It has to be
    // queued before the trigger, because the command runs to its end inside that call.
    m_ui.fileResults << UiServices::FileDialogResult{{first, second}, plainText};
    m_window->commands().action(u"miOpen")->trigger();
    QCOMPARE(m_ui.calls.first().kind, u"open"_s);
    const UiServices::FileDialogRequest request = m_ui.calls.first().fileRequest;
    QVERIFY(request.filter.startsWith(u"Rich Text Format (*.rtf)|*.rtf|"_s));
    QVERIFY(request.filter.endsWith(u"|Plain Text (*.txt)|*.txt"_s));
    QVERIFY(request.multiple);
    QCOMPARE(workspace().slotCount(), 2);
    QCOMPARE(workspace().slot(0).document->fileName(), first);
    QCOMPARE(workspace().slot(1).document->fileName(), second);
    // The files are opened in the order of the selection and the last one ends up in front.
    QCOMPARE(workspace().currentSlot(), 1);
    // The recent list has the newest first, so it is the reverse of the order of opening.
    QCOMPARE(m_window->recentFiles().items(), (QStringList{second, first}));

    // The next Open starts from the last choice, file type included.
    m_window->commands().action(u"miOpen")->trigger();
    // No result is queued for this second Open, so it counts as cancelled. Its request is still
    // recorded, which is all that is needed to see the proposed name and type, and the number of
    // documents stays at 2.
    QCOMPARE(m_ui.calls.last().fileRequest.filterIndex, plainText);
    QCOMPARE(m_ui.calls.last().fileRequest.fileName, second);
    QCOMPARE(workspace().slotCount(), 2);

    // And so does the Open of the next run.
    QVERIFY(m_window->close());
    // The window has to be gone before start() makes the next one, so that the remembered choice
    // can come only from the stored settings and not from the old window's memory.
    m_window.reset();
    start();
    m_window->commands().action(u"miOpen")->trigger();
    QCOMPARE(m_ui.calls.last().fileRequest.filterIndex, plainText);
    QCOMPARE(m_ui.calls.last().fileRequest.fileName, second);
}

void TestDocumentFiles::anOpenPathOnlyActivatesItsTab() {
    const QString path = file(u"Story.rtf"_s, "{\\rtf1 story\\par}");
    const QString other = file(u"other.rtf"_s, "{\\rtf1 other\\par}");
    // The same file under another letter case, as a case-blind disk shows it.
    const QString otherCase = m_docs->filePath(u"STORY.rtf"_s);
    // The link gives one file two names that differ in case, which also works on a disk that tells
    // the cases apart.
    QVERIFY(QFile::link(path, otherCase));
    start();
    files().OpenFile(path);
    files().OpenFile(other);
    // The keys go straight to the editor of slot 0, although slot 1 was opened last and is in
    // front.
    QTest::keyClicks(workspace().slot(0).editor, u"unsaved "_s);

    files().OpenFile(path);
    // Opening the first path again adds no third slot; it brings slot 0 back to the front.
    QCOMPARE(workspace().slotCount(), 2);
    QCOMPARE(workspace().currentSlot(), 0);
    QCOMPARE(m_window->findChild<QTabWidget*>(u"pcDoc"_s)->currentIndex(), 0);
    QVERIFY(m_window->windowTitle().endsWith(path));
    // Activating is not reloading: the unsaved words are still there.
    QVERIFY(workspace().slot(0).editor->modified());
    QVERIFY(workspace().slot(0).editor->text().startsWith(u"unsaved "_s));

    files().OpenFile(otherCase);
    // The other spelling gets a tab of its own, so open documents are matched by exact path.
    QCOMPARE(workspace().slotCount(), 3);
    // Three different paths were opened, yet two entries remain: the new spelling has taken the
    // place of the old one instead of standing beside it.
    QCOMPARE(m_window->recentFiles().items(), (QStringList{otherCase, other}));
}

void TestDocumentFiles::theStartDocumentGivesWayOnlyWhenNothingWasTyped_data() {
    QTest::addColumn<bool>("typeText");
    QTest::addColumn<bool>("typeNotes");
    QTest::addColumn<int>("tabs");
    QTest::newRow("untouched") << false << false << 1;
    QTest::newRow("text typed") << true << false << 2;
    // Notes alone are enough to keep the start document. Replacing it would lose them, though its
    // text is still empty.
    QTest::newRow("only notes typed") << false << true << 2;
}

void TestDocumentFiles::theStartDocumentGivesWayOnlyWhenNothingWasTyped() {
    QFETCH(bool, typeText);
    QFETCH(bool, typeNotes);
    QFETCH(int, tabs);
    const QString path = file(u"a.rtf"_s, "{\\rtf1 a\\par}");
    start();
    if (typeText)
        QTest::keyClicks(workspace().currentEditor(), u"words"_s);
    if (typeNotes)
        QTest::keyClicks(workspace().currentPad(), u"notes"_s);
    files().OpenFile(path);
    QCOMPARE(workspace().slotCount(), tabs);
    // The opened file is in the last slot: slot 0 when it replaced the start document (1 tab),
    // slot 1 when it was added beside it (2 tabs).
    QCOMPARE(workspace().currentSlot(), tabs - 1);
    QCOMPARE(workspace().slot(tabs - 1).document->fileName(), path);
    QCOMPARE(m_window->findChild<QTabWidget*>(u"pcDoc"_s)->currentIndex(), tabs - 1);
    // Counting tabs wouldn't show whether the notes survived, so their text is compared as well.
    if (typeNotes)
        QCOMPARE(workspace().slot(0).pad->text(), u"notes"_s);
}

void TestDocumentFiles::aFileThatCannotBeReadSaysErrorAndOpensNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason"); // the system's, on a line of its own
    QTest::newRow("missing") << u"gone.rtf"_s << u"No such file or directory"_s;
    QTest::newRow("a folder") << u"folder.rtf"_s << u"it is a folder"_s;
    // Reading a pipe would wait for a writer for ever.
    QTest::newRow("a pipe") << u"pipe.rtf"_s << u"it is not a file"_s;
    QTest::newRow("no permission") << u"locked.rtf"_s << u"Permission denied"_s;
}

void TestDocumentFiles::aFileThatCannotBeReadSaysErrorAndOpensNothing() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // The folder, the pipe and the locked file are made for each row, although a row opens just
    // one of them. The missing file is the name that nothing creates.
    QVERIFY(QDir(m_docs->path()).mkdir(u"folder.rtf"_s));
    // mkfifo() returns 0 on success. The mode lets the owner read it, so the refusal has to come
    // from what it is and not from its permissions.
    QCOMPARE(::mkfifo(QFile::encodeName(m_docs->filePath(u"pipe.rtf"_s)).constData(), 0600), 0);
    const QString locked = file(u"locked.rtf"_s, "{\\rtf1 kept}");
    // With the write permission alone left, opening for reading is denied to an ordinary user.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    // The superuser may read a file whatever its permissions are. The row would then open the file
    // instead of being refused, so it is skipped after trying.
    if (name == u"locked.rtf"_s && QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("Running with rights that read any file");
    const QString path = m_docs->filePath(name);
    start();
    const QString titleBefore = m_window->windowTitle();
    files().OpenFile(path);
    // Comparing the whole list also proves that there was just one message. It ends with the path
    // and the reason, such as "Cannot read .../gone.rtf: No such file or directory".
    QCOMPARE(m_ui.messages(),
             QStringList{kCantOpen + u"\n\nCannot read %1: %2"_s.arg(path, reason)});
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Information);
    QCOMPARE(workspace().slotCount(), 1);
    // The start document must not have taken the name of the file that failed, or the next Save
    // would write to that path.
    QVERIFY(workspace().slot(0).document->fileName().isEmpty());
    QCOMPARE(m_window->windowTitle(), titleBefore);
    QVERIFY(m_window->recentFiles().items().isEmpty());
    // Updates are often switched off while a document is loaded. If the early exit left them off,
    // the window would stop repainting.
    QVERIFY(m_window->updatesEnabled());
}

void TestDocumentFiles::damagedFilesOpenWithWhatCouldBeRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("beginning");
    QTest::newRow("RTF cut off") << u"cut.rtf"_s << QByteArray("{\\rtf1 It was {\\b dark and")
                                 << u"It was dark"_s;
    // The byte E9 starts a sequence in UTF-8 that the following space breaks, so only the letters
    // before it are compared and the replacement for bad bytes is left open. The spaces also
    // matter to the compiler: a hex escape swallows any hex digits that follow it.
    QTest::newRow("text not UTF-8")
        << u"latin.txt"_s << QByteArray("caf\xE9 \xFF\xFE end") << u"caf"_s;
    QTest::newRow("empty") << u"empty.rtf"_s << QByteArray() << QString();
}

void TestDocumentFiles::damagedFilesOpenWithWhatCouldBeRead() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, beginning);
    const QString path = file(name, content);
    start();
    files().OpenFile(path);
    QCOMPARE(workspace().slotCount(), 1);
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    QVERIFY(workspace().currentEditor()->text().startsWith(beginning));
    // What could be read counts as unmodified, so the damaged file isn't written back or asked
    // about unless the writer changes something.
    QVERIFY(!workspace().currentEditor()->modified());
    QVERIFY(m_ui.messages().isEmpty());
}

void TestDocumentFiles::aHundredDocumentsTakeNoMore() {
    const QString path = file(u"one more.rtf"_s, "{\\rtf1 one more\\par}");
    start();
    // Fills the workspace to its limit. The check on newSlot() matters: if it failed early, the
    // count would stop growing and the loop would never end.
    while (workspace().slotCount() < Workspace::MaxDocuments)
        QVERIFY(workspace().newSlot());
    files().OpenFile(path);
    // Both ways to get a further document are tried, opening a file and making a plain-text one.
    // Neither may add a slot or reuse an existing one.
    files().miNewTextClick();
    QCOMPARE(workspace().slotCount(), Workspace::MaxDocuments);
    // A refused new text must not have turned the current document into plain text.
    QCOMPARE(workspace().currentEditor()->outputFormat(), StreamFormat::Rtf);
    // All slots here are untouched and untitled, the very state in which a start document gives
    // way. None of them may have taken the file's name.
    for (int i = 0; i < workspace().slotCount(); ++i)
        QVERIFY(workspace().slot(i).document->fileName().isEmpty());
    // The refusal is silent: neither a message nor a file dialog was asked for.
    QVERIFY(m_ui.calls.isEmpty());
    QVERIFY(m_window->recentFiles().items().isEmpty());
    QVERIFY(m_window->updatesEnabled());
}

void TestDocumentFiles::newPlainTextTakesThePlainTextFont_data() {
    QTest::addColumn<QString>("storedFamily"); // null: nothing stored
    QTest::addColumn<int>("storedPoints");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::newRow("defaults") << QString() << 0 << u"Courier New"_s << 12;
    QTest::newRow("stored") << u"Liberation Mono"_s << 15 << u"Liberation Mono"_s << 15;
}

void TestDocumentFiles::newPlainTextTakesThePlainTextFont() {
    QFETCH(QString, storedFamily);
    QFETCH(int, storedPoints);
    QFETCH(QString, family);
    QFETCH(int, points);
    // A null family marks the row with nothing stored. The settings are then not written at all,
    // which tests the defaults and not an empty value.
    if (!storedFamily.isNull()) {
        SettingsStore settings(userSettings());
        settings.writeString({}, u"TXT_Font"_s, storedFamily);
        settings.writeInteger({}, u"TXT_Point"_s, storedPoints);
        // Saved before start(), so the window already finds the font in the settings when it comes
        // up.
        QVERIFY(settings.save());
    }
    const QString text = file(u"plain.txt"_s, "plain words");
    start();
    files().OpenFile(text);
    QCOMPARE(workspace().currentEditor()->font().family(), family);
    QCOMPARE(workspace().currentEditor()->font().pointSize(), points);
    // The text itself is drawn in it, not only the empty editor.
    workspace().currentEditor()->setSelection(3, 4);
    // The editor's own font and the format of the characters are separate things, so both are
    // compared. The selection lies inside "plain words", where the format comes from the loaded
    // text.
    QCOMPARE(workspace().currentEditor()->selAttributes().face, family);
    QCOMPARE(workspace().currentEditor()->selAttributes().size, points);

    m_window->commands().action(u"miNewText")->trigger();
    QCOMPARE(workspace().slotCount(), 2);
    RichEdit* editor = workspace().currentEditor();
    QCOMPARE(editor->inputFormat(), StreamFormat::Text);
    QCOMPARE(editor->outputFormat(), StreamFormat::Text);
    QCOMPARE(editor->font().family(), family);
    QCOMPARE(editor->font().pointSize(), points);
    // Formatting has no place in plain text, so its menu is disabled as a whole. The RTF document
    // made below has to enable it again.
    QVERIFY(!m_window->commands().menu(u"Text1")->menuAction()->isEnabled());

    m_window->commands().action(u"miNew")->trigger();
    QCOMPARE(workspace().slotCount(), 3);
    QCOMPARE(workspace().currentEditor()->outputFormat(), StreamFormat::Rtf);
    QVERIFY(m_window->commands().menu(u"Text1")->menuAction()->isEnabled());
}

void TestDocumentFiles::theToolbarShowsTheFirstCharacterOfAnOpenedFile_data() {
    QTest::addColumn<bool>("replacesTheStartDocument");
    QTest::newRow("in place of the start document") << true;
    QTest::newRow("beside a document with text") << false;
}

// The caret starts on the first character, and the boxes and buttons show
// its format before the writer moves it.
void TestDocumentFiles::theToolbarShowsTheFirstCharacterOfAnOpenedFile() {
    QFETCH(bool, replacesTheStartDocument);
    // RTF gives sizes in half points, so \fs48 is the 24 points expected below and \fs24 would be
    // 12. The body differs from the title in font, size and boldness, so a toolbar that showed the
    // wrong paragraph would fail on each of them.
    const QString path = file(u"title.rtf"_s, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New "
                                              "Roman;}}\\f0\\fs48\\b Title\\par"
                                              "\\pard\\f1\\fs24\\b0 Body text.\\par}");
    start();
    // The typed word keeps the start document, so the file opens in a second tab. That path has to
    // refresh the toolbar as well.
    if (!replacesTheStartDocument)
        QTest::keyClicks(workspace().currentEditor(), u"kept"_s);
    files().OpenFile(path);
    QCOMPARE(workspace().slotCount(), replacesTheStartDocument ? 1 : 2);
    QCOMPARE(workspace().currentEditor()->selStart(), 0);

    // Reads what a box displays, by the name of its control. The cast gives null if that control
    // isn't a combo box, and the test would crash there.
    const auto box = [this](CommandName name) {
        return qobject_cast<QComboBox*>(m_window->commands().control(name))->currentText();
    };
    QCOMPARE(box(u"cbFont"), u"Arial"_s);
    QCOMPARE(box(u"cbPoint"), u"24"_s);
    QVERIFY(m_window->commands().action(u"sbBold")->isChecked());
    // The toolbar button and the menu item are two actions, and both have to show the same state.
    QVERIFY(m_window->commands().action(u"miBold")->isChecked());
}

void TestDocumentFiles::saveWritesTheDocumentAndItsPad() {
    const QString path = file(u"tale.txt"_s, "first");
    start();
    files().OpenFile(path);
    // Saving an unchanged document reports success. Callers can thus take false to mean that
    // changes are still unsaved.
    QVERIFY(files().SaveCurrent()); // nothing to save
    QCOMPARE(readAll(path), QByteArray("first"));

    // The caret is at the start after opening, so the typed letters come before the old text and
    // give "A first".
    QTest::keyClicks(workspace().currentEditor(), u"A "_s);
    QTest::keyClicks(workspace().currentPad(), u"a note"_s);
    m_window->recentFiles().add(u"/elsewhere.rtf"_s);
    QVERIFY(files().SaveCurrent());
    QCOMPARE(readAll(path), QByteArray("A first"));
    // The notes go into a file beside the document: its name without the extension, then _Pad.txt,
    // so tale.txt has tale_Pad.txt.
    QCOMPARE(readAll(m_docs->filePath(u"tale_Pad.txt"_s)), QByteArray("a note"));
    QVERIFY(!workspace().currentEditor()->modified());
    QVERIFY(!workspace().currentPad()->modified());
    // Saving clears the modified state of the text and of the notes, and the tab's marker has to
    // follow both.
    QVERIFY(!workspace().modifiedMarker(0));
    QVERIFY(m_ui.calls.isEmpty());
}

void TestDocumentFiles::saveAsTextDropsFormattingNowAndLater() {
    const QString rtfPath = file(u"bold.rtf"_s, "{\\rtf1 {\\b bold} words\\par}");
    const QString textPath = m_docs->filePath(u"bold.txt"_s);
    start();
    files().OpenFile(rtfPath);
    // The name decides, not the file type chosen in the dialog.
    m_ui.fileResults << chosenFile(textPath, 1);
    QVERIFY(files().miSaveAsClick());
    const UiServices::FileDialogRequest request = m_ui.calls.first().fileRequest;
    QCOMPARE(request.caption, u"Save As"_s);
    // The dialog starts from the document's present name and type, type 1 for an RTF document.
    QCOMPARE(request.fileName, rtfPath);
    QCOMPARE(request.filterIndex, 1);
    QCOMPARE(readAll(textPath), QByteArray("bold words"));
    // The editor itself changes to plain text, not just this one write. Without that the next Save
    // would put RTF into the .txt file.
    QCOMPARE(workspace().currentEditor()->outputFormat(), StreamFormat::Text);
    QCOMPARE(workspace().slot(0).document->fileName(), textPath);
    QVERIFY(m_window->windowTitle().endsWith(textPath));
    QCOMPARE(m_window->recentFiles().items().first(), textPath);

    // Ctrl+End takes the caret to the end, so the new word is appended and endsWith() below can
    // find it.
    QTest::keyClick(workspace().currentEditor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(workspace().currentEditor(), u" more"_s);
    QVERIFY(files().SaveCurrent());
    QVERIFY(!readAll(textPath).contains("\\rtf"));
    QVERIFY(readAll(textPath).endsWith(" more"));
    // The original must be byte for byte as it was: from Save As on, saving goes to the new name.
    QCOMPARE(readAll(rtfPath), QByteArray("{\\rtf1 {\\b bold} words\\par}"));

    // A second Save As proposes the plain-text type.
    m_ui.fileResults << UiServices::FileDialogResult{};
    // An empty result stands for a cancelled dialog, and Save As then returns false.
    QVERIFY(!files().miSaveAsClick());
    QCOMPARE(m_ui.calls.last().fileRequest.filterIndex, 2);
}

void TestDocumentFiles::saveAsAddsTheExtensionOfTheChosenType() {
    start();
    QTest::keyClicks(workspace().currentEditor(), u"text"_s);
    // The name has no extension and type 2 is plain text, so "untitled" becomes "untitled.txt",
    // and the document takes that kind too.
    m_ui.fileResults << chosenFile(m_docs->filePath(u"untitled"_s), 2);
    QVERIFY(files().miSaveAsClick());
    QCOMPARE(m_ui.calls.first().fileRequest.fileName, QString());
    const QString expected = m_docs->filePath(u"untitled.txt"_s);
    QCOMPARE(workspace().slot(0).document->fileName(), expected);
    QCOMPARE(readAll(expected), QByteArray("text"));
    QCOMPARE(workspace().currentEditor()->outputFormat(), StreamFormat::Text);
}

// The name decides the format here too: a Word name is a Word document, on
// Save As and on every Save after it.
void TestDocumentFiles::saveAsAWordNameWritesAWordDocument() {
    const QString rtfPath = file(u"bold.rtf"_s, "{\\rtf1 {\\b bold} words\\par}");
    const QString docxPath = m_docs->filePath(u"bold.docx"_s);
    start();
    files().OpenFile(rtfPath);
    m_ui.fileResults << chosenFile(docxPath, 1);
    QVERIFY(files().miSaveAsClick());
    QTextDocument written;
    // The file is read back as a Word document instead of comparing bytes. This proves that it is
    // a real package and not RTF or text under a Word name.
    QVERIFY(DocxFormat::read(readAll(docxPath), written, nullptr));
    QCOMPARE(written.toPlainText(), u"bold words"_s);

    QTest::keyClick(workspace().currentEditor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(workspace().currentEditor(), u" more"_s);
    QVERIFY(files().SaveCurrent());
    // The second read follows an ordinary Save, with no dialog, so the format must have been
    // chosen again from the document's name.
    QVERIFY(DocxFormat::read(readAll(docxPath), written, nullptr));
    QCOMPARE(written.toPlainText(), u"bold words more"_s);
    QVERIFY(m_ui.messages().isEmpty());
}

void TestDocumentFiles::saveAsANameAConverterWritesKeepsItsKind_data() {
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("savedAs");
    // Just a typical piece of the output is looked for, as the converters put markup of their own
    // around the text.
    QTest::addColumn<QByteArray>("mustContain");
    QTest::addColumn<StreamFormat>("kind");
    // A formatted document goes out in the format its new name says.
    QTest::newRow("a script as Final Draft")
        << u"scene.rtf"_s << QByteArray("{\\rtf1 INT. HALL - DAY\\par}") << u"scene.fdx"_s
        << QByteArray("<FinalDraft") << StreamFormat::Rtf;
    // The bold run has to come out as a tag. Had the document been written as plain text, "bold
    // words" would appear without it.
    QTest::newRow("a story as a web page")
        << u"story.rtf"_s << QByteArray("{\\rtf1 {\\b bold} words\\par}") << u"story.htm"_s
        << QByteArray("<b>bold</b> words") << StreamFormat::Rtf;
    // A page's source edited as text stays the text it is.
    QTest::newRow("a page's source as text")
        << u"source.txt"_s << QByteArray("<p>Hand-written</p>") << u"source.htm"_s
        << QByteArray("<p>Hand-written</p>") << StreamFormat::Text;
}

// Before, every name but RTF and Word's was written as plain text: a
// Final Draft file that Final Draft cannot open, a page that is no page.
void TestDocumentFiles::saveAsANameAConverterWritesKeepsItsKind() {
    QFETCH(QString, opened);
    QFETCH(QByteArray, content);
    QFETCH(QString, savedAs);
    QFETCH(QByteArray, mustContain);
    QFETCH(StreamFormat, kind);
    const QString path = file(opened, content);
    const QString target = m_docs->filePath(savedAs);
    start();
    files().OpenFile(path);
    // The result claims type 1 for all rows, though the names say otherwise, so a program that
    // followed the type would fail here.
    m_ui.fileResults << chosenFile(target, 1);
    QVERIFY(files().miSaveAsClick());
    const QByteArray written = readAll(target);
    // Prints the file's content when the piece is missing, since a bare "false" would not tell
    // what was written.
    QVERIFY2(written.contains(mustContain), written.constData());
    // The editor keeps its kind: a formatted document stays formatted after an export to .fdx or
    // .htm, in contrast to Save As with a .txt name.
    QCOMPARE(workspace().currentEditor()->outputFormat(), kind);
    QVERIFY(m_ui.messages().isEmpty());
}

// Without LibreOffice no converter writes Word 97-2003: Save As says so and
// writes nothing. A Word package under another name is not shown as text.
void TestDocumentFiles::aFormatWithoutItsConverterIsNeitherSavedNorShownAsText() {
    const QByteArray path = qgetenv("PATH");
    const QTemporaryDir empty;
    // Programs are looked up through PATH, so an empty folder there hides an installed
    // LibreOffice. It is set before start(), so the window never sees the real value.
    qputenv("PATH", empty.path().toUtf8());
    // A failed QVERIFY or QCOMPARE returns from the function at once, so the restoring can't
    // simply stand at the end. The guard is declared after path, which it refers to, and is
    // therefore destroyed before it.
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    const QString docPath = m_docs->filePath(u"old.doc"_s);
    // The length is given because the content has zero bytes. Without it the array would end at
    // the first of them, with 5 bytes instead of 8.
    const QString zipped = file(u"zipped.rtf"_s, QByteArray("PK\x03\x04\x14\0\0\0", 8));
    start();
    QTest::keyClicks(workspace().currentEditor(), u"text"_s);
    m_ui.fileResults << chosenFile(docPath, 1);
    QVERIFY(!files().miSaveAsClick());
    // The failed Save As must not even leave an empty file under the new name.
    QVERIFY(!QFile::exists(docPath));
    QCOMPARE(m_ui.messages(),
             QStringList{u"Can't save file: Cannot save %1: no converter for Word 97-2003 (.doc) "
                         "files is installed.\n\nThe file on disk is as it was."_s.arg(docPath)});

    files().OpenFile(zipped);
    QCOMPARE(m_ui.messages().last(),
             kCantOpen +
                 u"\n\n%1: it is a Word or OpenDocument file; open it as one"_s.arg(zipped));
    // The refused package opens no tab. The typed text was still in the start document, so an
    // opened file would have shown up as a second slot.
    QCOMPARE(workspace().slotCount(), 1);
}

void TestDocumentFiles::saveAsAsksBeforeOverwriting_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    // The answers travel through the table as int and are turned back into UiServices::Answer in
    // the test.
    QTest::newRow("Yes") << int(UiServices::Answer::Yes) << true;
    QTest::newRow("No") << int(UiServices::Answer::No) << false;
}

void TestDocumentFiles::saveAsAsksBeforeOverwriting() {
    QFETCH(int, answer);
    QFETCH(bool, written);
    // The old content is deliberately not RTF, so the first bytes of the file tell afterwards
    // whether it was overwritten.
    const QString path = file(u"taken.rtf"_s, "old");
    start();
    QTest::keyClicks(workspace().currentEditor(), u"new"_s);
    m_ui.fileResults << chosenFile(path);
    m_ui.answers << UiServices::Answer(answer);
    // Refusing to overwrite counts as not saved: Save As returns false, and the document below
    // stays modified and untitled.
    QCOMPARE(files().miSaveAsClick(), written);
    QCOMPARE(m_ui.messages(),
             QStringList{u"File Already Exists: The file you specified already exists:\n\n"_s +
                         path + u"\n\nDo you want to overwrite it?"_s});
    QCOMPARE(m_ui.calls.last().buttons, UiServices::Buttons::YesNo);
    QCOMPARE(m_ui.calls.last().icon, UiServices::Icon::Warning);
    QCOMPARE(readAll(path).startsWith("{\\rtf"), written);
    QCOMPARE(workspace().currentEditor()->modified(), !written);
    QCOMPARE(workspace().slot(0).document->fileName().isEmpty(), !written);
}

void TestDocumentFiles::cancelledSaveAsWritesNothing() {
    start();
    QTest::keyClicks(workspace().currentEditor(), u"draft"_s);
    // Save on an untitled document turns into Save As. No result is queued, so that dialog is
    // cancelled and the save reports false.
    QVERIFY(!files().SaveCurrent());
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().kind, u"save"_s);
    QVERIFY(workspace().currentEditor()->modified());
    QVERIFY(workspace().slot(0).document->fileName().isEmpty());
    // The folder must be quite empty, which also rules out a stray file of notes.
    QVERIFY(QDir(m_docs->path()).isEmpty());
}

void TestDocumentFiles::saveAsTakesThePadToTheNewName() {
    const QString path = file(u"plan.rtf"_s, "{\\rtf1 plan\\par}");
    // The notes have to be on disk before the document is opened, since opening is what loads them
    // into the pad.
    QVERIFY(writeFile(m_docs->filePath(u"plan_Pad.txt"_s), "kept notes"));
    start();
    files().OpenFile(path);
    QCOMPARE(workspace().currentPad()->text(), u"kept notes"_s);
    // Loading the notes is no change by the writer. It also means that Save As below must write
    // them although they are unmodified.
    QVERIFY(!workspace().currentPad()->modified());
    const QString renamed = m_docs->filePath(u"plan two.rtf"_s);
    m_ui.fileResults << chosenFile(renamed);
    QVERIFY(files().miSaveAsClick());
    QCOMPARE(readAll(m_docs->filePath(u"plan two_Pad.txt"_s)), QByteArray("kept notes"));
    // The notes are copied and not moved, because the old document still exists and keeps its own.
    QCOMPARE(readAll(m_docs->filePath(u"plan_Pad.txt"_s)), QByteArray("kept notes"));
}

void TestDocumentFiles::aFailedSaveKeepsTheOldFileAndTheChanges_data() {
    QTest::addColumn<bool>("folderBecomesAFile");
    QTest::addColumn<bool>("corrupting");
    QTest::newRow("folder replaced by a file") << true << false;
    QTest::newRow("disk full halfway") << false << false;
    QTest::newRow("disk gives back other bytes") << false << true;
}

void TestDocumentFiles::aFailedSaveKeepsTheOldFileAndTheChanges() {
    QFETCH(bool, folderBecomesAFile);
    QFETCH(bool, corrupting);
    QVERIFY(QDir(m_docs->path()).mkdir(u"book"_s));
    const QByteArray old = "{\\rtf1 the old words\\par}";
    // The document lies in a folder of its own, so that the folder can be replaced and its listing
    // later compared without other files in it.
    const QString path = file(u"book/novel.rtf"_s, old);
    start();
    files().OpenFile(path);
    QTest::keyClicks(workspace().currentEditor(), u"new "_s);
    // The 8000 characters make the new file larger than the limit of 4096 bytes set below, so that
    // writing fails partway and not before it starts.
    workspace().currentEditor()->setSelText(QString(8000, u'x'));

    // Pointers, so that a fault can begin just before a save and end right after it with reset().
    // The test needs this twice, for Save and for Close.
    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<CorruptingDisk> corrupt;
    const auto failDisk = [&] {
        if (corrupting)
            corrupt = std::make_unique<CorruptingDisk>();
        else
            limit = std::make_unique<FileSizeLimit>(4096);
    };
    if (folderBecomesAFile) {
        // With a plain file named "book" in the folder's place, book/novel.rtf can't be created at
        // all.
        QVERIFY(QDir(m_docs->filePath(u"book"_s)).removeRecursively());
        QVERIFY(writeFile(m_docs->filePath(u"book"_s), "not a folder"));
    } else {
        failDisk();
    }
    const bool saved = files().SaveCurrent();
    // The fault ends before the checks, so that reading the files back isn't itself disturbed.
    // Resetting the pointer that wasn't used does nothing.
    limit.reset();
    corrupt.reset();

    QVERIFY(!saved);
    QCOMPARE(m_ui.messages(), QStringList{kCantSave});
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Warning);
    QVERIFY(workspace().currentEditor()->modified());
    if (!folderBecomesAFile) {
        QCOMPARE(readAll(path), old);
        // Apart from the old file nothing may be in the folder, so a half-written temporary file
        // must have been removed.
        QCOMPARE(QDir(m_docs->filePath(u"book"_s)).entryList(QDir::Files),
                 QStringList{u"novel.rtf"_s});
    }

    // The writer is then asked at Close, and a failed save keeps the document.
    m_ui.answers << UiServices::Answer::Yes;
    // The disk fault was lifted above and has to be set again for the save that Close makes. The
    // replaced folder needs nothing, as it is still a file.
    if (!folderBecomesAFile)
        failDisk();
    m_window->commands().action(u"miClose")->trigger();
    limit.reset();
    corrupt.reset();
    // Closing the last document might leave one slot as well, so the file name is what shows that
    // the failed one was kept.
    QCOMPARE(workspace().slotCount(), 1);
    QCOMPARE(workspace().slot(0).document->fileName(), path);
}

void TestDocumentFiles::keepABackupCopyKeepsTheReplacedVersion_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("kept");
    // An empty value means that the setting isn't written, so this row tests the default, which is
    // to make no copy.
    QTest::newRow("off at first") << QString() << false;
    QTest::newRow("off") << u"0"_s << false;
    QTest::newRow("on") << u"1"_s << true;
}

void TestDocumentFiles::keepABackupCopyKeepsTheReplacedVersion() {
    QFETCH(QString, stored);
    QFETCH(bool, kept);
    const QByteArray first = "{\\rtf1 the first version\\par}";
    const QString path = file(u"story.rtf"_s, first);
    if (!stored.isEmpty()) {
        SettingsStore settings(userSettings());
        settings.writeString({}, u"KeepBackup"_s, stored);
        QVERIFY(settings.save());
    }
    start();
    files().OpenFile(path);
    // Puts the word in without key events. The document counts as modified from then on, so the
    // save really writes.
    workspace().currentEditor()->setSelText(u"second "_s);
    QVERIFY(files().SaveCurrent());
    QVERIFY(readAll(path).contains("second"));
    // The extension is added to the full name, so story.rtf gives story.rtf.bak.
    QCOMPARE(QFile::exists(path + u".bak"_s), kept);
    // The copy holds the version before the save. A copy made after writing would contain "second"
    // too.
    if (kept)
        QCOMPARE(readAll(path + u".bak"_s), first);
}

void TestDocumentFiles::saveAllSavesEveryModifiedDocument() {
    const QString first = file(u"first.rtf"_s, "{\\rtf1 first\\par}");
    const QString second = file(u"second.txt"_s, "second");
    const QString third = file(u"third.txt"_s, "third");
    start();
    for (const QString& path : {first, second, third})
        files().OpenFile(path);
    // The slots now differ on purpose: 0 has new text, 1 has new notes only, 2 is unchanged and
    // the one added next is untitled.
    QTest::keyClicks(workspace().slot(0).editor, u"1"_s);
    QTest::keyClicks(workspace().slot(1).pad, u"notes of two"_s);
    QVERIFY(workspace().newSlot()); // untitled and untouched: no dialog
    workspace().activateSlot(2);

    m_window->commands().action(u"miSaveAll")->trigger();
    QVERIFY(m_ui.calls.isEmpty());
    QVERIFY(readAll(first).contains("1first"));
    // Only the notes of this document changed, so its text must still be the same while its file
    // of notes is new.
    QCOMPARE(readAll(second), QByteArray("second"));
    QCOMPARE(readAll(m_docs->filePath(u"second_Pad.txt"_s)), QByteArray("notes of two"));
    QCOMPARE(readAll(third), QByteArray("third"));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!workspace().slot(i).editor->modified());
        QVERIFY(!workspace().slot(i).pad->modified());
        QVERIFY(!workspace().modifiedMarker(i));
    }
    // Save All may visit the other documents, but the writer has to end up where they were, in
    // slot 2 and on its tab.
    QCOMPARE(workspace().currentSlot(), 2);
    QCOMPARE(m_window->findChild<QTabWidget*>(u"pcDoc"_s)->currentIndex(), 2);
    QVERIFY(m_window->updatesEnabled());
}

void TestDocumentFiles::autosaveOnlyFlashesWhenNothingChanged() {
    const QString path = file(u"quiet.rtf"_s, "{\\rtf1 quiet\\par}");
    start();
    files().OpenFile(path);
    auto* timer = m_window->findChild<QTimer*>(u"timAutosave"_s);
    QVERIFY(timer);
    auto* message = m_window->findChild<QLabel*>(u"panMessage"_s);
    // Shortens the interval to 1 ms, so that the real timer and its connection are tested without
    // a long wait. QTRY_COMPARE runs the event loop until the text appears.
    timer->start(1);
    QTRY_COMPARE(message->text(), u"Automatically saved files"_s);
    // Stopped so that a further tick can't change the message or the files during the checks
    // below.
    timer->stop();
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(readAll(path), QByteArray("{\\rtf1 quiet\\par}"));
    // Empty notes make no file: autosave must not litter the writer's folder with them.
    QVERIFY(!QFile::exists(m_docs->filePath(u"quiet_Pad.txt"_s)));

    // An untitled document that was typed into is left to the recovery
    // journal: a dialog would catch the keys of a writer who is typing.
    QVERIFY(workspace().newSlot());
    QTest::keyClicks(workspace().currentEditor(), u"new"_s);
    // The earlier tick left the same text. It is cleared so that the comparison below proves the
    // second call.
    message->clear();
    files().timAutosaveTimer();
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(message->text(), u"Automatically saved files"_s);
    QVERIFY(workspace().currentEditor()->modified());
}

// A named document that cannot be written is named in the status bar, and
// the others are saved; no message box comes up in the middle of typing.
void TestDocumentFiles::autosaveNamesWhatItCouldNotSaveWithoutADialog() {
    const QString saved = file(u"saved.rtf"_s, "{\\rtf1 saved\\par}");
    const QString failing = file(u"failing.rtf"_s, "{\\rtf1 failing\\par}");
    start();
    files().OpenFile(saved);
    QTest::keyClicks(workspace().currentEditor(), u"more "_s);
    files().OpenFile(failing);
    QTest::keyClicks(workspace().currentEditor(), u"more "_s);
    // The failing file's place is taken by a folder by the time it is saved.
    QVERIFY(QFile::remove(failing));
    // A folder with another one inside can neither be opened for writing nor be replaced by a file
    // renamed onto it, so the save fails in either way of writing.
    QVERIFY(QDir().mkpath(failing + u"/inside"_s));
    files().timAutosaveTimer();
    QVERIFY(m_ui.calls.isEmpty());
    auto* message = m_window->findChild<QLabel*>(u"panMessage"_s);
    // The bare file name is shown here, unlike in the error messages, which give the full path.
    QCOMPARE(message->text(), u"Could not save automatically: failing.rtf"_s);
    QVERIFY(readAll(saved).contains("more"));
    // The document that failed stays modified, so that a later save or Close still knows about it.
    // Slot 0 was saved in the same round.
    QVERIFY(workspace().slot(1).editor->modified());
    QVERIFY(!workspace().slot(0).editor->modified());
}

void TestDocumentFiles::anAutosaveWaitsForTheWriter() {
    // While the Save As dialog is open the timer fires again, as it does
    // during a real dialog's event loop.
    class TimerFiresDuringDialog : public ScriptedUiServices {
    public:
        std::function<void()> fire;
        FileDialogResult saveFileDialog(QWidget* parent,
                                        const FileDialogRequest& request) override {
            // The function is taken out of fire before it is called. If the tick itself opened a
            // Save dialog, this override would be entered again and, with fire still set, would
            // call itself without end.
            if (const std::function<void()> once = std::exchange(fire, nullptr))
                once();
            return ScriptedUiServices::saveFileDialog(parent, request);
        }
    } ui;
    // The window is made here and not by start(), because it needs the special dialogs above. They
    // are declared first and so outlive the window that uses them.
    TestWindow window(ui, m_clock, userSettings(), machineSettings());
    // The spy has to exist before show(), or it could miss the signal.
    QSignalSpy started(&window, &TMainWindow::started);
    window.show();
    QTRY_COMPARE(started.count(), 1);
    QTest::keyClicks(window.workspace().currentEditor(), u"unsaved"_s);
    ui.fire = [&window] { window.documentFiles().timAutosaveTimer(); };
    window.documentFiles().miSaveAsClick();
    // One call in all means that the tick during the dialog opened no second one. The dialog
    // itself was cancelled, as no result was queued.
    QCOMPARE(ui.calls.size(), 1);
    QCOMPARE(ui.calls.first().kind, u"save"_s);
    // Once the dialog is answered, the next tick asks nothing either.
    window.documentFiles().timAutosaveTimer();
    QCOMPARE(ui.calls.size(), 1);
    // The text is still unsaved at this point. Marking it unmodified leaves nothing to ask about
    // when the window goes.
    window.workspace().currentEditor()->setModified(false);
}

void TestDocumentFiles::closeWithCancelStillSavesThePad() {
    const QString path = file(u"kept.rtf"_s, "{\\rtf1 kept\\par}");
    start();
    files().OpenFile(path);
    QTest::keyClicks(workspace().currentEditor(), u"more "_s);
    QTest::keyClicks(workspace().currentPad(), u"idea"_s);
    // Cancel answers the question about the text. The notes belong to a document that already has
    // a name, so they can be saved without asking.
    m_ui.answers << UiServices::Answer::Cancel;
    m_window->commands().action(u"miClose")->trigger();
    QCOMPARE(m_ui.messages(), QStringList{kNotSaved});
    QCOMPARE(workspace().slotCount(), 1);
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    QCOMPARE(readAll(m_docs->filePath(u"kept_Pad.txt"_s)), QByteArray("idea"));
    QVERIFY(!workspace().currentPad()->modified());
    // The new words stay in the editor alone; the file keeps its old content.
    QCOMPARE(readAll(path), QByteArray("{\\rtf1 kept\\par}"));
}

void TestDocumentFiles::closingAnUntitledDocumentAsksAboutItsNotes_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsChosen");
    QTest::addColumn<int>("slotsLeft");
    // Two documents are open before Close, so 1 means that the document went and 2 that it stayed.
    // Yes followed by a cancelled Save As must count like Cancel.
    QTest::newRow("Yes, saved") << int(UiServices::Answer::Yes) << true << 1;
    QTest::newRow("Yes, Save As cancelled") << int(UiServices::Answer::Yes) << false << 2;
    QTest::newRow("No") << int(UiServices::Answer::No) << false << 1;
    QTest::newRow("Cancel") << int(UiServices::Answer::Cancel) << false << 2;
}

void TestDocumentFiles::closingAnUntitledDocumentAsksAboutItsNotes() {
    QFETCH(int, answer);
    QFETCH(bool, saveAsChosen);
    QFETCH(int, slotsLeft);
    start();
    QVERIFY(workspace().newSlot());
    QTest::keyClicks(workspace().currentPad(), u"a plot twist"_s);
    m_ui.answers << UiServices::Answer(answer);
    const QString target = m_docs->filePath(u"story.rtf"_s);
    // The other rows queue no file. In the second row the Save As dialog does appear and, left
    // without a result, is cancelled.
    if (saveAsChosen)
        m_ui.fileResults << chosenFile(target);
    m_window->commands().action(u"miClose")->trigger();
    // value(0) gives an empty string if there was no message, so the check fails with a readable
    // comparison where first() would stop the program.
    QCOMPARE(m_ui.messages().value(0), kNotSaved);
    QCOMPARE(workspace().slotCount(), slotsLeft);
    // The same line serves the rows that write nothing: reading a file that doesn't exist is
    // expected to give no bytes.
    QCOMPARE(readAll(m_docs->filePath(u"story_Pad.txt"_s)),
             saveAsChosen ? QByteArray("a plot twist") : QByteArray());
    // Saving the notes needs a document name, so the document is written as well, although no text
    // was typed into it.
    QCOMPARE(QFile::exists(target), saveAsChosen);
    // Nothing is ever written without a folder.
    QVERIFY(!QFile::exists(u"_Pad.txt"_s));
}

void TestDocumentFiles::shutdownYesSavesAndLetsTheWindowClose() {
    const QString path = file(u"end.txt"_s, "end");
    const QString notes = file(u"notes.rtf"_s, "{\\rtf1 notes\\par}");
    start();
    files().OpenFile(path);
    files().OpenFile(notes);
    QTest::keyClicks(workspace().slot(0).editor, u"The "_s);
    QTest::keyClicks(workspace().slot(1).pad, u"pad only"_s);
    // A single answer is queued for two changed documents: the first has new text and needs the
    // question, the second has only notes and a name to save them under.
    m_ui.answers << UiServices::Answer::Yes;
    // close() returns true only if the window accepted it, so this fails if a save or an
    // unanswered question held it back.
    QVERIFY(m_window->close());
    QCOMPARE(m_ui.messages(), QStringList{kNotSaved});
    QCOMPARE(readAll(path), QByteArray("The end"));
    QCOMPARE(readAll(m_docs->filePath(u"notes_Pad.txt"_s)), QByteArray("pad only"));
}

void TestDocumentFiles::shutdownAsksAboutUntitledNotes() {
    start();
    QTest::keyClicks(workspace().currentPad(), u"untitled notes"_s);
    m_ui.answers << UiServices::Answer::Yes;
    // Yes leads to Save As, because the notes have no name to go under. Cancelling that dialog
    // must stop the shutdown.
    QVERIFY(!m_window->close()); // Save As cancelled: nothing may be lost
    QCOMPARE(m_ui.messages(), QStringList{kNotSaved});
    QCOMPARE(m_ui.calls.last().kind, u"save"_s);
    QCOMPARE(workspace().currentPad()->text(), u"untitled notes"_s);

    // No gives the notes up, and the second attempt goes through without a file dialog.
    m_ui.answers << UiServices::Answer::No;
    QVERIFY(m_window->close());
}

void TestDocumentFiles::notesThatCannotBeSavedKeepTheirDocument_data() {
    QTest::addColumn<bool>("atShutdown");
    QTest::newRow("Close File") << false;
    QTest::newRow("shutdown") << true;
}

void TestDocumentFiles::notesThatCannotBeSavedKeepTheirDocument() {
    QFETCH(bool, atShutdown);
    QVERIFY(QDir(m_docs->path()).mkdir(u"gone"_s));
    const QString path = file(u"gone/doc.rtf"_s, "{\\rtf1 doc\\par}");
    start();
    files().OpenFile(path);
    QTest::keyClicks(workspace().currentPad(), u"only copy of an idea"_s);
    // The folder is replaced by a file after opening, so notes that were typed in good time have
    // nowhere to go.
    QVERIFY(QDir(m_docs->filePath(u"gone"_s)).removeRecursively());
    QVERIFY(writeFile(m_docs->filePath(u"gone"_s), "a file now"));

    if (atShutdown)
        QVERIFY(!m_window->close());
    else
        m_window->commands().action(u"miClose")->trigger();
    // The failure is the one message. The question about unsaved work doesn't come first, since
    // the text is unchanged and notes of a named document are saved unasked.
    QCOMPARE(m_ui.messages(), QStringList{kCantSave});
    QCOMPARE(workspace().slotCount(), 1);
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    // The notes must stay marked as modified; otherwise the next Close would take them for saved
    // and drop the last copy.
    QVERIFY(workspace().currentPad()->modified());
    QCOMPARE(workspace().currentPad()->text(), u"only copy of an idea"_s);
}

void TestDocumentFiles::recentFilesComeBackAfterARestart() {
    const QString opened = file(u"opened.txt"_s, "o");
    const QString saved = m_docs->filePath(u"saved.rtf"_s);
    // The path is handed over at startup, as from a command line, and the file replaces the start
    // document.
    start({opened});
    QCOMPARE(workspace().slotCount(), 1);
    QCOMPARE(workspace().slot(0).document->fileName(), opened);
    QVERIFY(workspace().newSlot());
    QTest::keyClicks(workspace().currentEditor(), u"s"_s);
    m_ui.fileResults << chosenFile(saved);
    // The new document is untitled, so this Save asks for a name, and the chosen one joins the
    // recent files ahead of the opened one.
    QVERIFY(files().SaveCurrent());
    m_window->favouriteFiles().add(opened);
    QVERIFY(m_window->close());
    m_window.reset();

    const QString location = userSettings();
    {
        // Reads the stored settings directly, so a mistake in writing can be told from one in
        // reading them back. Item_0 is the newest entry.
        const SettingsStore stored(location);
        QCOMPARE(stored.readString(u"Recent"_s, u"Item_0"_s), saved);
        QCOMPARE(stored.readString(u"Recent"_s, u"Item_1"_s), opened);
        QCOMPARE(stored.readString(u"Favourites"_s, u"Item_0"_s), opened);
    }
    start();
    // The order has to survive the restart, newest first.
    QCOMPARE(m_window->recentFiles().items(), (QStringList{saved, opened}));
    QCOMPARE(m_window->favouriteFiles().items(), QStringList{opened});
}

void TestDocumentFiles::aRelativePathIsKeptInFull() {
    const QString path = file(u"relative.txt"_s, "words");
    const QString before = QDir::currentPath();
    // The relative name is resolved against the current folder, so that has to be the documents'
    // folder when the window opens it.
    QVERIFY(QDir::setCurrent(m_docs->path()));
    start({u"relative.txt"_s});
    // Put back before the checks, because a failed one returns at once and would leave later tests
    // in a folder that is about to be deleted.
    QDir::setCurrent(before);
    QCOMPARE(workspace().slotCount(), 1);
    // The full path was fixed at opening: the current folder is a different one by now, and a bare
    // "relative.txt" would make Save and the recent list point elsewhere.
    QCOMPARE(workspace().slot(0).document->fileName(), path);
    QCOMPARE(m_window->recentFiles().items(), QStringList{path});
    QVERIFY(m_window->windowTitle().endsWith(path));
}

QUILLSTONE_TEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
