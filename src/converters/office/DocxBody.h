#pragma once

#include "converters/office/DocxProperties.h"
#include "converters/office/OfficeDocument.h"

#include <functional>
#include <optional>

class QXmlStreamReader;

namespace Docx {

// The plain text of each note of footnotes.xml or endnotes.xml by its id,
// paragraphs apart at '\n'.
using Notes = QHash<QString, QString>;
Notes readNotes(const QByteArray& xml);

struct AllNotes {
    Notes footnotes;
    Notes endnotes;
};

// A picture's file by the id of its relationship; nothing when the package
// lacks it or it cannot be read.
using PictureSource = std::function<std::optional<QByteArray>(const QString& id)>;

// What a part's paragraphs refer to elsewhere in the package, and the part's
// name for what is said about it.
struct Context {
    const Definitions& definitions;
    const AllNotes& notes;
    PictureSource pictures;
    QString partName;
};

// The headers and footers the last section refers to, by relationship id,
// and whether its first page has its own (w:titlePg).
struct HeaderReference {
    OfficeDocument::Place place;
    OfficeDocument::Pages pages;
    QString id;
};
struct SectionParts {
    QList<HeaderReference> references;
    bool titlePage = false;
};

// The body of word/document.xml, or of a header or footer part, as paragraphs and tables. What the
// editor does not show (deleted text, field instructions, drawings other than PNG and JPEG
// pictures) is passed over. False, with *error set, when the XML is not well formed.
bool readBody(const QByteArray& xml, const Context& context, OfficeDocument::Body& body,
              QString* error, SectionParts* section = nullptr);

} // namespace Docx
