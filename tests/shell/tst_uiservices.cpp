#include "shell/QtUiServices.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestUiServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void turnsStoredFiltersIntoNameFilters_data();
    void turnsStoredFiltersIntoNameFilters();
};

void TestUiServices::turnsStoredFiltersIntoNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::newRow("descriptions that show their patterns")
        << u"Rich Text Format (*.rtf)|*.rtf|Plain Text (*.txt)|*.txt"_s
        << QStringList{u"Rich Text Format (*.rtf)"_s, u"Plain Text (*.txt)"_s};
    QTest::newRow("several patterns, description without them")
        << u"Word Document|*.doc;*.docx"_s << QStringList{u"Word Document (*.doc *.docx)"_s};
    QTest::newRow("a dangling description is dropped")
        << u"All files|*.*|Broken"_s << QStringList{u"All files (*.*)"_s};
    QTest::newRow("empty") << QString() << QStringList();
}

void TestUiServices::turnsStoredFiltersIntoNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(QtUiServices::nameFilters(filter), nameFilters);
}

QTEST_APPLESS_MAIN(TestUiServices)
#include "tst_uiservices.moc"
