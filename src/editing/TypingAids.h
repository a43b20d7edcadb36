#pragma once

#include <QObject>
#include <QPointer>

class AutoWordList;
class EditorKeys;
class OptionValues;
class RichEdit;

// What typing in a main editor does for the writer besides putting the
// letters in: the first AutoWord that begins with the word being typed is
// proposed, its rest selected after the caret for Tab to accept; and
// straight quotation marks become curly ones as they are typed. The Pads
// have neither.
class TypingAids : public QObject {
    Q_OBJECT

public:
    TypingAids(EditorKeys& keys, const AutoWordList& autoWords, const OptionValues& options,
               QObject* parent = nullptr);

    // Proposes the completion of the word that ends at the caret of editor.
    void CompleteAutoWord(RichEdit& editor);

    // Whether releasing key with these modifiers asks for a completion:
    // letters, digits, the keypad and punctuation do, unless Ctrl alone or
    // Alt alone is held (a shortcut); space, Enter, Tab, Backspace, Delete,
    // the cursor and function keys never do.
    static bool triggersCompletion(int key, Qt::KeyboardModifiers modifiers);

    // The character a typed one becomes in editor: a straight quotation mark
    // its curly form by the character before the selection.
    static QChar curlyQuoteFor(const RichEdit& editor, QChar typed);

private:
    void keyReleased(RichEdit* editor, int key, Qt::KeyboardModifiers modifiers);
    void typingSubstitution(RichEdit* editor, QChar* character);

    EditorKeys& m_keys;
    const AutoWordList& m_autoWords;
    const OptionValues& m_options;
    // The editor a character was typed into since the last key release.
    QPointer<RichEdit> m_typedIn;
};
