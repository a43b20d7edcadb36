/*
 * Checks two parts of QtUiServices: turning a stored filter string, in which descriptions and
 * patterns alternate between bars, into Qt name filters, and the message box with read-only,
 * anyway and cancel buttons. messageBox() blocks until it is answered, so the answer is queued on
 * a timer beforehand and given from inside the box's own event loop. Both tests are driven by data
 * tables, the second naming a button text or a key for each row.
 */
#include "shell/QtUiServices.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestUiServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void turnsStoredFiltersIntoNameFilters_data();
    void turnsStoredFiltersIntoNameFilters();
    void theFileInUseBoxNamesItsAnswers_data();
    void theFileInUseBoxNamesItsAnswers();
};

void TestUiServices::turnsStoredFiltersIntoNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::newRow("descriptions that show their patterns")
        << u"Rich Text Format (*.rtf)|*.rtf|Plain Text (*.txt)|*.txt"_s
        << QStringList{u"Rich Text Format (*.rtf)"_s, u"Plain Text (*.txt)"_s};
    QTest::newRow("several patterns, description without them")
        << u"Word Document|*.doc;*.docx"_s << QStringList{u"Word Document (*.doc *.docx)"_s};
    // Split at the bars this gives All files, *.* and Broken; the last has no pattern to go with
    // it.
    QTest::newRow("a dangling description is dropped")
        << u"All files|*.*|Broken"_s << QStringList{u"All files (*.*)"_s};
    // The hint in brackets lists four patterns but only two filter, so it is replaced by those two
    // rather than kept or added to.
    QTest::newRow("a description whose hint is not what filters")
        << u"HTML Document (*.html,*.htm,*.htx,*.otm)|*.htm;*.html|Word (*.doc)|*.doc"_s
        << QStringList{u"HTML Document (*.htm *.html)"_s, u"Word (*.doc)"_s};
    QTest::newRow("empty") << QString() << QStringList();
}

void TestUiServices::turnsStoredFiltersIntoNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(QtUiServices::nameFilters(filter), nameFilters);
}

void TestUiServices::theFileInUseBoxNamesItsAnswers_data() {
    QTest::addColumn<QString>("press"); // a button's text, or a key
    QTest::addColumn<UiServices::Answer>("answer");
    QTest::newRow("Open Read-Only") << u"Open &Read-Only"_s << UiServices::Answer::Yes;
    QTest::newRow("Open Anyway") << u"Open &Anyway"_s << UiServices::Answer::No;
    QTest::newRow("Cancel") << u"Cancel"_s << UiServices::Answer::Cancel;
    QTest::newRow("Esc") << u"Esc"_s << UiServices::Answer::Cancel;
    QTest::newRow("Enter keeps the other writer's work safe")
        << u"Enter"_s << UiServices::Answer::Yes;
}

void TestUiServices::theFileInUseBoxNamesItsAnswers() {
    QFETCH(QString, press);
    QFETCH(UiServices::Answer, answer);
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons())
            shown << button->text();
        // Keys go to the box itself, so its default and escape buttons are tested, not just the
        // labels.
        if (press == u"Esc"_s || press == u"Enter"_s) {
            QTest::keyClick(box, press == u"Esc"_s ? Qt::Key_Escape : Qt::Key_Return);
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == press)
                button->click();
        }
    });
    QtUiServices ui;
    QCOMPARE(ui.messageBox(nullptr, u"File In Use"_s, u"Someone has it open"_s,
                           UiServices::Icon::Warning, UiServices::Buttons::ReadOnlyAnywayCancel),
             answer);
    // The order of buttons in a box differs between platform styles, so the texts are sorted
    // before comparing.
    shown.sort();
    QCOMPARE(shown, (QStringList{u"Cancel"_s, u"Open &Anyway"_s, u"Open &Read-Only"_s}));
}

QUILLSTONE_TEST_MAIN(TestUiServices)
#include "tst_uiservices.moc"
