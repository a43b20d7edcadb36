#pragma once

#include <functional>
#include <QObject>
#include <QString>

class CommandState;
class Workspace;
class WritingModes;

// Formats paragraphs of the current document as script elements: scene
// heading or action, character, parenthetical, dialogue, transition, or a
// play's character with dialogue. An element is nothing but its indents, so
// documents carry no marks of their own and any editor reads them.
class ScriptElements : public QObject {
    Q_OBJECT

public:
    using FlashMessage = std::function<void(const QString&)>;

    ScriptElements(Workspace& workspace, WritingModes& modes, CommandState& commandState,
                   FlashMessage flashMessage, QObject* parent = nullptr);

    // Formats the selected paragraphs (with a bare caret, the caret
    // paragraph) of the current main editor as the element of code: "N",
    // "SC", "SP", "SD", "ST" or "PD". Any other code does nothing.
    void ApplyScriptElement(const QString& code);

    // Capitalises the display line before the caret's (a to z only), keeping
    // each letter's formatting, and puts the caret back. Used right after
    // Enter, so it is the last line of the paragraph just ended.
    void UppercasePreviousLine();

private:
    Workspace& m_workspace;
    WritingModes& m_modes;
    CommandState& m_commandState;
    FlashMessage m_flashMessage;
};
