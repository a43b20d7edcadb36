/*
 * Reads the XML of a WordprocessingML body, and of its notes, into the blocks of an
 * OfficeDocument. BodyReader goes through the stream once, forwards: blocks are paragraphs or
 * tables, a paragraph's runs are first gathered unformatted, and appendParagraph then settles
 * styles, numbering and direct formatting. Table cells lead back into the same block reading, and
 * a table gets its look only once all its cells are known. A method that takes an element must
 * leave the reader at that element's end, or the loops above it lose their level. Field state and
 * nesting depth belong to the whole reader, as fields run across runs and elements. The notes are
 * read beforehand, because a reference in the text looks its note up by id.
 */
#include "converters/office/DocxBody.h"

#include "converters/office/DocxTableLook.h"
#include "converters/office/OdtStyles.h"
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

namespace Docx {
namespace {

using OfficeDocument::Block;
using OfficeDocument::Cell;
using OfficeDocument::Paragraph;
using OfficeDocument::Run;
using OfficeDocument::Table;

// A paragraph of a script element's style takes the element's indents, so
// the script comes back with its elements even when the style's own indents
// were changed elsewhere; indents set on the paragraph itself win.
void applyScriptElement(const QString& styleName, const ParagraphProperties& direct,
                        ParagraphProperties& properties) {
    const ScriptElementFormat* element = OfficeScript::elementOfStyleName(styleName);
    if (!element || direct.hasIndents())
        return;
    // The offset becomes a hanging indent. With a first indent of 1000 and an offset of 200, left
    // is 1200 and the first line is at -200, so it starts at 1000 and the lines after it at 1200.
    properties.left = element->firstIndent + element->offset;
    properties.firstLine = -element->offset;
    properties.right = element->rightIndent;
}

// Containers whose content is the document's own: content controls, custom
// XML, links, simple fields and the inserted text of tracked changes.
bool isPassedThrough(QStringView name) {
    // The body element is in the list because readBody steps only into the root, so the body is
    // met as a block. Deleted and moved-away text (del, moveFrom) is not, so its content is passed
    // over.
    return name == u"sdt" || name == u"sdtContent" || name == u"customXml" || name == u"ins" ||
           name == u"smartTag" || name == u"hyperlink" || name == u"fldSimple" ||
           name == u"moveTo" || name == u"body" || name == u"bdo" || name == u"dir";
}

// What an element stands for that the editor does not keep; empty for the
// rest.
QString leftOutBy(QStringView name) {
    // Some of these are passed through as well: the text of ins and moveTo is kept, and only the
    // fact that it was a tracked change is lost.
    if (name == u"commentRangeStart" || name == u"commentReference")
        return OfficeDocument::kCommentsLeftOut;
    if (name == u"ins" || name == u"del" || name == u"moveFrom" || name == u"moveTo")
        return OfficeDocument::kChangesLeftOut;
    return {};
}

// The code is hexadecimal: "F0B7" lies in the private range and gives U+00B7. A code that is no
// number, or one that ends below U+0020, gives an empty string, so no control character gets into
// the text.
QString symbolOf(QStringView code) {
    bool ok = false;
    uint value = code.toUInt(&ok, 16);
    // Symbol fonts put their glyphs in the private use area at F000.
    if (ok && value >= 0xF000 && value <= 0xF0FF)
        value -= 0xF000;
    return ok && value >= 0x20 ? QString(QChar(char16_t(value))) : QString();
}

// A run as the XML gives it, before its look is worked out. Its direct formatting and style are
// kept apart, since formatOf has to merge them over the paragraph's in a fixed order. For a note,
// text holds the note's own text; for a picture, the object character.
struct PendingRun {
    QString text;
    QTextCharFormat direct;
    QString styleId;
    // A note's reference stands for the note's mark and the note.
    enum class Note { None, Footnote, Endnote } note = Note::None;
    QByteArray picture; // a picture's \pict group, kept as RTF keeps it
    QString field;      // the instruction of the field whose result it is
};

// Fields as Word writes them, begin, instruction, separator, result, end,
// in runs of their own, and nested in each other's instruction or result.
// The outermost field is the one a run's text is the result of.
class FieldReader {
public:
    // Fields are a stack with the innermost last. A separator or an end without a begin finds the
    // stack empty and changes nothing.
    void begin() { m_fields.append(Field{}); }
    void separate() {
        if (!m_fields.isEmpty())
            m_fields.last().inResult = true;
    }
    void end() {
        if (!m_fields.isEmpty())
            m_fields.removeLast();
    }
    void addInstruction(const QString& text) {
        // An instruction may come in pieces, "PA" and then "GE", which are joined here. Once the
        // separator has been seen, further instruction text no longer counts.
        if (!m_fields.isEmpty() && !m_fields.last().inResult)
            m_fields.last().instruction += text;
    }
    // Text outside every field's instruction shows.
    bool showsText() const {
        // True with no field open, as all_of is for an empty list. A field nested in another's
        // instruction stays hidden even in its own result, because the outer one is not yet in its
        // result.
        return std::all_of(m_fields.begin(), m_fields.end(),
                           [](const Field& field) { return field.inResult; });
    }
    QString instruction() const {
        return m_fields.isEmpty() ? QString() : m_fields.first().instruction;
    }
    // A simple field: its instruction, and its result inside it.
    void beginSimple(const QString& instruction) { m_fields.append(Field{instruction, true}); }

private:
    // One open field; inResult turns true at the separator.
    struct Field {
        QString instruction;
        bool inResult = false;
    };
    QList<Field> m_fields;
};

// A paragraph's runs; a page break inside the paragraph starts another part,
// which becomes a paragraph of its own on the next page.
using RunParts = QList<QList<PendingRun>>;

// A VML shape's size from its style ("width:120pt;height:60pt"), in twips.
QSizeF shapeSize(QStringView style) {
    // A QSizeF starts out empty and stays so until both measures are above zero. appendPicture
    // relies on this to go on looking when a style gives only one of them.
    QSizeF twips;
    for (QStringView declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QStringView property = declaration.left(colon).trimmed();
        // The lengths are CSS's, which OpenDocument's reader reads too.
        const int length = Odt::twipsOf(declaration.mid(colon + 1).trimmed()).value_or(0);
        // The example "width:120pt;height:60pt" gives 2400 by 1200 twips, at 20 twips to the
        // point. A length that cannot be read counts as 0.
        if (property == u"width")
            twips.setWidth(length);
        else if (property == u"height")
            twips.setHeight(length);
    }
    return twips;
}

class BodyReader {
public:
    // Keeps references to the reader, the page and the members of context, so these must outlive
    // it. section may be null; header references and the title page setting are then ignored.
    BodyReader(QXmlStreamReader& reader, const Context& context, OfficeDocument::Page& page,
               SectionParts* section)
        : m_reader(reader)
        , m_definitions(context.definitions)
        , m_notes(context.notes)
        , m_pictures(context.pictures)
        , m_page(page)
        , m_section(section) {}

    // What the file held that the blocks leave out.
    const QStringList& leftOut() const { return m_leftOut; }

    // The blocks up to the end of the element the reader stands in.
    QList<Block> readBlocks() {
        QList<Block> blocks;
        // Content controls can lie inside one another, and each level calls this method again. The
        // nesting guard counts the levels in m_depth, and no element is read unless it allows the
        // level.
        const XmlPart::Nesting nesting(m_reader, m_depth);
        while (nesting.allowed() && m_reader.readNextStartElement())
            readBlock(blocks);
        return blocks;
    }

private:
    // The element the reader stands on, to its end.
    void readBlock(QList<Block>& blocks) {
        // The name is a view into the reader's data and holds only until the reader moves, so it
        // is compared before any branch reads on.
        const QStringView name = m_reader.name();
        noteLeftOut(name);
        if (name == u"p")
            readParagraph(blocks);
        else if (name == u"tbl")
            blocks.append(Block{{}, readTable()});
        else if (name == u"sectPr")
            readSection(m_reader);
        else if (isPassedThrough(name))
            blocks += readBlocks();
        else
            m_reader.skipCurrentElement();
    }

    // The last section's page setup is the document's.
    void readSection(QXmlStreamReader& reader) {
        // A first page of its own is each section's say; headers go on.
        if (m_section)
            m_section->titlePage = false;
        while (reader.readNextStartElement()) {
            if (reader.name() == u"pgSz") {
                // A missing attribute reads as 0, and a later section overwrites the values of an
                // earlier one.
                m_page.width = attribute(reader, u"w").toInt();
                m_page.height = attribute(reader, u"h").toInt();
            } else if (reader.name() == u"pgMar") {
                // The side margins may be named left and right or start and end. The second name
                // is tried when the first is missing or 0.
                m_page.left = attribute(reader, u"left").toInt();
                if (m_page.left == 0)
                    m_page.left = attribute(reader, u"start").toInt();
                m_page.right = attribute(reader, u"right").toInt();
                if (m_page.right == 0)
                    m_page.right = attribute(reader, u"end").toInt();
                // These two margins may be negative in the file; only their size is kept, so -1440
                // becomes 1440.
                m_page.top = std::abs(attribute(reader, u"top").toInt());
                m_page.bottom = std::abs(attribute(reader, u"bottom").toInt());
            } else if (reader.name() == u"headerReference" || reader.name() == u"footerReference") {
                // Reads attributes only and leaves the reader on the element, so the skip below is
                // right for this branch as for the others.
                readHeaderReference(reader);
            } else if (reader.name() == u"titlePg" && m_section) {
                m_section->titlePage = XmlPart::isOn(reader);
            }
            reader.skipCurrentElement();
        }
    }

    // A section's headers replace those of the sections before it.
    void readHeaderReference(const QXmlStreamReader& reader) {
        if (!m_section)
            return;
        using OfficeDocument::Pages;
        using OfficeDocument::Place;
        const Place place = reader.name() == u"headerReference" ? Place::Header : Place::Footer;
        const QStringView type = attribute(reader, u"type");
        // Any type other than first and even, or none at all, means all pages.
        const Pages pages = type == u"first"  ? Pages::First
                            : type == u"even" ? Pages::Even
                                              : Pages::All;
        // Only the reference for the same place and the same pages goes. A new header for all
        // pages leaves an earlier first-page header standing.
        m_section->references.removeIf([place, pages](const HeaderReference& reference) {
            return reference.place == place && reference.pages == pages;
        });
        m_section->references.append({place, pages, attribute(reader, u"id").toString()});
    }

    void readParagraph(QList<Block>& blocks) {
        ParagraphProperties direct;
        // Starts with one empty part, so that parts.last() exists for the first run.
        RunParts parts(1);
        while (m_reader.readNextStartElement()) {
            // A section's properties can sit inside a paragraph's properties, so they are handed
            // back to readSection from there.
            if (m_reader.name() == u"pPr")
                direct = readParagraphProperties(
                    m_reader, [this](QXmlStreamReader& reader) { readSection(reader); });
            else
                readInline(parts);
        }
        // The runs are formatted only now, when the paragraph's own properties and all its parts
        // are known.
        appendParagraph(blocks, direct, parts);
    }

    void noteLeftOut(QStringView name) {
        if (const QString what = leftOutBy(name); !what.isEmpty())
            OfficeDocument::noteLeftOut(m_leftOut, what);
    }

    void readInline(RunParts& parts) {
        const QStringView name = m_reader.name();
        noteLeftOut(name);
        if (name == u"r") {
            readRun(parts);
        } else if (name == u"fldSimple") {
            // The instruction is put on the stack before the content is read, so the runs inside
            // find it, and is taken off again after the last of them.
            m_fields.beginSimple(attribute(m_reader, u"instr").toString());
            const XmlPart::Nesting nesting(m_reader, m_depth);
            while (nesting.allowed() && m_reader.readNextStartElement())
                readInline(parts);
            m_fields.end();
        } else if (isPassedThrough(name)) {
            const XmlPart::Nesting nesting(m_reader, m_depth);
            while (nesting.allowed() && m_reader.readNextStartElement())
                readInline(parts);
        } else {
            m_reader.skipCurrentElement();
        }
    }

    // Begin, separator and end usually lie in different runs, so they all change the one m_fields
    // instead of anything kept in the run.
    void readFieldCharacter() {
        const QStringView type = attribute(m_reader, u"fldCharType");
        if (type == u"begin")
            m_fields.begin();
        else if (type == u"separate")
            m_fields.separate();
        else if (type == u"end")
            m_fields.end();
    }

    void readRun(RunParts& parts) {
        PendingRun run;
        // The instruction was gathered from the runs before this one, so a run that holds only
        // result text already finds it complete.
        run.field = m_fields.instruction();
        while (m_reader.readNextStartElement()) {
            const QStringView name = m_reader.name();
            // The branches that end in continue have read their element to its end. Falling
            // through to the skip at the bottom would then pass over the rest of the run.
            if (name == u"rPr") {
                readRunProperties(m_reader, run.direct, &run.styleId);
                continue;
            }
            if (name == u"t") {
                // Read even when it is not shown, since the reader has to get past it.
                const QString text = OfficeDocument::editorText(m_reader.readElementText());
                if (m_fields.showsText())
                    run.text += text;
                continue;
            }
            if (name == u"instrText") {
                m_fields.addInstruction(m_reader.readElementText());
                continue;
            }
            if (name == u"fldChar") {
                appendRun(parts, run); // a field's result is a run of its own
                readFieldCharacter();
                // Set again because appendRun above took the instruction before the field
                // character was read, and that character may have opened or closed the outermost
                // field.
                run.field = m_fields.instruction();
            } else if (name == u"footnoteReference" || name == u"endnoteReference") {
                appendNote(parts, run, name == u"endnoteReference");
            } else if (name == u"commentReference") {
                noteLeftOut(name);
            } else if (name == u"drawing" || name == u"pict" || name == u"AlternateContent") {
                appendPicture(parts, run);
                continue; // read to its end
            } else if (name == u"br" && attribute(m_reader, u"type") == u"page") {
                // The text before the break goes into the old part; what follows, in this run or a
                // later one, goes into the new part.
                appendRun(parts, run);
                parts.append(QList<PendingRun>());
            } else if (name == u"br" || name == u"cr") {
                // The line separator U+2028 breaks the line inside the paragraph, as QTextDocument
                // has it.
                run.text += QChar(0x2028);
            } else if (name == u"tab") {
                run.text += u'\t';
            } else if (name == u"noBreakHyphen") {
                run.text += QChar(0x2011);
            } else if (name == u"softHyphen") {
                run.text += QChar(0x00AD);
            } else if (name == u"sym") {
                run.text += symbolOf(attribute(m_reader, u"char"));
            }
            // For the elements of which only attributes were read, this moves the reader to their
            // end.
            m_reader.skipCurrentElement();
        }
        appendRun(parts, run);
    }

    // The text before the reference is closed off first, so the note stands in its right place.
    // The note copies the run's look and field. An id without a note gives an empty text, so the
    // note is appended directly: appendRun would drop it and its mark.
    void appendNote(RunParts& parts, PendingRun& run, bool endnote) {
        appendRun(parts, run);
        const QString id = attribute(m_reader, u"id").toString();
        const Notes& notes = endnote ? m_notes.endnotes : m_notes.footnotes;
        PendingRun note = run;
        note.text = notes.value(id);
        note.note = endnote ? PendingRun::Note::Endnote : PendingRun::Note::Footnote;
        parts.last().append(note);
    }

    // An inline or floating picture, shown in the text where it stands: a
    // drawing's size (wp:extent, in EMU) and the file its blip embeds, or
    // those of an older VML shape (its style's width and height, and its
    // imagedata). Of the choices of mc:AlternateContent, the first picture.
    void appendPicture(RunParts& parts, PendingRun& run) {
        QSizeF twips;
        QString id;
        // The depth is counted by hand, since the size and the picture's id lie at different
        // levels below this element. It starts at 1 for the element itself, so the loop stops at
        // its end tag, or where the stream ends or breaks.
        for (int depth = 1; depth > 0 && !m_reader.atEnd();) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            if (token == QXmlStreamReader::EndElement) {
                --depth;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            ++depth;
            const QStringView name = m_reader.name();
            // The size and the id are each taken from the first place that gives them. A width of
            // 914400 EMU is an inch, or 1440 twips.
            if (twips.isEmpty() && name == u"extent")
                twips = QSizeF(attribute(m_reader, u"cx").toLongLong(),
                               attribute(m_reader, u"cy").toLongLong()) /
                        double(OfficeMedia::kEmuPerTwip);
            else if (twips.isEmpty() && name == u"shape")
                twips = shapeSize(attribute(m_reader, u"style"));
            else if (id.isEmpty() && name == u"blip")
                id = attribute(m_reader, u"embed").toString();
            else if (id.isEmpty() && name == u"imagedata")
                id = attribute(m_reader, u"id").toString();
        }
        // No id, or no source to ask for pictures, counts as a missing file.
        const std::optional<QByteArray> file =
            id.isEmpty() || !m_pictures ? std::nullopt : m_pictures(id);
        const std::optional<QByteArray> rtf =
            file ? OfficeMedia::pictureRtf(*file, twips) : std::nullopt;
        // Nothing has been appended yet, so without a picture the text before and after it stays
        // one run.
        if (!rtf)
            return; // a missing or damaged file, or a kind the editor keeps no picture of
        appendRun(parts, run);
        // The text was cleared by appendRun, so the copy carries only the look and the field.
        PendingRun picture = run;
        picture.text = QString(QChar::ObjectReplacementCharacter);
        picture.picture = *rtf;
        parts.last().append(picture);
    }

    // Closes off the text gathered so far and readies run for more in the same look. With no text
    // nothing is appended, so it may be called at every boundary.
    void appendRun(RunParts& parts, PendingRun& run) const {
        if (!run.text.isEmpty())
            parts.last().append(run);
        run.text.clear();
        run.field = m_fields.instruction();
    }

    void appendParagraph(QList<Block>& blocks, const ParagraphProperties& direct,
                         const RunParts& parts) const {
        ParagraphProperties properties = m_definitions.paragraphProperties(direct.styleId);
        // The list must be known before the final merge, because its level's properties belong
        // between the style's and the paragraph's own. This copy is merged only to find the list
        // and level, which either of the two may name.
        ParagraphProperties numbering = properties;
        numbering.merge(direct);
        const int levelIndex = numbering.level.value_or(0);
        // Null when the paragraph is in no list or the list has no such level; it is then an
        // ordinary paragraph.
        const ListLevel* level =
            numbering.numId ? m_definitions.listLevel(*numbering.numId, levelIndex) : nullptr;
        if (level)
            properties.merge(level->paragraphProperties);
        // Later merges win: style, then list level, then what the paragraph sets itself.
        properties.merge(direct);
        // Comes last, so an element's indents also go over those of the style and the list level.
        applyScriptElement(m_definitions.styleName(direct.styleId), direct, properties);

        Paragraph paragraph;
        paragraph.format = blockFormatOf(properties, level != nullptr);
        const QTextCharFormat paragraphRun = m_definitions.runFormat(direct.styleId, true);
        paragraph.mark = paragraphRun;
        paragraph.mark.merge(direct.mark);
        // The key joins list and level: "3/0" and "3/1" are two lists, while paragraphs with the
        // same key share one.
        if (level)
            paragraph.list = {*numbering.numId + u'/' + QString::number(levelIndex),
                              level->numbering, level->style,
                              m_definitions.listStart(*numbering.numId, levelIndex)};
        // A break before any text puts the whole paragraph on the next page.
        const qsizetype first = parts.size() > 1 && parts.first().isEmpty() ? 1 : 0;
        // For "a", a break and "b" this makes two paragraphs, the second with a page break before
        // it. A paragraph that holds nothing but a break has two empty parts and becomes one empty
        // paragraph on the next page. Every piece has the format, mark and list of the whole.
        for (qsizetype part = first; part < parts.size(); ++part) {
            Paragraph piece = paragraph;
            if (part > 0)
                piece.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            for (const PendingRun& run : parts.at(part))
                appendTo(piece, run, formatOf(paragraphRun, run));
            blocks.append(Block{piece, nullptr});
        }
    }

    static void appendTo(Paragraph& paragraph, const PendingRun& run,
                         const QTextCharFormat& format) {
        // A picture is a single object character whose format carries its RTF.
        if (!run.picture.isEmpty()) {
            paragraph.runs.append(
                Run{run.text, RtfKept::format(format, RtfKept::Kind::Picture, run.picture, {})});
            return;
        }
        if (run.note == PendingRun::Note::None) {
            paragraph.runs.append(Run{run.text, format});
            return;
        }
        const bool endnote = run.note == PendingRun::Note::Endnote;
        const QString object(QChar::ObjectReplacementCharacter);
        // A note takes two object characters, the mark first and then the note with its text.
        paragraph.runs.append(Run{object, OfficeNotes::markFormat(format)});
        paragraph.runs.append(Run{object, OfficeNotes::noteFormat(format, run.text, endnote)});
    }

    // The order of the merges is the order of precedence: paragraph style, character style, then
    // what the run sets itself. The field comes last and is left off when the instruction is
    // blank.
    QTextCharFormat formatOf(const QTextCharFormat& paragraphRun, const PendingRun& run) const {
        QTextCharFormat format = paragraphRun;
        if (!run.styleId.isEmpty())
            format.merge(m_definitions.runFormat(run.styleId, false));
        format.merge(run.direct);
        if (!run.field.trimmed().isEmpty())
            format.setProperty(RtfKept::FieldProperty, OfficeFields::instructionGroup(run.field));
        return format;
    }

    std::shared_ptr<Table> readTable() {
        auto table = std::make_shared<Table>();
        TableLook look;
        // Has to keep step with table->cells, since applyLooks pairs the two by index.
        QList<CellLook> cellLooks; // of table->cells, in their order
        while (m_reader.readNextStartElement()) {
            if (m_reader.name() == u"tblPr")
                readTableProperties(look);
            else if (m_reader.name() == u"tblGrid")
                readGrid(*table);
            else if (m_reader.name() == u"tr")
                readRow(*table, cellLooks);
            else
                m_reader.skipCurrentElement();
        }
        // Must come before applyLooks, which takes the number of columns from the completed
        // widths.
        table->completeColumnWidths();
        applyLooks(*table, look, cellLooks);
        return table;
    }

    void readTableProperties(TableLook& look) {
        while (m_reader.readNextStartElement()) {
            if (m_reader.name() == u"tblBorders")
                readBorders(m_reader, look.borders);
            else if (m_reader.name() == u"tblCellMar")
                readMargins(m_reader, look.margins);
            else
                m_reader.skipCurrentElement();
        }
    }

    // A table that gives borders, shading or margins has them cell by cell;
    // one that gives none keeps the editor's thin grid.
    static void applyLooks(Table& table, const TableLook& look, const QList<CellLook>& cellLooks) {
        // One look given anywhere, by the table or by a single cell, makes all cells get formats
        // of their own.
        table.ownCellFormats =
            look.given() || std::any_of(cellLooks.begin(), cellLooks.end(),
                                        [](const CellLook& cell) { return cell.given(); });
        if (!table.ownCellFormats)
            return;
        const int columns = int(table.columnWidths.size());
        for (qsizetype index = 0; index < table.cells.size(); ++index) {
            Cell& cell = table.cells[index];
            // Says which outer edges the cell touches: top, left, bottom, right. Spans count, so
            // in a table of 4 rows a cell in row 2 that spans 2 rows touches the bottom (2 + 2 >=
            // 4). This holds only when all rows have been read, as rows and spans grow until then.
            const CellPlace place{cell.row == 0, cell.column == 0,
                                  cell.row + cell.rowSpan >= table.rows,
                                  cell.column + cell.columnSpan >= columns};
            cell.format = cellFormatOf(look, cellLooks.value(index), place);
        }
    }

    void readGrid(Table& table) {
        while (m_reader.readNextStartElement()) {
            // A missing, zero or negative width becomes 1, so each grid column keeps its place and
            // a positive width.
            if (m_reader.name() == u"gridCol")
                table.columnWidths.append(std::max(1, attribute(m_reader, u"w").toInt()));
            m_reader.skipCurrentElement();
        }
    }

    void readRow(Table& table, QList<CellLook>& looks) {
        int column = 0;
        // The count is raised after its old value is passed on, so the first row is 0.
        readRowContent(table, looks, table.rows++, column);
    }

    // The column is passed by reference, so cells wrapped in a content control go on counting
    // where the row stood, and the cells after the control follow on from them.
    void readRowContent(Table& table, QList<CellLook>& looks, int row, int& column) {
        const XmlPart::Nesting nesting(m_reader, m_depth);
        while (nesting.allowed() && m_reader.readNextStartElement()) {
            if (m_reader.name() == u"tc")
                column += readCell(table, looks, row, column);
            else if (isPassedThrough(m_reader.name()))
                readRowContent(table, looks, row, column);
            else
                m_reader.skipCurrentElement();
        }
    }

    // Reads a cell starting at column; the number of grid columns it takes.
    int readCell(Table& table, QList<CellLook>& looks, int row, int column) {
        // The spans start at 1, which holds when the cell's properties name none.
        Cell cell{row, column, 1, 1, {}, {}};
        CellLook look;
        bool continuesAbove = false;
        while (m_reader.readNextStartElement()) {
            if (m_reader.name() == u"tcPr")
                continuesAbove = readCellProperties(cell, look);
            else
                readBlock(cell.blocks);
        }
        // A continuing cell is dropped with its blocks once the cell above has grown over it. If
        // none fits above, it stays as a cell of its own. Either way its column span is returned,
        // or the cells to its right would move left.
        if (continuesAbove && extendCellAbove(table, cell))
            return cell.columnSpan;
        // Cell and look are appended together, which keeps both lists at the same index.
        table.cells.append(cell);
        looks.append(look);
        return cell.columnSpan;
    }

    // Whether the cell continues a vertical merge from the row above.
    bool readCellProperties(Cell& cell, CellLook& look) {
        bool continuesAbove = false;
        while (m_reader.readNextStartElement()) {
            const QStringView name = m_reader.name();
            // A missing or unreadable value reads as 0 and is raised to 1; the upper bound keeps a
            // damaged file from asking for a huge table.
            if (name == u"gridSpan")
                cell.columnSpan = std::clamp(attribute(m_reader, u"val").toInt(), 1, 1000);
            else if (name == u"vMerge")
                continuesAbove = attribute(m_reader, u"val") != u"restart";
            else if (name == u"shd")
                look.shading = shadingOf(m_reader);
            // A chain apart from the first: it moves the reader on. The elements whose attributes
            // were read above end in the skip here.
            if (name == u"tcBorders")
                readBorders(m_reader, look.borders);
            else if (name == u"tcMar")
                readMargins(m_reader, look.margins);
            else
                m_reader.skipCurrentElement();
        }
        return continuesAbove;
    }

    // A cell that continues a vertical merge lengthens the cell above.
    static bool extendCellAbove(Table& table, const Cell& cell) {
        // Searches backwards, as the cell wanted is among the last ones read. It must begin in the
        // same column and reach just down to this row: a cell in row 1 with span 1 fits row 2,
        // grows to span 2, and then fits row 3.
        for (qsizetype index = table.cells.size() - 1; index >= 0; --index) {
            Cell& above = table.cells[index];
            if (above.column == cell.column && above.row + above.rowSpan == cell.row) {
                ++above.rowSpan;
                return true;
            }
        }
        return false;
    }

    QXmlStreamReader& m_reader;
    const Definitions& m_definitions;
    const AllNotes& m_notes;
    const PictureSource& m_pictures;
    OfficeDocument::Page& m_page;
    SectionParts* m_section;
    // Lasts for the whole body, so a field begun in one paragraph can end in another.
    FieldReader m_fields;
    int m_depth = 0; // see XmlPart::Nesting
    QStringList m_leftOut;
};

} // namespace

// Walks all tokens in one flat loop and gathers each note's plain text by id, without regard to
// nesting. Where the XML breaks off, the loop ends and the notes completed before that are
// returned.
Notes readNotes(const QByteArray& xml) {
    Notes notes;
    QXmlStreamReader reader(xml);
    QString id;
    QString text;
    bool firstParagraph = true;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const QStringView name = reader.name();
        if (token == QXmlStreamReader::EndElement && (name == u"footnote" || name == u"endnote")) {
            // An empty id marks a separator or a note without an id; its text was gathered but is
            // not kept.
            if (!id.isEmpty())
                notes.insert(id, text);
            id.clear();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (name == u"footnote" || name == u"endnote") {
            // Separators are the page's, not notes.
            const bool separator =
                XmlPart::hasAttribute(reader, u"type") && attribute(reader, u"type") != u"normal";
            id = separator ? QString() : attribute(reader, u"id").toString();
            text.clear();
            firstParagraph = true;
        } else if (name == u"p") {
            // The line break goes between paragraphs only: "a" and "b" give "a\nb", with none at
            // the start or the end.
            if (!firstParagraph)
                text += u'\n';
            firstParagraph = false;
        } else if (name == u"t") {
            text += OfficeDocument::editorText(reader.readElementText());
        } else if (name == u"tab") {
            text += u'\t';
        } else if (name == u"delText" || name == u"instrText") {
            // Deleted text and field instructions are not part of what the note shows.
            reader.skipCurrentElement();
        }
    }
    return notes;
}

bool readBody(const QByteArray& xml, const Context& context, OfficeDocument::Body& body,
              QString* error, SectionParts* section) {
    QXmlStreamReader reader(xml);
    BodyReader bodyReader(reader, context, body.page, section);
    // Steps into the root, whatever its name is; readBlocks then reads its children up to the
    // root's end.
    if (reader.readNextStartElement())
        body.blocks = bodyReader.readBlocks();
    body.leftOut = bodyReader.leftOut();
    // A stream error also ends the reading loops, so it is looked for only afterwards. body then
    // holds what was read up to that point, and the caller has to go by the false result.
    if (reader.hasError()) {
        if (error)
            *error = u"%1 is not well-formed XML (line %2: %3)"_s.arg(context.partName)
                         .arg(reader.lineNumber())
                         .arg(reader.errorString());
        return false;
    }
    return true;
}

} // namespace Docx
