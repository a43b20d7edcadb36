// The About box and the Credits box in a running main window: the list of
// quotations, a new one at each showing, the link to the site, and the
// Credits box over the About box.

#include "about/TAboutBox.h"
#include "about/TCredits.h"
#include "MainWindowFixture.h"
#include "shell/CommandSurface.h"
#include "shell/ProgramSite.h"
#include "TestMain.h"
#include "UrlCatcher.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<TCredits::Block>)

class TestAboutBox : public MainWindowFixture {
    Q_OBJECT

public:
    TestAboutBox()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:
    void init();

    void listHoldsAHundredAttributedQuotations();
    void eachShowingPicksAQuotationAnew();
    void showsTheProgramAndItsVersion();
    void linkOpensTheSiteAndTheBoxStays();
    void creditsOpenOverTheAboutBox();
    void creditsTextIsReadIntoBlocks_data();
    void creditsTextIsReadIntoBlocks();

private:
    TAboutBox& about() const { return *m_window->findChild<TAboutBox*>(); }
    // Shows the About box from the Help menu and runs check while it is up.
    void whileShown(const std::function<void(TAboutBox&)>& check);
};

void TestAboutBox::init() {
    MainWindowFixture::init();
    start();
}

void TestAboutBox::whileShown(const std::function<void(TAboutBox&)>& check) {
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        check(*box);
        ran = true;
        box->accept();
    });
    m_window->commands().action(u"miAbout")->trigger();
    QVERIFY(ran);
}

void TestAboutBox::listHoldsAHundredAttributedQuotations() {
    const QStringList& quotations = about().quotations();
    QCOMPARE(quotations.size(), 100);
    // A quotation in double quotation marks, then its author.
    static const QRegularExpression shape(uR"(^"[^"]+" \x{2014} \S.*\S$)"_s);
    for (const QString& quotation : quotations)
        QVERIFY2(shape.match(quotation).hasMatch(), qPrintable(quotation));
    QCOMPARE(QSet<QString>(quotations.begin(), quotations.end()).size(), 100);
}

void TestAboutBox::eachShowingPicksAQuotationAnew() {
    QList<int> picks{7, 42};
    int offered = 0;
    about().setPick([&](int count) {
        offered = count;
        return picks.takeFirst();
    });
    QStringList shown;
    for (int showing = 0; showing < 2; ++showing)
        whileShown([&](TAboutBox& box) { shown.append(box.quote()); });
    QCOMPARE(offered, 100);
    QCOMPARE(shown, QStringList({about().quotations().at(7), about().quotations().at(42)}));

    // The program's own choice varies from one showing to the next.
    about().setPick(&TAboutBox::randomPick);
    QSet<QString> seen;
    for (int showing = 0; showing < 8; ++showing)
        whileShown([&](TAboutBox& box) { seen.insert(box.quote()); });
    QVERIFY(seen.size() > 1);
}

void TestAboutBox::showsTheProgramAndItsVersion() {
    whileShown([](TAboutBox& box) {
        QCOMPARE(box.windowTitle(), u"About Quillstone"_s);
        QCOMPARE(box.findChild<QLabel*>(u"lblVersion"_s)->text(), u"Version 3.0"_s);
        QCOMPARE(box.findChild<QLabel*>(u"lblQuote"_s)->text(), u"Quote of the day:"_s);
        QVERIFY(box.findChild<QLabel*>(u"reInfo"_s)
                    ->text()
                    .startsWith(u"The Word Processor for Creative Writers<br><br>"_s));
        QVERIFY(!box.findChild<QLabel*>(u"imLogo"_s)->pixmap().isNull());
        QVERIFY(box.width() >= 313 && box.height() >= 329);
    });
}

void TestAboutBox::linkOpensTheSiteAndTheBoxStays() {
    UrlCatcher catcher(u"https"_s);
    whileShown([&catcher](TAboutBox& box) {
        auto* info = box.findChild<QLabel*>(u"reInfo"_s);
        QVERIFY(info->text().contains(u"href=\"%1\""_s.arg(kProgramSite)));
        Q_EMIT info->linkActivated(kProgramSite);
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(kProgramSite)});
        QVERIFY(box.isVisible());
    });
}

void TestAboutBox::creditsOpenOverTheAboutBox() {
    QStringList texts;
    bool aboutStillUp = false;
    whileShown([&](TAboutBox& box) {
        QTimer::singleShot(0, this, [&] {
            auto* credits = qobject_cast<TCredits*>(QApplication::activeModalWidget());
            QVERIFY(credits);
            QCOMPARE(credits->windowTitle(), u"Quillstone Credits"_s);
            for (const QLabel* label : credits->findChildren<QLabel*>())
                texts.append(label->text());
            QTest::mouseClick(credits->findChild<QPushButton*>(u"btnOK"_s), Qt::LeftButton);
        });
        QTest::mouseClick(box.findChild<QPushButton*>(u"btnCredits"_s), Qt::LeftButton);
        aboutStillUp = QApplication::activeModalWidget() == &box;
    });
    QVERIFY(aboutStillUp);
    QCOMPARE(texts.first(), u"Thanks and Acknowledgements:"_s);
    const QStringList headings{u"Programming Advice:"_s, u"Testing:"_s,
                               u"Programming Components:"_s, u"Web Sites:"_s, u"Other Programs:"_s};
    for (int index = 0; index < headings.size(); ++index)
        QVERIFY2(texts.value(index + 1).startsWith(u"<b>"_s + headings.at(index) + u"</b>"_s),
                 qPrintable(texts.value(index + 1)));
    // The libraries the program really uses are named.
    const QString all = texts.join(u'\n');
    for (const QString& name : {u"Qt"_s, u"Hunspell"_s, u"MyThes"_s, u"LibreOffice"_s})
        QVERIFY2(all.contains(name), qPrintable(name));
    // The closing thanks has no heading.
    QVERIFY(!texts.last().startsWith(u"<b>"_s));
}

void TestAboutBox::creditsTextIsReadIntoBlocks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<TCredits::Block>>("blocks");
    QTest::newRow("headed and closing")
        << u"[Testing:]\nA\nB\n[]\nThanks.\n"_s
        << QList<TCredits::Block>{{u"Testing:"_s, {u"A"_s, u"B"_s}}, {{}, {u"Thanks."_s}}};
    QTest::newRow("blank lines and lines before any block are dropped")
        << u"stray\n\n[Web Sites:]\n\n  qt.io  \r\n"_s
        << QList<TCredits::Block>{{u"Web Sites:"_s, {u"qt.io"_s}}};
    QTest::newRow("nothing") << QString() << QList<TCredits::Block>{};
}

void TestAboutBox::creditsTextIsReadIntoBlocks() {
    QFETCH(QString, text);
    QFETCH(QList<TCredits::Block>, blocks);
    QCOMPARE(TCredits::parse(text), blocks);
}

QUILLSTONE_TEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
