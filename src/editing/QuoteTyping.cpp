#include "editing/QuoteTyping.h"

#include "core/CurlyQuotes.h"
#include "richedit/RichEdit.h"
#include "shell/OptionValues.h"

#include <QTextDocument>

QuoteTyping::QuoteTyping(const OptionValues& options)
    : m_options(options) {}

QChar QuoteTyping::curlyQuoteFor(const RichEdit& editor, QChar typed) {
    const int start = editor.selStart();
    const std::optional<QChar> before =
        start == 0 ? std::nullopt : std::optional(editor.document()->characterAt(start - 1));
    return CurlyQuotes::typed(typed, before);
}

void QuoteTyping::characterTyped(RichEdit& editor, QChar& character) {
    if (m_options.quotes())
        character = curlyQuoteFor(editor, character);
}
