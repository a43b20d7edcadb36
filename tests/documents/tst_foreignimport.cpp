// Opening files of foreign formats through the Open dialog's converter file
// types: each becomes a new untitled, modified document, and the untouched
// start document gives way to the first one.

#include "converters/TextConverters.h"
#include "ConverterScripts.h"
#include "core/SettingsStore.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// init() stores the converter under this name and openUnder() looks the same name up again, so
// both sides have to use one constant.
const QString kWord = u"Word 6.0/95"_s;

} // namespace

class TestForeignImport : public MainWindowFixture {
    Q_OBJECT

public:
    TestForeignImport()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void init();

    void threeFilesMakeThreeUntitledDocuments();
    void aForeignFileReplacesTheEmptyStartDocument();
    void aRejectedFileLeavesAnEmptyUntitledDocument();
    void aMissingFileIsNamed();
    void aForeignFileOnTheCommandLineIsConverted_data();
    void aForeignFileOnTheCommandLineIsConverted();
    void aConvertedDocumentIsSavedAsRtfUnderANewName();
    void webPagesOpenThroughTheBuiltInConverter();

private:
    QString file(const QString& name, const QByteArray& content) const;
    // The Open dialog answered with files under a file type.
    void openUnder(const QString& converter, const QStringList& files);
    Workspace& workspace() const { return m_window->workspace(); }
};

// QTest calls this before each test row. It hides the fixture's slot of the same name and so has
// to call it itself. The converter is registered here, ahead of the start() in each test, so the
// window comes up with it already in the user settings.
void TestForeignImport::init() {
    MainWindowFixture::init();
    const QString program = file(u"word-converter"_s, kWordConverterScript);
    // A file created by QFile carries no execute permission, and the script has to be run as a
    // program. The bit is added to the permissions already there.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    SettingsStore user(userSettings());
    user.writeString(u"Text Converters/Import/word"_s, u"Name"_s, kWord);
    user.writeString(u"Text Converters/Import/word"_s, u"Path"_s, program);
    user.writeString(u"Text Converters/Import/word"_s, u"Extensions"_s, u"doc"_s);
    QVERIFY(user.save());
}

// Gives back an empty string when the file cannot be opened or is written short. The QFile closes
// as the function returns, so the content is on disk before the caller uses the path.
QString TestForeignImport::file(const QString& name, const QByteArray& content) const {
    const QString path = m_dir.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        return {};
    return path;
}

// Plays the user's part in the dialog: the answer is queued first, because triggering the action
// consumes it. The file type is passed as a position counted from 1, so the converter at index 0
// of the import names is file type 1.
void TestForeignImport::openUnder(const QString& converter, const QStringList& files) {
    const SettingsStore machine(machineSettings(), true);
    const SettingsStore user(userSettings(), true);
    const QStringList names =
        TextConverters(machine, user, {}).BuildConverterNames(ConverterDirection::Import);
    // indexOf() gives -1 for an unknown name, which would turn into file type 0 below.
    QVERIFY(names.contains(converter));
    m_ui.fileResults << UiServices::FileDialogResult{
        files, static_cast<int>(names.indexOf(converter)) + 1};
    m_window->commands().action(u"miOpen")->trigger();
}

void TestForeignImport::threeFilesMakeThreeUntitledDocuments() {
    start();
    // The script takes the leading WORD as the mark of its format and leaves it out of the text,
    // so "WORDsecond" arrives as "second".
    openUnder(kWord, {file(u"one.doc"_s, "WORDfirst chapter"), file(u"two.doc"_s, "WORDsecond"),
                      file(u"three.doc"_s, "WORDthird")});
    // Three and not four, because the start document's place went to the first file. The slots
    // follow the order of the files.
    QCOMPARE(workspace().slotCount(), 3);
    const QStringList texts{u"first chapter"_s, u"second"_s, u"third"_s};
    for (int index = 0; index < 3; ++index) {
        const DocumentSlot& slot = workspace().slot(index);
        QCOMPARE(slot.editor->toPlainText(), texts.at(index));
        QVERIFY(slot.document->fileName().isEmpty());
        QVERIFY(slot.editor->modified());
        // The converted text is kept as RTF from here on, which is what a later save writes.
        QCOMPARE(slot.editor->outputFormat(), StreamFormat::Rtf);
    }
    QCOMPARE(workspace().currentSlot(), 2);
    QVERIFY(m_window->windowTitle().contains(u"<Untitled>"_s));
    QVERIFY(m_ui.messages().isEmpty());
}

void TestForeignImport::aForeignFileReplacesTheEmptyStartDocument() {
    start();
    QCOMPARE(workspace().slotCount(), 1);
    openUnder(kWord, {file(u"one.doc"_s, "WORDthe only tab")});
    QCOMPARE(workspace().slotCount(), 1);
    QCOMPARE(workspace().currentEditor()->toPlainText(), u"the only tab"_s);
}

void TestForeignImport::aRejectedFileLeavesAnEmptyUntitledDocument() {
    start();
    // Typing makes the start document count as used, so the import below adds a second slot and
    // does not take over the first.
    workspace().currentEditor()->setSelText(u"typed before"_s);
    openUnder(kWord, {file(u"fake.doc"_s, "not a word file")});
    QCOMPARE(m_ui.messages(), QStringList{u"Quillstone: Not the correct file format"_s});
    // What was typed stays; the new document is there, empty.
    QCOMPARE(workspace().slotCount(), 2);
    QCOMPARE(workspace().slot(0).editor->toPlainText(), u"typed before"_s);
    QCOMPARE(workspace().currentEditor()->toPlainText(), QString());
    QVERIFY(workspace().slot(1).document->fileName().isEmpty());
}

void TestForeignImport::aMissingFileIsNamed() {
    start();
    const QString gone = m_dir.filePath(u"gone.doc"_s);
    // Called directly, with no dialog answer queued. Unlike a rejected file, a missing one adds no
    // document, so the count stays at 1.
    m_window->documentFiles().ImportWithConverter(gone, kWord);
    QCOMPARE(m_ui.messages(),
             QStringList{u"Cannot find file: Cannot find:\n\n"_s + gone +
                         u"\n\nEither the name is misspelled or the file has been deleted."_s});
    // messages() joins caption and text with a colon, and this text has a colon of its own.
    // Checking the caption alone shows where it ends.
    QCOMPARE(m_ui.calls.first().caption, u"Cannot find file"_s);
    QCOMPARE(workspace().slotCount(), 1);
}

void TestForeignImport::aForeignFileOnTheCommandLineIsConverted_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("titled");
    // The extension is registered as "doc", so the capitals also check that case is ignored.
    QTest::newRow("a converter's extension")
        << u"start.DOC"_s << QByteArray("WORDconverted") << u"converted"_s << false;
    QTest::newRow("RTF opens as itself")
        << u"start.rtf"_s << QByteArray("{\\rtf1 itself\\par}") << u"itself"_s << true;
    // The WORD mark stays in the text: the extension picks the converter, not the content.
    QTest::newRow("an extension no converter reads opens as text")
        << u"start.log"_s << QByteArray("WORDas text") << u"WORDas text"_s << true;
}

void TestForeignImport::aForeignFileOnTheCommandLineIsConverted() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(bool, titled);
    const QString path = file(name, content);
    // The path acts as the command-line argument, so the file has to exist before the window
    // starts.
    start({path});
    QVERIFY2(m_ui.messages().isEmpty(), qPrintable(m_ui.messages().join(u"|"_s)));
    QCOMPARE(workspace().slotCount(), 1);
    QCOMPARE(workspace().currentEditor()->toPlainText(), text);
    QCOMPARE(workspace().slot(0).document->fileName().isEmpty(), !titled);
}

void TestForeignImport::aConvertedDocumentIsSavedAsRtfUnderANewName() {
    start();
    const QString foreign = file(u"old.doc"_s, "WORDkeep me");
    openUnder(kWord, {foreign});
    const QString saved = m_dir.filePath(u"new.rtf"_s);
    // A converted document has no file name, so SaveCurrent() has to ask for one. The answer must
    // be waiting by then, and the "save" call below confirms that the dialog was used.
    m_ui.fileResults << UiServices::FileDialogResult{{saved}, 1};
    QVERIFY(m_window->documentFiles().SaveCurrent());
    QCOMPARE(m_ui.calls.last().kind, u"save"_s);
    QFile rtf(saved);
    QVERIFY(rtf.open(QIODevice::ReadOnly));
    QVERIFY(rtf.readAll().startsWith("{\\rtf1"));
    // The foreign file is only a source: saving must leave its bytes as they were.
    QFile original(foreign);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), QByteArray("WORDkeep me"));
}

void TestForeignImport::webPagesOpenThroughTheBuiltInConverter() {
    start();
    openUnder(
        u"HTML Document"_s,
        {file(u"page.htm"_s, "<html><body><p>Plain and <b>bold</b> &amp; "
                             "caf\xc3\xa9</p><p align=\"center\">Centred</p></body></html>")});
    RichEdit* editor = workspace().currentEditor();
    QCOMPARE(editor->toPlainText(), u"Plain and bold & caf\u00e9\nCentred"_s);
    QTextCursor cursor(editor->document());
    // "Plain and " is ten characters, so the bold word covers 10 to 13. charFormat() describes the
    // character before the cursor, which at 12 is the "o" of "bold".
    cursor.setPosition(12);
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
    QVERIFY(editor->document()->lastBlock().blockFormat().alignment() & Qt::AlignHCenter);
}

QUILLSTONE_TEST_MAIN(TestForeignImport)
#include "tst_foreignimport.moc"
