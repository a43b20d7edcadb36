#include "editing/TypingAids.h"

#include "core/AutoWordList.h"
#include "core/CurlyQuotes.h"
#include "editing/EditorKeys.h"
#include "richedit/RichEdit.h"
#include "shell/OptionValues.h"

#include <QTextDocument>

TypingAids::TypingAids(EditorKeys& keys, const AutoWordList& autoWords, const OptionValues& options,
                       QObject* parent)
    : QObject(parent)
    , m_keys(keys)
    , m_autoWords(autoWords)
    , m_options(options) {
    connect(&keys, &EditorKeys::keyReleased, this, &TypingAids::keyReleased);
    connect(&keys, &EditorKeys::typingSubstitution, this, &TypingAids::typingSubstitution);
}

bool TypingAids::triggersCompletion(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier || held == Qt::AltModifier)
        return false;
    // The keys that type a character other than a space carry that
    // character's code; the others (Enter, the cursor and function keys,
    // the modifiers themselves) have codes of their own above the characters.
    return key > Qt::Key_Space && key < Qt::Key_Escape;
}

// Only the release of a key that typed a character completes: a shortcut
// such as Ctrl+Shift+Z releases a letter too, and must not touch the text.
void TypingAids::keyReleased(RichEdit* editor, int key, Qt::KeyboardModifiers modifiers) {
    const bool typed = m_typedIn == editor;
    m_typedIn = nullptr;
    if (typed && m_autoWords.completionEnabled() && triggersCompletion(key, modifiers))
        CompleteAutoWord(*editor);
}

// The typed word is the word that ends at the caret; with the caret inside
// a word or before one, nothing is proposed, so a word the writer did not
// type is never rewritten.
void TypingAids::CompleteAutoWord(RichEdit& editor) {
    // The proposal shown last goes, unless typing has replaced it already.
    if (m_keys.proposalIn(&editor))
        m_keys.removeCompletion(&editor);
    m_keys.clearCompletion();

    const int caret = editor.selStart();
    const bool wordBefore =
        caret > 0 && editor.findWordBreak(RichEdit::WordBreak::IsDelimiter, caret - 1) == 0;
    if (editor.selLength() != 0 || !wordBefore ||
        editor.findWordBreak(RichEdit::WordBreak::IsDelimiter, caret) == 0)
        return;
    const int wordStart = editor.findWordBreak(RichEdit::WordBreak::MoveWordLeft, caret);
    const QString item = m_autoWords.completionFor(editor.textRange(wordStart, caret));
    if (item.isEmpty())
        return;
    // The typed word takes the item's exact letters; what the writer has
    // not typed yet stands selected after the caret.
    editor.setSelection(wordStart, caret - wordStart);
    editor.setSelText(item);
    editor.setSelection(caret, wordStart + int(item.size()) - caret);
    m_keys.proposeCompletion(&editor);
}

QChar TypingAids::curlyQuoteFor(const RichEdit& editor, QChar typed) {
    const int start = editor.selStart();
    const std::optional<QChar> before =
        start == 0 ? std::nullopt : std::optional(editor.document()->characterAt(start - 1));
    return CurlyQuotes::typed(typed, before);
}

void TypingAids::typingSubstitution(RichEdit* editor, QChar* character) {
    if (m_options.quotes())
        *character = curlyQuoteFor(*editor, *character);
    m_typedIn = editor;
}
