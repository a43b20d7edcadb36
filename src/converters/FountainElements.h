#pragma once

#include "converters/ScriptText.h"

#include <QString>
#include <QStringView>

// What a line of a Fountain script is, as the reader decides it and as the
// writer checks it will be read back.
namespace FountainElements {

enum class Kind {
    TitleKey, // "Title:" and the like at the very start
    Heading,
    Action,
    Lyric,
    Centred,
    Character,
    Parenthetical,
    Dialogue,
    Transition,
};

struct Context {
    bool previousBlank = true; // a blank line or the start stands before
    bool nextBlank = true;     // a blank line or the end follows
    bool inSpeech = false;     // a character or a line of the speech stands before
    bool atStart = false;      // nothing but blank lines stands before
};

struct Classified {
    Kind kind;
    // With its emphasis marks and kept marks, without the element's own
    // marks. A forced heading keeps its ".", a lyric its "~" and a
    // character its dual-dialogue "^": the editor has no elements of their
    // own for them, so the marks stay to be written back.
    QString text;
};

// What a line of text is, given what surrounds it. Notes and boneyard
// (kept marks) count for nothing in deciding it, and stay in the text where
// they stood, even among the element's marks; where the element's text is
// trimmed, they count as text.
Classified classify(QStringView line, const Context& context);

// The text without its kept marks.
QString withoutKept(QStringView text);

// An N paragraph that Fountain writes as a scene heading: one in the words
// the writing modes know, or one forced with a leading ".".
bool isHeading(QStringView textWithoutKept);
// An N paragraph or a line of dialogue that is a lyric: it starts with "~".
bool isLyric(QStringView textWithoutKept);

ScriptText::Element elementOf(Kind kind);

} // namespace FountainElements
