#pragma once

#include "converters/office/DocxProperties.h"
#include "converters/office/OfficeDocument.h"

class QXmlStreamReader;

namespace Docx {

// The body of word/document.xml as paragraphs and tables. What the editor
// does not show (deleted text, field instructions, drawings) is passed over.
// False, with *error set, when the XML is not well formed.
bool readBody(const QByteArray& xml, const Definitions& definitions, OfficeDocument::Body& body,
              QString* error);

} // namespace Docx
