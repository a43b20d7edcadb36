#include "BenchWindow.h"

#include "app/TMainWindow.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

BenchWindow::BenchWindow() {
    // Nothing the window writes outside its settings reaches the user's
    // own folders.
    QStandardPaths::setTestModeEnabled(true);
    m_window = startTestWindow(ui, m_clock, m_settings.filePath(u"user.ini"_s),
                               m_settings.filePath(u"machine.ini"_s));
}

BenchWindow::~BenchWindow() {
    closeWithoutQuestions(m_window);
}
