// The thesaurus over MyThes data: which one is opened among those
// installed, what a word's meanings and synonyms are, and broken or missing
// data. A small thesaurus written here keeps the cases the same on any
// machine; one case reads the system's English one when it is installed.

#include "dictionary/Thesaurus.h"
#include "SmallThesaurus.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestThesaurus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void meaningsAndSynonyms_data();
    void meaningsAndSynonyms();
    void plainWord_data();
    void plainWord();
    void theWritersLanguageFirst_data();
    void theWritersLanguageFirst();
    void brokenData_data();
    void brokenData();
    void theSystemsEnglish();

private:
    QString folder(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestThesaurus::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(WriteThesaurus(folder(u"one"_s), u"xx_YY"_s, SmallEntries()));
}

void TestThesaurus::meaningsAndSynonyms_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("definitions");
    QTest::addColumn<QStringList>("lastSynonyms");

    const QStringList happy{u"(adj) blessed (similar term)"_s, u"(adj) felicitous"_s,
                            u"(adj) glad"_s};
    const QStringList happyLast{u"glad"_s, u"willing (similar term)"_s};
    QTest::newRow("as written") << u"happy"_s << happy << happyLast;
    QTest::newRow("a capital falls back to lower case") << u"Happy"_s << happy << happyLast;
    QTest::newRow("all capitals too") << u"HAPPY"_s << happy << happyLast;
    QTest::newRow("spaces around") << u" happy "_s << happy << happyLast;
    QTest::newRow("two words as one") << u"very happy"_s << QStringList{u"(adj) elated"_s}
                                      << QStringList{u"elated"_s, u"euphoric"_s};
    QTest::newRow("accented, in UTF-8")
        << u"café"_s << QStringList{u"(noun) coffee shop"_s}
        << QStringList{u"coffee shop"_s, u"coffeehouse"_s, u"cafe"_s};
    QTest::newRow("a name keeps its capitals")
        << u"The Hague"_s << QStringList{u"(noun) Den Haag"_s}
        << QStringList{u"Den Haag"_s, u"city (generic term)"_s};
    QTest::newRow("unknown") << u"zorblat"_s << QStringList{} << QStringList{};
    QTest::newRow("nothing") << QString() << QStringList{} << QStringList{};
}

void TestThesaurus::meaningsAndSynonyms() {
    QFETCH(QString, word);
    QFETCH(QStringList, definitions);
    QFETCH(QStringList, lastSynonyms);
    const std::unique_ptr<Thesaurus> thesaurus = Thesaurus::open({folder(u"one"_s)}, {});
    QVERIFY(thesaurus);
    const QList<Thesaurus::Meaning> meanings = thesaurus->lookUp(word);
    QStringList found;
    for (const Thesaurus::Meaning& meaning : meanings)
        found << meaning.definition;
    QCOMPARE(found, definitions);
    QCOMPARE(meanings.isEmpty() ? QStringList() : meanings.last().synonyms, lastSynonyms);
}

void TestThesaurus::plainWord_data() {
    QTest::addColumn<QString>("synonym");
    QTest::addColumn<QString>("word");
    QTest::newRow("plain") << u"glad"_s << u"glad"_s;
    QTest::newRow("similar term") << u"glad (similar term)"_s << u"glad"_s;
    QTest::newRow("two words") << u"coffee shop (generic term)"_s << u"coffee shop"_s;
    QTest::newRow("brackets inside stay") << u"a (b) c"_s << u"a (b) c"_s;
}

void TestThesaurus::plainWord() {
    QFETCH(QString, synonym);
    QFETCH(QString, word);
    QCOMPARE(Thesaurus::plainWord(synonym), word);
}

void TestThesaurus::theWritersLanguageFirst_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("opened");
    QTest::newRow("no preference: the first found") << QStringList{} << u"xx_YY"_s;
    QTest::newRow("the writer's language") << QStringList{u"zz_ZZ"_s, u"xx_YY"_s} << u"zz_ZZ"_s;
    QTest::newRow("a language without one is passed over")
        << QStringList{u"de_DE"_s, u"zz_ZZ"_s} << u"zz_ZZ"_s;
    QTest::newRow("none of the writer's: any there is") << QStringList{u"de_DE"_s} << u"xx_YY"_s;
}

void TestThesaurus::theWritersLanguageFirst() {
    QFETCH(QStringList, languages);
    QFETCH(QString, opened);
    QVERIFY(WriteThesaurus(folder(u"two"_s), u"zz_ZZ"_s, {{"zed", {"(noun)|zee"}}}));
    const std::unique_ptr<Thesaurus> thesaurus =
        Thesaurus::open({folder(u"missing"_s), folder(u"one"_s), folder(u"two"_s)}, languages);
    QVERIFY(thesaurus);
    QCOMPARE(thesaurus->language(), opened);
}

void TestThesaurus::brokenData_data() {
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<bool>("opens");
    QTest::newRow("empty index") << QByteArray() << false;
    QTest::newRow("count larger than the entries") << QByteArray("UTF-8\n40\nhappy|6\n") << true;
    QTest::newRow("offset past the end") << QByteArray("UTF-8\n1\nhappy|999999\n") << true;
    QTest::newRow("no separator") << QByteArray("UTF-8\n1\nhappy\n") << true;
}

// A thesaurus that cannot be read is as good as none; one with broken
// entries opens and finds nothing wrong in them, without crashing.
void TestThesaurus::brokenData() {
    QFETCH(QByteArray, index);
    QFETCH(bool, opens);
    QFile file(folder(u"one/th_xx_YY_v2.idx"_s));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(index), index.size());
    file.close();
    const std::unique_ptr<Thesaurus> thesaurus = Thesaurus::open({folder(u"one"_s)}, {});
    QCOMPARE(bool(thesaurus), opens);
    if (thesaurus)
        thesaurus->lookUp(u"happy"_s);
    QVERIFY(!Thesaurus::open({folder(u"nowhere"_s)}, {}));
}

void TestThesaurus::theSystemsEnglish() {
    const QString system = u"/usr/share/mythes"_s;
    if (!QFile::exists(system + u"/th_en_US_v2.idx"_s))
        QSKIP("The English thesaurus is not installed");
    const std::unique_ptr<Thesaurus> thesaurus = Thesaurus::open({system}, {u"en_US"_s});
    QVERIFY(thesaurus);
    bool glad = false;
    for (const Thesaurus::Meaning& meaning : thesaurus->lookUp(u"Happy"_s))
        glad = glad || meaning.synonyms.contains(u"glad"_s);
    QVERIFY(glad);
}

QUILLSTONE_TEST_GUILESS_MAIN(TestThesaurus)
#include "tst_thesaurus.moc"
