#include "calculator/CalculatorCommand.h"

#include "calculator/CalculatorDialog.h"
#include "calculator/CalculatorEngine.h"
#include "documents/Workspace.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"

#include <QLocale>

using namespace Qt::StringLiterals;

CalculatorCommand::CalculatorCommand(Workspace& workspace, CommandSurface& commands,
                                     QWidget& parentWindow, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_commands(commands)
    , m_dialog(new CalculatorDialog(&parentWindow)) {
    setObjectName(u"CalculatorCommand"_s);
}

void CalculatorCommand::wireCommands() {
    m_commands.connectHandler(u"miCalcClick", [this] { miCalcClick(); });
}

// The calculator is of use without a document too; only the insertion needs
// one.
void CalculatorCommand::miCalcClick() {
    if (m_dialog->exec() != QDialog::Accepted)
        return;
    RichEdit* editor = m_workspace.currentEditor();
    if (editor == nullptr)
        return;
    editor->setSelText(CalculatorEngine::numberText(m_dialog->value(), QLocale()));
    Q_EMIT refreshRequested();
}
