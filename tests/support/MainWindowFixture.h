#pragma once

#include "ScriptedUiServices.h"
#include "TestWindow.h"

#include <memory>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

// What the tests of a running main window share: a folder for settings and
// files, the scripted dialogs, the fixed clock and the window. Every test
// function gets fresh user settings (user1.ini, user2.ini, ...) and a fresh
// script of answers, so nothing one test leaves behind reaches the next;
// the machine settings are the same file throughout.
//
// A test class derives from it; its initTestCase, init and cleanup run
// unless the class declares its own, which then call these first.
class MainWindowFixture : public QObject {
    Q_OBJECT

public:
    // How far start() waits: the window shown; also the active window; also
    // the main editor holding the focus, where a writer starts typing.
    enum class StartUntil { Shown, Active, EditorFocused };

protected:
    explicit MainWindowFixture(StartUntil until);
    ~MainWindowFixture() override;

    // Starts a window on this test's settings and waits as far as the class
    // asked. A window that never finishes starting ends the run; one that
    // starts but does not get that far fails the test.
    TestWindow& start(const QStringList& arguments = {});
    QString userSettings() const;
    QString machineSettings() const;

    QTemporaryDir m_dir;
    ScriptedUiServices m_ui;
    FixedClock m_clock;
    std::unique_ptr<TestWindow> m_window;
    int m_run = 0;

protected Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

private:
    void waitUntilReady();

    StartUntil m_until;
};
