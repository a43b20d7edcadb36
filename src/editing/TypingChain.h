#pragma once

#include <QList>
#include <QObject>

class RichEdit;

// One thing a main editor's keys and clicks do besides typing. A step
// consumes a key by setting it to 0 and drops a typed character by making it
// null; the steps after it then never see it.
class TypingStep {
public:
    virtual ~TypingStep() = default;

    // A key goes down, before the editor acts on it.
    virtual void keyDown(RichEdit& editor, int& key);
    // A character is about to be typed (Enter as 13, Tab as 9, Backspace as
    // 8); a step may change it into another. Enter's paragraph break is in
    // the text already.
    virtual void characterTyped(RichEdit& editor, QChar& character);
    // The character every step let through, as it is typed.
    virtual void characterAccepted(RichEdit& editor, QChar character);
    virtual void keyReleased(RichEdit& editor, int key, Qt::KeyboardModifiers modifiers);
    virtual void mouseReleased(RichEdit& editor);
    // The caret or the selection moved, by a key, a click or a change.
    virtual void selectionMoved(RichEdit& editor);
};

// The steps every main editor's events go through, in an order written once,
// where the window is wired, for each kind of event. The Pads have none.
class TypingChain : public QObject {
    Q_OBJECT

public:
    struct Order {
        QList<TypingStep*> keyDown;
        QList<TypingStep*> characterTyped;
        QList<TypingStep*> keyReleased;
        QList<TypingStep*> mouseReleased;
        QList<TypingStep*> selectionMoved;
    };

    explicit TypingChain(Order order, QObject* parent = nullptr);

    // Sends a main editor's events through the steps; called once as its
    // slot is created. The connections end with the editor.
    void hook(RichEdit* editor);

private:
    void keyDown(RichEdit& editor, int* key) const;
    void characterTyped(RichEdit& editor, QChar* character) const;

    Order m_order;
};
