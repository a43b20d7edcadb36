// Another program (another copy of this one, a sync service) changes a file
// that is open here. A save never writes over that version unasked, and the
// window notices the change while the document is open: an unmodified
// document takes the new version and says so, a modified one asks.

#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kOurs = "{\\rtf1\\ansi the first draft\\par}";
const QByteArray kTheirs = "{\\rtf1\\ansi the other copy's version, longer\\par}";

} // namespace

class TestFileChanged : public MainWindowFixture {
    Q_OBJECT

public:
    TestFileChanged()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void init();
    void aSaveAsksBeforeWritingOverAnotherVersion_data();
    void aSaveAsksBeforeWritingOverAnotherVersion();
    void autosaveLeavesAnotherVersionAlone();
    void aFileOnlyTouchedIsNoConflict();
    void anUnmodifiedDocumentTakesTheNewVersion();
    void aModifiedDocumentAsksBeforeTakingTheNewVersion_data();
    void aModifiedDocumentAsksBeforeTakingTheNewVersion();

private:
    // Opens a document whose file holds kOurs and types into it; returns
    // its path.
    QString openAndType(bool type = true);
    // What the other program does: writes its version in the file's place.
    void otherProgramWrites(const QString& path, const QByteArray& bytes);
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
    QString message() const { return m_window->findChild<QLabel*>(u"panMessage"_s)->text(); }
};

void TestFileChanged::init() {
    MainWindowFixture::init();
    start();
}

QString TestFileChanged::openAndType(bool type) {
    const QString path = m_dir.filePath(u"story%1.rtf"_s.arg(m_run));
    if (!writeFile(path, kOurs))
        return {};
    m_window->documentFiles().OpenFile(path);
    if (type) {
        editor()->setSelection(0, 0);
        editor()->setSelText(u"Typed here. "_s);
    }
    return path;
}

void TestFileChanged::otherProgramWrites(const QString& path, const QByteArray& bytes) {
    // A moment later than this program's own write, as on a real desk.
    QTest::qWait(20);
    QVERIFY(writeFile(path, bytes));
}

void TestFileChanged::aSaveAsksBeforeWritingOverAnotherVersion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("oursInTheFile");
    QTest::addColumn<bool>("savedElsewhere");
    QTest::newRow("overwrite") << int(UiServices::Answer::Yes) << true << false;
    QTest::newRow("save as") << int(UiServices::Answer::No) << false << true;
    QTest::newRow("cancel") << int(UiServices::Answer::Cancel) << false << false;
}

void TestFileChanged::aSaveAsksBeforeWritingOverAnotherVersion() {
    QFETCH(int, answer);
    QFETCH(bool, oursInTheFile);
    QFETCH(bool, savedElsewhere);
    const QString path = openAndType();
    otherProgramWrites(path, kTheirs);
    m_ui.calls.clear();
    m_ui.answers << UiServices::Answer(answer);
    const QString elsewhere = m_dir.filePath(u"elsewhere%1.rtf"_s.arg(m_run));
    m_ui.fileResults << chosenFile(elsewhere);
    m_window->documentFiles().SaveCurrent();
    QCOMPARE(m_ui.calls.first().caption, u"File Changed"_s);
    QCOMPARE(m_ui.calls.first().buttons, UiServices::Buttons::OverwriteSaveAsCancel);
    QCOMPARE(readAll(path).contains("Typed here."), oursInTheFile);
    if (!oursInTheFile)
        QCOMPARE(readAll(path), kTheirs);
    QCOMPARE(readAll(elsewhere).contains("Typed here."), savedElsewhere);
    QCOMPARE(editor()->modified(), !oursInTheFile && !savedElsewhere);
}

void TestFileChanged::autosaveLeavesAnotherVersionAlone() {
    const QString path = openAndType();
    otherProgramWrites(path, kTheirs);
    m_ui.calls.clear();
    m_window->documentFiles().timAutosaveTimer();
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(readAll(path), kTheirs);
    QVERIFY(message().contains(QFileInfo(path).fileName()));
    QVERIFY(editor()->modified());
}

void TestFileChanged::aFileOnlyTouchedIsNoConflict() {
    const QString path = openAndType();
    otherProgramWrites(path, kOurs);
    m_ui.calls.clear();
    QVERIFY(m_window->documentFiles().SaveCurrent());
    QVERIFY(m_ui.calls.isEmpty());
    QVERIFY(readAll(path).contains("Typed here."));
}

void TestFileChanged::anUnmodifiedDocumentTakesTheNewVersion() {
    const QString path = openAndType(false);
    otherProgramWrites(path, kTheirs);
    QTRY_VERIFY(editor()->toPlainText().contains(u"other copy's version"_s));
    QVERIFY(m_ui.calls.isEmpty());
    QVERIFY(!editor()->modified());
    QVERIFY2(message().contains(u"changed by another program"_s), qPrintable(message()));
    // Saved again here, it is this program's own version: no question.
    editor()->setSelText(u"More. "_s);
    QVERIFY(m_window->documentFiles().SaveCurrent());
    QVERIFY(m_ui.calls.isEmpty());
}

void TestFileChanged::aModifiedDocumentAsksBeforeTakingTheNewVersion_data() {
    QTest::addColumn<bool>("load");
    QTest::newRow("load the new version") << true;
    QTest::newRow("keep the text here") << false;
}

void TestFileChanged::aModifiedDocumentAsksBeforeTakingTheNewVersion() {
    QFETCH(bool, load);
    const QString path = openAndType();
    m_ui.calls.clear();
    m_ui.answers << (load ? UiServices::Answer::Yes : UiServices::Answer::No);
    otherProgramWrites(path, kTheirs);
    QTRY_COMPARE(m_ui.calls.size(), 1);
    QCOMPARE(m_ui.calls.first().caption, u"File Changed"_s);
    QCOMPARE(editor()->toPlainText().contains(u"other copy's version"_s), load);
    QCOMPARE(editor()->toPlainText().contains(u"Typed here."_s), !load);
    // The same version is not asked about twice; a save still is.
    QTest::qWait(200);
    QCOMPARE(m_ui.calls.size(), 1);
    if (!load) {
        m_ui.answers << UiServices::Answer::Cancel;
        QVERIFY(!m_window->documentFiles().SaveCurrent());
        QCOMPARE(m_ui.calls.size(), 2);
        QCOMPARE(readAll(path), kTheirs);
    }
}

QUILLSTONE_TEST_MAIN(TestFileChanged)
#include "tst_filechanged.moc"
