#include "TestWindow.h"

#include "app/TMainWindow.h"
#include "app/Workspace.h"
#include "richedit/RichEdit.h"

#include <QTest>

std::unique_ptr<TMainWindow> startTestWindow(UiServices& ui, const Clock& clock,
                                             const QString& userSettings,
                                             const QString& machineSettings,
                                             const QStringList& arguments) {
    auto window = std::make_unique<TMainWindow>(
        TMainWindow::Environment{ui, clock, userSettings, machineSettings, arguments});
    window->show();
    // The scratch editors are the start sequence's last step.
    if (!QTest::qWaitFor([&] { return window->scratchEditor2() != nullptr; }, 5000))
        return nullptr;
    return window;
}

void closeWithoutQuestions(std::unique_ptr<TMainWindow>& window) {
    if (!window)
        return;
    Workspace& workspace = window->workspace();
    for (int i = 0; i < workspace.slotCount(); ++i) {
        workspace.slot(i).editor->setModified(false);
        workspace.slot(i).pad->setModified(false);
    }
    window->close();
    window.reset();
}
