/*
 * Tests the HTML converter in both directions on small documents built in the code. Reading goes
 * through opened, which takes a page into one document, writes that as RTF and reads the RTF into
 * a second, so a look lost at either step fails the test. formatOf then picks out the character
 * format of one word to compare with the row's expected values. Writing is tested without that
 * detour: a document is built with a cursor and the HTML made from it is searched for whole
 * paragraph endings.
 */
#include "converters/HtmlFormat.h"
#include "richedit/rtf/ListMarkers.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfWriter.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "TestMain.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::StringLiterals;

namespace {

// The page read as the HTML converter reads it, then through RTF into the
// editor's document, as opening it does.
std::unique_ptr<QTextDocument> opened(const QByteArray& page) {
    QTextDocument read;
    HtmlFormat::read(page, read);
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    RtfReader::read(RtfWriter::write(read), cursor);
    return document;
}

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor goes
// one past the start of the match: for a word at position 5 it stands at 6 and reports the first
// letter. The cast is there because QTextCursor takes a non-const document; nothing is edited
// through it.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    QTextCursor found = document.find(text);
    QTextCursor at(const_cast<QTextDocument*>(&document));
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

} // namespace

class TestHtmlFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPageKeepsItsLook_data();
    void aPageKeepsItsLook();
    void listsStayLists();
    void writtenListItemsKeepTheirMarkers();
};

void TestHtmlFormat::aPageKeepsItsLook_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("family"); // empty: the page's default
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("body text in a browser's default")
        << QByteArray("<html><body><p>plain</p></body></html>") << u"plain"_s
        << u"Times New Roman"_s << 12.0 << false << false;
    // A browser's h1 is twice the body size, so 12 points become 24.
    QTest::newRow("a heading is larger and bold")
        << QByteArray("<html><body><h1>Title</h1><p>x</p></body></html>") << u"Title"_s
        << u"Times New Roman"_s << 24.0 << true << false;
    QTest::newRow("emphasis")
        << QByteArray("<html><body><p><em>soft</em> <strong>hard</strong></p></body></html>")
        << u"soft"_s << u"Times New Roman"_s << 12.0 << false << true;
    QTest::newRow("the page's font and size")
        << QByteArray("<html><body><p style=\"font-family:Courier "
                      "New;font-size:10pt\">mono</p></body></html>")
        << u"mono"_s << u"Courier New"_s << 10.0 << false << false;
    // CSS counts 96 pixels to the inch and a point is 1/72 inch, so 20px is 20 * 72 / 96 = 15
    // points.
    QTest::newRow("a size in pixels")
        << QByteArray("<html><body><p style=\"font-size:20px\">pixels</p></body></html>")
        << u"pixels"_s << u"Times New Roman"_s << 15.0 << false << false;
}

// What a page shows comes in as the editor can show it, and is kept through
// the RTF the converter hands on: not everything in the desktop's 9 points.
void TestHtmlFormat::aPageKeepsItsLook() {
    QFETCH(QByteArray, page);
    QFETCH(QString, word);
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const std::unique_ptr<QTextDocument> document = opened(page);
    const QTextCharFormat format = formatOf(*document, word);
    // value(0) yields an empty string when the format names no family, so that case fails as a
    // comparison instead of reading past the list.
    QCOMPARE(format.fontFamilies().toStringList().value(0), family);
    QCOMPARE(format.fontPointSize(), points);
    QCOMPARE(format.fontWeight() >= QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
}

void TestHtmlFormat::listsStayLists() {
    const std::unique_ptr<QTextDocument> document = opened(
        "<html><body><ul><li>cup</li><li>saucer</li></ul><ol><li>first</li></ol></body></html>");
    QTextBlock cup = document->find(u"cup"_s).block();
    QTextBlock first = document->find(u"first"_s).block();
    // The lines below dereference both lists, so a block that came in as a plain paragraph has to
    // stop the test here.
    QVERIFY(cup.textList() && first.textList());
    // Compares pointers: both items must belong to one QTextList, not to two lists that look
    // alike.
    QCOMPARE(cup.textList(), document->find(u"saucer"_s).block().textList());
    QCOMPARE(TextFormat::listItemMarker(cup.textList()->format(), 0), u"\u2022"_s);
    QCOMPARE(TextFormat::listItemMarker(first.textList()->format(), 0), u"1."_s);
}

// A list's bullets and numbers are no part of its paragraphs' text; the
// page shows them all the same, each list counting its own items.
void TestHtmlFormat::writtenListItemsKeepTheirMarkers() {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"Shopping:"_s);
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(u"bread & jam"_s);
    cursor.insertBlock();
    cursor.insertText(u"milk"_s);
    // A plain insertBlock would copy the block format and with it the membership of the list. The
    // fresh format ends the bullets, so "Steps:" is an ordinary paragraph.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(u"Steps:"_s);
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(u"first"_s);
    cursor.insertBlock();
    cursor.insertText(u"second"_s);
    const QString page = QString::fromUtf8(HtmlFormat::write(document));
    QVERIFY2(page.contains(u">Shopping:</p>"_s), qPrintable(page));
    // The leading > ties each marker to the start of its paragraph's text, and the ampersand has
    // to come out escaped. "1. first" after two bullets shows that the numbers don't run on from
    // the list before.
    for (const QString& item : {u">\u2022 bread &amp; jam</p>"_s, u">\u2022 milk</p>"_s,
                                u">1. first</p>"_s, u">2. second</p>"_s})
        QVERIFY2(page.contains(item), qPrintable(item + u"\n"_s + page));
}

QUILLSTONE_TEST_MAIN(TestHtmlFormat)
#include "tst_htmlformat.moc"
