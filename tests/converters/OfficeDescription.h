#pragma once

#include <QByteArray>
#include <QStringList>

class QTextDocument;

// A document as the office formats' tests compare it: one line per
// paragraph with its layout, list and script element and its runs with their
// looks, tables cell by cell, pictures, headers and footers, and the page
// setup, so that a format that
// drops or changes any of them shows in the difference.
namespace OfficeDescription {

QStringList describe(const QTextDocument& document);
// The cells of the document's tables as they are drawn: padding (twips),
// borders (their own, else the table's) and background.
QStringList cellLooksOf(const QTextDocument& document);
// Rows of a column "rtf": documents that hold, between them, everything the
// office formats carry both ways (runs, paragraph layout, line spacing, tab
// stops, page breaks, lists, script elements, tables, headers and footers,
// pictures, page setup).
void addEditorDocuments();
// A small picture of 8 by 6 pixels as a PNG or JPEG file ("PNG", "JPEG").
QByteArray pictureFile(const char* format);
// The \pict group of that picture ("PNG", "JPEG") shown at
// this size in twips.
QByteArray pictureRtf(const char* format, int twipsWide, int twipsHigh);
// The kept notes in order, "foot: text" or "end: text", and "mark" for
// each other kept item.
QStringList notesOf(const QTextDocument& document);
// A document with a footnote and an endnote, as RTF.
QByteArray notesRtf();
// The document the RTF makes, as the editor would read it.
void readRtf(const QByteArray& rtf, QTextDocument& document);

} // namespace OfficeDescription
