#pragma once

#include "converters/FountainLines.h"
#include "converters/ScriptText.h"

#include <QList>
#include <QString>

// The title page a Fountain script may open with: "Key: value" lines, a
// value of several lines indented under its key, up to the first blank line.
namespace FountainTitlePage {

// Reads the title page whose first line is lines[first] into paragraphs of
// the title page, each holding one key's value (the lines of a value as line
// breaks) and marked with its key: the title, credit, author and source
// centred, then the draft date, the contact and any other key's value
// left-aligned, in that order and then in the order of the file. Lines of
// the title page without a key go on with the value before them. Returns
// the index of the blank line or page break that ends it.
qsizetype read(const QList<FountainLines::Line>& lines, qsizetype first,
               QList<ScriptText::Paragraph>& paragraphs);

// The title page's paragraphs as Fountain, ending with the line end of its
// last line. A paragraph without a key (a title page that came from
// elsewhere) goes on with the value before it, the first being the title.
// Empty lines of a value are left out, as a blank line would end the title
// page there.
QString write(const QList<ScriptText::Paragraph>& titlePage);

} // namespace FountainTitlePage
