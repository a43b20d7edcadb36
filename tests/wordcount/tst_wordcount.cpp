#include "app/TMainWindow.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "richedit/CurrentWord.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "sidepanel/FilesTab.h"
#include "sidepanel/SidePanel.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "wordcount/WordCount.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWordCount : public MainWindowFixture {
    Q_OBJECT

public:
    TestWordCount()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void init();

    void countsTheCurrentDocument_data();
    void countsTheCurrentDocument();
    void countsTheMainEditorNeverThePad();
    void countAllAddsEveryDocumentAndRemovesSelections();
    void selectCurrentWord_data();
    void selectCurrentWord();
    void countFilesOfTheSidePanelWithoutOpeningThem();
    void countFilesNamesWhatCannotBeRead();

private:
    // What the status area showed each time the progress bar moved.
    struct ProgressStep {
        int value;
        bool barShown;
        bool menusEnabled;
    };

    // Opens a file of that name holding bytes and makes it current.
    RichEdit* open(const QString& name, const QByteArray& bytes);
    void recordProgress();
    QString lastMessage() const;

    QList<ProgressStep> m_progress;
};

void TestWordCount::init() {
    MainWindowFixture::init();
    m_progress.clear();
    start();
}

RichEdit* TestWordCount::open(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(u"run%1-"_s.arg(m_run) + name);
    writeFixture(path, bytes);
    m_window->documentFiles().OpenFile(path);
    RichEdit* editor = m_window->workspace().currentEditor();
    if (m_window->workspace().slot(m_window->workspace().currentSlot()).document->fileName() !=
        path)
        qWarning("%s did not open", qPrintable(path));
    return editor;
}

void TestWordCount::recordProgress() {
    auto* bar = m_window->findChild<QProgressBar*>(u"prProgress"_s);
    auto* holder = m_window->findChild<QStackedWidget*>(u"panMessageHolder"_s);
    QMenu* tools = m_window->commands().menu(u"Tools1");
    connect(bar, &QProgressBar::valueChanged, this, [this, bar, holder, tools](int value) {
        m_progress.append(
            {value, holder->currentWidget() == bar, tools->menuAction()->isEnabled()});
    });
}

QString TestWordCount::lastMessage() const {
    return m_ui.messages().isEmpty() ? QString() : m_ui.messages().last();
}

// Counting the current document -------------------------------------------------

void TestWordCount::countsTheCurrentDocument_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("message");

    const QString file = u"Word Count: There are %1 words in the file"_s;
    const QString selected = u"Word Count: There are %1 words in the currently selected text"_s;

    QTest::newRow("RTF") << u"a.rtf"_s << QByteArray("{\\rtf1\\ansi Hello world}") << 0 << 0
                         << file.arg(2);
    QTest::newRow("plain text") << u"a.txt"_s << QByteArray("Hello world") << 0 << 0 << file.arg(2);
    QTest::newRow("bold word inside a sentence")
        << u"b.rtf"_s << QByteArray("{\\rtf1\\ansi The \\b bold\\b0  word and {\\i more} text}")
        << 0 << 0 << file.arg(6);
    QTest::newRow("bold half of a word")
        << u"c.rtf"_s << QByteArray("{\\rtf1\\ansi half\\b bold\\b0  word}") << 0 << 0
        << file.arg(2);
    QTest::newRow("hex-escaped letter")
        << u"d.rtf"_s << QByteArray("{\\rtf1\\ansi caf\\'e9 au lait}") << 0 << 0 << file.arg(3);
    QTest::newRow("words on the header line and in later paragraphs")
        << u"e.rtf"_s
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 one two\\par\n"
                      "three {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt four}}\\par}")
        << 0 << 0 << file.arg(4);
    QTest::newRow("contractions and numbers")
        << u"f.txt"_s << QByteArray("don't stop ' well-known 3.14 1999") << 0 << 0 << file.arg(7);
    QTest::newRow("empty document") << u"g.txt"_s << QByteArray() << 0 << 0 << file.arg(0);
    QTest::newRow("one word still reads words")
        << u"h.txt"_s << QByteArray("Alone") << 0 << 0 << file.arg(1);
    QTest::newRow("three selected words")
        << u"i.rtf"_s << QByteArray("{\\rtf1\\ansi The quick brown fox jumps\\par over it}") << 4
        << 15 << selected.arg(3);
    QTest::newRow("selection over a paragraph break")
        << u"j.txt"_s << QByteArray("one two\r\nthree four") << 4 << 9 << selected.arg(2);
    QTest::newRow("selection cutting words")
        << u"k.txt"_s << QByteArray("alpha beta gamma") << 2 << 10 << selected.arg(3);
}

void TestWordCount::countsTheCurrentDocument() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, message);

    RichEdit* editor = open(name, content);
    editor->setSelection(selStart, selLength);
    recordProgress();
    m_window->commands().action(u"miWordCount")->trigger();

    QCOMPARE(m_ui.messages(), QStringList{message});
    QCOMPARE(m_ui.calls.last().icon, UiServices::Icon::Information);
    QVERIFY(!m_progress.isEmpty());
    for (const ProgressStep& step : std::as_const(m_progress)) {
        QVERIFY(step.barShown);
        QVERIFY(!step.menusEnabled);
    }
    QCOMPARE(m_progress.last().value, content.isEmpty() ? 0 : 100);
    QVERIFY(m_ui.pendingEventRuns > 0);

    // Afterwards everything is as before the count.
    auto* holder = m_window->findChild<QStackedWidget*>(u"panMessageHolder"_s);
    QCOMPARE(holder->currentWidget()->objectName(), u"panMessage"_s);
    QVERIFY(m_window->commands().menu(u"Tools1")->menuAction()->isEnabled());
    QVERIFY(!editor->isReadOnly());
    QCOMPARE(m_window->findChild<QLabel*>(u"panMessage"_s)->text(), u"Finished counting words"_s);
    QCOMPARE(editor->selStart(), selStart);
    QCOMPARE(editor->selLength(), selLength);
    QTRY_VERIFY(editor->hasFocus());
}

void TestWordCount::countsTheMainEditorNeverThePad() {
    RichEdit* editor = m_window->workspace().currentEditor();
    editor->setSelText(u"one two three"_s);
    editor->setSelection(4, 3);
    RichEdit* pad = m_window->workspace().currentPad();
    pad->setSelText(u"notes with four words"_s);
    pad->selectAll();
    m_window->commands().action(u"miWordCount")->trigger();
    QCOMPARE(lastMessage(), u"Word Count: There are 1 words in the currently selected text"_s);
    QTRY_VERIFY(editor->hasFocus());
}

// Word Count All ---------------------------------------------------------------

void TestWordCount::countAllAddsEveryDocumentAndRemovesSelections() {
    RichEdit* ten =
        open(u"ten.rtf"_s, "{\\rtf1\\ansi One two three four five.\\par Six {\\b seven} eight "
                           "nine ten.}");
    RichEdit* empty = open(u"empty.txt"_s, QByteArray());
    RichEdit* five = open(u"five.txt"_s, "one two three four five");
    ten->setSelection(8, 10);
    five->setSelection(12, -8);
    m_window->workspace().activateSlot(1);
    const int tab = m_window->findChild<QTabWidget*>(u"pcDoc"_s)->currentIndex();
    recordProgress();

    m_window->commands().action(u"miWordCountAll")->trigger();

    QCOMPARE(m_ui.messages(), QStringList{u"Word Count: There are 15 words in ALL open files"_s});
    for (RichEdit* editor : {ten, empty, five})
        QCOMPARE(editor->selLength(), 0);
    QCOMPARE(ten->selStart(), 8);
    QCOMPARE(five->selStart(), 4);
    QCOMPARE(m_window->workspace().currentSlot(), 1);
    QCOMPARE(m_window->findChild<QTabWidget*>(u"pcDoc"_s)->currentIndex(), tab);
    QTRY_VERIFY(empty->hasFocus());

    // The bar climbs through the three documents to the end, shown and with
    // the menus disabled all the way.
    QList<int> values;
    for (const ProgressStep& step : std::as_const(m_progress)) {
        values.append(step.value);
        QVERIFY(step.barShown);
        QVERIFY(!step.menusEnabled);
    }
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY2(values.contains(33) && values.contains(66) && values.last() == 100,
             qPrintable(QString::number(values.size())));
    QVERIFY(m_window->commands().menu(u"Tools1")->menuAction()->isEnabled());
    QCOMPARE(m_window->findChild<QLabel*>(u"panMessage"_s)->text(), u"Finished counting words"_s);
}

// The word at the caret --------------------------------------------------------

void TestWordCount::selectCurrentWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("keepSelection");
    QTest::addColumn<QString>("word"); // null: the caller is abandoned
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");

    QTest::newRow("inside brackets and a comma")
        << u"(hello), there"_s << 3 << true << u"hello"_s << 1 << 5;
    QTest::newRow("caret left at the word's start")
        << u"(hello), there"_s << 3 << false << u"hello"_s << 1 << 0;
    QTest::newRow("at the end of a word") << u"one two"_s << 3 << true << u"one"_s << 0 << 3;
    QTest::newRow("at the start of a word") << u"one two"_s << 4 << true << u"two"_s << 4 << 3;
    QTest::newRow("contraction with a curly apostrophe")
        << u"I don’t know"_s << 4 << true << u"don’t"_s << 2 << 5;
    QTest::newRow("accented word") << u"un café noir"_s << 5 << true << u"café"_s << 3 << 4;
    QTest::newRow("empty document") << QString() << 0 << true << QString() << 0 << 0;
    QTest::newRow("after the last word and its space")
        << u"word "_s << 5 << true << QString() << 5 << 0;
    QTest::newRow("punctuation only") << u"... !"_s << 1 << true << QString() << 1 << 0;
    QTest::newRow("lone apostrophe") << u"a ' b"_s << 2 << true << QString() << 2 << 0;
}

void TestWordCount::selectCurrentWord() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, keepSelection);
    QFETCH(QString, word);
    QFETCH(int, selStart);
    QFETCH(int, selLength);

    RichEdit* editor = m_window->workspace().currentEditor();
    editor->setSelText(text);
    editor->setSelection(caret, 0);
    m_window->workspace().currentPad()->setSelText(u"pad words"_s);

    const std::optional<QString> found = SelectCurrentWord(*editor, keepSelection);

    QCOMPARE(found.has_value(), !word.isNull());
    if (found)
        QCOMPARE(*found, word);
    QCOMPARE(editor->selStart(), selStart);
    QCOMPARE(editor->selLength(), selLength);
    QCOMPARE(m_window->workspace().currentPad()->selLength(), 0);
    QVERIFY(m_ui.calls.isEmpty());
}

// Word Count File(s) --------------------------------------------------------------

void TestWordCount::countFilesOfTheSidePanelWithoutOpeningThem() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath(u"hundred.rtf"_s),
                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " +
                          QByteArray("word\\'e9 ").repeated(99) + "{\\b last}}"));
    QVERIFY(
        writeFile(folder.filePath(u"two hundred.txt"_s), QByteArray("caf\xC3\xA9 ").repeated(200)));
    QVERIFY(writeFile(folder.filePath(u"not selected.txt"_s), "three more words"));

    FilesTab& files = m_window->sidePanel().filesTab();
    files.setFilterIndex(1);
    files.setFolder(folder.path());
    QListView* list = files.fileBox();
    const auto* model = static_cast<QFileSystemModel*>(list->model());
    QTRY_COMPARE(model->rowCount(list->rootIndex()), 3);
    for (const QString& name : {u"hundred.rtf"_s, u"two hundred.txt"_s}) {
        const QModelIndex index = model->index(folder.filePath(name));
        QVERIFY(index.isValid());
        list->selectionModel()->select(index, QItemSelectionModel::Select);
    }
    const int slots = m_window->workspace().slotCount();

    m_window->commands().action(u"piWordCountFiles")->trigger();

    QCOMPARE(m_ui.messages(),
             QStringList{u"Word Count: There are 300 words in the files selected in the Side "
                         "Panel"_s});
    QCOMPARE(m_window->workspace().slotCount(), slots);
    QVERIFY(m_window->workspace().currentEditor()->text().isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestWordCount::countFilesNamesWhatCannotBeRead() {
    const QString readable = m_dir.filePath(u"readable.txt"_s);
    QVERIFY(writeFile(readable, "four words in here"));
    const QString missing = m_dir.filePath(u"missing.rtf"_s);

    m_window->wordCount().WordCountFiles({missing, readable, m_dir.path()});

    QCOMPARE(m_ui.calls.size(), 2);
    QCOMPARE(m_ui.calls.at(0).icon, UiServices::Icon::Warning);
    QVERIFY(m_ui.calls.at(0).text.contains(QDir::toNativeSeparators(missing)));
    QVERIFY(m_ui.calls.at(0).text.contains(QDir::toNativeSeparators(m_dir.path())));
    QVERIFY(!m_ui.calls.at(0).text.contains(QDir::toNativeSeparators(readable)));
    QCOMPARE(m_ui.calls.at(1).text, u"There are 4 words in the files selected in the Side Panel"_s);
    QVERIFY(!QGuiApplication::overrideCursor());
}

QUILLSTONE_TEST_MAIN(TestWordCount)
#include "tst_wordcount.moc"
