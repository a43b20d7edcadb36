#include "spelling/SpellCheckCommand.h"

#include "documents/Workspace.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "shell/UiServices.h"
#include "spelling/SpellCheckDialog.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCheckRun.h"

using namespace Qt::StringLiterals;

SpellCheckCommand::SpellCheckCommand(const SpellingServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services) {
    setObjectName(u"SpellCheckCommand"_s);
}

void SpellCheckCommand::wireCommands() {
    m_services.commands.connectHandler(u"miCheckAllClick", [this] { miCheckAllClick(); });
}

void SpellCheckCommand::miCheckAllClick() {
    RichEdit* editor = m_services.workspace.currentEditor();
    if (editor == nullptr)
        return;
    if (!m_services.checker.hasDictionary()) {
        m_services.ui.messageBox(
            &m_services.parentWindow, u"Spellcheck"_s,
            u"No spelling dictionary is installed. Install one of the system's "
            "Hunspell dictionaries, or put one (.aff and .dic) in:\n\n"_s +
                m_services.checker.userDictionaryFolder(),
            UiServices::Icon::Information, UiServices::Buttons::Ok);
        return;
    }
    SpellCheckRun run(*editor, m_services.checker, editor->selStart());
    bool completed = true;
    if (run.findNext()) {
        SpellCheckDialog dialog({run, *editor, m_services.ui}, &m_services.parentWindow);
        dialog.adjustSize();
        const QPoint centred = m_services.parentWindow.window()->frameGeometry().center() -
                               QPoint(dialog.width() / 2, dialog.height() / 2);
        dialog.move(m_lastPlace.value_or(centred));
        dialog.showCurrent();
        completed = dialog.exec() == QDialog::Accepted;
        m_lastPlace = dialog.pos();
    }
    editor->setSelStart(run.startPosition());
    editor->setFocus();
    if (completed)
        m_services.ui.messageBox(&m_services.parentWindow, u"Spellcheck"_s,
                                 u"The spelling check is complete."_s,
                                 UiServices::Icon::Information, UiServices::Buttons::Ok);
    Q_EMIT refreshRequested();
}
