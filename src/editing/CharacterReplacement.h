#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

class RichEdit;

// One character exchanged for another where it stands. The text keeps its
// length, so the positions of the replacements after it stay valid.
struct CharacterReplacement {
    int position = 0;
    QChar character;
};

// Puts each replacement in place of the one character at its position, in the
// order given, all as one undo step. Each new character keeps the format of
// the one it replaces, so bold or italic inside a changed stretch survives.
// Positions count a paragraph break as one character, as RichEdit does.
void replaceCharacters(RichEdit& editor, const QList<CharacterReplacement>& replacements);

enum class LetterCase { Upper, Lower };

// The replacements that put the plain letters of text, which starts at
// position from, into the target case: only a to z and A to Z change; every
// other character, accented letters included, stays as it is.
QList<CharacterReplacement> caseChanges(QStringView text, int from, LetterCase target);
