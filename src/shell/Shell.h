#pragma once

#include <QString>

class QWidget;

// The main window's services that every feature may call: the status
// message, the busy state, the progress bar, the caption and opening web
// pages. The main window implements them; a feature gets this interface and
// never the window itself.
class Shell {
public:
    // The window the program's dialogs and message boxes belong to.
    virtual QWidget& parentWindow() = 0;

    // Shows text in the status message panel for three seconds.
    virtual void FlashMessage(const QString& text) = 0;
    virtual void ClearMessage() = 0;
    // While busy, menus, toolbars and the side panel take no commands and the
    // current document takes no typing.
    virtual void SetBusy(bool busy) = 0;
    // The status area's progress bar, shown in place of the message panel
    // while a long run moves it; percent from 0 to 100.
    virtual void ShowProgress(bool show) = 0;
    virtual void SetProgress(int percent) = 0;
    // The caption's file part: the current document's full path, or
    // "<Untitled>".
    virtual void setCaptionFile(const QString& captionFile) = 0;
    virtual void UpdateCaption() = 0;
    // Hands a web or file address to the desktop; never through a shell.
    virtual void OpenInBrowser(const QString& target) = 0;

protected:
    // Not deleted through this interface: the window owns itself.
    ~Shell() = default;
};
