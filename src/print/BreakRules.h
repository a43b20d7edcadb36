#pragma once

#include <QList>

class QTextDocument;

// Where a page may break in each paragraph of a document, for the page
// layout: what the paragraph's own format asks (keep together, keep with the
// next one, widow and orphan control) and, in a script, what producers
// expect of a page:
// - a scene heading is never the last thing on a page;
// - a transition stays with what comes before it;
// - a character cue and its parentheticals stay with at least two lines of
//   the dialogue;
// - a speech that must be split breaks only after a sentence, and the page
//   layout marks it with "(MORE)" and "NAME (CONT'D)".
// A script is a document with script elements in it (character cues,
// dialogue, parentheticals or transitions); other documents follow their
// formats alone.
struct BreakRules {
    bool newPage = false;      // the paragraph starts a page
    bool keepTogether = false; // never split between pages
    bool keepWithNext = false; // on the page where the next paragraph starts
    bool keepWithPrevious = false;
    // The fewest lines of a split paragraph at the foot of a page and at the
    // head of the next: 2 with widow and orphan control, else 1.
    int orphans = 1;
    int widows = 1;
    // Dialogue: split only after a line that ends a sentence.
    bool sentenceBreaks = false;
    // The character cue whose speech the paragraph belongs to, the cue
    // itself included; -1 outside a speech.
    int speechCue = -1;
    // An empty paragraph of a script takes no room at the head of a page.
    bool droppedAtPageHead = false;

    // The rules of every paragraph, in document order. widowControl is the
    // document's own default for paragraphs that do not say.
    static QList<BreakRules> forDocument(const QTextDocument& document, bool widowControl);
};
