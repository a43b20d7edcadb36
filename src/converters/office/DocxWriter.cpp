#include "converters/office/DocxFormat.h"
#include "converters/office/DocxParts.h"
#include "converters/office/OfficePackage.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace DocxFormat {

std::optional<QByteArray> write(const QTextDocument& document, QString* error) {
    Docx::DocumentWriter writer(document);
    const QByteArray body = writer.documentXml();
    QList<OfficePackageWriter::Part> parts = {
        {u"[Content_Types].xml"_s, Docx::contentTypes(writer.hasLists())},
        {u"_rels/.rels"_s, Docx::packageRelationships()},
        {u"word/_rels/document.xml.rels"_s, Docx::documentRelationships(writer.hasLists())},
        {u"word/document.xml"_s, body},
        {u"word/styles.xml"_s, Docx::stylesXml(document)},
    };
    if (writer.hasLists())
        parts.append({u"word/numbering.xml"_s, writer.numberingXml()});
    return OfficePackageWriter::write(parts, error);
}

} // namespace DocxFormat
