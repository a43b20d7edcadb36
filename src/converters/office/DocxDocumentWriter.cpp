/*
 * Turns a QTextDocument into the XML parts of a Word package. documentXml or headerFooterXml walks
 * the root frame, and writeFrame, writeParagraph, writeRuns and writeTable append to the one
 * buffer m_xml as they go. On the way the walk gathers notes, pictures and lists in members,
 * giving out the numbers that the text refers to them by. notesXml and numberingXml then build
 * their own parts from what was gathered, so they have to be called after the walk. The helpers at
 * the top translate the editor's formats into Word's names and units, falling back to plain
 * defaults where a format does not say.
 */
#include "converters/office/DocxParts.h"
#include "converters/office/DocxProperties.h"
#include "converters/office/DocxTableLook.h"
#include "converters/office/OfficeDocument.h"
#include "converters/office/OfficeFields.h"
#include "converters/office/OfficeMedia.h"
#include "converters/office/OfficeNotes.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace Docx {
namespace {

// The page the editor lays out on when the document does not say: US Letter
// with the margins RTF assumes.
constexpr int kPaperWidth = 12240;
// Sizes are in twips, 1440 to the inch, so the page is 8.5 by 11 inches (12240 by 15840) with side
// margins of 1.25 inches and top and bottom margins of one inch.
constexpr int kPaperHeight = 15840;
constexpr int kSideMargin = 1800;
constexpr int kTopMargin = 1440;

QString twips(qreal pixels) {
    return QString::number(TextFormat::pixelsToTwips(pixels));
}

// None and Bullet both come out as a bullet. levelTextOf tests for the same two values, and the
// two must agree, or a list would get a bullet format with a number's text or the reverse.
QString numberFormatOf(TextFormat::Numbering numbering) {
    using TextFormat::Numbering;
    switch (numbering) {
    case Numbering::Arabic:
        return u"decimal"_s;
    case Numbering::LowerLetter:
        return u"lowerLetter"_s;
    case Numbering::UpperLetter:
        return u"upperLetter"_s;
    case Numbering::LowerRoman:
        return u"lowerRoman"_s;
    case Numbering::UpperRoman:
        return u"upperRoman"_s;
    case Numbering::None:
    case Numbering::Bullet:
        break;
    }
    return u"bullet"_s;
}

// The %1 in these strings is Word's own placeholder for the number of the first level and goes
// into the file as it stands; it is not meant for QString::arg. With the third item of a decimal
// list, Parens shows (3) and Period shows 3.
QString levelTextOf(TextFormat::Numbering numbering, TextFormat::NumberingStyle style) {
    using TextFormat::NumberingStyle;
    if (numbering == TextFormat::Numbering::Bullet || numbering == TextFormat::Numbering::None)
        return QString(QChar(0x2022));
    switch (style) {
    case NumberingStyle::Paren:
        return u"%1)"_s;
    case NumberingStyle::Parens:
        return u"(%1)"_s;
    case NumberingStyle::Plain:
        return u"%1"_s;
    case NumberingStyle::Period:
        break;
    }
    return u"%1."_s;
}

// The numbering stored under the editor's own property wins; Qt's list style is consulted when
// that property was not set.
TextFormat::Numbering numberingOf(const QTextListFormat& format) {
    if (format.hasProperty(TextFormat::ListNumbering))
        return TextFormat::Numbering(format.intProperty(TextFormat::ListNumbering));
    return TextFormat::numberingOfStyle(format.style());
}

// The editor's own property is asked first because it tells more kinds apart. Without it, a Qt
// underline style other than NoUnderline becomes a single line, so a dotted Qt underline is
// written as single.
TextFormat::Underline underlineOf(const QTextCharFormat& format) {
    if (format.hasProperty(TextFormat::UnderlineKind))
        return TextFormat::Underline(format.intProperty(TextFormat::UnderlineKind));
    if (!format.hasProperty(QTextFormat::TextUnderlineStyle))
        return TextFormat::Underline::None;
    return format.underlineStyle() == QTextCharFormat::NoUnderline ? TextFormat::Underline::None
                                                                   : TextFormat::Underline::Single;
}

QString underlineName(TextFormat::Underline kind) {
    // The list is indexed by the enumerator's value, so its order has to follow that of
    // TextFormat::Underline. A value past its end is written as a single underline.
    static const QStringList names = {u"none"_s,   u"single"_s, u"words"_s,   u"double"_s,
                                      u"dotted"_s, u"dash"_s,   u"dotDash"_s, u"dotDotDash"_s,
                                      u"wave"_s,   u"thick"_s};
    return names.value(int(kind), u"single"_s);
}

QString hexOf(const QColor& colour) {
    // QColor gives the name as #rrggbb while Word wants the six digits alone: red 255, green 128,
    // blue 0 becomes FF8000. The HexRgb form leaves out the alpha.
    return colour.name(QColor::HexRgb).mid(1).toUpper();
}

// Characters XML cannot hold are left out rather than making the part
// unreadable; object characters stand for items kept for RTF alone.
bool isWritable(QChar c) {
    // Works on single UTF-16 units, and surrogates pass, so a character outside the basic plane
    // keeps both its halves. Tab and newline lie below 0x20 and are refused here, so writeRun has
    // to deal with them before it asks.
    const char16_t code = c.unicode();
    return code >= 0x20 && code != 0xFFFE && code != 0xFFFF &&
           code != QChar::ObjectReplacementCharacter;
}

// Where each column starts and ends, in twips: as read, else from Qt's
// width constraints, else even.
QList<int> columnWidthsOf(const QTextTable& table) {
    // Stored edges count when there is one more of them than columns; otherwise they do not
    // describe this table and are ignored. Edges 0, 2000 and 5000 give widths of 2000 and 3000. A
    // width is kept to at least 1 even if two edges coincide or are out of order.
    const QList<int> edges = table.format().property(TextFormat::ColumnEdges).value<QList<int>>();
    QList<int> widths;
    if (edges.size() == table.columns() + 1) {
        for (int column = 0; column < table.columns(); ++column)
            widths.append(std::max(1, edges.at(column + 1) - edges.at(column)));
        return widths;
    }
    // Without usable edges, a column starts from an even share of the default page's text width,
    // 12240 - 2 * 1800 = 8640, so three columns get 2880 apiece. A fixed constraint replaces the
    // share with its pixels in twips, a percentage with its part of 8640: 25 percent is 2160. A
    // column of variable length, or without a constraint, keeps the even share.
    const QList<QTextLength> lengths = table.format().columnWidthConstraints();
    const int textWidth = kPaperWidth - 2 * kSideMargin;
    for (int column = 0; column < table.columns(); ++column) {
        int width = textWidth / std::max(1, table.columns());
        if (column < lengths.size() && lengths.at(column).type() == QTextLength::FixedLength)
            width = TextFormat::pixelsToTwips(lengths.at(column).rawValue());
        else if (column < lengths.size() &&
                 lengths.at(column).type() == QTextLength::PercentageLength)
            width = int(textWidth * lengths.at(column).rawValue() / 100);
        widths.append(std::max(1, width));
    }
    return widths;
}

} // namespace

// One writer makes one part: m_writer appends to m_xml, and neither the buffer nor the gathered
// notes, pictures and lists are reset between calls. The document is held by reference and has to
// outlive the writer. The prefix begins the file names of this part's pictures, and firstDrawing
// is the first number its drawings take, so a caller can keep several parts from using the same
// ones.
DocumentWriter::DocumentWriter(const QTextDocument& document, const QString& mediaPrefix,
                               int firstDrawing)
    : m_document(document)
    , m_writer(&m_xml)
    , m_scriptNaming(document)
    , m_mediaPrefix(mediaPrefix)
    , m_nextDrawing(firstDrawing) {}

// Has to be called before documentXml, which writes the references into the section at the end of
// the body. Header and footer parts have no section and do not use them.
void DocumentWriter::setSectionReferences(const QList<SectionReference>& references,
                                          bool titlePage) {
    m_sectionReferences = references;
    m_titlePage = titlePage;
}

// The namespaces of the text, of relationships and of pictures' drawings.
void DocumentWriter::startRoot(const QString& element) {
    // The size is a guess that saves growing the buffer repeatedly; a longer result still fits.
    m_xml.reserve(m_document.characterCount() * 3);
    m_writer.writeStartDocument(u"1.0"_s, true);
    m_writer.writeStartElement(element);
    // The prefixes are declared as ordinary attributes because elements are written further on by
    // their prefixed names as plain strings. The stream writer does not check them, so a new
    // prefix used in the text has to be declared here too or the part cannot be read.
    m_writer.writeAttribute(u"xmlns:w"_s, kWordNamespace);
    m_writer.writeAttribute(u"xmlns:r"_s, kRelationshipNamespace);
    m_writer.writeAttribute(u"xmlns:wp"_s, kDrawingNamespace);
    m_writer.writeAttribute(u"xmlns:a"_s, kDrawingMainNamespace);
    m_writer.writeAttribute(u"xmlns:pic"_s, kPictureNamespace);
}

QByteArray DocumentWriter::documentXml() {
    startRoot(u"w:document"_s);
    m_writer.writeStartElement(u"w:body"_s);
    writeFrame(*m_document.rootFrame());
    // The section properties have to be the last child of w:body. Writing the text first also
    // means that w:body is still open here; writeEndDocument then closes both it and the root.
    writeSection();
    m_writer.writeEndDocument();
    return m_xml;
}

QByteArray DocumentWriter::headerFooterXml(bool header) {
    // Set before the walk because writeRuns reads it to leave out note references. The flag is not
    // cleared again, so this writer stays one for a header or footer.
    m_inHeaderFooter = true;
    startRoot(header ? u"w:hdr"_s : u"w:ftr"_s);
    writeFrame(*m_document.rootFrame());
    m_writer.writeEndDocument();
    return m_xml;
}

// Goes through the frame in document order. A table is itself a QTextFrame, so the cast to
// QTextTable has to be tried first. Other child frames have no counterpart in the output: their
// contents are written in place, as if they stood directly in the parent.
void DocumentWriter::writeFrame(const QTextFrame& frame) {
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame()))
            writeTable(*table);
        else if (it.currentFrame())
            writeFrame(*it.currentFrame());
        else
            writeParagraph(it.currentBlock());
    }
}

void DocumentWriter::writeParagraph(const QTextBlock& block) {
    m_writer.writeStartElement(u"w:p"_s);
    writeParagraphProperties(block);
    writeRuns(block);
    m_writer.writeEndElement();
}

// In the order Word's schema gives them.
void DocumentWriter::writeParagraphProperties(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    m_writer.writeStartElement(u"w:pPr"_s);
    // A paragraph that is a script element refers to a named style. A missing style and one with
    // an empty id are treated alike: no w:pStyle is written, and the paragraph gets its own
    // indents further down.
    const OfficeScript::Style* script = m_scriptNaming.styleOf(block);
    const QString style = script ? script->id : QString();
    if (!style.isEmpty()) {
        m_writer.writeEmptyElement(u"w:pStyle"_s);
        m_writer.writeAttribute(u"w:val"_s, style);
    }
    if (format.boolProperty(TextFormat::KeepWithNext))
        m_writer.writeEmptyElement(u"w:keepNext"_s);
    if (format.boolProperty(TextFormat::KeepTogether))
        m_writer.writeEmptyElement(u"w:keepLines"_s);
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_writer.writeEmptyElement(u"w:pageBreakBefore"_s);
    // Lists are written at level 0, the one level that numberingXml defines. listNumber gives the
    // list its number the first time one of its paragraphs comes by, so the later paragraphs of
    // the same list share it.
    if (const QTextList* list = block.textList()) {
        m_writer.writeStartElement(u"w:numPr"_s);
        m_writer.writeEmptyElement(u"w:ilvl"_s);
        m_writer.writeAttribute(u"w:val"_s, u"0"_s);
        m_writer.writeEmptyElement(u"w:numId"_s);
        m_writer.writeAttribute(u"w:val"_s, QString::number(listNumber(list)));
        m_writer.writeEndElement();
    }
    writeTabs(block);
    writeSpacing(block);
    // A script element's indents come from its style, so changing the
    // style in another program changes all its paragraphs.
    if (style.isEmpty())
        writeIndents(block);
    // Left alignment yields an empty string and no w:jc, which leaves it to the style or to Word's
    // default. The mask takes away the vertical flags, which have no meaning here.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    const QString justification = alignment & Qt::AlignHCenter   ? u"center"_s
                                  : alignment & Qt::AlignRight   ? u"right"_s
                                  : alignment & Qt::AlignJustify ? u"both"_s
                                                                 : QString();
    if (!justification.isEmpty()) {
        m_writer.writeEmptyElement(u"w:jc"_s);
        m_writer.writeAttribute(u"w:val"_s, justification);
    }
    m_writer.writeEndElement();
}

void DocumentWriter::writeTabs(const QTextBlock& block) {
    const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
    // Returns before opening w:tabs, as the schema wants at least one w:tab inside it.
    if (tabs.isEmpty())
        return;
    m_writer.writeStartElement(u"w:tabs"_s);
    for (const QTextOption::Tab& tab : tabs) {
        m_writer.writeEmptyElement(u"w:tab"_s);
        m_writer.writeAttribute(u"w:val"_s, tab.type == QTextOption::RightTab       ? u"right"_s
                                            : tab.type == QTextOption::CenterTab    ? u"center"_s
                                            : tab.type == QTextOption::DelimiterTab ? u"decimal"_s
                                                                                    : u"left"_s);
        m_writer.writeAttribute(u"w:pos"_s, twips(tab.position));
    }
    m_writer.writeEndElement();
}

// The unit of w:line depends on w:lineRule: with auto it counts 240ths of a line, so 240, 360 and
// 480 are one, one and a half and two lines; with exact or atLeast it is a height in twips.
void DocumentWriter::writeSpacing(const QTextBlock& block) {
    using TextFormat::LineSpacing;
    const QTextBlockFormat format = block.blockFormat();
    m_writer.writeEmptyElement(u"w:spacing"_s);
    m_writer.writeAttribute(u"w:before"_s, twips(format.topMargin()));
    m_writer.writeAttribute(u"w:after"_s, twips(format.bottomMargin()));
    const auto rule = LineSpacing(format.intProperty(TextFormat::LineSpacingRule));
    const int value = format.intProperty(TextFormat::LineSpacingValue);
    switch (rule) {
    case LineSpacing::Single:
        m_writer.writeAttribute(u"w:line"_s, u"240"_s);
        m_writer.writeAttribute(u"w:lineRule"_s, u"auto"_s);
        break;
    case LineSpacing::OneAndHalf:
        m_writer.writeAttribute(u"w:line"_s, u"360"_s);
        m_writer.writeAttribute(u"w:lineRule"_s, u"auto"_s);
        break;
    case LineSpacing::Double:
        m_writer.writeAttribute(u"w:line"_s, u"480"_s);
        m_writer.writeAttribute(u"w:lineRule"_s, u"auto"_s);
        break;
    // The rule already tells exact from at least through w:lineRule, so the sign of the stored
    // value carries nothing more and is dropped: -300 and 300 both give 300 twips.
    case LineSpacing::AtLeast:
    case LineSpacing::Exactly:
        m_writer.writeAttribute(u"w:line"_s, QString::number(std::abs(value)));
        m_writer.writeAttribute(u"w:lineRule"_s,
                                rule == LineSpacing::Exactly ? u"exact"_s : u"atLeast"_s);
        break;
    // The value is already in 240ths of a line, so 276 means 1.15 lines. Zero or a negative value
    // would give lines no height and is replaced by a single line.
    case LineSpacing::Multiple:
        m_writer.writeAttribute(u"w:line"_s, QString::number(value > 0 ? value : 240));
        m_writer.writeAttribute(u"w:lineRule"_s, u"auto"_s);
        break;
    }
}

// The editor measures from the first line, Word from the lines after it, so w:left is the sum of
// both parts. A first indent of 360 with an offset of 360 becomes left 720, hanging 360. A first
// indent of 720 with an offset of -720 becomes left 0, firstLine 720. Word takes either hanging or
// firstLine, both without a sign, hence the two branches.
void DocumentWriter::writeIndents(const QTextBlock& block) {
    const TextFormat::Indents indents = TextFormat::indentsOf(block.blockFormat());
    m_writer.writeEmptyElement(u"w:ind"_s);
    m_writer.writeAttribute(u"w:left"_s, QString::number(indents.firstIndent + indents.offset));
    m_writer.writeAttribute(u"w:right"_s, QString::number(indents.rightIndent));
    if (indents.offset > 0)
        m_writer.writeAttribute(u"w:hanging"_s, QString::number(indents.offset));
    else
        m_writer.writeAttribute(u"w:firstLine"_s, QString::number(-indents.offset));
}

// A note's mark and the note kept after it become one reference, which
// Word numbers itself; other kept items are left out (see whatWillBeLost).
void DocumentWriter::writeRuns(const QTextBlock& block) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        // Ordinary text first settles its field, so that a field's beginning stands before its
        // result and its end before the text that follows. Kept items do not pass through that
        // call, so a picture or a note inside a field's result leaves the field open around it.
        if (!RtfKept::isKept(format)) {
            writeFieldBoundary(format.property(RtfKept::FieldProperty).toByteArray());
            writeRun(fragment.text(), format);
            continue;
        }
        const RtfKept::Kind kind = RtfKept::kindOf(format);
        // Neighbouring characters of equal format share one fragment, so a fragment of length 2
        // stands for two items and has to be gone through once for each.
        for (int index = 0; index < fragment.length(); ++index) {
            // The mark's own text is not written, since Word supplies the number. Its format is
            // remembered until the note that follows it, which takes its look from there.
            if (kind == RtfKept::Kind::FootnoteMark)
                m_lastMark = format;
            else if (kind == RtfKept::Kind::Footnote && !m_inHeaderFooter)
                writeNoteReference(format); // Word has none in a header
            else if (kind == RtfKept::Kind::Picture)
                writePicture(format);
        }
    }
    writeFieldBoundary({}); // a field ends with its paragraph
}

void DocumentWriter::writeNoteReference(const QTextCharFormat& note) {
    const bool endnote = OfficeNotes::isEndnote(note);
    QStringList& notes = endnote ? m_endnotes : m_footnotes;
    // Appended before the id is written, so that the size just reached is the id: the third
    // footnote is 3. notesXml numbers the same list by index + 1, and the two must stay in step.
    // Footnotes and endnotes are counted apart.
    notes.append(OfficeNotes::textOf(note));
    QTextCharFormat look = m_lastMark.isValid() ? m_lastMark : note;
    // Raised whatever the mark looked like, so the reference reads as a note number even if the
    // editor's text had it on the line.
    look.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    m_writer.writeStartElement(u"w:r"_s);
    writeRunProperties(look);
    m_writer.writeEmptyElement(endnote ? u"w:endnoteReference"_s : u"w:footnoteReference"_s);
    m_writer.writeAttribute(u"w:id"_s, QString::number(notes.size()));
    m_writer.writeEndElement();
    // Forgotten once used, so that a later note does not take on the look of this one's mark.
    m_lastMark = QTextCharFormat();
}

// Where the field whose result the text is changes: the one before ends,
// and the next begins with its instruction, as Word writes a field.
void DocumentWriter::writeFieldBoundary(const QByteArray& field) {
    // Most runs end here: plain text has an empty field, which equals the empty m_openField. It
    // also keeps a field whose result is split into several runs, for instance by a bold word,
    // from being closed and begun again at each of them.
    if (field == m_openField)
        return;
    const auto fieldCharacter = [this](const QString& type) {
        m_writer.writeStartElement(u"w:r"_s);
        m_writer.writeEmptyElement(u"w:fldChar"_s);
        m_writer.writeAttribute(u"w:fldCharType"_s, type);
        m_writer.writeEndElement();
    };
    // The open field is ended before another begins, so fields are not nested. Going from plain
    // text to field A, then to B, then to plain text writes begin, instruction and separate for A,
    // its result, end, the same for B, its result, and end.
    if (!m_openField.isEmpty())
        fieldCharacter(u"end"_s);
    m_openField = field;
    if (field.isEmpty())
        return;
    fieldCharacter(u"begin"_s);
    m_writer.writeStartElement(u"w:r"_s);
    m_writer.writeStartElement(u"w:instrText"_s);
    // Without this, a reader may drop the blanks at the ends of the instruction.
    m_writer.writeAttribute(u"xml:space"_s, u"preserve"_s);
    m_writer.writeCharacters(OfficeDocument::editorText(OfficeFields::instructionOf(field)));
    m_writer.writeEndElement();
    m_writer.writeEndElement();
    // What follows up to the end mark is the result Word shows until it updates the field. The
    // caller writes it as ordinary runs.
    fieldCharacter(u"separate"_s);
}

// A PNG or JPEG picture as a file of word/media, shown inline at its size.
void DocumentWriter::writePicture(const QTextCharFormat& kept) {
    const std::optional<OfficeMedia::File> file = OfficeMedia::fileOf(kept);
    if (!file)
        return; // a metafile: see whatWillBeLost
    // Numbered by its place in m_media, from 1: the second picture has the id rIdMedia2, and its
    // file name is the prefix, 2 and the extension. The id written into the drawing is the one
    // kept in m_media, and the package needs a relationship of that id leading to that file. A
    // picture that occurs twice is stored twice.
    const int number = int(m_media.size()) + 1;
    const Media media{u"rIdMedia%1"_s.arg(number),
                      u"%1%2.%3"_s.arg(m_mediaPrefix).arg(number).arg(file->extension), file->data};
    m_media.append(media);
    m_writer.writeStartElement(u"w:r"_s);
    writeRunProperties(kept);
    writeDrawing(media.id, media.name, file->twips);
    m_writer.writeEndElement();
}

void DocumentWriter::writeDrawing(const QString& id, const QString& name, QSizeF twips) {
    // Drawings are measured in EMU, 914400 to the inch, so a picture 1440 twips wide gets a width
    // of 914400. The sizes are rounded as 64-bit numbers because a large picture could pass the
    // range of int.
    const QString width = QString::number(qRound64(twips.width() * OfficeMedia::kEmuPerTwip));
    const QString height = QString::number(qRound64(twips.height() * OfficeMedia::kEmuPerTwip));
    // One number serves both the drawing and the picture inside it. It rises with each drawing,
    // also across paragraphs and tables, as Word expects the ids of drawings to differ.
    const QString drawing = QString::number(m_nextDrawing++);
    m_writer.writeStartElement(u"w:drawing"_s);
    m_writer.writeStartElement(u"wp:inline"_s);
    m_writer.writeEmptyElement(u"wp:extent"_s);
    m_writer.writeAttribute(u"cx"_s, width);
    m_writer.writeAttribute(u"cy"_s, height);
    m_writer.writeEmptyElement(u"wp:docPr"_s);
    m_writer.writeAttribute(u"id"_s, drawing);
    m_writer.writeAttribute(u"name"_s, u"Picture "_s + drawing);
    m_writer.writeStartElement(u"a:graphic"_s);
    m_writer.writeStartElement(u"a:graphicData"_s);
    m_writer.writeAttribute(u"uri"_s, kPictureNamespace);
    m_writer.writeStartElement(u"pic:pic"_s);
    m_writer.writeStartElement(u"pic:nvPicPr"_s);
    m_writer.writeEmptyElement(u"pic:cNvPr"_s);
    m_writer.writeAttribute(u"id"_s, drawing);
    m_writer.writeAttribute(u"name"_s, name);
    m_writer.writeEmptyElement(u"pic:cNvPicPr"_s);
    m_writer.writeEndElement();
    m_writer.writeStartElement(u"pic:blipFill"_s);
    m_writer.writeEmptyElement(u"a:blip"_s);
    // The picture's bytes are not in this part; this names the relationship through which Word
    // finds the file.
    m_writer.writeAttribute(u"r:embed"_s, id);
    // Stretches the picture over the whole shape, whose size below repeats the extent given above.
    // If the two sizes are changed apart, the room left in the line and the picture drawn in it no
    // longer agree.
    m_writer.writeStartElement(u"a:stretch"_s);
    m_writer.writeEmptyElement(u"a:fillRect"_s);
    m_writer.writeEndElement();
    m_writer.writeEndElement();
    m_writer.writeStartElement(u"pic:spPr"_s);
    m_writer.writeStartElement(u"a:xfrm"_s);
    m_writer.writeEmptyElement(u"a:off"_s);
    m_writer.writeAttribute(u"x"_s, u"0"_s);
    m_writer.writeAttribute(u"y"_s, u"0"_s);
    m_writer.writeEmptyElement(u"a:ext"_s);
    m_writer.writeAttribute(u"cx"_s, width);
    m_writer.writeAttribute(u"cy"_s, height);
    m_writer.writeEndElement();
    m_writer.writeStartElement(u"a:prstGeom"_s);
    m_writer.writeAttribute(u"prst"_s, u"rect"_s);
    m_writer.writeEmptyElement(u"a:avLst"_s);
    m_writer.writeEndElement();
    m_writer.writeEndElement();
    // The end calls carry no names and close whatever is innermost, so an element added or taken
    // out above needs its end changed here as well.
    m_writer.writeEndElement(); // pic:pic
    m_writer.writeEndElement(); // a:graphicData
    m_writer.writeEndElement(); // a:graphic
    m_writer.writeEndElement(); // wp:inline
    m_writer.writeEndElement(); // w:drawing
}

// Each note a paragraph or more after its number; the separators come first,
// as Word wants them.
QByteArray DocumentWriter::notesXml(bool endnotes) const {
    // Has a buffer and a writer of its own, as m_xml holds the text part. It reads the notes
    // gathered while that part was written, so before then it would give the separators alone.
    const QString kind = endnotes ? u"endnote"_s : u"footnote"_s;
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(u"1.0"_s, true);
    writer.writeStartElement(u"w:"_s + kind + u's');
    writer.writeAttribute(u"xmlns:w"_s, kWordNamespace);
    // The separators take the ids -1 and 0, which leaves 1 and up for the notes, matching the ids
    // that writeNoteReference puts in the text.
    const std::pair<int, QString> separators[] = {{-1, u"separator"_s},
                                                  {0, u"continuationSeparator"_s}};
    for (const auto& [id, type] : separators) {
        writer.writeStartElement(u"w:"_s + kind);
        writer.writeAttribute(u"w:type"_s, type);
        writer.writeAttribute(u"w:id"_s, QString::number(id));
        writer.writeStartElement(u"w:p"_s);
        writer.writeStartElement(u"w:r"_s);
        writer.writeEmptyElement(u"w:"_s + type);
        writer.writeEndElement();
        writer.writeEndElement();
        writer.writeEndElement();
    }
    const QStringList& notes = endnotes ? m_endnotes : m_footnotes;
    for (qsizetype index = 0; index < notes.size(); ++index) {
        writer.writeStartElement(u"w:"_s + kind);
        writer.writeAttribute(u"w:id"_s, QString::number(index + 1));
        // Splitting an empty text gives one empty string, so a note without text still gets a
        // paragraph and its number. A text of two lines gives two paragraphs, with the number in
        // the first.
        const QStringList paragraphs = notes.at(index).split(u'\n');
        for (qsizetype paragraph = 0; paragraph < paragraphs.size(); ++paragraph) {
            writer.writeStartElement(u"w:p"_s);
            if (paragraph == 0) {
                writer.writeStartElement(u"w:r"_s);
                writer.writeStartElement(u"w:rPr"_s);
                writer.writeEmptyElement(u"w:vertAlign"_s);
                writer.writeAttribute(u"w:val"_s, u"superscript"_s);
                writer.writeEndElement();
                // Word shows the note's own number here, worked out from its place in the text. No
                // digits are written, so the number stays right when notes are added or removed in
                // Word.
                writer.writeEmptyElement(endnotes ? u"w:endnoteRef"_s : u"w:footnoteRef"_s);
                writer.writeEndElement();
            }
            writer.writeStartElement(u"w:r"_s);
            writer.writeStartElement(u"w:t"_s);
            writer.writeAttribute(u"xml:space"_s, u"preserve"_s);
            writer.writeCharacters(OfficeDocument::editorText(paragraphs.at(paragraph)));
            writer.writeEndElement();
            writer.writeEndElement();
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return xml;
}

// A run's text in stretches of plain text between its tabs and breaks.
void DocumentWriter::writeRun(const QString& text, const QTextCharFormat& format) {
    m_writer.writeStartElement(u"w:r"_s);
    writeRunProperties(format);
    QString stretch;
    // Ends the current stretch of text. Empty stretches are passed over, so two tabs in a row do
    // not leave an empty w:t between them.
    const auto flush = [&] {
        if (stretch.isEmpty())
            return;
        m_writer.writeStartElement(u"w:t"_s);
        m_writer.writeAttribute(u"xml:space"_s, u"preserve"_s);
        m_writer.writeCharacters(stretch);
        m_writer.writeEndElement();
        stretch.clear();
    };
    for (QChar c : text) {
        // w:t cannot hold tabs or line breaks, so these become elements between stretches in the
        // same run: a, tab, b gives w:t, w:tab, w:t. U+2028 is how QTextDocument marks a line
        // break inside a block. This test comes before isWritable, which would drop tab and
        // newline.
        if (c == u'\t' || c == QChar(0x2028) || c == QChar(u'\n')) {
            flush();
            m_writer.writeEmptyElement(c == u'\t' ? u"w:tab"_s : u"w:br"_s);
        } else if (isWritable(c)) {
            stretch += c;
        }
    }
    // Writes what stands after the last tab or break, which for text without either is the whole
    // run.
    flush();
    m_writer.writeEndElement();
}

// The properties follow the order of Word's schema, so a new one has to go in at its place and not
// simply at the end.
void DocumentWriter::writeRunProperties(const QTextCharFormat& format) {
    m_writer.writeStartElement(u"w:rPr"_s);
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty()) {
        // Word keeps a font for each class of characters. The first family is given for three of
        // them, so that accented letters and complex scripts do not fall back to another font; the
        // alternative families are not written.
        m_writer.writeEmptyElement(u"w:rFonts"_s);
        for (const QString& which : {u"w:ascii"_s, u"w:hAnsi"_s, u"w:cs"_s})
            m_writer.writeAttribute(which, families.first());
    }
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold)
        m_writer.writeEmptyElement(u"w:b"_s);
    if (format.fontItalic())
        m_writer.writeEmptyElement(u"w:i"_s);
    if (format.fontStrikeOut())
        m_writer.writeEmptyElement(u"w:strike"_s);
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush) {
        m_writer.writeEmptyElement(u"w:color"_s);
        m_writer.writeAttribute(u"w:val"_s, hexOf(format.foreground().color()));
    }
    // Word counts font sizes in half points: 10.5 points becomes 21. A format without a size
    // reports 0 and leaves it to the style.
    if (format.fontPointSize() > 0) {
        m_writer.writeEmptyElement(u"w:sz"_s);
        m_writer.writeAttribute(u"w:val"_s, QString::number(qRound(format.fontPointSize() * 2)));
    }
    const bool background = format.hasProperty(QTextFormat::BackgroundBrush) &&
                            format.background().style() != Qt::NoBrush;
    // Word's highlights are a fixed set of named colours. An empty name means the background is
    // not among them, and it is then written as shading further down. The two cases stand apart
    // because the underline comes between them in the schema.
    const QString highlight = background ? highlightName(format.background().color()) : QString();
    if (!highlight.isEmpty()) {
        m_writer.writeEmptyElement(u"w:highlight"_s);
        m_writer.writeAttribute(u"w:val"_s, highlight);
    }
    const TextFormat::Underline underline = underlineOf(format);
    if (underline != TextFormat::Underline::None) {
        m_writer.writeEmptyElement(u"w:u"_s);
        m_writer.writeAttribute(u"w:val"_s, underlineName(underline));
    }
    if (background && highlight.isEmpty()) {
        m_writer.writeEmptyElement(u"w:shd"_s);
        m_writer.writeAttribute(u"w:val"_s, u"clear"_s);
        m_writer.writeAttribute(u"w:color"_s, u"auto"_s);
        m_writer.writeAttribute(u"w:fill"_s, hexOf(format.background().color()));
    }
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
        format.verticalAlignment() == QTextCharFormat::AlignSubScript) {
        m_writer.writeEmptyElement(u"w:vertAlign"_s);
        m_writer.writeAttribute(u"w:val"_s,
                                format.verticalAlignment() == QTextCharFormat::AlignSuperScript
                                    ? u"superscript"_s
                                    : u"subscript"_s);
    }
    m_writer.writeEndElement();
}

void DocumentWriter::writeTable(const QTextTable& table) {
    // Worked out once for the whole table, so that the grid and the widths of the cells come from
    // the same numbers and agree.
    const QList<int> widths = columnWidthsOf(table);
    m_writer.writeStartElement(u"w:tbl"_s);
    m_writer.writeStartElement(u"w:tblPr"_s);
    m_writer.writeEmptyElement(u"w:tblW"_s);
    m_writer.writeAttribute(u"w:w"_s, u"0"_s);
    m_writer.writeAttribute(u"w:type"_s, u"auto"_s);
    // The grid the editor draws around a table without borders of its
    // cells' own; each cell says its own borders below, which win.
    if (table.format().border() > 0) {
        m_writer.writeStartElement(u"w:tblBorders"_s);
        for (const QString& side : {u"w:top"_s, u"w:left"_s, u"w:bottom"_s, u"w:right"_s,
                                    u"w:insideH"_s, u"w:insideV"_s}) {
            m_writer.writeEmptyElement(side);
            m_writer.writeAttribute(u"w:val"_s, u"single"_s);
            m_writer.writeAttribute(u"w:sz"_s, u"4"_s);
        }
        m_writer.writeEndElement();
    }
    writeTableMargins(m_writer, table);
    m_writer.writeEndElement();
    m_writer.writeStartElement(u"w:tblGrid"_s);
    for (int width : widths) {
        m_writer.writeEmptyElement(u"w:gridCol"_s);
        m_writer.writeAttribute(u"w:w"_s, QString::number(width));
    }
    m_writer.writeEndElement();
    for (int row = 0; row < table.rows(); ++row) {
        m_writer.writeStartElement(u"w:tr"_s);
        // cellAt gives the same cell for any position a merged cell covers, so the loop steps past
        // its whole width: after a cell at column 1 spanning two, it goes on at column 3. The step
        // is at least 1, so the loop ends even if a span comes back as 0. Rows are not skipped, so
        // a cell merged downwards comes by once in each of its rows.
        for (int column = 0; column < table.columns();) {
            const QTextTableCell cell = table.cellAt(row, column);
            writeCell(table, cell, row, widths);
            column = cell.column() + std::max(1, cell.columnSpan());
        }
        m_writer.writeEndElement();
    }
    m_writer.writeEndElement();
}

// A cell merged from the row above is written again as a continuation, as
// Word wants a cell in every row it spans.
void DocumentWriter::writeCell(const QTextTable& table, const QTextTableCell& cell, int row,
                               const QList<int>& widths) {
    // The width of a cell is the sum of the columns it covers: with columns of 2000, 3000 and
    // 1000, a cell over the first two gets 5000.
    int width = 0;
    for (int column = cell.column(); column < cell.column() + cell.columnSpan(); ++column)
        width += widths.value(column);
    m_writer.writeStartElement(u"w:tc"_s);
    m_writer.writeStartElement(u"w:tcPr"_s);
    m_writer.writeEmptyElement(u"w:tcW"_s);
    m_writer.writeAttribute(u"w:w"_s, QString::number(width));
    m_writer.writeAttribute(u"w:type"_s, u"dxa"_s);
    if (cell.columnSpan() > 1) {
        m_writer.writeEmptyElement(u"w:gridSpan"_s);
        m_writer.writeAttribute(u"w:val"_s, QString::number(cell.columnSpan()));
    }
    // A w:vMerge with restart begins a merged cell, and one without a value continues it. A cell
    // at row 2 spanning three rows is written with restart in row 2 and without a value in rows 3
    // and 4.
    if (cell.rowSpan() > 1) {
        m_writer.writeEmptyElement(u"w:vMerge"_s);
        if (cell.row() == row)
            m_writer.writeAttribute(u"w:val"_s, u"restart"_s);
    }
    writeCellLook(m_writer, table, cell.format().toTableCellFormat());
    m_writer.writeEndElement();
    // The contents go into the first row of the cell alone; writing them in the continuations
    // would repeat the text, its notes and its pictures. A continuation still needs a paragraph,
    // so it gets an empty one.
    if (cell.row() == row) {
        for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
            if (const auto* inner = qobject_cast<const QTextTable*>(it.currentFrame()))
                writeTable(*inner);
            else if (!it.currentFrame())
                writeParagraph(it.currentBlock());
        }
        // Word wants a cell to end with a paragraph, also after a table.
        const QTextFrame::iterator last = --cell.end();
        if (last.currentFrame())
            m_writer.writeEmptyElement(u"w:p"_s);
    } else {
        m_writer.writeEmptyElement(u"w:p"_s);
    }
    m_writer.writeEndElement();
}

void DocumentWriter::writeSection() {
    // Page sizes and margins kept from RTF are looked up by their RTF control word, already in
    // twips, and the default page stands in for one that is absent. Each word falls back on its
    // own, so a document may mix its own margins with the default paper.
    const auto word = [this](std::string_view name, int fallback) {
        return QString::number(RtfKept::documentWord(m_document, name).value_or(fallback));
    };
    m_writer.writeStartElement(u"w:sectPr"_s);
    // The references have to come before the page size in the section.
    for (const SectionReference& reference : m_sectionReferences) {
        m_writer.writeEmptyElement(reference.header ? u"w:headerReference"_s
                                                    : u"w:footerReference"_s);
        m_writer.writeAttribute(u"w:type"_s, reference.type);
        m_writer.writeAttribute(u"r:id"_s, reference.id);
    }
    m_writer.writeEmptyElement(u"w:pgSz"_s);
    m_writer.writeAttribute(u"w:w"_s, word("paperw", kPaperWidth));
    m_writer.writeAttribute(u"w:h"_s, word("paperh", kPaperHeight));
    m_writer.writeEmptyElement(u"w:pgMar"_s);
    m_writer.writeAttribute(u"w:top"_s, word("margt", kTopMargin));
    m_writer.writeAttribute(u"w:right"_s, word("margr", kSideMargin));
    m_writer.writeAttribute(u"w:bottom"_s, word("margb", kTopMargin));
    m_writer.writeAttribute(u"w:left"_s, word("margl", kSideMargin));
    m_writer.writeAttribute(u"w:header"_s, u"720"_s);
    m_writer.writeAttribute(u"w:footer"_s, u"720"_s);
    m_writer.writeAttribute(u"w:gutter"_s, u"0"_s);
    // Word uses headers and footers of the first page's own when this element is present.
    if (m_titlePage)
        m_writer.writeEmptyElement(u"w:titlePg"_s);
    m_writer.writeEndElement();
}

// A list's number is its place in m_lists counted from 1, and numberingXml counts on that when it
// numbers by index + 1. The map merely saves searching. Lists are known by their address, so the
// document must not be changed between writing the text and the numbering.
int DocumentWriter::listNumber(const QTextList* list) {
    const auto found = m_listNumbers.constFind(list);
    if (found != m_listNumbers.constEnd())
        return *found;
    m_lists.append(list);
    const int number = int(m_lists.size());
    m_listNumbers.insert(list, number);
    return number;
}

// One definition and one list per QTextList, so each numbers on its own.
QByteArray DocumentWriter::numberingXml() const {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(u"1.0"_s, true);
    writer.writeStartElement(u"w:numbering"_s);
    writer.writeAttribute(u"xmlns:w"_s, kWordNamespace);
    for (qsizetype index = 0; index < m_lists.size(); ++index) {
        const QTextListFormat format = m_lists.at(index)->format();
        const TextFormat::Numbering numbering = numberingOf(format);
        const auto style =
            TextFormat::NumberingStyle(format.intProperty(TextFormat::ListNumberingStyle));
        writer.writeStartElement(u"w:abstractNum"_s);
        writer.writeAttribute(u"w:abstractNumId"_s, QString::number(index + 1));
        // Describes level 0 alone, the level that writeParagraphProperties refers to.
        writer.writeStartElement(u"w:lvl"_s);
        writer.writeAttribute(u"w:ilvl"_s, u"0"_s);
        writer.writeEmptyElement(u"w:start"_s);
        // The start is tested for being set because an absent property reads as 0, which would
        // make such a list begin at 0 instead of 1.
        writer.writeAttribute(
            u"w:val"_s, QString::number(format.hasProperty(TextFormat::ListNumberingStart)
                                            ? format.intProperty(TextFormat::ListNumberingStart)
                                            : 1));
        writer.writeEmptyElement(u"w:numFmt"_s);
        writer.writeAttribute(u"w:val"_s, numberFormatOf(numbering));
        writer.writeEmptyElement(u"w:lvlText"_s);
        writer.writeAttribute(u"w:val"_s, levelTextOf(numbering, style));
        writer.writeEndElement();
        writer.writeEndElement();
    }
    // A second loop because the schema wants the definitions before the lists that use them. A
    // paragraph's w:numId leads to the list here, and that in turn to the definition of the same
    // number.
    for (qsizetype index = 0; index < m_lists.size(); ++index) {
        writer.writeStartElement(u"w:num"_s);
        writer.writeAttribute(u"w:numId"_s, QString::number(index + 1));
        writer.writeEmptyElement(u"w:abstractNumId"_s);
        writer.writeAttribute(u"w:val"_s, QString::number(index + 1));
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return xml;
}

} // namespace Docx
