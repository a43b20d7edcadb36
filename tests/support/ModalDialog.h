#pragma once

#include <functional>
#include <memory>
#include <QApplication>
#include <QDialog>
#include <QTimer>

// What became of a modal dialog a test drove.
struct ModalOutcome {
    bool shown = false;
    // The steps did not close it; it was cancelled so the run goes on.
    bool leftOpen = false;
    bool closedByTheSteps() const { return shown && !leftOpen; }
};

// Calls open, which shows a modal dialog of type Dialog, and runs act on the
// dialog once it is the modal one. A dialog that never comes is reported,
// not waited for without end.
template <typename Dialog>
ModalOutcome DriveModal(const std::function<void()>& open,
                        const std::function<void(Dialog&)>& act) {
    ModalOutcome outcome;
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [&outcome, &act, weakPoll = std::weak_ptr(poll)](int attemptsLeft) {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            if (attemptsLeft > 0)
                QTimer::singleShot(10, [weakPoll, attemptsLeft] {
                    if (const auto again = weakPoll.lock())
                        (*again)(attemptsLeft - 1);
                });
            return;
        }
        outcome.shown = true;
        act(*dialog);
        if (dialog->isVisible()) {
            outcome.leftOpen = true;
            dialog->reject();
        }
    };
    // Only weak references wait in the timers: once this returns, a poll
    // still queued finds nothing to run.
    QTimer::singleShot(0, [weakPoll = std::weak_ptr(poll)] {
        if (const auto first = weakPoll.lock())
            (*first)(300);
    });
    open();
    return outcome;
}
