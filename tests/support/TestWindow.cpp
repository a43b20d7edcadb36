#include "TestWindow.h"

#include "app/WindowLayout.h"
#include "backup/InstantBackup.h"
#include "core/AutoWordList.h"
#include "documents/DocumentFiles.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "editing/AutoWordCompletion.h"
#include "editing/CharFormatting.h"
#include "editing/CommandState.h"
#include "editing/EditCommands.h"
#include "editing/ParagraphFormatting.h"
#include "editing/ScriptElements.h"
#include "editing/WritingModes.h"
#include "find/FindBar.h"
#include "insert/InsertPanel.h"
#include "options/TOptions.h"
#include "recent/RecentFavourites.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "sidepanel/ResultList.h"
#include "sidepanel/SidePanel.h"
#include "wordcount/WordCount.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A subsystem of the window, found among its children. Every caller goes on
// to use it: stop with its name rather than crash on a null reference.
template <typename Part>
Part& partOf(const TMainWindow& window) {
    Part* found = window.findChild<Part*>();
    if (found == nullptr)
        qFatal("The main window has no %s", Part::staticMetaObject.className());
    return *found;
}

} // namespace

TestWindow::TestWindow(UiServices& ui, const Clock& clock, const QString& userSettings,
                       const QString& machineSettings, const QStringList& arguments)
    : TestWindowSettings(userSettings, machineSettings)
    , TMainWindow({ui, clock, m_userStore, m_machineStore, arguments,
                   QFileInfo(userSettings).dir().filePath(u"Recovery"_s)}) {}

Workspace& TestWindow::workspace() const {
    return partOf<Workspace>(*this);
}

CommandSurface& TestWindow::commands() const {
    return partOf<CommandSurface>(*this);
}

WritingModes& TestWindow::modes() const {
    return partOf<WritingModes>(*this);
}

CommandState& TestWindow::commandState() const {
    return partOf<CommandState>(*this);
}

CharFormatting& TestWindow::charFormatting() const {
    return partOf<CharFormatting>(*this);
}

ScriptElements& TestWindow::scriptElements() const {
    return partOf<ScriptElements>(*this);
}

AutoWordCompletion& TestWindow::autoWordCompletion() const {
    return partOf<AutoWordCompletion>(*this);
}

PadNotes& TestWindow::padNotes() const {
    return partOf<PadNotes>(*this);
}

SidePanel& TestWindow::sidePanel() const {
    return partOf<SidePanel>(*this);
}

WindowLayout& TestWindow::windowLayout() const {
    return partOf<WindowLayout>(*this);
}

ParagraphFormatting& TestWindow::paragraphFormatting() const {
    return partOf<ParagraphFormatting>(*this);
}

TOptions& TestWindow::options() const {
    return partOf<TOptions>(*this);
}

DocumentFiles& TestWindow::documentFiles() const {
    return partOf<DocumentFiles>(*this);
}

AutoWordList& TestWindow::autoWords() const {
    return partOf<AutoWordList>(*this);
}

FindBar& TestWindow::findBar() const {
    return partOf<FindBar>(*this);
}

InstantBackup& TestWindow::instantBackup() const {
    return partOf<InstantBackup>(*this);
}

ResultList& TestWindow::resultList() const {
    return partOf<ResultList>(*this);
}

InsertPanel& TestWindow::insertPanel() const {
    return partOf<InsertPanel>(*this);
}

WordCount& TestWindow::wordCount() const {
    return partOf<WordCount>(*this);
}

EditCommands& TestWindow::editCommands() const {
    return partOf<EditCommands>(*this);
}

RecentList& TestWindow::recentFiles() const {
    return documentFiles().recentFiles();
}

RecentList& TestWindow::favouriteFiles() const {
    return documentFiles().favouriteFiles();
}

RecentFavourites& TestWindow::recentFavourites() const {
    return partOf<RecentFavourites>(*this);
}

std::unique_ptr<TestWindow> startTestWindow(UiServices& ui, const Clock& clock,
                                            const QString& userSettings,
                                            const QString& machineSettings,
                                            const QStringList& arguments) {
    auto window = std::make_unique<TestWindow>(ui, clock, userSettings, machineSettings, arguments);
    bool started = false;
    QObject::connect(window.get(), &TMainWindow::started, window.get(),
                     [&started] { started = true; });
    window->show();
    if (!QTest::qWaitFor([&] { return started; }, 5000))
        return nullptr;
    return window;
}

void closeWithoutQuestions(std::unique_ptr<TestWindow>& window) {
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
