#include "BenchWindow.h"

#include "Headless.h"

#include <cstdio>
#include <QApplication>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

BenchWindow::BenchWindow() {
    // Nothing the window writes outside its settings reaches the user's
    // own folders.
    QStandardPaths::setTestModeEnabled(true);
    m_window = startTestWindow(ui, m_clock, m_settings.filePath(u"user.ini"_s),
                               m_settings.filePath(u"machine.ini"_s));
    // Keys and focus go where a writer's would, to the active window.
    if (m_window)
        QApplication::setActiveWindow(m_window.get());
}

int BenchWindow::run(int argc, char* argv[], const std::function<int(BenchWindow&)>& work) {
    preferHeadless();
    QApplication app(argc, argv);
    BenchWindow window;
    if (!window.started()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    return work(window);
}

BenchWindow::~BenchWindow() {
    closeWithoutQuestions(m_window);
}
