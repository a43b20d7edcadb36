#pragma once

#include <QObject>
#include <QPointer>

class CommandState;
class QTextDocument;
class RichEdit;
class ScriptElements;
class WritingModes;

// The keyboard and mouse events of the main editors, with their steps in a
// fixed order: key down (a shown completion, the Backspace at the start of a
// list item), the typed character (Enter and Tab in the script modes, the
// tabs and spaces of Prose mode, accepting a completion, typing
// substitutions), key up (the command-state refresh, then the completion
// trigger) and mouse up (the refresh). The Pads have no modes and are not
// hooked here.
class EditorKeys : public QObject {
    Q_OBJECT

public:
    EditorKeys(WritingModes& modes, ScriptElements& elements, CommandState& commandState,
               QObject* parent = nullptr);

    // Connects the events of a main editor; called once as its slot is
    // created. The connections end with the editor.
    void hook(RichEdit* editor);

    // An AutoWord proposal stands selected right after the caret. Tab
    // accepts it, Backspace and Delete remove it. Moving the caret or the
    // selection away from it (a cursor key, a click, typing over it) lets it
    // stand as ordinary text: the next Tab types a tab again.
    bool completionPending() const;
    // Whether the proposal shown is in editor.
    bool proposalIn(const RichEdit* editor) const;
    // The selection of editor is now the proposal shown.
    void proposeCompletion(RichEdit* editor);
    void clearCompletion();
    // Takes the proposal shown back out of editor, and out of its undo history.
    void removeCompletion(RichEdit* editor);

    void REKeyDown(RichEdit* editor, int* key);
    void REKeyPress(RichEdit* editor, QChar* character);
    void REKeyUp(RichEdit* editor, int key, Qt::KeyboardModifiers modifiers);
    void REMouseUp();

Q_SIGNALS:
    // The last step of a typed character, after the mode's own: quotation
    // marks and the like may change *character (0 drops it). Connect directly.
    void typingSubstitution(RichEdit* editor, QChar* character);
    // A key was released and the command state is refreshed: the moment to
    // look for a word to complete.
    void keyReleased(RichEdit* editor, int key, Qt::KeyboardModifiers modifiers);

private:
    void enterPressed(RichEdit* editor, QChar* character);
    void tabPressed(RichEdit* editor, QChar* character);
    void prosePressedSpace(RichEdit* editor, QChar* character);
    bool acceptCompletion(RichEdit* editor);
    static void sealUndoStep(QTextDocument& document);
    void removeListAtLineStart(RichEdit* editor, int* key);
    void selectionMoved(RichEdit* editor);

    WritingModes& m_modes;
    ScriptElements& m_elements;
    CommandState& m_commandState;
    bool m_completionPending = false;
    QPointer<RichEdit> m_proposalEditor;
    int m_proposalStart = 0;
    int m_proposalLength = 0;
};
