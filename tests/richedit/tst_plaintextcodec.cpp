/*
 * Checks the plain text codec in both directions. Decoding picks the encoding from the bytes
 * themselves and turns each kind of line break into '\n', while encoding writes CR LF. Both
 * directions are driven by tables that pair bytes with text, and the last test chains them to show
 * that the text survives.
 */
#include "richedit/PlainTextCodec.h"
#include "TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPlainTextCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodes_data();
    void decodes();
    void encodesWithCrLfInUtf8_data();
    void encodesWithCrLfInUtf8();
    void nothingTypedIsLostOnARoundTrip();
};

void TestPlainTextCodec::decodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ASCII with CR LF") << QByteArray("one\r\ntwo\r\n") << u"one\ntwo\n"_s;
    QTest::newRow("LF alone") << QByteArray("one\ntwo") << u"one\ntwo"_s;
    QTest::newRow("CR alone") << QByteArray("one\rtwo\r\rthree") << u"one\ntwo\n\nthree"_s;
    // The first CR has no LF after it and is a break by itself; the second pairs with the LF, so
    // three bytes give two breaks.
    QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << u"a\n\nb"_s;
    QTest::newRow("UTF-8 without mark")
        << QByteArray("caf\xC3\xA9 \xE2\x80\x94 \xD0\xA1") << u"café — С"_s;
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\nx") << u"é\nx"_s;
    // 0x93 can only continue a UTF-8 character, never begin one, so the whole input is read as
    // 1252, where 0x93 is U+201C and 0x80 the euro sign.
    QTest::newRow("code page 1252 when not UTF-8")
        << QByteArray("\x93quoted\x94 caf\xE9 \x97 9\x80") << u"\u201Cquoted\u201D café — 9€"_s;
    QTest::newRow("a lone UTF-8 lead byte falls back to 1252")
        << QByteArray("na\xEFve") << u"naïve"_s;
    QTest::newRow("UTF-8 cut off in a character falls back to 1252")
        << QByteArray("caf\xC3") << u"cafÃ"_s;
    // The length is given because the zero bytes would end a plain C string: 2 for the mark plus 4
    // units of 2 make 10. The literal is split since an 'a' right after \xFE would be read as
    // another hex digit.
    QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE"
                                                       "a\0\r\0\n\0\x21\x04",
                                                       10)
                                         << u"a\nС"_s;
    QTest::newRow("UTF-16 BE with mark")
        << QByteArray("\xFE\xFF\0a\0\r\0\n\x04\x21", 10) << u"a\nС"_s;
    QTest::newRow("UTF-16 LE with a CR alone") << QByteArray("\xFF\xFE"
                                                             "a\0\r\0b\0",
                                                             8)
                                               << u"a\nb"_s;
}

void TestPlainTextCodec::decodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(PlainTextCodec::decode(bytes), text);
}

void TestPlainTextCodec::encodesWithCrLfInUtf8_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("breaks") << u"one\ntwo\n\nthree"_s << QByteArray("one\r\ntwo\r\n\r\nthree");
    QTest::newRow("no trailing break added") << u"last"_s << QByteArray("last");
    // The emoji is two surrogates in a QString but has to come out as one sequence of four bytes.
    QTest::newRow("beyond code page 1252")
        << u"Стань \U0001F600"_s
        << QByteArray("\xD0\xA1\xD1\x82\xD0\xB0\xD0\xBD\xD1\x8C \xF0\x9F\x98\x80");
}

void TestPlainTextCodec::encodesWithCrLfInUtf8() {
#ifdef Q_OS_WIN
    QSKIP("Windows writes the ANSI code page");
#endif
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(PlainTextCodec::encode(text), bytes);
}

void TestPlainTextCodec::nothingTypedIsLostOnARoundTrip() {
    // Mixes characters that no single-byte code page holds together, a surrogate pair, a tab and
    // an empty paragraph.
    const QString text =
        u"Dear Mr. \u0160ime\u010Dek,\n\u201CMan\u0153uvre\u201D \u2014 \u4E2D\u6587, "
        u"\u0395\u03BB\u03BB\u03AC\u03B4\u03B1 \U0001F58B\n\ncaf\u00E9\t3\u00BD"_s;
    QCOMPARE(PlainTextCodec::decode(PlainTextCodec::encode(text)), text);
}

QUILLSTONE_TEST_APPLESS_MAIN(TestPlainTextCodec)
#include "tst_plaintextcodec.moc"
