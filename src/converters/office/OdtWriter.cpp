/*
 * Writes a QTextDocument as an .odt package. A ContentWriter walks the frames, blocks and
 * fragments of one document, putting body XML into its own buffer and collecting the automatic
 * styles, list styles and pictures it needs on the way. Those can be written out only after the
 * walk, so contentXml joins the two by hand. stylesXml does the same with one ContentWriter for
 * each header or footer, whose name prefixes keep their styles and pictures apart.
 * OdtFormat::write runs the body first, then the styles, then the manifest, because the picture
 * list grows along that path.
 */
#include "converters/office/OdtWriter.h"

#include "converters/office/OdtFormat.h"
#include "converters/office/OfficeCellLook.h"
#include "converters/office/OfficeDocument.h"
#include "converters/office/OfficeFields.h"
#include "converters/office/OfficeHeaders.h"
#include "converters/office/OfficeMedia.h"
#include "converters/office/OfficeNotes.h"
#include "converters/office/OfficePackage.h"
#include "core/ScriptElementTable.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace Odt {
namespace {

const QString kMimeType = u"application/vnd.oasis.opendocument.text"_s;
// The page of a document that does not state its own, in twips: 8.5 by 11 inches, with 1.25 inches
// at the sides and 1 inch at top and bottom. That leaves 8640 twips for text.
constexpr int kPaperWidth = 12240;
constexpr int kPaperHeight = 15840;
constexpr int kSideMargin = 1800;
constexpr int kTopMargin = 1440;

// Points with two decimals hold any number of twips exactly.
QString points(int twips) {
    // One twip is 0.05pt, so 709 twips are written as 35.45pt, which twipsOf turns back into 709.
    return QString::number(twips / 20.0, 'f', 2) + u"pt"_s;
}

QString pointsOfPixels(qreal pixels) {
    return points(TextFormat::pixelsToTwips(pixels));
}

// Has to come straight after the root's start tag, while attributes can still be added. The rest
// of the writer spells its prefixes out in the element names, so each prefix used there must be
// declared here, also for the body that is appended as bytes.
void writeRootNamespaces(QXmlStreamWriter& writer) {
    const std::pair<const char16_t*, const char16_t*> namespaces[] = {
        {u"office", u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {u"style", u"urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {u"text", u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {u"table", u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {u"fo", u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {u"svg", u"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
        {u"draw", u"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
        {u"xlink", u"http://www.w3.org/1999/xlink"},
    };
    for (const auto& [prefix, uri] : namespaces)
        writer.writeAttribute(u"xmlns:"_s + QString::fromUtf16(prefix), QString::fromUtf16(uri));
    writer.writeAttribute(u"office:version"_s, u"1.3"_s);
}

// Returns names and values in turn, as the attribute lists here do; writeAttributes takes them in
// pairs.
QStringList lineSpacingOf(const QTextBlockFormat& format) {
    using TextFormat::LineSpacing;
    const auto rule = LineSpacing(format.intProperty(TextFormat::LineSpacingRule));
    const int value = format.intProperty(TextFormat::LineSpacingValue);
    switch (rule) {
    case LineSpacing::Single:
        return {u"fo:line-height"_s, u"100%"_s};
    case LineSpacing::OneAndHalf:
        return {u"fo:line-height"_s, u"150%"_s};
    case LineSpacing::Double:
        return {u"fo:line-height"_s, u"200%"_s};
    case LineSpacing::Exactly:
        // The sign is dropped, since a length in the file gives the height alone.
        return {u"fo:line-height"_s, points(std::abs(value))};
    case LineSpacing::AtLeast:
        return {u"style:line-height-at-least"_s, points(std::abs(value))};
    case LineSpacing::Multiple:
        // The value is in 240ths of a line: 360 is written as 150.0000%. Four decimals are enough
        // for readLineHeight to round back to the same number, as 259 gives 107.9167%, which times
        // 2.4 is 259 again. A value of 0 or less counts as single spacing.
        return {u"fo:line-height"_s,
                QString::number(value > 0 ? value / 2.4 : 100.0, 'f', 4) + u'%'};
    }
    // A rule that is none of these adds no attribute.
    return {};
}

QString alignmentOf(const QTextBlockFormat& format) {
    // The vertical bits are masked off, so only the horizontal alignment decides; with none set,
    // the paragraph goes to the start.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    return alignment & Qt::AlignHCenter   ? u"center"_s
           : alignment & Qt::AlignRight   ? u"end"_s
           : alignment & Qt::AlignJustify ? u"justify"_s
                                          : u"start"_s;
}

QStringList indentsOf(const QTextBlockFormat& format) {
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    // OpenDocument measures the first line from the left margin, while Indents gives the first
    // line's place and the offset of the others from it. With firstIndent 360 and offset 360, the
    // margin is 36.00pt and the text indent -18.00pt, which puts the first line back at 18pt.
    return {u"fo:margin-left"_s,  points(indents.firstIndent + indents.offset),
            u"fo:margin-right"_s, points(indents.rightIndent),
            u"fo:text-indent"_s,  points(-indents.offset)};
}

TextFormat::Underline underlineOf(const QTextCharFormat& format) {
    // The stored kind goes first, even when it is None, because it tells more than the line Qt
    // draws. Without it, a drawn underline counts as Single.
    if (format.hasProperty(TextFormat::UnderlineKind))
        return TextFormat::Underline(format.intProperty(TextFormat::UnderlineKind));
    return format.hasProperty(QTextFormat::TextUnderlineStyle) &&
                   format.underlineStyle() != QTextCharFormat::NoUnderline
               ? TextFormat::Underline::Single
               : TextFormat::Underline::None;
}

QStringList underlineAttributes(TextFormat::Underline kind) {
    using TextFormat::Underline;
    QStringList attributes{u"style:text-underline-color"_s, u"font-color"_s};
    // Single, Double, Thick and Words are all solid lines here and differ by the type, width or
    // mode added below, which the reader's underlineOf tests before the style.
    const QString style = kind == Underline::Dotted       ? u"dotted"_s
                          : kind == Underline::Dash       ? u"dash"_s
                          : kind == Underline::DashDot    ? u"dot-dash"_s
                          : kind == Underline::DashDotDot ? u"dot-dot-dash"_s
                          : kind == Underline::Wave       ? u"wave"_s
                                                          : u"solid"_s;
    attributes << u"style:text-underline-style"_s << style;
    attributes << u"style:text-underline-width"_s
               << (kind == Underline::Thick ? u"bold"_s : u"auto"_s);
    if (kind == Underline::Double)
        attributes << u"style:text-underline-type"_s << u"double"_s;
    if (kind == Underline::Words)
        attributes << u"style:text-underline-mode"_s << u"skip-white-space"_s;
    return attributes;
}

// Lists only what differs from plain text. An empty list matters: textStyle then gives no style,
// and the run is written without a span.
QStringList textAttributesOf(const QTextCharFormat& format) {
    QStringList attributes;
    const QStringList families = format.fontFamilies().toStringList();
    // Only the first family is written; the fallbacks after it are not.
    if (!families.isEmpty())
        attributes << u"fo:font-family"_s << families.first();
    if (format.fontPointSize() > 0)
        attributes << u"fo:font-size"_s << QString::number(format.fontPointSize()) + u"pt"_s;
    // DemiBold and heavier are written as bold, lighter weights not at all.
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold)
        attributes << u"fo:font-weight"_s << u"bold"_s;
    if (format.fontItalic())
        attributes << u"fo:font-style"_s << u"italic"_s;
    const TextFormat::Underline underline = underlineOf(format);
    if (underline != TextFormat::Underline::None)
        attributes << underlineAttributes(underline);
    if (format.fontStrikeOut())
        attributes << u"style:text-line-through-style"_s << u"solid"_s;
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        attributes << u"style:text-position"_s << u"super 58%"_s;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        attributes << u"style:text-position"_s << u"sub 58%"_s;
    // A brush can be set and still paint nothing, so its style is checked as well as the property.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        attributes << u"fo:color"_s << format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        attributes << u"fo:background-color"_s << format.background().color().name();
    return attributes;
}

void writeAttributes(QXmlStreamWriter& writer, const QStringList& attributes) {
    // A name left over without a value at the end is not written.
    for (qsizetype index = 0; index + 1 < attributes.size(); index += 2)
        writer.writeAttribute(attributes.at(index), attributes.at(index + 1));
}

TextFormat::Numbering numberingOf(const QTextListFormat& format) {
    // The document's own numbering property goes before Qt's list style, which serves lists that
    // do not carry it.
    if (format.hasProperty(TextFormat::ListNumbering))
        return TextFormat::Numbering(format.intProperty(TextFormat::ListNumbering));
    return TextFormat::numberingOfStyle(format.style());
}

QString numberFormatOf(TextFormat::Numbering numbering) {
    using TextFormat::Numbering;
    switch (numbering) {
    case Numbering::LowerLetter:
        return u"a"_s;
    case Numbering::UpperLetter:
        return u"A"_s;
    case Numbering::LowerRoman:
        return u"i"_s;
    case Numbering::UpperRoman:
        return u"I"_s;
    // Arabic comes this way too. Bullets do not get here from writeListStyle, which writes them as
    // another element.
    default:
        break;
    }
    return u"1"_s;
}

// Where each column is as wide as the table says, else even.
QList<int> columnWidthsOf(const QTextTable& table) {
    // The edges are the column borders in twips, one more than there are columns. Edges of 0, 2880
    // and 8640 give widths of 2880 and 5760.
    const QList<int> edges = table.format().property(TextFormat::ColumnEdges).value<QList<int>>();
    QList<int> widths;
    const QList<QTextLength> lengths = table.format().columnWidthConstraints();
    const int textWidth = kPaperWidth - 2 * kSideMargin;
    for (int column = 0; column < table.columns(); ++column) {
        // The even share of the standard text width, for a column with neither edges nor a fixed
        // width: 2160 twips in a table of four.
        int width = textWidth / std::max(1, table.columns());
        if (edges.size() == table.columns() + 1)
            width = edges.at(column + 1) - edges.at(column);
        else if (column < lengths.size() && lengths.at(column).type() == QTextLength::FixedLength)
            width = TextFormat::pixelsToTwips(lengths.at(column).rawValue());
        // Edges that coincide or run backwards still give a column one twip wide, never 0 or less.
        widths.append(std::max(1, width));
    }
    return widths;
}

} // namespace

// Two styles with the same key share one name, so whatever writeAutomaticStyleEntries writes of a
// style has to be part of it. Something left out here would give one paragraph the look of
// another.
QString ContentWriter::AutomaticStyle::key() const {
    QString key = family + u'|' + parent;
    for (const auto& [element, attributes] : properties)
        key += u'|' + element + u':' + attributes.join(u'\x1f');
    for (const QStringList& stop : tabStops)
        key += u"|tab:"_s + stop.join(u'\x1f');
    return key;
}

// m_writer writes into this object's own m_body. The prefix goes in front of style names, table
// names and picture paths, because the output of several writers ends up in one package.
ContentWriter::ContentWriter(const QTextDocument& document, const QString& namePrefix)
    : m_document(document)
    , m_scriptNaming(document)
    , m_writer(&m_body)
    , m_namePrefix(namePrefix) {}

// Gives bare elements without a root, to be placed inside a header or footer. To be called once,
// and before the styles and pictures are asked for, as this walk is what collects them. The flag
// has to be set first, since writeKept looks at it.
QByteArray ContentWriter::paragraphsXml() {
    m_inHeaderFooter = true;
    writeFrame(*m_document.rootFrame());
    closeList();
    return m_body;
}

QByteArray ContentWriter::contentXml() {
    m_body.reserve(m_document.characterCount() * 2);
    m_writer.writeStartElement(u"office:body"_s);
    m_writer.writeStartElement(u"office:text"_s);
    writeFrame(*m_document.rootFrame());
    // A list may still be open at the last block. Left open, it would take the end tag meant for
    // office:text.
    closeList();
    m_writer.writeEndElement();
    m_writer.writeEndElement();

    QByteArray xml;
    {
        // This writer works in a block of its own so that it is done with xml before the body is
        // appended to it.
        QXmlStreamWriter writer(&xml);
        writer.writeStartDocument(u"1.0"_s, true);
        writer.writeStartElement(u"office:document-content"_s);
        writeRootNamespaces(writer);
        writeAutomaticStyles(writer);
        // Closes the start tag: the body, written apart as its styles had
        // to be known first, follows as it is.
        writer.writeCharacters({});
    }
    xml += m_body;
    // Written by hand, since the body went in behind the writer's back and the root it opened is
    // still open.
    xml += "</office:document-content>";
    return xml;
}

// Walks a frame in reading order. Only tables have an element of their own; any other frame is
// entered and its blocks are written as if they stood in the text directly.
void ContentWriter::writeFrame(const QTextFrame& frame) {
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            // A list cannot go on across a table, so its element is closed before the table
            // starts.
            closeList();
            writeTable(*table);
        } else if (it.currentFrame()) {
            writeFrame(*it.currentFrame());
        } else {
            writeBlock(it.currentBlock());
        }
    }
}

void ContentWriter::writeBlock(const QTextBlock& block) {
    const QTextList* list = block.textList();
    // Consecutive blocks of one list share a single text:list. A block of another list, or of
    // none, closes it here, and the test below then opens the new one, so at most one list is open
    // at a time.
    if (list != m_openList)
        closeList();
    if (list && list != m_openList)
        openList(list);
    if (list)
        m_writer.writeStartElement(u"text:list-item"_s);
    writeParagraph(block);
    if (list)
        m_writer.writeEndElement();
}

// A list interrupted by other paragraphs goes on where it left off.
void ContentWriter::openList(const QTextList* list) {
    m_writer.writeStartElement(u"text:list"_s);
    // The list's first item supplies the indents, even if the list is opened again at a later
    // item.
    m_writer.writeAttribute(u"text:style-name"_s, listStyle(list, list->item(0)));
    const auto known = m_listIds.constFind(list);
    // The first stretch gets an id such as list1 and later ones name that id, so the numbers run
    // on instead of starting over.
    if (known != m_listIds.constEnd()) {
        m_writer.writeAttribute(u"text:continue-list"_s, *known);
    } else {
        const QString id = u"list%1"_s.arg(m_listIds.size() + 1);
        m_listIds.insert(list, id);
        m_writer.writeAttribute(u"xml:id"_s, id);
    }
    m_openList = list;
}

void ContentWriter::closeList() {
    // Can be called with no list open. Otherwise text:list must be the innermost open element, so
    // the item in it has to be closed by then.
    if (!m_openList)
        return;
    m_writer.writeEndElement();
    m_openList = nullptr;
}

void ContentWriter::writeParagraph(const QTextBlock& block) {
    m_writer.writeStartElement(u"text:p"_s);
    m_writer.writeAttribute(u"text:style-name"_s, paragraphStyle(block));
    // Makes a space at the very start go out as text:s; see writeText.
    m_lastWasSpace = true;
    writeSpans(block);
    m_writer.writeEndElement();
}

// Gives the name of an automatic style holding the block's direct formatting, made if no equal one
// exists yet. Its parent is a name from writeNamedStyles: the script element's style, or Standard.
QString ContentWriter::paragraphStyle(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    const OfficeScript::Style* script = m_scriptNaming.styleOf(block);
    QStringList attributes{u"fo:text-align"_s, alignmentOf(format)};
    // A script element's indents come from its style.
    if (!script)
        attributes << indentsOf(format);
    attributes << u"fo:margin-top"_s << pointsOfPixels(format.topMargin()) << u"fo:margin-bottom"_s
               << pointsOfPixels(format.bottomMargin()) << lineSpacingOf(format);
    // The policy is a set of flags, so this bit is tested by itself; a break after the block is
    // not looked at.
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        attributes << u"fo:break-before"_s << u"page"_s;
    if (format.boolProperty(TextFormat::KeepWithNext))
        attributes << u"fo:keep-with-next"_s << u"always"_s;
    AutomaticStyle style{u"paragraph"_s,
                         script ? script->id : u"Standard"_s,
                         {{u"style:paragraph-properties"_s, attributes}}};
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        const QString type = tab.type == QTextOption::RightTab       ? u"right"_s
                             : tab.type == QTextOption::CenterTab    ? u"center"_s
                             : tab.type == QTextOption::DelimiterTab ? u"char"_s
                                                                     : u"left"_s;
        QStringList stop{u"style:position"_s, pointsOfPixels(tab.position), u"style:type"_s, type};
        // A char tab needs the character it lines up on, and the full stop is what readTabStops
        // takes for it.
        if (tab.type == QTextOption::DelimiterTab)
            stop << u"style:char"_s << u"."_s;
        style.tabStops.append(stop);
    }
    return styleName(style, u"P"_s);
}

QString ContentWriter::textStyle(const QTextCharFormat& format) {
    const QStringList attributes = textAttributesOf(format);
    // An empty name tells writeSpans and writeKept to write the run without a span.
    if (attributes.isEmpty())
        return {};
    return styleName({u"text"_s, {}, {{u"style:text-properties"_s, attributes}}}, u"T"_s);
}

QString ContentWriter::styleName(const AutomaticStyle& style, const QString& prefix) {
    const QString key = style.key();
    const auto found = m_styleNames.constFind(key);
    if (found != m_styleNames.constEnd())
        return *found;
    // The number counts all automatic styles together, whatever their prefix, so the names run P1,
    // T2, P3 and cannot meet. List styles are numbered on their own.
    const QString name = m_namePrefix + prefix + QString::number(m_styles.size() + 1);
    m_styleNames.insert(key, name);
    m_styles.append({name, style});
    return name;
}

// A note's mark and the note after it become one text:note, which numbers
// itself; other kept items are left out (see whatWillBeLost).
void ContentWriter::writeKept(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (RtfKept::kindOf(format) == RtfKept::Kind::Picture) {
        // In a span of the run's look, which its line takes.
        const QString style = textStyle(format);
        if (!style.isEmpty()) {
            m_writer.writeStartElement(u"text:span"_s);
            m_writer.writeAttribute(u"text:style-name"_s, style);
        }
        // Qt joins neighbouring characters of the same format into one fragment, so a fragment of
        // length 2 is the same picture twice and is written twice.
        for (int index = 0; index < fragment.length(); ++index)
            writePicture(format);
        if (!style.isEmpty())
            m_writer.writeEndElement();
        // Pictures are dealt with before the test for headers and footers below, which would
        // otherwise drop them there.
        return;
    }
    // A master page's header or footer has no notes.
    if (RtfKept::kindOf(format) != RtfKept::Kind::Footnote || m_inHeaderFooter)
        return;
    const bool endnote = OfficeNotes::isEndnote(format);
    for (int index = 0; index < fragment.length(); ++index) {
        // Footnotes and endnotes have separate counts, so the ids are ftn1, ftn2 and edn1. As
        // above, each character of the fragment is a note of its own.
        const int number = ++(endnote ? m_endnotes : m_footnotes);
        m_writer.writeStartElement(u"text:note"_s);
        m_writer.writeAttribute(u"text:id"_s, (endnote ? u"edn%1"_s : u"ftn%1"_s).arg(number));
        m_writer.writeAttribute(u"text:note-class"_s, endnote ? u"endnote"_s : u"footnote"_s);
        m_writer.writeTextElement(u"text:note-citation"_s, QString::number(number));
        m_writer.writeStartElement(u"text:note-body"_s);
        for (const QString& paragraph : OfficeNotes::textOf(format).split(u'\n')) {
            m_writer.writeStartElement(u"text:p"_s);
            m_writer.writeAttribute(u"text:style-name"_s, u"Standard"_s);
            // The note's paragraph starts afresh, whatever stood before the mark in the text
            // around it.
            m_lastWasSpace = true;
            writeText(OfficeDocument::editorText(paragraph));
            m_writer.writeEndElement();
        }
        m_writer.writeEndElement();
        m_writer.writeEndElement();
    }
    // The last paragraph of the note may have ended in a space. In the text outside, the mark is
    // what came last, so a space after it is an ordinary one.
    m_lastWasSpace = false;
}

// A PNG or JPEG picture as a file of Pictures, in a frame that stands in
// the line as a character does.
void ContentWriter::writePicture(const QTextCharFormat& kept) {
    const std::optional<OfficeMedia::File> file = OfficeMedia::fileOf(kept);
    if (!file)
        return; // a metafile: see whatWillBeLost
    // The number also names the file. With the prefix MP1_, the second picture has a path that
    // begins with Pictures/MP1_image2, so a header's pictures cannot replace those of the text.
    const int number = int(m_pictures.size()) + 1;
    const Picture picture{
        u"Pictures/%1image%2.%3"_s.arg(m_namePrefix).arg(number).arg(file->extension),
        file->mediaType, file->data};
    // The list is what write() later packs and manifestXml names; the XML below only refers to the
    // path.
    m_pictures.append(picture);
    m_writer.writeStartElement(u"draw:frame"_s);
    m_writer.writeAttribute(u"draw:name"_s, u"%1Picture%2"_s.arg(m_namePrefix).arg(number));
    m_writer.writeAttribute(u"text:anchor-type"_s, u"as-char"_s);
    m_writer.writeAttribute(u"svg:width"_s, points(qRound(file->twips.width())));
    m_writer.writeAttribute(u"svg:height"_s, points(qRound(file->twips.height())));
    // The attributes after this call belong to draw:image, as the writer leaves an empty element's
    // tag open for them. The end element at the bottom therefore closes the frame.
    m_writer.writeEmptyElement(u"draw:image"_s);
    m_writer.writeAttribute(u"xlink:href"_s, picture.path);
    m_writer.writeAttribute(u"xlink:type"_s, u"simple"_s);
    m_writer.writeAttribute(u"xlink:show"_s, u"embed"_s);
    m_writer.writeAttribute(u"xlink:actuate"_s, u"onLoad"_s);
    m_writer.writeEndElement();
    m_lastWasSpace = false;
}

namespace {

// The text of a field's result from the fragment at it on, across the runs
// of other looks it spans.
QString resultFrom(QTextBlock::iterator it, const QByteArray& field) {
    QString result;
    for (; !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        // A kept item or text of another field ends the result, even if the same field turns up
        // again further on.
        if (RtfKept::isKept(format) ||
            format.property(RtfKept::FieldProperty).toByteArray() != field)
            break;
        result += it.fragment().text();
    }
    return result;
}

} // namespace

// Writes each fragment in a span of its look, if it has one. Kept items go to writeKept, page
// fields to writePageField, and all other text to writeText.
void ContentWriter::writeSpans(const QTextBlock& block) {
    QByteArray lastField;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        if (RtfKept::isKept(fragment.charFormat())) {
            writeKept(fragment);
            continue;
        }
        const QString style = textStyle(fragment.charFormat());
        if (!style.isEmpty()) {
            m_writer.writeStartElement(u"text:span"_s);
            m_writer.writeAttribute(u"text:style-name"_s, style);
        }
        const QByteArray field =
            fragment.charFormat().property(RtfKept::FieldProperty).toByteArray();
        // A field whose result has several looks comes as several fragments. If "12" is a bold 1
        // and an italic 2, the first fragment writes the field with the whole "12" and the second,
        // having the same field, writes no text.
        if (!writePageField(field, resultFrom(it, field), field == lastField))
            writeText(fragment.text());
        lastField = field;
        if (!style.isEmpty())
            m_writer.writeEndElement();
    }
}

// A page number or count as OpenDocument's own field, which counts; its
// result's later runs are in it already. False for any other text.
bool ContentWriter::writePageField(const QByteArray& field, const QString& result, bool continued) {
    const OfficeFields::Kind kind = OfficeFields::kindOf(OfficeFields::instructionOf(field));
    // For plain text and for fields of other kinds the caller writes the fragment's own text, so
    // their last result stays as it was.
    if (field.isEmpty() || kind == OfficeFields::Kind::Other)
        return false;
    // True although nothing is written: the caller must not put out this run's text, which the
    // field already holds.
    if (continued)
        return true;
    m_writer.writeStartElement(kind == OfficeFields::Kind::PageNumber ? u"text:page-number"_s
                                                                      : u"text:page-count"_s);
    if (kind == OfficeFields::Kind::PageNumber)
        m_writer.writeAttribute(u"text:select-page"_s, u"current"_s);
    // The result as last shown, for programs that do not work the field out themselves.
    m_writer.writeCharacters(OfficeDocument::editorText(result));
    m_writer.writeEndElement();
    m_lastWasSpace = false;
    return true;
}

// Spaces after the first, and at a paragraph's start, go as text:s: XML
// readers fold white space.
void ContentWriter::writeText(const QString& text) {
    QString stretch;
    // The characters collected so far have to go out before an element is written, or they would
    // land behind it.
    const auto flush = [&] {
        if (!stretch.isEmpty())
            m_writer.writeCharacters(stretch);
        stretch.clear();
    };
    for (QChar c : text) {
        const char16_t code = c.unicode();
        // In "a  b" the first space stays a character and the second becomes text:s.
        if (c == u' ' && m_lastWasSpace) {
            flush();
            m_writer.writeEmptyElement(u"text:s"_s);
        } else if (c == u'\t' || code == 0x2028) {
            flush();
            m_writer.writeEmptyElement(c == u'\t' ? u"text:tab"_s : u"text:line-break"_s);
        } else if (code >= 0x20 && code != 0xFFFE && code != 0xFFFF &&
                   c != QChar::ObjectReplacementCharacter) {
            stretch += c;
        }
        // Kept in a member and not in a local variable, so that a space at the end of one span and
        // one at the start of the next are seen as two in a row.
        m_lastWasSpace = c == u' ';
    }
    flush();
}

// No list may be open when this is called, which is why both callers close theirs first. Cells are
// written with writeBlock, which would otherwise close or go on with a list outside the table.
void ContentWriter::writeTable(const QTextTable& table) {
    // Counted before the cells are written, so a table within a cell gets a number of its own.
    const QString name = m_namePrefix + u"Table%1"_s.arg(++m_tables);
    const QList<int> widths = columnWidthsOf(table);
    // The table is as wide as its columns together, so the two statements of width agree.
    int total = 0;
    for (int width : widths)
        total += width;
    m_writer.writeStartElement(u"table:table"_s);
    m_writer.writeAttribute(u"table:name"_s, name);
    m_writer.writeAttribute(
        u"table:style-name"_s,
        styleName({u"table"_s,
                   {},
                   {{u"style:table-properties"_s,
                     {u"style:width"_s, points(total), u"table:align"_s, u"left"_s}}}},
                  name + u'_'));
    // One element for each column, though columns of equal width share a style, as styleName finds
    // the same key.
    for (int width : widths) {
        m_writer.writeEmptyElement(u"table:table-column"_s);
        m_writer.writeAttribute(u"table:style-name"_s,
                                styleName({u"table-column"_s,
                                           {},
                                           {{u"style:table-column-properties"_s,
                                             {u"style:column-width"_s, points(width)}}}},
                                          u"C"_s));
    }
    for (int row = 0; row < table.rows(); ++row) {
        m_writer.writeStartElement(u"table:table-row"_s);
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // At a place covered by a merged cell, cellAt returns that cell, whose own row and
            // column are those of its top left corner. With a cell at 0,0 spanning two columns,
            // the place 0,1 reports column 0 and is written as covered. The format wants these, so
            // that each row has all its columns.
            if (cell.row() != row || cell.column() != column) {
                m_writer.writeEmptyElement(u"table:covered-table-cell"_s);
                continue;
            }
            m_writer.writeStartElement(u"table:table-cell"_s);
            m_writer.writeAttribute(u"table:style-name"_s, cellStyle(table, cell));
            m_writer.writeAttribute(u"office:value-type"_s, u"string"_s);
            if (cell.columnSpan() > 1)
                m_writer.writeAttribute(u"table:number-columns-spanned"_s,
                                        QString::number(cell.columnSpan()));
            if (cell.rowSpan() > 1)
                m_writer.writeAttribute(u"table:number-rows-spanned"_s,
                                        QString::number(cell.rowSpan()));
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (const auto* inner = qobject_cast<const QTextTable*>(it.currentFrame())) {
                    // A table inside a cell interrupts a list just as one in the text does.
                    closeList();
                    writeTable(*inner);
                } else if (!it.currentFrame()) {
                    writeBlock(it.currentBlock());
                }
            }
            // A list must end in the cell it began in. If its next item is in another cell,
            // openList continues the numbering there.
            closeList();
            m_writer.writeEndElement();
        }
        m_writer.writeEndElement();
    }
    m_writer.writeEndElement();
}

namespace {

constexpr std::pair<OfficeCellLook::Side, const char16_t*> kCellSides[] = {
    {OfficeCellLook::Side::Top, u"top"},
    {OfficeCellLook::Side::Left, u"left"},
    {OfficeCellLook::Side::Bottom, u"bottom"},
    {OfficeCellLook::Side::Right, u"right"}};

QString borderValue(const OfficeCellLook::Line& line) {
    // Written out rather than left off, so that a side without a line is stated as such.
    if (!line.drawn())
        return u"none"_s;
    const QString style = line.style == QTextFrameFormat::BorderStyle_Double   ? u"double"_s
                          : line.style == QTextFrameFormat::BorderStyle_Dotted ? u"dotted"_s
                          : line.style == QTextFrameFormat::BorderStyle_Dashed ? u"dashed"_s
                                                                               : u"solid"_s;
    // A pixel is 0.75pt, so a line one pixel wide is written as 0.750pt and borderOf reads it as
    // 15 twips.
    return u"%1pt %2 %3"_s.arg(QString::number(line.pixels * 0.75, 'f', 3), style,
                               line.colour.name());
}

} // namespace

// A cell's padding, borders and background as the editor draws them, so
// that LibreOffice wraps and frames its text as the editor does.
QString ContentWriter::cellStyle(const QTextTable& table, const QTextTableCell& cell) {
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    QStringList attributes;
    // Sides are written one by one, as each can differ; the values are those shown after table and
    // cell settings are taken together, so a cell needs no style of its table to look right.
    for (const auto& [side, name] : kCellSides)
        attributes << u"fo:padding-"_s + QString::fromUtf16(name)
                   << points(OfficeCellLook::shownPadding(table, format, side));
    for (const auto& [side, name] : kCellSides)
        attributes << u"fo:border-"_s + QString::fromUtf16(name)
                   << borderValue(OfficeCellLook::shownBorder(table, format, side));
    if (format.background().style() != Qt::NoBrush)
        attributes << u"fo:background-color"_s << format.background().color().name();
    return styleName({u"table-cell"_s, {}, {{u"style:table-cell-properties"_s, attributes}}},
                     u"Cell"_s);
}

QString ContentWriter::listStyle(const QTextList* list, const QTextBlock& first) {
    // A list interrupted and opened again keeps its first style, so the block passed in matters
    // only on the first call.
    const auto found = m_listStyles.constFind(list);
    if (found != m_listStyles.constEnd())
        return *found;
    const QString name = m_namePrefix + u"L%1"_s.arg(m_listStyles.size() + 1);
    m_listStyles.insert(list, name);
    const QTextListFormat format = list->format();
    // The style is stored as plain values and not as a pointer to the list, because it is written
    // later, after the walk.
    m_listStyleList.append(
        {name, numberingOf(format),
         TextFormat::NumberingStyle(format.intProperty(TextFormat::ListNumberingStyle)),
         format.hasProperty(TextFormat::ListNumberingStart)
             ? format.intProperty(TextFormat::ListNumberingStart)
             : 1,
         TextFormat::indentsOf(first.blockFormat())});
    return name;
}

void ContentWriter::writeListStyle(QXmlStreamWriter& writer, const ListStyle& list) {
    writer.writeStartElement(u"text:list-style"_s);
    writer.writeAttribute(u"style:name"_s, list.name);
    const bool bullet = list.numbering == TextFormat::Numbering::Bullet ||
                        list.numbering == TextFormat::Numbering::None;
    writer.writeStartElement(bullet ? u"text:list-level-style-bullet"_s
                                    : u"text:list-level-style-number"_s);
    // One level is enough, since openList never puts a list inside another.
    writer.writeAttribute(u"text:level"_s, u"1"_s);
    if (bullet) {
        writer.writeAttribute(u"text:bullet-char"_s, QString(QChar(0x2022)));
    } else {
        writer.writeAttribute(u"style:num-format"_s, numberFormatOf(list.numbering));
        // The three styles other than Plain come out as (1), 1) and 1. with the prefix and suffix
        // together, and readListLevel takes the same pair apart again.
        if (list.style == TextFormat::NumberingStyle::Parens)
            writer.writeAttribute(u"style:num-prefix"_s, u"("_s);
        if (list.style != TextFormat::NumberingStyle::Plain)
            writer.writeAttribute(u"style:num-suffix"_s,
                                  list.style == TextFormat::NumberingStyle::Period ? u"."_s
                                                                                   : u")"_s);
        writer.writeAttribute(u"text:start-value"_s, QString::number(list.start));
    }
    writer.writeStartElement(u"style:list-level-properties"_s);
    // In this mode the margin and indent of the label-alignment element place the text, and these
    // are the two values readListLevel looks for.
    writer.writeAttribute(u"text:list-level-position-and-space-mode"_s, u"label-alignment"_s);
    writer.writeEmptyElement(u"style:list-level-label-alignment"_s);
    writer.writeAttribute(u"text:label-followed-by"_s, u"listtab"_s);
    // Worked out as in the function indentsOf, so the list style and the paragraphs of its first
    // item agree.
    writer.writeAttribute(u"fo:margin-left"_s,
                          points(list.indents.firstIndent + list.indents.offset));
    writer.writeAttribute(u"fo:text-indent"_s, points(-list.indents.offset));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
}

// Of use only after the body has been written, as until then the styles are not known.
void ContentWriter::writeAutomaticStyles(QXmlStreamWriter& writer) const {
    writer.writeStartElement(u"office:automatic-styles"_s);
    writeAutomaticStyleEntries(writer);
    writer.writeEndElement();
}

// Leaves out the element around the entries, so stylesXml can put those of several writers into
// the one it has open.
void ContentWriter::writeAutomaticStyleEntries(QXmlStreamWriter& writer) const {
    for (const auto& [name, style] : m_styles) {
        writer.writeStartElement(u"style:style"_s);
        writer.writeAttribute(u"style:name"_s, name);
        writer.writeAttribute(u"style:family"_s, style.family);
        if (!style.parent.isEmpty())
            writer.writeAttribute(u"style:parent-style-name"_s, style.parent);
        for (const auto& [element, attributes] : style.properties) {
            writer.writeStartElement(element);
            writeAttributes(writer, attributes);
            // Tab stops are children of paragraph-properties, so they go in after its attributes
            // and before its end tag.
            if (!style.tabStops.isEmpty() && element == u"style:paragraph-properties"_s) {
                writer.writeStartElement(u"style:tab-stops"_s);
                for (const QStringList& stop : style.tabStops) {
                    writer.writeEmptyElement(u"style:tab-stop"_s);
                    writeAttributes(writer, stop);
                }
                writer.writeEndElement();
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    for (const ListStyle& list : m_listStyleList)
        writeListStyle(writer, list);
}

namespace {

// A header or footer of the master page: its element and its paragraphs.
struct PageArea {
    QString element;
    QByteArray paragraphs;
};

QString areaElement(OfficeDocument::Place place, OfficeDocument::Pages pages) {
    using OfficeDocument::Pages;
    const QString element =
        place == OfficeDocument::Place::Header ? u"style:header"_s : u"style:footer"_s;
    // Even pages are the left ones in OpenDocument, so an even header becomes style:header-left.
    // The plain element serves all other pages.
    return pages == Pages::First  ? element + u"-first"_s
           : pages == Pages::Even ? element + u"-left"_s
                                  : element;
}

// Where the master page wants an area: headers before footers, and of
// each, all pages', left pages' and the first page's in that order.
int areaOrder(const OfficeHeaders::Part& part) {
    using OfficeDocument::Pages;
    const int pages = part.pages == Pages::All ? 0 : part.pages == Pages::Even ? 1 : 2;
    // The first page's header is 2 and the footer of left pages 3 + 1 = 4, so no header can come
    // after a footer.
    return (part.place == OfficeDocument::Place::Header ? 0 : 3) + pages;
}

void writePageLayout(QXmlStreamWriter& writer, const QTextDocument& document,
                     const QList<OfficeHeaders::Part>& parts) {
    // Takes the page measure the document kept under that name, in twips, or else the standard
    // one.
    const auto word = [&document](std::string_view name, int fallback) {
        return points(RtfKept::documentWord(document, name).value_or(fallback));
    };
    writer.writeStartElement(u"style:page-layout"_s);
    // The master page in stylesXml refers to the layout by this name, so the two must change
    // together.
    writer.writeAttribute(u"style:name"_s, u"pm1"_s);
    writer.writeEmptyElement(u"style:page-layout-properties"_s);
    writer.writeAttribute(u"fo:page-width"_s, word("paperw", kPaperWidth));
    writer.writeAttribute(u"fo:page-height"_s, word("paperh", kPaperHeight));
    writer.writeAttribute(u"fo:margin-left"_s, word("margl", kSideMargin));
    writer.writeAttribute(u"fo:margin-right"_s, word("margr", kSideMargin));
    writer.writeAttribute(u"fo:margin-top"_s, word("margt", kTopMargin));
    writer.writeAttribute(u"fo:margin-bottom"_s, word("margb", kTopMargin));
    // A header or footer takes its room inside the margin, as in Word.
    for (const OfficeDocument::Place place :
         {OfficeDocument::Place::Header, OfficeDocument::Place::Footer}) {
        // An area that no part fills gets no style, and so takes no room on the page.
        if (std::none_of(parts.begin(), parts.end(),
                         [place](const OfficeHeaders::Part& part) { return part.place == place; }))
            continue;
        const bool header = place == OfficeDocument::Place::Header;
        writer.writeStartElement(header ? u"style:header-style"_s : u"style:footer-style"_s);
        writer.writeEmptyElement(u"style:header-footer-properties"_s);
        writer.writeAttribute(u"fo:min-height"_s, u"0pt"_s);
        // The gap of 240 twips, 12pt, lies on the side towards the text: below a header and above
        // a footer.
        writer.writeAttribute(header ? u"fo:margin-bottom"_s : u"fo:margin-top"_s, points(240));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// Writes the named styles that the automatic ones of the text and of the headers have as parents:
// Standard, and one for each script element.
void writeNamedStyles(QXmlStreamWriter& writer, const QTextDocument& document) {
    writer.writeStartElement(u"office:styles"_s);
    writer.writeStartElement(u"style:default-style"_s);
    writer.writeAttribute(u"style:family"_s, u"paragraph"_s);
    writer.writeEmptyElement(u"style:text-properties"_s);
    // Text without a colour of its own takes the window's, as in the editor.
    writer.writeAttribute(u"style:use-window-font-color"_s, u"true"_s);
    const QFont font = document.defaultFont();
    writer.writeAttribute(u"fo:font-family"_s, font.family());
    // A font whose size was set in pixels reports a negative point size; 12 then stands in for it.
    writer.writeAttribute(u"fo:font-size"_s,
                          QString::number(font.pointSizeF() > 0 ? font.pointSizeF() : 12) +
                              u"pt"_s);
    writer.writeEndElement();
    writer.writeEmptyElement(u"style:style"_s);
    writer.writeAttribute(u"style:name"_s, u"Standard"_s);
    writer.writeAttribute(u"style:family"_s, u"paragraph"_s);
    for (const OfficeScript::Style& style : OfficeScript::styles()) {
        // The entry is used straight away, so a style added to OfficeScript::styles() needs a code
        // that scriptElementOf knows.
        const ScriptElementFormat* element = scriptElementOf(style.code);
        writer.writeStartElement(u"style:style"_s);
        writer.writeAttribute(u"style:name"_s, style.id);
        writer.writeAttribute(u"style:display-name"_s, style.name);
        writer.writeAttribute(u"style:family"_s, u"paragraph"_s);
        writer.writeAttribute(u"style:parent-style-name"_s, u"Standard"_s);
        writer.writeEmptyElement(u"style:paragraph-properties"_s);
        // paragraphStyle leaves the indents out for script elements, so these are the only ones
        // they have. The sums are the same as in indentsOf.
        writer.writeAttribute(u"fo:margin-left"_s, points(element->firstIndent + element->offset));
        writer.writeAttribute(u"fo:margin-right"_s, points(element->rightIndent));
        writer.writeAttribute(u"fo:text-indent"_s, points(-element->offset));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

} // namespace

// Writes styles.xml and adds the pictures of headers and footers to the caller's list, which must
// hold those of the text already if they are to come first.
QByteArray stylesXml(const QTextDocument& document, QList<ContentWriter::Picture>& pictures) {
    QList<OfficeHeaders::Part> parts = OfficeHeaders::partsOf(document);
    std::stable_sort(parts.begin(), parts.end(),
                     [](const OfficeHeaders::Part& one, const OfficeHeaders::Part& other) {
                         return areaOrder(one) < areaOrder(other);
                     });
    // Held by pointer because each writer's m_writer points at the m_body beside it, so the
    // objects must stay where they are as the vector grows. They also have to live until their
    // style entries are written below.
    std::vector<std::unique_ptr<ContentWriter>> writers;
    QList<PageArea> areas;
    for (const OfficeHeaders::Part& part : parts) {
        // The prefixes are MP1_, MP2_ and so on. Each writer counts from 1, so without them two
        // headers could both define a style P1 in the same part.
        writers.push_back(
            std::make_unique<ContentWriter>(*part.content, u"MP%1_"_s.arg(writers.size() + 1)));
        // This call does the walk, so the pictures on the next line and the style entries further
        // down depend on it.
        areas.append({areaElement(part.place, part.pages), writers.back()->paragraphsXml()});
        pictures += writers.back()->pictures();
    }
    QByteArray xml;
    {
        QXmlStreamWriter writer(&xml);
        writer.writeStartDocument(u"1.0"_s, true);
        writer.writeStartElement(u"office:document-styles"_s);
        writeRootNamespaces(writer);
        writeNamedStyles(writer, document);
        writer.writeStartElement(u"office:automatic-styles"_s);
        writePageLayout(writer, document, parts);
        for (const std::unique_ptr<ContentWriter>& area : writers)
            area->writeAutomaticStyleEntries(writer);
        writer.writeEndElement();
        writer.writeStartElement(u"office:master-styles"_s);
        writer.writeStartElement(u"style:master-page"_s);
        writer.writeAttribute(u"style:name"_s, u"Standard"_s);
        writer.writeAttribute(u"style:page-layout-name"_s, u"pm1"_s);
        // Closes the start tag: the areas, written apart, follow as they are.
        writer.writeCharacters({});
    }
    // Element names and paragraphs are joined as bytes; the paragraphs are XML already and must
    // not be escaped again.
    for (const PageArea& area : areas)
        xml += '<' + area.element.toUtf8() + '>' + area.paragraphs + "</" + area.element.toUtf8() +
               '>';
    // Closes by hand, from the inside out, the three elements the writer above left open.
    xml += "</style:master-page></office:master-styles></office:document-styles>";
    return xml;
}

QByteArray manifestXml(const QList<ContentWriter::Picture>& pictures) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(u"1.0"_s, true);
    writer.writeStartElement(u"manifest:manifest"_s);
    writer.writeAttribute(u"xmlns:manifest"_s,
                          u"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"_s);
    writer.writeAttribute(u"manifest:version"_s, u"1.3"_s);
    // The entry "/" stands for the package as a whole and carries the same type as the mimetype
    // part.
    QList<std::pair<QString, QString>> entries = {
        {u"/"_s, kMimeType}, {u"content.xml"_s, u"text/xml"_s}, {u"styles.xml"_s, u"text/xml"_s}};
    // Each picture is named with the path that draw:image links to, so a reader finds its type
    // here.
    for (const ContentWriter::Picture& picture : pictures)
        entries.append({picture.path, picture.mediaType});
    for (const auto& [path, type] : entries) {
        writer.writeEmptyElement(u"manifest:file-entry"_s);
        writer.writeAttribute(u"manifest:full-path"_s, path);
        writer.writeAttribute(u"manifest:media-type"_s, type);
        if (path == u"/"_s)
            writer.writeAttribute(u"manifest:version"_s, u"1.3"_s);
    }
    writer.writeEndDocument();
    return xml;
}

} // namespace Odt

namespace OdtFormat {

// The mimetype comes first and stored, so a file's first bytes say what it is.
std::optional<QByteArray> write(const QTextDocument& document, QString* error) {
    Odt::ContentWriter content(document);
    // This has to run before pictures() is asked, because the walk through the text is what fills
    // that list.
    const QByteArray contentXml = content.contentXml();
    QList<Odt::ContentWriter::Picture> pictures = content.pictures();
    // Adds to pictures as it goes, so it must come before the manifest and the loop that packs the
    // files; otherwise pictures in headers would be linked to but not be in the package.
    const QByteArray stylesXml = Odt::stylesXml(document, pictures);
    QList<OfficePackageWriter::Part> parts = {
        {u"mimetype"_s, Odt::kMimeType.toUtf8(), true},
        {u"META-INF/manifest.xml"_s, Odt::manifestXml(pictures)},
        {u"content.xml"_s, contentXml},
        {u"styles.xml"_s, stylesXml}};
    for (const Odt::ContentWriter::Picture& picture : pictures)
        parts.append({picture.path, picture.data});
    return OfficePackageWriter::write(parts, error);
}

} // namespace OdtFormat
