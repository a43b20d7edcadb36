/*
 * Builds the XML for a Word package's content types, relationships, settings and styles, each
 * returned as a complete UTF-8 byte array. One Parts value must drive both the content-type list
 * and the document's relationships, since a part has to appear in both to be found and understood.
 * The small helpers in the unnamed namespace write single elements into a caller's open writer,
 * while the public functions own the writer and rely on writeEndDocument to close whatever is
 * still open.
 */
#include "converters/office/DocxParts.h"

#include "core/ScriptElementTable.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace Docx {
namespace {

const QString kRelationships = u"http://schemas.openxmlformats.org/package/2006/relationships"_s;
// The trailing slash matters because short type names such as "styles" are appended directly.
const QString kOfficeRelationships =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"_s;

void relationship(QXmlStreamWriter& writer, const QString& id, const QString& type,
                  const QString& target) {
    // An empty element still accepts attributes until the next element is written, so its
    // attributes must follow at once.
    writer.writeEmptyElement(u"Relationship"_s);
    writer.writeAttribute(u"Id"_s, id);
    writer.writeAttribute(u"Type"_s, kOfficeRelationships + type);
    writer.writeAttribute(u"Target"_s, target);
}

// Takes only the middle of the media type: "styles" becomes
// "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml". The part name is
// absolute within the package and starts with a slash.
void contentType(QXmlStreamWriter& writer, const QString& part, const QString& type) {
    writer.writeEmptyElement(u"Override"_s);
    writer.writeAttribute(u"PartName"_s, part);
    writer.writeAttribute(u"ContentType"_s,
                          u"application/vnd.openxmlformats-officedocument.wordprocessingml."_s +
                              type + u"+xml"_s);
}

void valueElement(QXmlStreamWriter& writer, const QString& name, const QString& value) {
    writer.writeEmptyElement(name);
    writer.writeAttribute(u"w:val"_s, value);
}

void writeScriptStyle(QXmlStreamWriter& writer, const OfficeScript::Style& style) {
    // The result is dereferenced below, so every style code needs an entry in the script element
    // table.
    const ScriptElementFormat* element = scriptElementOf(style.code);
    writer.writeStartElement(u"w:style"_s);
    writer.writeAttribute(u"w:type"_s, u"paragraph"_s);
    writer.writeAttribute(u"w:customStyle"_s, u"1"_s);
    writer.writeAttribute(u"w:styleId"_s, style.id);
    valueElement(writer, u"w:name"_s, style.name);
    valueElement(writer, u"w:basedOn"_s, u"Normal"_s);
    writer.writeStartElement(u"w:pPr"_s);
    writer.writeEmptyElement(u"w:ind"_s);
    // Left places the wrapped lines, and hanging pulls the first line back by the offset. With
    // firstIndent 720 and offset 360, left is 1080 and the first line starts at 720.
    writer.writeAttribute(u"w:left"_s, QString::number(element->firstIndent + element->offset));
    writer.writeAttribute(u"w:right"_s, QString::number(element->rightIndent));
    if (element->offset > 0)
        writer.writeAttribute(u"w:hanging"_s, QString::number(element->offset));
    writer.writeEndElement();
    writer.writeEndElement();
}

} // namespace

QByteArray contentTypes(const Parts& parts) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(u"1.0"_s, true);
    writer.writeStartElement(u"Types"_s);
    writer.writeDefaultNamespace(u"http://schemas.openxmlformats.org/package/2006/content-types"_s);
    // Defaults apply by file extension; an Override for a specific part takes precedence over
    // them.
    writer.writeEmptyElement(u"Default"_s);
    writer.writeAttribute(u"Extension"_s, u"rels"_s);
    writer.writeAttribute(u"ContentType"_s,
                          u"application/vnd.openxmlformats-package.relationships+xml"_s);
    const std::pair<QString, QString> defaults[] = {
        {u"xml"_s, u"application/xml"_s}, {u"png"_s, u"image/png"_s}, {u"jpeg"_s, u"image/jpeg"_s}};
    for (const auto& [extension, type] : defaults) {
        writer.writeEmptyElement(u"Default"_s);
        writer.writeAttribute(u"Extension"_s, extension);
        writer.writeAttribute(u"ContentType"_s, type);
    }
    contentType(writer, u"/word/document.xml"_s, u"document.main"_s);
    contentType(writer, u"/word/styles.xml"_s, u"styles"_s);
    if (parts.numbering)
        contentType(writer, u"/word/numbering.xml"_s, u"numbering"_s);
    if (parts.notes) {
        contentType(writer, u"/word/footnotes.xml"_s, u"footnotes"_s);
        contentType(writer, u"/word/endnotes.xml"_s, u"endnotes"_s);
    }
    // Extra parts go through the same helper, so their type must also be the short middle form.
    for (const Override& part : parts.overrides)
        contentType(writer, part.part, part.type);
    writer.writeEndDocument();
    return xml;
}

QByteArray packageRelationships() {
    // Targets resolve against the owner of the relationships, here the package root, hence the
    // "word/" prefix that the document's own targets lack.
    return relationshipsXml({{u"rId1"_s, u"officeDocument"_s, u"word/document.xml"_s}});
}

// Ids are fixed per part, not renumbered: without numbering, rId2 is simply absent. Entries in
// parts.more must therefore avoid rId1 to rId4, as ids have to be unique.
QByteArray documentRelationships(const Parts& parts) {
    QList<Relationship> relationships{{u"rId1"_s, u"styles"_s, u"styles.xml"_s}};
    if (parts.numbering)
        relationships.append({u"rId2"_s, u"numbering"_s, u"numbering.xml"_s});
    if (parts.notes) {
        relationships.append({u"rId3"_s, u"footnotes"_s, u"footnotes.xml"_s});
        relationships.append({u"rId4"_s, u"endnotes"_s, u"endnotes.xml"_s});
    }
    return relationshipsXml(relationships + parts.more);
}

QByteArray relationshipsXml(const QList<Relationship>& relationships) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(u"1.0"_s, true);
    writer.writeStartElement(u"Relationships"_s);
    writer.writeDefaultNamespace(kRelationships);
    for (const Relationship& each : relationships)
        relationship(writer, each.id, each.type, each.target);
    writer.writeEndDocument();
    return xml;
}

// Neither contentTypes nor documentRelationships lists a settings part itself, so a caller using
// this must add it through parts.overrides and parts.more.
QByteArray evenPagesSettingsXml() {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(u"1.0"_s, true);
    writer.writeStartElement(u"w:settings"_s);
    // Names carry a literal "w:" prefix, so the root must declare it.
    writer.writeAttribute(u"xmlns:w"_s, kWordNamespace);
    writer.writeEmptyElement(u"w:evenAndOddHeaders"_s);
    writer.writeEndDocument();
    return xml;
}

QByteArray stylesXml(const QTextDocument& document) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(u"1.0"_s, true);
    writer.writeStartElement(u"w:styles"_s);
    writer.writeAttribute(u"xmlns:w"_s, kWordNamespace);
    writer.writeStartElement(u"w:docDefaults"_s);
    writer.writeStartElement(u"w:rPrDefault"_s);
    writer.writeStartElement(u"w:rPr"_s);
    const QFont font = document.defaultFont();
    writer.writeEmptyElement(u"w:rFonts"_s);
    for (const QString& which : {u"w:ascii"_s, u"w:hAnsi"_s, u"w:cs"_s})
        writer.writeAttribute(which, font.family());
    // A font sized in pixels reports -1 points, so 12 is used instead. w:sz counts half-points:
    // 11.5 points gives 23.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    valueElement(writer, u"w:sz"_s, QString::number(qRound(points * 2)));
    // Closes w:rPr, w:rPrDefault and w:docDefaults, so the styles below become direct children of
    // w:styles.
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    // The script styles name Normal as their base, so it has to be defined here.
    writer.writeStartElement(u"w:style"_s);
    writer.writeAttribute(u"w:type"_s, u"paragraph"_s);
    writer.writeAttribute(u"w:default"_s, u"1"_s);
    writer.writeAttribute(u"w:styleId"_s, u"Normal"_s);
    valueElement(writer, u"w:name"_s, u"Normal"_s);
    writer.writeEndElement();
    for (const OfficeScript::Style& style : OfficeScript::styles())
        writeScriptStyle(writer, style);
    writer.writeEndDocument();
    return xml;
}

} // namespace Docx
