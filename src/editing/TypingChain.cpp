#include "editing/TypingChain.h"

#include "richedit/RichEdit.h"

void TypingStep::keyDown(RichEdit&, int&) {}
void TypingStep::characterTyped(RichEdit&, QChar&) {}
void TypingStep::characterAccepted(RichEdit&, QChar) {}
void TypingStep::keyReleased(RichEdit&, int, Qt::KeyboardModifiers) {}
void TypingStep::mouseReleased(RichEdit&) {}
void TypingStep::selectionMoved(RichEdit&) {}

TypingChain::TypingChain(Order order, QObject* parent)
    : QObject(parent)
    , m_order(std::move(order)) {}

void TypingChain::hook(RichEdit* editor) {
    connect(editor, &RichEdit::keyDown, this,
            [this, editor](int* key, Qt::KeyboardModifiers) { keyDown(*editor, key); });
    connect(editor, &RichEdit::keyPress, this,
            [this, editor](QChar* character) { characterTyped(*editor, character); });
    connect(editor, &RichEdit::keyUp, this,
            [this, editor](int key, Qt::KeyboardModifiers modifiers) {
                for (TypingStep* step : m_order.keyReleased)
                    step->keyReleased(*editor, key, modifiers);
            });
    connect(editor, &RichEdit::mouseUp, this, [this, editor] {
        for (TypingStep* step : m_order.mouseReleased)
            step->mouseReleased(*editor);
    });
    const auto moved = [this, editor] {
        for (TypingStep* step : m_order.selectionMoved)
            step->selectionMoved(*editor);
    };
    connect(editor, &RichEdit::cursorPositionChanged, this, moved);
    connect(editor, &RichEdit::selectionChanged, this, moved);
}

void TypingChain::keyDown(RichEdit& editor, int* key) const {
    for (TypingStep* step : m_order.keyDown) {
        if (*key == 0)
            return;
        step->keyDown(editor, *key);
    }
}

void TypingChain::characterTyped(RichEdit& editor, QChar* character) const {
    for (TypingStep* step : m_order.characterTyped) {
        if (character->isNull())
            return;
        step->characterTyped(editor, *character);
    }
    if (character->isNull())
        return;
    // Every step that saw the character hears what became of it.
    for (TypingStep* step : m_order.characterTyped)
        step->characterAccepted(editor, *character);
}
