#include "editing/CommandState.h"

#include "app/CommandSurface.h"
#include "app/Workspace.h"
#include "richedit/RichEdit.h"

#include <QTabWidget>

CommandState::CommandState(Workspace& workspace, CommandSurface& commands, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_commands(commands) {}

void CommandState::setEnabled(std::initializer_list<const char16_t*> names, bool enabled) {
    for (const char16_t* name : names)
        m_commands.setControlEnabled(QString::fromUtf16(name), enabled);
}

void CommandState::RefreshCommandState() {
    m_workspace.syncCurrentSlotWithTab();
    const RichEdit* editor = m_workspace.currentEditor();
    const RichEdit* pad = m_workspace.currentPad();
    if (!editor)
        return;

    const bool modified = editor->modified() || (pad && pad->modified());
    setEnabled({u"miSave", u"sbSave"}, modified);
    // Only ever set here: saving takes the mark away again.
    if (modified)
        m_workspace.setModifiedMarker(m_workspace.currentSlot(), true);

    const bool editorFocused = editor->hasFocus();
    const bool padFocused = pad && pad->hasFocus();
    const bool selection =
        (editorFocused && editor->selLength() > 0) || (padFocused && pad->selLength() > 0);
    setEnabled({u"miCut", u"piCut", u"sbCut", u"miCopy", u"piCopy", u"sbCopy"}, selection);
    setEnabled({u"miUndo", u"piUndo", u"sbUndo"},
               (editorFocused && editor->canUndo()) || (padFocused && pad->canUndo()));
    setEnabled({u"miRedo"}, (editorFocused && editor->canRedo()) || (padFocused && pad->canRedo()));
}
