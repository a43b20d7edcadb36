#include "spelling/SpellCheckCommand.h"

#include "documents/Workspace.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "shell/UiServices.h"
#include "spelling/SpellCheckDialog.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCheckRun.h"

using namespace Qt::StringLiterals;

SpellCheckCommand::SpellCheckCommand(const Services& services, QObject* parent)
    : QObject(parent)
    , m_workspace(services.workspace)
    , m_commands(services.commands)
    , m_checker(services.checker)
    , m_ui(services.ui)
    , m_parentWindow(services.parentWindow) {
    setObjectName(u"SpellCheckCommand"_s);
}

void SpellCheckCommand::wireCommands() {
    m_commands.connectHandler(u"miCheckAllClick"_s, [this] { miCheckAllClick(); });
}

void SpellCheckCommand::miCheckAllClick() {
    RichEdit* editor = m_workspace.currentEditor();
    if (editor == nullptr)
        return;
    if (!m_checker.hasDictionary()) {
        m_ui.messageBox(&m_parentWindow, u"Spellcheck"_s,
                        u"No spelling dictionary is installed. Install one of the system's "
                        "Hunspell dictionaries, or put one (.aff and .dic) in:\n\n"_s +
                            m_checker.userDictionaryFolder(),
                        UiServices::Icon::Information, UiServices::Buttons::Ok);
        return;
    }
    SpellCheckRun run(*editor, m_checker, editor->selStart());
    bool completed = true;
    if (run.findNext()) {
        SpellCheckDialog dialog({run, *editor, m_ui}, &m_parentWindow);
        dialog.adjustSize();
        const QPoint centred = m_parentWindow.window()->frameGeometry().center() -
                               QPoint(dialog.width() / 2, dialog.height() / 2);
        dialog.move(m_lastPlace.value_or(centred));
        dialog.showCurrent();
        completed = dialog.exec() == QDialog::Accepted;
        m_lastPlace = dialog.pos();
    }
    editor->setSelStart(run.startPosition());
    editor->setFocus();
    if (completed)
        m_ui.messageBox(&m_parentWindow, u"Spellcheck"_s, u"The spelling check is complete."_s,
                        UiServices::Icon::Information, UiServices::Buttons::Ok);
    Q_EMIT refreshRequested();
}
