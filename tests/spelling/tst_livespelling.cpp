// Live Spellcheck in a running main window: the red wavy line under the
// misspelled words of every main editor, drawn and cleared by the command,
// following what is typed, never on AutoWords or in the Pads, and the
// spelling menu on a marked word. Needs the system's en_US dictionary.

#include "core/AutoWordList.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "spelling/LiveSpelling.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCheckRun.h"
#include "spelling/SpellOptionsDialog.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

using namespace Qt::StringLiterals;

// Drives a real main window and reads back which words its editors draw with the spelling
// underline. The tests go through the window's own paths: toggle() triggers the menu command,
// menuAt() asks LiveSpelling for the menu at a text position, item() finds an entry in it, and
// marked() collects the underlined words from the text layout. The marks come up to date some time
// after a change, so a test waits for marksUpToDate(), or retries the comparison, before it trusts
// marked(). init() starts a window before each test, with live spelling off until toggle() is
// called.
class TestLiveSpelling : public MainWindowFixture {
    Q_OBJECT

public:
    TestLiveSpelling()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void initTestCase();
    void init();

    void theCommandDrawsAndClearsTheLines();
    void whatIsTypedIsChecked();
    void autoWordsAndPadsAreNeverMarked();
    void theMenuReplacesAWord();
    void theMenuAddsIgnoresAndChangesAll_data();
    void theMenuAddsIgnoresAndChangesAll();
    void theOptionsAreChosenAndKept_data();
    void theOptionsAreChosenAndKept();
    void aRunAndTheLinesAgree();

private:
    // Looked up again at each call, so after a new document or a restarted window it gives the
    // editor that is current then. A reference kept across such a step would still name the old
    // editor.
    RichEdit& editor() const { return *m_window->workspace().currentEditor(); }
    LiveSpelling& live() const { return *m_window->findChild<LiveSpelling*>(); }
    // Flips the state rather than setting it: a second call in the same window switches live
    // spelling off again.
    void toggle() { m_window->commands().action(u"miLiveSpell")->trigger(); }
    // The words drawn with the wavy line, paragraph by paragraph.
    QStringList marked(const RichEdit& on) const;
    std::unique_ptr<QMenu> menuAt(int position);
    QAction* item(QMenu& menu, const QString& text) const;
};

// A skip in initTestCase() makes Qt Test skip the whole class, so no test below has to look for
// the dictionary itself.
void TestLiveSpelling::initTestCase() {
    MainWindowFixture::initTestCase();
    if (!QFile::exists(u"/usr/share/hunspell/en_US.dic"_s))
        QSKIP("The en_US dictionary is not installed");
}

void TestLiveSpelling::init() {
    MainWindowFixture::init();
    start();
}

// Reads the extra formats of the block layouts, not the character formats of the document, because
// the marks are laid over the text without being part of it. Words come in document order, and a
// word marked in two places is listed twice.
QStringList TestLiveSpelling::marked(const RichEdit& on) const {
    QStringList words;
    for (QTextBlock block = on.document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            // A layout can carry other extra formats as well, so the underline style picks out the
            // spelling marks. The range counts from the start of its block, which is why it can be
            // cut straight out of block.text().
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << block.text().mid(range.start, range.length);
        }
    }
    return words;
}

// Turns a character position into the point a right click there would have. The cursor is a
// separate one on the same document, so the editor's own caret stays where it is. The result is
// null when there is no spelling menu for that place, and the caller owns it otherwise.
std::unique_ptr<QMenu> TestLiveSpelling::menuAt(int position) {
    QTextCursor cursor(editor().document());
    cursor.setPosition(position);
    return live().spellingMenu(editor(), editor().cursorRect(cursor).center());
}

// Searches depth first and compares an entry's text before going into its submenu, so the title of
// a submenu can be found too. The text must match exactly, with the & of the shortcut; null means
// no such entry.
QAction* TestLiveSpelling::item(QMenu& menu, const QString& text) const {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
        if (QMenu* sub = action->menu()) {
            if (QAction* inner = item(*sub, text))
                return inner;
        }
    }
    return nullptr;
}

void TestLiveSpelling::theCommandDrawsAndClearsTheLines() {
    // Holds two unknown words and one doubled word. Of "the the" a single "the" is expected among
    // the marks, since the first one is not an error.
    editor().setSelText(u"The quick brwon fox jumps over the the lazy dgo."_s);
    QAction* menuItem = m_window->commands().action(u"miLiveSpell");
    QAction* button = m_window->commands().action(u"sbLiveSpell");
    QVERIFY(!menuItem->isChecked());
    QVERIFY(marked(editor()).isEmpty());
    // Putting the text in counts as an edit, so the flag is cleared here; otherwise the check of
    // modified() after the marking would prove nothing.
    editor().setModified(false);

    toggle();
    QTRY_VERIFY(editor().marksUpToDate());
    QCOMPARE(marked(editor()), (QStringList{u"brwon"_s, u"the"_s, u"dgo"_s}));
    // The menu item and the button are separate actions, and triggering the one has to move both.
    QVERIFY(menuItem->isChecked());
    QVERIFY(button->isChecked());
    // The marks are the layout's: the text is not changed by them.
    QVERIFY(!editor().modified());

    toggle();
    QTRY_VERIFY(editor().marksUpToDate());
    QVERIFY(marked(editor()).isEmpty());
    QVERIFY(!menuItem->isChecked());
    QVERIFY(!button->isChecked());
}

void TestLiveSpelling::whatIsTypedIsChecked() {
    toggle();
    editor().setSelText(u"A fine day"_s);
    QTRY_VERIFY(editor().marksUpToDate());
    QVERIFY(marked(editor()).isEmpty());
    // The misspelling is followed by another word, so the caret no longer stands in "wiht" when
    // the marks are compared.
    QTest::keyClicks(&editor(), u" wiht rain"_s);
    QTRY_COMPARE(marked(editor()), QStringList{u"wiht"_s});
    // A document opened while it is on is marked too.
    m_window->documentFiles().miNewClick();
    editor().setSelText(u"Anothr page"_s);
    QTRY_COMPARE(marked(editor()), QStringList{u"Anothr"_s});
}

void TestLiveSpelling::autoWordsAndPadsAreNeverMarked() {
    // One AutoWord of two words; the text below uses the two apart, and both must go unmarked.
    m_window->findChild<AutoWordList*>()->add(u"Brwonwyn Tarquil"_s);
    toggle();
    editor().setSelText(u"Brwonwyn met Tarquil and Gwrx."_s);
    m_window->workspace().currentPad()->setSelText(u"notse in the pad"_s);
    QTRY_VERIFY(editor().marksUpToDate());
    // "Gwrx" is there to prove that the checking ran: an empty result could also mean that nothing
    // had been checked.
    QCOMPARE(marked(editor()), QStringList{u"Gwrx"_s});
    QVERIFY(marked(*m_window->workspace().currentPad()).isEmpty());
    QVERIFY(!m_window->workspace().currentPad()->textMarker());
}

void TestLiveSpelling::theMenuReplacesAWord() {
    editor().setSelText(u"The brwon fox"_s);
    // Position 6 is the "w" of "brwon", which covers 4 to 8; position 1 below lies inside "The".
    QVERIFY(!menuAt(6)); // off: no spelling menu
    toggle();
    QVERIFY(!menuAt(1)); // a word spelled well
    // Nothing has waited for marksUpToDate() since toggle(), so the menu must be right even before
    // the lines are known to be drawn.
    std::unique_ptr<QMenu> menu = menuAt(6);
    QVERIFY(menu);
    QAction* brown = item(*menu, u"brown"_s);
    QVERIFY(brown);
    for (const QString& text : {u"&Ignore"_s, u"Ignore &All"_s, u"A&dd"_s, u"&Change All"_s})
        QVERIFY2(item(*menu, text), qPrintable(text));
    brown->trigger();
    QCOMPARE(editor().toPlainText(), u"The brown fox"_s);
    QTRY_VERIFY(marked(editor()).isEmpty());
}

void TestLiveSpelling::theMenuAddsIgnoresAndChangesAll_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("text");
    // The words still underlined after the choice. With "&Ignore" the second, lower-case "zqxv"
    // stays marked, while ignoring all or adding "Zqxv" clears both spellings.
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("ignore this place")
        << u"&Ignore"_s << u"Zqxv and zqxv"_s << QStringList{u"zqxv"_s};
    QTest::newRow("ignore all") << u"Ignore &All"_s << u"Zqxv and zqxv"_s << QStringList();
    QTest::newRow("add") << u"A&dd"_s << u"Zqxv and zqxv"_s << QStringList();
    // Here the choice is not a menu entry but the misspelled word, which the test takes as its
    // sign to go through the Change All submenu.
    QTest::newRow("change all") << u"recieve"_s << u"receive and receive"_s << QStringList();
}

void TestLiveSpelling::theMenuAddsIgnoresAndChangesAll() {
    QFETCH(QString, choice);
    QFETCH(QString, text);
    QFETCH(QStringList, marked);
    const bool changeAll = choice == u"recieve"_s;
    editor().setSelText(changeAll ? u"recieve and recieve"_s : u"Zqxv and zqxv"_s);
    toggle();
    std::unique_ptr<QMenu> menu = menuAt(1);
    QVERIFY(menu);
    QAction* chosen = nullptr;
    if (changeAll) {
        QMenu* all = item(*menu, u"&Change All"_s)->menu();
        QVERIFY(all);
        // Searched in the submenu alone, as a search from the top could stop at an entry with the
        // same text outside Change All.
        chosen = item(*all, u"receive"_s);
    } else {
        chosen = item(*menu, choice);
    }
    QVERIFY(chosen);
    chosen->trigger();
    // The menu belongs to the editor, which a new run below replaces.
    menu.reset();
    QCOMPARE(editor().toPlainText(), text);
    QTRY_VERIFY(editor().marksUpToDate());
    // The fetched column hides the method of the same name, hence this->.
    QCOMPARE(this->marked(editor()), marked);
    if (changeAll) {
        // One step takes every change back.
        editor().undo();
        QCOMPARE(editor().toPlainText(), u"recieve and recieve"_s);
    }
    if (choice == u"A&dd"_s) {
        // Added for good: the next run knows the word too.
        m_ui.answers << UiServices::Answer::No;
        // The text was never saved, so the No is queued before close() to be ready for a question
        // about it.
        QVERIFY(m_window->close());
        m_window.reset();
        start();
        toggle();
        editor().setSelText(u"Zqxv"_s);
        QTRY_VERIFY(editor().marksUpToDate());
        QVERIFY(this->marked(editor()).isEmpty());
    }
}

void TestLiveSpelling::theOptionsAreChosenAndKept_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestLiveSpelling::theOptionsAreChosenAndKept() {
    QFETCH(bool, ok);
    // The options as at first, whatever an earlier test kept.
    m_window->findChild<SpellChecker*>()->setOptions(SpellChecker::kDefaultOptions);
    // Removed so that a file saved by the OK row cannot make the last comparison of the Cancel row
    // fail.
    const QString configPath = QFileInfo(userSettings()).dir().filePath(u"Spell.cfg"_s);
    QFile::remove(configPath);
    editor().setSelText(u"QWRTX sent a probe"_s);
    toggle();
    QTRY_VERIFY(editor().marksUpToDate());
    QCOMPARE(marked(editor()), QStringList{u"QWRTX"_s});

    QStringList languages;
    // Runs inside the dialog's own event loop, because trigger() does not return until the dialog
    // closes. While the dialog is not up yet it tries again every 10 ms. It refers to itself and
    // to the locals by reference, so it must be finished before this function returns.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<SpellOptionsDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, this, answer);
            return;
        }
        for (int row = 0; row < dialog->dictionaryList().count(); ++row) {
            const QListWidgetItem* language = dialog->dictionaryList().item(row);
            if (language->checkState() == Qt::Checked)
                languages << language->text();
        }
        dialog->optionBox(SpellChecker::IgnoreUpcase).setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? u"btnOk"_s : u"btnCancel"_s),
                          Qt::LeftButton);
    };
    QTimer::singleShot(0, this, answer);
    m_window->commands().action(u"miSpellOptions")->trigger();
    // Also shows that the dialog was really answered, since the list stays empty if the steps
    // never ran.
    QCOMPARE(languages, QStringList{u"English (United States)"_s});
    QTRY_VERIFY(editor().marksUpToDate());
    // "QWRTX" is all capitals, so with OK the new option takes its line away without the text
    // being touched; Cancel leaves it.
    QCOMPARE(marked(editor()), ok ? QStringList() : QStringList{u"QWRTX"_s});
    QFile config(configPath);
    // After Cancel the file may be missing or lack the setting; both give false, as ok is then.
    QCOMPARE(config.open(QIODevice::ReadOnly) && config.readAll().contains("soUpcase=1"), ok);
}

// What a Spellcheck run ignores, word or place, the underlines leave alone,
// and what the menu ignores the next run does not report.
void TestLiveSpelling::aRunAndTheLinesAgree() {
    editor().setSelText(u"Wrod then wrod wrod. Blorft here."_s);
    toggle();
    QTRY_VERIFY(editor().marksUpToDate());
    // The last "wrod" is both unknown and repeated, yet it gets one line, so there are four words
    // and not five.
    QCOMPARE(marked(editor()).join(u' '), u"Wrod wrod wrod Blorft"_s);
    // Position 22 is the "l" of "Blorft", which starts at 21.
    std::unique_ptr<QMenu> menu = menuAt(22);
    QVERIFY(menu);
    item(*menu, u"&Ignore"_s)->trigger();
    menu.reset();

    SpellChecker& checker = *m_window->findChild<SpellChecker*>();
    SpellCheckRun run(editor(), checker, 0);
    QVERIFY(run.findNext());
    QCOMPARE(run.word(), u"Wrod"_s);
    // Also covers the lower-case "wrod", so what remains of "wrod wrod" is the repetition, which
    // the run reports next.
    run.ignoreAll();
    QVERIFY(run.findNext());
    QCOMPARE(run.kind(), SpellChecker::Issue::Kind::Repeated);
    run.ignore();
    // "Blorft" would be next, but the menu has ignored that place, so the run ends.
    QVERIFY(!run.findNext());
    QTRY_VERIFY(editor().marksUpToDate());
    QVERIFY2(marked(editor()).isEmpty(), qPrintable(marked(editor()).join(u' ')));
}

QUILLSTONE_TEST_MAIN(TestLiveSpelling)
#include "tst_livespelling.moc"
