#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

// Scripts in tests as one line per paragraph, so a whole document compares
// in one QCOMPARE and reads at a glance:
//   "SC: BOB (V.O.)"                  the element's code, a colon, the text
//   "N centred page: {b|THE} {bi|END}" centred, starting a new page; runs in
//                                      braces with b, i and u for their look
//   "N:"                               an empty paragraph
//   "N: Rain.{note|[[a note]]}"        a kept comment, by the text it shows
//   "N centred title=Draft date: 1 May" a paragraph of the title page, by its key
//   "N title: WRITTEN BY"               one without a key
// A line break inside a paragraph is shown as "↵". A paragraph whose indents
// are not exactly an element's shows "?" for its code; one whose text is not
// all Courier New 12 pt gets " (not Courier New 12)" at the end.
namespace ScriptDescription {

QStringList describe(const QTextDocument& document);

// Replaces the document's content with paragraphs written as describe
// writes them, with the elements' indents, in Courier New 12 pt. A note's
// text is the Fountain it holds.
void build(QTextDocument& document, const QStringList& paragraphs);

} // namespace ScriptDescription
