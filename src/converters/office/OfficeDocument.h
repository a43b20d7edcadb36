#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <memory>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextTableCellFormat>

class QTextDocument;

// A document as the Word and OpenDocument readers find it, before it goes
// into a QTextDocument: the readers parse into this and OfficeDocument::build
// makes the editor's blocks, lists and tables from it, so both formats end up
// in the same conventions (TextFormatConventions.h).
namespace OfficeDocument {

struct Run {
    QString text; // tabs as '\t', line breaks as U+2028
    QTextCharFormat format;
};

// Which list a paragraph belongs to: paragraphs with the same key share one
// QTextList, so numbering goes on across the paragraphs between them.
struct ListItem {
    QString key; // empty: not in a list
    TextFormat::Numbering numbering = TextFormat::Numbering::Bullet;
    TextFormat::NumberingStyle style = TextFormat::NumberingStyle::Period;
    int start = 1;
};

struct Paragraph {
    QTextBlockFormat format; // indents already set for a list item
    QTextCharFormat mark;    // what an empty paragraph shows
    ListItem list;
    QList<Run> runs;
};

struct Table;

// A paragraph, or a table when table is set.
struct Block {
    Paragraph paragraph;
    std::shared_ptr<Table> table;
};

struct Cell {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    QList<Block> blocks;
    QTextTableCellFormat format; // borders, padding, background: see ownCellFormats
};

struct Table {
    QList<int> columnWidths; // twips
    int rows = 0;
    QList<Cell> cells;
    // Whether the cells' formats give their borders and padding, as a
    // table read from RTF has them; else the table draws a thin grid.
    bool ownCellFormats = false;

    // A table read without a grid, or with a short one, gets a width for
    // every column its cells reach: the last one given, else 2000 twips.
    void completeColumnWidths();
};

// Page setup in twips; zero when the file does not say.
struct Page {
    int width = 0;
    int height = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Where a header or footer stands, and on which pages.
enum class Place { Header, Footer };
enum class Pages { All, First, Even };

struct HeaderFooter {
    Place place = Place::Header;
    Pages pages = Pages::All;
    QList<Block> blocks;
};

struct Body {
    QList<Block> blocks;
    Page page;
    QList<HeaderFooter> headersFooters;
    // What the file holds that the editor does not keep, each once, in the
    // words the writer is told them in.
    QStringList leftOut;
};

// The words for what a reader leaves out.
inline const QString kCommentsLeftOut = QStringLiteral("comments");
inline const QString kChangesLeftOut = QStringLiteral("tracked changes (opened as if accepted)");

// Notes what was left out, once.
inline void noteLeftOut(QStringList& leftOut, const QString& what) {
    if (!leftOut.contains(what))
        leftOut.append(what);
}

// Text of a file as the editor holds it: a line end in it is a space, as
// word processors show it, and control characters and the object character
// (which would stand for an object there is none of) are left out.
QString editorText(QStringView text);

// Replaces the document's content with body. The page setup is kept as the
// document's page words, and the headers and footers as its header and
// footer groups, which the RTF writer puts back.
void build(QTextDocument& document, const Body& body);

} // namespace OfficeDocument
