#pragma once

#include <QString>

class QTextDocument;

// Fountain, the plain-text screenplay format, to and from documents whose
// script elements are their paragraph indents.
//
// Every line of the script is a paragraph; the lines of an action or a speech
// become paragraphs of their own.
//
// Empty paragraphs are blank lines. Each blank line between two elements is
// an empty paragraph, so the usual script with one empty paragraph between
// blocks and none inside a speech reads and writes back exactly, and so does
// a run of several. Where Fountain needs a blank line that the document does
// not have (before a character, after a speech, around a scene heading or a
// transition) one is written and reads back as an empty paragraph; two action
// paragraphs with none between them follow each other directly. Inside a
// speech an empty paragraph is written as a line of two spaces, which keeps
// the speech going. Before a page break ("===") the blank lines are the empty
// paragraphs at the end of the page, at least one being needed; one blank
// line after it belongs to the break. So "A, blank, ===, blank, B" reads as A,
// an empty paragraph, and B starting a new page, as the usual script has it.
//
// A title page at the very start becomes the first paragraphs: the title,
// credit, author and source centred, then the draft date, the contact and any
// other key's value left-aligned, each one paragraph (a value of several lines
// keeps them as line breaks), and the script starts on a new page.
namespace FountainFormat {

// Replaces the document's content with the script in text. Scene headings
// (INT., EXT., EST., INT./EXT., I/E. in any case, or forced with a leading
// "."), action (forced "!"), characters (an all-caps line after a blank line
// and followed by dialogue, or forced "@"; extensions like (V.O.) stay in the
// name, the dual-dialogue "^" is dropped), dialogue, parentheticals,
// transitions (all caps ending in "TO:", or forced ">"), lyrics ("~", read as
// action), centred text "> text <", **bold**, *italic*, _underline_ in any
// nesting with backslash escapes. Notes [[...]], boneyard /* ... */, sections
// "#" and synopses "=" are left out; "===" starts a new page. A byte order
// mark and any kind of line ends are accepted.
void read(const QString& text, QTextDocument& document);

// The document as Fountain with "\n" line ends. Each paragraph is written as
// its element; a prefix (".", "!", "@", ">") forces the element wherever the
// text alone would read back as another one, and *, _ and the other marks
// that are text are escaped with a backslash. A parenthetical whose text is
// not in parentheses, a play's character/dialogue and paragraphs of no
// element are written as dialogue or action, as Fountain has no way to say
// otherwise; line breaks inside a heading, character, parenthetical or
// transition become spaces.
QString write(const QTextDocument& document);

} // namespace FountainFormat
