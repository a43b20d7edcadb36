// The rules behind typing: the AutoWords list's order and which item
// completes a typed word, and which curly mark a typed quotation mark becomes.

#include "core/AutoWordList.h"
#include "core/CurlyQuotes.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTypingRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsKeepAlphabeticalOrder_data();
    void itemsKeepAlphabeticalOrder();
    void viewsHearEachChangeByIndex();
    void completionIsTheFirstLongerItemWithTheTypedStart_data();
    void completionIsTheFirstLongerItemWithTheTypedStart();
    void typedQuotesOpenOrClose_data();
    void typedQuotesOpenOrClose();
};

void TestTypingRules::itemsKeepAlphabeticalOrder_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("capitals and small letters alike")
        << QStringList{u"rosencrantz"_s, u"Ophelia"_s, u"Elsinore"_s, u"guildenstern"_s}
        << QStringList{u"Elsinore"_s, u"guildenstern"_s, u"Ophelia"_s, u"rosencrantz"_s};
    QTest::newRow("a shorter word first")
        << QStringList{u"Rosencrantz"_s, u"Rose"_s} << QStringList{u"Rose"_s, u"Rosencrantz"_s};
    QTest::newRow("phrases among words")
        << QStringList{u"Prince of Denmark"_s, u"Polonius"_s, u"Prince"_s}
        << QStringList{u"Polonius"_s, u"Prince"_s, u"Prince of Denmark"_s};
    QTest::newRow("accented letters beside their plain ones")
        << QStringList{u"Zelda"_s, u"\u00c9mile"_s, u"Eve"_s}
        << QStringList{u"\u00c9mile"_s, u"Eve"_s, u"Zelda"_s};
}

void TestTypingRules::itemsKeepAlphabeticalOrder() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    AutoWordList one;
    for (const QString& item : added)
        one.add(item);
    QCOMPARE(one.items(), listed);

    // A stored list comes back in the same order whatever order it was in.
    AutoWordList whole;
    whole.setItems(added);
    QCOMPARE(whole.items(), listed);
}

void TestTypingRules::viewsHearEachChangeByIndex() {
    AutoWordList list;
    list.setItems({u"Hamlet"_s, u"Ophelia"_s});
    QSignalSpy inserted(&list, &AutoWordList::inserted);
    QSignalSpy removed(&list, &AutoWordList::removed);
    QSignalSpy reset(&list, &AutoWordList::reset);

    QCOMPARE(list.add(u"Laertes"_s), 1);
    QCOMPARE(inserted.takeFirst().at(0).toInt(), 1);
    QCOMPARE(list.indexOf(u"laertes"_s), -1); // with case
    list.removeAt(list.indexOf(u"Laertes"_s));
    QCOMPARE(removed.takeFirst().at(0).toInt(), 1);
    list.removeAt(-1); // a word not in the list: nothing happens
    QVERIFY(removed.isEmpty());
    list.clear();
    QCOMPARE(reset.size(), 1);
    QVERIFY(list.items().isEmpty());
}

void TestTypingRules::completionIsTheFirstLongerItemWithTheTypedStart_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completion");
    const QStringList both{u"Rose"_s, u"Rosencrantz"_s};
    QTest::newRow("start of the one item")
        << QStringList{u"Rosencrantz"_s} << u"Ros"_s << u"Rosencrantz"_s;
    QTest::newRow("first in list order") << both << u"Ros"_s << u"Rose"_s;
    QTest::newRow("an equal item is passed over") << both << u"Rose"_s << u"Rosencrantz"_s;
    QTest::newRow("case counts") << both << u"ros"_s << QString();
    QTest::newRow("the whole item typed")
        << QStringList{u"Rosencrantz"_s} << u"Rosencrantz"_s << QString();
    QTest::newRow("nothing typed proposes nothing") << both << QString() << QString();
    QTest::newRow("a phrase") << QStringList{u"Prince of Denmark"_s} << u"Prince"_s
                              << u"Prince of Denmark"_s;
    // The list keeps a curly apostrophe where the writer typed a straight
    // one (or the other way round); either proposes the item.
    QTest::newRow("a straight apostrophe typed, a curly one kept")
        << QStringList{u"O\u2019Brien"_s} << u"O'B"_s << u"O\u2019Brien"_s;
    QTest::newRow("a curly apostrophe typed, a straight one kept")
        << QStringList{u"O'Brien"_s} << u"O\u2019B"_s << u"O'Brien"_s;
    QTest::newRow("an opening quote is no apostrophe")
        << QStringList{u"O'Brien"_s} << u"O\u201CB"_s << QString();
}

void TestTypingRules::completionIsTheFirstLongerItemWithTheTypedStart() {
    QFETCH(QStringList, items);
    QFETCH(QString, typed);
    QFETCH(QString, completion);
    AutoWordList list;
    list.setItems(items);
    QCOMPARE(list.completionFor(typed), completion);
}

void TestTypingRules::typedQuotesOpenOrClose_data() {
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<std::optional<QChar>>("before");
    QTest::addColumn<QChar>("result");
    const std::optional<QChar> start;
    QTest::newRow("' at the start") << QChar(u'\'') << start << CurlyQuotes::LeftSingle;
    QTest::newRow("\" at the start") << QChar(u'"') << start << CurlyQuotes::LeftDouble;
    QTest::newRow("\" after a space")
        << QChar(u'"') << std::optional(QChar(u' ')) << CurlyQuotes::LeftDouble;
    QTest::newRow("' after a tab")
        << QChar(u'\'') << std::optional(QChar(u'\t')) << CurlyQuotes::LeftSingle;
    QTest::newRow("\" after (") << QChar(u'"') << std::optional(QChar(u'('))
                                << CurlyQuotes::LeftDouble;
    QTest::newRow("' after a paragraph break")
        << QChar(u'\'') << std::optional(QChar(QChar::ParagraphSeparator))
        << CurlyQuotes::LeftSingle;
    QTest::newRow("' inside don't")
        << QChar(u'\'') << std::optional(QChar(u'n')) << CurlyQuotes::RightSingle;
    QTest::newRow("\" after a word")
        << QChar(u'"') << std::optional(QChar(u'o')) << CurlyQuotes::RightDouble;
    QTest::newRow("\" after a full stop")
        << QChar(u'"') << std::optional(QChar(u'.')) << CurlyQuotes::RightDouble;
    QTest::newRow("other characters pass") << QChar(u'x') << start << QChar(u'x');
}

void TestTypingRules::typedQuotesOpenOrClose() {
    QFETCH(QChar, typed);
    QFETCH(std::optional<QChar>, before);
    QFETCH(QChar, result);
    QCOMPARE(CurlyQuotes::typed(typed, before), result);
}

QUILLSTONE_TEST_GUILESS_MAIN(TestTypingRules)
#include "tst_typingrules.moc"
