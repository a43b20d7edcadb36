#pragma once

#include <QByteArray>

class QTextDocument;

// Web pages to and from documents, for the "HTML Document" converter.
namespace HtmlFormat {

// One <p> per paragraph, <p align="center"> and <p align="right"> for aligned
// ones, a style with the indents of an indented one, a list item's bullet or
// number before its text, <b>, <i> and <u> for the character formats, in
// UTF-8 with its charset declared. BODY is written in capitals so the edits of Publish HTML find
// it.
QByteArray write(const QTextDocument& document);

// Fills document from a page in any charset the page declares (UTF-8 when it
// declares none).
void read(const QByteArray& page, QTextDocument& document);

// Whether bytes look like a web page: a doctype, <html>, <head> or <body>
// near the start, in any letter case.
bool looksLikeHtml(const QByteArray& bytes);

} // namespace HtmlFormat
