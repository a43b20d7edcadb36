// The attributes the reader gives what it reads: character and paragraph
// formats, line spacing, tab stops, page breaks, lists and links.

#include "ReadRtf.h"
#include "richedit/rtf/RtfParser.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "TestMain.h"

#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::StringLiterals;
using namespace TextFormat;

// Feeds short RTF snippets to the reader through readRtf and checks the formats found in the
// resulting QTextDocument. Apart from tabStops, the checks come in pairs: a slot ending in _data
// fills a table, and Qt Test runs its partner once per row. The partner fetches the columns by
// name, so names and types in addColumn and QFETCH have to agree. Marker texts such as X or Link
// show which piece of the document is inspected. Rows share no state, since each one reads a
// document of its own.
class TestRtfReaderFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first check. Test mode points QStandardPaths at separate
    // locations, so a run stays away from the user's real settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void characterFormat_data();
    void characterFormat();
    void underlineKinds_data();
    void underlineKinds();
    void paragraphFormat_data();
    void paragraphFormat();
    void lineSpacing_data();
    void lineSpacing();
    void tabStops();
    void pageBreak_data();
    void pageBreak();
    void lists_data();
    void lists();
    void hyperlink_data();
    void hyperlink();
};

// Each row names one property to look up at the probe text, so a row proves one thing about one
// control word. Text before the probe is there to put the reader in a different state first.
void TestRtfReaderFormat::characterFormat_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("expected"); // invalid: the property must be absent

    // The outer group stays open here, so every row has to end with the brace that closes it.
    // Colour entries count from 0 and end at a semicolon: 0 is empty, 1 is red, 2 is blue and 3 is
    // empty again. \deff0 makes Times New Roman the default font and leaves Arial for \f1.
    const QByteArray tables =
        R"({\rtf1\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss\fcharset0 Arial;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;;})";
    QTest::newRow("bold") << tables + R"(a {\b X} b})" << u"X"_s << int(QTextFormat::FontWeight)
                          << QVariant(int(QFont::Bold));
    // The closing brace must bring back the state saved at the opening one, with no \b0 to help.
    QTest::newRow("bold scoped by group")
        << tables + R"(a {\b b} X})" << u"X"_s << int(QTextFormat::FontWeight)
        << QVariant(int(QFont::Normal));
    QTest::newRow("b0 switches off")
        << tables + R"(\b a\b0 X})" << u"X"_s << int(QTextFormat::FontWeight)
        << QVariant(int(QFont::Normal));
    QTest::newRow("plain resets") << tables + R"(\b\i a\plain X})" << u"X"_s
                                  << int(QTextFormat::FontItalic) << QVariant(false);
    QTest::newRow("italic") << tables + R"(\i X})" << u"X"_s << int(QTextFormat::FontItalic)
                            << QVariant(true);
    QTest::newRow("strike") << tables + R"(\strike X})" << u"X"_s << int(QTextFormat::FontStrikeOut)
                            << QVariant(true);
    QTest::newRow("super") << tables + R"({\super X}})" << u"X"_s
                           << int(QTextFormat::TextVerticalAlignment)
                           << QVariant(int(QTextCharFormat::AlignSuperScript));
    QTest::newRow("sub") << tables + R"({\sub X}})" << u"X"_s
                         << int(QTextFormat::TextVerticalAlignment)
                         << QVariant(int(QTextCharFormat::AlignSubScript));
    QTest::newRow("up") << tables + R"({\up6 X}})" << u"X"_s
                        << int(QTextFormat::TextVerticalAlignment)
                        << QVariant(int(QTextCharFormat::AlignSuperScript));
    QTest::newRow("dn") << tables + R"({\dn4 X}})" << u"X"_s
                        << int(QTextFormat::TextVerticalAlignment)
                        << QVariant(int(QTextCharFormat::AlignSubScript));
    // The invalid QVariant asks for the alignment to be gone altogether, not for a "normal" value
    // to be written in its place.
    QTest::newRow("nosupersub") << tables + R"({\super a\nosupersub X}})" << u"X"_s
                                << int(QTextFormat::TextVerticalAlignment) << QVariant();
    // \fs counts half points, so 21 gives 10.5. A size rounded to whole points would fail here.
    QTest::newRow("font size in half points")
        << tables + R"(\fs21 X})" << u"X"_s << int(QTextFormat::FontPointSize) << QVariant(10.5);
    // RTF text without \fs has a size of 24 half points, and the reader has to write those 12
    // points into the format itself.
    QTest::newRow("default size 12 points")
        << tables + R"(X})" << u"X"_s << int(QTextFormat::FontPointSize) << QVariant(12.0);
    QTest::newRow("default font from deff")
        << tables + R"(X})" << u"X"_s << int(QTextFormat::FontFamilies)
        << QVariant(QStringList{u"Times New Roman"_s});
    QTest::newRow("font") << tables + R"(\f1 X})" << u"X"_s << int(QTextFormat::FontFamilies)
                          << QVariant(QStringList{u"Arial"_s});
    QTest::newRow("plain goes back to the default font")
        << tables + R"(\f1 a\plain X})" << u"X"_s << int(QTextFormat::FontFamilies)
        << QVariant(QStringList{u"Times New Roman"_s});
    QTest::newRow("colour") << tables + R"(\cf2 X})" << u"X"_s << int(QTextFormat::ForegroundBrush)
                            << QVariant(QBrush(QColor(0, 0, 255)));
    // \cf1 comes first so that \cf0 has a red to remove. Automatic means no brush at all, which
    // leaves the choice of text colour to whoever draws the document.
    QTest::newRow("colour 0 is automatic")
        << tables + R"(\cf1 a\cf0 X})" << u"X"_s << int(QTextFormat::ForegroundBrush) << QVariant();
    QTest::newRow("empty entry is automatic")
        << tables + R"(\cf3 X})" << u"X"_s << int(QTextFormat::ForegroundBrush) << QVariant();
    // The table has four entries, so index 99 has none. It must neither fail the read nor produce
    // some colour.
    QTest::newRow("colour beyond the table is automatic")
        << tables + R"(\cf99 X})" << u"X"_s << int(QTextFormat::ForegroundBrush) << QVariant();
    // \cb, \highlight and \chcbpat are three ways to colour the background, and all of them are
    // expected in the same BackgroundBrush property.
    QTest::newRow("cb") << tables + R"(\cb1 X})" << u"X"_s << int(QTextFormat::BackgroundBrush)
                        << QVariant(QBrush(QColor(255, 0, 0)));
    QTest::newRow("highlight") << tables + R"(\highlight2 X})" << u"X"_s
                               << int(QTextFormat::BackgroundBrush)
                               << QVariant(QBrush(QColor(0, 0, 255)));
    QTest::newRow("chcbpat") << tables + R"(\chcbpat1 X})" << u"X"_s
                             << int(QTextFormat::BackgroundBrush)
                             << QVariant(QBrush(QColor(255, 0, 0)));
    QTest::newRow("highlight0 is none") << tables + R"(\highlight1 a\highlight0 X})" << u"X"_s
                                        << int(QTextFormat::BackgroundBrush) << QVariant();

    // Groups nested deeper than the reader keeps states for
    QTest::newRow("format inside 1200 nested groups")
        << tables + nestedGroups(1200, R"(\i a{\b X})") + "}" << u"X"_s
        << int(QTextFormat::FontItalic) << QVariant(true);
    // The \i in the innermost group must not leak out, and the 1200 closing braces must be matched
    // with their opening ones even where no state was kept. Otherwise the \i0 set outside would be
    // lost by the time X is read.
    QTest::newRow("after 1200 nested groups the outer format is back")
        << tables + R"(\i0 a)" + nestedGroups(1200, R"(\i deep)") + " X}" << u"X"_s
        << int(QTextFormat::FontItalic) << QVariant(false);
    // With the group left open by the tables this makes kMaxDepth open groups, so the group around
    // b is the first one beyond the limit. Its \b must still end at its own brace and not stay in
    // the state of the group around it.
    const QByteArray deepestKept(RtfParser::kMaxDepth - 1, '{');
    QTest::newRow("deepest kept group gets its format back")
        << tables + deepestKept + R"(a{\b b}X)" + QByteArray(deepestKept.size(), '}') + "}"
        << u"X"_s << int(QTextFormat::FontWeight) << QVariant(int(QFont::Normal));
}

void TestRtfReaderFormat::characterFormat() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, probe);
    QFETCH(int, property);
    QFETCH(QVariant, expected);
    const ReadDocument read = readRtf(rtf);
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    const QTextCharFormat format = formatAt(*read.document, probe);
    // This comes before the branch for absent properties, because a format that holds nothing
    // would satisfy that branch.
    QVERIFY(format.isValid());
    // An invalid QVariant in the table is a marker, not a value to compare, so the row is finished
    // once the property is known to be absent.
    if (!expected.isValid()) {
        QVERIFY2(!format.hasProperty(property), qPrintable(format.property(property).toString()));
        return;
    }
    // property() returns an invalid QVariant for a property that is not set. Rows that expect
    // Normal or false therefore need the reader to write that value out, not merely to leave the
    // property off.
    QCOMPARE(format.property(property), expected);
}

// A kind is checked in two forms: the UnderlineKind property tells the RTF kinds apart, and the Qt
// underline style says how the text is drawn. Words, Double and Thick are all drawn as a single
// line, so for them the property is the only thing that keeps the difference.
void TestRtfReaderFormat::underlineKinds_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("drawn");
    QTest::newRow("ul") << QByteArray("\\ul") << int(Underline::Single)
                        << int(QTextCharFormat::SingleUnderline);
    QTest::newRow("ulw") << QByteArray("\\ulw") << int(Underline::Words)
                         << int(QTextCharFormat::SingleUnderline);
    QTest::newRow("uldb") << QByteArray("\\uldb") << int(Underline::Double)
                          << int(QTextCharFormat::SingleUnderline);
    QTest::newRow("uld") << QByteArray("\\uld") << int(Underline::Dotted)
                         << int(QTextCharFormat::DotLine);
    QTest::newRow("uldash") << QByteArray("\\uldash") << int(Underline::Dash)
                            << int(QTextCharFormat::DashUnderline);
    QTest::newRow("uldashd") << QByteArray("\\uldashd") << int(Underline::DashDot)
                             << int(QTextCharFormat::DashDotLine);
    QTest::newRow("uldashdd") << QByteArray("\\uldashdd") << int(Underline::DashDotDot)
                              << int(QTextCharFormat::DashDotDotLine);
    QTest::newRow("ulwave") << QByteArray("\\ulwave") << int(Underline::Wave)
                            << int(QTextCharFormat::WaveUnderline);
    QTest::newRow("ulth") << QByteArray("\\ulth") << int(Underline::Thick)
                          << int(QTextCharFormat::SingleUnderline);
    // The letter a is read with the underline on, so X shows that it was really switched off. The
    // row after this does the same with a 0 parameter on the word itself.
    QTest::newRow("ulnone") << QByteArray("\\ul a\\ulnone") << int(Underline::None)
                            << int(QTextCharFormat::NoUnderline);
    QTest::newRow("uldb0") << QByteArray("\\uldb a\\uldb0") << int(Underline::None)
                           << int(QTextCharFormat::NoUnderline);
}

void TestRtfReaderFormat::underlineKinds() {
    QFETCH(QByteArray, word);
    QFETCH(int, kind);
    QFETCH(int, drawn);
    const ReadDocument read = readRtf("{\\rtf1 " + word + " X}");
    const QTextCharFormat format = formatAt(*read.document, u"X"_s);
    QCOMPARE(format.intProperty(UnderlineKind), kind);
    QCOMPARE(int(format.underlineStyle()), drawn);
}

// Lengths are in twips. The expected indents are not the RTF numbers: firstIndent is \li plus \fi,
// the place where the first line starts, and offset is \fi with its sign turned, the distance from
// there to the other lines.
void TestRtfReaderFormat::paragraphFormat_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("firstIndent");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("rightIndent");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("spaceBefore");
    QTest::addColumn<int>("spaceAfter");

    QTest::newRow("defaults") << QByteArray(R"({\rtf1 X\par})") << 0 << 0 << 0 << int(Qt::AlignLeft)
                              << 0 << 0;
    // 1420 - 283 = 1137 for the first line, and the other lines start 283 further in. At 15 twips
    // to the pixel none of these is a whole number of pixels (1421 is about 94.73), so margins
    // rounded to pixels would not come back as the same twips.
    QTest::newRow("hanging indent in odd twips")
        << QByteArray(R"({\rtf1\li1420\ri1421\fi-283 X\par})") << 1137 << 283 << 1421
        << int(Qt::AlignLeft) << 0 << 0;
    QTest::newRow("first-line indent") << QByteArray(R"({\rtf1\li0\fi720 X\par})") << 720 << -720
                                       << 0 << int(Qt::AlignLeft) << 0 << 0;
    QTest::newRow("centred with space") << QByteArray(R"({\rtf1\qc\sb120\sa197 X\par})") << 0 << 0
                                        << 0 << int(Qt::AlignHCenter) << 120 << 197;
    QTest::newRow("right") << QByteArray(R"({\rtf1\qr X\par})") << 0 << 0 << 0
                           << int(Qt::AlignRight) << 0 << 0;
    QTest::newRow("justified") << QByteArray(R"({\rtf1\qj X\par})") << 0 << 0 << 0
                               << int(Qt::AlignJustify) << 0 << 0;
    // Read together with the next row: \par ends a paragraph but keeps its properties for the
    // following one, and only \pard clears them.
    QTest::newRow("pard resets") << QByteArray(R"({\rtf1\qc\li500 a\par\pard X\par})") << 0 << 0
                                 << 0 << int(Qt::AlignLeft) << 0 << 0;
    QTest::newRow("properties last until pard") << QByteArray(R"({\rtf1\qc\li500 a\par X\par})")
                                                << 500 << 0 << 0 << int(Qt::AlignHCenter) << 0 << 0;
    // X ends at the \par inside the group, so it has to take the properties valid at that point.
    // Taking them after the closing brace would lose \qr and \li300.
    QTest::newRow("par inside a group keeps the group's properties")
        << QByteArray(R"({\rtf1{\pard\qr\li300 X\par}b\par})") << 300 << 0 << 0
        << int(Qt::AlignRight) << 0 << 0;
    // The end of the document has to finish a paragraph just as \par does, or \qc and \li40 would
    // never reach X.
    QTest::newRow("last paragraph without par") << QByteArray(R"({\rtf1 a\par\qc\li40 X})") << 40
                                                << 0 << 0 << int(Qt::AlignHCenter) << 0 << 0;
    // The number after \li does not fit in 32 bits, so it must be limited without wrapping round.
    // It ends at 31680, and the negative space before ends at 0.
    QTest::newRow("huge values clamped") << QByteArray(R"({\rtf1\li99999999999\sb-5 X\par})")
                                         << 31680 << 0 << 0 << int(Qt::AlignLeft) << 0 << 0;
}

void TestRtfReaderFormat::paragraphFormat() {
    QFETCH(QByteArray, rtf);
    QFETCH(int, firstIndent);
    QFETCH(int, offset);
    QFETCH(int, rightIndent);
    QFETCH(int, alignment);
    QFETCH(int, spaceBefore);
    QFETCH(int, spaceAfter);
    const ReadDocument read = readRtf(rtf);
    const QTextBlockFormat format = blockWith(*read.document, u"X"_s).blockFormat();
    // indentsOf turns the block's margins back into the twips used by the table, so these
    // comparisons cover the way into the document and the way out of it.
    const Indents indents = indentsOf(format);
    QCOMPARE(indents.firstIndent, firstIndent);
    QCOMPARE(indents.offset, offset);
    QCOMPARE(indents.rightIndent, rightIndent);
    // The mask drops vertical alignment flags, which the table says nothing about.
    QCOMPARE(int(format.alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(pixelsToTwips(format.topMargin()), spaceBefore);
    QCOMPARE(pixelsToTwips(format.bottomMargin()), spaceAfter);
}

// \slmult decides how \sl is read. With 1 it is a multiple of 240, the single line, so the height
// in percent is \sl / 240 * 100. With 0 it is a length in twips, and the height is in pixels at 15
// twips each. Single, OneAndHalf and Double say everything by their rule, so their value is 0.
void TestRtfReaderFormat::lineSpacing_data() {
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("heightType");
    QTest::addColumn<double>("height");
    QTest::newRow("none") << QByteArray() << int(LineSpacing::Single) << 0
                          << int(QTextBlockFormat::SingleHeight) << 0.0;
    QTest::newRow("sl0") << QByteArray("\\sl0\\slmult0") << int(LineSpacing::Single) << 0
                         << int(QTextBlockFormat::SingleHeight) << 0.0;
    QTest::newRow("single") << QByteArray("\\sl240\\slmult1") << int(LineSpacing::Single) << 0
                            << int(QTextBlockFormat::SingleHeight) << 0.0;
    QTest::newRow("one and a half")
        << QByteArray("\\sl360\\slmult1") << int(LineSpacing::OneAndHalf) << 0
        << int(QTextBlockFormat::ProportionalHeight) << 150.0;
    QTest::newRow("double") << QByteArray("\\sl480\\slmult1") << int(LineSpacing::Double) << 0
                            << int(QTextBlockFormat::ProportionalHeight) << 200.0;
    // 276 / 240 = 1.15, hence 115 percent. No named rule fits, so the value 276 has to be kept
    // next to the rule.
    QTest::newRow("multiple") << QByteArray("\\sl276\\slmult1") << int(LineSpacing::Multiple) << 276
                              << int(QTextBlockFormat::ProportionalHeight) << 115.0;
    // 300 / 15 = 20 pixels. A positive length is a minimum that taller text may exceed.
    QTest::newRow("at least") << QByteArray("\\sl300\\slmult0") << int(LineSpacing::AtLeast) << 300
                              << int(QTextBlockFormat::MinimumHeight) << 20.0;
    // The minus sign only selects the fixed height. The length itself is stored as 360, which is
    // 24 pixels.
    QTest::newRow("exactly") << QByteArray("\\sl-360\\slmult0") << int(LineSpacing::Exactly) << 360
                             << int(QTextBlockFormat::FixedHeight) << 24.0;
}

void TestRtfReaderFormat::lineSpacing() {
    QFETCH(QByteArray, words);
    QFETCH(int, rule);
    QFETCH(int, value);
    QFETCH(int, heightType);
    QFETCH(double, height);
    // The space before X ends the last control word, which is \rtf1 itself in the row without any
    // words.
    const ReadDocument read = readRtf("{\\rtf1" + words + " X\\par}");
    const QTextBlockFormat format = read.document->begin().blockFormat();
    QCOMPARE(format.intProperty(LineSpacingRule), rule);
    QCOMPARE(format.intProperty(LineSpacingValue), value);
    QCOMPARE(format.lineHeightType(), heightType);
    // Qt does not use the height of a block with single spacing, so the 0.0 in those rows only
    // fills the column.
    if (heightType != QTextBlockFormat::SingleHeight)
        QCOMPARE(format.lineHeight(), height);
}

// \tqr and \tqc set the kind of the next \tx stop and then lapse. The stops are expected in the
// order they are written, not sorted by position, which is why 1440 comes after 4320.
void TestRtfReaderFormat::tabStops() {
    const ReadDocument read =
        readRtf(R"({\rtf1\tx720\tqr\tx4320\tqc\tb1440\tx2880 a\tab b\par\pard c\par})");
    const QList<QTextOption::Tab> tabs = read.document->begin().blockFormat().tabPositions();
    // A failed QCOMPARE leaves the function, so the at() calls below are not reached with too few
    // stops.
    QCOMPARE(tabs.size(), 4);
    QCOMPARE(pixelsToTwips(tabs.at(0).position), 720);
    QCOMPARE(tabs.at(0).type, QTextOption::LeftTab);
    QCOMPARE(pixelsToTwips(tabs.at(1).position), 4320);
    QCOMPARE(tabs.at(1).type, QTextOption::RightTab);
    // A bar tab is a plain left stop to the editor; the centring waits for a real stop.
    QCOMPARE(pixelsToTwips(tabs.at(2).position), 1440);
    QCOMPARE(tabs.at(3).type, QTextOption::CenterTab);
    // The last block is c, after \pard, which has to clear the tab stops along with the other
    // paragraph properties.
    QVERIFY(read.document->lastBlock().blockFormat().tabPositions().isEmpty());
}

// A break is expected as a property of the paragraph after it, so the rows list the texts of those
// paragraphs. A \page in the middle of a line, as between c and d, has to split the paragraph as
// well, because d must be a block of its own.
void TestRtfReaderFormat::pageBreak_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("broken"); // paragraphs that start a new page
    QTest::newRow("page") << QByteArray(R"({\rtf1 a\par\page b\par c\page d\par e})")
                          << QStringList{u"b"_s, u"d"_s};
    // \pagebb is a paragraph property, so \pard has to clear it or c would start a page too.
    QTest::newRow("pagebb") << QByteArray(R"({\rtf1 a\par\pagebb b\par\pard c})")
                            << QStringList{u"b"_s};
    // \sect ends the paragraph a without a \par, and a section that does not say otherwise starts
    // on a new page.
    QTest::newRow("section") << QByteArray(R"({\rtf1 a\sect\sectd b\par c})")
                             << QStringList{u"b"_s};
    // \sbknone only follows after \sect, so the break cannot be settled when \sect is read. It
    // depends on the properties of the section that begins there.
    QTest::newRow("continuous section")
        << QByteArray(R"({\rtf1 a\par\sect\sectd\sbknone b\par c})") << QStringList{};
    // Nothing comes before the first section, so even an explicit \sbkpage must not put a break in
    // front of a.
    QTest::newRow("section properties at the start")
        << QByteArray(R"({\rtf1\sectd\sbkpage a\par b})") << QStringList{};
}

void TestRtfReaderFormat::pageBreak() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, broken);
    const ReadDocument read = readRtf(rtf);
    QStringList actual;
    for (QTextBlock block = read.document->begin(); block.isValid(); block = block.next()) {
        // The policy is a set of flags, hence the bit test. Collecting the texts and comparing
        // them as a whole catches a break too many as well as a missing one.
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            actual.append(block.text());
    }
    QCOMPARE(actual, broken);
}

// Covers both ways RTF describes lists: the older \pn group written in the paragraph, and the list
// table that paragraphs refer to by \ls. The last three columns hold one entry per list, in the
// order the lists first appear, so their length is also the expected number of lists.
void TestRtfReaderFormat::lists_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("texts");
    // For each paragraph: the index of its list among the document's lists, or -1.
    QTest::addColumn<QList<int>>("listOfParagraph");
    QTest::addColumn<QList<int>>("numbering"); // per list
    QTest::addColumn<QList<int>>("start");     // per list
    QTest::addColumn<QList<int>>("style");     // per list

    // \ls does not name a list directly but an override, which names the list. \ls1 and \ls4 both
    // lead to list 11, with \ls4 starting at 7 instead of 3; \ls2 leads to the bullets and \ls3 to
    // a level without numbering. List 11 has a second level with its own number format and its own
    // start.
    const QByteArray listTable =
        R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0\levelstartat3{\leveltext \'02\'00);}{\levelnumbers\'01;}\fi-360\li720}{\listlevel\levelnfc4\levelstartat1{\leveltext \'03(\'01);}{\levelnumbers\'02;}}\listid11}{\list{\listlevel\levelnfc23{\leveltext \'01\u8226 ?;}{\levelnumbers;}}\listid22}{\list{\listlevel\levelnfc255{\leveltext \'00;}}\listid33}}{\*\listoverridetable{\listoverride\listid11\listoverridecount0\ls1}{\listoverride\listid22\listoverridecount0\ls2}{\listoverride\listid33\listoverridecount0\ls3}{\listoverride\listid11\listoverridecount1{\lfolevel\listoverridestartat\levelstartat7}\ls4}})";

    // \pntext holds the bullet as plain text for readers that do not know \pn, so it must not turn
    // up in the paragraph. The \pn group is written once and lasts through \par, which puts b in
    // the same list; \pard ends it before c.
    QTest::newRow("pn bullets")
        << QByteArray(
               R"({\rtf1\pard{\pntext\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li720 a\par{\pntext\'b7\tab}b\par\pard c\par})")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QList<int>{0, 0, -1}
        << QList<int>{int(Numbering::Bullet)} << QList<int>{1}
        << QList<int>{int(NumberingStyle::Period)};
    // The style comes from the texts around the number: "(" before and ")" after together give
    // Parens.
    QTest::newRow("pn numbers, upper roman from 4 with parens")
        << QByteArray(
               R"({\rtf1\pard{\*\pn\pnlvlbody\pnucrm\pnstart4{\pntxtb (}{\pntxta )}}a\par b\par})")
        << QStringList{u"a"_s, u"b"_s} << QList<int>{0, 0} << QList<int>{int(Numbering::UpperRoman)}
        << QList<int>{4} << QList<int>{int(NumberingStyle::Parens)};
    // Shows the defaults: without \pnstart the list starts at 1, and without texts around the
    // number the style is Plain.
    QTest::newRow("pn letters plain")
        << QByteArray(R"({\rtf1\pard{\*\pn\pnlvlbody\pnlcltr}a\par})") << QStringList{u"a"_s}
        << QList<int>{0} << QList<int>{int(Numbering::LowerLetter)} << QList<int>{1}
        << QList<int>{int(NumberingStyle::Plain)};
    // The second \pn group opens a new list although no plain paragraph stands between, and c then
    // carries on with b's list. Period for the bullets is just the value a bullet list gets, as no
    // period is given for it.
    QTest::newRow("two pn lists apart")
        << QByteArray(
               R"({\rtf1\pard{\*\pn\pnlvlblt{\pntxtb\'b7}}a\par\pard{\*\pn\pnlvlbody\pndec{\pntxta .}}b\par c\par})")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QList<int>{0, 1, 1}
        << QList<int>{int(Numbering::Bullet), int(Numbering::Arabic)} << QList<int>{1, 1}
        << QList<int>{int(NumberingStyle::Period), int(NumberingStyle::Period)};
    // Each paragraph starts afresh with \pard and names \ls1 again, which must join the existing
    // list and not start another. The \listtext copies of the numbers are left out of the text.
    QTest::newRow("list table numbers from 3 with paren")
        << QByteArray("{\\rtf1" + listTable +
                      R"(\pard{\listtext 3)\tab}\ls1 a\par\pard{\listtext 4)\tab}\ls1 b\par})")
        << QStringList{u"a"_s, u"b"_s} << QList<int>{0, 0} << QList<int>{int(Numbering::Arabic)}
        << QList<int>{3} << QList<int>{int(NumberingStyle::Paren)};
    // \ilvl1 counts from 0 and so picks the second level: letters from 1 in parentheses, where the
    // first level would give numbers from 3.
    QTest::newRow("list table second level")
        << QByteArray("{\\rtf1" + listTable + R"(\pard\ls1\ilvl1 a\par})") << QStringList{u"a"_s}
        << QList<int>{0} << QList<int>{int(Numbering::LowerLetter)} << QList<int>{1}
        << QList<int>{int(NumberingStyle::Parens)};
    QTest::newRow("list table bullets, then numbers")
        << QByteArray("{\\rtf1" + listTable + R"(\pard\ls2 a\par\pard\ls2 b\par\pard\ls1 c\par})")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QList<int>{0, 0, 1}
        << QList<int>{int(Numbering::Bullet), int(Numbering::Arabic)} << QList<int>{1, 3}
        << QList<int>{int(NumberingStyle::Period), int(NumberingStyle::Paren)};
    // Word numbers a list's items on across the paragraphs between them.
    QTest::newRow("a plain paragraph between items continues the list")
        << QByteArray("{\\rtf1" + listTable + R"(\pard\ls1 a\par\pard b\par\pard\ls1 c\par})")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QList<int>{0, -1, 0}
        << QList<int>{int(Numbering::Arabic)} << QList<int>{3}
        << QList<int>{int(NumberingStyle::Paren)};
    // Both overrides lead to the same list, yet \ls4 needs a list of its own because it starts at
    // 7. The restart happens once: c names \ls4 again and joins b instead of starting at 7 a
    // second time.
    QTest::newRow("an override restarts the numbering")
        << QByteArray("{\\rtf1" + listTable + R"(\pard\ls1 a\par\pard\ls4 b\par\pard\ls4 c\par})")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QList<int>{0, 1, 1}
        << QList<int>{int(Numbering::Arabic), int(Numbering::Arabic)} << QList<int>{3, 7}
        << QList<int>{int(NumberingStyle::Paren), int(NumberingStyle::Paren)};
    QTest::newRow("level without numbering is no list")
        << QByteArray("{\\rtf1" + listTable + R"(\pard\ls3 a\par})") << QStringList{u"a"_s}
        << QList<int>{-1} << QList<int>{} << QList<int>{} << QList<int>{};
}

void TestRtfReaderFormat::lists() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, listOfParagraph);
    QFETCH(QList<int>, numbering);
    QFETCH(QList<int>, start);
    QFETCH(QList<int>, style);
    const ReadDocument read = readRtf(rtf);
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    QCOMPARE(paragraphs(*read.document), texts);

    // Paragraphs of one list share the same QTextList object, so comparing pointers is enough to
    // number the lists by first appearance. For a plain paragraph textList() is null, which
    // becomes -1.
    QList<QTextList*> lists;
    QList<int> actual;
    for (QTextBlock block = read.document->begin(); block.isValid(); block = block.next()) {
        QTextList* list = block.textList();
        if (list && !lists.contains(list))
            lists.append(list);
        actual.append(list ? int(lists.indexOf(list)) : -1);
    }
    QCOMPARE(actual, listOfParagraph);
    // Has to hold before the loop, which uses the index of a found list to look into the expected
    // columns.
    QCOMPARE(lists.size(), numbering.size());
    for (qsizetype i = 0; i < lists.size(); ++i) {
        const QTextListFormat format = lists.at(i)->format();
        QCOMPARE(format.intProperty(ListNumbering), numbering.at(i));
        QCOMPARE(format.intProperty(ListNumberingStart), start.at(i));
        QCOMPARE(format.intProperty(ListNumberingStyle), style.at(i));
        // A new QTextListFormat has an indent of 1, so 0 has to be set by the reader. Otherwise Qt
        // would add its own list indent to the margins the paragraph already has.
        QCOMPARE(format.indent(), 0);
    }
}

void TestRtfReaderFormat::hyperlink_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("href");
    // The instruction sits in a further group with a control word before it, so the reader has to
    // collect its text across nested groups. The link text has formatting of its own, which must
    // not displace the link.
    QTest::newRow("Word")
        << QByteArray(
               R"({\rtf1 see {\field{\*\fldinst {\rtlch HYPERLINK "https://example.org/a?b=1" }}{\fldrslt {\ul\cf2 Link}}} end})")
        << u"https://example.org/a?b=1"_s;
    // \plain resets the character format inside the link text, but the link belongs to the field
    // and has to survive it.
    QTest::newRow("LibreOffice")
        << QByteArray(
               R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x.test/" }{\fldrslt {\plain Link}}} end})")
        << u"http://x.test/"_s;
    // In this raw string the two backslashes reach the reader as written, and RTF reads them as
    // one literal backslash, so the instruction contains \l and \o. \l makes the target a place in
    // the document, hence the leading #, and the quoted text after \o must not be taken for the
    // target.
    QTest::newRow("bookmark")
        << QByteArray(
               R"({\rtf1 {\field{\*\fldinst HYPERLINK \\l "part2" \\o "tip"}{\fldrslt Link}} end})")
        << u"#part2"_s;
    // Without quotes the target ends with the instruction itself.
    QTest::newRow("unquoted")
        << QByteArray(
               R"({\rtf1 {\field{\*\fldinst HYPERLINK mailto:a@b.test}{\fldrslt Link}} end})")
        << u"mailto:a@b.test"_s;
    // Used at two depths. In the second row the outer group, the kMaxDepth - 2 nested ones and the
    // field's own group add up to kMaxDepth, so the instruction and the link text are in the first
    // groups beyond it.
    const QByteArray field =
        R"(see {\field{\*\fldinst HYPERLINK "https://deep.test/"}{\fldrslt Link}} )";
    QTest::newRow("beyond the depth the reader keeps")
        << QByteArray("{\\rtf1") + nestedGroups(1200, field) + "end}" << u"https://deep.test/"_s;
    // The field's own group is the deepest kept; its instruction lies beyond.
    QTest::newRow("field at the deepest kept group")
        << QByteArray("{\\rtf1") + nestedGroups(RtfParser::kMaxDepth - 2, field) + "end}"
        << u"https://deep.test/"_s;
}

void TestRtfReaderFormat::hyperlink() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, href);
    const ReadDocument read = readRtf(rtf);
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    const QTextCharFormat link = formatAt(*read.document, u"Link"_s);
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), href);
    // Each row has "end" after the field, so this fails if the link is not closed together with
    // its field.
    QVERIFY(!formatAt(*read.document, u"end"_s).isAnchor());
}

// The class with Q_OBJECT is declared in a .cpp file, so the output of moc has to be included
// below it, where the class is already known.
QUILLSTONE_TEST_MAIN(TestRtfReaderFormat)
#include "tst_rtfreader_format.moc"
