/*
 * Turns a QTextDocument into lines of plain text that tests can compare, so that a change in
 * layout, looks, tables or headers shows as a differing line. The describe function walks the root
 * frame in document order, sending tables to describeTable and loose blocks to paragraphOf, then
 * adds the header and footer paragraphs and one line of page measures. Cell padding, borders and
 * backgrounds come separately from cellLooksOf, and notes from notesOf. The remaining functions
 * supply input: RTF test rows, small pictures, a text with notes, and readRtf to load such bytes
 * into a document. The helpers append to a list their caller owns, so the order of calls is the
 * order of the lines.
 */
#include "OfficeDescription.h"

#include "converters/office/OfficeFields.h"
#include "converters/office/OfficeHeaders.h"
#include "converters/office/OfficeNotes.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace OfficeDescription {
namespace {

// The field whose result the text is, by its instruction; nothing for text.
QStringList fieldOf(const QTextCharFormat& format) {
    // Returned as a list so that a run outside a field adds no entry at all, where an empty string
    // would leave a stray comma. Blanks are trimmed and collapsed, so instructions that differ in
    // spacing alone read the same.
    const QByteArray field = format.property(RtfKept::FieldProperty).toByteArray();
    if (field.isEmpty())
        return {};
    return {u"field="_s + OfficeFields::instructionOf(field).simplified()};
}

// A picture by its kind, the size it is shown at and a digest of its bytes,
// so that one that comes back resized or re-encoded shows.
QString pictureOf(const QTextCharFormat& format) {
    const QByteArray rtf = format.property(RtfKept::RtfProperty).toByteArray();
    // When no picture can be read from the kept RTF, the kind is written as "other" and the digest
    // stays empty; such pictures are told apart by their size alone.
    const std::optional<RtfKept::PictureData> picture = RtfKept::pictureData(rtf);
    const QSizeF twips = format.property(RtfKept::SizeProperty).toSizeF();
    // Sizes are rounded to whole twips, so fractions left by unit conversion do not count as a
    // change. Eight hex digits of the digest are enough to notice altered bytes.
    return u"%1 %2x%3 %4"_s.arg(picture ? QString::fromLatin1(picture->format) : u"other"_s)
        .arg(qRound(twips.width()))
        .arg(qRound(twips.height()))
        .arg(picture ? QString::fromLatin1(
                           QCryptographicHash::hash(picture->data, QCryptographicHash::Md5)
                               .toHex()
                               .left(8))
                     : QString());
}

// Looks are gathered in a fixed order and left out when unset, so equal runs give equal text. A
// bold red run in 14-point Arial reads b,Arial,14pt,fg#ff0000.
QString looksOf(const QTextCharFormat& format) {
    // A picture shows no letters: its font is no look of it.
    if (RtfKept::isKept(format) && RtfKept::kindOf(format) == RtfKept::Kind::Picture)
        return pictureOf(format);
    QStringList looks;
    if (RtfKept::isKept(format))
        looks << u"kept%1"_s.arg(int(RtfKept::kindOf(format)))
              << format.property(RtfKept::TextProperty).toString();
    looks << fieldOf(format);
    // Any weight from DemiBold up counts as bold, so a change between two such weights does not
    // show.
    if (format.fontWeight() >= QFont::DemiBold)
        looks << u"b"_s;
    if (format.fontItalic())
        looks << u"i"_s;
    // The kind is read from the program's own property, not from Qt's underline flag, so that
    // double or words-only underlining stays distinct. A missing property reads as 0, which means
    // none.
    const int underline = format.intProperty(TextFormat::UnderlineKind);
    if (underline != 0)
        looks << u"u%1"_s.arg(underline);
    if (format.fontStrikeOut())
        looks << u"s"_s;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        looks << u"sup"_s;
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        looks << u"sub"_s;
    // The first family alone is named; fallback families after it do not affect the comparison.
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        looks << families.first();
    if (format.fontPointSize() > 0)
        looks << QString::number(format.fontPointSize()) + u"pt"_s;
    // The brush style is tested first because an unset brush still reports black, which could not
    // be told from black set on purpose.
    if (format.foreground().style() != Qt::NoBrush)
        looks << u"fg"_s + format.foreground().color().name();
    if (format.background().style() != Qt::NoBrush)
        looks << u"bg"_s + format.background().color().name();
    return looks.join(u',');
}

QString layoutOf(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    // The mask drops the vertical alignment bits, leaving the horizontal ones. Indents and margins
    // are given in twips, the unit of the RTF rows below, so \li720 can be looked for as 720.
    QString line = u"align=%1 ind=%2/%3/%4 space=%5/%6 line=%7:%8"_s
                       .arg(int(format.alignment() & Qt::AlignHorizontal_Mask))
                       .arg(indents.firstIndent)
                       .arg(indents.offset)
                       .arg(indents.rightIndent)
                       .arg(TextFormat::pixelsToTwips(format.topMargin()))
                       .arg(TextFormat::pixelsToTwips(format.bottomMargin()))
                       .arg(format.intProperty(TextFormat::LineSpacingRule))
                       .arg(format.intProperty(TextFormat::LineSpacingValue));
    for (const QTextOption::Tab& tab : format.tabPositions())
        line += u" tab%1@%2"_s.arg(int(tab.type)).arg(TextFormat::pixelsToTwips(tab.position));
    // The policy is a set of flags, so the bit is tested rather than the whole value compared. A
    // break after the paragraph is not written.
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        line += u" break"_s;
    if (const QTextList* list = block.textList()) {
        const QTextListFormat listFormat = list->format();
        // A list without a start counts as starting at 1, so an unset start and an explicit 1 read
        // the same. The number after # is the place in the list, not the label printed: in a list
        // that starts at 3 the first item ends in 3#1.
        line += u" list=%1/%2/%3#%4"_s.arg(listFormat.intProperty(TextFormat::ListNumbering))
                    .arg(listFormat.intProperty(TextFormat::ListNumberingStyle))
                    .arg(listFormat.hasProperty(TextFormat::ListNumberingStart)
                             ? listFormat.intProperty(TextFormat::ListNumberingStart)
                             : 1)
                    .arg(list->itemNumber(block) + 1);
    }
    return line;
}

// A fragment is a stretch of text in one character format, so each change of looks opens a new
// bracket. An empty paragraph still gives its layout and the bar, and so is not lost from the
// comparison.
QString paragraphOf(const QTextBlock& block) {
    QString line = layoutOf(block) + u" |"_s;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        line += u" ["_s + looksOf(fragment.charFormat()) + u"]"_s + fragment.text();
    }
    return line;
}

void describeFrame(const QTextFrame& frame, QStringList& lines);

// Writes the table's size and column widths, then each cell followed by its indented paragraphs. A
// table inside a cell is described by the same function at the point where it stands.
void describeTable(const QTextTable& table, QStringList& lines) {
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    QStringList columns;
    for (const QTextLength& width : widths)
        columns << QString::number(TextFormat::pixelsToTwips(width.rawValue()));
    lines << u"table %1x%2 columns %3"_s.arg(table.rows())
                 .arg(table.columns())
                 .arg(columns.join(u' '));
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A merged cell is returned for every position it covers, but its own row and column
            // name the top left one. With a cell at 0,1 spanning two columns, position 0,2 yields
            // column 1 again and is skipped.
            if (cell.row() != row || cell.column() != column)
                continue;
            lines << u"cell %1,%2 span %3x%4"_s.arg(row)
                         .arg(column)
                         .arg(cell.rowSpan())
                         .arg(cell.columnSpan());
            // The iterator stands either on a child frame or on a block, and currentFrame is null
            // for a block. Frames that are not tables match neither branch and are passed over.
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (const auto* inner = qobject_cast<QTextTable*>(it.currentFrame()))
                    describeTable(*inner, lines);
                else if (!it.currentFrame())
                    lines << u"  "_s + paragraphOf(it.currentBlock());
            }
        }
    }
}

void describeFrame(const QTextFrame& frame, QStringList& lines) {
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            describeTable(*table, lines);
        else if (!it.currentFrame())
            lines << paragraphOf(it.currentBlock());
    }
}

// A header's or footer's paragraphs by their alignment and their runs by
// the looks a header carries; fonts and sizes follow the program's defaults.
QString headerParagraphOf(const QTextBlock& block) {
    const TextFormat::Indents indents = TextFormat::indentsOf(block.blockFormat());
    QString line = u"align=%1 ind=%2/%3/%4"_s
                       .arg(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask))
                       .arg(indents.firstIndent)
                       .arg(indents.offset)
                       .arg(indents.rightIndent);
    for (const QTextOption::Tab& tab : block.blockFormat().tabPositions())
        line += u" tab%1@%2"_s.arg(int(tab.type)).arg(TextFormat::pixelsToTwips(tab.position));
    line += u" |"_s;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        QStringList looks;
        // Kept runs of whatever kind go through pictureOf here, unlike in looksOf, which does so
        // for pictures alone.
        if (RtfKept::isKept(format))
            looks << pictureOf(format);
        looks << fieldOf(format);
        if (format.fontWeight() >= QFont::DemiBold)
            looks << u"b"_s;
        if (format.fontItalic())
            looks << u"i"_s;
        // Underlining is a plain yes or no in headers; its kind is not told apart as it is in
        // looksOf.
        if (format.fontUnderline())
            looks << u"u"_s;
        line += u" ["_s + looks.join(u',') + u"]"_s + it.fragment().text();
    }
    return line;
}

void describeHeaders(const QTextDocument& document, QStringList& lines) {
    // Both arrays are indexed by the enum values of a part, so their order must follow those
    // enums, and a new enumerator needs a new entry here or the index runs past the end.
    static const char* const places[] = {"header", "footer"};
    static const char* const pages[] = {"all", "first", "even"};
    for (const OfficeHeaders::Part& part : OfficeHeaders::partsOf(document)) {
        const QString name = u"%1 %2"_s.arg(QString::fromLatin1(places[int(part.place)]),
                                            QString::fromLatin1(pages[int(part.pages)]));
        for (QTextBlock block = part.content->begin(); block.isValid(); block = block.next())
            lines << name + u": "_s + headerParagraphOf(block);
    }
}

// A side of a cell as it is drawn: its own border, else the table's grid;
// widths in eighths of a point, as Word keeps them.
QString borderOf(const QTextTable& table, const QTextTableCellFormat& cell,
                 QTextFormat::Property width, QTextFormat::Property style,
                 QTextFormat::Property brush) {
    qreal pixels = table.format().border();
    int kind = table.format().borderStyle();
    QColor colour = table.format().borderBrush().color();
    // The cell's width decides for the whole side: once it is set, style and colour come from the
    // cell too, and a missing style reads as 0, which is no border. A cell with just a style or
    // colour keeps the table's grid.
    if (cell.hasProperty(width)) {
        pixels = cell.doubleProperty(width);
        kind = cell.intProperty(style);
        colour = cell.brushProperty(brush).color();
    }
    // A side that is not drawn gives the same dash whether its width is zero or its style is none,
    // and its leftover colour is ignored.
    if (pixels <= 0 || kind == QTextFrameFormat::BorderStyle_None)
        return u"-"_s;
    // At 96 pixels to the inch a pixel is 0.75 point, or six eighths, hence the factor: a
    // half-point line is two thirds of a pixel and gives 4.
    return u"%1/%2/%3"_s.arg(kind).arg(qRound(pixels * 6)).arg(colour.name());
}

int paddingOf(const QTextTable& table, const QTextTableCellFormat& cell,
              QTextFormat::Property side) {
    // The test is whether the cell has the property, not whether it is above zero, so a cell that
    // sets its padding to 0 keeps that and does not fall back to the table's.
    return TextFormat::pixelsToTwips(cell.hasProperty(side) ? cell.doubleProperty(side)
                                                            : table.format().cellPadding());
}

void describeCellLooks(const QTextTable& table, QStringList& lines) {
    using P = QTextFormat::Property;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            const QTextTableCellFormat format = cell.format().toTableCellFormat();
            // Both groups of sides run top, left, bottom, right. Positions covered by a merged
            // cell were skipped above, so a cell gives one line.
            lines << u"cell %1,%2 pad %3/%4/%5/%6 border %7 %8 %9 %10 bg %11"_s.arg(row)
                         .arg(column)
                         .arg(paddingOf(table, format, P::TableCellTopPadding))
                         .arg(paddingOf(table, format, P::TableCellLeftPadding))
                         .arg(paddingOf(table, format, P::TableCellBottomPadding))
                         .arg(paddingOf(table, format, P::TableCellRightPadding))
                         .arg(borderOf(table, format, P::TableCellTopBorder,
                                       P::TableCellTopBorderStyle, P::TableCellTopBorderBrush),
                              borderOf(table, format, P::TableCellLeftBorder,
                                       P::TableCellLeftBorderStyle, P::TableCellLeftBorderBrush),
                              borderOf(table, format, P::TableCellBottomBorder,
                                       P::TableCellBottomBorderStyle,
                                       P::TableCellBottomBorderBrush),
                              borderOf(table, format, P::TableCellRightBorder,
                                       P::TableCellRightBorderStyle, P::TableCellRightBorderBrush))
                         .arg(format.background().style() == Qt::NoBrush
                                  ? u"-"_s
                                  : format.background().color().name());
        }
    }
}

} // namespace

// Looks at tables standing directly in the root frame; those nested in a cell are not entered.
// Without a table the list is empty.
QStringList cellLooksOf(const QTextDocument& document) {
    QStringList lines;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            describeCellLooks(*table, lines);
    }
    return lines;
}

QStringList describe(const QTextDocument& document) {
    QStringList lines;
    describeFrame(*document.rootFrame(), lines);
    describeHeaders(document, lines);
    QString page = u"page"_s;
    // Words the document does not carry are left out, so a missing measure differs from one that
    // is 0. The page line itself is written even when none is found.
    for (const char* word : {"paperw", "paperh", "margl", "margr", "margt", "margb"}) {
        if (const std::optional<int> value = RtfKept::documentWord(document, word))
            page += u" "_s + QString::fromLatin1(word) + QString::number(*value);
    }
    lines << page;
    return lines;
}

// Must be called from a test's _data function, since it adds a column and rows to the table being
// built. The test fetches the column by the name rtf.
void addEditorDocuments() {
    QTest::addColumn<QByteArray>("rtf");
    // The outer group is opened here and not closed: each row has to end with its own closing
    // brace. The first colour entry is empty, so \cf1 is red, \highlight2 yellow and \cb3 #0a141e.
    const QByteArray fonts =
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}{\f1 Arial;}})"
        R"({\colortbl;\red255\green0\blue0;\red255\green255\blue0;\red10\green20\blue30;})";
    QTest::newRow("runs") << fonts +
                                 R"(\pard Plain {\b bold} {\i italic} {\ul under} {\uldb double})"
                                 R"( {\ulw words} {\strike struck} {\super up} {\sub down})"
                                 R"( {\f1\fs28 Arial fourteen} {\cf1 red} {\highlight2 marked})"
                                 R"( {\cb3 shaded}\par})";
    // The \pard before each paragraph resets the layout, so nothing leaks from the one before. In
    // the hanging one the first line starts at 1080 - 360 = 720 twips.
    QTest::newRow("paragraph layout")
        << fonts + R"(\pard\qc centred\par\pard\qr right\par\pard\qj justified\par)"
                   R"(\pard\fi-360\li1080\ri720\sb240\sa120 hanging\par)"
                   R"(\pard\fi720 first line\par})";
    // With \slmult1 the value counts in 240ths of a line: 360 is 1.5 lines, 480 is 2 and 276 is
    // 1.15. With \slmult0 it is a height in twips, 300 being 15 points, and the minus sign makes
    // it exact rather than a minimum.
    QTest::newRow("line spacing")
        << fonts + R"(\pard\sl360\slmult1 one and a half\par\pard\sl480\slmult1 double\par)"
                   R"(\pard\sl-300\slmult0 exactly\par\pard\sl300\slmult0 at least\par)"
                   R"(\pard\sl276\slmult1 multiple\par})";
    QTest::newRow("tab stops and characters")
        << fonts + R"(\pard\tx1440\tqr\tx5000\tqc\tx3000 a\tab b\tab c\line d <&> )"
                   R"(\u55357?\u56832?\par})";
    QTest::newRow("page break") << fonts + R"(\pard one\par\pard\pagebb two\par})";
    // The first list is bulleted. The second is lettered and starts at 3, so its items are
    // labelled c) and d), which shows whether the start survives.
    QTest::newRow("lists")
        << fonts +
               R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23\levelstartat1)"
               R"({\leveltext\'01\u8226 ?;}{\levelnumbers;}\fi-360\li720}\listid1})"
               R"({\list\listtemplateid2{\listlevel\levelnfc4\levelstartat3{\leveltext\'02\'00);})"
               R"({\levelnumbers\'01;}\fi-360\li720}\listid2}})"
               R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1})"
               R"({\listoverride\listid2\listoverridecount0\ls2}})"
               R"(\pard\ls1\fi-360\li720 apple\par\pard\ls1\fi-360\li720 pear\par)"
               R"(\pard between\par\pard\ls2\fi-360\li720 third\par\pard\ls2\fi-360\li720 fourth\par})";
    QTest::newRow("script elements")
        << fonts + R"(\pard INT. LIGHTHOUSE - NIGHT\par\pard Rain hammers the glass.\par)"
                   R"(\pard\li3220 ADA\par\pard\li2300\ri2300 (quietly)\par)"
                   R"(\pard\li1420\ri1420 It will hold.\par\pard\li7020 CUT TO:\par})";
    // The \cellx values are right edges, so the three columns are 2000 twips wide each. The first
    // row merges its last two cells across, and the next two rows merge their first cells
    // downwards; the cells merged away still need their own \cell.
    QTest::newRow("tables")
        << fonts +
               R"(\pard before\par\trowd\cellx2000\clmgf\cellx4000\clmrg\cellx6000)"
               R"(\pard\intbl a\cell merged\cell\cell\row)"
               R"(\trowd\clvmgf\cellx2000\cellx4000\cellx6000\pard\intbl tall\cell e\cell f\cell\row)"
               R"(\trowd\clvmrg\cellx2000\cellx4000\cellx6000\pard\intbl\cell h\cell i\cell\row)"
               R"(\pard after\par})";
    // In the header \pard resets the paragraph but not the characters, so the italics begun before
    // Draft run on into the second paragraph.
    QTest::newRow("headers and footers")
        << fonts + R"({\header\pard\qr\i Draft {\b three}\par\pard\li720\tqc\tx4680\tqr\tx9360 )"
                   R"(Ada\tab Lighthouse\tab Act one\par}{\footer\pard\qc Page\par})"
                   R"(\pard text\par})";
    QTest::newRow("first and even pages")
        << fonts + R"(\titlepg\facingp{\header\pard Odd\par}{\headerl\pard Even\par})"
                   R"({\headerf\pard\qc Title page\par}{\footerf\pard\ul First foot\par})"
                   R"(\pard text\par})";
    // The second field has bold inside its result and the third an extra space in its instruction,
    // so fields are met both with looks of their own and with uneven spacing.
    QTest::newRow("page numbers")
        << fonts + R"({\footer\pard\qc Page {\field{\*\fldinst PAGE }{\fldrslt 1}} of )"
                   R"({\field{\*\fldinst NUMPAGES }{\fldrslt {\b 12}}}\par})"
                   R"(\pard This is page {\field{\*\fldinst  PAGE }{\fldrslt 1}}.\par})";
    // The image is 8 by 6 pixels. 600 by 450 twips keeps that shape, while 300 by 1200 distorts
    // it, so the shown size cannot be worked out again from the image.
    QTest::newRow("pictures") << fonts + "\\pard Before " + pictureRtf("PNG", 600, 450) +
                                     " between " + pictureRtf("JPEG", 300, 1200) + " after.\\par}";
    QTest::newRow("a picture in a header") << fonts + "{\\header\\pard\\qc " +
                                                  pictureRtf("PNG", 1440, 720) +
                                                  " Acme\\par}\\pard text\\par}";
    // The paper is A4 in twips, with margins of 1134 for 2 cm and 1417 for 2.5 cm. The top margin
    // differs from the others, so it cannot be swapped unnoticed.
    QTest::newRow("page setup")
        << fonts + R"(\paperw11906\paperh16838\margl1134\margr1134\margt1417\margb1134)"
                   R"(\pard text\par})";
}

QByteArray pictureFile(const char* format) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 10));
    // One pixel off the centre breaks the even fill, so a mirrored or turned image would no longer
    // be the same.
    image.setPixelColor(1, 1, Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pictureRtf(const char* format, int twipsWide, int twipsHigh) {
    // The size in pixels must stay that of the image pictureFile draws. The format serves both as
    // the encoder's name and as the picture's label.
    return RtfKept::pictureRtf({format, pictureFile(format)}, QSize(8, 6),
                               QSizeF(twipsWide, twipsHigh));
}

QStringList notesOf(const QTextDocument& document) {
    QStringList notes;
    // Walks blocks rather than frames, so notes inside table cells are found as well, in text
    // order. Kept runs that are not notes are listed as "mark"; ordinary text adds nothing.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (RtfKept::isKept(format) && RtfKept::kindOf(format) == RtfKept::Kind::Footnote)
                notes << (OfficeNotes::isEndnote(format) ? u"end: "_s : u"foot: "_s) +
                             OfficeNotes::textOf(format);
            else if (RtfKept::isKept(format))
                notes << u"mark"_s;
        }
    }
    return notes;
}

// One footnote and one endnote, told apart by \ftnalt alone. The note mark \chftn stands both in
// the text and at the start of each note, and the & has to be escaped when written as XML.
QByteArray notesRtf() {
    return R"({\rtf1 Rain{\super\chftn}{\footnote\pard\plain{\super\chftn} Wet & cold.})"
           R"( and wind{\super\chftn}{\footnote\ftnalt\pard\plain{\super\chftn} See the log.}.\par})";
}

void readRtf(const QByteArray& rtf, QTextDocument& document) {
    // The cursor stands at the start of the document, so hand in an empty one if a description is
    // to hold nothing but the RTF's content.
    QTextCursor cursor(&document);
    RtfReader::read(rtf, cursor);
}

} // namespace OfficeDescription
