/*
 * Reads the text of an OpenDocument file in one forward pass and turns it into blocks of
 * paragraphs and tables, for the body as well as for the headers and footers of a master page.
 * BodyReader's methods call each other as the elements nest, and each must leave the reader at the
 * end of the element it was called on, or its caller would lose its place. White space, list
 * numbering and the notes of what was left out are kept in members, since they carry over from one
 * call to the next. Each of the two entry functions makes its own BodyReader, so the headers
 * number their lists apart from the body.
 */
#include "converters/office/OdtBody.h"

#include "converters/office/OfficeFields.h"
#include "converters/office/OfficeMedia.h"
#include "converters/office/OfficeNotes.h"
#include "converters/office/OfficeScript.h"
#include "converters/office/XmlPart.h"
#include "core/ScriptElementTable.h"
#include "richedit/rtf/RtfKept.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using XmlPart::attribute;

namespace Odt {
namespace {

using OfficeDocument::Block;
using OfficeDocument::Cell;
using OfficeDocument::Paragraph;
using OfficeDocument::Run;
using OfficeDocument::Table;

// Elements whose content the editor does not show.
bool isPassedOver(QStringView name) {
    // Names are compared without their namespace prefix. A frame is passed over only between
    // paragraphs; within one, readInlineElement tries it as a picture before it asks here.
    return name == u"annotation" || name == u"annotation-end" || name == u"tracked-changes" ||
           name == u"frame" || name == u"custom-shape" || name == u"bookmark" ||
           name == u"bookmark-start" || name == u"bookmark-end" || name == u"change" ||
           name == u"change-start" || name == u"change-end" || name == u"soft-page-break" ||
           name == u"sequence-decls" || name == u"variable-decls" || name == u"user-field-decls" ||
           name == u"toc-mark" || name == u"reference-mark" || name == u"alphabetical-index-mark";
}

// What an element stands for that the editor does not keep; empty for the
// rest.
QString leftOutBy(QStringView name) {
    if (name == u"annotation")
        return OfficeDocument::kCommentsLeftOut;
    // The end marks are not reported, as they only close what a start mark has reported.
    if (name == u"tracked-changes" || name == u"change" || name == u"change-start")
        return OfficeDocument::kChangesLeftOut;
    return {};
}

// The list a paragraph is in: its style and depth, and which instance.
struct ListPlace {
    QString style;
    // Levels count from 0, and -1 means outside of any list.
    int level = -1;
    // Paragraphs with the same style, level and instance number on together. readList gives new
    // lists numbers from 1 up, and finishParagraph uses -1 for lists that come from a paragraph
    // style.
    int instance = 0;
};

class BodyReader {
public:
    // Only references are kept, so all three arguments must outlive the BodyReader.
    BodyReader(QXmlStreamReader& reader, const Styles& styles, const PictureSource& pictures)
        : m_reader(reader)
        , m_styles(styles)
        , m_pictures(pictures) {}

    // What the file held that the blocks leave out.
    const QStringList& leftOut() const { return m_leftOut; }

    // Elements not known here, such as sections, are entered with the same list place, so their
    // paragraphs and tables join the result as if the element were not there.
    QList<Block> readBlocks(const ListPlace& list) {
        QList<Block> blocks;
        const XmlPart::Nesting nesting(m_reader, m_depth);
        while (nesting.allowed() && m_reader.readNextStartElement()) {
            const QStringView name = m_reader.name();
            if (name == u"p" || name == u"h")
                blocks.append(Block{readParagraph(list), nullptr});
            else if (name == u"list")
                blocks += readList(list);
            else if (name == u"table")
                blocks.append(Block{{}, readTable()});
            else if (isPassedOver(name))
                passOver(name);
            else
                blocks += readBlocks(list);
        }
        return blocks;
    }

private:
    void passOver(QStringView name) {
        // The name is a view into the reader's data, so it is used before the reader moves on.
        if (const QString what = leftOutBy(name); !what.isEmpty())
            OfficeDocument::noteLeftOut(m_leftOut, what);
        m_reader.skipCurrentElement();
    }

    QList<Block> readList(const ListPlace& outer) {
        ListPlace list = outer;
        // An inner list without a style of its own keeps that of the list around it.
        const QString style = attribute(m_reader, u"style-name").toString();
        if (!style.isEmpty())
            list.style = style;
        ++list.level;
        // A new outermost list numbers from its start, unless it continues
        // the one before.
        if (outer.level < 0) {
            // Inner lists skip this and keep the instance of their outermost list. Two plain lists
            // get 1 and 2; a third with continue-numbering gets 2 again, while one that names the
            // first list's id in continue-list gets 1.
            const QString continued = attribute(m_reader, u"continue-list").toString();
            if (!continued.isEmpty() && m_listIds.contains(continued))
                list.instance = m_listIds.value(continued);
            else if (attribute(m_reader, u"continue-numbering") == u"true")
                list.instance = m_listInstances;
            else
                list.instance = ++m_listInstances;
            const QString id = attribute(m_reader, u"id").toString();
            // The id is stored after the instance is settled, so a list can continue one that was
            // itself a continuation.
            if (!id.isEmpty())
                m_listIds.insert(id, list.instance);
        }
        QList<Block> blocks;
        while (m_reader.readNextStartElement()) {
            if (m_reader.name() == u"list-item" || m_reader.name() == u"list-header")
                blocks += readBlocks(list);
            else
                m_reader.skipCurrentElement();
        }
        return blocks;
    }

    Paragraph readParagraph(const ListPlace& list) {
        // The style name is taken first, because readInline moves the reader past the paragraph's
        // attributes.
        const QString styleName = attribute(m_reader, u"style-name").toString();
        const QTextCharFormat base = m_styles.textFormat(styleName, u"paragraph"_s);
        Paragraph paragraph;
        // Both flags start afresh for each paragraph, so that white space at the end of the last
        // one has no effect on this one.
        m_atStart = true;
        m_lastWasSpace = false;
        readInline(paragraph, base);
        finishParagraph(paragraph, styleName, list);
        // The paragraph mark has the style's format, whatever the spans in the text set.
        paragraph.mark = base;
        return paragraph;
    }

    void finishParagraph(Paragraph& paragraph, const QString& styleName, ListPlace list) {
        Docx::ParagraphProperties properties = m_styles.paragraphProperties(styleName);
        // A paragraph style can bring a list with it though no list element surrounds the text.
        // Such paragraphs get level 0 and the shared instance -1, so all those with the same list
        // style number as one list.
        if (list.level < 0 && !m_styles.listStyleOf(styleName).isEmpty())
            list = {m_styles.listStyleOf(styleName), 0, -1};
        // This is null outside of lists and may be null for a list style that is not known; the
        // paragraph is then laid out without a list.
        const ListLevelStyle* level =
            list.level >= 0 ? m_styles.listLevel(list.style, list.level) : nullptr;
        if (level) {
            Docx::ParagraphProperties fromList;
            fromList.left = level->left;
            if (level->firstLine)
                fromList.firstLine = level->firstLine;
            // The level's indents go in first and the paragraph style's properties are merged onto
            // them.
            fromList.merge(properties);
            properties = fromList;
            // The key tells lists apart: "L1/0/2" is style L1, outermost level, second list.
            paragraph.list = {u"%1/%2/%3"_s.arg(list.style).arg(list.level).arg(list.instance),
                              level->numbering, level->style, level->start};
        }
        // The style's display name is used, since ODF encodes characters such as spaces in the
        // internal one. This comes last because a script element's indents replace those of the
        // style and the list.
        if (const ScriptElementFormat* element =
                OfficeScript::elementOfStyleName(m_styles.displayName(styleName))) {
            // With a first indent of 1440 and an offset of 360, the left indent is 1800 and the
            // first line -360, so the first line starts at 1440 and the others at 1800.
            properties.left = element->firstIndent + element->offset;
            properties.firstLine = -element->offset;
            properties.right = element->rightIndent;
        }
        paragraph.format = Docx::blockFormatOf(properties, level != nullptr);
    }

    // The paragraph's content up to the end of the element the reader is in.
    void readInline(Paragraph& paragraph, const QTextCharFormat& format) {
        const XmlPart::Nesting nesting(m_reader, m_depth);
        while (nesting.allowed() && !m_reader.atEnd()) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            // Child elements are read to their own end by readInlineElement, so the first end tag
            // met here is that of the element being read.
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token == QXmlStreamReader::Characters)
                appendCollapsed(paragraph, OfficeDocument::editorText(m_reader.text()), format);
            else if (token == QXmlStreamReader::StartElement)
                readInlineElement(paragraph, format);
        }
    }

    void readInlineElement(Paragraph& paragraph, const QTextCharFormat& format) {
        const QStringView name = m_reader.name();
        if (name == u"span") {
            // The span works on a copy, so it changes only what its style sets, and the text after
            // it goes on in the outer format.
            QTextCharFormat spanFormat = format;
            spanFormat.merge(
                m_styles.textFormat(attribute(m_reader, u"style-name").toString(), u"text"_s));
            readInline(paragraph, spanFormat);
        } else if (name == u"s") {
            // A missing count reads as 0 and becomes 1, as ODF has it. The upper bound keeps a
            // huge number in the file from making an equally huge string.
            const int count = std::clamp(attribute(m_reader, u"c").toInt(), 1, 10000);
            // These spaces are meant to be kept, so they go through append, which does not
            // collapse them.
            append(paragraph, QString(count, u' '), format);
            m_reader.skipCurrentElement();
        } else if (name == u"tab") {
            append(paragraph, u"\t"_s, format);
            m_reader.skipCurrentElement();
        } else if (name == u"note") {
            readNote(paragraph, format);
        } else if (name == u"frame") {
            readFrame(paragraph, format);
        } else if (name == u"page-number" || name == u"page-count") {
            // Kept as the field RTF has for it, so that it goes on counting.
            QTextCharFormat field = format;
            field.setProperty(RtfKept::FieldProperty,
                              OfficeFields::instructionGroup(
                                  name == u"page-number" ? u" PAGE "_s : u" NUMPAGES "_s));
            readInline(paragraph, field);
        } else if (name == u"line-break") {
            // U+2028 is the line separator QTextDocument uses for a break within a paragraph.
            append(paragraph, QString(QChar(0x2028)), format);
            m_reader.skipCurrentElement();
        } else if (isPassedOver(name)) {
            passOver(name);
        } else {
            readInline(paragraph, format); // links, fields, ruby: their text
        }
    }

    // A note stands in the text as the editor keeps notes: its mark, then
    // the note with the plain text of its body.
    void readNote(Paragraph& paragraph, const QTextCharFormat& format) {
        // This is read before the loop moves the reader off the note. A class other than "endnote"
        // makes a footnote.
        const bool endnote = attribute(m_reader, u"note-class") == u"endnote";
        QString text;
        while (m_reader.readNextStartElement()) {
            // The note's citation is skipped, so the number or sign stored in the file is not
            // taken over.
            if (m_reader.name() == u"note-body")
                text = readNoteBody();
            else
                m_reader.skipCurrentElement();
        }
        const QString object(QChar::ObjectReplacementCharacter);
        // The two object characters are added as runs of their own and not through appendText,
        // which could join them to a neighbour. The mark must stand directly before its note.
        paragraph.runs.append(Run{object, OfficeNotes::markFormat(format)});
        paragraph.runs.append(Run{object, OfficeNotes::noteFormat(format, text, endnote)});
        // A note counts as text, so a space that follows it is kept.
        m_atStart = false;
        m_lastWasSpace = false;
    }

    // A frame that holds a picture stands in the text as the editor keeps
    // pictures, at the frame's size; other frames (text boxes, objects) and
    // pictures whose file is missing or damaged are passed over.
    void readFrame(Paragraph& paragraph, const QTextCharFormat& format) {
        const QSizeF twips(twipsOf(attribute(m_reader, u"width")).value_or(0),
                           twipsOf(attribute(m_reader, u"height")).value_or(0));
        QString path;
        while (m_reader.readNextStartElement()) {
            // A frame can hold the same picture in several forms; the first one with a path is
            // used.
            if (m_reader.name() == u"image" && path.isEmpty())
                path = attribute(m_reader, u"href").toString();
            m_reader.skipCurrentElement();
        }
        // The caller may pass no picture source at all, and then pictures are passed over like
        // missing ones.
        const std::optional<QByteArray> file =
            path.isEmpty() || !m_pictures ? std::nullopt : m_pictures(path);
        const std::optional<QByteArray> rtf =
            file ? OfficeMedia::pictureRtf(*file, twips) : std::nullopt;
        // Returning before the flags are touched makes the frame vanish from the white space as
        // well: "a ", a dropped frame and " b" give "a b" with one space.
        if (!rtf)
            return;
        paragraph.runs.append(Run{QString(QChar::ObjectReplacementCharacter),
                                  RtfKept::format(format, RtfKept::Kind::Picture, *rtf, {})});
        m_atStart = false;
        m_lastWasSpace = false;
    }

    // The body's paragraphs, apart at '\n', read as paragraphs are.
    QString readNoteBody() {
        QStringList paragraphs;
        // Reading the note's paragraphs resets both flags, so the values of the paragraph around
        // it are saved here and put back below.
        const bool atStart = m_atStart;
        const bool lastWasSpace = m_lastWasSpace;
        // The empty list place starts the note outside of the list that its paragraph may be in.
        for (const Block& block : readBlocks({})) {
            QString text;
            for (const Run& run : block.paragraph.runs)
                text += run.text;
            // Only the text of paragraphs is kept; formats are lost and tables are left out.
            if (!block.table)
                paragraphs << text;
        }
        m_atStart = atStart;
        m_lastWasSpace = lastWasSpace;
        return paragraphs.join(u'\n');
    }

    // XML white space in a paragraph counts as one space, and none at its
    // start; spaces that count are written as text:s.
    void appendCollapsed(Paragraph& paragraph, QStringView text, const QTextCharFormat& format) {
        // The flags live on between calls, so white space also collapses across the edge of a
        // span. A line break, two spaces, "Hello", a space, a line break and "world" give "Hello
        // world". One space at the end of a paragraph stays.
        QString collapsed;
        for (QChar c : text) {
            const bool space = c == u' ' || c == u'\n' || c == u'\t' || c == u'\r';
            if (space && (m_lastWasSpace || m_atStart))
                continue;
            collapsed += space ? u' ' : c;
            m_lastWasSpace = space;
            m_atStart = false;
        }
        // Text that was nothing but dropped white space adds no empty run.
        if (!collapsed.isEmpty())
            appendText(paragraph, collapsed, format);
    }

    // For characters the file states outright. The last-was-space flag is cleared even after
    // spaces, so an ordinary space following two from text:s is kept, making three.
    void append(Paragraph& paragraph, const QString& text, const QTextCharFormat& format) {
        appendText(paragraph, text, format);
        m_atStart = false;
        m_lastWasSpace = false;
    }

    static void appendText(Paragraph& paragraph, const QString& text,
                           const QTextCharFormat& format) {
        // Text of equal format joins the run before it, so that a new run starts only where the
        // format changes.
        if (!paragraph.runs.isEmpty() && paragraph.runs.last().format == format)
            paragraph.runs.last().text += text;
        else
            paragraph.runs.append(Run{text, format});
    }

    std::shared_ptr<Table> readTable() {
        auto table = std::make_shared<Table>();
        readTableContent(*table);
        // Called last, when the rows and columns have all been read.
        table->completeColumnWidths();
        return table;
    }

    // Rows and columns, also inside header rows and row groups.
    void readTableContent(Table& table) {
        // Groups call this again on the same table, so their rows and columns are added in file
        // order and the grouping itself is not kept. The depth is counted together with that of
        // readBlocks and readInline.
        const XmlPart::Nesting nesting(m_reader, m_depth);
        while (nesting.allowed() && m_reader.readNextStartElement()) {
            const QStringView name = m_reader.name();
            if (name == u"table-column")
                readColumn(table);
            else if (name == u"table-row")
                readRow(table);
            else if (name == u"table-header-rows" || name == u"table-rows" ||
                     name == u"table-row-group" || name == u"table-columns" ||
                     name == u"table-header-columns" || name == u"table-column-group")
                readTableContent(table);
            else
                m_reader.skipCurrentElement();
        }
    }

    void readColumn(Table& table) {
        // A missing count becomes 1, and the bound of 1000 limits what a single element can add.
        const int repeated =
            std::clamp(attribute(m_reader, u"number-columns-repeated").toInt(), 1, 1000);
        const int width = m_styles.columnWidth(attribute(m_reader, u"style-name").toString());
        // A column without a usable width gets 2000, so that each column still has an entry and
        // the later ones keep their index.
        for (int index = 0; index < repeated; ++index)
            table.columnWidths.append(width > 0 ? width : 2000);
        m_reader.skipCurrentElement();
    }

    void readRow(Table& table) {
        // The row's index is the count before it is raised, so rows number from 0 across all
        // groups.
        const int row = table.rows++;
        int column = 0;
        while (m_reader.readNextStartElement()) {
            const bool covered = m_reader.name() == u"covered-table-cell";
            if (!covered && m_reader.name() != u"table-cell") {
                m_reader.skipCurrentElement();
                continue;
            }
            // Each cell takes its own column: one spanning several is followed
            // by covered cells for the rest. Empty cells may come repeated.
            const int repeated =
                std::clamp(attribute(m_reader, u"number-columns-repeated").toInt(), 1, 1000);
            // Attributes have to be read before readBlocks moves the reader into the cell's
            // content. Repeat count and spans are 1 when missing.
            Cell cell{row, column, 1, 1, {}, {}};
            cell.columnSpan =
                std::clamp(attribute(m_reader, u"number-columns-spanned").toInt(), 1, 1000);
            cell.rowSpan = std::clamp(attribute(m_reader, u"number-rows-spanned").toInt(), 1, 1000);
            const std::optional<QTextTableCellFormat> look =
                m_styles.cellFormat(attribute(m_reader, u"style-name").toString());
            if (look) {
                cell.format = *look;
                table.ownCellFormats = true; // its cells say how they are drawn
            }
            if (covered)
                m_reader.skipCurrentElement();
            else
                cell.blocks = readBlocks({});
            // Covered cells add nothing to the table but still take up their columns. A cell at
            // column 0 spanning two moves the count to 1, the covered cell after it to 2, and the
            // next cell stands at column 2.
            for (int copy = 0; copy < repeated && !covered; ++copy) {
                cell.column = column + copy;
                table.cells.append(cell);
            }
            column += repeated;
        }
    }

    QXmlStreamReader& m_reader;
    const Styles& m_styles;
    const PictureSource& m_pictures;
    int m_depth = 0; // see XmlPart::Nesting
    QStringList m_leftOut;
    // The number given to the newest outermost list, which is also the one that continue-numbering
    // picks up.
    int m_listInstances = 0;
    QHash<QString, int> m_listIds; // xml:id of a list to its instance
    // True until the paragraph has its first character or object; white space is dropped as long
    // as it holds.
    bool m_atStart = true;
    bool m_lastWasSpace = false;
};

// The master page's headers and footers that are shown: for all pages,
// even (left) pages and the first page.
void readMasterPage(QXmlStreamReader& reader, BodyReader& bodyReader, OfficeDocument::Body& body) {
    using OfficeDocument::Pages;
    using OfficeDocument::Place;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        const bool header = name.startsWith(u"header");
        const bool footer = name.startsWith(u"footer");
        // A header or footer that is switched off stays in the file with its content, so it has to
        // be skipped, not read.
        if ((!header && !footer) || attribute(reader, u"display") == u"false") {
            reader.skipCurrentElement();
            continue;
        }
        // "footer-left" becomes the footer of even pages, while a plain "header" serves all pages.
        const Pages pages = name.endsWith(u"-first")  ? Pages::First
                            : name.endsWith(u"-left") ? Pages::Even
                                                      : Pages::All;
        // One BodyReader reads all of them, so lists in different headers get different instances.
        body.headersFooters.append(
            {header ? Place::Header : Place::Footer, pages, bodyReader.readBlocks({})});
    }
}

bool failedToParse(const QXmlStreamReader& reader, const QString& part, QString* error) {
    if (!reader.hasError())
        return false;
    // The caller may pass null if it does not want the message; the result is the same.
    if (error)
        *error = u"%1 is not well-formed XML (line %2: %3)"_s.arg(part)
                     .arg(reader.lineNumber())
                     .arg(reader.errorString());
    return true;
}

} // namespace

bool readBody(const QByteArray& xml, const Styles& styles, const PictureSource& pictures,
              OfficeDocument::Body& body, QString* error) {
    QXmlStreamReader reader(xml);
    BodyReader bodyReader(reader, styles, pictures);
    while (!reader.atEnd()) {
        // Only the first element named "text" is read, and the loop stops after it, so errors
        // further on in the file go unnoticed.
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
            body.blocks = bodyReader.readBlocks({});
            body.leftOut = bodyReader.leftOut();
            break;
        }
    }
    body.page = styles.page();
    // The body is filled as far as the reading came even when this returns false, so the caller
    // must go by the result.
    return !failedToParse(reader, u"content.xml"_s, error);
}

// Only the first master page in the file is used; the function returns as soon as it has been
// read.
bool readHeadersFooters(const QByteArray& xml, const Styles& styles, const PictureSource& pictures,
                        OfficeDocument::Body& body, QString* error) {
    QXmlStreamReader reader(xml);
    BodyReader bodyReader(reader, styles, pictures);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == u"master-page") {
            readMasterPage(reader, bodyReader, body);
            // Damaged styles elsewhere cost their looks alone, as they
            // always have; a header cut short is said.
            return !failedToParse(reader, u"styles.xml"_s, error);
        }
    }
    // No master page was found, which leaves the document without headers and footers and is not
    // an error.
    return true;
}

} // namespace Odt
