#pragma once

#include <QObject>

class CommandSurface;
class QMainWindow;
class QToolBar;
class QWidget;
class SettingsStore;

// The View menu's layout commands: the five arrangements of the main and
// format toolbars, each with the code it is stored under as the setting
// "Toolbars", and the status area's visibility.
class WindowLayout : public QObject {
    Q_OBJECT

public:
    enum class Toolbars {
        MainOnly = 1,
        FormatOnly = 2,
        BothStacked = 3,
        BothOneLine = 4,
        None = 5
    };
    static constexpr int MainToolbarOneLineWidth = 512;

    WindowLayout(QMainWindow& window, CommandSurface& commands, QWidget* panStatus);

    void wireCommands();

    Toolbars toolbars() const { return m_toolbars; }
    // Runs the command of a stored code; a code that is no layout's gives
    // both toolbars stacked, the window as designed.
    void applyToolbarsCode(int code);
    void readSettings(const SettingsStore& settings);
    void writeSettings(SettingsStore& settings) const;

    // Handlers.
    void miMainToolOnlyClick();
    void miFormatToolOnlyClick();
    void miBothToolStackClick();
    void miBothToolOneClick();
    void miNoToolClick();
    void miStatusBarClick();

private:
    void setToolbars(Toolbars layout);
    void stack(bool stacked);

    QMainWindow& m_window;
    CommandSurface& m_commands;
    QWidget* m_panStatus;
    QToolBar* m_mainTool;
    QToolBar* m_formatTool;
    Toolbars m_toolbars = Toolbars::BothStacked;
};
