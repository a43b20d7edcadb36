/*
 * Checks the conversion between single bytes and Unicode characters in both directions. Known
 * pairs are compared first, then all 256 bytes are sent there and back, and last come characters
 * that have no byte. The conversion to a byte returns an int, which leaves room for -1 as the
 * answer for "none".
 */
#include "core/CodePage1252.h"
#include "TestMain.h"

#include <QTest>

class TestCodePage1252 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mapsTheCharactersWritersUse_data();
    void mapsTheCharactersWritersUse();
    void everyByteSurvivesARoundTrip();
    void unrepresentableCharactersHaveNoByte_data();
    void unrepresentableCharactersHaveNoByte();
};

// Most rows lie between 128 and 159, where this code page departs from Latin-1. Bytes 233 and 65
// stand for the ranges in which byte and character code are equal.
void TestCodePage1252::mapsTheCharactersWritersUse_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("left single quote") << 145 << 0x2018;
    QTest::newRow("right single quote") << 146 << 0x2019;
    QTest::newRow("left double quote") << 147 << 0x201C;
    QTest::newRow("right double quote") << 148 << 0x201D;
    QTest::newRow("en dash") << 150 << 0x2013;
    QTest::newRow("em dash") << 151 << 0x2014;
    QTest::newRow("euro") << 128 << 0x20AC;
    QTest::newRow("ellipsis") << 133 << 0x2026;
    QTest::newRow("oe ligature") << 156 << 0x0153;
    QTest::newRow("Y diaeresis") << 159 << 0x0178;
    QTest::newRow("e acute, as Latin-1") << 233 << 0x00E9;
    QTest::newRow("ASCII") << 65 << 65;
}

void TestCodePage1252::mapsTheCharactersWritersUse() {
    QFETCH(int, byte);
    QFETCH(int, unicode);
    QCOMPARE(CodePage1252::toUnicode(static_cast<unsigned char>(byte)).unicode(), unicode);
    QCOMPARE(CodePage1252::fromUnicode(QChar(unicode)), byte);
}

// This also proves that no two bytes share a character, since one of them would then come back as
// the other. Bytes without a printable character must therefore still map to something distinct.
void TestCodePage1252::everyByteSurvivesARoundTrip() {
    for (int byte = 0; byte < 256; ++byte) {
        const QChar ch = CodePage1252::toUnicode(static_cast<unsigned char>(byte));
        QCOMPARE(CodePage1252::fromUnicode(ch), byte);
    }
}

void TestCodePage1252::unrepresentableCharactersHaveNoByte_data() {
    QTest::addColumn<int>("unicode");
    QTest::newRow("Cyrillic") << 0x0421;
    QTest::newRow("Greek") << 0x03B1;
    QTest::newRow("CJK") << 0x4E2D;
    // Byte 128 is the euro sign, 0x20AC, so the character 0x0080 must not be turned into byte 128
    // just because the numbers agree.
    QTest::newRow("C1 control that 1252 redefines") << 0x0080;
    QTest::newRow("high surrogate") << 0xD83D;
}

void TestCodePage1252::unrepresentableCharactersHaveNoByte() {
    QFETCH(int, unicode);
    QCOMPARE(CodePage1252::fromUnicode(QChar(unicode)), -1);
}

QUILLSTONE_TEST_APPLESS_MAIN(TestCodePage1252)
#include "tst_codepage1252.moc"
