// Times a start of the program: from entering main to the main window's
// first paint, and on to the end of the start sequence (the first document
// open and focused). Each run is a fresh process, as a writer's start is;
// prints the median of several. Nothing here fails on a number.

#include "app/TMainWindow.h"
#include "BenchTiming.h"
#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "documents/Workspace.h"
#include "ScriptedUiServices.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 7;

// Notes the first paint of the window it watches.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock)
        : m_clock(clock) {}
    qint64 elapsed = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && elapsed < 0)
            elapsed = m_clock.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_clock;
};

// One start in this process; prints "paint started" in milliseconds.
int child(int argc, char* argv[], const QElapsedTimer& sinceMain) {
    QApplication app(argc, argv);
    QTemporaryDir config;
    ScriptedUiServices ui;
    const Clock clock;
    SettingsStore userSettings(config.filePath(u"settings.ini"_s));
    const SettingsStore machineSettings(config.filePath(u"machine.ini"_s), true);
    TMainWindow window({ui, clock, userSettings, machineSettings, {}});
    const Workspace& workspace = *window.findChild<Workspace*>();
    FirstPaint paint(sinceMain);
    window.installEventFilter(&paint);
    window.show();
    qint64 started = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (started < 0 && workspace.slotCount() == 1)
            started = sinceMain.elapsed();
        if (started >= 0 && paint.elapsed >= 0)
            app.quit();
    });
    poll.start(0);
    QApplication::exec();
    std::printf("%lld %lld\n", static_cast<long long>(paint.elapsed),
                static_cast<long long>(started));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv, sinceMain);

    QCoreApplication app(argc, argv);
    std::vector<double> paints;
    std::vector<double> starts;
    for (int run = 0; run < kRuns; ++run) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(), {u"--child"_s});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "start %d failed\n", run);
            return 1;
        }
        const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
        paints.push_back(figures.value(0).toDouble());
        starts.push_back(figures.value(1).toDouble());
    }
    std::printf("start: main to first paint of the main window    %6.0f ms (median of %d)\n",
                median(paints), kRuns);
    std::printf("start: main to the end of the start sequence      %6.0f ms (median of %d)\n",
                median(starts), kRuns);
    return 0;
}
