// Times typing into the 200,000-word novel with the caret in the middle, one
// key at a time as a person types: key down, the character, the insertion,
// the repaint and key up with the command-state refresh. The same keys typed
// into a bare QTextEdit holding the same document in the same run are the
// yardstick. Also times the refresh alone and a script element applied to a
// thousand paragraphs. Prints one line per figure; nothing fails on a number.

#include "app/TMainWindow.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "documents/Workspace.h"
#include "editing/CommandState.h"
#include "editing/ScriptElements.h"
#include "editing/WritingModes.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRounds = 6;
constexpr int kKeysPerRound = 120;
const QString kTyped = u"the rain came at last, softly "_s;

struct Figures {
    double median;
    double p99;
};

Figures figuresOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const auto p99 = std::min(times.size() - 1, times.size() * 99 / 100);
    return {times[times.size() / 2], times[p99]};
}

// Types keys one at a time into editor, each timed until the events it
// caused, the repaint among them, have been processed.
void typeInto(QWidget* editor, int count, int& next, std::vector<double>& times) {
    for (int i = 0; i < count; ++i, ++next) {
        const QChar character = kTyped.at(next % kTyped.size());
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(editor, char(character.unicode()));
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
}

void placeCaretInTheMiddle(QTextEdit* editor) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(editor->document()->characterCount() / 2);
    cursor.movePosition(QTextCursor::StartOfBlock);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    QApplication::processEvents();
}

// Switching windows repaints the whole of the one activated; that is no
// key's work, so it is over before the typing starts.
void activate(QWidget* window, QWidget* editor) {
    QApplication::setActiveWindow(window);
    editor->setFocus();
    QTest::qWait(100);
}

void print(const char* what, const Figures& figures) {
    std::printf("%-44s median %7.3f ms   p99 %7.3f ms\n", what, figures.median, figures.p99);
}

} // namespace

int main(int argc, char* argv[]) {
    preferHeadless();
    QApplication app(argc, argv);
    BenchWindow window;
    if (!window.started()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }

    QTextDocument novel;
    GeneratedDocuments::build(GeneratedDocuments::novelScript(), novel);
    RichEdit* ours = window->workspace().currentEditor();
    ours->loadFromData(RtfWriter::write(novel));
    ours->setFocus();
    std::printf("novel: %d paragraphs, %d characters\n", ours->document()->blockCount(),
                ours->textLength());

    QTextEdit bare;
    bare.setDocument(ours->document()->clone(&bare));
    bare.setFont(ours->font());
    bare.resize(ours->size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return 1;

    placeCaretInTheMiddle(ours);
    placeCaretInTheMiddle(&bare);

    // The two editors take turns, so a slow stretch of the machine falls on
    // both alike.
    std::vector<double> oursTimes;
    std::vector<double> bareTimes;
    int oursNext = 0;
    int bareNext = 0;
    for (int round = 0; round < kRounds; ++round) {
        activate(window.get(), ours);
        typeInto(ours, kKeysPerRound, oursNext, oursTimes);
        activate(&bare, &bare);
        typeInto(&bare, kKeysPerRound, bareNext, bareTimes);
    }
    const Figures oursFigures = figuresOf(oursTimes);
    const Figures bareFigures = figuresOf(bareTimes);
    std::printf("%d keys each\n", kRounds * kKeysPerRound);
    print("typing, one key (ours)", oursFigures);
    print("typing, one key (bare QTextEdit)", bareFigures);
    std::printf("%-44s %7.2fx\n", "median ours / bare", oursFigures.median / bareFigures.median);

    CommandState& state = window->commandState();
    std::printf("%-44s median %7.3f ms\n", "RefreshCommandState in the novel",
                medianMs(200, [&] { state.RefreshCommandState(); }));

    window->modes().miScreenClick();
    const QTextBlock first = ours->document()->findBlockByNumber(1000);
    const QTextBlock last = ours->document()->findBlockByNumber(1999);
    std::printf("%-44s median %7.3f ms\n", "ApplyScriptElement on 1,000 paragraphs",
                medianMs(
                    5, [&] { window->scriptElements().ApplyScriptElement(u"SD"_s); },
                    [&] {
                        ours->setSelection(first.position(), last.position() - first.position());
                        window->scriptElements().ApplyScriptElement(u"N"_s);
                    }));

    return 0;
}
