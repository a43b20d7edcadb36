#pragma once

#include "editing/TypingChain.h"

#include <QPointer>

class AutoWordList;
class QTextDocument;

// The AutoWord proposal: the first AutoWord that begins with the word being
// typed is proposed, its rest selected after the caret. Tab accepts it,
// Backspace and Delete take it out. Moving the caret or the selection away
// from it (a cursor key, a click, typing over it) lets it stand as ordinary
// text: the next Tab types a tab again. A proposal belongs to the editor it
// was shown in, and only this class changes it.
class AutoWordCompletion : public QObject, public TypingStep {
    Q_OBJECT

public:
    explicit AutoWordCompletion(const AutoWordList& autoWords, QObject* parent = nullptr);

    // Whether releasing key with these modifiers asks for a completion:
    // letters, digits, the keypad and punctuation do, unless Ctrl alone or
    // Alt alone is held (a shortcut); space, Enter, Tab, Backspace, Delete,
    // the cursor and function keys never do.
    static bool triggersCompletion(int key, Qt::KeyboardModifiers modifiers);

    // Proposes the completion of the word that ends at the caret of editor.
    void CompleteAutoWord(RichEdit& editor);
    // Whether a proposal stands selected right after the caret.
    bool completionPending() const;
    // Whether the proposal shown is in editor.
    bool proposalIn(const RichEdit* editor) const;
    // The selection of editor is now the proposal shown.
    void proposeCompletion(RichEdit* editor);

    void keyDown(RichEdit& editor, int& key) override;
    void characterTyped(RichEdit& editor, QChar& character) override;
    void characterAccepted(RichEdit& editor, QChar character) override;
    void keyReleased(RichEdit& editor, int key, Qt::KeyboardModifiers modifiers) override;
    void selectionMoved(RichEdit& editor) override;

private:
    void clearCompletion();
    // Takes the proposal shown back out of editor, and out of its undo history.
    void removeCompletion(RichEdit* editor);
    bool acceptCompletion(RichEdit* editor);
    static void sealUndoStep(QTextDocument& document);

    const AutoWordList& m_autoWords;
    bool m_completionPending = false;
    QPointer<RichEdit> m_proposalEditor;
    int m_proposalStart = 0;
    int m_proposalLength = 0;
    // The editor a character was typed into since the last key release.
    QPointer<RichEdit> m_typedIn;
};
