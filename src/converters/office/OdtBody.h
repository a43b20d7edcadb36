#pragma once

#include "converters/office/OdtStyles.h"

#include <functional>
#include <optional>

namespace Odt {

// The text of content.xml as paragraphs and tables. What the editor does not
// show (comments, tracked changes, drawings other than PNG and JPEG
// pictures) is passed over. False,
// with *error set, when the XML is not well formed.
// A picture's file by its path in the package (xlink:href); nothing when
// the package lacks it or it cannot be read.
using PictureSource = std::function<std::optional<QByteArray>(const QString& path)>;

bool readBody(const QByteArray& xml, const Styles& styles, const PictureSource& pictures,
              OfficeDocument::Body& body, QString* error);

// The headers and footers of the first master page of styles.xml, whose
// own automatic styles are in styles. False, with *error set, when the XML
// is not well formed.
bool readHeadersFooters(const QByteArray& xml, const Styles& styles, const PictureSource& pictures,
                        OfficeDocument::Body& body, QString* error);

} // namespace Odt
