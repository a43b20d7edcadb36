#pragma once

#include "editing/CharacterReplacement.h"

#include <optional>
#include <QList>
#include <QString>

class RichEdit;

// The two whole-document quote conversions: straight quotation marks and
// apostrophes into typographic (curly) ones, and back.
//
// A straight mark opens when it starts the text or follows a space, a tab, a
// paragraph or line break or an opening parenthesis, and closes otherwise, so
// the apostrophe in "it's" closes like the end of a quotation.
class QuoteConversion {
public:
    enum class Direction { StraightToCurly, CurlyToStraight };

    static constexpr QChar LeftSingle{0x2018};
    static constexpr QChar RightSingle{0x2019};
    static constexpr QChar LeftDouble{0x201C};
    static constexpr QChar RightDouble{0x201D};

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
