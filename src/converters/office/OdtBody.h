#pragma once

#include "converters/office/OdtStyles.h"

namespace Odt {

// The text of content.xml as paragraphs and tables. What the editor does not
// show (notes, comments, tracked changes, drawings) is passed over. False,
// with *error set, when the XML is not well formed.
bool readBody(const QByteArray& xml, const Styles& styles, OfficeDocument::Body& body,
              QString* error);

} // namespace Odt
