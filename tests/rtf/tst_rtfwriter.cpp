/*
 * Builds documents with QTextCursor, saves them with RtfWriter, and checks both the bytes and what
 * RtfReader makes of them. Small helpers create formats in the editor's own properties and turn
 * formats back into comparable strings. The data slots pin control words for fonts, colours,
 * paragraphs and lists, while the tests after them look at byte stability, line length and partial
 * ranges. A final test lets LibreOffice convert a rich document to text when it is installed. Most
 * comparisons rely on both documents having the same default font.
 */
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfWriter.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "TestMain.h"

#include <functional>
#include <memory>
#include <QBrush>
#include <QColor>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

using namespace TextFormat;

namespace {

// Given to written and read documents alike. The writer puts it at \f0, and describe() falls back
// on its family and size where a format names none.
const QFont kDefaultFont(QStringLiteral("Liberation Serif"), 12);

// Without the shared default font, text with no font of its own would depend on the application's
// font and the font table would differ between machines.
std::unique_ptr<QTextDocument> newDocument() {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(kDefaultFont);
    return document;
}

// The text with paragraph breaks as '\n' and every other character as it is.
QString textOf(const QTextDocument& document) {
    // toRawText() is used because toPlainText() turns no-break spaces into plain ones and line
    // separators into newlines, which would hide the very differences that escapes() looks for.
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// A read error only prints a warning and the partly filled document is still returned; the
// caller's comparison is what fails the test.
std::unique_ptr<QTextDocument> readBack(const QByteArray& rtf) {
    auto document = newDocument();
    QTextCursor cursor(document.get());
    const RtfReadResult result = RtfReader::read(rtf, cursor);
    if (!result.ok)
        qWarning("reader: %s", qPrintable(result.error));
    return document;
}

// The body of a written document: what follows the colour table.
QByteArray bodyOf(const QByteArray& rtf) {
    const qsizetype tables = rtf.indexOf("{\\colortbl");
    // The colour table holds no inner groups, so the first closing brace after its start ends it.
    // The list table comes after it and so counts as body: formatsFromElsewhere() finds \levelnfc4
    // there.
    return rtf.mid(rtf.indexOf('}', tables) + 1);
}

// Character attributes as the editor sees them, in one comparable line.
QString describe(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    // An unset family or size is reported as the default, so a run that names the default font
    // equals one that names nothing.
    const QString family = families.isEmpty() ? kDefaultFont.family() : families.first();
    const qreal points =
        format.fontPointSize() > 0 ? format.fontPointSize() : kDefaultFont.pointSizeF();
    // The editor's own underline kind comes first; a format with just Qt's underline flag counts
    // as a single underline.
    const int underline = format.hasProperty(UnderlineKind) ? format.intProperty(UnderlineKind)
                          : format.fontUnderline()          ? int(Underline::Single)
                                                            : int(Underline::None);
    const auto brush = [](const QBrush& b) {
        // A brush with no style still has a colour, so it is shown as "none" and cannot be
        // mistaken for real black.
        return b.style() == Qt::NoBrush ? QStringLiteral("none") : b.color().name();
    };
    return QStringLiteral("%1 %2pt bold=%3 italic=%4 ul=%5 strike=%6 valign=%7 fg=%8 bg=%9")
        .arg(family)
        .arg(points)
        .arg(format.fontWeight() >= QFont::DemiBold)
        .arg(format.fontItalic())
        .arg(underline)
        .arg(format.fontStrikeOut())
        .arg(int(format.verticalAlignment()))
        .arg(brush(format.foreground()), brush(format.background()));
}

QString describe(const QTextBlockFormat& format) {
    const Indents indents = indentsOf(format);
    QStringList tabs;
    // Tab positions and margins are compared in whole twips, the unit of the file, so tiny
    // differences in pixels after a round trip do not count.
    for (const QTextOption::Tab& tab : format.tabPositions())
        tabs << QStringLiteral("%1@%2").arg(int(tab.type)).arg(pixelsToTwips(tab.position));
    // QString::arg() reads up to two digits, so %10 is the tenth value and not the first followed
    // by a zero.
    return QStringLiteral("first=%1 offset=%2 right=%3 align=%4 before=%5 after=%6 "
                          "spacing=%7/%8 tabs=[%9] pagebreak=%10")
        .arg(indents.firstIndent)
        .arg(indents.offset)
        .arg(indents.rightIndent)
        .arg(int(format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignLeft))
        .arg(pixelsToTwips(format.topMargin()))
        .arg(pixelsToTwips(format.bottomMargin()))
        .arg(format.intProperty(LineSpacingRule))
        .arg(format.intProperty(LineSpacingRule) >= int(LineSpacing::AtLeast)
                 ? format.intProperty(LineSpacingValue)
                 : 0)
        .arg(tabs.join(u','))
        .arg(bool(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
}

// Sets the editor's kind and Qt's flag together, as the kind alone would not make Qt draw an
// underline.
QTextCharFormat underlined(Underline kind) {
    QTextCharFormat format;
    format.setProperty(UnderlineKind, int(kind));
    format.setFontUnderline(true);
    return format;
}

// Starts from an empty format and lets the caller fill it in, so a format can be built within a
// single expression. Whatever the function does not set stays unset.
QTextCharFormat charFormat(const std::function<void(QTextCharFormat&)>& set) {
    QTextCharFormat format;
    set(format);
    return format;
}

QTextBlockFormat blockFormat(const std::function<void(QTextBlockFormat&)>& set) {
    QTextBlockFormat format;
    set(format);
    return format;
}

// The three lengths are in twips, and offset is how far the later lines lie from the first one.
// The final false is for ordinary paragraphs; lists() passes true for its list items.
QTextBlockFormat indented(int firstIndent, int offset, int rightIndent) {
    QTextBlockFormat format;
    setIndents(format, Indents{firstIndent, offset, rightIndent}, false);
    return format;
}

// The meaning of the value depends on the rule: twips for AtLeast and Exactly, 240ths of a line
// for Multiple, where 276 is 1.15 lines. Qt's own line height is left unset.
QTextBlockFormat spaced(LineSpacing rule, int value) {
    QTextBlockFormat format;
    format.setProperty(LineSpacingRule, int(rule));
    format.setProperty(LineSpacingValue, value);
    return format;
}

QTextListFormat listFormat(Numbering numbering, int start, NumberingStyle style) {
    QTextListFormat format;
    // Qt's style only tells bullets from numbers here. The exact kind, the first number and the
    // punctuation are in the editor's properties set below.
    format.setStyle(numbering == Numbering::Bullet ? QTextListFormat::ListDisc
                                                   : QTextListFormat::ListDecimal);
    // A new QTextListFormat starts with an indent of 1; zero leaves the position of the items to
    // the paragraph's own indents.
    format.setIndent(0);
    format.setProperty(ListNumbering, int(numbering));
    format.setProperty(ListNumberingStart, start);
    format.setProperty(ListNumberingStyle, int(style));
    return format;
}

// Marks the text as a link without adding colour or underline, so those do not appear in the
// control words a test expects.
QTextCharFormat linkFormat(const QString& href) {
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(href);
    return format;
}

// A document that uses every attribute the writer knows, for the tests of
// byte stability.
std::unique_ptr<QTextDocument> richDocument() {
    auto document = newDocument();
    QTextCursor cursor(document.get());
    QTextBlockFormat heading;
    heading.setAlignment(Qt::AlignHCenter);
    heading.setBottomMargin(twipsToPixels(240));
    cursor.setBlockFormat(heading);
    cursor.insertText(QStringLiteral("Chapter One"), charFormat([](QTextCharFormat& f) {
                          f.setFontWeight(QFont::Bold);
                          f.setFontPointSize(16.5);
                      }));
    cursor.insertBlock(indented(360, 0, 0));
    // Inserted without a format, these words go on with the one at the cursor, the heading's bold
    // at 16.5 points. A run that is given a format has that format alone, so the Cyrillic word
    // after it is not bold.
    cursor.insertText(QStringLiteral("The caf\u00e9 \u201cStand\u201d, "));
    cursor.insertText(QStringLiteral("\u0421\u0442\u0430\u043d\u044c"),
                      charFormat([](QTextCharFormat& f) {
                          f.setFontItalic(true);
                          f.setForeground(QColor(0x80, 0, 0));
                      }));
    // The empty format ends the italic and the dark red. The text mixes characters that need
    // different escapes: braces, a backslash, a tab, an emoji outside the first 65536 code points
    // and a line separator.
    cursor.insertText(QStringLiteral(" {braces} \\ back\tslash \U0001F600\u2028next line "),
                      QTextCharFormat());
    cursor.insertText(QStringLiteral("mono"), charFormat([](QTextCharFormat& f) {
                          f.setFontFamilies({QStringLiteral("Courier New")});
                          f.setBackground(QColor(0x12, 0x34, 0x56));
                      }));
    // Plain text stands between styled runs so that the writer has to switch attributes off as
    // well as on.
    cursor.insertText(QStringLiteral(" x"), QTextCharFormat());
    cursor.insertText(QStringLiteral("2"), charFormat([](QTextCharFormat& f) {
                          f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                      }));
    cursor.insertText(QStringLiteral(" and "), QTextCharFormat());
    cursor.insertText(QStringLiteral("a link"),
                      linkFormat(QStringLiteral("https://example.org/a")));
    cursor.insertText(QStringLiteral("."), QTextCharFormat());

    cursor.insertBlock(blockFormat([](QTextBlockFormat& f) {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        f.setTabPositions({QTextOption::Tab(twipsToPixels(2880), QTextOption::RightTab)});
    }));
    cursor.insertText(QStringLiteral("After the break\tright"));
    // Left on at the break, LibreOffice drops a superscript and the break with it.
    cursor.insertText(QStringLiteral("1"), charFormat([](QTextCharFormat& f) {
                          f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                      }));

    // The empty character format ends the superscript from the line before; otherwise the list
    // would begin raised.
    cursor.insertBlock(spaced(LineSpacing::Exactly, 300), QTextCharFormat());
    cursor.createList(listFormat(Numbering::Bullet, 1, NumberingStyle::Period));
    cursor.insertText(QStringLiteral("bullet one"));
    // insertBlock() without arguments copies the current block format, list membership included,
    // so the new paragraph is the next item.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("bullet two"));
    QTextBlockFormat plain;
    // A block format made from scratch belongs to no list, so this paragraph leaves the bullets
    // before createList() starts a new list on it.
    cursor.insertBlock(plain);
    // Starts at 3 in parentheses, so its items are (iii) and (iv), the markers
    // libreOfficeReadsTheSameWords() expects.
    cursor.createList(listFormat(Numbering::LowerRoman, 3, NumberingStyle::Parens));
    cursor.insertText(QStringLiteral("roman three"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("roman four"));
    cursor.insertBlock(plain);
    cursor.insertText(QStringLiteral("struck"),
                      charFormat([](QTextCharFormat& f) { f.setFontStrikeOut(true); }));
    cursor.insertText(QStringLiteral(" wavy"), underlined(Underline::Wave));
    // Leaves an empty last paragraph, which the round trips have to keep.
    cursor.insertBlock(plain);
    return document;
}

// Paragraph breaks of a body, not counting \pard.
int parCount(const QByteArray& rtf) {
    // The lookahead rejects a following lower case letter, so \pard does not count while \par
    // before a newline, a space or a backslash does.
    static const QRegularExpression par(QStringLiteral("\\\\par(?![a-z])"));
    return int(QString::fromLatin1(rtf).count(par));
}

} // namespace

// Slots that end in _data supply the rows for the slot they are named after. Apart from the
// LibreOffice test, which skips itself when the program is absent, the tests need nothing but the
// writer and the reader.
class TestRtfWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots and points QStandardPaths at test locations, away from the
    // user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void header_data();
    void header();
    void escapes_data();
    void escapes();
    void characterAttributes_data();
    void characterAttributes();
    void colourTable();
    void paragraphAttributes_data();
    void paragraphAttributes();
    void lists_data();
    void lists();
    void adjacentListsStayApart();
    void formatsFromElsewhere_data();
    void formatsFromElsewhere();
    void hyperlink();
    void pageBreakAndEmptyParagraphs();
    void bytesAreStable_data();
    void bytesAreStable();
    void linesStayShort();
    void range_data();
    void range();
    void libreOfficeReadsTheSameWords();
};

// Font numbers follow a fixed order: the default is \f0, Symbol takes \f1 when there are bullets,
// and the remaining fonts come next. In the third row Arial is therefore \f2 although its text
// stands before the list.
void TestRtfWriter::header_data() {
    QTest::addColumn<QString>("otherFont");
    QTest::addColumn<bool>("bullets");
    QTest::addColumn<QByteArray>("fontTable");

    QTest::newRow("default font only")
        << QString() << false
        << QByteArray("{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif;}}");
    QTest::newRow("a second font")
        << QStringLiteral("Courier New") << false
        << QByteArray("{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif;}"
                      "{\\f1\\fmodern\\fcharset0 Courier New;}}");
    QTest::newRow("bullets put Symbol at f1")
        << QStringLiteral("Arial") << true
        << QByteArray("{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif;}"
                      "{\\f1\\ftech\\fcharset2 Symbol;}{\\f2\\fswiss\\fcharset0 Arial;}}");
    QTest::newRow("the default family named explicitly is still f0")
        << kDefaultFont.family() << false
        << QByteArray("{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif;}}");
}

void TestRtfWriter::header() {
    QFETCH(QString, otherFont);
    QFETCH(bool, bullets);
    QFETCH(QByteArray, fontTable);

    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("plain "));
    if (!otherFont.isEmpty()) {
        cursor.insertText(QStringLiteral("other"),
                          charFormat([&](QTextCharFormat& f) { f.setFontFamilies({otherFont}); }));
    }
    if (bullets) {
        // The new block goes on with the character format at the cursor, so the item is in the
        // other font and no further family enters the table.
        cursor.insertBlock();
        cursor.createList(listFormat(Numbering::Bullet, 1, NumberingStyle::Period));
        cursor.insertText(QStringLiteral("item"));
    }
    const QByteArray rtf = RtfWriter::write(*document);
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"), rtf.constData());
    QVERIFY(!rtf.contains("\\deflang"));
    QVERIFY2(rtf.contains(fontTable), rtf.constData());
    // No run has a colour, so the table holds just the empty first entry, which stands for the
    // automatic colour.
    QVERIFY(rtf.contains("{\\colortbl ;}"));
    QVERIFY(rtf.trimmed().endsWith('}'));
    // Counting braces shows that groups are balanced, as the text of this document holds no braces
    // that would be escaped.
    QCOMPARE(rtf.count('{'), rtf.count('}'));
}

void TestRtfWriter::escapes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("cp1252 above 127") << QStringLiteral("caf\u00e9") << QByteArray("caf\\'e9");
    QTest::newRow("cp1252 curly quotes and euro")
        << QStringLiteral("\u201c\u20ac\u201d") << QByteArray("\\'93\\'80\\'94");
    QTest::newRow("cyrillic") << QStringLiteral("\u0421\u0442\u0430\u043d\u044c")
                              << QByteArray("\\u1057?\\u1090?\\u1072?\\u1085?\\u1100?");
    QTest::newRow("above 32767 is negative") << QStringLiteral("\uff21") << QByteArray("\\u-223?");
    QTest::newRow("emoji as two surrogates")
        << QStringLiteral("\U0001F600") << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("braces and backslash") << QStringLiteral("{a}\\b") << QByteArray("\\{a\\}\\\\b");
    // A reader swallows one space after a control word, so \tab needs one before a letter or
    // digit.
    QTest::newRow("tab needs a delimiter") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
    QTest::newRow("digit after a control word") << QStringLiteral("\t5") << QByteArray("\\tab 5");
    // The first space ends \tab and is swallowed; the second is the one that was typed.
    QTest::newRow("space after a control word is doubled")
        << QStringLiteral("\t x") << QByteArray("\\tab  x");
    // The backslash of the escaped brace already ends \tab, so no space is added; one would do no
    // harm but change the bytes.
    QTest::newRow("brace after a control word") << QStringLiteral("\t{") << QByteArray("\\tab\\{");
    QTest::newRow("line break") << QStringLiteral("a\u2028b") << QByteArray("a\\line b");
    QTest::newRow("no-break space, soft and no-break hyphen")
        << QStringLiteral("a\u00a0b\u00adc\u2011d") << QByteArray("a\\~b\\-c\\_d");
}

void TestRtfWriter::escapes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    auto document = newDocument();
    QTextCursor(document.get()).insertText(text);
    const QByteArray rtf = RtfWriter::write(*document);
    QVERIFY2(bodyOf(rtf).contains(expected), rtf.constData());
    // Cast to unsigned first, because plain char may be signed and a byte above 127 would then
    // look negative and pass.
    for (const char byte : rtf)
        QVERIFY2(static_cast<unsigned char>(byte) < 0x80, "RTF is 7-bit");
    QCOMPARE(textOf(*readBack(rtf)), text);
}

// The expected words end in the one space that parts them from the text, since the test appends
// "styled" directly to them. Without that space "\b" and "styled" would run together into another
// control word.
void TestRtfWriter::characterAttributes_data() {
    QTest::addColumn<QTextCharFormat>("format");
    QTest::addColumn<QByteArray>("controlWords");

    QTest::newRow("bold") << charFormat([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); })
                          << QByteArray("\\b ");
    QTest::newRow("italic") << charFormat([](QTextCharFormat& f) { f.setFontItalic(true); })
                            << QByteArray("\\i ");
    QTest::newRow("strike") << charFormat([](QTextCharFormat& f) { f.setFontStrikeOut(true); })
                            << QByteArray("\\strike ");
    QTest::newRow("superscript") << charFormat([](QTextCharFormat& f) {
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    }) << QByteArray("\\super ");
    QTest::newRow("subscript") << charFormat([](QTextCharFormat& f) {
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    }) << QByteArray("\\sub ");
    // \fs counts half points, so 10.5 points are written as 21.
    QTest::newRow("size in half points")
        << charFormat([](QTextCharFormat& f) { f.setFontPointSize(10.5); })
        << QByteArray("\\fs21 ");
    // The first font besides the default is number 1, and likewise the first colour is number 1,
    // as entry 0 means automatic.
    QTest::newRow("other font") << charFormat([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("DejaVu Sans")});
    }) << QByteArray("\\f1 ");
    QTest::newRow("text colour") << charFormat([](QTextCharFormat& f) {
        f.setForeground(QColor(0, 128, 0));
    }) << QByteArray("\\cf1 ");
    // The same colour index is written with two control words, and both must be there in this
    // order.
    QTest::newRow("any background colour")
        << charFormat([](QTextCharFormat& f) { f.setBackground(QColor(0xfe, 0xdc, 0xba)); })
        << QByteArray("\\chcbpat1\\cb1 ");
    const std::pair<Underline, const char*> underlines[] = {
        {Underline::Single, "\\ul "},           {Underline::Words, "\\ulw "},
        {Underline::Double, "\\uldb "},         {Underline::Dotted, "\\uld "},
        {Underline::Dash, "\\uldash "},         {Underline::DashDot, "\\uldashd "},
        {Underline::DashDotDot, "\\uldashdd "}, {Underline::Wave, "\\ulwave "},
        {Underline::Thick, "\\ulth "}};
    for (const auto& [kind, word] : underlines) {
        // Adding 1 to the pointer skips the backslash, so the row's tag starts with the letters of
        // the control word.
        QTest::addRow("underline %s", word + 1) << underlined(kind) << QByteArray(word);
    }
    // Also fixes the order in which the writer puts attributes: font, size, bold, italic,
    // underline, colour.
    QTest::newRow("everything at once") << charFormat([](QTextCharFormat& f) {
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontPointSize(7);
        f.setFontFamilies({QStringLiteral("Arial")});
        f.setProperty(UnderlineKind, int(Underline::Double));
        f.setFontUnderline(true);
        f.setForeground(QColor(1, 2, 3));
    }) << QByteArray("\\f1\\fs14\\b\\i\\uldb\\cf1 ");
}

// Each attribute survives a round trip on a run in the middle of plain
// text, and is switched off again after it.
void TestRtfWriter::characterAttributes() {
    QFETCH(QTextCharFormat, format);
    QFETCH(QByteArray, controlWords);

    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("before "), QTextCharFormat());
    cursor.insertText(QStringLiteral("styled"), format);
    cursor.insertText(QStringLiteral(" after"), QTextCharFormat());

    const QByteArray rtf = RtfWriter::write(*document);
    QVERIFY2(bodyOf(rtf).contains(QByteArray(controlWords + "styled")), rtf.constData());

    auto read = readBack(rtf);
    QCOMPARE(textOf(*read), textOf(*document));
    // charFormat() describes the character before the cursor. "before " is characters 0 to 6,
    // "styled" 7 to 12 and " after" starts at 13, so positions 3, 10 and 16 fall inside the three
    // runs in turn.
    for (const int position : {3, 10, 16}) {
        QTextCursor original(document.get());
        original.setPosition(position);
        QTextCursor copy(read.get());
        copy.setPosition(position);
        QCOMPARE(describe(copy.charFormat()), describe(original.charFormat()));
    }
}

// Colours enter the table once, in the order they are met, and text and background share the
// numbers. Red is used twice but stays entry 1; 0x12, 0x34 and 0x56 become 18, 52 and 86 as entry
// 2.
void TestRtfWriter::colourTable() {
    auto document = newDocument();
    QTextCursor cursor(document.get());
    const QColor red(255, 0, 0);
    const QColor odd(0x12, 0x34, 0x56);
    cursor.insertText(QStringLiteral("red"),
                      charFormat([&](QTextCharFormat& f) { f.setForeground(red); }));
    cursor.insertText(QStringLiteral("auto"), QTextCharFormat());
    cursor.insertText(QStringLiteral("shaded"), charFormat([&](QTextCharFormat& f) {
                          f.setBackground(odd);
                          f.setForeground(red);
                      }));
    cursor.insertText(QStringLiteral("plain"), QTextCharFormat());

    const QByteArray rtf = RtfWriter::write(*document);
    QVERIFY2(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;\\red18\\green52\\blue86;}"),
             rtf.constData());
    // Going back to no colour is written as index 0 for the text and for both background words.
    QVERIFY2(bodyOf(rtf).contains("\\cf1 red\\cf0 auto\\cf1\\chcbpat2\\cb2 shaded"
                                  "\\cf0\\chcbpat0\\cb0 plain"),
             rtf.constData());

    auto read = readBack(rtf);
    // The runs are characters 0 to 2, 3 to 6, 7 to 12 and 13 to 17, so positions 2, 5, 10 and 18
    // look at red, auto, shaded and plain in turn.
    QTextCursor at(read.get());
    at.setPosition(2);
    QCOMPARE(at.charFormat().foreground().color(), red);
    at.setPosition(5);
    // Index 0 must read back as no brush at all and not as black, or the text would gain a fixed
    // colour with the next save.
    QCOMPARE(at.charFormat().foreground().style(), Qt::NoBrush);
    at.setPosition(10);
    QCOMPARE(at.charFormat().background().color(), odd);
    at.setPosition(18);
    QCOMPARE(at.charFormat().background().style(), Qt::NoBrush);
}

// Defaults are left out, so left alignment and single spacing expect the text directly after
// \pard. Elsewhere the row lists the words that must stand together in the body.
void TestRtfWriter::paragraphAttributes_data() {
    QTest::addColumn<QTextBlockFormat>("format");
    QTest::addColumn<QByteArray>("controlWords");

    const auto aligned = [](Qt::Alignment alignment) {
        return blockFormat([=](QTextBlockFormat& f) { f.setAlignment(alignment); });
    };
    QTest::newRow("left") << aligned(Qt::AlignLeft) << QByteArray("\\pard styled");
    QTest::newRow("centre") << aligned(Qt::AlignHCenter) << QByteArray("\\pard\\qc ");
    QTest::newRow("right") << aligned(Qt::AlignRight) << QByteArray("\\pard\\qr ");
    QTest::newRow("justify") << aligned(Qt::AlignJustify) << QByteArray("\\pard\\qj ");

    QTest::newRow("first-line indent") << indented(720, 0, 0) << QByteArray("\\li720 ");
    QTest::newRow("hanging indent") << indented(0, 360, 0) << QByteArray("\\li360\\fi-360 ");
    // \li is the edge of the later lines, first indent plus offset, and \fi is the offset with its
    // sign turned. Here -283 + 567 gives 284 and \fi is -567.
    QTest::newRow("negative first line")
        << indented(-283, 567, 0) << QByteArray("\\li284\\fi-567 ");
    // The same sum with a negative offset: 1440 - 720 gives \li720, and the first line starts 720
    // further right.
    QTest::newRow("first line right of the rest")
        << indented(1440, -720, 0) << QByteArray("\\li720\\fi720 ");
    QTest::newRow("right indent") << indented(0, 0, 1417) << QByteArray("\\ri1417 ");

    QTest::newRow("space before and after") << blockFormat([](QTextBlockFormat& f) {
        f.setTopMargin(twipsToPixels(120));
        f.setBottomMargin(twipsToPixels(283));
    }) << QByteArray("\\sb120\\sa283 ");

    QTest::newRow("single spacing")
        << spaced(LineSpacing::Single, 0) << QByteArray("\\pard styled");
    // With \slmult1 the spacing counts 240ths of a line, so one and a half is 360 and double is
    // 480.
    QTest::newRow("one and a half")
        << spaced(LineSpacing::OneAndHalf, 0) << QByteArray("\\sl360\\slmult1 ");
    QTest::newRow("double") << spaced(LineSpacing::Double, 0) << QByteArray("\\sl480\\slmult1 ");
    QTest::newRow("at least") << spaced(LineSpacing::AtLeast, 300)
                              << QByteArray("\\sl300\\slmult0 ");
    // A negative \sl means exactly this height, a positive one at least this height; \slmult0
    // marks both as twips.
    QTest::newRow("exactly") << spaced(LineSpacing::Exactly, 250)
                             << QByteArray("\\sl-250\\slmult0 ");
    QTest::newRow("multiple") << spaced(LineSpacing::Multiple, 276)
                              << QByteArray("\\sl276\\slmult1 ");

    // The kind of a tab stop comes before its \tx and holds for that stop alone. A left tab is the
    // default and has no word of its own.
    QTest::newRow("tab stops of every kind") << blockFormat([](QTextBlockFormat& f) {
        f.setTabPositions({QTextOption::Tab(twipsToPixels(720), QTextOption::LeftTab),
                           QTextOption::Tab(twipsToPixels(2880), QTextOption::CenterTab),
                           QTextOption::Tab(twipsToPixels(5000), QTextOption::RightTab),
                           QTextOption::Tab(twipsToPixels(7001), QTextOption::DelimiterTab, u'.')});
    }) << QByteArray("\\tx720\\tqc\\tx2880\\tqr\\tx5000\\tqdec\\tx7001 ");
    // The break stands after the \par that ends the paragraph before it and ahead of the \pard of
    // the paragraph it belongs to.
    QTest::newRow("page break before") << blockFormat([](QTextBlockFormat& f) {
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }) << QByteArray("\\par\n\\page\\pard styled");
}

// The attributes go to the middle paragraph of three; its neighbours must
// come back plain, so nothing leaks across \pard.
void TestRtfWriter::paragraphAttributes() {
    QFETCH(QTextBlockFormat, format);
    QFETCH(QByteArray, controlWords);

    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("plain before"));
    cursor.insertBlock(format);
    cursor.insertText(QStringLiteral("styled\tparagraph"));
    // A fresh block format is needed here: insertBlock() without arguments would copy the tested
    // attributes to the third paragraph.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("plain after"));

    const QByteArray rtf = RtfWriter::write(*document);
    QVERIFY2(bodyOf(rtf).contains(controlWords), rtf.constData());

    auto read = readBack(rtf);
    // Checked before the loop, so that a missing paragraph is reported as a wrong count and not as
    // a wrong format.
    QCOMPARE(read->blockCount(), 3);
    QCOMPARE(textOf(*read), textOf(*document));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(describe(read->findBlockByNumber(i).blockFormat()),
                 describe(document->findBlockByNumber(i).blockFormat()));
    }
}

// A list is written twice over. "pn" is the older numbering group that stands in each item,
// "markers" the plain text of the numbers for readers that know no lists, and "level" part of the
// entry in the list table. The three have to agree on kind, start and punctuation.
void TestRtfWriter::lists_data() {
    QTest::addColumn<int>("numbering");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("style");
    QTest::addColumn<QByteArray>("pn");
    QTest::addColumn<QByteArrayList>("markers");
    QTest::addColumn<QByteArray>("level");

    // In the item the bullet is byte B7 of the Symbol font at \f1; in the list table it is 95, the
    // cp1252 bullet. A bullet has no number, so \levelnumbers stays empty.
    QTest::newRow("bullet") << int(Numbering::Bullet) << 1 << int(NumberingStyle::Period)
                            << QByteArray("{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}")
                            << QByteArrayList{"{\\pntext\\f1\\'B7\\tab}",
                                              "{\\pntext\\f1\\'B7\\tab}",
                                              "{\\pntext\\f1\\'B7\\tab}"}
                            << QByteArray(
                                   "\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\l"
                                   "evelstartat1{\\leveltext\\'01\\'95;}{\\levelnumbers;}");
    // The first byte of \leveltext is its length and \'00 stands for the number, so "1." has
    // length 2. \levelnumbers gives the place of the number, here the first character.
    QTest::newRow("arabic, period")
        << int(Numbering::Arabic) << 1 << int(NumberingStyle::Period)
        << QByteArray("{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}")
        << QByteArrayList{"{\\pntext\\f0 1.\\tab}", "{\\pntext\\f0 2.\\tab}",
                          "{\\pntext\\f0 3.\\tab}"}
        << QByteArray("\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{"
                      "\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}");
    // With no punctuation the \pntxta group is left out and the level text has length 1.
    QTest::newRow("arabic from 9, plain")
        << int(Numbering::Arabic) << 9 << int(NumberingStyle::Plain)
        << QByteArray("{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart9\\pndec}")
        << QByteArrayList{"{\\pntext\\f0 9\\tab}", "{\\pntext\\f0 10\\tab}",
                          "{\\pntext\\f0 11\\tab}"}
        << QByteArray("\\levelstartat9{\\leveltext\\'01\\'00;}{\\levelnumbers\\'01;}");
    QTest::newRow("lower letters, paren")
        << int(Numbering::LowerLetter) << 1 << int(NumberingStyle::Paren)
        << QByteArray("{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pnlcltr{\\pntxta)}}")
        << QByteArrayList{"{\\pntext\\f0 a)\\tab}", "{\\pntext\\f0 b)\\tab}",
                          "{\\pntext\\f0 c)\\tab}"}
        << QByteArray("\\levelnfc4\\levelnfcn4\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{"
                      "\\leveltext\\'02\\'00);}");
    // After Z the letters are doubled, so 26, 27 and 28 give Z, AA and BB. The opening parenthesis
    // moves the number to the second place of a text of length 3, hence \levelnumbers\'02.
    QTest::newRow("upper letters past Z, parens")
        << int(Numbering::UpperLetter) << 26 << int(NumberingStyle::Parens)
        << QByteArray(
               "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart26\\pnucltr{\\pntxtb(}{\\pntxta)}}")
        << QByteArrayList{"{\\pntext\\f0 (Z)\\tab}", "{\\pntext\\f0 (AA)\\tab}",
                          "{\\pntext\\f0 (BB)\\tab}"}
        << QByteArray("\\levelnfc3\\levelnfcn3\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat26{"
                      "\\leveltext\\'03(\\'00);}{\\levelnumbers\\'02;}");
    QTest::newRow("lower roman")
        << int(Numbering::LowerRoman) << 1 << int(NumberingStyle::Period)
        << QByteArray("{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pnlcrm{\\pntxta.}}")
        << QByteArrayList{"{\\pntext\\f0 i.\\tab}", "{\\pntext\\f0 ii.\\tab}",
                          "{\\pntext\\f0 iii.\\tab}"}
        << QByteArray("\\levelnfc2\\levelnfcn2");
    QTest::newRow("upper roman from 8")
        << int(Numbering::UpperRoman) << 8 << int(NumberingStyle::Paren)
        << QByteArray("{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart8\\pnucrm{\\pntxta)}}")
        << QByteArrayList{"{\\pntext\\f0 VIII)\\tab}", "{\\pntext\\f0 IX)\\tab}",
                          "{\\pntext\\f0 X)\\tab}"}
        << QByteArray("\\levelnfc1\\levelnfcn1\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat8{"
                      "\\leveltext\\'02\\'00);}");
}

void TestRtfWriter::lists() {
    QFETCH(int, numbering);
    QFETCH(int, start);
    QFETCH(int, style);
    QFETCH(QByteArray, pn);
    QFETCH(QByteArrayList, markers);
    QFETCH(QByteArray, level);

    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("Intro"));
    QTextBlockFormat item;
    setIndents(item, Indents{0, 360, 0}, true);
    cursor.insertBlock(item);
    // createList() makes the current block the first item; the insertBlock() calls in the loop
    // copy its format and so add items to the same list.
    cursor.createList(listFormat(Numbering(numbering), start, NumberingStyle(style)));
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("item %1").arg(i));
    }
    // The fresh block format takes Outro out of the list.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Outro"));

    const QByteArray rtf = RtfWriter::write(*document);
    const QByteArray body = bodyOf(rtf);
    qsizetype at = 0;
    for (const QByteArray& marker : markers) {
        // The search goes on from the last marker's place, so the markers must appear in the order
        // of the items.
        at = body.indexOf(marker, at);
        QVERIFY2(at >= 0, marker.constData());
        // The numbering group has to begin at the very byte where the marker ends, followed by the
        // list number, the indents and the item's text.
        QVERIFY2(body.indexOf(QByteArray(pn + "\\ls1\\li360\\fi-360 item"), at) ==
                     at + marker.size(),
                 body.constData());
    }
    // Three items, three markers: Intro and Outro have none.
    QCOMPARE(body.count("\\pntext"), 3);
    QVERIFY2(rtf.contains("{\\*\\listtable\n{\\list\\listsimple1{\\listlevel"), rtf.constData());
    QVERIFY2(rtf.contains(level), rtf.constData());
    QVERIFY(rtf.contains(";}}{\\listname ;}\\listid1}}"));
    QVERIFY(
        rtf.contains("{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}"));

    auto read = readBack(rtf);
    QCOMPARE(textOf(*read), textOf(*document));
    // Block 0 is Intro, blocks 1 to 3 are the items and block 4 is Outro.
    QVERIFY(!read->findBlockByNumber(0).textList());
    QVERIFY(!read->findBlockByNumber(4).textList());
    const QTextList* list = read->findBlockByNumber(1).textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    // Equal pointers mean one list; items read into separate lists would each start counting
    // again.
    QCOMPARE(read->findBlockByNumber(3).textList(), list);
    QCOMPARE(list->format().intProperty(ListNumbering), numbering);
    // A bullet shows no number or punctuation, so start and style are compared for numbered lists
    // only.
    if (numbering != int(Numbering::Bullet)) {
        QCOMPARE(list->format().intProperty(ListNumberingStart), start);
        QCOMPARE(list->format().intProperty(ListNumberingStyle), style);
    }
    QCOMPARE(describe(read->findBlockByNumber(2).blockFormat()),
             describe(document->findBlockByNumber(2).blockFormat()));
}

// Two lists of the same kind, one right after the other, are two lists: the
// second starts again at its own first number.
void TestRtfWriter::adjacentListsStayApart() {
    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.createList(listFormat(Numbering::Arabic, 1, NumberingStyle::Period));
    cursor.insertText(QStringLiteral("first list, one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("first list, two"));
    // The empty block format ends the first list without a paragraph between the two, which leaves
    // the list number as the sole thing that keeps them apart.
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(listFormat(Numbering::Arabic, 1, NumberingStyle::Period));
    cursor.insertText(QStringLiteral("second list, one"));

    const QByteArray rtf = RtfWriter::write(*document);
    const QByteArray body = bodyOf(rtf);
    QVERIFY2(body.contains("{\\pntext\\f0 2.\\tab}"), body.constData());
    // The first item of both lists is numbered 1, so a writer that ran the lists together would
    // give a single "1." here.
    QCOMPARE(body.count("{\\pntext\\f0 1.\\tab}"), 2);
    QVERIFY(body.contains("\\ls2"));

    auto read = readBack(rtf);
    const QTextList* first = read->findBlockByNumber(0).textList();
    const QTextList* second = read->findBlockByNumber(2).textList();
    QVERIFY(first && second);
    QVERIFY(first != second);
    QCOMPARE(first->count(), 2);
    // itemNumber() counts from 0, so 0 is the first item of the second list.
    QCOMPARE(second->itemNumber(read->findBlockByNumber(2)), 0);
    QCOMPARE(RtfWriter::write(*read), rtf);
}

// Text pasted from a web page carries Qt's own list styles, line heights,
// tables and images instead of the editor's properties; it must save as
// what it looks like.
void TestRtfWriter::formatsFromElsewhere_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QByteArrayList>("expected");
    QTest::addColumn<QString>("text");

    QTest::newRow("lettered list")
        << QStringLiteral("<ol type=\"a\"><li>one</li><li>two</li></ol>")
        << QByteArrayList{"{\\pntext\\f0 a.\\tab}", "{\\pntext\\f0 b.\\tab}", "\\pnlcltr",
                          "\\levelnfc4"}
        << QStringLiteral("one\ntwo");
    QTest::newRow("bullets") << QStringLiteral("<ul><li>one</li></ul>")
                             << QByteArrayList{"{\\pntext\\f1\\'B7\\tab}", "\\ls1", "one\\par"}
                             << QStringLiteral("one");
    // 150% of a line is 1.5 times 240, so the same \sl360 is expected as for the editor's own one
    // and a half.
    QTest::newRow("line height") << QStringLiteral("<p style=\"line-height:150%\">spaced</p>")
                                 << QByteArrayList{"\\sl360\\slmult1 spaced"}
                                 << QStringLiteral("spaced");
    QTest::newRow("link") << QStringLiteral("<p>see <a href=\"https://example.org/\">this</a></p>")
                          << QByteArrayList{"see {\\field{\\*\\fldinst{HYPERLINK "
                                            "\"https://example.org/\"}}{\\fldrslt{"}
                          << QStringLiteral("see this");
    QTest::newRow("table") << QStringLiteral(
                                  "<table><tr><td>left</td><td>right</td></tr></table><p>after</p>")
                           << QByteArrayList{"\\trowd", "\\intbl left\\cell", "\\intbl right\\cell",
                                             "\\row"}
                           // Qt marks cells and the table's end with characters of its own,
                           // and its HTML import puts an empty paragraph after a table.
                           << QStringLiteral("\uFDD0left\uFDD0right\uFDD1\nafter");
    // Qt keeps an image as one special character in the text. Both halves of the word must come
    // out joined, with no trace of it.
    QTest::newRow("an image leaves its neighbours alone")
        << QStringLiteral("<p>be<img src=\"missing.png\">fore</p>") << QByteArrayList{"before"}
        << QStringLiteral("before");
}

void TestRtfWriter::formatsFromElsewhere() {
    QFETCH(QString, html);
    QFETCH(QByteArrayList, expected);
    QFETCH(QString, text);

    auto document = newDocument();
    document->setHtml(html);
    const QByteArray rtf = RtfWriter::write(*document);
    // These parts are looked up in the body without regard to order, since the list table and the
    // items lie in different places.
    for (const QByteArray& part : expected)
        QVERIFY2(bodyOf(rtf).contains(part), rtf.constData());
    // trimmed() drops empty paragraphs at either end, so the expected text lists just the visible
    // content.
    QCOMPARE(textOf(*readBack(rtf)).trimmed(), text);
}

void TestRtfWriter::hyperlink() {
    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("See "));
    // Two runs with the same address and different weight must end up in one field, so the link is
    // not split where the bold begins.
    cursor.insertText(QStringLiteral("our "), linkFormat(QStringLiteral("https://x.org/?a=\"b\"")));
    QTextCharFormat boldLink = linkFormat(QStringLiteral("https://x.org/?a=\"b\""));
    boldLink.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("site"), boldLink);
    cursor.insertText(QStringLiteral(" now"), QTextCharFormat());

    const QByteArray rtf = RtfWriter::write(*document);
    // A quotation mark would end the address inside the field instruction, so it is written as
    // %22. Bold is switched on inside the result group and ends with that group, which is why no
    // \b0 stands before " now".
    QVERIFY2(
        bodyOf(rtf).contains("See {\\field{\\*\\fldinst{HYPERLINK \"https://x.org/?a=%22b%22\"}}"
                             "{\\fldrslt{our \\b site}}} now"),
        rtf.constData());

    auto read = readBack(rtf);
    QCOMPARE(textOf(*read), QStringLiteral("See our site now"));
    QTextCursor at(read.get());
    // "our " is characters 4 to 7, "site" 8 to 11 and " now" 12 to 15, so positions 6, 10 and 14
    // look into these runs.
    at.setPosition(6);
    QVERIFY(at.charFormat().isAnchor());
    // The address comes back in its escaped form; the writer's change is not undone on reading.
    QCOMPARE(at.charFormat().anchorHref(), QStringLiteral("https://x.org/?a=%22b%22"));
    at.setPosition(10);
    QVERIFY(at.charFormat().isAnchor());
    QVERIFY(at.charFormat().fontWeight() >= QFont::DemiBold);
    at.setPosition(14);
    QVERIFY(!at.charFormat().isAnchor());
    QVERIFY(at.charFormat().fontWeight() < QFont::DemiBold);
}

// Empty paragraphs, the first and the last among them, are paragraphs too.
void TestRtfWriter::pageBreakAndEmptyParagraphs() {
    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock(blockFormat(
        [](QTextBlockFormat& f) { f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore); }));
    cursor.insertText(QStringLiteral("two"));
    // Without the fresh format this empty paragraph would copy the page break, and a second \page
    // would be written.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertBlock(blockFormat([](QTextBlockFormat& f) { f.setAlignment(Qt::AlignRight); }));

    const QByteArray rtf = RtfWriter::write(*document);
    // Five paragraphs give five \par: in a whole document the last paragraph gets one as well,
    // even when it is empty.
    QCOMPARE(parCount(rtf), 5);
    QCOMPARE(bodyOf(rtf).count("\\page"), 1);

    auto read = readBack(rtf);
    QCOMPARE(read->blockCount(), 5);
    // Four newlines part five paragraphs; the two at the end show that neither of the trailing
    // empty ones was lost.
    QCOMPARE(textOf(*read), QStringLiteral("\none\ntwo\n\n"));
    QVERIFY(read->findBlockByNumber(2).blockFormat().pageBreakPolicy() &
            QTextFormat::PageBreak_AlwaysBefore);
    QVERIFY(!(read->findBlockByNumber(3).blockFormat().pageBreakPolicy() &
              QTextFormat::PageBreak_AlwaysBefore));
    QCOMPARE(read->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
}

void TestRtfWriter::bytesAreStable_data() {
    // Qt Test copies values out of its data table, which a unique_ptr does not allow, so the
    // documents are held by shared_ptr.
    QTest::addColumn<std::shared_ptr<QTextDocument>>("document");

    QTest::newRow("empty") << std::shared_ptr<QTextDocument>(newDocument());
    auto oneWord = newDocument();
    QTextCursor(oneWord.get()).insertText(QStringLiteral("word"));
    QTest::newRow("one word") << std::shared_ptr<QTextDocument>(std::move(oneWord));
    QTest::newRow("every attribute") << std::shared_ptr<QTextDocument>(richDocument());
    // Readers decode a Symbol font's bytes as the Greek and signs it shows;
    // its characters, ASCII and braces too, must still read back as typed.
    auto symbols = newDocument();
    QTextCharFormat symbol;
    symbol.setFontFamilies({QStringLiteral("Symbol")});
    QTextCursor(symbols.get())
        .insertText(QStringLiteral("ab {x} \u2022 \u03b1\u2192 \U0001F600\tend"), symbol);
    QTest::newRow("Symbol font") << std::shared_ptr<QTextDocument>(std::move(symbols));
}

void TestRtfWriter::bytesAreStable() {
    QFETCH(std::shared_ptr<QTextDocument>, document);

    const QByteArray first = RtfWriter::write(*document);
    // Writing twice from one document must not depend on anything left over from the first run.
    QCOMPARE(RtfWriter::write(*document), first);
    auto read = readBack(first);
    QCOMPARE(textOf(*read), textOf(*document));
    const QByteArray second = RtfWriter::write(*read);
    // Once the bytes match after one trip, saving an unchanged file does not alter it. The next
    // line takes the trip again from the second copy.
    QCOMPARE(second, first);
    QCOMPARE(RtfWriter::write(*readBack(second)), first);
}

// A long paragraph is broken into lines between words, and the breaks add
// nothing to the text.
void TestRtfWriter::linesStayShort() {
    auto document = newDocument();
    QTextCursor cursor(document.get());
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("w\u00f6rd%1 ").arg(i);
    cursor.insertText(text);
    cursor.insertText(QString(600, QChar(0x0416)));
    cursor.insertText(QStringLiteral(" end"),
                      charFormat([](QTextCharFormat& f) { f.setFontItalic(true); }));
    // Many colours and lists make long tables in the header.
    for (int i = 0; i < 40; ++i) {
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("colour %1").arg(i), charFormat([i](QTextCharFormat& f) {
                              // The colour differs on every pass, so the table gets 40 entries;
                              // the last pass, with i at 39, uses entry 40.
                              f.setForeground(QColor(i, 255 - i, 128));
                          }));
        // The block is inserted without a character format, so the list item goes on in the colour
        // of the line before it. That is why "list 39" is expected to open with \cf40.
        cursor.insertBlock(QTextBlockFormat());
        cursor.createList(listFormat(Numbering::Arabic, i + 1, NumberingStyle::Period));
        cursor.insertText(QStringLiteral("list %1").arg(i));
    }

    const QByteArray rtf = RtfWriter::write(*document);
    // Each paragraph opens its own colour: none is left on from the one before.
    QVERIFY2(rtf.contains("\\ls40\\cf40 list 39"), rtf.right(300).constData());
    const QList<QByteArray> lines = rtf.split('\n');
    QVERIFY(lines.size() > 10);
    // The limit covers the header tables too, not just the paragraphs.
    for (const QByteArray& line : lines)
        QVERIFY2(line.size() <= 420, line.constData());
    // A newline in RTF is not text, so line breaks put in the wrong place, such as before a
    // delimiting space, would show up as a difference here.
    QCOMPARE(textOf(*readBack(rtf)), textOf(*document));
}

// Positions count characters with one for each paragraph break: "beta" is 6 to 9, its break is 10
// and "Gamma" is 11 to 15. "breaks" is the number of \par expected in the bytes, which may exceed
// the breaks in the text read back.
void TestRtfWriter::range_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("breaks");

    // "Alpha beta\nGamma delta\nEpsilon"
    QTest::newRow("inside one paragraph") << 6 << 10 << QStringLiteral("beta") << 0;
    // A reader takes a final \par as the end of the last paragraph.
    QTest::newRow("up to a paragraph's end") << 6 << 11 << QStringLiteral("beta") << 1;
    QTest::newRow("across paragraphs, partial at both ends")
        << 6 << 16 << QStringLiteral("beta\nGamma") << 1;
    // The ends may come in either order, as they do for a selection dragged backwards, and give
    // the same result.
    QTest::newRow("backwards") << 16 << 6 << QStringLiteral("beta\nGamma") << 1;
    // The text has 30 characters and Qt counts its closing paragraph mark as one more. That mark
    // adds no \par here, so two are expected.
    QTest::newRow("everything") << 0 << 31 << QStringLiteral("Alpha beta\nGamma delta\nEpsilon")
                                << 2;
    QTest::newRow("clamped") << -5 << 1000 << QStringLiteral("Alpha beta\nGamma delta\nEpsilon")
                             << 2;
    QTest::newRow("empty") << 4 << 4 << QString() << 0;
}

void TestRtfWriter::range() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    QFETCH(int, breaks);

    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("Alpha "));
    cursor.insertText(QStringLiteral("beta"),
                      charFormat([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The empty character format stops the bold of "beta" from running on into "Gamma delta".
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(QStringLiteral("Gamma delta"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Epsilon"));

    const QByteArray rtf = RtfWriter::write(*document, from, to);
    QCOMPARE(parCount(rtf), breaks);
    auto read = readBack(rtf);
    QCOMPARE(textOf(*read), text);
    // These rows begin with "beta", so the character before position 1 is its first letter, which
    // must still be bold although the range starts in mid paragraph.
    if (text.startsWith(u'b')) {
        QTextCursor at(read.get());
        at.setPosition(1);
        QVERIFY(at.charFormat().fontWeight() >= QFont::DemiBold);
    }
    // A paragraph cut by the range keeps its own properties.
    if (text.contains(QStringLiteral("Gamma"))) {
        // "Gamma" may be the whole of its paragraph or part of it, depending on the row; the
        // centring must be there in both cases.
        const QTextBlock gamma = read->find(QStringLiteral("Gamma")).block();
        QCOMPARE(gamma.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
}

// LibreOffice is the reader most writers will meet besides our own; when it
// is installed it must find the same words in what we write.
void TestRtfWriter::libreOfficeReadsTheSameWords() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("soffice is not installed");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto document = richDocument();
    const QString rtfPath = dir.filePath(QStringLiteral("story.rtf"));
    QFile file(rtfPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RtfWriter::write(*document));
    // Closing flushes the data to disk before the other process opens the file.
    file.close();

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    process.setProcessEnvironment(environment);
    // The filter name asks for text in UTF-8, as the default encoding could lose the Cyrillic word
    // and the emoji. A profile inside the temporary directory keeps the run apart from the user's
    // own office.
    process.start(soffice,
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                   dir.path(), rtfPath});
    QVERIFY(process.waitForFinished(240000));
    QFile text(dir.filePath(QStringLiteral("story.txt")));
    // The output file is the real sign of success: if it is missing, the error output of the
    // process is shown.
    QVERIFY2(text.open(QIODevice::ReadOnly), process.readAllStandardError().constData());
    QString converted = QString::fromUtf8(text.readAll());
    // A byte order mark at the start would otherwise stick to the first word and spoil the
    // comparison.
    converted.remove(QChar(0xFEFF));

    // LibreOffice puts its own marker before each list item; they must be
    // the kinds and numbers of our lists, and the words ours.
    static const QRegularExpression space(QStringLiteral("[\\s\u2028]+"));
    // Leading space is required, then a bullet or up to six letters or digits closed by a full
    // stop or parenthesis. "(iii)" matches, while a paragraph that starts at the margin does not.
    static const QRegularExpression marker(
        QStringLiteral("^\\s+(\u2022|\\(?[0-9A-Za-z]{1,6}[.)])\\s"));
    QStringList actual;
    QStringList markers;
    // Taken by value, because remove() below changes the line.
    for (QString line : converted.split(u'\n')) {
        if (const QRegularExpressionMatch match = marker.match(line); match.hasMatch())
            markers << match.captured(1);
        actual << line.remove(marker).split(space, Qt::SkipEmptyParts);
    }
    QCOMPARE(markers, (QStringList{QStringLiteral("\u2022"), QStringLiteral("\u2022"),
                                   QStringLiteral("(iii)"), QStringLiteral("(iv)")}));
    // Both sides are reduced to words with single spaces between them, so LibreOffice's own line
    // ends and indents do not matter.
    const QStringList expected = textOf(*document).split(space, Qt::SkipEmptyParts);
    QCOMPARE(actual.join(u' '), expected.join(u' '));
}

QUILLSTONE_TEST_MAIN(TestRtfWriter)
#include "tst_rtfwriter.moc"
