#include "app/TestScript.h"

#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "richedit/RichEdit.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace TestScript {

void runIfAsked(Workspace& workspace, DocumentFiles& documents) {
    const QString script = qEnvironmentVariable("QUILLSTONE_TEST_SCRIPT");
    QFile file(script);
    if (script.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString command = line.section(u' ', 0, 0);
        const QString argument = line.section(u' ', 1);
        if (command == u"open")
            documents.OpenFile(argument);
        else if (command == u"new")
            documents.miNewClick();
        else if (command == u"type")
            workspace.currentEditor()->setSelText(argument);
        else if (command == u"pad")
            workspace.currentPad()->setSelText(argument);
    }
}

} // namespace TestScript
