// The calculator's logic alone: sequences of keys and what the display
// shows after them, the value taken when the dialog closes, and how numbers
// are written in the locale's format.

#include "calculator/CalculatorEngine.h"
#include "TestMain.h"

#include <cmath>
#include <QHash>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using Key = CalculatorEngine::Key;

namespace {

// Presses the keys written out as in the rows below: numbers digit by digit,
// everything else by the name of its key.
void typeKeys(CalculatorEngine& engine, const QString& keys) {
    // Tokens are matched whole and in this spelling, so +/- is the sign key and C and CE stay
    // apart. A key missing from this table falls through to the digit loop and fails there.
    static const QHash<QString, Key> named = {
        {u"+"_s, Key::Add},          {u"-"_s, Key::Subtract},
        {u"*"_s, Key::Multiply},     {u"/"_s, Key::Divide},
        {u"%"_s, Key::Percent},      {u"sqrt"_s, Key::SquareRoot},
        {u"1/x"_s, Key::Reciprocal}, {u"+/-"_s, Key::ChangeSign},
        {u"C"_s, Key::Clear},        {u"CE"_s, Key::ClearEntry},
        {u"="_s, Key::Equals},       {u"BS"_s, Key::Backspace},
        {u"MC"_s, Key::MemoryClear}, {u"MR"_s, Key::MemoryRecall},
        {u"M+"_s, Key::MemoryAdd},   {u"M-"_s, Key::MemorySubtract},
    };
    for (const QString& token : keys.split(u' ', Qt::SkipEmptyParts)) {
        // Names come before digits: 1/x begins with a digit, and read character by character it
        // would press 1 and then fail at the slash.
        if (named.contains(token)) {
            engine.press(named.value(token));
            continue;
        }
        // Numbers are not checked as numbers: 1.2.3 becomes 1, point, 2, point, 3, so what to do
        // with a second point or leading zeros is left to the engine.
        for (const QChar character : token) {
            // A failed check returns from typeKeys alone. The test is then marked as failed, but
            // its caller goes on with the keys pressed so far.
            QVERIFY2(character == u'.' || character.isDigit(), qPrintable(token));
            engine.press(character == u'.' ? Key::Point
                                           : CalculatorEngine::digitKey(character.digitValue()));
        }
    }
}

// The value must be the very number shown, not one near it.
void verifyValue(const CalculatorEngine& engine, double expected) {
    // Seventeen digits tell any two doubles apart, so a miss by the last bit is readable: 0.1 +
    // 0.2 unrounded shows as 0.30000000000000004. Negative zero equals zero here; a stray sign is
    // caught by the display text.
    QVERIFY2(
        engine.value() == expected,
        qPrintable(
            u"value %1, expected %2"_s.arg(engine.value(), 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

} // namespace

// Qt Test runs the slot ending in _data first, then the slot of the same name once for each of its
// rows, so a pair must be renamed together. The tests that press keys build a fresh engine for
// each row, so neither memory nor a waiting operation carries over.
class TestCalculatorEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysGiveDisplayAndValue_data();
    void keysGiveDisplayAndValue();
    void errorsBlockAllButClear_data();
    void errorsBlockAllButClear();
    void finishTakesTheValueAsTheDisplayStands_data();
    void finishTakesTheValueAsTheDisplayStands();
    void displayFollowsTheLocale_data();
    void displayFollowsTheLocale();
    void numberText_data();
    void numberText();
};

// The value stands beside the display because the two can differ in form: 1.50 is shown as typed
// while the value is 1.5. Rows must give their data in the order of these columns.
void TestCalculatorEngine::keysGiveDisplayAndValue_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<double>("value");

    QTest::newRow("nothing typed") << u""_s << u"0"_s << 0.0;
    QTest::newRow("a number as typed") << u"12.5"_s << u"12.5"_s << 12.5;
    QTest::newRow("trailing point kept while typing") << u"7."_s << u"7."_s << 7.0;
    QTest::newRow("trailing zero kept while typing") << u"1.50"_s << u"1.50"_s << 1.5;
    QTest::newRow("leading zeros dropped") << u"007"_s << u"7"_s << 7.0;
    QTest::newRow("a point alone starts 0.") << u".5"_s << u"0.5"_s << 0.5;
    QTest::newRow("second point ignored") << u"1.2.3"_s << u"1.23"_s << 1.23;

    QTest::newRow("operator shows the first number") << u"2 +"_s << u"2"_s << 2.0;
    // The second operator carries out the first before it waits itself: * works out 2 + 3 and
    // shows 5. There is no precedence, so the next row gives 20 and not 14.
    QTest::newRow("chain shows the running total") << u"2 + 3 *"_s << u"5"_s << 5.0;
    QTest::newRow("chain left to right") << u"2 + 3 * 4 ="_s << u"20"_s << 20.0;
    QTest::newRow("subtractions left to right") << u"10 - 4 - 3 ="_s << u"3"_s << 3.0;
    // The + has no second number yet when * comes, so it is dropped. Were it carried out with 6 on
    // both sides, the row would end at 24.
    QTest::newRow("second operator replaces the first") << u"6 + * 2 ="_s << u"12"_s << 12.0;
    QTest::newRow("result goes on with an operator") << u"2 + 3 = * 2 ="_s << u"10"_s << 10.0;
    QTest::newRow("digit after = starts a new number") << u"2 + 3 = 4"_s << u"4"_s << 4.0;
    // What repeats is the + 3, not the total: 5 + 3 = 8, where adding the total again would give
    // 10.
    QTest::newRow("= again repeats the last operation") << u"2 + 3 = ="_s << u"8"_s << 8.0;
    QTest::newRow("= again repeats a subtraction") << u"10 - 1 = ="_s << u"8"_s << 8.0;
    QTest::newRow("= without a second number takes the first") << u"2 + ="_s << u"4"_s << 4.0;
    QTest::newRow("= on a number alone") << u"1.50 ="_s << u"1.5"_s << 1.5;
    // Results are rounded to 15 digits in the value too, not just in the text: verifyValue would
    // refuse the double nearest to 2/3.
    QTest::newRow("division to 15 digits")
        << u"2 / 3 ="_s << u"0.666666666666667"_s << 0.666666666666667;
    QTest::newRow("0.1 + 0.2") << u"0.1 + 0.2 ="_s << u"0.3"_s << 0.3;
    // Rounding must happen after the first sum, not at the end alone. Unrounded, the keys leave
    // about 5.6e-17, which 15 significant digits would still show; with the sum rounded to 0.3 the
    // difference is exactly zero.
    QTest::newRow("0.1 + 0.2 - 0.3 is zero") << u"0.1 + 0.2 - 0.3 ="_s << u"0"_s << 0.0;
    QTest::newRow("large product without exponent")
        << u"123456789 * 1000 ="_s << u"123456789000"_s << 123456789000.0;
    QTest::newRow("beyond 15 digits in exponent form")
        << u"999999999999999 * 10 ="_s << u"9.99999999999999e+15"_s << 9.99999999999999e15;

    // After + or - the percentage is of the first number: 10 % of 200 is 20, and % carries out the
    // sum itself. The = in the next row must not add again.
    QTest::newRow("percent added") << u"200 + 10 %"_s << u"220"_s << 220.0;
    QTest::newRow("percent added, then =") << u"200 + 10 % ="_s << u"220"_s << 220.0;
    QTest::newRow("percent taken away") << u"200 - 10 %"_s << u"180"_s << 180.0;
    // After * or / the second number is taken in hundredths: 50 * 0.1 = 5, and in the next row 50
    // / 0.1 = 500.
    QTest::newRow("percent of a product") << u"50 * 10 % ="_s << u"5"_s << 5.0;
    QTest::newRow("percent of a quotient") << u"50 / 10 %"_s << u"500"_s << 500.0;
    QTest::newRow("percent alone is hundredths") << u"25 %"_s << u"0.25"_s << 0.25;

    QTest::newRow("square root") << u"9 sqrt"_s << u"3"_s << 3.0;
    // To 15 digits the root is 1.41421356237310; the closing zero is dropped, which leaves 14.
    QTest::newRow("square root to 15 digits")
        << u"2 sqrt"_s << u"1.4142135623731"_s << 1.4142135623731;
    QTest::newRow("square root as second number") << u"2 + 9 sqrt ="_s << u"5"_s << 5.0;
    QTest::newRow("reciprocal") << u"4 1/x"_s << u"0.25"_s << 0.25;
    QTest::newRow("reciprocal to 15 digits")
        << u"3 1/x"_s << u"0.333333333333333"_s << 0.333333333333333;

    QTest::newRow("sign of an entry") << u"5 +/-"_s << u"-5"_s << -5.0;
    QTest::newRow("typing goes on after the sign") << u"5 +/- 3"_s << u"-53"_s << -53.0;
    QTest::newRow("sign changed twice") << u"5 +/- +/-"_s << u"5"_s << 5.0;
    QTest::newRow("zero has no sign") << u"0 +/-"_s << u"0"_s << 0.0;
    QTest::newRow("sign of a result") << u"2 + 3 = +/-"_s << u"-5"_s << -5.0;
    QTest::newRow("negative number in a sum") << u"2 - 5 +/- ="_s << u"7"_s << 7.0;

    QTest::newRow("backspace takes the last digit") << u"123 BS"_s << u"12"_s << 12.0;
    QTest::newRow("backspace to nothing shows 0") << u"5 BS"_s << u"0"_s << 0.0;
    QTest::newRow("backspace leaves no lone minus") << u"5 +/- BS"_s << u"0"_s << 0.0;
    QTest::newRow("backspace takes the point") << u"1.5 BS BS 2"_s << u"12"_s << 12.0;
    QTest::newRow("backspace leaves a result alone") << u"2 + 3 = BS"_s << u"5"_s << 5.0;

    // CE leaves 2 + waiting, so 4 makes 6. C, two rows down, drops it, and = then finds a number
    // alone.
    QTest::newRow("CE clears the entry only") << u"2 + 3 CE 4 ="_s << u"6"_s << 6.0;
    QTest::newRow("CE shows 0") << u"2 + 3 CE"_s << u"0"_s << 0.0;
    QTest::newRow("C clears the calculation") << u"2 + 3 C 4 ="_s << u"4"_s << 4.0;

    // Digits past the fifteenth are ignored, not rounded in. A double holds any 15 decimal digits
    // faithfully, so an entry and its value agree.
    QTest::newRow("15 digits at most")
        << u"1234567890123456789"_s << u"123456789012345"_s << 123456789012345.0;
    QTest::newRow("zero before the point does not count")
        << u"0.1234567890123456"_s << u"0.123456789012345"_s << 0.123456789012345;
    QTest::newRow("a full entry takes no point digits")
        << u"123456789012345.6"_s << u"123456789012345."_s << 123456789012345.0;

    QTest::newRow("memory adds up") << u"5 M+ 3 M+ MR"_s << u"8"_s << 8.0;
    QTest::newRow("memory subtracts") << u"5 M+ 2 M- MR"_s << u"3"_s << 3.0;
    QTest::newRow("memory cleared") << u"5 M+ MC MR"_s << u"0"_s << 0.0;
    QTest::newRow("memory takes a result") << u"2 + 3 = M+ C MR"_s << u"5"_s << 5.0;
    QTest::newRow("memory as second number") << u"5 M+ C 2 * MR ="_s << u"10"_s << 10.0;
    QTest::newRow("digit after M+ starts a new number") << u"5 M+ 3"_s << u"3"_s << 3.0;
    QTest::newRow("C keeps the memory") << u"5 M+ C MR"_s << u"5"_s << 5.0;
}

void TestCalculatorEngine::keysGiveDisplayAndValue() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(double, value);
    CalculatorEngine engine;
    typeKeys(engine, keys);
    QCOMPARE(engine.display(QLocale::c()), display);
    QVERIFY(!engine.hasError());
    verifyValue(engine, value);
}

void TestCalculatorEngine::errorsBlockAllButClear_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("memory");

    const QString error = CalculatorEngine::ErrorText;
    QTest::newRow("division by zero") << u"5 / 0 ="_s << error << false;
    QTest::newRow("division by zero in a chain") << u"5 / 0 +"_s << error << false;
    QTest::newRow("division by zero percent") << u"50 / 0 %"_s << error << false;
    QTest::newRow("square root of a negative") << u"4 +/- sqrt"_s << error << false;
    QTest::newRow("reciprocal of zero") << u"0 1/x"_s << error << false;
    // Each = multiplies by nearly 1e15 again; the twenty-first passes the
    // largest double.
    QTest::newRow("overflow") << u"999999999999999 *"_s + u" ="_s.repeated(21) << error << false;
    QTest::newRow("digits and operators are blocked")
        << u"5 / 0 = 7 + 1 sqrt BS +/- ="_s << error << false;
    // The display shows the error in either case; it is the false in the memory column that proves
    // M+ stored nothing.
    QTest::newRow("memory keys are blocked") << u"5 / 0 = M+ MR"_s << error << false;
    QTest::newRow("C starts afresh") << u"5 / 0 = C 7"_s << u"7"_s << false;
    // In an error CE clears the waiting operation too, unlike CE in the middle of a sum: 7 + 1
    // gives 8 with nothing left of the division.
    QTest::newRow("CE starts afresh") << u"2 + 5 / 0 = CE 7 + 1 ="_s << u"8"_s << false;
    QTest::newRow("the memory outlives an error") << u"3 M+ 1 / 0 = C MR"_s << u"3"_s << true;
}

void TestCalculatorEngine::errorsBlockAllButClear() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(bool, memory);
    CalculatorEngine engine;
    typeKeys(engine, keys);
    QCOMPARE(engine.display(QLocale::c()), display);
    // Whether an error is expected is read from the display text, so rows that recover through C
    // or CE pass through the same checks as those that stay blocked.
    QCOMPARE(engine.hasError(), display == CalculatorEngine::ErrorText);
    QCOMPARE(engine.hasMemory(), memory);
    if (engine.hasError())
        verifyValue(engine, 0);
}

void TestCalculatorEngine::finishTakesTheValueAsTheDisplayStands_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<double>("value");

    QTest::newRow("a number alone") << u"1.50"_s << u"1.5"_s << 1.5;
    QTest::newRow("an open sum is carried out") << u"2 + 3"_s << u"5"_s << 5.0;
    // Finishing differs from = here: 2 + = adds 2 to itself and gives 4, while finish leaves the
    // 2. The finished sum in the next row stays at 5, where another = would give 8.
    QTest::newRow("an operator alone is dropped") << u"2 +"_s << u"2"_s << 2.0;
    QTest::newRow("a finished sum is not repeated") << u"2 + 3 ="_s << u"5"_s << 5.0;
    QTest::newRow("an open division by zero") << u"5 / 0"_s << CalculatorEngine::ErrorText << 0.0;
}

void TestCalculatorEngine::finishTakesTheValueAsTheDisplayStands() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(double, value);
    CalculatorEngine engine;
    typeKeys(engine, keys);
    engine.finish();
    QCOMPARE(engine.display(QLocale::c()), display);
    verifyValue(engine, value);
    QVERIFY(!engine.isPending());
    // Finishing twice changes nothing.
    engine.finish();
    QCOMPARE(engine.display(QLocale::c()), display);
}

void TestCalculatorEngine::displayFollowsTheLocale_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");

    QTest::newRow("typed decimal") << u"2.5"_s << u"2,5"_s;
    QTest::newRow("trailing point") << u"0."_s << u"0,"_s;
    QTest::newRow("negative entry") << u"1.5 +/-"_s << u"-1,5"_s;
    QTest::newRow("result") << u"1 / 4 ="_s << u"0,25"_s;
    // German would normally group this as 1.234.567,5. A typed entry is tried here and a computed
    // result in the next row.
    QTest::newRow("no group separators") << u"1234567.5"_s << u"1234567,5"_s;
    QTest::newRow("large result without group separators") << u"1234567 * 2 ="_s << u"2469134"_s;
}

void TestCalculatorEngine::displayFollowsTheLocale() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    CalculatorEngine engine;
    typeKeys(engine, keys);
    QCOMPARE(engine.display(QLocale(QLocale::German, QLocale::Germany)), display);
}

void TestCalculatorEngine::numberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("decimal point") << 2.5 << english << u"2.5"_s;
    QTest::newRow("decimal comma") << 2.5 << german << u"2,5"_s;
    QTest::newRow("no group separator") << 1234567.0 << english << u"1234567"_s;
    QTest::newRow("no group separator, comma") << 1234567.25 << german << u"1234567,25"_s;
    // The sum is handed over unrounded, with no engine step before it, so numberText has to round
    // to 15 digits by itself.
    QTest::newRow("15 significant digits") << 0.1 + 0.2 << english << u"0.3"_s;
    QTest::newRow("a third") << 1.0 / 3 << english << u"0.333333333333333"_s;
    QTest::newRow("negative") << -42.5 << german << u"-42,5"_s;
    // The literal is a true negative zero in floating point, which plain formatting would write as
    // -0.
    QTest::newRow("negative zero") << -0.0 << english << u"0"_s;
    QTest::newRow("beyond 15 digits") << 1e20 << english << u"1E+20"_s;
}

void TestCalculatorEngine::numberText() {
    QFETCH(double, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(CalculatorEngine::numberText(value, locale), text);
}

QUILLSTONE_TEST_GUILESS_MAIN(TestCalculatorEngine)
#include "tst_calculatorengine.moc"
