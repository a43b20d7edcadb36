// Publish HTML in a running main window: the options dialog and its kept
// choices, the file questions, the page written through the built-in
// "HTML Document" converter, and the document left as it was.

#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "publish/TPublishHTML.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "shell/RadioGroup.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Each test calls start() itself, opens an RTF file through document() if it needs one, queues the
// replies to the file questions in m_ui, and then calls publish(). The replies must be queued
// first, because the command asks for them while publish() is still running. What came of it is
// read back through page(), message() and the questions recorded in m_ui.
class TestPublishHtml : public MainWindowFixture {
    Q_OBJECT

public:
    TestPublishHtml()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void publishesABookStylePage();
    void publishesAnHtmlStyleScriptPage();
    void publishedPagesAreValidHtml_data();
    void publishedPagesAreValidHtml();
    void theOptionsAreKeptForTheNextTime();
    void cancellingWritesNothing_data();
    void cancellingWritesNothing();
    void publishingTwiceReplacesThePage();
    void aConverterThatFailsEndsWithoutTheClosingMessage();

private:
    // The numbers are item indexes in the dialog's two radio groups. Font 0 is Times New Roman, 1
    // Arial, 2 Courier New; para 0 is the book style with line breaks, 1 the HTML style with <p>
    // paragraphs. As an answer, ok picks the button to press; in what publish() returns it is true
    // whichever button was pressed.
    struct Options {
        int font = 0;
        int para = 0;
        bool ok = true;
    };
    // Runs the command with the options dialog answered as given, and the
    // chosen options as they stood when it opened.
    Options publish(const Options& answer);
    // Returns the full path of the opened file, or an empty string if the file could not be
    // written, in which case nothing is opened.
    QString document(const QString& name, const QByteArray& rtf);
    QString message() const { return m_window->findChild<QLabel*>(u"panMessage"_s)->text(); }
    // A page that is missing or cannot be opened reads as an empty string, so a test that looks
    // for text in it fails there without a separate check that the file exists.
    QString page(const QString& path) const;
};

TestPublishHtml::Options TestPublishHtml::publish(const Options& answer) {
    Options shown;
    bool answered = false;
    // Looks for the options dialog and, while another window or none is modal, tries again every
    // 10 ms. It refers to itself by name to do so, hence a named std::function and not a plain
    // lambda.
    std::function<void()> answerDialog = [&] {
        auto* dialog = qobject_cast<TPublishHTML*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, this, answerDialog);
            return;
        }
        // The indexes must be read before the new ones are set below, or the caller would get its
        // own answer back instead of the choices the dialog opened with.
        shown = {dialog->rgFont().itemIndex(), dialog->rgPara().itemIndex(), true};
        QCOMPARE(dialog->windowTitle(), u"Publish HTML"_s);
        dialog->rgFont().setItemIndex(answer.font);
        dialog->rgPara().setItemIndex(answer.para);
        answered = true;
        QTest::mouseClick(dialog->findChild<QPushButton*>(answer.ok ? u"btnOk"_s : u"btnCancel"_s),
                          Qt::LeftButton);
    };
    // Queued before the command is triggered: the modal dialog holds up trigger(), and the timer
    // fires from the event loop that runs meanwhile.
    QTimer::singleShot(0, this, answerDialog);
    // Empties the message panel so that whatever message() returns afterwards comes from this run.
    // The tests that expect an empty message depend on it.
    m_window->ClearMessage();
    m_window->commands().action(u"miHTML")->trigger();
    // Without a dialog the result keeps its defaults, font 0 and para 0, and this warning tells
    // them apart from choices really read.
    if (!answered)
        qWarning("The options dialog never showed");
    return shown;
}

QString TestPublishHtml::document(const QString& name, const QByteArray& rtf) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return {};
    // Closing flushes the bytes to disk, which has to happen before the window opens the same
    // path.
    file.close();
    m_window->documentFiles().OpenFile(path);
    return path;
}

QString TestPublishHtml::page(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestPublishHtml::publishesABookStylePage() {
    start();
    const QString path =
        document(u"Novel.rtf"_s,
                 "{\\rtf1\\ansi {\\qc Chapter One\\par}\\pard\\tab It was {\\b late}, caf\\'e9 "
                 "& co.\\par\\pard\\qc\\par\\pard\\qr Signed\\par}");
    // Taken before publishing, to be compared at the end with what the editor then holds.
    const QString before = m_window->workspace().currentEditor()->toPlainText();
    const QString htm = m_dir.filePath(u"Novel.htm"_s);
    m_ui.fileResults << UiServices::FileDialogResult{{htm}, 1};
    publish({0, 0, true});

    // The save dialog is the first call recorded in m_ui, since the options dialog is a real
    // window answered by publish() and does not pass through there.
    const UiServices::FileDialogRequest request = m_ui.calls.first().fileRequest;
    QCOMPARE(request.caption, u"Save as HTML"_s);
    QCOMPARE(request.filter, u"HTML Document (*.htm)|*.htm"_s);
    QCOMPARE(request.fileName, m_dir.filePath(u"Novel.htm"_s));
    const QString written = page(htm);
    // Line ends aside, which the page may place as it likes.
    const QString flat = QString(written).remove(u"\r\n"_s);
    // The RTF holds four paragraphs, but the empty centred one leaves no trace: "co.<br>" is
    // followed directly by "Signed". The centred heading becomes a div between two line breaks,
    // the tab five hard spaces, and the right-aligned line an ordinary one.
    QVERIFY2(
        flat.contains(u"<BODY><div style=\"font-family:'Times New Roman', Times, serif\"><br><div "
                      "style=\"text-align:center\">Chapter One</div><br>&nbsp;&nbsp;&nbsp;&nbsp;"
                      "&nbsp;It was <b>late</b>, caf\u00e9 &amp; co.<br>Signed<br></div></BODY>"_s),
        qPrintable(written));
    QVERIFY(written.contains(u"<meta charset=\"utf-8\">"_s));
    // The page is named after the document.
    QVERIFY2(written.contains(u"<title>Novel</title>"_s), qPrintable(written.left(300)));
    // Catches an opening paragraph tag in either case, with or without attributes; the book style
    // must leave none.
    QVERIFY(!written.contains(u"<p"_s, Qt::CaseInsensitive));
    // Equal counts mean that each line feed has a carriage return before it, so no bare line feed
    // is in the page.
    QCOMPARE(written.count(u'\n'), written.count(u"\r\n"_s));
    QCOMPARE(message(), u"Finished publishing to HTML"_s);
    // The document itself never changes.
    QCOMPARE(m_window->workspace().currentEditor()->toPlainText(), before);
    QVERIFY(!m_window->workspace().currentEditor()->modified());
    // Choosing Novel.htm in the save dialog must not rename the open document, which still belongs
    // to the RTF file.
    QCOMPARE(m_window->workspace().slot(0).document->fileName(), path);
}

void TestPublishHtml::publishesAnHtmlStyleScriptPage() {
    start();
    // Scene heading, character, parenthetical, dialogue with its right indent.
    document(u"Script.rtf"_s, "{\\rtf1\\ansi INT. HOUSE - NIGHT\\par\\pard\\li3220 ANNA\\par"
                              "\\pard\\li2300\\ri2300 (quietly)\\par\\pard\\li1420\\ri1420 "
                              "Go\\tab home.\\par}");
    const QString htm = m_dir.filePath(u"out"_s);
    m_ui.fileResults << UiServices::FileDialogResult{{htm}, 1};
    publish({2, 1, true});
    // A name typed without extension takes the page's.
    const QString written = QString(page(htm + u".htm"_s)).remove(u"\r\n"_s);
    // Left indents are scaled, right ones are not, and 20 twips make a point. ANNA: 3220 becomes
    // 1620 twips, 81pt. The parenthetical: 2300 becomes 1360, 68pt, while its right indent stays
    // 2300, 115pt. The dialogue: 1420 becomes 720, 36pt, with 71pt on the right. The tab stays a
    // tab character in this style.
    QVERIFY2(
        written.contains(u"<BODY><div style=\"font-family:'Courier New', Courier, mono\"><p>INT. "
                         "HOUSE - NIGHT</p><p style=\"margin-left:81pt\">ANNA</p><p "
                         "style=\"margin-left:68pt;margin-right:115pt\">(quietly)</p><p "
                         "style=\"margin-left:36pt;margin-right:71pt\">Go\thome.</p>"
                         "</div></BODY>"_s),
        qPrintable(written));
    QCOMPARE(message(), u"Finished publishing to HTML"_s);
}

// Both paragraph styles are covered, each with two fonts, and each of the three fonts comes up at
// least once.
void TestPublishHtml::publishedPagesAreValidHtml_data() {
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("para");
    QTest::newRow("book style, Times New Roman") << 0 << 0;
    QTest::newRow("book style, Arial") << 1 << 0;
    QTest::newRow("HTML style, Courier New") << 2 << 1;
    QTest::newRow("HTML style, Times New Roman") << 0 << 1;
}

// What a browser is given is HTML as a validator reads it: no block inside
// an inline element, no stray closing tag, nothing the language dropped; a
// doctype, the charset, and the document's name as the title.
void TestPublishHtml::publishedPagesAreValidHtml() {
    QFETCH(int, font);
    QFETCH(int, para);
    // Looked up before start(), so that a machine without the validator skips the test before a
    // window is built.
    const QString tidy = QStandardPaths::findExecutable(u"tidy"_s);
    if (tidy.isEmpty())
        QSKIP("The HTML validator tidy is not installed (Debian package tidy)");
    start();
    // A heading, indented paragraphs with italics and a tab, a bulleted
    // list and a signature set right.
    document(u"Manuscript.rtf"_s,
             "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Symbol;}}"
             "\\pard\\qc\\b\\fs36 Chapter One\\b0\\fs24\\par"
             "\\pard\\fi720 It was a {\\i dark} and stormy night.\\par"
             "\\pard\\fi720 The rain fell in torrents <except> at \\'93occasional\\'94 "
             "intervals.\\par"
             "\\pard\\tab She made a list:\\par"
             "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}"
             "\\li720\\fi-360 bread\\par"
             "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}"
             "\\li720\\fi-360 {\\i milk}\\par"
             "\\pard\\qr The End\\par}");
    const QString htm = m_dir.filePath(u"Manuscript.htm"_s);
    m_ui.fileResults << UiServices::FileDialogResult{{htm}, 1};
    publish({font, para, true});
    const QString written = page(htm);
    QVERIFY2(written.startsWith(u"<!DOCTYPE html>"_s), qPrintable(written.left(200)));
    QVERIFY(written.contains(u"<meta charset=\"utf-8\">"_s));
    QVERIFY(written.contains(u"<title>Manuscript</title>"_s));
    QVERIFY(written.contains(u"<i>dark</i>"_s));
    QVERIFY(written.contains(u"Chapter One"_s));
    QVERIFY(written.contains(u"\u2022 <i>milk</i>"_s));

    QProcess validator;
    // With -e tidy only reports and writes no corrected page; -q leaves out its general remarks.
    // It reads the file on disk, not the string checked above.
    validator.start(tidy, {u"-q"_s, u"-e"_s, htm});
    QVERIFY(validator.waitForFinished(30000));
    // tidy exits with 1 for warnings, 2 for errors.
    QVERIFY2(validator.exitStatus() == QProcess::NormalExit && validator.exitCode() == 0,
             qPrintable(QString::fromUtf8(validator.readAllStandardError()) + u"\n"_s + written));
}

void TestPublishHtml::theOptionsAreKeptForTheNextTime() {
    start();
    // An empty result stands for a cancelled save dialog. No page is written in this test, so the
    // choices must be kept once the options dialog is confirmed, not after a successful export.
    m_ui.fileResults << UiServices::FileDialogResult{};
    publish({2, 1, true});
    m_ui.fileResults << UiServices::FileDialogResult{};
    // Opens with the 2 and 1 confirmed before, and leaves 1 and 0 behind for the third round.
    const Options second = publish({1, 0, true});
    QCOMPARE(second.font, 2);
    QCOMPARE(second.para, 1);
    // Across runs too; a cancelled dialog keeps its choices as well.
    QVERIFY(m_window->close());
    // The first window is closed and destroyed before start() builds another, so the third dialog
    // can't take its choices from the old window's memory.
    m_window.reset();
    start();
    // Cancelled in the options dialog, so the save dialog is not reached and no file result is
    // queued.
    const Options third = publish({2, 1, false});
    QCOMPARE(third.font, 1);
    QCOMPARE(third.para, 0);
}

// Each row refuses at exactly one of the three steps and agrees at the other two, so the refusal
// under test is the only thing that can keep the old page.
void TestPublishHtml::cancellingWritesNothing_data() {
    QTest::addColumn<bool>("optionsOk");
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("options cancelled") << false << true << true;
    QTest::newRow("save dialog cancelled") << true << false << true;
    QTest::newRow("overwrite refused") << true << true << false;
}

void TestPublishHtml::cancellingWritesNothing() {
    QFETCH(bool, optionsOk);
    QFETCH(bool, fileChosen);
    QFETCH(bool, overwrite);
    start();
    document(u"Novel.rtf"_s, "{\\rtf1 words\\par}");
    // The target already exists with known content: this brings up the overwrite question and
    // shows whether the file was touched at all.
    const QString htm = m_dir.filePath(u"kept.htm"_s);
    QFile old(htm);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old page");
    old.close();
    m_ui.fileResults << (fileChosen ? UiServices::FileDialogResult{{htm}, 1}
                                    : UiServices::FileDialogResult{});
    m_ui.answers << (overwrite ? UiServices::Answer::Yes : UiServices::Answer::No);
    publish({0, 0, optionsOk});
    QCOMPARE(page(htm), u"the old page"_s);
    QCOMPARE(message(), QString());
    // Only the row that refuses the overwrite gets as far as this question. The list has one
    // entry, so a second question or an error message would fail the comparison too.
    if (optionsOk && fileChosen)
        QCOMPARE(m_ui.messages(),
                 QStringList{u"File Already Exists: The file you specified already "
                             "exists:\n\n"_s +
                             htm + u"\n\nDo you want to overwrite it?"_s});
}

void TestPublishHtml::publishingTwiceReplacesThePage() {
    start();
    document(u"Twice.rtf"_s, "{\\rtf1 first version\\par}");
    const QString htm = m_dir.filePath(u"Twice.htm"_s);
    m_ui.fileResults << UiServices::FileDialogResult{{htm}, 1};
    publish({0, 0, true});
    QVERIFY(page(htm).contains(u"first version"_s));
    // Replaces the whole text in the editor without saving, so the second page must come from the
    // editor and not from the file on disk.
    m_window->workspace().currentEditor()->selectAll();
    m_window->workspace().currentEditor()->setSelText(u"second"_s);
    m_ui.fileResults << UiServices::FileDialogResult{{htm}, 1};
    // Needed for the second round only; in the first, Twice.htm does not exist yet and no question
    // is asked.
    m_ui.answers << UiServices::Answer::Yes;
    publish({0, 0, true});
    const QString written = page(htm);
    QVERIFY(written.contains(u"second<br>"_s));
    QVERIFY(!written.contains(u"first"_s));
    // One body and one font block show that the second page replaced the first and was not added
    // to it or wrapped again.
    QCOMPARE(written.count(u"<BODY>"_s), 1);
    QCOMPARE(written.count(u"font-family"_s), 1);
}

void TestPublishHtml::aConverterThatFailsEndsWithoutTheClosingMessage() {
    start();
    document(u"Novel.rtf"_s, "{\\rtf1 words\\par}");
    // A "folder" that is a file: no page can be written inside it.
    const QString notAFolder = m_dir.filePath(u"plain-file"_s);
    QFile blocker(notAFolder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_ui.fileResults << UiServices::FileDialogResult{{notAFolder + u"/page.htm"_s}, 1};
    publish({0, 0, true});
    QCOMPARE(message(), QString());
    // The single message is the error itself; no overwrite question comes before it, as the page
    // does not exist.
    QCOMPARE(m_ui.messages().size(), 1);
    QVERIFY2(m_ui.messages().first().startsWith(u"Quillstone: Coult not export document"_s),
             qPrintable(m_ui.messages().first()));
    QVERIFY(!QFile::exists(notAFolder + u"/page.htm"_s));
}

QUILLSTONE_TEST_MAIN(TestPublishHtml)
#include "tst_publishhtml.moc"
