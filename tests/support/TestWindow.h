#pragma once

#include "core/Clock.h"

#include <memory>
#include <QStringList>

class TMainWindow;
class UiServices;

// The same evening every time, in an English locale, so that the clock and
// dates are repeatable.
class FixedClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 5), QTime(21, 5)); }
    QLocale locale() const override { return QLocale(QLocale::English, QLocale::UnitedKingdom); }
};

// Starts a main window on the given settings files and waits until its start
// sequence has run to the end; null when it did not within five seconds.
std::unique_ptr<TMainWindow> startTestWindow(UiServices& ui, const Clock& clock,
                                             const QString& userSettings,
                                             const QString& machineSettings,
                                             const QStringList& arguments = {});

// Closes a window without a question left unanswered: every document and
// Pad is first marked as saved.
void closeWithoutQuestions(std::unique_ptr<TMainWindow>& window);
