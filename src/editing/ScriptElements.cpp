#include "editing/ScriptElements.h"

#include "core/ScriptElementTable.h"
#include "documents/Workspace.h"
#include "editing/CharacterReplacement.h"
#include "editing/CommandState.h"
#include "editing/WritingModes.h"
#include "richedit/RichEdit.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The scene heading / action line of a screenplay is a play's stage
// direction; the modes without script elements name it not at all.
QString plainElementStatus(QChar modeLetter) {
    if (modeLetter == u'S')
        return u"Scene Heading / Action Line"_s;
    if (modeLetter == u'P')
        return u"Stage / Sound Direction"_s;
    return {};
}

} // namespace

ScriptElements::ScriptElements(Workspace& workspace, WritingModes& modes,
                               CommandState& commandState, FlashMessage flashMessage,
                               QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_modes(modes)
    , m_commandState(commandState)
    , m_flashMessage(std::move(flashMessage)) {}

void ScriptElements::ApplyScriptElement(const QString& code) {
    const ScriptElementFormat* element = scriptElementOf(code);
    RichEdit* editor = m_workspace.currentEditor();
    if (!element || !editor)
        return;

    ParaAttributes format;
    format.alignment = ParaAttributes::Alignment::Left;
    format.firstIndent = element->firstIndent;
    format.offset = element->offset;
    format.rightIndent = element->rightIndent;
    // Four changes in this order, but one undo step and one layout: a Tab in
    // a script is one act for the writer.
    QTextCursor group(editor->document());
    group.beginEditBlock();
    editor->setParagraph(format, ParaAttributes::Align);
    editor->setParagraph(format, ParaAttributes::FirstIndent);
    editor->setParagraph(format, ParaAttributes::Offset);
    editor->setParagraph(format, ParaAttributes::RightIndent);
    group.endEditBlock();

    m_commandState.RefreshCommandState();

    const QString status = element->status ? QString::fromUtf16(element->status)
                                           : plainElementStatus(m_modes.modeLetter());
    if (!status.isEmpty())
        m_flashMessage(status);
}

void ScriptElements::UppercasePreviousLine() {
    RichEdit* editor = m_workspace.currentEditor();
    if (!editor)
        return;
    const int caret = editor->selStart();
    const int line = editor->lineFromChar(caret) - 1;
    if (line < 0)
        return;
    const int start = editor->lineIndex(line);
    int end = editor->lineIndex(line + 1);
    if (start < 0 || end < start)
        return;
    if (end > start && editor->document()->characterAt(end - 1) == QChar::ParagraphSeparator)
        --end;

    // Letter by letter, so a name that is partly italic keeps its italics.
    replaceCharacters(*editor,
                      caseChanges(editor->textRange(start, end), start, LetterCase::Upper));
    editor->setSelection(caret, 0);
}
