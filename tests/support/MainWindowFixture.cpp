#include "MainWindowFixture.h"

#include "documents/Workspace.h"
#include "richedit/RichEdit.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

MainWindowFixture::MainWindowFixture(StartUntil until)
    : m_until(until) {}

// Out of line: the header only declares the window.
MainWindowFixture::~MainWindowFixture() = default;

void MainWindowFixture::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void MainWindowFixture::init() {
    ++m_run;
    m_ui = ScriptedUiServices();
}

void MainWindowFixture::cleanup() {
    closeWithoutQuestions(m_window);
}

QString MainWindowFixture::userSettings() const {
    return m_dir.filePath(u"user%1.ini"_s.arg(m_run));
}

QString MainWindowFixture::machineSettings() const {
    return m_dir.filePath(u"machine.ini"_s);
}

TestWindow& MainWindowFixture::start(const QStringList& arguments) {
    m_window = startTestWindow(m_ui, m_clock, userSettings(), machineSettings(), arguments);
    // Every caller goes on to use the window: stop here with the reason
    // rather than crash on a window that is not there.
    if (!m_window)
        qFatal("The main window did not finish starting within five seconds");
    waitUntilReady();
    return *m_window;
}

void MainWindowFixture::waitUntilReady() {
    if (m_until == StartUntil::Shown)
        return;
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    if (m_until == StartUntil::EditorFocused)
        QTRY_VERIFY(m_window->workspace().currentEditor()->hasFocus());
}
