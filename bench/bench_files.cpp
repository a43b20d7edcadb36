// Times the document files as a writer meets them: opening a generated
// 200,000-word novel until its tab is shown and painted, saving it, and
// Save All over twenty modified 10,000-word documents. Prints the median of
// several runs next to the time each should stay within. Nothing here fails
// on a number.

#include "app/TMainWindow.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "Headless.h"
#include "richedit/RichEdit.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 7;
constexpr int kNovelWords = 200000;
constexpr int kChapterWords = 10000;
constexpr int kChapters = 20;

// Prose-like RTF: paragraphs of 40 to 160 words, now and then a word in
// italics or bold, as a novel's emphasis is.
QByteArray novelRtf(int words, quint32 seed) {
    static const char* const vocabulary[] = {
        "the",  "rain",  "had",   "not",    "stopped", "since", "morning", "and",   "she",
        "kept", "her",   "hands", "in",     "pockets", "of",    "a",       "coat",  "that",
        "was",  "never", "hers",  "window", "letter",  "quiet", "river",   "stone", "under"};
    constexpr int vocabularySize = int(std::size(vocabulary));
    QRandomGenerator random(seed);
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    rtf.reserve(words * 7);
    int inParagraph = 0;
    int paragraphLength = 40 + random.bounded(120);
    for (int i = 0; i < words; ++i) {
        const char* word = vocabulary[random.bounded(vocabularySize)];
        const int emphasis = random.bounded(60);
        if (emphasis == 0)
            rtf += "{\\i "_ba + word + "}";
        else if (emphasis == 1)
            rtf += "{\\b "_ba + word + "}";
        else
            rtf += word;
        if (++inParagraph == paragraphLength) {
            rtf += ".\\par\n";
            inParagraph = 0;
            paragraphLength = 40 + random.bounded(120);
        } else {
            rtf += ' ';
        }
    }
    rtf += "\\par}";
    return rtf;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void report(const char* what, double ms, double limitMs) {
    std::printf("%-52s %9.1f ms  (within %.0f ms: %s)\n", what, ms, limitMs,
                ms <= limitMs ? "yes" : "NO");
}

// Closes every document without a question, leaving the untitled one.
void closeAll(Workspace& workspace) {
    while (workspace.slotCount() > 1 || !workspace.slot(0).document->fileName().isEmpty()) {
        workspace.activateSlot(workspace.slotCount() - 1);
        workspace.currentEditor()->setModified(false);
        workspace.closeSlot();
    }
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    preferHeadless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    BenchWindow window;
    if (!window.started()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    Workspace& workspace = window->workspace();
    DocumentFiles& files = window->documentFiles();

    const QString novel = dir.filePath(u"novel.rtf"_s);
    const QByteArray novelBytes = novelRtf(kNovelWords, 1);
    if (!writeFile(novel, novelBytes)) {
        std::fprintf(stderr, "cannot write the novel\n");
        return 1;
    }
    std::printf("novel: %d words, %lld bytes of RTF\n", kNovelWords,
                static_cast<long long>(novelBytes.size()));

    const double openMs = medianMs(
        kRuns,
        [&] {
            files.OpenFile(novel);
            window->repaint();
            QApplication::processEvents();
        },
        [&] { closeAll(workspace); });
    report("open the novel until its tab is painted", openMs, 250);

    const double saveMs = medianMs(
        kRuns, [&] { files.SaveCurrent(); }, [&] { workspace.currentEditor()->setModified(true); });
    report("save the novel", saveMs, 120);
    std::printf("  saved %lld bytes\n", static_cast<long long>(QFileInfo(novel).size()));

    closeAll(workspace);
    for (int chapter = 0; chapter < kChapters; ++chapter) {
        const QString path = dir.filePath(u"chapter %1.rtf"_s.arg(chapter + 1));
        if (!writeFile(path, novelRtf(kChapterWords, quint32(100 + chapter)))) {
            std::fprintf(stderr, "cannot write a chapter\n");
            return 1;
        }
        files.OpenFile(path);
    }
    const double saveAllMs = medianMs(
        kRuns, [&] { files.miSaveAllClick(); },
        [&] {
            for (int i = 0; i < workspace.slotCount(); ++i)
                workspace.slot(i).editor->setModified(true);
        });
    report("Save All of 20 modified 10,000-word documents", saveAllMs, 2000);
    int leftModified = 0;
    for (int i = 0; i < workspace.slotCount(); ++i)
        leftModified += workspace.slot(i).editor->modified() ? 1 : 0;
    std::printf("  %d documents open, %d left modified\n", workspace.slotCount(), leftModified);

    closeAll(workspace);
    if (!window.ui.messages().isEmpty())
        std::printf("unexpected messages: %s\n", qPrintable(window.ui.messages().join(u" / "_s)));
    return 0;
}
