#include "core/WordChars.h"
#include "core/WordCounter.h"
#include "TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestWordChars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void classifiesCharacters_data();
    void classifiesCharacters();
    void countsWords_data();
    void countsWords();
    void progressReachesTheEndInSteps();
    void surrogatePairOnASliceBoundaryStaysOneLetter();
};

void TestWordChars::classifiesCharacters_data() {
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<bool>("letterOrDigit");
    QTest::addColumn<bool>("wordChar");

    QTest::newRow("a") << uint('a') << true << true;
    QTest::newRow("Z") << uint('Z') << true << true;
    QTest::newRow("7") << uint('7') << true << true;
    QTest::newRow("apostrophe") << uint('\'') << false << true;
    QTest::newRow("right single quote") << 0x2019u << false << true;
    QTest::newRow("left single quote") << 0x2018u << false << false;
    QTest::newRow("hyphen") << uint('-') << false << false;
    QTest::newRow("underscore") << uint('_') << false << false;
    QTest::newRow("full stop") << uint('.') << false << false;
    QTest::newRow("no-break space") << 0x00A0u << false << false;
    // Letters that sit among the punctuation of code page 1252.
    for (const char32_t c : {U'Š', U'š', U'Œ', U'œ', U'Ž', U'ž', U'Ÿ', U'ƒ', U'ª', U'µ', U'º', U'À',
                             U'Ö', U'Ø', U'ö', U'ø', U'ÿ'}) {
        QTest::addRow("letter U+%04X", uint(c)) << uint(c) << true << true;
    }
    for (const char32_t c : {U'×', U'÷', U'¹', U'²', U'³', U'¼', U'½', U'¾', U'§', U'©', U'€'}) {
        QTest::addRow("not a letter U+%04X", uint(c)) << uint(c) << false << false;
    }
    QTest::newRow("Greek alpha") << 0x03B1u << true << true;
    QTest::newRow("Cyrillic Es") << 0x0421u << true << true;
    QTest::newRow("CJK ideograph") << 0x4E2Du << true << true;
    QTest::newRow("CJK ideograph beyond the basic plane") << 0x20000u << true << true;
    QTest::newRow("Arabic-Indic digit") << 0x0663u << true << true;
    QTest::newRow("Roman numeral twelve") << 0x216Bu << false << false;
    QTest::newRow("combining acute") << 0x0301u << false << true;
    QTest::newRow("Devanagari vowel sign i") << 0x093Fu << false << true;
    QTest::newRow("zero-width non-joiner") << 0x200Cu << false << true;
    QTest::newRow("emoji") << 0x1F600u << false << false;
}

void TestWordChars::classifiesCharacters() {
    QFETCH(uint, codePoint);
    QFETCH(bool, letterOrDigit);
    QFETCH(bool, wordChar);

    QCOMPARE(IsLetterOrDigit(char32_t(codePoint)), letterOrDigit);
    QCOMPARE(IsWordChar(char32_t(codePoint)), wordChar);
    if (codePoint <= 0xFFFF) {
        QCOMPARE(IsLetterOrDigit(QChar(char16_t(codePoint))), letterOrDigit);
        QCOMPARE(IsWordChar(QChar(char16_t(codePoint))), wordChar);
    }
}

void TestWordChars::countsWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");

    QTest::newRow("two words") << u"Hello world"_s << 2;
    QTest::newRow("contraction") << u"don't stop"_s << 2;
    QTest::newRow("lone apostrophe") << u"'"_s << 0;
    QTest::newRow("apostrophes around a space") << u"' '' '"_s << 0;
    QTest::newRow("hyphenated") << u"well-known"_s << 2;
    QTest::newRow("decimal") << u"3.14"_s << 2;
    QTest::newRow("year") << u"1999"_s << 1;
    QTest::newRow("accented letters") << u"café au lait"_s << 3;
    QTest::newRow("oe ligature") << u"manœuvre"_s << 1;
    QTest::newRow("s caron") << u"Hašek"_s << 1;
    QTest::newRow("apostrophes inside") << u"rock'n'roll"_s << 1;
    QTest::newRow("curly apostrophe inside") << u"don’t won’t"_s << 2;
    QTest::newRow("quoted with curly quotes") << u"‘yes’ she said"_s << 3;
    QTest::newRow("Greek") << u"Καλημέρα κόσμε"_s << 2;
    QTest::newRow("Cyrillic") << u"Доброе утро, мир"_s << 3;
    QTest::newRow("CJK run without spaces") << u"中文 日本語"_s << 2;
    QTest::newRow("decomposed accent inside a word") << u"nai\u0308ve"_s << 1;
    QTest::newRow("Devanagari") << u"हिन्दी भाषा"_s << 2;
    QTest::newRow("times sign between numbers") << u"3×4"_s << 2;
    QTest::newRow("superscript ends a word") << u"x² y"_s << 2;
    QTest::newRow("fraction alone") << u"½"_s << 0;
    QTest::newRow("paragraph breaks") << u"one\r\ntwo\u2029three\nfour"_s << 4;
    QTest::newRow("tab and no-break space") << u"one\ttwo\u00A0three"_s << 3;
    QTest::newRow("em dash") << u"yes—no"_s << 2;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("only punctuation") << u"?! ... --"_s << 0;
    QTest::newRow("word at the very end") << u"end"_s << 1;
    QTest::newRow("letter beyond the basic plane") << u"\U00020000\U00020001 x"_s << 2;
    QTest::newRow("emoji between words") << u"hi\U0001F600there"_s << 2;
}

void TestWordChars::countsWords() {
    QFETCH(QString, text);
    QFETCH(int, words);
    QCOMPARE(WordCounter::CountWords(text), words);
}

void TestWordChars::progressReachesTheEndInSteps() {
    // The slice length is no multiple of 3, so words straddle the slice
    // boundaries and must not be counted twice.
    const QString text = u"ab "_s.repeated(WordCounter::ProgressInterval + 1000);
    QList<qsizetype> reports;
    const int words = WordCounter::CountWords(text, [&](qsizetype done, qsizetype total) {
        QCOMPARE(total, text.size());
        reports.append(done);
    });
    QCOMPARE(words, int(text.size() / 3));
    QVERIFY(reports.size() >= 2);
    QCOMPARE(reports.last(), text.size());
    for (qsizetype i = 1; i < reports.size(); ++i)
        QVERIFY(reports.at(i) > reports.at(i - 1));
}

void TestWordChars::surrogatePairOnASliceBoundaryStaysOneLetter() {
    // An ideograph beyond the basic plane whose high half ends the first slice.
    QString text(WordCounter::ProgressInterval - 1, u' ');
    text += u"\U00020000 word"_s;
    QCOMPARE(WordCounter::CountWords(text, [](qsizetype, qsizetype) {}), 2);
    QCOMPARE(WordCounter::CountWords(text), 2);
}

QUILLSTONE_TEST_MAIN(TestWordChars)
#include "tst_wordchars.moc"
