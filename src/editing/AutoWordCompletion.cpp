#include "editing/AutoWordCompletion.h"

#include "core/AutoWordList.h"
#include "richedit/RichEdit.h"

#include <QAbstractUndoItem>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Does nothing either way; it only ends an undo step.
class StepEnd : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

AutoWordCompletion::AutoWordCompletion(const AutoWordList& autoWords, QObject* parent)
    : QObject(parent)
    , m_autoWords(autoWords) {}

bool AutoWordCompletion::triggersCompletion(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held == Qt::ControlModifier || held == Qt::AltModifier)
        return false;
    // The keys that type a character other than a space carry that
    // character's code; the others (Enter, the cursor and function keys,
    // the modifiers themselves) have codes of their own above the characters.
    return key > Qt::Key_Space && key < Qt::Key_Escape;
}

void AutoWordCompletion::proposeCompletion(RichEdit* editor) {
    m_proposalEditor = editor;
    m_proposalStart = editor->selStart();
    m_proposalLength = editor->selLength();
    m_completionPending = true;
}

bool AutoWordCompletion::completionPending() const {
    return m_completionPending && m_proposalEditor;
}

void AutoWordCompletion::clearCompletion() {
    m_completionPending = false;
    m_proposalEditor = nullptr;
}

// A proposal belongs to the editor it was shown in: Tab in another
// document is that document's Tab.
bool AutoWordCompletion::proposalIn(const RichEdit* editor) const {
    return m_completionPending && editor != nullptr && editor == m_proposalEditor;
}

void AutoWordCompletion::selectionMoved(RichEdit& editor) {
    if (!proposalIn(&editor))
        return;
    if (editor.selStart() != m_proposalStart || editor.selLength() != m_proposalLength)
        clearCompletion();
}

void AutoWordCompletion::keyDown(RichEdit& editor, int& key) {
    if (!proposalIn(&editor))
        return;
    // Backspace then goes on to delete the character typed last; Delete
    // has done its work.
    if (key == Qt::Key_Backspace) {
        removeCompletion(&editor);
    } else if (key == Qt::Key_Delete) {
        removeCompletion(&editor);
        key = 0;
    }
}

// A character typed over a proposal replaces it, whatever the steps after
// this one do with the character (Prose mode's space keeps a selection).
// Tab accepts it instead of being typed.
void AutoWordCompletion::characterTyped(RichEdit& editor, QChar& character) {
    if (character == u'\t') {
        if (acceptCompletion(&editor))
            character = QChar();
    } else if (character != u'\r' && proposalIn(&editor)) {
        removeCompletion(&editor);
    }
}

void AutoWordCompletion::characterAccepted(RichEdit& editor, QChar) {
    m_typedIn = &editor;
}

// A proposal the writer did not take goes as if it had never been shown: it
// went in as one undo step, which is undone, so the history holds only what
// the writer typed and what they accepted.
void AutoWordCompletion::removeCompletion(RichEdit* editor) {
    const int caret = m_proposalStart;
    clearCompletion();
    editor->undo();
    editor->setSelection(caret, 0);
}

bool AutoWordCompletion::acceptCompletion(RichEdit* editor) {
    if (!proposalIn(editor) || editor->selLength() == 0)
        return false;
    clearCompletion();
    sealUndoStep(*editor->document());
    editor->setSelection(editor->selStart() + editor->selLength(), 0);
    return true;
}

// Qt adds typing that follows an insertion to that insertion's undo step, so
// the words typed after an accepted completion would undo with it. The
// completion's step gets a last item that is no insertion, and typing starts
// a step of its own.
void AutoWordCompletion::sealUndoStep(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.joinPreviousEditBlock();
    document.appendUndoItem(new StepEnd);
    cursor.endEditBlock();
}

// Only the release of a key that typed a character completes: a shortcut
// such as Ctrl+Shift+Z releases a letter too, and must not touch the text.
void AutoWordCompletion::keyReleased(RichEdit& editor, int key, Qt::KeyboardModifiers modifiers) {
    const bool typed = m_typedIn == &editor;
    m_typedIn = nullptr;
    if (typed && m_autoWords.completionEnabled() && triggersCompletion(key, modifiers))
        CompleteAutoWord(editor);
}

// The typed word is the word that ends at the caret; with the caret inside
// a word or before one, nothing is proposed, so a word the writer did not
// type is never rewritten.
void AutoWordCompletion::CompleteAutoWord(RichEdit& editor) {
    // The proposal shown last goes, unless typing has replaced it already.
    if (proposalIn(&editor))
        removeCompletion(&editor);
    clearCompletion();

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
    proposeCompletion(&editor);
}
