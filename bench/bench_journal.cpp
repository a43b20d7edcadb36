// Times the recovery journal with the 200,000-word novel open and changed:
// typing with the journal logging every key, against a bare QTextEdit in
// the same run, and the bytes the log takes per key; how long after typing
// stops the novel's new snapshot is on the disk, counted from the end of
// the pause the journal waits for; and the longest the window's event loop
// waited meanwhile, which is what a writer would feel. Prints one line per
// figure; nothing fails on a number.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "KeyTiming.h"
#include "NovelInEditor.h"
#include "recovery/RecoveryJournal.h"
#include "richedit/RichEdit.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct SnapshotFigures {
    double afterPauseMs = 0;
    double longestStallMs = 0;
};

// One change, then the wait until the journal holds it, with a 1 ms timer
// noting every gap in the event loop.
// The bytes of the snapshots the journal's indexes name now.
QByteArray currentSnapshots(const QDir& folder) {
    QByteArray all;
    for (const QString& index : folder.entryList({u"*.index"_s}, QDir::Files)) {
        QFile file(folder.filePath(index));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = file.readAll();
        const qsizetype at = text.indexOf("generation=");
        const QByteArray generation = text.mid(at + 11, text.indexOf('\n', at) - at - 11);
        QFile snapshot(folder.filePath(index.chopped(6) + u".g"_s +
                                       QString::fromLatin1(generation) + u".rtf"_s));
        if (at >= 0 && snapshot.open(QIODevice::ReadOnly))
            all += snapshot.readAll();
    }
    return all;
}

qint64 logBytes(const QDir& folder) {
    qint64 bytes = 0;
    for (const QFileInfo& log : folder.entryInfoList({u"*.log"_s}, QDir::Files))
        bytes += log.size();
    return bytes;
}

SnapshotFigures timeOneSnapshot(RichEdit& editor, const RecoveryJournal& journal, int round) {
    const QDir folder(journal.store().ownFolder());
    const QString marker = u"round%1 "_s.arg(round);
    editor.setSelText(marker);
    QElapsedTimer sinceChange;
    sinceChange.start();

    SnapshotFigures figures;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        figures.longestStallMs =
            std::max(figures.longestStallMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    probe.start();
    const auto written = [&] { return currentSnapshots(folder).contains(marker.toUtf8()); };
    while (!written() && sinceChange.elapsed() < 20000)
        QTest::qWait(2);
    figures.afterPauseMs = double(sinceChange.nsecsElapsed()) / 1e6 - RecoveryJournal::PauseMs;
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchWindow::run(argc, argv, [](BenchWindow& window) {
        QTextDocument novel;
        RichEdit* ours = &loadNovel(window, novel);
        ours->setFocus();
        const auto& journal = *window->findChild<RecoveryJournal*>();
        const QDir folder(journal.store().ownFolder());
        // The first change starts the entry; the keys after it are logged.
        ours->setSelText(u" "_s);
        QTest::qWait(RecoveryJournal::PauseMs + 1000);
        const qint64 logBefore = logBytes(folder);
        const QString typed = u"the rain came at last, softly "_s;
        if (!compareTyping(window.get(), ours, typed, "typing, journal logging every key"))
            return 1;
        std::printf("%-44s %9.1f bytes\n", "journal log per key",
                    double(logBytes(folder) - logBefore) / ComparedKeys);

        std::vector<double> afterPause;
        std::vector<double> stalls;
        for (int round = 0; round < 5; ++round) {
            const SnapshotFigures figures = timeOneSnapshot(*ours, journal, round);
            afterPause.push_back(figures.afterPauseMs);
            stalls.push_back(figures.longestStallMs);
        }
        std::printf("%-44s median %7.1f ms, max %.1f ms\n", "novel on disk after the pause",
                    median(afterPause), *std::max_element(afterPause.begin(), afterPause.end()));
        std::printf("%-44s median %7.1f ms, max %.1f ms\n", "longest event-loop stall meanwhile",
                    median(stalls), *std::max_element(stalls.begin(), stalls.end()));
        ours->setModified(false);
        return 0;
    });
}
