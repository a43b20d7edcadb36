#pragma once

#include "editing/TypingChain.h"

class ScriptElements;
class WritingModes;

// What the writing modes make of keys in a main editor: Enter and Tab step a
// paragraph through the script elements in the screenplay and stage-play
// modes, Prose mode turns Enter into a paragraph's tab and takes single
// spaces only, and Backspace at the start of a list item takes its bullet or
// number away.
class ModeKeys : public TypingStep {
public:
    ModeKeys(WritingModes& modes, ScriptElements& elements);

    void keyDown(RichEdit& editor, int& key) override;
    void characterTyped(RichEdit& editor, QChar& character) override;

private:
    void enterPressed(RichEdit* editor, QChar* character);
    void tabPressed(QChar* character);
    void prosePressedSpace(RichEdit* editor, QChar* character);
    void removeListAtLineStart(RichEdit* editor, int* key);

    WritingModes& m_modes;
    ScriptElements& m_elements;
};
