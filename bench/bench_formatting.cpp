// Times formatting a long selection as a writer does it: a style and a
// centred alignment applied to 1,000 paragraphs in the middle of the
// generated 200,000-word novel, through the commands of a real main window,
// until the window has painted the result. Prints the median of several runs
// next to the time each should stay within. Nothing here fails on a number.

#include "app/TMainWindow.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "documents/Workspace.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"

#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 9;
constexpr int kParagraphs = 1000;
constexpr double kLimitMs = 200.0;

// A command that did nothing (not wired, disabled) would time as fast as
// can be, so each figure says whether its change is there.
void report(const char* what, double ms, bool changed) {
    std::printf("%-40s %8.1f ms  (within %.0f ms: %s)%s\n", what, ms, kLimitMs,
                ms <= kLimitMs ? "yes" : "NO", changed ? "" : "  THE TEXT DID NOT CHANGE");
}

// Selects kParagraphs whole paragraphs from the middle of the document.
void selectMiddleParagraphs(RichEdit& editor) {
    QTextDocument* document = editor.document();
    const int first = (document->blockCount() - kParagraphs) / 2;
    const QTextBlock start = document->findBlockByNumber(first);
    const QTextBlock end = document->findBlockByNumber(first + kParagraphs - 1);
    const int from = start.position();
    editor.setSelection(from, end.position() + end.length() - 1 - from);
}

// Runs the command of a menu item and lets the window paint what it did.
double timeCommand(QAction& command, RichEdit& editor) {
    return medianMs(
        kRuns,
        [&] {
            command.trigger();
            QApplication::processEvents();
        },
        [&] {
            // Every run formats the same text: the previous run is undone.
            while (editor.canUndo())
                editor.undo();
            selectMiddleParagraphs(editor);
            QApplication::processEvents();
        });
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchWindow::run(argc, argv, [](BenchWindow& window) {
        RichEdit& editor = *window->workspace().currentEditor();
        GeneratedDocuments::build(GeneratedDocuments::novelScript(), *editor.document());
        editor.document()->clearUndoRedoStacks();
        editor.setFocus();
        QApplication::processEvents();
        std::printf("novel: %d paragraphs, %d characters; selection: %d paragraphs\n",
                    editor.document()->blockCount(), editor.textLength(), kParagraphs);

        CommandSurface& commands = window->commands();
        // Each run's change stays until the next run's preparation, so the
        // selection shows the last one.
        double ms = timeCommand(*commands.action(u"miStyle4"), editor);
        report("Apply Style 4 to 1,000 paragraphs", ms,
               editor.selAttributes().backColor == QColor(Qt::white));
        ms = timeCommand(*commands.action(u"miStyle1"), editor);
        report("Apply Style 1 to 1,000 paragraphs", ms,
               editor.selAttributes().size == 18 && editor.selAttributes().bold);
        ms = timeCommand(*commands.action(u"miCentre"), editor);
        report("Centre 1,000 paragraphs", ms,
               editor.paragraph().alignment == ParaAttributes::Alignment::Center);

        editor.setModified(false);
        return 0;
    });
}
