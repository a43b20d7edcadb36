#pragma once

#include <memory>
#include <QMainWindow>
#include <QStringList>

class CharFormatting;
class Clock;
class CommandState;
class CommandSurface;
class DocumentFiles;
class EditCommands;
class EditorKeys;
class FormStorage;
class PadNotes;
class ParagraphFormatting;
class QLabel;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class RecentList;
class RichEdit;
class ScriptElements;
class SettingsStore;
class SidePanel;
class TOptions;
class UiServices;
class Workspace;
class WordCount;
class WindowLayout;
class WritingModes;

// The main window. It builds the subsystems, owns the widgets they share and
// wires them; each handler lives in the class of its subsystem. Itself it
// runs the start and shutdown sequences and the shell services every part of
// the program calls: the status message, the busy state, the caption, the
// clock and opening web pages.
class TMainWindow : public QMainWindow {
    Q_OBJECT

public:
    struct Environment {
        UiServices& ui;
        const Clock& clock;
        QString userSettingsLocation;
        QString machineSettingsLocation;
        QStringList arguments; // the command line, without the program
    };

    explicit TMainWindow(const Environment& environment, QWidget* parent = nullptr);
    ~TMainWindow() override;

    // Shell services.
    void FlashMessage(const QString& text);
    void ClearMessage();
    void SetBusy(bool busy);
    // The status area's progress bar, shown in place of the message panel
    // while a long run moves it; percent from 0 to 100.
    void ShowProgress(bool show);
    void SetProgress(int percent);
    void UpdateCaption();
    // Hands a web or file address to the desktop; never through a shell.
    void OpenInBrowser(const QString& target);

    void setCaptionFile(const QString& captionFile);
    QString captionMode() const;

    Workspace& workspace() const { return *m_workspace; }
    CommandSurface& commands() const { return *m_commands; }
    WritingModes& modes() const { return *m_modes; }
    CommandState& commandState() const { return *m_commandState; }
    CharFormatting& charFormatting() const { return *m_charFormatting; }
    ScriptElements& scriptElements() const { return *m_scriptElements; }
    EditorKeys& editorKeys() const { return *m_editorKeys; }
    PadNotes& padNotes() const { return *m_padNotes; }
    SidePanel& sidePanel() const { return *m_sidePanel; }
    WindowLayout& windowLayout() const { return *m_windowLayout; }
    ParagraphFormatting& paragraphFormatting() const { return *m_paragraphFormatting; }
    TOptions& options() const { return *m_options; }
    SettingsStore& userSettings() const { return *m_userSettings; }
    SettingsStore& machineSettings() const { return *m_machineSettings; }
    QString installPath() const { return m_installPath; }
    RichEdit* scratchEditor1() const { return m_scratchEditor1; }
    RichEdit* scratchEditor2() const { return m_scratchEditor2; }
    DocumentFiles& documentFiles() const { return *m_documentFiles; }
    WordCount& wordCount() const { return *m_wordCount; }
    EditCommands& editCommands() const { return *m_editCommands; }
    RecentList& recentFiles() const { return *m_recentFiles; }
    RecentList& favouriteFiles() const { return *m_favouriteFiles; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStatusArea(QWidget* parent);
    void wireCommands();
    void wireWorkspace();
    void setFormatControlsEnabled(bool rtf);
    void startSequence();
    void writeSettingsAtShutdown();
    void timDateTimer();
    void applyWindowState(int state);
    RichEdit* createScratchEditor();
    void ShowHintInStatusBar(const QString& hint);

    UiServices& m_ui;
    const Clock& m_clock;
    QStringList m_arguments;
    std::unique_ptr<SettingsStore> m_userSettings;
    std::unique_ptr<SettingsStore> m_machineSettings;
    std::unique_ptr<RecentList> m_recentFiles;
    std::unique_ptr<RecentList> m_favouriteFiles;

    QString m_captionProduct;
    QString m_captionFile;
    QString m_installPath;
    bool m_started = false;

    CommandSurface* m_commands = nullptr;
    CommandState* m_commandState = nullptr;
    CharFormatting* m_charFormatting = nullptr;
    WritingModes* m_modes = nullptr;
    ScriptElements* m_scriptElements = nullptr;
    EditorKeys* m_editorKeys = nullptr;
    Workspace* m_workspace = nullptr;
    DocumentFiles* m_documentFiles = nullptr;
    WordCount* m_wordCount = nullptr;
    EditCommands* m_editCommands = nullptr;
    FormStorage* m_formStorage = nullptr;
    PadNotes* m_padNotes = nullptr;
    SidePanel* m_sidePanel = nullptr;
    WindowLayout* m_windowLayout = nullptr;
    ParagraphFormatting* m_paragraphFormatting = nullptr;
    TOptions* m_options = nullptr;

    QSplitter* m_splSide = nullptr;
    QTabWidget* m_pcDoc = nullptr;
    QStackedWidget* m_panPad = nullptr;
    QWidget* m_panStatus = nullptr;
    QLabel* m_panMessage = nullptr;
    QProgressBar* m_prProgress = nullptr;
    QLabel* m_statusBar = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblDate = nullptr;
    QTimer* m_timDate = nullptr;
    QTimer* m_timMessage = nullptr;
    QTimer* m_timAutosave = nullptr;
    RichEdit* m_scratchEditor1 = nullptr;
    RichEdit* m_scratchEditor2 = nullptr;
};
