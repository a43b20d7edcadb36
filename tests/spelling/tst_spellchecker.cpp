// The spelling checker over Hunspell: which words of a paragraph are
// reported under each option, the writer's own words, AutoWords and ignored
// words, suggestions, and the configuration kept across runs. Most cases use
// a small dictionary written here, so they hold on any machine; the cases
// of real English need the system's en_US dictionary.

#include "core/AutoWordList.h"
#include "spelling/SpellChecker.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks SpellChecker without a window, against dictionaries and settings in a temporary folder.
// init() writes a nine-word dictionary and a configuration that chooses it, and checker() builds a
// SpellChecker over these files. Calling checker() again within a test stands for the next run of
// the program: what the second one knows must have come from disk. The AutoWords reach the
// checkers through a list they share with the test. englishChecker() removes the configuration and
// adds the system's folder, for the cases that need real English.
const QString kSystemDictionaries = u"/usr/share/hunspell"_s;

using Kind = SpellChecker::Issue::Kind;

// "word:kind" for each issue, as the paragraph spells the word.
QStringList described(const QList<SpellChecker::Issue>& issues, const QString& text) {
    QStringList all;
    for (const SpellChecker::Issue& issue : issues) {
        // Anything that is neither misspelled nor repeated is written as "dual caps", so a new
        // kind of issue would be shown under that name until it gets its own branch.
        const char* kind = issue.kind == Kind::Misspelled ? "misspelled"
                           : issue.kind == Kind::Repeated ? "repeated"
                                                          : "dual caps";
        // The positions count within the checked text, so the caller must pass the same string it
        // gave to check(). For "THe cat" an issue at 0 of length 3 becomes "THe:dual caps".
        all << text.mid(issue.start, issue.length) + u':' + QLatin1StringView(kind);
    }
    return all;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data, and calls init()
// before each of those runs. Rows therefore start from newly written files and cannot influence
// one another.
class TestSpellChecker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void reportsTheWordsOfAParagraph_data();
    void reportsTheWordsOfAParagraph();
    void autoWordsAreNeverReported();
    void addedWordsStayAcrossRuns();
    void ignoredWordsOnlyForThisRun();
    void learnedReplacementsComeFirst();
    void theConfigurationIsKept();
    void severalLanguagesAtOnce();
    void withoutADictionaryNothingIsMisspelled();
    void theDictionaryIsReadWhenFirstNeeded();
    void realEnglish_data();
    void realEnglish();
    void swappedLettersComeFirst_data();
    void swappedLettersComeFirst();
    void namesLanguages();

private:
    std::unique_ptr<SpellChecker> checker(const QStringList& extraFolders = {});
    // The checker with the system's en_US dictionary alone, as at a first
    // start; null when it is not installed.
    std::unique_ptr<SpellChecker> englishChecker();
    QString config() const { return m_dir->filePath(u"config"_s); }

    // Holds the dictionaries and the config folder of the current test; replacing it deletes the
    // former folder with all its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Outlives the checkers, which are locals of the tests and are given its address. As it also
    // outlives a single test, init() has to empty it.
    AutoWordList m_autoWords;
};

void TestSpellChecker::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_autoWords.clear();
    // A small dictionary of our own: "xx_YY".
    QDir(m_dir->path()).mkpath(u"dicts"_s);
    // Has no affix rules, so no plurals or other endings are derived from the listed words. UTF-8
    // is declared for the sake of "café".
    QVERIFY(writeFile(m_dir->filePath(u"dicts/xx_YY.aff"_s),
                      "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n"));
    // The first line of a .dic file is the number of words, and it should follow when a word is
    // added here.
    QVERIFY(writeFile(m_dir->filePath(u"dicts/xx_YY.dic"_s),
                      "9\nthe\ncat\nsat\non\nmat\nand\nsaw\nhad\ncafé\n"));
    // Choose it, as a writer would in the options.
    QDir().mkpath(config());
    // Without this choice a checker falls back to en_US and would not use the small dictionary.
    QVERIFY(writeFile(config() + u"/Spell.cfg"_s, "[Spell]\nDictionaries=xx_YY\n"));
}

// The extra folders are searched besides the test's own. "writer" becomes the start of the names
// of the personal files, seen below as writer.adu and writer_sp.adl. Two checkers made in one test
// share the same files but nothing in memory except the AutoWords.
std::unique_ptr<SpellChecker> TestSpellChecker::checker(const QStringList& extraFolders) {
    return std::make_unique<SpellChecker>(
        SpellChecker::Folders{QStringList{m_dir->filePath(u"dicts"_s)} + extraFolders, config(),
                              u"writer"_s},
        &m_autoWords);
}

std::unique_ptr<SpellChecker> TestSpellChecker::englishChecker() {
    if (!QFile::exists(kSystemDictionaries + u"/en_US.dic"_s))
        return nullptr;
    // Makes the checker start as if nothing had ever been chosen, which selects en_US. The small
    // dictionary is still installed then, but not active.
    QFile::remove(config() + u"/Spell.cfg"_s);
    return checker({kSystemDictionaries});
}

void TestSpellChecker::reportsTheWordsOfAParagraph_data() {
    // The flags travel as a plain int and are turned back into Options in the test. The value
    // replaces the whole set, so a row either adds to the defaults or names all it wants.
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("reported");
    const int defaults = int(SpellChecker::kDefaultOptions);
    QTest::newRow("all known") << defaults << u"The cat sat on the mat."_s << QStringList();
    QTest::newRow("one unknown") << defaults << u"The catt sat."_s
                                 << QStringList{u"catt:misspelled"_s};
    // A word listed in small letters also allows an initial capital and all capitals, but no other
    // mixture.
    QTest::newRow("initial capital and all capitals are allowed")
        << defaults << u"Cat, CAT, cAT"_s << QStringList{u"cAT:misspelled"_s};
    // The second word of a pair is the one reported, and a tab between the two counts like a
    // space.
    QTest::newRow("a word twice in a row") << defaults << u"the cat sat sat, and saw the\tthe mat"_s
                                           << QStringList{u"sat:repeated"_s, u"the:repeated"_s};
    QTest::newRow("twice but with a comma between") << defaults << u"had, had"_s << QStringList();
    // Leaves ReportRepeated out by giving a single other option, so "had had" passes.
    QTest::newRow("repeats allowed when not reported")
        << int(SpellChecker::IgnoreInternet) << u"had had"_s << QStringList();
    // "THe" gets one issue, as dual capitals and not as a misspelling besides.
    QTest::newRow("dual capitals reported") << (defaults | SpellChecker::ReportDualCaps)
                                            << u"THe cat"_s << QStringList{u"THe:dual caps"_s};
    QTest::newRow("words in capitals ignored")
        << (defaults | SpellChecker::IgnoreUpcase) << u"NASA saw XQZ"_s << QStringList();
    QTest::newRow("words in capitals checked")
        << defaults << u"NASA saw"_s << QStringList{u"NASA:misspelled"_s};
    QTest::newRow("words with digits ignored")
        << (defaults | SpellChecker::IgnoreNumbers) << u"cat42 1999"_s << QStringList();
    // "1999" has no letters and is passed over even without IgnoreNumbers, while "cat42" is looked
    // up whole and fails.
    QTest::newRow("words with digits checked, numbers never")
        << defaults << u"cat42 1999"_s << QStringList{u"cat42:misspelled"_s};
    QTest::newRow("addresses ignored")
        << defaults << u"saw www.exampel.com/pagez and me@exampel.org and https://zz.qq/x"_s
        << QStringList();
    // With IgnoreInternet off the address falls apart at "@" and "." into three words, none of
    // them in the small dictionary; "saw" is.
    QTest::newRow("addresses checked")
        << int(SpellChecker::ReportRepeated) << u"saw me@exampel.org"_s
        << QStringList{u"me:misspelled"_s, u"exampel:misspelled"_s, u"org:misspelled"_s};
    // The last pair uses U+2019 on both sides. The same character serves as an apostrophe inside a
    // word, so it must be dropped at the edges and kept within, as the contractions further down
    // show.
    QTest::newRow("quotation marks are not part of a word")
        << defaults << u"'cat' \u2018mat\u2019 \u2019sat\u2019"_s << QStringList();
    QTest::newRow("accented letters")
        << defaults << u"caf\u00e9 cafe"_s << QStringList{u"cafe:misspelled"_s};
    // The halves are judged separately: "catt" is reported alone, without "-mat".
    QTest::newRow("hyphens split words")
        << defaults << u"cat-mat catt-mat"_s << QStringList{u"catt:misspelled"_s};
}

void TestSpellChecker::reportsTheWordsOfAParagraph() {
    QFETCH(int, options);
    QFETCH(QString, text);
    QFETCH(QStringList, reported);
    auto spelling = checker();
    QVERIFY(spelling->hasDictionary());
    spelling->setOptions(SpellChecker::Options(options));
    QCOMPARE(described(spelling->check(text), text), reported);
}

void TestSpellChecker::autoWordsAreNeverReported() {
    auto spelling = checker();
    const QString text = u"Xanthe Moreau sat"_s;
    // Both names are unknown at first, which gives the later empty result its meaning.
    QCOMPARE(described(spelling->check(text), text).size(), 2);
    // The checker exists already when the list changes, and must notice both the adding and the
    // clearing. One entry of two words makes each of them known, in capitals too.
    m_autoWords.add(u"Xanthe Moreau"_s);
    QVERIFY(spelling->check(text).isEmpty());
    QVERIFY(spelling->isCorrect(u"XANTHE"));
    m_autoWords.clear();
    QCOMPARE(spelling->check(text).size(), 2);
}

void TestSpellChecker::addedWordsStayAcrossRuns() {
    auto spelling = checker();
    QVERIFY(!spelling->isCorrect(u"Grimwald"));
    QVERIFY(spelling->addWord(u"Grimwald"_s));
    QVERIFY(spelling->addWord(u"Ørsted"_s));
    QVERIFY(spelling->isCorrect(u"Grimwald"));
    QFile list(config() + u"/writer.adu"_s);
    QVERIFY(list.open(QIODevice::ReadOnly));
    // Read while the first checker is still alive, so addWord() must have written the file by
    // itself. The format is one word to a line in UTF-8, where "Ø" is the bytes C3 98.
    QCOMPARE(list.readAll(), QByteArray("Grimwald\n\xc3\x98rsted\n"));
    auto nextRun = checker();
    QVERIFY(nextRun->isCorrect(u"Grimwald"));
    QVERIFY(nextRun->isCorrect(u"\u00d8rsted"));
}

void TestSpellChecker::ignoredWordsOnlyForThisRun() {
    auto spelling = checker();
    spelling->ignoreAll(u"Zork"_s);
    // Ignoring "Zork" covers "zork" as well; the new checker below reports it again because
    // nothing was stored.
    QVERIFY(spelling->check(u"Zork sat on zork").isEmpty());
    QCOMPARE(checker()->check(u"Zork").size(), 1);
}

void TestSpellChecker::learnedReplacementsComeFirst() {
    auto spelling = checker();
    spelling->learn(u"teh"_s, u"the"_s);
    // value(0) gives an empty string for an empty list, so a missing suggestion fails the
    // comparison instead of reading past the end.
    QCOMPARE(spelling->suggestions(u"teh"_s).value(0), u"the"_s);
    QCOMPARE(checker()->suggestions(u"teh"_s).value(0), u"the"_s);
    QVERIFY(QFile::exists(config() + u"/writer_sp.adl"_s));
    // The dictionary's own suggestions follow, without repeating it.
    const QStringList suggested = checker()->suggestions(u"teh"_s);
    QCOMPARE(suggested.count(u"the"_s), 1);
}

void TestSpellChecker::theConfigurationIsKept() {
    QFile::remove(config() + u"/Spell.cfg"_s);
    auto fresh = checker();
    QCOMPARE(fresh->options(), SpellChecker::kDefaultOptions);
    // American English is the first choice; it may not be installed here.
    QVERIFY(fresh->activeDictionaries().isEmpty() ||
            fresh->activeDictionaries() == QStringList{u"en_US"_s});

    // "zz_ZZ" is not installed and is dropped from the choice without disturbing the other.
    fresh->setActiveDictionaries({u"xx_YY"_s, u"zz_ZZ"_s});
    QCOMPARE(fresh->activeDictionaries(), QStringList{u"xx_YY"_s});
    fresh->setOptions(SpellChecker::IgnoreUpcase | SpellChecker::ReportDualCaps);
    QVERIFY(fresh->saveConfiguration());
    auto nextRun = checker();
    QCOMPARE(nextRun->options(), SpellChecker::IgnoreUpcase | SpellChecker::ReportDualCaps);
    QCOMPARE(nextRun->activeDictionaries(), QStringList{u"xx_YY"_s});
    QFile file(config() + u"/Spell.cfg"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY(saved.contains("soUpcase=1"));
    // Options that are off are written out as 0, not left out of the file.
    QVERIFY(saved.contains("soRepeated=0"));
}

void TestSpellChecker::severalLanguagesAtOnce() {
    QDir(m_dir->path()).mkpath(u"more"_s);
    QVERIFY(writeFile(m_dir->filePath(u"more/qq_QQ.aff"_s), "SET UTF-8\n"));
    QVERIFY(writeFile(m_dir->filePath(u"more/qq_QQ.dic"_s), "2\nzorblax\nquintessa\n"));
    auto spelling = checker({m_dir->filePath(u"more"_s)});
    QVERIFY(spelling->installedDictionaries().contains(u"qq_QQ"_s));
    QVERIFY(spelling->installedDictionaries().contains(u"xx_YY"_s));
    // Being installed is not enough: "zorblax" is unknown until its dictionary is made active.
    QCOMPARE(spelling->check(u"the zorblax sat").size(), 1);
    spelling->setActiveDictionaries({u"xx_YY"_s, u"qq_QQ"_s});
    // A word is right when one of the active dictionaries has it; here "the" and "sat" come from
    // one and "zorblax" from the other.
    QVERIFY(spelling->check(u"the zorblax sat").isEmpty());
}

void TestSpellChecker::withoutADictionaryNothingIsMisspelled() {
    auto spelling = checker();
    spelling->setActiveDictionaries({});
    QVERIFY(!spelling->hasDictionary());
    // Spelling cannot be judged without a dictionary, but a repetition needs none, so the second
    // "qwzx" is still reported.
    QCOMPARE(described(spelling->check(u"qwzx qwzx"_s), u"qwzx qwzx"_s),
             QStringList{u"qwzx:repeated"_s});
}

void TestSpellChecker::realEnglish_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("reported");
    QTest::newRow("a plain sentence")
        << u"It was a dark and stormy night; the rain fell in torrents."_s << QStringList();
    QTest::newRow("contractions with either apostrophe")
        << u"Don't you know she\u2019s gone?"_s << QStringList();
    QTest::newRow("typos") << u"Teh quick brwon fox"_s
                           << QStringList{u"Teh:misspelled"_s, u"brwon:misspelled"_s};
}

void TestSpellChecker::realEnglish() {
    QFETCH(QString, text);
    QFETCH(QStringList, reported);
    auto spelling = englishChecker();
    if (!spelling)
        QSKIP("The en_US dictionary is not installed");
    QCOMPARE(spelling->activeDictionaries(), QStringList{u"en_US"_s});
    QCOMPARE(described(spelling->check(text), text), reported);
    QVERIFY(spelling->suggestions(u"brwon"_s).contains(u"brown"_s));
}

// Each word has two neighbouring letters swapped, such as "e" and "h" in "Teh". The swapped-back
// word must come first and keep the capital: "The", not "the".
void TestSpellChecker::swappedLettersComeFirst_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("first");
    QTest::newRow("Teh") << u"Teh"_s << u"The"_s;
    QTest::newRow("adn") << u"adn"_s << u"and"_s;
    QTest::newRow("waht") << u"waht"_s << u"what"_s;
    QTest::newRow("recieve") << u"recieve"_s << u"receive"_s;
}

void TestSpellChecker::swappedLettersComeFirst() {
    QFETCH(QString, word);
    QFETCH(QString, first);
    auto spelling = englishChecker();
    if (!spelling)
        QSKIP("The en_US dictionary is not installed");
    QCOMPARE(spelling->suggestions(word).value(0), first);
    // What the writer chose before still comes first of all.
    spelling->learn(word, u"chosen"_s);
    // "chosen" resembles none of the words, so it can be first only because it was learned.
    QCOMPARE(spelling->suggestions(word).value(0), u"chosen"_s);
}

void TestSpellChecker::namesLanguages() {
    QCOMPARE(SpellChecker::languageName(u"en_US"_s), u"English (United States)"_s);
    // A code without a country gives the language name alone, with no brackets.
    QCOMPARE(SpellChecker::languageName(u"de"_s), u"German"_s);
}

// A start does not wait for the dictionary: it is read when the first word
// is checked. What its file holds then is what counts.
void TestSpellChecker::theDictionaryIsReadWhenFirstNeeded() {
    const std::unique_ptr<SpellChecker> spelling = checker();
    QVERIFY(spelling->hasDictionary());
    QCOMPARE(spelling->activeDictionaries(), QStringList{u"xx_YY"_s});
    // Replaces the word list after the checker was built and asked about its dictionaries. Had any
    // of that read the file, "zebra" would be unknown and "cat" still correct.
    QVERIFY(writeFile(m_dir->filePath(u"dicts/xx_YY.dic"_s), "1\nzebra\n"));
    QVERIFY(spelling->isCorrect(u"zebra"));
    QVERIFY(!spelling->isCorrect(u"cat"));
}

QUILLSTONE_TEST_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
