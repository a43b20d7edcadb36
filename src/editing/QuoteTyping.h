#pragma once

#include "editing/TypingChain.h"

class OptionValues;

// Straight quotation marks typed into a main editor become curly ones, as
// the options ask, by the character before the selection.
class QuoteTyping : public TypingStep {
public:
    explicit QuoteTyping(const OptionValues& options);

    // The character a typed one becomes in editor: a straight quotation mark
    // its curly form by the character before the selection.
    static QChar curlyQuoteFor(const RichEdit& editor, QChar typed);

    void characterTyped(RichEdit& editor, QChar& character) override;

private:
    const OptionValues& m_options;
};
