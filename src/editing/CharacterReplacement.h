#pragma once

#include <QList>
#include <QStringView>

class RichEdit;

// One character exchanged for another where it stands. A character beyond
// the Basic Multilingual Plane takes two positions and is exchanged only for
// another such one, so the text keeps its length and the positions of the
// replacements after it stay valid.
struct CharacterReplacement {
    int position = 0;
    char32_t character = 0;
};

// Puts each replacement in place of the one character at its position, in the
// order given, all as one undo step. Each new character keeps the format of
// the one it replaces, so bold or italic inside a changed stretch survives.
// Positions count a paragraph break as one character, as RichEdit does.
void replaceCharacters(RichEdit& editor, const QList<CharacterReplacement>& replacements);

enum class LetterCase { Upper, Lower };

// The replacements that put the letters of text, which starts at position
// from, into the target case: every letter with a form in the other case
// changes, accented ones and those of other alphabets included, one letter
// for one. A letter whose capital is two letters (the German sharp s, the
// ligatures) stays as it is, so the text keeps its length and a caret or
// selection after it keeps its place.
QList<CharacterReplacement> caseChanges(QStringView text, int from, LetterCase target);
