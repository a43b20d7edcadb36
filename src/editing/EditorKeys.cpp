#include "editing/EditorKeys.h"

#include "editing/CommandState.h"
#include "editing/ScriptElements.h"
#include "editing/WritingModes.h"
#include "richedit/RichEdit.h"

#include <QAbstractUndoItem>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kTab = 9;
constexpr char16_t kEnter = 13;
constexpr char16_t kSpace = 32;

// The element Tab steps to in a screenplay, from the element it is pressed in.
QString nextScreenplayElement(QChar element) {
    switch (element.unicode()) {
    case u'N':
        return u"SC"_s;
    case u'C':
        return u"SD"_s;
    case u'D':
        return u"SP"_s;
    case u'P':
        return u"ST"_s;
    case u'T':
        return u"N"_s;
    default:
        return {};
    }
}

} // namespace

EditorKeys::EditorKeys(WritingModes& modes, ScriptElements& elements, CommandState& commandState,
                       QObject* parent)
    : QObject(parent)
    , m_modes(modes)
    , m_elements(elements)
    , m_commandState(commandState) {}

void EditorKeys::hook(RichEdit* editor) {
    connect(editor, &RichEdit::keyDown, this,
            [this, editor](int* key, Qt::KeyboardModifiers) { REKeyDown(editor, key); });
    connect(editor, &RichEdit::keyPress, this,
            [this, editor](QChar* character) { REKeyPress(editor, character); });
    connect(editor, &RichEdit::keyUp, this,
            [this, editor](int key, Qt::KeyboardModifiers modifiers) {
                REKeyUp(editor, key, modifiers);
            });
    connect(editor, &RichEdit::mouseUp, this, &EditorKeys::REMouseUp);
    connect(editor, &RichEdit::cursorPositionChanged, this,
            [this, editor] { selectionMoved(editor); });
    connect(editor, &RichEdit::selectionChanged, this, [this, editor] { selectionMoved(editor); });
}

void EditorKeys::proposeCompletion(RichEdit* editor) {
    m_proposalEditor = editor;
    m_proposalStart = editor->selStart();
    m_proposalLength = editor->selLength();
    m_completionPending = true;
}

bool EditorKeys::completionPending() const {
    return m_completionPending && m_proposalEditor;
}

void EditorKeys::clearCompletion() {
    m_completionPending = false;
    m_proposalEditor = nullptr;
}

// A proposal belongs to the editor it was shown in: Tab in another
// document is that document's Tab.
bool EditorKeys::proposalIn(const RichEdit* editor) const {
    return m_completionPending && editor != nullptr && editor == m_proposalEditor;
}

void EditorKeys::selectionMoved(RichEdit* editor) {
    if (!proposalIn(editor))
        return;
    if (editor->selStart() != m_proposalStart || editor->selLength() != m_proposalLength)
        clearCompletion();
}

// Key down -----------------------------------------------------------------------

void EditorKeys::REKeyDown(RichEdit* editor, int* key) {
    if (*key == Qt::Key_Backspace) {
        // Backspace then goes on to delete the character typed last.
        if (proposalIn(editor))
            removeCompletion(editor);
        removeListAtLineStart(editor, key);
    } else if (*key == Qt::Key_Delete && proposalIn(editor)) {
        removeCompletion(editor);
        *key = 0;
    }
}

// A proposal the writer did not take goes as if it had never been shown: it
// went in as one undo step, which is undone, so the history holds only what
// the writer typed and what they accepted.
void EditorKeys::removeCompletion(RichEdit* editor) {
    const int caret = m_proposalStart;
    clearCompletion();
    editor->undo();
    editor->setSelection(caret, 0);
}

// At the start of any display line of a list item, Backspace takes the bullet
// or number away instead of a character; a second Backspace then joins the
// paragraph to the one before as usual. A selection is deleted as usual.
void EditorKeys::removeListAtLineStart(RichEdit* editor, int* key) {
    if (editor->selLength() != 0 || editor->paragraph().numbering == TextFormat::Numbering::None)
        return;
    if (editor->selStart() != editor->lineIndex(-1))
        return;
    *key = 0;
    ParaAttributes plain;
    editor->setParagraph(plain, ParaAttributes::Numbering);
    editor->setParagraph(plain, ParaAttributes::Offset);
}

// Typed character ----------------------------------------------------------------

void EditorKeys::REKeyPress(RichEdit* editor, QChar* character) {
    // A character typed over a proposal replaces it, whatever the mode then
    // does with the character (Prose mode's space keeps a selection).
    if (*character != kTab && *character != kEnter && proposalIn(editor))
        removeCompletion(editor);
    if (*character == kEnter)
        enterPressed(editor, character);
    if (*character == kTab)
        tabPressed(editor, character);
    if (*character == kSpace && m_modes.modeLetter() == u'O')
        prosePressedSpace(editor, character);
    if (!character->isNull())
        Q_EMIT typingSubstitution(editor, character);
}

// The paragraph break is in already: the caret stands at the start of the new
// paragraph, which took the format of the one ended, and the element letter
// is still that of the paragraph ended.
void EditorKeys::enterPressed(RichEdit* editor, QChar* character) {
    switch (m_modes.modeLetter().unicode()) {
    case u'O': {
        const ParaAttributes paragraph = editor->paragraph();
        const bool leftOrJustified = paragraph.alignment == ParaAttributes::Alignment::Left ||
                                     paragraph.alignment == ParaAttributes::Alignment::Justify;
        if (leftOrJustified && paragraph.numbering == TextFormat::Numbering::None)
            *character = kTab;
        break;
    }
    case u'P':
        *character = QChar();
        if (m_modes.elementLetter() == u'N')
            m_elements.ApplyScriptElement(u"PD"_s);
        break;
    case u'S':
        *character = QChar();
        switch (m_modes.elementLetter().unicode()) {
        case u'C':
            m_elements.UppercasePreviousLine();
            m_elements.ApplyScriptElement(u"SD"_s);
            break;
        case u'D':
            m_elements.ApplyScriptElement(u"N"_s);
            break;
        case u'P':
            m_elements.ApplyScriptElement(u"SD"_s);
            break;
        case u'T':
            m_elements.UppercasePreviousLine();
            m_elements.ApplyScriptElement(u"N"_s);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void EditorKeys::tabPressed(RichEdit* editor, QChar* character) {
    if (acceptCompletion(editor)) {
        *character = QChar();
        return;
    }
    const QChar element = m_modes.elementLetter();
    switch (m_modes.modeLetter().unicode()) {
    case u'P':
        *character = QChar();
        if (element == u'D')
            m_elements.ApplyScriptElement(u"N"_s);
        else if (element == u'N')
            m_elements.ApplyScriptElement(u"PD"_s);
        break;
    case u'S':
        // Even in a paragraph that is no element, no tab is typed.
        *character = QChar();
        m_elements.ApplyScriptElement(nextScreenplayElement(element));
        break;
    default:
        break;
    }
}

bool EditorKeys::acceptCompletion(RichEdit* editor) {
    if (!proposalIn(editor) || editor->selLength() == 0)
        return false;
    clearCompletion();
    sealUndoStep(*editor->document());
    editor->setSelection(editor->selStart() + editor->selLength(), 0);
    return true;
}

namespace {

// Does nothing either way; it only ends an undo step.
class StepEnd : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

// Qt adds typing that follows an insertion to that insertion's undo step, so
// the words typed after an accepted completion would undo with it. The
// completion's step gets a last item that is no insertion, and typing starts
// a step of its own.
void EditorKeys::sealUndoStep(QTextDocument& document) {
    QTextCursor cursor(&document);
    cursor.joinPreviousEditBlock();
    document.appendUndoItem(new StepEnd);
    cursor.endEditBlock();
}

// Prose takes single spaces only. Over a selection the space goes in before
// it, and the selection stays unselected.
void EditorKeys::prosePressedSpace(RichEdit* editor, QChar* character) {
    const int start = editor->selStart();
    if (start == 0)
        return;
    if (editor->document()->characterAt(start - 1) == kSpace)
        *character = QChar();
    editor->setSelection(start, 0);
}

// Key up and mouse up -----------------------------------------------------------

void EditorKeys::REKeyUp(RichEdit* editor, int key, Qt::KeyboardModifiers modifiers) {
    m_commandState.RefreshCommandState();
    Q_EMIT keyReleased(editor, key, modifiers);
}

void EditorKeys::REMouseUp() {
    m_commandState.RefreshCommandState();
}
