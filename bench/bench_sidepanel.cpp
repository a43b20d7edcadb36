// Lists a folder of 2,000 RTF chapters in the side panel's file list of a
// real main window and measures how long until the list is complete and the
// longest stretch in which the window handled no events (a 5 ms timer keeps
// ticking while the list fills; a long gap between ticks is a frozen window).

#include "app/TMainWindow.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "Headless.h"
#include "sidepanel/FilesTab.h"
#include "sidepanel/SidePanel.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFiles = 2000;
constexpr int kRuns = 5;
constexpr int kTickMs = 5;

void writeChapters(const QString& folder) {
    QDir().mkpath(folder);
    for (int i = 0; i < kFiles; ++i) {
        QFile file(QDir(folder).filePath(u"chapter %1.rtf"_s.arg(i, 4, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0 It was a dark "
                       "and stormy night.\\par}");
    }
    // Other files the filter leaves out, as in a real folder.
    for (int i = 0; i < kFiles / 10; ++i) {
        QFile file(QDir(folder).filePath(u"notes %1.txt"_s.arg(i)));
        if (file.open(QIODevice::WriteOnly))
            file.write("notes");
    }
}

struct Listing {
    double completeMs = 0;
    double longestGapMs = 0;
    double selectMs = 0; // the time the call that starts the listing takes
};

Listing listFolder(FilesTab& files, const QString& folder) {
    QListView* list = files.fileBox();
    QElapsedTimer clock;
    double lastTick = 0;
    double longestGap = 0;
    QTimer ticker;
    ticker.setInterval(kTickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    clock.start();
    ticker.start();
    files.selectDirBoxPath(folder);
    const double selectMs = double(clock.nsecsElapsed()) / 1e6;
    while (list->model()->rowCount(list->rootIndex()) < kFiles && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double complete = double(clock.nsecsElapsed()) / 1e6;
    // The call itself counts as a gap when it blocked before the first tick.
    longestGap = std::max({longestGap, complete - lastTick, selectMs});
    return Listing{complete, longestGap, selectMs};
}

} // namespace

int main(int argc, char* argv[]) {
    preferHeadless();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::vector<QString> folders;
    for (int run = 0; run < kRuns; ++run) {
        folders.push_back(dir.filePath(u"book%1"_s.arg(run)));
        writeChapters(folders.back());
    }

    BenchWindow window;
    if (!window.started()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    FilesTab& files = window->sidePanel().filesTab();
    std::vector<double> complete, gaps, selects;
    for (const QString& folder : folders) {
        const Listing listing = listFolder(files, folder);
        complete.push_back(listing.completeMs);
        gaps.push_back(listing.longestGapMs);
        selects.push_back(listing.selectMs);
    }
    std::printf("side panel: %d RTF files (+%d others), median of %d folders\n", kFiles,
                kFiles / 10, kRuns);
    std::printf("  list complete:                %8.1f ms\n", median(complete));
    std::printf("  longest gap between %d ms ticks: %6.1f ms (worst %.1f ms)\n", kTickMs,
                median(gaps), *std::max_element(gaps.begin(), gaps.end()));
    std::printf("  choosing the folder returns after %.1f ms\n", median(selects));
    return 0;
}
