// Times typing into the 200,000-word novel with the caret in the middle, one
// key at a time as a person types: key down, the character, the insertion,
// the repaint and key up with the command-state refresh. The same keys typed
// into a bare QTextEdit holding the same document in the same run are the
// yardstick. Also times the refresh alone and a script element applied to a
// thousand paragraphs, and a text file that is one paragraph of a million
// characters: opening it, Ctrl+End, a key at its end and the idle cost of the
// caret blinking there, against a bare QTextEdit doing the same. Prints one
// line per figure; nothing fails on a number.

#include "app/TMainWindow.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "editing/CommandState.h"
#include "editing/ScriptElements.h"
#include "editing/WritingModes.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "KeyTiming.h"
#include "NovelInEditor.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"
#include "shell/CommandSurface.h"

#include <algorithm>
#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <sys/resource.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kTyped = u"the rain came at last, softly "_s;

// A million characters of words and no line break: a file that another
// program wrote without paragraphs.
QByteArray oneLongParagraph() {
    QByteArray text;
    const QByteArray words = "the quiet tide turned over stones and bones of the old harbour ";
    while (text.size() < 1'000'000)
        text += words;
    return text;
}

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The share of a core the process takes while the caret blinks and nothing
// else happens.
double idleLoad(int milliseconds) {
    const double before = processSeconds();
    QTest::qWait(milliseconds);
    return (processSeconds() - before) * 1000.0 / milliseconds;
}

struct LongParagraph {
    double open;
    double toEnd;
    KeyFigures key;
    double idle;
};

// Ctrl+End, keys at the end and the idle caret in an editor that holds the
// long paragraph and has the focus.
void timeAtTheEnd(QWidget* window, QTextEdit* editor, LongParagraph& figures) {
    activate(window, editor);
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    figures.toEnd = double(timer.nsecsElapsed()) / 1e6;
    std::vector<double> times;
    int next = 0;
    typeInto(editor, kTyped, 15, next, times);
    figures.key = keyFiguresOf(times);
    figures.idle = idleLoad(3000);
}

void printLongParagraph(const char* who, const LongParagraph& figures) {
    std::printf("1 MB paragraph, open (%s)%*s %9.1f ms\n", who, int(22 - qstrlen(who)), "",
                figures.open);
    std::printf("1 MB paragraph, Ctrl+End (%s)%*s %9.1f ms\n", who, int(18 - qstrlen(who)), "",
                figures.toEnd);
    std::printf("1 MB paragraph, one key at the end (%s)%*s median %7.1f ms   p99 %7.1f ms\n", who,
                int(8 - qstrlen(who)), "", figures.key.median, figures.key.p99);
    std::printf("1 MB paragraph, idle caret at the end (%s)%*s %9.1f %% of a core\n", who,
                int(5 - qstrlen(who)), "", figures.idle * 100);
}

void timeTheLongParagraph(BenchWindow& window) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"one paragraph.txt"_s);
    QFile file(path);
    const QByteArray text = oneLongParagraph();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return;
    file.close();

    LongParagraph ours{};
    QElapsedTimer timer;
    timer.start();
    window->documentFiles().OpenFile(path);
    QApplication::processEvents();
    ours.open = double(timer.nsecsElapsed()) / 1e6;
    timeAtTheEnd(window.get(), window->workspace().currentEditor(), ours);
    window->workspace().currentEditor()->setModified(false);

    LongParagraph bare{};
    QTextEdit editor;
    editor.resize(window->workspace().currentEditor()->size());
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return;
    timer.restart();
    editor.setPlainText(QString::fromLatin1(text));
    QApplication::processEvents();
    bare.open = double(timer.nsecsElapsed()) / 1e6;
    timeAtTheEnd(&editor, &editor, bare);

    printLongParagraph("ours", ours);
    printLongParagraph("bare", bare);
}

} // namespace

// Live spelling switched on for the novel: how long the command takes, how
// long the window waits at most while the rest is marked in idle time, and
// then typing with it on against the bare editor.
bool timeLiveSpelling(BenchWindow& window, RichEdit* ours) {
    QAction* live = window->commands().action(u"miLiveSpell");
    QElapsedTimer timer;
    timer.start();
    live->trigger();
    const double command = double(timer.nsecsElapsed()) / 1e6;
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestStall = 0;
    timer.start();
    while (!ours->marksUpToDate() && timer.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        longestStall = std::max(longestStall, sinceTick.restart());
    }
    std::printf("%-44s %9.1f ms\n", "live spelling on, the command", command);
    std::printf("%-44s %9.0f ms, longest wait %lld ms\n",
                "live spelling on, the whole novel marked", double(timer.elapsed()),
                static_cast<long long>(longestStall));
    const bool typed = compareTyping(window.get(), ours, kTyped, "typing, one key, live spelling");
    live->trigger();
    return typed;
}

int main(int argc, char* argv[]) {
    return BenchWindow::run(argc, argv, [](BenchWindow& window) {
        QTextDocument novel;
        RichEdit* ours = &loadNovel(window, novel);
        ours->setFocus();

        if (!compareTyping(window.get(), ours, kTyped, "typing, one key"))
            return 1;
        if (!timeLiveSpelling(window, ours))
            return 1;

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
                            ours->setSelection(first.position(),
                                               last.position() - first.position());
                            window->scriptElements().ApplyScriptElement(u"N"_s);
                        }));

        timeTheLongParagraph(window);
        return 0;
    });
}
