// Instant Backup in a running main window: the dialog and its folder, the
// device and room checks, the saves before the copies, which documents and
// notes are copied where, and copies that cannot be written.

#include "backup/BackupDialog.h"
#include "backup/InstantBackup.h"
#include "core/SettingsStore.h"
#include "CorruptingDisk.h"
#include "documents/DocumentFiles.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "shell/FolderCombo.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestInstantBackup : public MainWindowFixture {
    Q_OBJECT

public:
    TestInstantBackup()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void initTestCase();
    void init();

    void cancelDoesNothing();
    void missingDeviceSavesAndWritesNothing();
    void roomIsCheckedWithAMargin_data();
    void roomIsCheckedWithAMargin();
    void copiesEveryNamedDocumentAndNonEmptyPad();
    void untitledDocumentsAreSavedAsOrSkipped();
    void folderWithoutSeparatorTakesTheCopiesInside();
    void defaultFolderIsMadeOnFirstUseAndTheChoiceIsKept();
    void copyThatCannotBeWrittenIsNamedAndTheOthersStay();
    void copyThatDoesNotReadBackKeepsTheOlderCopy();
    void aChosenFolderThatIsNotThereIsAMissingDevice();
    void nothingWrittenIsReportedAsNothing();

private:
    InstantBackup& backup() const { return m_window->instantBackup(); }
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    QString message() const { return m_window->findChild<QLabel*>(u"panMessage"_s)->text(); }
    QString docs() const { return m_dir.filePath(u"docs"_s); }
    QString target() const { return m_dir.filePath(u"backup"_s); }
    // Opens a new document of the given text and saves it under name.
    QString saved(const QString& name, const QString& text, const QString& padText = {});
    // Runs the command, the dialog answered with folder and OK, or Cancel.
    void runBackup(const QString& folder, bool ok = true);
    // A volume with this much room, whatever the folder.
    void volumeWithRoom(std::optional<qint64> freeBytes);
};

void TestInstantBackup::initTestCase() {
    MainWindowFixture::initTestCase();
    // The default backup folder lies in the home, here one of the test's own.
    qputenv("HOME", m_dir.filePath(u"home"_s).toUtf8());
    QVERIFY(QDir().mkpath(m_dir.filePath(u"home"_s)));
}

void TestInstantBackup::init() {
    MainWindowFixture::init();
    for (const QString& folder : {docs(), target(), m_dir.filePath(u"home"_s)}) {
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
    }
    start();
}

QString TestInstantBackup::saved(const QString& name, const QString& text, const QString& padText) {
    const QString path = QDir(docs()).filePath(name);
    m_window->documentFiles().miNewClick();
    editor()->setSelText(text);
    m_window->workspace().currentPad()->setSelText(padText);
    m_ui.fileResults << UiServices::FileDialogResult{{path}, name.endsWith(u".txt"_s) ? 2 : 1};
    m_window->documentFiles().miSaveAsClick();
    return path;
}

void TestInstantBackup::runBackup(const QString& folder, bool ok) {
    QTimer::singleShot(0, this, [folder, ok] {
        auto* dialog = qobject_cast<BackupDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (QFileInfo(folder).isDir())
            dialog->folderCombo().setPath(folder);
        else
            dialog->setFolder(folder);
        QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? u"btnOK"_s : u"btnCancel"_s),
                          Qt::LeftButton);
    });
    m_window->ClearMessage();
    m_ui.calls.clear();
    m_window->commands().action(u"miBackup")->trigger();
}

void TestInstantBackup::volumeWithRoom(std::optional<qint64> freeBytes) {
    backup().setVolumeQuery([freeBytes](const QString&) -> std::optional<VolumeSpace> {
        if (!freeBytes)
            return std::nullopt;
        return VolumeSpace{*freeBytes * 2, *freeBytes};
    });
}

void TestInstantBackup::cancelDoesNothing() {
    saved(u"one.rtf"_s, u"one"_s);
    editor()->setSelText(u"changed "_s);
    runBackup(target(), false);
    QVERIFY(m_ui.calls.isEmpty());
    QVERIFY(editor()->modified());
    QVERIFY(QDir(target()).isEmpty());
}

void TestInstantBackup::missingDeviceSavesAndWritesNothing() {
    const QString path = saved(u"one.rtf"_s, u"one"_s);
    editor()->setSelText(u"changed "_s);
    volumeWithRoom(std::nullopt);
    runBackup(target());
    QCOMPARE(m_ui.messages(), QStringList{u"Cannot Backup: Cannot backup - device not found"_s});
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Warning);
    QVERIFY(editor()->modified());
    QVERIFY(!contentsOf(path).contains("changed"));
    QVERIFY(QDir(target()).isEmpty());
}

void TestInstantBackup::roomIsCheckedWithAMargin_data() {
    QTest::addColumn<qint64>("spare");
    QTest::addColumn<bool>("copied");
    QTest::newRow("a byte short of the margin") << InstantBackup::SpareBytes - 1 << false;
    QTest::newRow("exactly the margin") << InstantBackup::SpareBytes << true;
}

// The documents are saved in their places either way; the copies come only
// with room for them all and 10,000 bytes besides.
void TestInstantBackup::roomIsCheckedWithAMargin() {
    QFETCH(qint64, spare);
    QFETCH(bool, copied);
    const QString first = saved(u"one.rtf"_s, u"one"_s, u"notes"_s);
    const QString second = saved(u"two.txt"_s, u"two"_s);
    editor()->setSelText(u"more "_s);
    m_window->documentFiles().SaveCurrent();
    const qint64 needed = QFileInfo(first).size() + QFileInfo(second).size() +
                          QFileInfo(PadNotes::PadFileName(first)).size();
    editor()->setSelText(u"x"_s);
    // The sizes are counted after the saves: one more character.
    volumeWithRoom(needed + 1 + spare);
    runBackup(target());

    QVERIFY(!editor()->modified());
    QCOMPARE(QFile::exists(QDir(target()).filePath(u"two.txt"_s)), copied);
    if (copied) {
        QVERIFY(m_ui.calls.isEmpty());
        QCOMPARE(message(), u"Files backed up"_s);
        return;
    }
    QCOMPARE(m_ui.messages(),
             QStringList{u"Cannot Backup: There is not enough space\nto backup all of your "
                         "files.\n\nEither you can back them up manually\nor clear some space "
                         "and try again."_s});
    QVERIFY(QDir(target()).isEmpty());
    QVERIFY(message().isEmpty());
}

void TestInstantBackup::copiesEveryNamedDocumentAndNonEmptyPad() {
    const QString rtf = saved(u"story.rtf"_s, u"a story"_s, u"ideas"_s);
    const QString text = saved(u"list.txt"_s, u"a list"_s);
    runBackup(target());
    QCOMPARE(message(), u"Files backed up"_s);
    QCOMPARE(QDir(target()).entryList(QDir::Files),
             QStringList({u"list.txt"_s, u"story.rtf"_s, u"story_Pad.txt"_s}));
    // Each copy in its document's own format, as its save wrote it.
    QCOMPARE(contentsOf(QDir(target()).filePath(u"story.rtf"_s)), contentsOf(rtf));
    QCOMPARE(contentsOf(QDir(target()).filePath(u"list.txt"_s)), contentsOf(text));
    QCOMPARE(contentsOf(QDir(target()).filePath(u"story_Pad.txt"_s)), QByteArray("ideas"));
    // The documents are still the originals, unmodified.
    QCOMPARE(m_window->workspace().slot(m_window->workspace().currentSlot()).document->fileName(),
             text);
    QVERIFY(!editor()->modified());
}

void TestInstantBackup::untitledDocumentsAreSavedAsOrSkipped() {
    saved(u"named.rtf"_s, u"named"_s);
    m_window->documentFiles().miNewClick();
    m_window->documentFiles().miNewClick();
    editor()->setSelText(u"typed, then named"_s);
    const QString late = QDir(docs()).filePath(u"late.rtf"_s);
    m_ui.fileResults << UiServices::FileDialogResult{{late}, 1};
    runBackup(target());
    // One Save As, for the modified untitled document only.
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().kind, u"save"_s);
    QCOMPARE(QDir(target()).entryList(QDir::Files), QStringList({u"late.rtf"_s, u"named.rtf"_s}));
    QCOMPARE(contentsOf(QDir(target()).filePath(u"late.rtf"_s)), contentsOf(late));
}

void TestInstantBackup::folderWithoutSeparatorTakesTheCopiesInside() {
    saved(u"one.rtf"_s, u"one"_s);
    const QString inside = QDir(target()).filePath(u"stick"_s);
    QVERIFY(QDir().mkpath(inside));
    runBackup(inside);
    QVERIFY(QFile::exists(QDir(inside).filePath(u"one.rtf"_s)));
    QVERIFY(!QFile::exists(QDir(target()).filePath(u"stickone.rtf"_s)));
}

void TestInstantBackup::defaultFolderIsMadeOnFirstUseAndTheChoiceIsKept() {
    saved(u"one.rtf"_s, u"one"_s);
    const QString home = QDir(m_dir.filePath(u"home"_s)).filePath(u"Quillstone Backups"_s);
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
        auto* dialog = qobject_cast<BackupDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"Instant Backup"_s);
        shown = dialog->findChild<QLineEdit*>(u"edBackup"_s)->text();
        dialog->accept();
    });
    m_window->commands().action(u"miBackup")->trigger();
    QCOMPARE(shown, QDir::toNativeSeparators(home + u"/"_s));
    QVERIFY(QFile::exists(QDir(home).filePath(u"one.rtf"_s)));

    runBackup(target());
    m_window->close();
    m_window.reset();
    const SettingsStore settings(userSettings());
    QCOMPARE(settings.readString({}, u"BackupDir"_s), QDir::toNativeSeparators(target() + u"/"_s));
}

// A copy whose place is taken by a folder cannot be written: the message
// names it, the other copies are made, and no success is flashed.
void TestInstantBackup::copyThatCannotBeWrittenIsNamedAndTheOthersStay() {
    saved(u"blocked.rtf"_s, u"blocked"_s);
    saved(u"free.rtf"_s, u"free"_s);
    QVERIFY(QDir(target()).mkpath(u"blocked.rtf/inside"_s));
    runBackup(target());
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().caption, u"Cannot Backup"_s);
    QVERIFY2(m_ui.calls.first().text.contains(u"blocked.rtf"_s),
             qPrintable(m_ui.calls.first().text));
    // The report says which copies were made as well.
    QVERIFY2(m_ui.calls.first().text.contains(u"These were backed up:"_s) &&
                 m_ui.calls.first().text.contains(u"free.rtf"_s),
             qPrintable(m_ui.calls.first().text));
    QVERIFY(QFile::exists(QDir(target()).filePath(u"free.rtf"_s)));
    QVERIFY(message().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The disk gives back something else: the older copy in the backup folder
// stays as it was rather than be replaced by a damaged one.
void TestInstantBackup::copyThatDoesNotReadBackKeepsTheOlderCopy() {
    saved(u"story.rtf"_s, u"the first draft"_s);
    runBackup(target());
    const QString copy = QDir(target()).filePath(u"story.rtf"_s);
    const QByteArray older = contentsOf(copy);
    QVERIFY(older.contains("first draft"));
    editor()->selectAll();
    editor()->setSelText(u"the second draft"_s);
    QVERIFY(m_window->documentFiles().SaveCurrent());
    {
        const CorruptingDisk disk;
        runBackup(target());
    }
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().caption, u"Cannot Backup"_s);
    QVERIFY2(m_ui.calls.first().text.contains(u"story.rtf"_s), qPrintable(m_ui.calls.first().text));
    QCOMPARE(contentsOf(copy), older);
    QCOMPARE(QDir(target()).entryList(QDir::Files | QDir::Hidden), QStringList{u"story.rtf"_s});
}

// The folder chosen last time was on a medium that is gone: its mount
// point's parent is still on the internal disk, but nothing is made there.
void TestInstantBackup::aChosenFolderThatIsNotThereIsAMissingDevice() {
    saved(u"one.rtf"_s, u"one"_s);
    const QString unplugged = m_dir.filePath(u"media/stick/Backups"_s);
    runBackup(unplugged);
    QCOMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().text, u"Cannot backup - device not found"_s);
    QVERIFY(!QFileInfo::exists(m_dir.filePath(u"media"_s)));
    QVERIFY(message().isEmpty());
}

// Neither the document nor its Pad could be written: the report says that no
// file was backed up, naming both, and claims nothing else.
void TestInstantBackup::nothingWrittenIsReportedAsNothing() {
    saved(u"story.rtf"_s, u"story"_s, u"notes"_s);
    QVERIFY(QDir(target()).mkpath(u"story.rtf/inside"_s));
    QVERIFY(QDir(target()).mkpath(u"story_Pad.txt/inside"_s));
    runBackup(target());
    QCOMPARE(m_ui.calls.size(), 1);
    const QString text = m_ui.calls.first().text;
    QVERIFY2(text.contains(u"story.rtf"_s) && text.contains(u"story_Pad.txt"_s), qPrintable(text));
    QVERIFY2(text.endsWith(u"No file was backed up."_s), qPrintable(text));
    QVERIFY(!text.contains(u"were backed up"_s));
}

QUILLSTONE_TEST_MAIN(TestInstantBackup)
#include "tst_instantbackup.moc"
