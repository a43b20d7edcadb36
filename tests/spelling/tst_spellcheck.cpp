// Tools > Spellcheck in a running main window: the dialog walked with its
// buttons, the closing message, the caret put back, a cancelled check, a
// word added for good, the dialog out of the word's way, and the check
// always on the main editor. Needs the system's en_US dictionary.

#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "spelling/SpellCheckDialog.h"
#include "spelling/SpellChecker.h"
#include "TestMain.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

const QString kComplete = u"Spellcheck: The spelling check is complete."_s;

void click(SpellCheckDialog& dialog, const QString& name) {
    auto* button = dialog.findChild<QPushButton*>(name);
    QVERIFY2(button != nullptr && button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

QString shownWord(const SpellCheckDialog& dialog) {
    // The word is the bold part of the sentence.
    QTextCursor cursor(dialog.findChild<QTextBrowser*>(u"reSentence"_s)->document());
    while (!cursor.atEnd()) {
        cursor.movePosition(QTextCursor::NextCharacter);
        if (cursor.charFormat().fontWeight() >= QFont::Bold) {
            cursor.movePosition(QTextCursor::PreviousCharacter);
            QTextCursor word = cursor;
            while (!word.atEnd()) {
                word.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                if (word.charFormat().fontWeight() < QFont::Bold) {
                    word.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
                    break;
                }
            }
            return word.selectedText();
        }
    }
    return {};
}

} // namespace

class TestSpellCheck : public MainWindowFixture {
    Q_OBJECT

public:
    TestSpellCheck()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void initTestCase();
    void init();

    void changeAndChangeAllThenTheClosingMessage();
    void cancelLeavesTextAndCaret_data();
    void cancelLeavesTextAndCaret();
    void nothingToReport();
    void anAddedWordIsNeverReportedAgain();
    void theDialogKeepsOutOfTheWordsWay();
    void alwaysTheMainEditor();
    void theDictionaryIsReadOnlyWhenSpellingIsAskedFor_data();
    void theDictionaryIsReadOnlyWhenSpellingIsAskedFor();

private:
    RichEdit& editor() const { return *m_window->workspace().currentEditor(); }
    // Starts the check from the Tools menu, or with F7 where the focus is,
    // and runs act on the dialog once it is the modal one; false when no
    // dialog came or act left it open.
    bool runCheck(std::function<void(SpellCheckDialog&)> act, bool byShortcut = false);

    bool m_shown = false;
};

void TestSpellCheck::initTestCase() {
    MainWindowFixture::initTestCase();
    if (!QFile::exists(u"/usr/share/hunspell/en_US.dic"_s))
        QSKIP("The en_US dictionary is not installed");
}

void TestSpellCheck::init() {
    MainWindowFixture::init();
    start();
}

bool TestSpellCheck::runCheck(std::function<void(SpellCheckDialog&)> act, bool byShortcut) {
    const ModalOutcome outcome = DriveModal<SpellCheckDialog>(
        [&] {
            if (byShortcut)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
            else
                m_window->commands().action(u"miCheckAll")->trigger();
        },
        act);
    m_shown = outcome.shown;
    return outcome.closedByTheSteps();
}

void TestSpellCheck::changeAndChangeAllThenTheClosingMessage() {
    editor().setSelText(u"Teh letter was recieved.\nI recieved it the the day after."_s);
    editor().setSelStart(4);
    QStringList seen;
    QVERIFY(runCheck(
        [&](SpellCheckDialog& dialog) {
            auto* changeTo = dialog.findChild<QLineEdit*>(u"edChangeTo"_s);
            auto* problem = dialog.findChild<QLabel*>(u"lblProblem"_s);
            seen << shownWord(dialog);
            QCOMPARE(problem->text(), u"Not in dictionary:"_s);
            QCOMPARE(changeTo->text(), u"received"_s);
            // The word is selected in the document while it is shown.
            QCOMPARE(editor().selText(), u"recieved"_s);
            click(dialog, u"btnChangeAll"_s);
            seen << shownWord(dialog);
            QCOMPARE(problem->text(), u"Repeated word:"_s);
            QCOMPARE(changeTo->text(), QString());
            // A word given twice is spelled right: it is not added anywhere.
            QVERIFY(!dialog.findChild<QPushButton*>(u"btnAdd"_s)->isEnabled());
            click(dialog, u"btnChange"_s);
            // Round from the top to where the check began.
            seen << shownWord(dialog);
            QVERIFY(dialog.findChild<QPushButton*>(u"btnAdd"_s)->isEnabled());
            auto* suggestions = dialog.findChild<QListWidget*>(u"lbSuggestions"_s);
            QVERIFY(suggestions->count() > 0);
            changeTo->setText(u"The"_s);
            click(dialog, u"btnChange"_s);
        },
        true));
    QCOMPARE(seen, (QStringList{u"recieved"_s, u"the"_s, u"Teh"_s}));
    QCOMPARE(editor().toPlainText(), u"The letter was received.\nI received it the day after."_s);
    QCOMPARE(m_ui.messages(), QStringList{kComplete});
    // The caret is back where the check started, with nothing selected.
    QCOMPARE(editor().selStart(), 4);
    QCOMPARE(editor().selLength(), 0);
}

void TestSpellCheck::cancelLeavesTextAndCaret_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void TestSpellCheck::cancelLeavesTextAndCaret() {
    QFETCH(bool, escape);
    const QString text = u"A smal story with misteaks."_s;
    editor().setSelText(text);
    editor().setSelStart(10);
    QVERIFY(runCheck([&](SpellCheckDialog& dialog) {
        QCOMPARE(shownWord(dialog), u"misteaks"_s);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            click(dialog, u"btnCancel"_s);
    }));
    QCOMPARE(editor().toPlainText(), text);
    QCOMPARE(editor().selStart(), 10);
    QCOMPARE(editor().selLength(), 0);
    // No closing message after a cancelled check.
    QVERIFY(m_ui.messages().isEmpty());
}

void TestSpellCheck::nothingToReport() {
    editor().setSelText(u"All is well."_s);
    editor().setSelection(4, 2);
    QVERIFY(!runCheck([](SpellCheckDialog&) {}));
    QVERIFY(!m_shown);
    QCOMPARE(m_ui.messages(), QStringList{kComplete});
    QCOMPARE(editor().selStart(), 4);
    QCOMPARE(editor().selLength(), 0);
}

// In this run and the next: the word goes into the writer's dictionary.
void TestSpellCheck::anAddedWordIsNeverReportedAgain() {
    const QString text = u"Grelwyn rode north. Grelwyn slept."_s;
    editor().setSelText(text);
    editor().setSelStart(0);
    QVERIFY(runCheck([&](SpellCheckDialog& dialog) {
        QCOMPARE(shownWord(dialog), u"Grelwyn"_s);
        click(dialog, u"btnAdd"_s);
    }));
    QCOMPARE(m_ui.messages(), QStringList{kComplete});

    closeWithoutQuestions(m_window);
    m_ui = ScriptedUiServices();
    start();
    editor().setSelText(text);
    QVERIFY(!runCheck([](SpellCheckDialog&) {}));
    QCOMPARE(m_ui.messages(), QStringList{kComplete});
}

void TestSpellCheck::theDialogKeepsOutOfTheWordsWay() {
    editor().setSelText(u"Wrods at the top."_s);
    editor().setSelStart(0);
    const auto wordOnScreen = [this] {
        QTextCursor start = editor().textCursor();
        start.setPosition(start.selectionStart());
        const QRect inView = editor().cursorRect(start).united(editor().cursorRect());
        return QRect(editor().viewport()->mapToGlobal(inView.topLeft()), inView.size());
    };
    // The writer leaves the dialog over the word...
    int leftAt = 0;
    QVERIFY(runCheck([&](SpellCheckDialog& dialog) {
        dialog.move(wordOnScreen().topLeft());
        leftAt = dialog.frameGeometry().left();
        QVERIFY(dialog.frameGeometry().intersects(wordOnScreen()));
        click(dialog, u"btnCancel"_s);
    }));
    // ...and the next check opens there, then moves off the word.
    QVERIFY(runCheck([&](SpellCheckDialog& dialog) {
        QCOMPARE(shownWord(dialog), u"Wrods"_s);
        QCOMPARE(dialog.frameGeometry().left(), leftAt);
        QVERIFY2(!dialog.frameGeometry().intersects(wordOnScreen()), "The dialog hides the word");
        click(dialog, u"btnCancel"_s);
    }));
}

void TestSpellCheck::alwaysTheMainEditor() {
    editor().setSelText(u"Teh story."_s);
    RichEdit& pad = *m_window->workspace().currentPad();
    pad.setSelText(u"Notse on the plto."_s);
    pad.setFocus();
    QTRY_VERIFY(pad.hasFocus());
    QStringList seen;
    QVERIFY(runCheck([&](SpellCheckDialog& dialog) {
        seen << shownWord(dialog);
        click(dialog, u"btnIgnore"_s);
    }));
    QCOMPARE(seen, QStringList{u"Teh"_s});
    QCOMPARE(pad.toPlainText(), u"Notse on the plto."_s);
}

void TestSpellCheck::theDictionaryIsReadOnlyWhenSpellingIsAskedFor_data() {
    QTest::addColumn<QString>("asked"); // "", "Ctrl+K" or "F7"
    QTest::newRow("live spelling off: never") << QString();
    QTest::newRow("live spelling switched on") << u"Ctrl+K"_s;
    QTest::newRow("a spelling check") << u"F7"_s;
}

// A start with live spelling off, as every start is, and writing without
// it never wait for the dictionary; asking for spelling reads it.
void TestSpellCheck::theDictionaryIsReadOnlyWhenSpellingIsAskedFor() {
    QFETCH(QString, asked);
    const SpellChecker& checker = *m_window->findChild<SpellChecker*>();
    QVERIFY(checker.hasDictionary());
    QVERIFY(!checker.dictionariesLoaded());
    editor().setFocus();
    QTest::keyClicks(&editor(), u"Writing without spelling: a mispeled word"_s);
    QTest::qWait(50);
    QVERIFY(!checker.dictionariesLoaded());
    if (asked == u"Ctrl+K"_s) {
        QTest::keyClick(&editor(), Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(editor().marksUpToDate());
    } else if (asked == u"F7"_s) {
        QVERIFY(runCheck([](SpellCheckDialog& dialog) { click(dialog, u"btnCancel"_s); }, true));
    }
    QCOMPARE(checker.dictionariesLoaded(), !asked.isEmpty());
}

QUILLSTONE_TEST_MAIN(TestSpellCheck)
#include "tst_spellcheck.moc"
