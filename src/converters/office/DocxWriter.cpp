#include "converters/office/DocxFormat.h"
#include "converters/office/DocxParts.h"
#include "converters/office/OfficePackage.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace DocxFormat {

std::optional<QByteArray> write(const QTextDocument& document, QString* error) {
    Docx::DocumentWriter writer(document);
    const QByteArray body = writer.documentXml();
    const Docx::Parts which{writer.hasLists(), writer.hasNotes()};
    QList<OfficePackageWriter::Part> parts = {
        {u"[Content_Types].xml"_s, Docx::contentTypes(which)},
        {u"_rels/.rels"_s, Docx::packageRelationships()},
        {u"word/_rels/document.xml.rels"_s, Docx::documentRelationships(which)},
        {u"word/document.xml"_s, body},
        {u"word/styles.xml"_s, Docx::stylesXml(document)},
    };
    if (which.numbering)
        parts.append({u"word/numbering.xml"_s, writer.numberingXml()});
    if (which.notes) {
        parts.append({u"word/footnotes.xml"_s, writer.notesXml(false)});
        parts.append({u"word/endnotes.xml"_s, writer.notesXml(true)});
    }
    return OfficePackageWriter::write(parts, error);
}

} // namespace DocxFormat
