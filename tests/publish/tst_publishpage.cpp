// The parts of Publish HTML that need no window: the suggested file name,
// the copy made ready for a page, and the edits of the converter's page.

#include "publish/PublishPage.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "TestMain.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The opening tag that PublishPage::edited() puts around the body for font 0. Most expected pages
// below are built with it, and each closes it with a </div> of its own.
const QString kTimes = u"<div style=\"font-family:'Times New Roman', Times, serif\">"_s;
// What one tab mark turns into in the book style.
const QString kNbsp5 = u"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"_s;

// Indents are in twips. The paragraph is added at the end, so the one appended last is the
// document's lastBlock().
void appendParagraph(QTextDocument& document, const QString& text, int firstIndent, int offset,
                     int rightIndent) {
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    // A new QTextDocument already has one empty block. The first paragraph fills it; inserting a
    // block then would leave an empty line at the top.
    if (!document.isEmpty())
        cursor.insertBlock();
    QTextBlockFormat format;
    TextFormat::setIndents(format, {firstIndent, offset, rightIndent}, false);
    cursor.setBlockFormat(format);
    cursor.insertText(text);
}

} // namespace

// Two of the functions tested change a QTextDocument in place, scaleScriptIndents() and
// markTabs(), while suggestedName() and edited() turn one string into another. markTabs() and
// edited() share the text [[[tab]]]: the first writes it into the document, and the second finds
// it in the page and puts hard spaces there.
class TestPublishPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void suggestsTheDocumentsNameAsAPage_data();
    void suggestsTheDocumentsNameAsAPage();
    void scalesScriptIndentsForThePage_data();
    void scalesScriptIndentsForThePage();
    void marksEveryTabInItsOwnFormat();
    void editsThePage_data();
    void editsThePage();
};

// Only an extension in the last part of the path is replaced: the dot in My.Docs is left alone,
// and draft.v2.txt loses just .txt. An untitled document has an empty name, which gives a bare
// .htm.
void TestPublishPage::suggestsTheDocumentsNameAsAPage_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("page");
    QTest::newRow("an RTF file") << u"/home/me/Books/Novel.rtf"_s << u"/home/me/Books/Novel.htm"_s;
    QTest::newRow("a folder with a dot")
        << u"/home/me/My.Docs/Novel.rtf"_s << u"/home/me/My.Docs/Novel.htm"_s;
    QTest::newRow("no extension") << u"/home/me/Books/Novel"_s << u"/home/me/Books/Novel.htm"_s;
    QTest::newRow("a dot folder, no extension")
        << u"/home/me/My.Docs/Novel"_s << u"/home/me/My.Docs/Novel.htm"_s;
    QTest::newRow("two dots") << u"/b/draft.v2.txt"_s << u"/b/draft.v2.htm"_s;
    QTest::newRow("untitled") << QString() << u".htm"_s;
}

void TestPublishPage::suggestsTheDocumentsNameAsAPage() {
    QFETCH(QString, document);
    QFETCH(QString, page);
    QCOMPARE(PublishPage::suggestedName(document), page);
}

// Certain exact indents are swapped for smaller ones, such as 3220 for 1620; 3200 matches none and
// stays. An offset of 1020 counts only when the first indent is 0, and then becomes a first indent
// of 420 with no offset. With a first indent of 1420, that one is scaled and the 1020 remains.
void TestPublishPage::scalesScriptIndentsForThePage_data() {
    QTest::addColumn<QList<int>>("before"); // first indent, offset, right indent in twips
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("screenplay character") << QList{3220, 0, 0} << QList{1620, 0, 0};
    QTest::newRow("parenthetical keeps its right indent")
        << QList{2300, 0, 2300} << QList{1360, 0, 2300};
    QTest::newRow("dialogue keeps its right indent") << QList{1420, 0, 1420} << QList{720, 0, 1420};
    QTest::newRow("transitional") << QList{7020, 0, 0} << QList{3520, 0, 0};
    QTest::newRow("play character / dialogue") << QList{0, 1020, 0} << QList{420, 0, 0};
    QTest::newRow("action stays") << QList{0, 0, 0} << QList{0, 0, 0};
    QTest::newRow("a near miss stays") << QList{3200, 0, 0} << QList{3200, 0, 0};
    QTest::newRow("first indent wins over the play's offset")
        << QList{1420, 1020, 0} << QList{720, 1020, 0};
}

void TestPublishPage::scalesScriptIndentsForThePage() {
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QTextDocument copy;
    // An unindented paragraph comes first, so the element under test is not the document's only
    // block and the scaling has to get past the first one.
    appendParagraph(copy, u"INT. HOUSE"_s, 0, 0, 0);
    appendParagraph(copy, u"the element"_s, before[0], before[1], before[2]);
    PublishPage::scaleScriptIndents(copy);
    const TextFormat::Indents indents = TextFormat::indentsOf(copy.lastBlock().blockFormat());
    QCOMPARE((QList{indents.firstIndent, indents.offset, indents.rightIndent}), after);
    // Only the formats may change; the text of both paragraphs stays as it was.
    QCOMPARE(copy.toPlainText(), u"INT. HOUSE\nthe element"_s);
}

void TestPublishPage::marksEveryTabInItsOwnFormat() {
    QTextDocument copy;
    QTextCursor cursor(&copy);
    // Tabs at the start, in the middle and at the end of a paragraph, the last one in bold. The
    // line feed inserted further down starts a new block, so the final tab is alone in its
    // paragraph.
    cursor.insertText(u"\tOne\ttwo"_s);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(u"\t"_s, bold);
    cursor.insertBlock();
    cursor.insertText(u"no tabs\n\t"_s);
    PublishPage::markTabs(copy);
    QCOMPARE(copy.toPlainText(), u"[[[tab]]]One[[[tab]]]two[[[tab]]]\nno tabs\n[[[tab]]]"_s);
    QTextCursor last(&copy);
    // The block's length counts its separator: 33 characters of text make 34, and the cursor goes
    // to 32. charFormat() describes the character before the cursor, here one inside the last
    // mark, which must have kept the bold of the tab it replaced.
    last.setPosition(copy.firstBlock().length() - 2);
    QVERIFY(last.charFormat().fontWeight() >= QFont::Bold);
}

// The columns are the page as the converter left it, whether the book style is chosen, the font
// number, and the exact page expected. Rows that do not test the body tag share head and tail.
void TestPublishPage::editsThePage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("bookStyle");
    QTest::addColumn<int>("font");
    QTest::addColumn<QString>("edited");

    const QString head = u"<html><BODY>"_s;
    const QString tail = u"</BODY></html>"_s;
    // The &nbsp; already in the page is removed, while the mark gives five new ones. The order
    // matters: were the marks replaced first, removing the hard spaces would take those five away
    // too.
    QTest::newRow("book style: paragraphs become line breaks, tabs five hard spaces")
        << head + u"<p>[[[tab]]]It was&nbsp;late.</p><p>Next</p>"_s + tail << true << 0
        << u"<html><BODY>"_s + kTimes + kNbsp5 + u"It waslate.<br>Next<br></div></BODY></html>"_s;
    QTest::newRow("a paragraph tag in capitals goes too")
        << head + u"<P>Shout</P>"_s + tail << true << 0
        << u"<html><BODY>"_s + kTimes + u"Shout<br></div></BODY></html>"_s;
    QTest::newRow("book style: a paragraph with attributes goes too")
        << head + u"<p style=\"text-indent: 36pt\">Indented</p><p class=\"x\">Next</p>"_s + tail
        << true << 0 << u"<html><BODY>"_s + kTimes + u"Indented<br>Next<br></div></BODY></html>"_s;
    // <pre> also begins with "<p", so a tag may only count as a paragraph when its name ends
    // there.
    QTest::newRow("book style: preformatted text is no paragraph")
        << head + u"<pre>kept</pre><p>x</p>"_s + tail << true << 0
        << u"<html><BODY>"_s + kTimes + u"<pre>kept</pre>x<br></div></BODY></html>"_s;
    // The empty paragraph goes as a whole. Treated like the others, it would leave a second <br>
    // between a and b.
    QTest::newRow("an empty centred paragraph leaves no line break")
        << head + u"<p>a</p><p align=\"center\"></p><p>b</p>"_s + tail << true << 0
        << u"<html><BODY>"_s + kTimes + u"a<br>b<br></div></BODY></html>"_s;
    // Done in the HTML style as well, and whatever the case of the attribute's value. Each block
    // brings a line break before and after it, which is why two stand between neighbours.
    QTest::newRow("centred paragraphs become centred blocks")
        << head + u"<p align=\"center\">Chapter One</p><p align=\"CENTER\">Two</p>"_s + tail
        << false << 1
        << u"<html><BODY><div style=\"font-family:Arial, Helvetica, sans-serif\"><br><div "
           "style=\"text-align:center\">Chapter One</div><br><br><div "
           "style=\"text-align:center\">Two</div><br></div></BODY></html>"_s;
    // Only the attribute is dropped; the HTML style keeps the paragraph tags around the text.
    QTest::newRow("right alignment goes, its paragraph stays whole")
        << head + u"<p align=\"right\">Signed</p>"_s + tail << false << 2
        << u"<html><BODY><div style=\"font-family:'Courier New', Courier, mono\"><p>Signed</p>"
           "</div></BODY></html>"_s;
    QTest::newRow("book style: a right-aligned paragraph is a line like the others")
        << head + u"<p>a</p><P ALIGN=\"RIGHT\">Signed</P>"_s + tail << true << 0
        << u"<html><BODY>"_s + kTimes + u"a<br>Signed<br></div></BODY></html>"_s;
    QTest::newRow("HTML style keeps paragraphs and the tab marks' own spaces go")
        << head + u"<p>A&NBSP;B</p>"_s + tail << false << 0
        << u"<html><BODY>"_s + kTimes + u"<p>AB</p></div></BODY></html>"_s;
    // With no closing tag there is nothing to mark the end of a centred block, so the tag is left
    // as it is. The font block is still closed before </BODY>.
    QTest::newRow("a centred paragraph that never closes stays")
        << head + u"<p>x</p><p align=\"center\">open"_s + tail << false << 0
        << u"<html><BODY>"_s + kTimes + u"<p>x</p><p align=\"center\">open</div></BODY></html>"_s;
    // The font block must open after the end of the whole body tag, not straight after its name,
    // and the attributes have to survive.
    QTest::newRow("a body with attributes: the font goes inside it")
        << u"<html><body lang=\"en-GB\" class=\"page\"><p>x</p></body></html>"_s << false << 0
        << u"<html><body lang=\"en-GB\" class=\"page\">"_s + kTimes +
               u"<p>x</p></div></body></html>"_s;
    // The tag's name has to be body and nothing longer. As no body is found here, the font block
    // goes around the entire text, the same as in the next row.
    QTest::newRow("a word beginning with body is no body")
        << u"<bodyguard><p>x</p>"_s << true << 0 << kTimes + u"<bodyguard>x<br></div>"_s;
    QTest::newRow("no body: the font wraps the whole text")
        << u"<p>bare</p>"_s << true << 0 << kTimes + u"bare<br></div>"_s;
    QTest::newRow("a body that never closes: the font runs to the end")
        << u"<body><p>bare</p>"_s << true << 0 << u"<body>"_s + kTimes + u"bare<br></div>"_s;
    // Both ways of declaring a charset are changed, the short attribute and the one inside
    // CONTENT, and the rest of each tag keeps its spelling and case.
    QTest::newRow("the page is written in UTF-8 and says so")
        << u"<html><head><meta charset=\"windows-1252\"><META HTTP-EQUIV=\"Content-Type\" "
           "CONTENT=\"text/html; charset=ISO-8859-1\"></head><body><p>caf\u00e9</p></body></html>"_s
        << false << 0
        << u"<html><head><meta charset=\"utf-8\"><META HTTP-EQUIV=\"Content-Type\" "
           "CONTENT=\"text/html; charset=utf-8\"></head><body>"_s +
               kTimes + u"<p>caf\u00e9</p></div></body></html>"_s;
    // The same words in a paragraph are text and must not be rewritten, so the change is limited
    // to the meta tags.
    QTest::newRow("a charset named in the text is the writer's")
        << head + u"<p>charset=latin1</p>"_s + tail << false << 0
        << u"<html><BODY>"_s + kTimes + u"<p>charset=latin1</p></div></BODY></html>"_s;
}

// The whole page is compared, not parts of it, so a stray space or an extra break anywhere fails
// the row. The font number is cast to PublishPage::Font and follows the order Times, Arial,
// Courier.
void TestPublishPage::editsThePage() {
    QFETCH(QString, page);
    QFETCH(bool, bookStyle);
    QFETCH(int, font);
    QFETCH(QString, edited);
    QCOMPARE(PublishPage::edited(page, bookStyle, static_cast<PublishPage::Font>(font)), edited);
}

QUILLSTONE_TEST_MAIN(TestPublishPage)
#include "tst_publishpage.moc"
