// Times the word count of the 200,000-word novel: the count over the
// document, the scan of its text alone, the Word Count command of a started
// main window (busy state, progress bar and event processing included), and
// `wc -w` over the same text written to a file, timed in the same run so the
// ratio holds on any machine. Prints one line per figure; nothing fails on a
// number.

#include "app/TMainWindow.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "core/WordCounter.h"
#include "documents/Workspace.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "wordcount/WordCount.h"

#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 9;

void timeWc(const QString& text, double ourMs, int ourWords, const QTemporaryDir& dir) {
    const QString wc = QStandardPaths::findExecutable(u"wc"_s);
    if (wc.isEmpty()) {
        std::printf("wc -w: skipped, wc is not installed\n");
        return;
    }
    const QString path = dir.filePath(u"novel.txt"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(PlainTextCodec::encode(text)) < 0) {
        std::printf("wc -w: skipped, cannot write %s\n", qPrintable(path));
        return;
    }
    file.close();
    QByteArray output;
    const double wcMs = medianMs(kRuns, [&] {
        QProcess process;
        process.start(wc, {u"-w"_s, path});
        process.waitForFinished(-1);
        output = process.readAllStandardOutput();
    });
    std::printf("wc -w on the same text as a file: %.1f ms (median of %d, process start "
                "included), %s words\n",
                wcMs, kRuns, output.trimmed().split(' ').value(0).constData());
    std::printf("ratio of our count to wc -w: %.2f (our %d words)\n", ourMs / wcMs, ourWords);
}

void timeCommand(const QTextDocument& novel) {
    BenchWindow window;
    if (!window.started()) {
        std::printf("Word Count command: skipped, the window did not start\n");
        return;
    }
    RichEdit* editor = window->workspace().currentEditor();
    editor->setDocument(novel.clone(editor));
    QAction* command = window->commands().action(u"miWordCount");
    const double ms = medianMs(kRuns, [&] { command->trigger(); });
    std::printf("Word Count command on the novel: %.1f ms (median of %d), \"%s\"\n", ms, kRuns,
                qPrintable(window.ui.calls.value(window.ui.calls.size() - 1).text));
    const double busyMs = medianMs(kRuns, [&] {
        window->SetBusy(true);
        window->SetBusy(false);
    });
    std::printf("of which the busy state on and off: %.1f ms (median of %d)\n", busyMs, kRuns);
}

} // namespace

int main(int argc, char* argv[]) {
    preferHeadless();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;

    QTextDocument novel;
    GeneratedDocuments::build(GeneratedDocuments::novelScript(), novel);
    const QString text = novel.toPlainText();

    int words = 0;
    const double documentMs = medianMs(kRuns, [&] { words = WordCount::CountWords(novel); });
    std::printf("CountWords of the novel document: %.2f ms (median of %d), %d words, %lld "
                "characters (budget 40 ms)\n",
                documentMs, kRuns, words, static_cast<long long>(text.size()));

    const double scanMs = medianMs(kRuns, [&] { words = WordCounter::CountWords(text); });
    std::printf("scan of its text alone: %.2f ms (median of %d)\n", scanMs, kRuns);

    int steps = 0;
    const double progressMs = medianMs(kRuns, [&] {
        words = WordCount::CountWords(novel, [&](qsizetype, qsizetype) {
            ++steps;
            QCoreApplication::processEvents();
        });
    });
    std::printf("with events processed at every progress step (%d steps a count): %.2f ms "
                "(median of %d)\n",
                steps / kRuns, progressMs, kRuns);

    timeWc(text, documentMs, words, dir);
    timeCommand(novel);
    return 0;
}
