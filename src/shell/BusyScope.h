#pragma once

#include "shell/Shell.h"

#include <QGuiApplication>
#include <QWidget>

// Guards for a job that keeps the writer waiting. Each undoes itself
// however the job ends: by returning early, by an error or by an exception.

// The hourglass for as long as the job runs.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A long run of the program's own: menus, toolbars and the side panel take
// no commands, the pointer is the hourglass and, when asked, the progress
// bar shows from 0, until it ends.
class BusyRun {
public:
    enum class Progress { Hidden, Shown };

    BusyRun(Shell& shell, Progress progress)
        : m_shell(shell) {
        m_shell.SetBusy(true);
        if (progress == Progress::Shown) {
            m_shell.ShowProgress(true);
            m_shell.SetProgress(0);
        }
    }
    ~BusyRun() {
        m_shell.ShowProgress(false);
        m_shell.SetBusy(false);
    }
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;

private:
    Shell& m_shell;
    WaitCursor m_wait;
};

// Keeps a widget from painting the half-built state of a job; a widget that
// was already frozen by an outer job stays frozen.
class FrozenDrawing {
public:
    explicit FrozenDrawing(QWidget& widget)
        : m_widget(widget)
        , m_wasEnabled(widget.updatesEnabled()) {
        m_widget.setUpdatesEnabled(false);
    }
    ~FrozenDrawing() { m_widget.setUpdatesEnabled(m_wasEnabled); }
    FrozenDrawing(const FrozenDrawing&) = delete;
    FrozenDrawing& operator=(const FrozenDrawing&) = delete;

private:
    QWidget& m_widget;
    bool m_wasEnabled;
};
