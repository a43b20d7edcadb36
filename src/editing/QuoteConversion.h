#pragma once

#include "core/CurlyQuotes.h"
#include "editing/CharacterReplacement.h"

#include <optional>
#include <QList>
#include <QString>

class RichEdit;

// The two whole-document quote conversions: straight quotation marks and
// apostrophes into typographic (curly) ones, and back.
//
// Each straight mark opens or closes by the rule typing follows
// (CurlyQuotes), so converting a document gives what typing it would have.
class QuoteConversion {
public:
    enum class Direction { StraightToCurly, CurlyToStraight };

    static constexpr QChar LeftSingle = CurlyQuotes::LeftSingle;
    static constexpr QChar RightSingle = CurlyQuotes::RightSingle;
    static constexpr QChar LeftDouble = CurlyQuotes::LeftDouble;
    static constexpr QChar RightDouble = CurlyQuotes::RightDouble;

    // What to replace in text (paragraph breaks as one character each, as
    // RichEdit::textRange gives them). Straight to curly lists every
    // apostrophe and then every double mark; curly to straight lists the
    // left single, right single, left double and right double marks in turn;
    // each kind from the start of the text. The last entry is the last
    // character replaced.
    static QList<CharacterReplacement> replacements(const QString& text, Direction direction);

    // Converts the whole text of editor as one undo step. Returns the
    // position of the last character replaced, or nothing when there was
    // nothing to replace.
    static std::optional<int> convert(RichEdit& editor, Direction direction);
};
