#include "editing/TypingAids.h"

#include "core/AutoWordList.h"
#include "core/CurlyQuotes.h"
#include "editing/EditorKeys.h"
#include "richedit/CurrentWord.h"
#include "richedit/RichEdit.h"
#include "shell/OptionValues.h"

#include <QTextDocument>

namespace {

// Spaces and control characters (the paragraph break among them) around the
// word-break span are not part of the typed word.
QString trimmedWord(const QString& span) {
    qsizetype first = 0;
    qsizetype last = span.size();
    const auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    while (first < last && blank(span.at(first)))
        ++first;
    while (last > first && blank(span.at(last - 1)))
        --last;
    return span.mid(first, last - first);
}

} // namespace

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

void TypingAids::keyReleased(RichEdit* editor, int key, Qt::KeyboardModifiers modifiers) {
    if (m_autoWords.completionEnabled() && triggersCompletion(key, modifiers))
        CompleteAutoWord(*editor);
}

void TypingAids::CompleteAutoWord(RichEdit& editor) {
    // The proposal shown last goes, unless typing has replaced it already.
    if (m_keys.completionPending())
        editor.setSelText(QString());
    m_keys.clearCompletion();

    const auto [from, to] = WordSpanAtCaret(editor);
    const QString typed = trimmedWord(editor.textRange(from, to));
    const QString item = m_autoWords.completionFor(typed);
    if (item.isEmpty())
        return;

    const int caret = editor.selStart();
    if (!SelectCurrentWord(editor, true))
        return;
    // The typed word takes the item's exact letters; what the writer has
    // not typed yet stands selected after the caret.
    const int wordStart = editor.selStart();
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
}
