/*
 * Reads the current document's main editor and Pad and carries what it finds to the menu items,
 * toolbar buttons and boxes. RefreshCommandState runs the whole pass: it settles the current slot,
 * fetches the editors, then hands their attributes to the show helpers, which write through
 * setEnabled and setChecked or straight into the boxes. No reading is kept between passes, so a
 * refresh depends on the editors as they stand at that moment and can be run again at any time.
 * Key and mouse releases simply start another pass.
 */
#include "editing/CommandState.h"

#include "documents/Workspace.h"
#include "editing/WritingModes.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"

#include <QAction>
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

using Alignment = ParaAttributes::Alignment;
using Vertical = CharAttributes::VerticalPosition;
using TextFormat::LineSpacing;

} // namespace

CommandState::CommandState(Workspace& workspace, CommandSurface& commands, WritingModes& modes,
                           QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_commands(commands)
    , m_modes(modes) {}

void CommandState::setEnabled(std::initializer_list<CommandName> names, bool enabled) {
    for (CommandName name : names)
        m_commands.setControlEnabled(name, enabled);
}

// Names without an action are skipped. QAction::setChecked emits toggled but not triggered, so a
// slot on triggered does not run when a refresh moves a check.
void CommandState::setChecked(std::initializer_list<CommandName> names, bool checked) {
    for (CommandName name : names) {
        if (QAction* action = m_commands.action(name))
            action->setChecked(checked);
    }
}

void CommandState::RefreshCommandState() {
    // Comes before the lookups below, which ask for the current editor, Pad and slot.
    m_workspace.syncCurrentSlotWithTab();
    const RichEdit* editor = m_workspace.currentEditor();
    const RichEdit* pad = m_workspace.currentPad();
    if (!editor)
        return;

    const CharAttributes characters = editor->selAttributes();
    showFont(characters);

    // An edit in either text is enough: with the main editor untouched and the Pad changed, this
    // is true and Save is enabled.
    const bool modified = editor->modified() || (pad && pad->modified());
    setEnabled({u"miSave", u"sbSave"}, modified);
    // Only ever set here: saving takes the mark away again.
    if (modified)
        m_workspace.setModifiedMarker(m_workspace.currentSlot(), true);

    const bool editorFocused = editor->hasFocus();
    // False without a Pad, which is what allows the Pad to be dereferenced behind this flag
    // further down.
    const bool padFocused = pad && pad->hasFocus();
    // A selection counts only where the focus is. With ten characters selected in the main editor
    // and the focus in a Pad that has none, this is false and Cut and Copy go grey.
    const bool selection =
        (editorFocused && editor->selLength() > 0) || (padFocused && pad->selLength() > 0);
    setEnabled({u"miCut", u"piCut", u"sbCut", u"miCopy", u"piCopy", u"sbCopy"}, selection);

    showCharacterState(characters);
    showParagraphState(*editor);

    setEnabled({u"miUndo", u"piUndo", u"sbUndo"},
               (editorFocused && editor->canUndo()) || (padFocused && pad->canUndo()));
    setEnabled({u"miRedo"}, (editorFocused && editor->canRedo()) || (padFocused && pad->canRedo()));

    m_modes.recognizeElement(editor->paragraph());
}

void CommandState::showFont(const CharAttributes& attributes) {
    // The cast gives null for a missing control as well as for one of another class, and the box
    // is then passed over.
    if (auto* fontBox = qobject_cast<QComboBox*>(m_commands.control(u"cbFont"))) {
        // Choosing an item of the list would rebuild the font box's model on
        // every key; a face that is not installed still shows by its name.
        if (fontBox->currentText() != attributes.face) {
            const int index = fontBox->findText(attributes.face);
            if (index >= 0)
                fontBox->setCurrentIndex(index);
            fontBox->setEditText(attributes.face);
        }
    }
    if (auto* sizeBox = qobject_cast<QComboBox*>(m_commands.control(u"cbPoint")))
        sizeBox->setEditText(QString::number(attributes.size));
    // Emitted even when the face has not changed or there is no font box, so a receiver must
    // expect repeats.
    Q_EMIT caretFaceShown(attributes.face);
}

void CommandState::showCharacterState(const CharAttributes& attributes) {
    setChecked({u"miBold", u"sbBold"}, attributes.bold);
    setChecked({u"miItalic", u"sbItalic"}, attributes.italic);
    // Any kind of underline checks the commands, not just a single line.
    setChecked({u"miUnderline", u"sbUnderline"},
               attributes.underline != TextFormat::Underline::None);
    setChecked({u"miStrikeOut"}, attributes.strikeOut);
    setChecked({u"miSuper"}, attributes.vertical == Vertical::Superscript);
    setChecked({u"miSub"}, attributes.vertical == Vertical::Subscript);
}

void CommandState::showParagraphState(const RichEdit& editor) {
    const ParaAttributes paragraph = editor.paragraph();

    // The four buttons exclude each other: checking one raises the rest, and
    // none is ever raised on its own.
    struct AlignmentCommands {
        Alignment alignment;
        CommandName item;
        CommandName button;
    };
    const AlignmentCommands alignments[] = {{Alignment::Left, u"miLeft", u"sbLeft"},
                                            {Alignment::Right, u"miRight", u"sbRight"},
                                            {Alignment::Center, u"miCentre", u"sbCentre"},
                                            {Alignment::Justify, u"miJustify", u"sbJustify"}};
    for (const AlignmentCommands& commands : alignments) {
        // For a centred paragraph the loop checks miCentre and sbCentre and clears the other three
        // menu items.
        const bool current = paragraph.alignment == commands.alignment;
        setChecked({commands.item}, current);
        if (current)
            setChecked({commands.button}, true);
    }

    setChecked({u"miSingleSpace"}, paragraph.lineSpacing == LineSpacing::Single);
    setChecked({u"mi15Space"}, paragraph.lineSpacing == LineSpacing::OneAndHalf);
    setChecked({u"miDoubleSpace"}, paragraph.lineSpacing == LineSpacing::Double);

    showNumbering(int(paragraph.numbering));
}

void CommandState::showNumbering(int numbering) {
    using TextFormat::Numbering;
    // A number that matches none of the cases falls through to the four menu items below and
    // clears them.
    switch (Numbering(numbering)) {
    case Numbering::None:
    case Numbering::LowerLetter:
    case Numbering::LowerRoman:
        // Letter and roman lists have a menu item but no button here, so both buttons go up as for
        // a plain paragraph.
        setChecked({u"sbBullets", u"sbNumbering"}, false);
        break;
    case Numbering::Bullet:
        setChecked({u"sbBullets"}, true);
        break;
    case Numbering::Arabic:
        setChecked({u"sbNumbering"}, true);
        break;
    // Upper-case letters and roman numerals have no command of their own, so
    // a paragraph numbered so (from a file) leaves the checks as they were.
    case Numbering::UpperLetter:
    case Numbering::UpperRoman:
        return;
    }
    setChecked({u"miBullets"}, numbering == int(Numbering::Bullet));
    setChecked({u"miNumbering"}, numbering == int(Numbering::Arabic));
    setChecked({u"miAlphaNum"}, numbering == int(Numbering::LowerLetter));
    setChecked({u"miRomanNum"}, numbering == int(Numbering::LowerRoman));
}

// The arguments are not used: the refresh asks the workspace for the current editor.
void CommandState::keyReleased(RichEdit&, int, Qt::KeyboardModifiers) {
    RefreshCommandState();
}

void CommandState::mouseReleased(RichEdit&) {
    RefreshCommandState();
}
