/*
 * Feeds RTF bytes to the reader and checks what comes out, at two levels. Most tests read into a
 * QTextDocument and compare paragraphs, cursor position, formats or lists; sinkCalls instead runs
 * RtfParser against RecordingSink, which turns each callback into a line of text, so the order and
 * grouping of calls can be compared too. The tables hold small hand-written inputs, while the
 * fixture tests read whole files from the test data folder. Tests of insertion also check undo,
 * and malformed checks that broken input still yields the text read before the damage.
 */
#include "ReadRtf.h"
#include "richedit/rtf/RtfParser.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfSink.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::StringLiterals;
using namespace TextFormat;

namespace {

// Bytes of a literal, embedded NULs included.
template <size_t N>
QByteArray bytes(const char (&literal)[N]) {
    // N counts the terminating NUL, hence the minus one. Passing the size also matters because the
    // QByteArray constructor without one stops at the first NUL, so an input such as "a\0b" would
    // be cut to "a".
    return QByteArray(literal, N - 1);
}

// Returns an empty array when the file cannot be opened. realDocuments checks for that by itself;
// the other fixture tests rely on the reader reporting empty input as not ok, which the "empty"
// row of malformed pins down.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(QUILLSTONE_TEST_DATA "/") + name);
    // Opened without the Text flag, so line ends and the byte order mark arrive exactly as they
    // are on disk.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Records what the reader tells its sink, one line per call.
class RecordingSink : public RtfSink {
public:
    QStringList calls;

    // Records bold, italic and underline and nothing else. A bare "format" line therefore means a
    // format with none of the three, and a change of font or colour alone would also show up as a
    // bare "format".
    void setCharFormat(const RtfCharFormat& format) override {
        QString line = u"format"_s;
        if (format.bold)
            line += u" bold"_s;
        if (format.italic)
            line += u" italic"_s;
        // Every kind of underline is written as the same word, so a change from one kind to
        // another cannot be told apart here.
        if (format.underline != Underline::None)
            line += u" underline"_s;
        calls.append(line);
    }
    void insertText(QStringView text) override { calls.append(u"text "_s + text.toString()); }
    void insertKept(RtfKept::Kind kind, QByteArrayView rtf, const QString& hidden) override {
        // The two strings go in through one call of arg, which replaces %2 and %3 together. With
        // separate calls, a percent sign and digit inside the RTF could be taken for a place
        // marker.
        calls.append(u"kept %1 %2%3"_s.arg(int(kind)).arg(QString::fromLatin1(rtf), hidden));
    }
    void keepListPictures(QByteArrayView rtf) override {
        calls.append(u"list pictures "_s + QString::fromLatin1(rtf));
    }
    void keepDocumentRtf(QByteArrayView rtf) override {
        calls.append(u"document "_s + QString::fromLatin1(rtf));
    }
    void endParagraph(const RtfParagraphFormat&) override { calls.append(u"par"_s); }
    void endCell(const RtfParagraphFormat& format) override {
        calls.append(u"cell %1"_s.arg(format.tableLevel));
    }
    void endRow(int level, const RtfTableRow& row) override {
        calls.append(u"row %1 of %2"_s.arg(level).arg(row.cells.size()));
    }
    // The flag tells whether text came after the last \par: "d\par e" ends in "finish open", while
    // "c\par" ends in plain "finish".
    void finish(bool hasOpenParagraph, const RtfParagraphFormat&) override {
        calls.append(hasOpenParagraph ? u"finish open"_s : u"finish"_s);
    }
};

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name and runs the latter once
// per row. A failing QVERIFY or QCOMPARE returns from the slot at once, so checks placed early
// guard the lines after them.
class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Moves the QStandardPaths locations to test folders before the first test runs, so that the
    // tests neither read nor change the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void isRtf_data();
    void isRtf();
    void text_data();
    void text();
    void codePages_data();
    void codePages();
    void sinkCalls_data();
    void sinkCalls();
    void insertIntoExistingText();
    void finalParBeforeFollowingText_data();
    void finalParBeforeFollowingText();
    void replaceSelection();
    void notRtfLeavesDocumentAlone();
    void realDocuments_data();
    void realDocuments();
    void wordpadListAttributes();
    void libreOfficeLists();
    void wordDocument();
    void malformed_data();
    void malformed();
};

void TestRtfReader::isRtf_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain header") << QByteArray(R"({\rtf1\ansi x})") << true;
    // An ordinary literal, unlike the row above, so that \r\n\t are real white space bytes; the
    // backslash of the control word has to be doubled in return.
    QTest::newRow("leading white space") << QByteArray(" \r\n\t{\\rtf1 x}") << true;
    QTest::newRow("text") << QByteArray("Hello {\\rtf1}") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Shorter than the header being looked for, so the comparison must cope with data that ends
    // early.
    QTest::newRow("only the brace") << QByteArray("{") << false;
    QTest::newRow("other control word") << QByteArray(R"({\rtx1})") << false;
}

void TestRtfReader::isRtf() {
    QFETCH(QByteArray, data);
    QFETCH(bool, expected);
    QCOMPARE(RtfReader::isRtf(data), expected);
}

// Each expected list has one entry per paragraph. Raw literals keep the RTF backslashes readable;
// rows that need real line ends or bytes above 127 use ordinary literals instead.
void TestRtfReader::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");

    // Paragraph structure
    QTest::newRow("final par makes no empty paragraph")
        << QByteArray(R"({\rtf1 a\par})") << QStringList{u"a"_s};
    QTest::newRow("text after last par")
        << QByteArray(R"({\rtf1 a\par b})") << QStringList{u"a"_s, u"b"_s};
    // The first \par ends "a" and the second ends an empty paragraph. Dropping the last break
    // leaves two paragraphs; keeping it would give three.
    QTest::newRow("only the last par is dropped")
        << QByteArray(R"({\rtf1 a\par\par})") << QStringList{u"a"_s, u""_s};
    // A closing brace does not end a paragraph. The final \par counts as final even though it sits
    // inside a group of its own.
    QTest::newRow("par inside groups")
        << QByteArray(R"({\rtf1{\pard a\par}{\pard b\par}})") << QStringList{u"a"_s, u"b"_s};
    // The C++ escapes produce a backslash followed by a real line feed, which RTF treats like
    // \par. The next row has line ends without the backslash, and those vanish.
    QTest::newRow("backslash line end is a par")
        << QByteArray("{\\rtf1 a\\\nb}") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("line ends are not text")
        << QByteArray("{\\rtf1 ab\r\ncd}") << QStringList{u"abcd"_s};
    // \sect ends a paragraph when one is open. Here \par has just closed it, so nothing is added,
    // whereas "c\sect d" further down does split.
    QTest::newRow("sect after par makes no empty paragraph")
        << QByteArray(R"({\rtf1 a\par\sect\sectd b\par})") << QStringList{u"a"_s, u"b"_s};
    // The first \page comes right after \par and has no paragraph to end; the second finds "b"
    // open and ends it.
    QTest::newRow("page ends only an open paragraph")
        << QByteArray(R"({\rtf1 a\par\page b\page c})") << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // \line stays inside the paragraph as U+2028, so the text before and after it shares one entry
    // of the list.
    QTest::newRow("line, tab and sect")
        << QByteArray(R"({\rtf1 a\line b\tab c\sect d})") << QStringList{u"a\u2028b\tc"_s, u"d"_s};
    // There are two spaces after \b. The first belongs to the control word and the second is text;
    // the space after \b0 is again a delimiter, which gives " ab".
    QTest::newRow("delimiting space eaten, second kept")
        << QByteArray(R"({\rtf1 \b  a\b0 b})") << QStringList{u" ab"_s};

    // Code pages
    QTest::newRow("1252 by default")
        << QByteArray(R"({\rtf1 caf\'e9 \'93q\'94 \'80})") << QStringList{u"café “q” €"_s};
    // The same three bytes would read "Ïðè" in code page 1252, so the row fails if \ansicpg is
    // ignored.
    QTest::newRow("ansicpg 1251") << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})")
                                  << QStringList{u"При"_s};
    // The byte E9 on both sides of the Cyrillic group must read as é. In 1251 it would be й, so
    // the row also shows that the charset ends with its group.
    QTest::newRow("font charset 204")
        << QByteArray(
               R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f0 caf\'e9 {\f1 \'cf\'f0\'e8} caf\'e9})")
        << QStringList{u"café При café"_s};
    // Text before what says how to read it must not set how what follows reads.
    QTest::newRow("code page after text")
        << QByteArray(R"({\rtf1 a\ansicpg1251 \'cf\'f0\'e8})") << QStringList{u"aПри"_s};
    QTest::newRow("font table after text in its font")
        << QByteArray(R"({\rtf1\ansi\deff0 a{\fonttbl{\f0\fcharset204}}\'cf\'f0\'e8})")
        << QStringList{u"aПри"_s};
    // \deff0 names a font that the table has yet to declare, and the body has no \f of its own.
    // The charset must therefore be looked up again once the table is known.
    QTest::newRow("default font's charset, declared after deff")
        << QByteArray(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fcharset204 Arial Cyr;}}\'cf\'f0\'e8})")
        << QStringList{u"При"_s};
    QTest::newRow("font charset 238")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset238 Arial CE;}}\f0 \'9ala\'9c})")
        << QStringList{u"šlaś"_s};
    // Two escapes make one character: 93 FA is 日 and 96 7B is 本. Bytes have to be gathered across
    // escapes before they are decoded.
    QTest::newRow("double-byte code page")
        << QByteArray(R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'93\'fa\'96\'7b})")
        << QStringList{u"日本"_s};
    QTest::newRow("symbol bullet")
        << QByteArray(R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}{\f1\'b7} x})")
        << QStringList{u"• x"_s};
    // No such code page exists, so the bytes fall back to 1252, where E9 is é, instead of failing
    // the read.
    QTest::newRow("unknown code page reads as 1252")
        << QByteArray(R"({\rtf1\ansicpg99999 caf\'e9})") << QStringList{u"café"_s};
    QTest::newRow("UTF-8 code page")
        << QByteArray(R"({\rtf1\ansicpg65001 \'d0\'a1\'d1\'82})") << QStringList{u"Ст"_s};
    QTest::newRow("raw 8-bit text") << QByteArray("{\\rtf1 caf\xe9}") << QStringList{u"café"_s};
    // The literal is split because C++ would take the b after \xa0 as another hex digit of the
    // same escape. The raw bytes 82 A0 form あ and must land between a and b, in the order they
    // came.
    QTest::newRow("raw double-byte text keeps its place")
        << QByteArray("{\\rtf1\\ansicpg932 a\x82\xa0"
                      "b}")
        << QStringList{u"aあb"_s};
    // \fcharset0 means 1252 here, not the document's code page. In Shift-JIS E4 is a lead byte and
    // would swallow the r that follows it.
    QTest::newRow("ANSI font in a Shift-JIS document reads 1252")
        << QByteArray(
               R"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 MS Mincho;}{\f1\fswiss\fcharset0 Arial;}}\f0 \'93\'fa\'96\'7b {\f1 J\'e4rvi}})")
        << QStringList{u"日本 Järvi"_s};
    // With \mac the same \fcharset0 means Mac Roman, where 8A is ä; in 1252 it would be Š. Osaka
    // names no charset, so it takes the document's code page and reads 82 A0 as あ.
    QTest::newRow("ANSI font in a Mac Japanese document reads Mac Roman")
        << QByteArray(
               R"({\rtf1\mac\ansicpg10001{\fonttbl{\f0\fnil Osaka;}{\f1\fswiss\fcharset0 Helvetica;}}\f0 \'82\'a0 {\f1 J\'8arvi}})")
        << QStringList{u"あ Järvi"_s};
    // A space cannot be the second byte after 83, so the lead byte alone becomes U+FFFD and the
    // space stays as text. It is not a delimiter, since \' takes exactly two digits and no space.
    QTest::newRow("lead byte without its second byte")
        << QByteArray(R"({\rtf1\ansicpg932 \'83 x})") << QStringList{u"\uFFFD x"_s};
    // In the Symbol font plain letters are Greek ones, so a, b and g become α, β and γ. The x and
    // y outside the group show that the mapping ends with the font.
    QTest::newRow("Symbol font")
        << QByteArray(
               R"({\rtf1{\fonttbl{\f0 Times;}{\f1\fcharset2 Symbol;}}\f0 x{\f1 abg \'bc\'b3\'ae}y})")
        << QStringList{u"xαβγ …≥→y"_s};
    QTest::newRow("Symbol font characters as U+F0xx")
        << QByteArray(R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}}{\f1\u-3999?\u-3908?}\u-3999?})")
        << QStringList{u"α…\uF061"_s};
    // Other symbol fonts' glyphs have no Unicode of their own; the font draws them.
    QTest::newRow("Wingdings keeps its bytes")
        << QByteArray(R"({\rtf1{\fonttbl{\f2\fcharset2 Wingdings;}}{\f2 J\'fc}})")
        << QStringList{u"Jü"_s};

    // Unicode
    QTest::newRow("u with uc1 skips one")
        << QByteArray(R"({\rtf1 em\u8212-dash \u8220"q\u8221"})") << QStringList{u"em—dash “q”"_s};
    // A hex escape counts as one skipped character, not four. \'93 is dropped whole and the A
    // after it stays.
    QTest::newRow("u skips a hex escape")
        << QByteArray(R"({\rtf1 \u8220\'93A\u8221\'94})") << QStringList{u"“A”"_s};
    QTest::newRow("uc0 skips nothing")
        << QByteArray(R"({\rtf1\uc0 a\u1057 b})") << QStringList{u"aСb"_s};
    // Both escapes belong to the fallback, the two bytes of one double-byte character, and b is
    // the first character to be kept.
    QTest::newRow("uc2 skips two")
        << QByteArray(R"({\rtf1\uc2 a\u26085\'93\'fab})") << QStringList{u"a日b"_s};
    // The inner group skips two question marks. After its brace the count is back at the default
    // of one, so one mark goes and x stays.
    QTest::newRow("uc is scoped by groups")
        << QByteArray(R"({\rtf1 {\uc2 \u1057??}\u1058?x})") << QStringList{u"СТx"_s};
    // Three characters are due to be skipped, but the group ends first. The rest of the count is
    // dropped with it, otherwise "ab" would be lost.
    QTest::newRow("skip stops at group end")
        << QByteArray(R"({\rtf1\uc3 {\u1057}ab})") << QStringList{u"Сab"_s};
    QTest::newRow("negative u") << QByteArray(R"({\rtf1 \u-3913?})") << QStringList{u"\uF0B7"_s};
    // The numbers are D83D and DE0A, which together make U+1F60A. Each half has a fallback of its
    // own, so one question mark is skipped after each and the exclamation mark stays.
    QTest::newRow("surrogate pair")
        << QByteArray(R"({\rtf1 \u-10179?\u-8694?!})") << QStringList{u"\U0001F60A!"_s};
    QTest::newRow("lone high surrogate")
        << QByteArray(R"({\rtf1 \u-10179?x})") << QStringList{u"\uFFFDx"_s};
    QTest::newRow("lone low surrogate")
        << QByteArray(R"({\rtf1 \u-8694?x})") << QStringList{u"\uFFFDx"_s};
    // LibreOffice switches \uc between the halves of a pair.
    QTest::newRow("surrogate halves around uc")
        << QByteArray(R"({\rtf1 \uc0 \u55357\uc1 \u56832\'3f!})") << QStringList{u"\U0001F600!"_s};
    QTest::newRow("surrogate halves with uc and formatting between")
        << QByteArray(R"({\rtf1 \uc0\u55357\uc1\b\u56832\'3f\b0 !})")
        << QStringList{u"\U0001F600!"_s};
    // Here the halves sit in separate groups, so the held half must outlive the group it was read
    // in.
    QTest::newRow("surrogate halves in uc0 groups")
        << QByteArray(R"({\rtf1 {\uc0 \u55357}{\uc0 \u56832}!})") << QStringList{u"\U0001F600!"_s};
    QTest::newRow("two pairs, uc changing")
        << QByteArray(R"({\rtf1\uc0 \u55357\uc1 \u56832?\uc0 \u55357\uc1 \u56846?})")
        << QStringList{u"\U0001F600\U0001F60E"_s};
    // Text between the halves settles the matter: the high half comes out as U+FFFD before the x,
    // and the low half finds nothing to pair with.
    QTest::newRow("text between the halves leaves both lone")
        << QByteArray(R"({\rtf1\uc0 \u55357 x\u56832 })") << QStringList{u"\uFFFDx\uFFFD"_s};
    QTest::newRow("a par between the halves leaves both lone")
        << QByteArray(R"({\rtf1\uc0 \u55357\par\u56832 })")
        << QStringList{u"\uFFFD"_s, u"\uFFFD"_s};
    // The second high half pushes out the first as U+FFFD and takes its place, so that it can
    // still pair with the low half.
    QTest::newRow("high surrogate twice")
        << QByteArray(R"({\rtf1\uc0 \u55357\uc0 \u55357\uc1 \u56832?})")
        << QStringList{u"\uFFFD\U0001F600"_s};
    // The end of the input also has to release a held half, or it would vanish without a trace.
    QTest::newRow("high surrogate at the end")
        << QByteArray(R"({\rtf1 a\uc0 \u55357\uc1 })") << QStringList{u"a\uFFFD"_s};
    QTest::newRow("upr reads the Unicode half")
        << QByteArray(R"({\rtf1 {\upr{A?}{\*\ud{\u1057?}}} end})") << QStringList{u"С end"_s};
    // \~, \- and \_ become the no-break space, the soft hyphen and the non-breaking hyphen; the
    // last three escapes are the literal backslash and braces.
    QTest::newRow("special characters")
        << QByteArray(
               R"({\rtf1 \emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet\~\-\_\\\{\}})")
        << QStringList{u"—–‘’“”•\u00A0\u00AD\u2011\\{}"_s};

    // What is skipped
    QTest::newRow("ignorable unknown destination")
        << QByteArray(R"({\rtf1 a{\*\unknownthing b{c}}d})") << QStringList{u"ad"_s};
    // Without \* an unknown word loses just itself, and its group's text is kept. In the row
    // above, \* drops the whole group, nested groups included.
    QTest::newRow("unknown control words ignored")
        << QByteArray(R"({\rtf1 a\unknownword12 b{\otherword c}})") << QStringList{u"abc"_s};
    // The header and footer leave nothing in the text. The footnote, the \atnid group and the
    // annotation leave one object character each, and the \par inside the footnote does not break
    // the body's paragraph.
    QTest::newRow("header, footer, footnote, annotation")
        << QByteArray(
               R"({\rtf1{\header H}{\footer F}a{\footnote N\par more}b{\*\atnid X}{\annotation A}c\par})")
        << QStringList{u"a\uFFFCb\uFFFC\uFFFCc"_s};
    QTest::newRow("info, stylesheet, generator")
        << QByteArray(
               R"({\rtf1{\info{\title T}{\author W}}{\stylesheet{\s0 Normal;}}{\*\generator G;}x})")
        << QStringList{u"x"_s};
    QTest::newRow("picture") << QByteArray(R"({\rtf1 a{\pict\pngblip 89504e47{\*\blipuid 00}}b})")
                             << QStringList{u"a\uFFFCb"_s};
    // The four bytes after "\bin4 " are a closing brace, an opening one, another closing one and a
    // backslash. Read as RTF they would end the group early; taken as data, the b is skipped with
    // its destination and the next brace closes it.
    QTest::newRow("bin with braces in its data")
        << QByteArray("{\\rtf1 a{\\*\\thing \\bin4 }{}\\b}c}") << QStringList{u"ac"_s};
    // The three braces are data and open no groups, so the brace after b closes the document.
    QTest::newRow("bin in the body") << QByteArray("{\\rtf1 a\\bin3 {{{b}") << QStringList{u"ab"_s};
    // Each hidden run becomes one object character, whether it is bounded by a group or by \v and
    // \v0.
    QTest::newRow("hidden text") << QByteArray(R"({\rtf1 a{\v hidden}b\v c\v0 d})")
                                 << QStringList{u"a\uFFFCb\uFFFCd"_s};
    QTest::newRow("field result kept")
        << QByteArray(R"({\rtf1 p {\field{\*\fldinst PAGE}{\fldrslt 7}} q})")
        << QStringList{u"p 7 q"_s};

    // Depth
    QTest::newRow("sentence inside 1200 nested groups")
        << QByteArray("{\\rtf1 before ") + nestedGroups(1200, "The sentence.") + " after}"
        << QStringList{u"before The sentence. after"_s};
    // Even this deep, \pntext must be recognised and the \par must split the text. No list is
    // described, so the fallback number stays.
    QTest::newRow("list fallback text beyond the kept depth")
        << QByteArray("{\\rtf1") + nestedGroups(1200, R"(\pard{\pntext 1.\tab}a\par b)") + "}"
        << QStringList{u"1.\ta"_s, u"b"_s};
    // The field nested in the instruction brings its own \fldinst. Its closing braces must not end
    // the outer instruction early, or "IF" or "PAGE" would leak into the text.
    QTest::newRow("field inside a field instruction beyond the kept depth")
        << QByteArray("{\\rtf1") +
               nestedGroups(1200,
                            R"(a{\field{\*\fldinst IF {\field{\*\fldinst PAGE}}}{\fldrslt b}}c)") +
               "}"
        << QStringList{u"abc"_s};

    // Fallback text of lists
    QTest::newRow("pntext dropped when pn describes a list")
        << QByteArray(R"({\rtf1\pard{\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}a\par})")
        << QStringList{u"a"_s};
    // With no \pn group the fallback is all the paragraph has for a number. It comes before the
    // place where \pn would stand, as in the row above, so whether to keep it is settled after it
    // has been read.
    QTest::newRow("pntext kept without a list")
        << QByteArray(R"({\rtf1\pard{\pntext 1.\tab}a\par})") << QStringList{u"1.\ta"_s};
    // \ls7 refers to a list that no table defines, so the paragraph joins no list and dropping
    // "1." would lose its number.
    QTest::newRow("listtext kept for an unknown list")
        << QByteArray(R"({\rtf1\pard{\listtext 1.\tab}\ls7 a\par})") << QStringList{u"1.\ta"_s};
}

// A result that is not ok fails here before the text is compared, so input that should end in an
// error belongs in malformed_data.
void TestRtfReader::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    const ReadDocument read = readRtf(rtf);
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    QCOMPARE(paragraphs(*read.document), expected);
}

void TestRtfReader::codePages_data() {
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("charset"); // the \fcharset that names it; -1 for none
    QTest::addColumn<QByteArray>("escaped");
    QTest::addColumn<QString>("expected");

    // The double-byte rows leave a second byte unescaped where it is a letter,
    // as writers do. 1250 and 1251 are among the text cases.
    QTest::newRow("1253 Greek") << 1253 << 161 << QByteArray(R"(\'c1\'e8\'de\'ed\'e1)")
                                << u"Αθήνα"_s;
    QTest::newRow("437 DOS") << 437 << 254 << QByteArray(R"(\'82\'b0)") << u"é░"_s;
    // The second bytes are written as the letters they equal: 83 and "e" (65) make テ, 83 and "X"
    // (58) make ス. A reader that decodes escapes and plain text apart would get this wrong.
    QTest::newRow("932 Shift-JIS") << 932 << 128 << QByteArray(R"(\'83e\'83X\'83g)") << u"テスト"_s;
    QTest::newRow("936 GBK") << 936 << 134 << QByteArray(R"(\'d5f\'df@\'d6\'d0)") << u"說這中"_s;
    QTest::newRow("949 Unified Hangul")
        << 949 << 129 << QByteArray(R"(\'8cc\'c7\'d1)") << u"똠한"_s;
    // The second byte of 許 is 5C, the backslash. It has to be escaped, since written bare it would
    // start a control word.
    QTest::newRow("950 Big5") << 950 << 136 << QByteArray(R"(\'a4@\'a4A\'b3\'5c)") << u"一乙許"_s;
    QTest::newRow("Mac Japanese") << 10001 << 78 << QByteArray(R"(\'83e\'83X\'83g\'93\'fa\'96\'7b)")
                                  << u"テスト日本"_s;
    QTest::newRow("Mac traditional Chinese")
        << 10002 << 81 << QByteArray(R"(\'a4\'a4\'a4\'e5)") << u"中文"_s;
    QTest::newRow("Mac Korean") << 10003 << 79 << QByteArray(R"(\'c7\'d1\'b1\'db)") << u"한글"_s;
    QTest::newRow("Mac Arabic") << 10004 << 84 << QByteArray(R"(\'c7\'e4)") << u"ال"_s;
    QTest::newRow("Mac Hebrew") << 10005 << 83 << QByteArray(R"(\'f9\'ec\'e5\'ed)") << u"שלום"_s;
    QTest::newRow("Mac Greek") << 10006 << 85 << QByteArray(R"(\'e1\'e2)") << u"αβ"_s;
    QTest::newRow("Mac Cyrillic") << 10007 << 89 << QByteArray(R"(\'8f\'f0\'e8)") << u"При"_s;
    QTest::newRow("Mac simplified Chinese")
        << 10008 << 80 << QByteArray(R"(\'d6\'d0\'ce\'c4)") << u"中文"_s;
    QTest::newRow("Mac Thai") << 10021 << 87 << QByteArray(R"(\'e4\'b7\'c2)") << u"ไทย"_s;
    QTest::newRow("Mac Central European") << 10029 << 88 << QByteArray(R"(\'8b\'e4)") << u"čš"_s;
    // With -1 the second half of codePages, which needs a charset, is left out for this row.
    QTest::newRow("Mac Icelandic") << 10079 << -1 << QByteArray(R"(\'87)") << u"á"_s;
    QTest::newRow("Mac Turkish") << 10081 << 86 << QByteArray(R"(\'da\'db)") << u"Ğğ"_s;
}

// Reads the same bytes twice, since a code page can be chosen by \ansicpg or by a font's
// \fcharset, and both routes must give the same text.
void TestRtfReader::codePages() {
    QFETCH(int, codePage);
    QFETCH(int, charset);
    QFETCH(QByteArray, escaped);
    QFETCH(QString, expected);

    // As the document's code page, in a font that names none of its own.
    const ReadDocument byDocument =
        readRtf("{\\rtf1\\ansi\\ansicpg" + QByteArray::number(codePage) +
                "{\\fonttbl{\\f0\\fnil Font;}}\\f0 " + escaped + "}");
    QVERIFY2(byDocument.result.ok, qPrintable(byDocument.result.error));
    QCOMPARE(paragraphs(*byDocument.document), QStringList{expected});
    // Leaves the test as passed, because the reading by document code page has already been
    // checked.
    if (charset < 0)
        return;

    // As the charset of a font amid 1252 text.
    const ReadDocument byFont = readRtf(
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset" +
        QByteArray::number(charset) + " Font;}}\\f0 caf\\'e9 {\\f1 " + escaped + "} caf\\'e9}");
    QVERIFY2(byFont.result.ok, qPrintable(byFont.result.error));
    // The é on either side is a 1252 byte, so this fails if the font's charset spreads to the text
    // before or after its group. The space after each \'e9 or brace is text, the one after \f1 is
    // not.
    QCOMPARE(paragraphs(*byFont.document), QStringList{u"café "_s + expected + u" café"_s});
}

void TestRtfReader::sinkCalls_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");
    // \lang9 and \loch change nothing that is sent to the sink, so they must not cut the run: one
    // text call with "abc", not three.
    QTest::newRow("runs keep together across neutral words")
        << QByteArray(R"({\rtf1 a\lang9 b\loch c\par})")
        << QStringList{u"format"_s, u"text abc"_s, u"par"_s, u"finish"_s};
    // Between the bold groups the format goes back to plain, but no text uses it, so no format is
    // sent there. The texts b and c still arrive as two calls. The \par does not cause a repeat
    // either: e follows without a new format.
    QTest::newRow("format sent only on change")
        << QByteArray(R"({\rtf1 a{\b b}{\b c}\b0 d\par e})")
        << QStringList{u"format"_s, u"text a"_s, u"format bold"_s, u"text b"_s, u"text c"_s,
                       u"format"_s, u"text d"_s, u"par"_s,         u"text e"_s, u"finish open"_s};
    QTest::newRow("boolean with parameter zero switches off")
        << QByteArray(R"({\rtf1\b\i\ul a\b0\i0\ul0 b})")
        << QStringList{u"format bold italic underline"_s, u"text a"_s, u"format"_s, u"text b"_s,
                       u"finish open"_s};
    // A format is sent ahead of text that needs it, so with no text there is just the finish.
    QTest::newRow("empty document") << QByteArray(R"({\rtf1})") << QStringList{u"finish"_s};
}

// Uses RtfParser directly, without a QTextDocument, so that the calls themselves are tested and
// not what a document makes of them.
void TestRtfReader::sinkCalls() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    RecordingSink sink;
    RtfParser parser(rtf, sink);
    QVERIFY(parser.parse().ok);
    QCOMPARE(sink.calls, expected);
}

void TestRtfReader::insertIntoExistingText() {
    QTextDocument document;
    document.setPlainText(u"xy|z"_s);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Centred differs from the \qr of the RTF, so the checks below can tell whose paragraph format
    // has won.
    QTextCursor(&document).setBlockFormat(centred);
    QTextCursor cursor(&document);
    // Position 2 lies between y and the bar. The bar is ordinary text that marks the place for the
    // reader of the test.
    cursor.setPosition(2);
    const RtfReadResult result = RtfReader::read(R"({\rtf1\qr a\par\qr b\par c})", cursor);
    QVERIFY(result.ok);
    QCOMPARE(paragraphs(document), (QStringList{u"xya"_s, u"b"_s, u"c|z"_s}));
    // The paragraph the text went into keeps its own attributes.
    QCOMPARE(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // This paragraph comes wholly from the RTF and so takes its \qr. The mask leaves out the
    // vertical flags that share the alignment value.
    QCOMPARE(document.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    // A paragraph break takes one position: "xya" and its break reach 4, "b" and its break 6, and
    // "c" ends at 7.
    QCOMPARE(cursor.position(), 7); // after the inserted "c"

    // Undo takes the whole insertion back in one step.
    document.undo();
    QCOMPARE(document.toPlainText(), u"xy|z"_s);
}

// A final \par is dropped at the end of the document but must break the paragraph when anything
// follows the insertion point. In cursorAfter each break counts as one position, so the first row
// gives 3 + 4 + 1 = 8.
void TestRtfReader::finalParBeforeFollowingText_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("cursorAfter");

    const QByteArray beta = R"({\rtf1\qr beta\par})";
    QTest::newRow("mid-paragraph")
        << u"Gamma"_s << 3 << beta << QStringList{u"Gambeta"_s, u"ma"_s} << 8;
    QTest::newRow("start of a paragraph")
        << u"Gamma"_s << 0 << beta << QStringList{u"beta"_s, u"Gamma"_s} << 5;
    // The paragraph's own break stays behind the inserted one, which leaves an empty paragraph
    // before "Delta".
    QTest::newRow("end of a paragraph with another after it")
        << u"Gamma\nDelta"_s << 5 << beta << QStringList{u"Gammabeta"_s, u""_s, u"Delta"_s} << 10;
    QTest::newRow("empty paragraph with another after it")
        << u"Gamma\n\nDelta"_s << 6 << beta << QStringList{u"Gamma"_s, u"beta"_s, u""_s, u"Delta"_s}
        << 11;
    // Nothing follows, so the last \par adds no paragraph and the cursor stops at 5 + 4 = 9, with
    // no break to count.
    QTest::newRow("end of the document absorbs it")
        << u"Gamma"_s << 5 << beta << QStringList{u"Gammabeta"_s} << 9;
    // Both breaks are kept because text follows: one ends "Gambeta" and the other the empty
    // paragraph, so the cursor is at 3 + 4 + 2 = 9.
    QTest::newRow("two final pars") << u"Gamma"_s << 3 << QByteArray(R"({\rtf1\qr beta\par\par})")
                                    << QStringList{u"Gambeta"_s, u""_s, u"ma"_s} << 9;
    QTest::newRow("nothing but a par")
        << u"Gamma"_s << 3 << QByteArray(R"({\rtf1\par})") << QStringList{u"Gam"_s, u"ma"_s} << 4;
    QTest::newRow("several paragraphs")
        << u"Gamma"_s << 3 << QByteArray(R"({\rtf1\qr one\par two\par})")
        << QStringList{u"Gamone"_s, u"two"_s, u"ma"_s} << 11;
}

// Centres every paragraph first, while most of the inserted ones are \qr, so that a format leaking
// into the text after the insertion point shows in the last block.
void TestRtfReader::finalParBeforeFollowingText() {
    QFETCH(QString, document);
    QFETCH(int, position);
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QFETCH(int, cursorAfter);

    QTextDocument doc;
    doc.setPlainText(document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    all.setBlockFormat(centred);

    QTextCursor cursor(&doc);
    cursor.setPosition(position);
    const RtfReadResult result = RtfReader::read(rtf, cursor);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(paragraphs(doc), expected);
    QCOMPARE(cursor.position(), cursorAfter);
    // The text after the insertion point keeps its own paragraph's attributes.
    QCOMPARE(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    // One undo has to bring back the original text, the added breaks included, so the whole read
    // must form a single undo step.
    doc.undo();
    QCOMPARE(doc.toPlainText(), document);
}

void TestRtfReader::replaceSelection() {
    QTextDocument document;
    document.setPlainText(u"one two three"_s);
    QTextCursor cursor(&document);
    cursor.setPosition(4);
    // Selects "two" without the spaces around it, which is why the second paragraph below begins
    // with a space.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    QVERIFY(RtfReader::read(R"({\rtf1 {\b 2}\par})", cursor).ok);
    // Text follows the selection, so the final \par breaks the paragraph.
    QCOMPARE(paragraphs(document), (QStringList{u"one 2"_s, u" three"_s}));
    QCOMPARE(formatAt(document, u"2"_s).fontWeight(), int(QFont::Bold));
}

// The whole text is selected on purpose: the reader would replace it, so the input has to be
// rejected before the selection is removed.
void TestRtfReader::notRtfLeavesDocumentAlone() {
    QTextDocument document;
    document.setPlainText(u"keep me"_s);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    const RtfReadResult result = RtfReader::read("plain text", cursor);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QCOMPARE(document.toPlainText(), u"keep me"_s);
    // Setting plain text clears the undo history, so an available undo would mean that the failed
    // read had edited the document, even if the text looks the same.
    QVERIFY(!document.isUndoAvailable());
}

// Each name stands for a pair of fixtures, one ending in .rtf and one in .expected.txt.
void TestRtfReader::realDocuments_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("WordPad list") << u"wordpad-list"_s;
    QTest::newRow("pandoc essay") << u"essay-pandoc"_s;
    QTest::newRow("LibreOffice letter") << u"letter-libreoffice"_s;
    QTest::newRow("LibreOffice play") << u"play-libreoffice"_s;
}

void TestRtfReader::realDocuments() {
    QFETCH(QString, name);
    const QByteArray rtf = fixture(name + u".rtf"_s);
    QVERIFY(!rtf.isEmpty());
    const QByteArray expectedBytes = fixture(name + u".expected.txt"_s);
    // The expected file must start with the UTF-8 byte order mark. The check also makes sure that
    // the three bytes cut off in the next statement are there.
    QVERIFY(expectedBytes.startsWith("\xEF\xBB\xBF"));
    const QString expectedText = QString::fromUtf8(expectedBytes.sliced(3));
    QStringList expected = expectedText.split(u'\n');
    // A line feed at the end of the file makes split return an empty last entry, which is not a
    // line of the document.
    if (expected.last().isEmpty())
        expected.removeLast();

    const ReadDocument read = readRtf(rtf);
    QVERIFY2(read.result.ok, qPrintable(read.result.error));

    // The expected text has a line per line break, and writes list markers
    // into list paragraphs, which the document leaves to the list.
    QStringList actual;
    QStringList expectedLines;
    qsizetype line = 0;
    for (QTextBlock block = read.document->begin(); block.isValid(); block = block.next()) {
        // A \line is held as U+2028 within a block but is a line of its own in the expected file,
        // so blocks are split before they are matched.
        const QStringList lines = block.text().split(QChar(0x2028));
        for (const QString& text : lines) {
            // Must come before the list is indexed: a document with more lines than the file would
            // otherwise read past its end.
            QVERIFY2(line < expected.size(), qPrintable(u"extra line: "_s + text));
            QString wanted = expected.at(line++);
            if (block.textList()) {
                // Cuts the marker from the expected line: "  1. Rope" is trimmed to "1. Rope", cut
                // at the first white space to " Rope" and trimmed again to "Rope".
                wanted = wanted.trimmed();
                wanted = wanted.mid(wanted.indexOf(QRegularExpression(u"\\s"_s))).trimmed();
            }
            actual.append(text);
            expectedLines.append(wanted);
        }
    }
    QCOMPARE(actual, expectedLines);
    // The loop stops with the last block, so lines that the document lacks at its end are noticed
    // here and nowhere else.
    QCOMPARE(line, expected.size());
}

void TestRtfReader::wordpadListAttributes() {
    const ReadDocument read = readRtf(fixture(u"wordpad-list.rtf"_s));
    QVERIFY(read.result.ok);
    const QTextDocument& document = *read.document;

    const QTextBlock heading = document.begin();
    QCOMPARE(heading.text(), u"Shopping for the Voyage"_s);
    QCOMPARE(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(formatAt(document, u"Shopping"_s).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(document, u"Shopping"_s).fontPointSize(), 14.0);
    QCOMPARE(formatAt(document, u"Shopping"_s).fontFamilies().toStringList(),
             QStringList{u"Calibri"_s});

    const QTextBlock biscuit = blockWith(document, u"biscuit"_s);
    const QTextBlock tea = blockWith(document, u"green tea"_s);
    QVERIFY(biscuit.textList());
    // Comparing the QTextList pointers shows that both paragraphs belong to one list, not to two
    // lists that look alike.
    QCOMPARE(tea.textList(), biscuit.textList());
    QCOMPARE(biscuit.textList()->count(), 2);
    QCOMPARE(biscuit.textList()->format().intProperty(ListNumbering), int(Numbering::Bullet));
    const Indents itemIndents = indentsOf(biscuit.blockFormat());
    QCOMPARE(itemIndents.firstIndent, 360);
    QCOMPARE(itemIndents.offset, 360);
    QCOMPARE(formatAt(document, u"green"_s).foreground().color(), QColor(0, 128, 0));
    // Tests for a missing property, not for black: text without a colour of its own must stay
    // without one after the green word.
    QVERIFY(!formatAt(document, u"tea"_s).hasProperty(QTextFormat::ForegroundBrush));

    const QTextBlock rope = blockWith(document, u"rope"_s);
    QVERIFY(rope.textList());
    // The bulleted and the numbered paragraphs must not be merged into one list.
    QVERIFY(rope.textList() != biscuit.textList());
    QCOMPARE(blockWith(document, u"lamp oil"_s).textList(), rope.textList());
    QCOMPARE(rope.textList()->count(), 2);
    const QTextListFormat numbers = rope.textList()->format();
    QCOMPARE(numbers.intProperty(ListNumbering), int(Numbering::Arabic));
    QCOMPARE(numbers.intProperty(ListNumberingStart), 1);
    QCOMPARE(numbers.intProperty(ListNumberingStyle), int(NumberingStyle::Period));

    const QTextBlock note = blockWith(document, u"indented, italic note"_s);
    // List membership has to end with the list, although the note is indented as well.
    QVERIFY(!note.textList());
    const Indents noteIndents = indentsOf(note.blockFormat());
    QCOMPARE(noteIndents.firstIndent, 1420);
    QCOMPARE(noteIndents.offset, 0);
    QCOMPARE(noteIndents.rightIndent, 1420);
    QVERIFY(formatAt(document, u"indented"_s).fontItalic());
    QCOMPARE(note.text(), u"An indented, italic note – with a dash."_s);

    // Combines 1252 characters such as ½ and é with Cyrillic ones in a single paragraph.
    QCOMPARE(document.lastBlock().text(), u"Price: 3½ shillings; café; Стань."_s);
    QCOMPARE(document.lastBlock().blockFormat().intProperty(LineSpacingRule),
             int(LineSpacing::Multiple));
    // Qt holds the margin in pixels, so it is converted back; 200 twips are 10 points.
    QCOMPARE(pixelsToTwips(document.lastBlock().blockFormat().bottomMargin()), 200);
}

void TestRtfReader::libreOfficeLists() {
    const ReadDocument read = readRtf(fixture(u"letter-libreoffice.rtf"_s));
    QVERIFY(read.result.ok);
    const QTextDocument& document = *read.document;
    QTextList* chapters = blockWith(document, u"Chapter One"_s).textList();
    QVERIFY(chapters);
    QCOMPARE(chapters->count(), 3);
    QCOMPARE(blockWith(document, u"Chapter Three"_s).textList(), chapters);
    QCOMPARE(chapters->format().intProperty(ListNumbering), int(Numbering::Arabic));
    QCOMPARE(chapters->format().intProperty(ListNumberingStyle), int(NumberingStyle::Period));
    const Indents indents = indentsOf(blockWith(document, u"Chapter Two"_s).blockFormat());
    // The first line's indent is 709 less the offset, so 426, and the two values together give 709
    // again.
    QCOMPARE(indents.firstIndent, 709 - 283);
    QCOMPARE(indents.offset, 283);

    QTextList* enclosures = blockWith(document, u"synopsis"_s).textList();
    QVERIFY(enclosures);
    QVERIFY(enclosures != chapters);
    QCOMPARE(enclosures->count(), 2);
    QCOMPARE(enclosures->format().intProperty(ListNumbering), int(Numbering::Bullet));
    // The closing comes outside both lists and must not have been drawn into one.
    QVERIFY(!blockWith(document, u"Yours sincerely"_s).textList());

    QVERIFY(formatAt(document, u"Mr Penrose"_s).fontWeight() == QFont::Bold);
    QVERIFY(formatAt(document, u"fourth"_s).fontItalic());
    QCOMPARE(formatAt(document, u"Salt Road"_s).intProperty(UnderlineKind), int(Underline::Single));
    QCOMPARE(formatAt(document, u"sincerely"_s).foreground().color(), QColor(0, 0, 255));
    QCOMPARE(formatAt(document, u"Dear"_s).fontFamilies().toStringList(),
             QStringList{u"Liberation Serif"_s});
}

// Reads a document with links, lists, a table, a footnote and comments. In the expected list each
// table cell is a paragraph of its own: "Dusk", "18:42", "Dawn" and "06:05".
void TestRtfReader::wordDocument() {
    const ReadDocument read = readRtf(fixture(u"word-story.rtf"_s));
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    const QTextDocument& document = *read.document;
    // Header, footer, theme and field codes stay out of the body; the
    // footnote and its number are kept where they stood, as object
    // characters; the table reads as tab-separated rows.
    QCOMPARE(paragraphs(document),
             (QStringList{
                 u"The Lighthouse"_s,
                 u"The keeper’s log was never late.\uFFFC\uFFFC See the records."_s,
                 u"oil for the lamp"_s,
                 u"wicks and matches"_s,
                 u"first watch"_s,
                 u"Dusk"_s,
                 u"18:42"_s,
                 u"Dawn"_s,
                 u"06:05"_s,
                 // Bookmarks, a comment's range and the
                 // comment itself.
                 u"\uFFFCSigned, Стань\uFFFC\uFFFC — the keeper"
                 u"\uFFFC\uFFFC\uFFFC\uFFFC\uFFFC"_s,
             }));

    const QTextBlock title = document.begin();
    QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // 240 twips are 12 points, converted back from the pixels that the block format holds.
    QCOMPARE(pixelsToTwips(title.blockFormat().topMargin()), 240);
    const QTextCharFormat titleFormat = formatAt(document, u"Lighthouse"_s);
    QCOMPARE(titleFormat.fontWeight(), int(QFont::Bold));
    QCOMPARE(titleFormat.fontPointSize(), 16.0);
    QCOMPARE(titleFormat.foreground().color(), QColor(192, 0, 0));

    const QTextBlock body = title.next();
    QCOMPARE(body.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    QCOMPARE(indentsOf(body.blockFormat()).firstIndent, 284);
    QCOMPARE(formatAt(document, u"log"_s).fontFamilies().toStringList(),
             QStringList{u"Times New Roman"_s});
    QCOMPARE(formatAt(document, u"log"_s).fontPointSize(), 11.0);
    QVERIFY(formatAt(document, u"never"_s).fontItalic());
    // The link's target is not part of the text but a property of the characters in the field's
    // result.
    const QTextCharFormat link = formatAt(document, u"records"_s);
    QCOMPARE(link.anchorHref(), u"https://example.org/keepers"_s);
    QCOMPARE(link.foreground().color(), QColor(5, 99, 193));

    QTextList* bullets = blockWith(document, u"oil for"_s).textList();
    QVERIFY(bullets);
    QCOMPARE(blockWith(document, u"wicks"_s).textList(), bullets);
    QCOMPARE(bullets->format().intProperty(ListNumbering), int(Numbering::Bullet));
    QCOMPARE(formatAt(document, u"matches"_s).fontWeight(), int(QFont::Bold));
    QTextList* watches = blockWith(document, u"first watch"_s).textList();
    // The null check comes first, since a missing list would also differ from the bullets and so
    // pass the comparison alone.
    QVERIFY(watches && watches != bullets);
    QCOMPARE(watches->format().intProperty(ListNumbering), int(Numbering::LowerRoman));
    QCOMPARE(watches->format().intProperty(ListNumberingStyle), int(NumberingStyle::Paren));
    // A table cell after the lists must not stay in the last one.
    QVERIFY(!blockWith(document, u"Dusk"_s).textList());
}

// Two things are laid down for each row: whether the read counts as ok, and which text must be
// there regardless. An empty readable is contained in any text, so such rows check just the flag
// and the error message.
void TestRtfReader::malformed_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("readable"); // text that must be in the document

    QTest::newRow("empty") << QByteArray() << false << QString();
    QTest::newRow("rtf header only") << QByteArray("{\\rtf") << false << QString();
    QTest::newRow("truncated after text")
        << QByteArray("{\\rtf1 Hello {\\b world") << false << u"Hello world"_s;
    QTest::newRow("truncated in the font table")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << false << QString();
    QTest::newRow("missing closing braces")
        << QByteArray("{\\rtf1 one\\par two\\par{{{") << false << u"two"_s;
    // The first brace closes the document and the surplus ones make the read fail, while plain
    // text after the end, as in the next row, is ignored.
    QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 one}}}") << false << u"one"_s;
    QTest::newRow("text after the document")
        << QByteArray("{\\rtf1 one} trailing") << true << u"one"_s;
    // The groups are never closed, so the read is not ok, yet the text inside them has to arrive.
    QTest::newRow("100000 nested groups")
        << QByteArray("{\\rtf1 start") + QByteArray(100000, '{') + "deep" << false
        << u"startdeep"_s;
    // The text " after" is in the outer group, so it is read as such just when the closing braces
    // are counted back exactly, however deep the nesting was.
    QTest::newRow("a million nested groups closed again")
        << QByteArray("{\\rtf1 start") + nestedGroups(1000000, "deep") + " after}" << true
        << u"startdeep after"_s;
    QTest::newRow("deep nesting within the limit")
        << QByteArray("{\\rtf1 start") + QByteArray(900, '{') + "deep" + QByteArray(900, '}') + "}"
        << true << u"startdeep"_s;
    QTest::newRow("deep groups closed again")
        << QByteArray("{\\rtf1 start") + QByteArray(5000, '{') + "deep" + QByteArray(5000, '}') +
               " after}"
        << true << u"startdeep after"_s;
    // Values beyond 32 bits must not upset the read. 4294967296 is 2 to the power 32 and would
    // wrap to 0, and -2147483648 has no positive counterpart in a 32-bit int, so negating it would
    // overflow.
    QTest::newRow("huge numbers")
        << QByteArray(
               "{\\rtf1\\fs99999999999999999999\\li-99999999999999\\f99999999999 big\\cf4294967296 "
               "x\\sl-2147483648\\slmult0 y}")
        << true << u"bigxy"_s;
    // The length claims far more bytes than there are. The closing brace is taken as data too, so
    // the document is never closed and the read is not ok.
    QTest::newRow("bin with huge length")
        << QByteArray("{\\rtf1 before\\bin2147483647 abc}") << false << u"before"_s;
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << true << u"ab"_s;
    // Without a number there is no character to insert and so no fallback to skip; skipping one
    // would lose the b.
    QTest::newRow("u without number") << QByteArray("{\\rtf1 a\\u b}") << true << u"ab"_s;
    // Numbers that fit no 16-bit unit give U+FFFD, and their question marks are still skipped as
    // fallback.
    QTest::newRow("u out of range")
        << QByteArray("{\\rtf1 a\\u99999999999?b\\u-99999?c}") << true << u"a\uFFFDb\uFFFDc"_s;
    // The skip swallows the rest of the letters but not the closing brace, so the document still
    // ends properly and the read is ok.
    QTest::newRow("uc huge") << QByteArray(
                                    "{\\rtf1\\uc2147483647 a\\u1057 bcdefghijklmnopqrstuvwxyz}")
                             << true << u"aС"_s;
    QTest::newRow("hex truncated") << QByteArray("{\\rtf1 ab\\'4") << false << u"ab"_s;
    QTest::newRow("truncated after a high surrogate")
        << QByteArray("{\\rtf1 ab\\uc0\\u55357\\uc1") << false << u"ab\uFFFD"_s;
    // Without two hex digits the escape yields nothing, and the letters after it are read as text.
    QTest::newRow("hex not hex") << QByteArray("{\\rtf1 a\\'zzb}") << true << u"azzb"_s;
    QTest::newRow("lone backslash") << QByteArray("\\") << false << QString();
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << false << u"a"_s;
    QTest::newRow("NUL bytes") << bytes("{\\rtf1 a\0b\\'00c\\u0?d}") << true << u"abcd"_s;
    QTest::newRow("binary garbage")
        << bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe{}\\\\\\") << false << QString();
    QTest::newRow("garbage inside rtf")
        << QByteArray("{\\rtf1 ok \x01\x02\xff\xfe\\\x80\\\xff{\\\x01} end}") << true << u"end"_s;
    // Turns the document's own group into a font table, so its content is not body text, but the
    // braces match and the read is ok.
    QTest::newRow("destination word at the top level")
        << QByteArray("{\\rtf1\\fonttbl\\f0 Arial; text}") << true << QString();
    QTest::newRow("control word 10000 letters long")
        << QByteArray("{\\rtf1 a\\") + QByteArray(10000, 'x') + " b}" << true << u"ab"_s;
    QTest::newRow("many tab stops")
        << QByteArray("{\\rtf1") + QByteArray("\\tx100").repeated(10000) + " t\\par}" << true
        << u"t"_s;
    // Several faults at once: a level outside any \list, a level text whose length byte exceeds
    // its content, an override without a list and \ilvl9, where levels run from 0 to 8. The item's
    // text must survive them.
    QTest::newRow("list table without lists")
        << QByteArray("{\\rtf1{\\*\\listtable{\\listlevel\\levelnfc0{\\leveltext\\'99;}}}"
                      "{\\*\\listoverridetable{\\listoverride\\ls1}}\\ls1\\ilvl9 item\\par}")
        << true << u"item"_s;
    // The length byte claims 255 characters and little follows, so the level text must be limited
    // to what is there.
    QTest::newRow("level text with a huge length")
        << QByteArray(
               "{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'ff\\'00;}}\\listid1}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\ls1 item\\par}")
        << true << u"item"_s;
    // The first field has a result without an instruction, the second a HYPERLINK with neither
    // target nor result.
    QTest::newRow("field without instruction")
        << QByteArray("{\\rtf1{\\field{\\fldrslt shown}}{\\field{\\*\\fldinst HYPERLINK}}}") << true
        << u"shown"_s;
}

void TestRtfReader::malformed() {
    QFETCH(QByteArray, rtf);
    QFETCH(bool, ok);
    QFETCH(QString, readable);
    const ReadDocument read = readRtf(rtf);
    QCOMPARE(read.result.ok, ok);
    // The error message must be empty exactly when the read is ok, so callers may go by either.
    QCOMPARE(read.result.error.isEmpty(), ok);
    // The document is examined after failed reads as well, since text read before the damage must
    // be kept. The message is cut to 200 characters because some rows could produce very long
    // text.
    QVERIFY2(read.document->toPlainText().contains(readable),
             qPrintable(read.document->toPlainText().left(200)));
}

// The .moc file included below has to come after the class, since it defines the meta-object code
// of a class declared in this source file.
QUILLSTONE_TEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
