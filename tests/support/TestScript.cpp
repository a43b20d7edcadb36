#include "TestScript.h"

#include "app/TMainWindow.h"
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

// Round after round: a word typed into the document and one into its
// notes, an AutoWord made, and everything saved, so that a kill at any
// moment falls on typing, journaling, saving or settings being written.
void saveLoop(Workspace& workspace, DocumentFiles& documents, AutoWordList& autoWords, int rounds) {
    for (int round = 1; round <= rounds; ++round) {
        typeKeys(*workspace.currentEditor(), u"w%1 "_s.arg(round));
        workspace.currentPad()->setSelText(u"p%1 "_s.arg(round));
        autoWords.add(u"Word%1"_s.arg(round));
        documents.SaveCurrent();
        QCoreApplication::processEvents();
    }
}

} // namespace

void runIfAsked(TMainWindow& window) {
    Workspace& workspace = *window.findChild<Workspace*>();
    DocumentFiles& documents = *window.findChild<DocumentFiles*>();
    AutoWordList& autoWords = *window.findChild<AutoWordList*>();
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
        else if (command == u"saveloop")
            saveLoop(workspace, documents, autoWords, argument.toInt());
        else if (command == u"autoword")
            autoWords.add(argument);
        else if (command == u"mark")
            markDone(argument);
    }
}

} // namespace TestScript
