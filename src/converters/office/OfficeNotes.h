#pragma once

#include <QByteArray>
#include <QString>
#include <QTextCharFormat>

// Footnotes and endnotes as the editor keeps them: a mark that shows the
// note's number and, after it, the note as an RTF group kept whole (see
// RtfKept). The Word and OpenDocument readers make these from their notes,
// and the writers make their notes from them.
namespace OfficeNotes {

// Text as RTF: its own control characters escaped, everything beyond ASCII
// as \u with an ASCII stand-in, paragraphs ('\n') as \par.
QByteArray rtfOfText(const QString& text);

// The RTF group of a note of this plain text, its paragraphs apart at '\n'.
QByteArray noteRtf(const QString& text, bool endnote);
// The mark's and the note's formats, over the format of the text they follow.
QTextCharFormat markFormat(QTextCharFormat base);
QTextCharFormat noteFormat(QTextCharFormat base, const QString& text, bool endnote);

// Whether a kept note is an endnote, and its plain text.
bool isEndnote(const QTextCharFormat& note);
QString textOf(const QTextCharFormat& note);

} // namespace OfficeNotes
