#include "editing/ModeKeys.h"

#include "editing/ScriptElements.h"
#include "editing/WritingModes.h"
#include "richedit/RichEdit.h"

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

ModeKeys::ModeKeys(WritingModes& modes, ScriptElements& elements)
    : m_modes(modes)
    , m_elements(elements) {}

void ModeKeys::keyDown(RichEdit& editor, int& key) {
    if (key == Qt::Key_Backspace)
        removeListAtLineStart(&editor, &key);
}

// At the start of any display line of a list item, Backspace takes the bullet
// or number away instead of a character; a second Backspace then joins the
// paragraph to the one before as usual. A selection is deleted as usual.
void ModeKeys::removeListAtLineStart(RichEdit* editor, int* key) {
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

void ModeKeys::characterTyped(RichEdit& editor, QChar& character) {
    if (character == kEnter)
        enterPressed(&editor, &character);
    else if (character == kTab)
        tabPressed(&character);
    else if (character == kSpace && m_modes.modeLetter() == u'O')
        prosePressedSpace(&editor, &character);
}

// The paragraph break is in already: the caret stands at the start of the new
// paragraph, which took the format of the one ended, and the element letter
// is still that of the paragraph ended.
void ModeKeys::enterPressed(RichEdit* editor, QChar* character) {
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

void ModeKeys::tabPressed(QChar* character) {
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

// Prose takes single spaces only. Over a selection the space goes in before
// it, and the selection stays unselected.
void ModeKeys::prosePressedSpace(RichEdit* editor, QChar* character) {
    const int start = editor->selStart();
    if (start == 0)
        return;
    if (editor->document()->characterAt(start - 1) == kSpace)
        *character = QChar();
    editor->setSelection(start, 0);
}
