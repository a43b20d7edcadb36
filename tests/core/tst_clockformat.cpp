/*
 * Checks the short texts ClockFormat makes for a time and for a date. Each test function runs once
 * for each row of its _data function and compares one result with the expected text. Nothing is
 * shared between the rows.
 */
#include "core/ClockFormat.h"
#include "TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestClockFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheTime_data();
    void showsTheTime();
    void showsTheDate_data();
    void showsTheDate();
};

// Hours run from 12 to 11 in each half of the day: hour 0 is shown as 12am, hour 12 as 12pm and 21
// as 09pm, with a leading zero. Seconds are cut off and not rounded, so 11:59:59 stays 11:59am.
void TestClockFormat::showsTheTime_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("shown");
    QTest::newRow("evening") << QTime(21, 5) << u"09:05pm"_s;
    QTest::newRow("midnight") << QTime(0, 0) << u"12:00am"_s;
    QTest::newRow("noon") << QTime(12, 30) << u"12:30pm"_s;
    QTest::newRow("morning") << QTime(11, 59, 59) << u"11:59am"_s;
    QTest::newRow("one at night") << QTime(1, 7) << u"01:07am"_s;
}

void TestClockFormat::showsTheTime() {
    QFETCH(QTime, time);
    QFETCH(QString, shown);
    QCOMPARE(ClockFormat::time(time), shown);
}

void TestClockFormat::showsTheDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English") << QDate(2026, 3, 5) << u"en_GB"_s << u"5 Mar"_s;
    QTest::newRow("two-digit day") << QDate(2026, 12, 15) << u"en_US"_s << u"15 Dec"_s;
    QTest::newRow("the user's language") << QDate(2026, 5, 1) << u"de_DE"_s << u"1 Mai"_s;
}

// The locale is passed in, so the month names do not depend on the machine the test runs on.
void TestClockFormat::showsTheDate() {
    QFETCH(QDate, date);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QCOMPARE(ClockFormat::date(date, QLocale(locale)), shown);
}

QUILLSTONE_TEST_APPLESS_MAIN(TestClockFormat)
#include "tst_clockformat.moc"
