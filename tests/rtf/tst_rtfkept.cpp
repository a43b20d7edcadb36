// What the editor cannot show but must not lose: footnotes, pictures,
// objects, comments, bookmarks, hidden text, and the document's headers,
// footers, information and page setup. Read, written and read again, each
// comes back byte for byte where it stood.

#include "ReadRtf.h"
#include "richedit/rtf/NoteNumbers.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfRoundTrip.h"
#include "richedit/rtf/RtfWriter.h"
#include "TestMain.h"

#include <QBuffer>
#include <QImage>
#include <QStandardPaths>
#include <QTest>
#include <QTextCursor>
#include <QTextFragment>

using namespace Qt::StringLiterals;
using RtfKept::Kind;

namespace {

// Wraps body in the least a file needs: code page 1252, one font and a closing \par. That last
// \par ends the body's paragraph and adds no empty one to the expected text.
QByteArray document(const QByteArray& body) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}" + body + "\\par}";
}

// A small picture as a writer stores it: PNG bytes in hex.
QByteArray pngHex(int width, int height) {
    // Qt encodes a real image here, so the hex decodes again to width by height pixels, which
    // notesAndPicturesSayWhatTheyShow compares.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

// One kept item as the document stores it. The whole format stays beside the RTF because the text
// and the size of an item are further properties on it.
struct Kept {
    Kind kind;
    QByteArray rtf;
    QTextCharFormat format;
};

// The kept items of a document in text order.
QList<Kept> keptIn(const QTextDocument& document) {
    QList<Kept> kept;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!RtfKept::isKept(format))
                continue;
            // Neighbouring characters with equal formats share one fragment, so a fragment may
            // hold several kept items. Counting characters gives two entries for two identical
            // groups side by side, where counting fragments would give one.
            for (int i = 0; i < it.fragment().length(); ++i)
                kept.append({RtfKept::kindOf(format),
                             format.property(RtfKept::RtfProperty).toByteArray(), format});
        }
    }
    return kept;
}

// Plain ints match the QList<int> column of the data table, so the found kinds can be compared
// with the fetched ones directly.
QList<int> kindsOf(const QList<Kept>& kept) {
    QList<int> kinds;
    for (const Kept& item : kept)
        kinds.append(int(item.kind));
    return kinds;
}

} // namespace

// QTest runs the private slots, and a slot ending in _data fills the table for the slot named
// without that ending. The check that recurs is to read the written RTF and write it once more:
// equal bytes show that the second pass neither lost nor added anything.
class TestRtfKept : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode moves the standard paths to separate locations, so a run does not touch the user's
    // own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void keptItemsComeBackWhereTheyStood_data();
    void keptItemsComeBackWhereTheyStood();
    void theDocumentKeepsItsHeadersAndPageSetup();
    void aPasteKeepsNoneOfTheDocumentsOwnGroups();
    void eachSectionKeepsItsOwnSetupAndHeaders_data();
    void eachSectionKeepsItsOwnSetupAndHeaders();
    void pictureBulletsKeepTheirPictures();
    void notesAreNumberedAsTheDocumentSays_data();
    void notesAreNumberedAsTheDocumentSays();
    void damagedGroupsReadBackAsRead_data();
    void damagedGroupsReadBackAsRead();
    void notesAndPicturesSayWhatTheyShow_data();
    void notesAndPicturesSayWhatTheyShow();
    void aKeptGroupCutOffByTheEndOfTheFileLosesNoText();
    void aGroupPastTheKeptDepthLeavesLaterOnesWhole();
};

void TestRtfKept::keptItemsComeBackWhereTheyStood_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");             // the visible text, kept items as U+FFFC
    QTest::addColumn<QList<int>>("kinds");         // the kept items in text order
    QTest::addColumn<QList<QByteArray>>("groups"); // bytes the written RTF holds as they came

    const auto kinds = [](std::initializer_list<Kind> list) {
        QList<int> result;
        for (Kind kind : list)
            result.append(int(kind));
        return result;
    };
    const QByteArray note = R"({\*\footnote\pard\plain{\super\chftn} The keeper\'92s note.})";
    // Inside the note \chftn is followed by a brace, so the pattern "\chftn " with its space
    // matches only the mark in the text, which the writer ends with a space. Without that space
    // the pattern would be found twice.
    QTest::newRow("a footnote and its number")
        << QByteArray(R"(Late.{\super\chftn})" + note + " More.") << u"Late.\uFFFC\uFFFC More."_s
        << kinds({Kind::FootnoteMark, Kind::Footnote}) << QList<QByteArray>{note, "\\chftn "};
    // The goal sizes are in twips, 15 to a pixel at 96 dpi: 4 by 3 pixels make 60 by 45.
    const QByteArray png =
        "{\\pict\\pngblip\\picw4\\pich3\\picwgoal60\\pichgoal45 " + pngHex(4, 3) + "}";
    QTest::newRow("a PNG picture") << QByteArray("a" + png + "b") << u"a\uFFFCb"_s
                                   << kinds({Kind::Picture}) << QList<QByteArray>{png};
    // Each wrapper is kept whole as an item of its own, so the two groups give two U+FFFC although
    // they stand for one picture. The nested \picprop group has to come back with the first.
    const QByteArray shape =
        R"({\*\shppict{\pict{\*\picprop\shplid1025}\jpegblip\picw2\pich2 ffd8ffe0}})";
    const QByteArray older = R"({\nonshppict{\pict\wmetafile8\picw10\pich10 0100090000}})";
    QTest::newRow("a picture for new readers and for old")
        << QByteArray(shape + older) << u"\uFFFC\uFFFC"_s
        << kinds({Kind::Picture, Kind::PictureFallback}) << QList<QByteArray>{shape, older};
    const QByteArray binary = "{\\pict\\pngblip\\bin6 {}\\{}\\}";
    QTest::newRow("picture data with braces in it")
        << QByteArray("x" + binary + "y") << u"x\uFFFCy"_s << kinds({Kind::Picture})
        << QList<QByteArray>{binary};
    // The picture inside \result belongs to the object's group, so a single Object item is
    // expected and no Picture next to it.
    const QByteArray object =
        R"({\object\objemb\objw1440\objh720{\*\objclass Equation.3}{\*\objdata 01050000}{\result{\pict\wmetafile8 0100}}})";
    QTest::newRow("an embedded object") << QByteArray("see " + object) << u"see \uFFFC"_s
                                        << kinds({Kind::Object}) << QList<QByteArray>{object};
    const QByteArray comment =
        R"({\*\atnid AW}{\*\atnauthor A. Writer}\chatn {\*\annotation{\*\atnref 1}\pard A note.})";
    // Six items in file order: the range start, then after the word the range end, the id, the
    // author, \chatn and the annotation itself. The space after \chatn only ends the control word,
    // so it is not part of the text.
    QTest::newRow("a comment over a range")
        << QByteArray(R"({\*\atrfstart 1}signed{\*\atrfend 1})" + comment)
        << u"\uFFFCsigned\uFFFC\uFFFC\uFFFC\uFFFC\uFFFC"_s
        << kinds({Kind::Marker, Kind::Marker, Kind::Marker, Kind::Marker, Kind::Marker,
                  Kind::Comment})
        << QList<QByteArray>{"{\\*\\atrfstart 1}", "{\\*\\atrfend 1}",
                             "{\\*\\atnid AW}",    "{\\*\\atnauthor A. Writer}",
                             "\\chatn ",           R"({\*\annotation{\*\atnref 1}\pard A note.})"};
    QTest::newRow("a bookmark")
        << QByteArray(R"({\*\bkmkstart chapter_one}Chapter One{\*\bkmkend chapter_one})")
        << u"\uFFFCChapter One\uFFFC"_s << kinds({Kind::Marker, Kind::Marker})
        << QList<QByteArray>{"{\\*\\bkmkstart chapter_one}", "{\\*\\bkmkend chapter_one}"};
    // A field's result stays ordinary text, so there is no U+FFFC and the list of kinds is empty.
    // The pattern stops after the instruction, which leaves open how the writer puts the formatted
    // result.
    const QByteArray page = R"({\*\fldinst { PAGE \\* MERGEFORMAT }})";
    QTest::newRow("a field shown by its result")
        << QByteArray(R"(Page {\field{\*\fldinst { PAGE \\* MERGEFORMAT }}{\fldrslt {\b 7}}} of 9)")
        << u"Page 7 of 9"_s << QList<int>() << QList<QByteArray>{"{\\field" + page};
    // Hidden text comes back as a group however it was switched on: \v more\v0 has no braces of
    // its own and is written as {\v more}. The space after \v0 ends the word and does not show
    // before the c.
    QTest::newRow("hidden text, in a group and switched on and off")
        << QByteArray(R"(a{\v secret words}b\v more\v0 c)") << u"a\uFFFCb\uFFFCc"_s
        << kinds({Kind::Hidden, Kind::Hidden})
        << QList<QByteArray>{"{\\v secret words}", "{\\v more}"};
}

void TestRtfKept::keptItemsComeBackWhereTheyStood() {
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<QByteArray>, groups);

    const ReadDocument read = readRtf(document(body));
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    QCOMPARE(read.document->toPlainText(), text);
    QCOMPARE(kindsOf(keptIn(*read.document)), kinds);

    const QByteArray written = RtfWriter::write(*read.document);
    // Exactly one occurrence is required: none means the group was lost or altered, two that it
    // was written twice.
    for (const QByteArray& group : std::as_const(groups))
        QVERIFY2(written.count(group) == 1, group.constData());

    // Read again and written again, nothing moves and nothing changes.
    const ReadDocument again = readRtf(written);
    QCOMPARE(again.document->toPlainText(), text);
    const QList<Kept> before = keptIn(*read.document);
    const QList<Kept> after = keptIn(*again.document);
    QCOMPARE(kindsOf(after), kinds);
    // Both lists have matched kinds by now, so they are equally long and at(i) stays in range for
    // after.
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(after.at(i).rtf, before.at(i).rtf);
    QCOMPARE(RtfWriter::write(*again.document), written);
}

void TestRtfKept::theDocumentKeepsItsHeadersAndPageSetup() {
    // The field inside the footer must stay raw with the rest of its group, unlike a field in the
    // body, whose result becomes text.
    const QByteArray info = R"({\info{\title The Lighthouse}{\author A. Writer}})";
    const QByteArray header = R"({\header\pard\qr Chapter One\par})";
    const QByteArray footer = R"({\footerf\pard\qc {\field{\*\fldinst PAGE}{\fldrslt 1}}\par})";
    const ReadDocument read = readRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + info +
                                      "\\paperw11906\\paperh16838\\margl1440\\margr1800" + header +
                                      footer + "\\pard Body text.\\par}");
    QVERIFY(read.result.ok);
    // Neither the title nor the header and footer text may leak into the body.
    QCOMPARE(read.document->toPlainText(), u"Body text."_s);

    const QByteArray written = RtfWriter::write(*read.document);
    // The page setup words have no space after them in the input; the writer adds one. Searching
    // with that space also keeps a word from matching the start of a longer number.
    for (const QByteArray& kept :
         {info, header, footer, QByteArray("\\paperw11906 "), QByteArray("\\paperh16838 "),
          QByteArray("\\margl1440 "), QByteArray("\\margr1800 ")})
        QVERIFY2(written.count(kept) == 1, kept.constData());
    // They stand before the text, where readers look for them.
    QVERIFY(written.indexOf(header) < written.indexOf("Body text."));
    QCOMPARE(RtfWriter::write(*readRtf(written).document), written);
}

void TestRtfKept::eachSectionKeepsItsOwnSetupAndHeaders_data() {
    // second is what follows the section break, and text is the string that marks its start in the
    // written RTF. For a table that is \trowd, since the section's words must come before the row
    // definition and not inside the table.
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("paragraph") << QByteArray(R"(\pard Two\par)") << QByteArray("Two");
    QTest::newRow("table") << QByteArray(R"(\trowd\cellx2000\pard\intbl Cell\cell\row\pard\par)")
                           << QByteArray("\\trowd");
}

// A document in sections keeps each one's page setup, columns and headers,
// in order, where its section starts; only the first section's stand before
// the text.
void TestRtfKept::eachSectionKeepsItsOwnSetupAndHeaders() {
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, text);
    const QByteArray firstHeader = R"({\header\pard First header\par})";
    // The break is searched for as one string, from \sect to the end of the header group, so its
    // words must come back in this order with these spaces and nothing between them.
    const QByteArray sectionBreak =
        R"(\sect \sectd \sbknone \cols2 \pgwsxn11906 {\headerr\pard Second header\par})";
    const ReadDocument read =
        readRtf(R"({\rtf1\ansi)" + firstHeader + R"(\pard One\par)" + sectionBreak + second + "}");
    QVERIFY(read.result.ok);
    const QByteArray written = RtfWriter::write(*read.document);
    QCOMPARE(written.count(firstHeader), 1);
    QCOMPARE(written.count(sectionBreak), 1);
    // The order is the point: first header, first text, break, second text. A break written before
    // "One" would give the first section the second one's columns and header.
    QVERIFY2(written.indexOf(firstHeader) < written.indexOf("One") &&
                 written.indexOf("One") < written.indexOf(sectionBreak) &&
                 written.indexOf(sectionBreak) < written.indexOf(text),
             written.constData());
    // A continuous section (\sbknone) starts no new page.
    QVERIFY(!written.contains("\\page"));
    QCOMPARE(RtfWriter::write(*readRtf(written).document), written);
}

// Word's picture bullets: the pictures stand in the list table, and each
// list level names the one it shows.
void TestRtfKept::pictureBulletsKeepTheirPictures() {
    const QByteArray pictures =
        R"({\*\listpicture{\pict\pngblip\picw10\pich10 89504e47}{\pict\pngblip\picw12\pich12 89504e47}})";
    const QByteArray rtf =
        R"({\rtf1\ansi{\*\listtable)" + pictures +
        R"({\list\listtemplateid1{\listlevel\levelnfc23\levelstartat1\levelpicture1{\leveltext\'01\u-3913 ?;}{\levelnumbers;}}\listid7}})"
        R"({\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}})"
        R"(\pard\ls1 one\par\pard\ls1 two\par})";
    const ReadDocument read = readRtf(rtf);
    QVERIFY(read.result.ok);
    // The paragraph must have become part of a real list; kept pictures alone would not show that
    // the list was understood.
    QVERIFY(blockWith(*read.document, u"two"_s).textList());
    const QByteArray written = RtfWriter::write(*read.document);
    const qsizetype table = written.indexOf("{\\*\\listtable");
    // The pictures must stand after the opening of the list table and before the level that refers
    // to them, which the next check adds.
    QVERIFY2(table >= 0 && written.indexOf(pictures) > table, written.constData());
    QVERIFY2(written.indexOf("\\levelpicture1") > written.indexOf(pictures), written.constData());
    QCOMPARE(RtfWriter::write(*readRtf(written).document), written);
}

void TestRtfKept::notesAreNumberedAsTheDocumentSays_data() {
    QTest::addColumn<QByteArray>("setup");
    // The marks are in text order: footnote, endnote, footnote, endnote. The first and third
    // entries therefore form one sequence, the second and fourth the other.
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("no words: both in digits, each its own sequence")
        << QByteArray() << QStringList{u"1"_s, u"1"_s, u"2"_s, u"2"_s};
    QTest::newRow("Word's endnotes in roman")
        << QByteArray(R"(\ftnnar\aftnnrlc )") << QStringList{u"1"_s, u"i"_s, u"2"_s, u"ii"_s};
    // \ftnstart3 moves only the footnotes: they begin at the third letter and give c and d, while
    // the endnotes still begin at the first and give A and B.
    QTest::newRow("letters, and a start") << QByteArray(R"(\ftnnalc\ftnstart3\aftnnauc )")
                                          << QStringList{u"c"_s, u"A"_s, u"d"_s, u"B"_s};
    // Only the footnotes are given a format here, so the endnotes keep to digits beside the
    // symbols.
    QTest::newRow("symbols") << QByteArray(R"(\ftnnchi )")
                             << QStringList{u"*"_s, u"1"_s, u"\u2020"_s, u"2"_s};
}

// Footnotes and endnotes are numbered apart, each in the format the
// document gives it, as Word and LibreOffice show them.
void TestRtfKept::notesAreNumberedAsTheDocumentSays() {
    QFETCH(QByteArray, setup);
    QFETCH(QStringList, marks);
    const QByteArray foot = R"({\super\chftn}{\*\footnote\pard{\super\chftn} A footnote.})";
    // \ftnalt is all that makes this an endnote; the group is otherwise built like the footnote's.
    const QByteArray end = R"({\super\chftn}{\*\footnote\ftnalt\pard{\super\chftn} An endnote.})";
    const ReadDocument read = readRtf(R"({\rtf1\ansi)" + setup + R"(\pard One)" + foot + " two" +
                                      end + " three" + foot + " four" + end + R"(\par})");
    QVERIFY(read.result.ok);
    QStringList shown;
    // Each note also holds a \chftn inside its kept group. Those are not listed: four notes give
    // four marks, the ones in the text.
    for (const NoteNumbers::Mark& mark : NoteNumbers::marks(*read.document))
        shown.append(mark.text);
    QCOMPARE(shown, marks);
    // The words that say so are written back.
    QStringList again;
    for (const NoteNumbers::Mark& mark :
         NoteNumbers::marks(*readRtf(RtfWriter::write(*read.document)).document))
        again.append(mark.text);
    QCOMPARE(again, marks);
}

void TestRtfKept::damagedGroupsReadBackAsRead_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("text before a kept word")
        << QByteArray(R"({\rtf1\ansi{,\info{\title Play}}\pard Body\par})");
    QTest::newRow("a space before a kept word")
        << QByteArray(R"({\rtf1\ansi\pard r{ \footnote\pard A note.} more\par})");
    // The asterisk has no backslash, so it is text and not the \* that marks an optional group;
    // letters stand before \fldinst as well.
    QTest::newRow("text before a field instruction")
        << QByteArray(R"({\rtf1\ansi\pard fse{rch\rtl*\fldinst { PAGE }}{\fldrslt 1}\par})");
    // A ] stands where the brace closing \f0 would be, so everything after it is one level deeper:
    // the body line still lies inside the font table, and the file ends with its outermost group
    // open.
    QTest::newRow("a font table in a kept group")
        << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0 Times;]{\f1\fcharset2 Symbol;}{\info x}})"
                      R"(\f1\pard table.\par})");
}

// A save reads back what it wrote and refuses when the text differs; groups
// that are not what their words say must not come back twice or change the
// text around them.
void TestRtfKept::damagedGroupsReadBackAsRead() {
    QFETCH(QByteArray, rtf);
    // Whether the read succeeded is not checked, since damaged input may fail. What counts is that
    // the document it left behind survives a write and a read.
    const ReadDocument read = readRtf(rtf);
    const QByteArray written = RtfWriter::write(*read.document);
    QCOMPARE(RtfRoundTrip::textReadFrom(written), RtfRoundTrip::comparableText(*read.document));
}

// Headers and the like of what is pasted do not replace the document's own.
void TestRtfKept::aPasteKeepsNoneOfTheDocumentsOwnGroups() {
    QTextDocument target;
    QTextCursor cursor(&target);
    // insertText leaves the cursor behind the new text, so the read below inserts at the end of a
    // document that already has content.
    cursor.insertText(u"Existing text. "_s);
    RtfReader::read(R"({\rtf1\ansi{\header\pard Pasted header\par}\paperw5000 pasted})", cursor);
    QCOMPARE(target.toPlainText(), u"Existing text. pasted"_s);
    // The property must be wholly empty, which covers the page width in the pasted RTF as well as
    // its header.
    QVERIFY(target.property(RtfKept::DocumentRtf).toByteArray().isEmpty());
    QVERIFY(!RtfWriter::write(target).contains("Pasted header"));
}

void TestRtfKept::notesAndPicturesSayWhatTheyShow_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("image"); // 0 x 0: none drawn from the data
    QTest::addColumn<QSizeF>("twips");

    // The note's number and the field's instruction drop out while the field's result stays. The
    // space after \par only ends the control word, so the one in "and more" stands for the
    // paragraph break.
    QTest::newRow("a footnote's text, without its number or fields")
        << QByteArray(
               R"({\*\footnote\pard{\super\chftn} See {\field{\*\fldinst PAGE}{\fldrslt page 4}}, and\par more.})")
        << u"See page 4, and more."_s << QSize(0, 0) << QSizeF();
    QTest::newRow("a comment's text, not its author")
        << QByteArray(R"({\*\annotation{\*\atnref 1}{\*\atnauthor Jo}\pard Check the date.})")
        << u"Check the date."_s << QSize(0, 0) << QSizeF();
    QTest::newRow("a PNG at its goal size")
        << QByteArray("{\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450 " + pngHex(4, 3) +
                      "}")
        << QString() << QSize(4, 3) << QSizeF(600, 450);
    // The scales are percentages of the goal size: 600 at 50 is 300, and 450 at 200 is 900. The
    // pixel size stays 4 by 3, because scaling does not touch the data.
    QTest::newRow("a PNG scaled")
        << QByteArray("{\\pict\\pngblip\\picwgoal600\\pichgoal450\\picscalex50\\picscaley200 " +
                      pngHex(4, 3) + "}")
        << QString() << QSize(4, 3) << QSizeF(300, 900);
    // With no goal given the pixels decide, at 15 twips each: 8 by 2 becomes 120 by 30.
    QTest::newRow("a PNG without a goal takes its own size")
        << QByteArray("{\\pict\\pngblip " + pngHex(8, 2) + "}") << QString() << QSize(8, 2)
        << QSizeF(120, 30);
    // A metafile gives \picw and \pich in hundredths of a millimetre: 2540 is one inch, or 1440
    // twips, and 1270 is half of that. No image is decoded from it, so the image size is 0 by 0.
    QTest::newRow("a metafile is a box of its size")
        << QByteArray(R"({\pict\wmetafile8\picw2540\pich1270 0100090000})") << QString()
        << QSize(0, 0) << QSizeF(1440, 720);
}

void TestRtfKept::notesAndPicturesSayWhatTheyShow() {
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QSize, image);
    QFETCH(QSizeF, twips);

    const ReadDocument read = readRtf(document(body));
    const QList<Kept> kept = keptIn(*read.document);
    // This must come before first(), which needs a list that is not empty.
    QCOMPARE(kept.size(), 1);
    const QTextCharFormat& format = kept.first().format;
    QCOMPARE(format.stringProperty(RtfKept::TextProperty), text);
    // The pixel size comes from decoding the stored RTF, the size in twips from a property on the
    // format. In the note rows an absent or invalid size property compares equal to the default
    // QSizeF().
    QCOMPARE(RtfKept::pictureImage(kept.first().rtf).size(), image);
    QCOMPARE(format.property(RtfKept::SizeProperty).toSizeF(), twips);
}

void TestRtfKept::aKeptGroupCutOffByTheEndOfTheFileLosesNoText() {
    const ReadDocument read =
        readRtf(R"({\rtf1\ansi Before the note.{\*\footnote\pard The note that never)");
    // The file ends with the footnote and the outer group still open, so the read reports failure.
    // The text before the note stands all the same, with neither a U+FFFC nor the note's half-read
    // words behind it.
    QVERIFY(!read.result.ok);
    QCOMPARE(read.document->toPlainText(), u"Before the note."_s);
}

// Past the depth the reader keeps a state for, a footnote is passed over;
// the groups after the deep ones are kept as they came all the same.
void TestRtfKept::aGroupPastTheKeptDepthLeavesLaterOnesWhole() {
    const QByteArray note = R"({\*\footnote\pard Kept.})";
    // The braces at the skipped depth must still be counted. Were one missed, "after" would be
    // read at the wrong level and the bytes kept for the last footnote could start or end in the
    // wrong place.
    const QByteArray rtf = "{\\rtf1\\ansi " + QByteArray(1200, '{') + "deep{\\*\\footnote lost}" +
                           QByteArray(1200, '}') + "after" + note + " end\\par}";
    const ReadDocument read = readRtf(rtf);
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    // "deep" comes through as text, since only the footnote beside it is dropped, and that leaves
    // no U+FFFC. The single one here belongs to the later note.
    QCOMPARE(read.document->toPlainText(), u"deepafter\uFFFC end"_s);
    const QList<Kept> kept = keptIn(*read.document);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().rtf, note);
}

QUILLSTONE_TEST_MAIN(TestRtfKept)
#include "tst_rtfkept.moc"
