#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Counts the widgets made while one lives, whatever makes them and however
// soon they go again: every widget, once constructed, sends itself a Create
// event, which the application's filters see.
class WidgetsMade : public QObject {
public:
    WidgetsMade() { QCoreApplication::instance()->installEventFilter(this); }

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Create && watched->isWidgetType())
            ++m_count;
        return false;
    }

private:
    int m_count = 0;
};
