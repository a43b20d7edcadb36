#pragma once

#include "shell/Shell.h"

#include <memory>
#include <QMainWindow>
#include <QStringList>

class AutoWordList;
class TAboutBox;
class CalculatorCommand;
class DictionaryCommand;
class CharFormatting;
class Clock;
class CommandState;
class CommandSurface;
class DocumentFiles;
class EditCommands;
class AutoWordCompletion;
class ModeKeys;
class QuoteTyping;
class FindBar;
class InstantBackup;
class FormStorage;
class InsertPanel;
class PadNotes;
class PrintCommands;
class PublishHtml;
class HelpLinks;
class LiveSpelling;
class SpellCheckCommand;
class SpellChecker;
class ParagraphFormatting;
class QLabel;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class RecentFavourites;
class RecoveryJournal;
class ResultList;
class RichEdit;
class ScriptElements;
class SettingsStore;
class SidePanel;
class TextConverters;
class TOptions;
class TypingChain;
class UiServices;
class Workspace;
class WordCount;
class WindowLayout;
class WritingModes;

// The main window. It builds the subsystems, owns the widgets they share and
// wires them; each handler lives in the class of its subsystem, which gets
// what it uses through its constructor and never the window. Itself it runs
// the start and shutdown sequences and the shell services every part of the
// program calls: the status message, the busy state, the caption, the clock
// and opening web pages.
//
// Every subsystem is a child object of the window, so a test finds it with
// findChild; the window hands none of them out.
class TMainWindow : public QMainWindow, public Shell {
    Q_OBJECT

public:
    // How often the lists and settings are put into the store and, when
    // they changed, written: a change reaches the disk within this time.
    static constexpr int KeepSettingsIntervalMs = 500;

    struct Environment {
        UiServices& ui;
        const Clock& clock;
        // Both stores outlive the window: it writes its last values into
        // them as it is destroyed.
        SettingsStore& userSettings;
        const SettingsStore& machineSettings;
        QStringList arguments; // the command line, without the program
        // Where unsaved work is kept for recovery; empty for the user's
        // data folder.
        QString recoveryFolder = {};
    };

    explicit TMainWindow(const Environment& environment, QWidget* parent = nullptr);
    ~TMainWindow() override;

    // Shell services.
    QWidget& parentWindow() override { return *this; }
    void FlashMessage(const QString& text) override;
    void ClearMessage() override;
    void SetBusy(bool busy) override;
    void ShowProgress(bool show) override;
    void SetProgress(int percent) override;
    void setCaptionFile(const QString& captionFile) override;
    void UpdateCaption() override;
    void OpenInBrowser(const QString& target) override;

    // The files the command line names for opening at start, in order: each
    // argument that is a file (a file manager passes all the files the
    // writer chose).
    static QStringList startFiles(const QStringList& arguments);
    // A file a later start was given: opened as the start file is, once no
    // dialog is open, so that nothing changes under the writer's dialog.
    void openFromLaterStart(const QString& path);

Q_SIGNALS:
    // The start is over: the files of the command line are open and the
    // welcome and recovery offers answered.
    void started();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildStatusArea(QWidget* parent);
    void wireCommands();
    void buildTypingChain();
    void wireWorkspace();
    void wireCommandStateRefresh();
    void setFormatControlsEnabled(bool rtf);
    void startSequence();
    void keepSettings();
    void writeSettings();
    void writeSettingsAtShutdown();
    void timDateTimer();
    void applyWindowState(int state);
    void storeWindowProperties();
    QString installFolder() const;
    QString workFolder() const;
    static QString dataFolder();
    void ShowHintInStatusBar(const QString& hint);

    UiServices& m_ui;
    const Clock& m_clock;
    QStringList m_arguments;
    SettingsStore& m_userSettings;
    const SettingsStore& m_machineSettings;

    QString m_captionProduct;
    QString m_captionFile;
    // The folder of the clips, the manual and the print work files, read at
    // start; their subsystems take it as they join the window.
    QString m_installPath;
    bool m_started = false;

    CommandSurface* m_commands = nullptr;
    CommandState* m_commandState = nullptr;
    CharFormatting* m_charFormatting = nullptr;
    WritingModes* m_modes = nullptr;
    ScriptElements* m_scriptElements = nullptr;
    std::unique_ptr<ModeKeys> m_modeKeys;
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
    AutoWordList* m_autoWordList = nullptr;
    AutoWordCompletion* m_autoWordCompletion = nullptr;
    std::unique_ptr<QuoteTyping> m_quoteTyping;
    TypingChain* m_typingChain = nullptr;
    FindBar* m_findBar = nullptr;
    InsertPanel* m_insertPanel = nullptr;
    PrintCommands* m_printCommands = nullptr;
    ResultList* m_resultList = nullptr;
    RecentFavourites* m_recentFavourites = nullptr;
    InstantBackup* m_instantBackup = nullptr;
    TAboutBox* m_aboutBox = nullptr;
    CalculatorCommand* m_calculator = nullptr;
    RecoveryJournal* m_recoveryJournal = nullptr;
    PublishHtml* m_publishHtml = nullptr;
    HelpLinks* m_helpLinks = nullptr;
    SpellChecker* m_spellChecker = nullptr;
    LiveSpelling* m_liveSpelling = nullptr;
    SpellCheckCommand* m_spellCheck = nullptr;
    DictionaryCommand* m_dictionary = nullptr;
    std::unique_ptr<TextConverters> m_converters;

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
    QTimer* m_timKeepSettings = nullptr;
};
