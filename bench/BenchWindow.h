#pragma once

#include "ScriptedUiServices.h"
#include "TestWindow.h"

#include <functional>
#include <memory>
#include <QTemporaryDir>

// A real main window for a benchmark: settings in a folder of its own that
// goes with it, scripted dialogs and a fixed clock. The window has run its
// start sequence to the end before any figure is taken, and it closes
// without questions when the benchmark is done with it.
class BenchWindow {
public:
    BenchWindow();
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // A benchmark's whole main: a headless application, a started window
    // handed to work, whose result is the exit code; or 1 when the window
    // does not start.
    static int run(int argc, char* argv[], const std::function<int(BenchWindow&)>& work);

    // False when the window did not finish starting within five seconds.
    bool started() const { return m_window != nullptr; }
    TestWindow* get() const { return m_window.get(); }
    TestWindow* operator->() const { return m_window.get(); }

    ScriptedUiServices ui;

private:
    QTemporaryDir m_settings;
    FixedClock m_clock;
    std::unique_ptr<TestWindow> m_window;
};
