// Times the creation of 100 document tabs in a shown window and measures the
// resident memory they take. Prints one line per figure; nothing here fails
// on a number.

#include "BenchTiming.h"
#include "core/SettingsStore.h"
#include "documents/Workspace.h"
#include "Headless.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 5;

// Resident memory of this process in kB, from the kernel's own account.
long residentKb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    preferHeadless();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(u"settings.ini"_s));

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* pcDoc = new QTabWidget;
    auto* panPad = new QStackedWidget;
    layout->addWidget(pcDoc, 3);
    layout->addWidget(panPad, 1);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();

    Workspace workspace(pcDoc, panPad, settings);
    workspace.newSlot();
    QApplication::processEvents();
    // The first slot pays for loading fonts and styles once; the figures
    // are about the tabs a writer adds afterwards.
    workspace.destroyAllSlots();
    QApplication::processEvents();

    std::vector<double> creating;
    std::vector<double> shown;
    long before = 0;
    long after = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Freed memory is not handed back to the system at once, so only the
        // first run's growth is the tabs' own.
        if (run == 0)
            before = residentKb();
        QElapsedTimer timer;
        timer.start();
        for (int tab = 0; tab < Workspace::MaxDocuments; ++tab)
            workspace.newSlot();
        creating.push_back(timer.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        shown.push_back(timer.nsecsElapsed() / 1e6);
        if (run == 0)
            after = residentKb();
        if (run + 1 < kRuns) {
            workspace.destroyAllSlots();
            QApplication::processEvents();
        }
    }

    std::printf("100 newSlot() calls, median of %d runs: %.1f ms\n", kRuns, median(creating));
    std::printf("100 newSlot() calls and the window's pending events, median: %.1f ms\n",
                median(shown));
    std::printf("resident memory before the 100 tabs: %.1f MB\n", before / 1024.0);
    std::printf("resident memory with the first 100 empty tabs: %.1f MB\n", after / 1024.0);
    std::printf("resident memory taken by 100 empty tabs: %.1f MB\n", (after - before) / 1024.0);
    return 0;
}
