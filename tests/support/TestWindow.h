#pragma once

#include "app/TMainWindow.h"
#include "core/Clock.h"
#include "core/SettingsStore.h"

#include <memory>
#include <QStringList>

class AutoWordList;
class CharFormatting;
class CommandState;
class CommandSurface;
class DocumentFiles;
class EditCommands;
class AutoWordCompletion;
class FindBar;
class InsertPanel;
class InstantBackup;
class PadNotes;
class ParagraphFormatting;
class RecentFavourites;
class RecentList;
class ResultList;
class RichEdit;
class ScriptElements;
class SidePanel;
class TOptions;
class UiServices;
class WindowLayout;
class WordCount;
class Workspace;
class WritingModes;

// The same evening every time, in an English locale, so that the clock and
// dates are repeatable.
class FixedClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 5), QTime(21, 5)); }
    QLocale locale() const override { return QLocale(QLocale::English, QLocale::UnitedKingdom); }
};

// The settings stores of a test window, opened before the window and saved
// to their files when they go, after it.
class TestWindowSettings {
protected:
    TestWindowSettings(const QString& userSettings, const QString& machineSettings)
        : m_userStore(userSettings)
        , m_machineStore(machineSettings, true) {}

    SettingsStore m_userStore;
    const SettingsStore m_machineStore;
};

// A main window under test on settings files of its own. The window hands
// none of its subsystems out; a test reaches them here, found among the
// window's children.
class TestWindow : private TestWindowSettings, public TMainWindow {
public:
    TestWindow(UiServices& ui, const Clock& clock, const QString& userSettings,
               const QString& machineSettings, const QStringList& arguments = {});

    Workspace& workspace() const;
    CommandSurface& commands() const;
    WritingModes& modes() const;
    CommandState& commandState() const;
    CharFormatting& charFormatting() const;
    ScriptElements& scriptElements() const;
    AutoWordCompletion& autoWordCompletion() const;
    PadNotes& padNotes() const;
    SidePanel& sidePanel() const;
    WindowLayout& windowLayout() const;
    ParagraphFormatting& paragraphFormatting() const;
    TOptions& options() const;
    DocumentFiles& documentFiles() const;
    WordCount& wordCount() const;
    AutoWordList& autoWords() const;
    FindBar& findBar() const;
    InsertPanel& insertPanel() const;
    ResultList& resultList() const;
    InstantBackup& instantBackup() const;
    EditCommands& editCommands() const;
    RecentList& recentFiles() const;
    RecentList& favouriteFiles() const;
    RecentFavourites& recentFavourites() const;
    SettingsStore& userSettings() { return m_userStore; }
    // The hidden work editors, null until the start sequence has made them.
};

// Starts a main window on the given settings files and waits until its start
// sequence has run to the end; null when it did not within five seconds.
std::unique_ptr<TestWindow> startTestWindow(UiServices& ui, const Clock& clock,
                                            const QString& userSettings,
                                            const QString& machineSettings,
                                            const QStringList& arguments = {});

// Closes a window without a question left unanswered: every document and
// Pad is first marked as saved.
void closeWithoutQuestions(std::unique_ptr<TestWindow>& window);
