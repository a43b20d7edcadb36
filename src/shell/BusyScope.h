#pragma once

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
