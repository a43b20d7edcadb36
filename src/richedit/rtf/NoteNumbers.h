#pragma once

#include <QList>
#include <QString>

class QTextDocument;

// What the marks of footnotes and endnotes (\chftn kept items) show. Each
// kind is numbered in its own sequence and format, as the document's words
// say (\ftnnar, \ftnnalc, \aftnnrlc..., \ftnstart, \aftnstart), the way Word
// and LibreOffice show them. A mark is an endnote's when the note group that
// follows it is one (\ftnalt).
namespace NoteNumbers {

struct Mark {
    int position = 0;
    QString text;
};

// Every mark of the document, in order.
QList<Mark> marks(const QTextDocument& document);

} // namespace NoteNumbers
