#pragma once

#include "converters/office/DocxProperties.h"
#include "converters/office/OfficeDocument.h"

class QXmlStreamReader;

namespace Docx {

// The body of word/document.xml as paragraphs and tables. What the editor
// does not show (deleted text, field instructions, drawings) is passed over.
// False, with *error set, when the XML is not well formed.
// The plain text of each note of footnotes.xml or endnotes.xml by its id,
// paragraphs apart at '\n'.
using Notes = QHash<QString, QString>;
Notes readNotes(const QByteArray& xml);

struct AllNotes {
    Notes footnotes;
    Notes endnotes;
};

bool readBody(const QByteArray& xml, const Definitions& definitions, const AllNotes& notes,
              OfficeDocument::Body& body, QString* error);

} // namespace Docx
