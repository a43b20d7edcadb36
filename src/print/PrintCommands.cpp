#include "print/PrintCommands.h"

#include "documents/Workspace.h"
#include "print/PrintWindow.h"
#include "richedit/RichEdit.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"

using namespace Qt::StringLiterals;

PrintCommands::PrintCommands(const Services& services, QObject* parent)
    : QObject(parent)
    , m_services(services) {}

void PrintCommands::wireCommands() {
    m_services.commands.connectHandler(u"miPrintClick"_s, [this] { miPrintClick(); });
}

void PrintCommands::setPrintCopies(RichEdit& sourceCopy, RichEdit& printCopy) {
    m_sourceCopy = &sourceCopy;
    m_printCopy = &printCopy;
    m_window =
        new PrintWindow({m_services.ui, m_services.clock, m_services.options,
                         m_services.userSettings, m_services.programIni, sourceCopy, printCopy},
                        &m_services.parentWindow);
}

void PrintCommands::LoadPrintCopies() {
    const RichEdit* editor = m_services.workspace.currentEditor();
    if (!editor || !m_sourceCopy)
        return;
    const QByteArray saved = editor->saveToData();
    for (RichEdit* copy : {m_sourceCopy, m_printCopy}) {
        copy->clear();
        copy->setInputFormat(editor->outputFormat());
        copy->loadFromData(saved);
    }
}

void PrintCommands::miPrintClick() {
    if (!m_window)
        return;
    {
        const WaitCursor wait;
        LoadPrintCopies();
    }
    m_window->run();
    if (RichEdit* editor = m_services.workspace.currentEditor())
        editor->setFocus();
}
