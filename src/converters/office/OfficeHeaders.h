#pragma once

#include "converters/office/OfficeDocument.h"

#include <memory>
#include <QByteArray>
#include <QList>

class QTextDocument;

// Headers and footers as the editor keeps them: RTF groups (\header,
// \footerf...) among the groups kept for the document as a whole, which the
// RTF writer puts back (see RtfKept::DocumentRtf). The Word and OpenDocument
// readers make these groups from their headers and footers, and the writers
// make theirs from them.
namespace OfficeHeaders {

using OfficeDocument::Pages;
using OfficeDocument::Place;

struct Part {
    Place place = Place::Header;
    Pages pages = Pages::All;
    std::shared_ptr<QTextDocument> content;
};

// The RTF group of a header or footer of this content: its paragraphs with
// their alignment, indents and tab stops, their runs' bold, italic,
// underline, strike-out and size, their fields and kept pictures.
QByteArray groupRtf(Place place, Pages pages, const QTextDocument& content);

// The document's headers and footers, each read into a document of its own,
// in the order kept; a later one for the same place and pages replaces an
// earlier one, as in RTF.
QList<Part> partsOf(const QTextDocument& document);

// Whether any part is shown on these pages only.
bool anyFor(const QList<Part>& parts, Pages pages);

} // namespace OfficeHeaders
