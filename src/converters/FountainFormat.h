#pragma once

#include <QString>

class QTextDocument;

// Fountain, the plain-text screenplay format, to and from documents whose
// script elements are their paragraph indents.
//
// Every line of the script is a paragraph; the lines of an action or a speech
// become paragraphs of their own, and a paragraph's line breaks end lines.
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
// Notes [[...]], the boneyard /* ... */, sections "#" and synopses "=" are
// kept as comments holding their Fountain (see ScriptKept), shown as a
// comment's anchor and written back as they stood: one inside a line stays
// in its paragraph where it stood; a line that holds nothing else becomes a
// paragraph of its own, which counts for nothing in deciding what the lines
// around it are.
//
// A title page at the very start (its first key one of Title, Credit, Author,
// Authors, Source, Draft date, Date, Contact, Copyright, Notes or Revision)
// becomes the first paragraphs, marked as the title page with their keys
// (see FountainTitlePage), and the script starts on a new page. Written
// back, they are the title page again, and the script's first page break is
// the title page's own.
namespace FountainFormat {

// Replaces the document's content with the script in text. Scene headings
// (INT, EXT, EST, INT./EXT, INT/EXT, I/E followed by a dot or a space, in any
// letter case, after a blank line; or forced with a leading ".", which stays
// in the text), action (forced "!", keeping its indents), characters (a line
// in capitals after a blank line and followed by dialogue, or forced "@";
// extensions like (V.O.) or (cont'd) and the dual-dialogue "^" stay in the
// name), dialogue, parentheticals, transitions (in capitals ending in "TO:"
// between blank lines, or forced ">"), lyrics (action or dialogue keeping
// its "~"), centred text "> text <", **bold**, *italic*, _underline_ in any
// nesting, and a backslash before punctuation to make it text; "===" starts
// a new page. The editor has no elements for forced headings, lyrics and
// dual dialogue, so their marks stay in the text to be written back. A byte
// order mark and any kind of line ends are accepted. Takes time in
// proportion to the text's length.
void read(const QString& text, QTextDocument& document);

// The document as Fountain with "\n" line ends. Each paragraph is written as
// its element; a prefix ("!", "@", ">") forces the element, or a backslash
// escapes the text, wherever the text alone would read back as another
// element, and *, _ and the other marks that are text are escaped. Kept
// comments are written where they stand (see FountainKept); a paragraph of
// nothing but comments writes each on a line of its own.
// What Fountain cannot say is written as near as it can: a play's
// character/dialogue and paragraphs of no element as action, a parenthetical
// not in parentheses as dialogue, dialogue or a parenthetical with no
// character before it as action, line breaks in a heading, character,
// parenthetical or transition as spaces, and white space around the text of
// elements other than action is left out.
QString write(const QTextDocument& document);

} // namespace FountainFormat
