// One Spellcheck run over a document, without its dialog: the words in the
// order the writer meets them (from the caret to the end, then round from
// the top), and what Ignore, Ignore All, Add, Change and Change All do to the
// text and to the rest of the run. A small dictionary written here keeps
// the cases the same on any machine.

#include "core/AutoWordList.h"
#include "richedit/RichEdit.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCheckRun.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every word the run reports from here on, ignored one by one.
QStringList remaining(SpellCheckRun& run) {
    QStringList words;
    while (run.findNext()) {
        words << run.word();
        run.ignore();
    }
    return words;
}

} // namespace

class TestSpellCheckRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void wordsFromTheCaretRound_data();
    void wordsFromTheCaretRound();
    void aChangedWordIsCheckedAgain();
    void changeAllEverywhereInOneUndoStep();
    void aRepeatedWordIsTakenOut();
    void ignoreAllAndAddForTheRestOfTheRun_data();
    void ignoreAllAndAddForTheRestOfTheRun();
    void anAddThatCannotBeWrittenHoldsForTheRun();
    void theSentenceAroundTheWord_data();
    void theSentenceAroundTheWord();

private:
    std::unique_ptr<SpellChecker> makeChecker() const;
    SpellCheckRun runFrom(int caret) { return SpellCheckRun(*m_editor, *m_checker, caret); }

    std::unique_ptr<QTemporaryDir> m_dir;
    AutoWordList m_autoWords;
    std::unique_ptr<RichEdit> m_editor;
    std::unique_ptr<SpellChecker> m_checker;
};

void TestSpellCheckRun::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(m_dir->path()).mkpath(u"dicts"_s);
    QVERIFY(writeFile(m_dir->filePath(u"dicts/xx_YY.aff"_s),
                      "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n"));
    QVERIFY(writeFile(m_dir->filePath(u"dicts/xx_YY.dic"_s),
                      "10\nthe\ncat\nsat\non\nmat\nand\nsaw\nhad\ndog\na\n"));
    QDir(m_dir->path()).mkpath(u"config"_s);
    QVERIFY(writeFile(m_dir->filePath(u"config/Spell.cfg"_s), "[Spell]\nDictionaries=xx_YY\n"));
    m_checker = makeChecker();
    QVERIFY(m_checker->hasDictionary());
    m_editor = std::make_unique<RichEdit>();
}

std::unique_ptr<SpellChecker> TestSpellCheckRun::makeChecker() const {
    return std::make_unique<SpellChecker>(SpellChecker::Folders{{m_dir->filePath(u"dicts"_s)},
                                                                m_dir->filePath(u"config"_s),
                                                                u"writer"_s},
                                          &m_autoWords);
}

void TestSpellCheckRun::wordsFromTheCaretRound_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("words");

    const QString story = u"the cxt sat\non tha mzt\nand dgo"_s;
    QTest::newRow("from the top") << story << 0
                                  << QStringList{u"cxt"_s, u"tha"_s, u"mzt"_s, u"dgo"_s};
    QTest::newRow("from the second paragraph, then round")
        << story << int(story.indexOf(u"on"_s))
        << QStringList{u"tha"_s, u"mzt"_s, u"dgo"_s, u"cxt"_s};
    QTest::newRow("the word at the caret comes last")
        << story << int(story.indexOf(u"zt"_s))
        << QStringList{u"dgo"_s, u"cxt"_s, u"tha"_s, u"mzt"_s};
    QTest::newRow("from the very end")
        << story << int(story.size()) << QStringList{u"cxt"_s, u"tha"_s, u"mzt"_s, u"dgo"_s};
    QTest::newRow("nothing wrong") << u"the cat sat"_s << 4 << QStringList{};
    QTest::newRow("empty document") << QString() << 0 << QStringList{};
}

void TestSpellCheckRun::wordsFromTheCaretRound() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QStringList, words);
    m_editor->setPlainText(text);
    SpellCheckRun run = runFrom(caret);
    QCOMPARE(remaining(run), words);
    // A run that came round stays done.
    QVERIFY(!run.findNext());
    QCOMPARE(m_editor->toPlainText(), text);
    QCOMPARE(run.startPosition(), caret);
}

void TestSpellCheckRun::aChangedWordIsCheckedAgain() {
    m_editor->setPlainText(u"the cxt sat on tha mat"_s);
    SpellCheckRun run = runFrom(4);
    QVERIFY(run.findNext());
    QCOMPARE(run.word(), u"cxt"_s);
    // A slip in the replacement is caught before the run goes on.
    run.change(u"cqt"_s);
    QVERIFY(run.findNext());
    QCOMPARE(run.word(), u"cqt"_s);
    QCOMPARE(run.current().selectionStart(), 4);
    run.change(u"cat"_s);
    QVERIFY(run.findNext());
    QCOMPARE(run.word(), u"tha"_s);
    // Keeping the word as it is moves on instead of asking again.
    run.change(u"tha"_s);
    QVERIFY(!run.findNext());
    QCOMPARE(m_editor->toPlainText(), u"the cat sat on tha mat"_s);
    // The writer's choice is offered first next time.
    QCOMPARE(m_checker->suggestions(u"cqt"_s).value(0), u"cat"_s);
}

void TestSpellCheckRun::changeAllEverywhereInOneUndoStep() {
    const QString text = u"tha cat\nsaw tha dog and tha mat"_s;
    m_editor->setPlainText(text);
    m_editor->document()->clearUndoRedoStacks();
    const int caret = int(text.indexOf(u"dog"_s));
    SpellCheckRun run = runFrom(caret);
    QVERIFY(run.findNext());
    QCOMPARE(run.current().selectionStart(), int(text.indexOf(u"tha mat"_s)));
    run.changeAll(u"the"_s);
    QCOMPARE(m_editor->toPlainText(), u"the cat\nsaw the dog and the mat"_s);
    // The places before the word moved with the replacements.
    QCOMPARE(run.startPosition(), caret);
    QVERIFY(!run.findNext());

    m_editor->document()->undo();
    QCOMPARE(m_editor->toPlainText(), text);
}

void TestSpellCheckRun::aRepeatedWordIsTakenOut() {
    m_editor->setPlainText(u"the cat sat on the  the mat"_s);
    SpellCheckRun run = runFrom(0);
    QVERIFY(run.findNext());
    QCOMPARE(run.kind(), SpellChecker::Issue::Kind::Repeated);
    QVERIFY(run.suggestions().isEmpty());
    run.change(QString());
    QCOMPARE(m_editor->toPlainText(), u"the cat sat on the mat"_s);
    QVERIFY(!run.findNext());
}

void TestSpellCheckRun::ignoreAllAndAddForTheRestOfTheRun_data() {
    QTest::addColumn<bool>("add");
    QTest::newRow("Ignore All") << false;
    QTest::newRow("Add") << true;
}

void TestSpellCheckRun::ignoreAllAndAddForTheRestOfTheRun() {
    QFETCH(bool, add);
    m_editor->setPlainText(u"Zork saw the cat\nand Zork had a dgo"_s);
    SpellCheckRun run = runFrom(0);
    QVERIFY(run.findNext());
    QCOMPARE(run.word(), u"Zork"_s);
    if (add)
        QVERIFY(run.add());
    else
        run.ignoreAll();
    QCOMPARE(remaining(run), QStringList{u"dgo"_s});

    // Only an added word is known to the next run of the program.
    const std::unique_ptr<SpellChecker> nextRun = makeChecker();
    QCOMPARE(nextRun->isCorrect(u"Zork"), add);
}

void TestSpellCheckRun::anAddThatCannotBeWrittenHoldsForTheRun() {
    // The settings folder named is a file: nothing can be written there.
    QFile blocker(m_dir->filePath(u"blocked"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SpellChecker checker({{m_dir->filePath(u"dicts"_s)}, blocker.fileName(), u"writer"_s},
                         &m_autoWords);
    checker.setActiveDictionaries({u"xx_YY"_s});
    m_editor->setPlainText(u"Zork saw Zork"_s);
    SpellCheckRun run(*m_editor, checker, 0);
    QVERIFY(run.findNext());
    QVERIFY(!run.add());
    QVERIFY(!run.findNext());
    QVERIFY(checker.isCorrect(u"Zork"));
}

void TestSpellCheckRun::theSentenceAroundTheWord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("middle sentence")
        << u"The cat sat. The dgo had a mat. And saw."_s << u"The dgo had a mat. "_s;
    QTest::newRow("only sentence") << u"the dgo sat"_s << u"the dgo sat"_s;
    QTest::newRow("last sentence") << u"The cat sat. A dgo"_s << u"A dgo"_s;
    const QString words = QString(u"the cat sat on a mat and saw "_s).repeated(12);
    const QString endless = words + u"dgo "_s + words;
    QTest::newRow("a very long sentence is cut around the word")
        << endless << endless.mid(words.size() - 150, 150 + 3 + 150);
}

void TestSpellCheckRun::theSentenceAroundTheWord() {
    QFETCH(QString, text);
    QFETCH(QString, sentence);
    m_editor->setPlainText(text);
    SpellCheckRun run = runFrom(0);
    QVERIFY(run.findNext());
    QCOMPARE(run.word(), u"dgo"_s);
    const SpellCheckRun::Context context = run.context();
    QCOMPARE(context.sentence, sentence);
    QCOMPARE(context.sentence.mid(context.wordStart, 3), u"dgo"_s);
}

QUILLSTONE_TEST_MAIN(TestSpellCheckRun)
#include "tst_spellcheckrun.moc"
