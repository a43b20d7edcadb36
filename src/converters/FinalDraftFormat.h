#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Final Draft XML (.fdx) scripts to and from documents whose script elements
// are their paragraph indents.
//
// Empty paragraphs: a script in this format spaces its elements by the space
// before each paragraph rather than by empty paragraphs, so the empty
// paragraphs before a paragraph are written as SpaceBefore="12" per empty
// line (SpaceBefore="0" where there are none) and read back as the same
// number of empty paragraphs. A paragraph with no SpaceBefore, as other
// programs write them, gets one empty paragraph before it unless it is
// dialogue or a parenthetical, follows an empty paragraph, starts a page or
// starts the script: the usual look of a script here. An empty paragraph
// that carries a page break is written as an empty paragraph of its own;
// empty paragraphs at the end of the document are not written. More than 20
// lines of space before a paragraph read as 20.
//
// The title page (<TitlePage>) becomes the first paragraphs, marked as the
// title page (see ScriptKept), and the script starts on a new page after it.
// Written back, they are the title page again, spaced alike, and not part of
// the script.
namespace FinalDraftFormat {

// Replaces the document's content with the script in xml: the paragraphs of
// <Content>, by their Type: Scene Heading, Action, General and Shot become N,
// Character SC, Parenthetical SP, Dialogue SD, Transition ST, anything else
// N. Alignment="Center" centres, StartsNewPage="Yes" starts a new page, a
// <Text> run's Style gives its bold, italic and underline; the title page's
// paragraphs are read alike. Element settings and the rest are left alone,
// and so are script notes. Paragraphs in a <DualDialogue> follow one
// another, every character after the first with the "^" that Fountain marks
// dual dialogue with, so they are written back side by side (by Fountain
// too). Returns false with the reason in *error
// (when error is not null) and leaves the document empty when xml is not
// well-formed or its root is not <FinalDraft>. Nothing outside the file is
// ever read: an entity or a document type definition declared elsewhere
// gives no text, and entities that expand beyond reason make the file fail.
bool read(const QByteArray& xml, QTextDocument& document, QString* error);

// The document as a script in UTF-8: each paragraph as its element, a play's
// character/dialogue and paragraphs of no element as General, the title page
// in <TitlePage>. A character marked "^" after a speech makes the two a
// <DualDialogue>, without the mark. Comments are left out.
QByteArray write(const QTextDocument& document);

// Whether the start of a file is a Final Draft XML script: its first element
// is <FinalDraft>.
bool looksLikeFinalDraft(const QByteArray& head);

} // namespace FinalDraftFormat
