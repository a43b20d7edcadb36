#include "app/TestScript.h"

#include "core/AutoWordList.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "richedit/RichEdit.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace TestScript {

namespace {

// Each character as a key pressed and released, with the event loop let run
// between keys, as a writer's typing reaches the editor.
void typeKeys(RichEdit& editor, const QString& text) {
    for (const QChar c : text) {
        const int key = c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&editor, &release);
        QCoreApplication::processEvents();
    }
}

// Tells the test outside that every command before has been carried out.
void markDone(const QString& path) {
    QFile mark(path);
    if (mark.open(QIODevice::WriteOnly))
        mark.write("done");
}

} // namespace

void runIfAsked(Workspace& workspace, DocumentFiles& documents, AutoWordList& autoWords) {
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
        else if (command == u"keys")
            typeKeys(*workspace.currentEditor(), argument);
        else if (command == u"autoword")
            autoWords.add(argument);
        else if (command == u"mark")
            markDone(argument);
    }
}

} // namespace TestScript
