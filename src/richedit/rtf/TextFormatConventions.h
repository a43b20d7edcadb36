#pragma once

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextListFormat>
#include <QtMath>

// How the editor's character and paragraph attributes are kept in a
// QTextDocument. The RTF reader, the RTF writer and RichEdit all go through
// these conventions, so a document read from RTF, edited and written back
// keeps every attribute exactly.
//
// Lengths: RTF and the editor's paragraph attributes count in twips (1/20
// point). QTextDocument lays out in device-independent pixels at 96 per inch,
// i.e. 15 twips per pixel. A twip value stored as pixels is recovered exactly
// by rounding, so indents survive any number of load/save cycles.
namespace TextFormat {

constexpr double kTwipsPerPixel = 15.0;

constexpr double twipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

inline int pixelsToTwips(qreal pixels) {
    return qRound(pixels * kTwipsPerPixel);
}

// Underline kinds the editor distinguishes. Qt draws only some of them, so
// the kind itself is kept in a property of its own; QTextCharFormat's
// underline style is set to the nearest drawable look.
enum class Underline {
    None = 0,
    Single,
    Words,
    Double,
    Dotted,
    Dash,
    DashDot,
    DashDotDot,
    Wave,
    Thick
};

// Paragraph numbering kinds, in the editor's numbering codes.
enum class Numbering {
    None = 0,
    Bullet = 1,
    Arabic = 2,
    LowerLetter = 3,
    UpperLetter = 4,
    LowerRoman = 5,
    UpperRoman = 6
};

// What stands around a number: "1)", "(1)", "1." or "1".
enum class NumberingStyle { Paren = 0x000, Parens = 0x100, Period = 0x200, Plain = 0x300 };

// Line-spacing rules. Single, 1.5 and double ignore the spacing value; at
// least and exactly take it in twips; multiple takes it in 240ths of a line.
enum class LineSpacing {
    Single = 0,
    OneAndHalf = 1,
    Double = 2,
    AtLeast = 3,
    Exactly = 4,
    Multiple = 5
};

// Custom properties on QTextCharFormat, QTextBlockFormat and QTextListFormat.
enum Property : int {
    UnderlineKind = QTextFormat::UserProperty + 1,      // int(Underline) on a char format
    LineSpacingRule = QTextFormat::UserProperty + 2,    // int(LineSpacing) on a block format
    LineSpacingValue = QTextFormat::UserProperty + 3,   // int, see LineSpacing
    ListNumbering = QTextFormat::UserProperty + 4,      // int(Numbering) on a list format
    ListNumberingStart = QTextFormat::UserProperty + 5, // int, first number of a list
    ListNumberingStyle = QTextFormat::UserProperty + 6, // int(NumberingStyle)
    ListItemTextIndent = QTextFormat::UserProperty + 7, // qreal pixels, see Indents
    // How printing may break a paragraph across pages, on a block format:
    KeepTogether = QTextFormat::UserProperty + 8, // bool: never split between pages
    KeepWithNext = QTextFormat::UserProperty + 9, // bool: on the page of the next one
    // bool: no first or last line alone on a page; absent, the document's
    // own rule holds (\widowctrl among its kept words).
    WidowControl = QTextFormat::UserProperty + 10,
    // Tables, which the editor shows from Qt's table formats; these keep what
    // RTF says of them beyond that, so it is written back:
    CellRtf = QTextFormat::UserProperty + 11, // QByteArray on a cell: its words the editor ignores
    RowRtf = QTextFormat::UserProperty + 12,  // QByteArray on each cell of a row: the row's
    RowLeft = QTextFormat::UserProperty + 13, // int twips on each cell of a row: \trleft
    RowGap = QTextFormat::UserProperty + 14,  // int twips on each cell of a row: \trgaph
    // QList<int> twips on a table: where its columns start and end, so
    // widths come back exactly as read.
    ColumnEdges = QTextFormat::UserProperty + 15,
    // bool on a cell Qt's grid needed but no row defined; written back only
    // when it holds text.
    FillerCell = QTextFormat::UserProperty + 16,
    // QByteArray on a block: the section break it starts with, \sect and the
    // section's words and groups as read.
    SectionRtf = QTextFormat::UserProperty + 17,
    // int on a list format: the list's bullet is this picture of the
    // document's RtfKept::ListPictures.
    ListPicture = QTextFormat::UserProperty + 18,
};

// Paragraph geometry in the editor's terms: the first line starts firstIndent
// twips from the left margin, later lines offset twips further on. In a block
// format that is leftMargin = firstIndent + offset and textIndent = -offset.
//
// Qt draws a list marker to the left of the first line, so a list item keeps
// its first line flush with the others (textIndent 0) and carries the
// negative offset in ListItemTextIndent instead; the marker then stands at the
// first-line indent and the text at the offset, as writers expect. Lists are
// QTextLists whose format has indent 0, so the block margins alone place them.
// Always go through indentsOf/setIndents.
//
// Character conventions: the automatic text colour is the absence of a
// foreground brush; no background is the absence of a background brush; font
// sizes are QTextCharFormat::fontPointSize() (half points allowed); a
// superscript or subscript is the char format's vertical alignment; hyperlinks
// are anchors with an href; a manual line break is U+2028; a page break is a
// block with PageBreak_AlwaysBefore.

struct Indents {
    int firstIndent = 0; // twips from the left margin to the first line
    int offset = 0;      // twips from the first line to the later lines
    int rightIndent = 0; // twips from the right margin
};

inline Indents indentsOf(const QTextBlockFormat& format) {
    const qreal textIndent = format.hasProperty(ListItemTextIndent)
                                 ? format.doubleProperty(ListItemTextIndent)
                                 : format.textIndent();
    Indents indents;
    indents.offset = -pixelsToTwips(textIndent);
    indents.firstIndent = pixelsToTwips(format.leftMargin()) - indents.offset;
    indents.rightIndent = pixelsToTwips(format.rightMargin());
    return indents;
}

inline void setIndents(QTextBlockFormat& format, const Indents& indents, bool inList) {
    format.setLeftMargin(twipsToPixels(indents.firstIndent + indents.offset));
    format.setRightMargin(twipsToPixels(indents.rightIndent));
    const qreal textIndent = twipsToPixels(-indents.offset);
    if (inList) {
        format.setTextIndent(0);
        format.setProperty(ListItemTextIndent, textIndent);
    } else {
        format.setTextIndent(textIndent);
        format.clearProperty(ListItemTextIndent);
    }
}

// The look Qt can draw for an underline kind.
QTextCharFormat::UnderlineStyle drawnUnderline(Underline kind);

// Sets a line-spacing rule with its value and the line height Qt draws for it.
void setLineSpacing(QTextBlockFormat& format, LineSpacing rule, int value);

QTextListFormat::Style listStyleOf(Numbering numbering);
// For lists that did not come from the editor (pasted HTML).
Numbering numberingOfStyle(QTextListFormat::Style style);

// Makes format a list of the given kind, first number and number style, with
// indent 0 and the marker text Qt draws.
void setListNumbering(QTextListFormat& format, Numbering numbering, int start,
                      NumberingStyle style);

} // namespace TextFormat
