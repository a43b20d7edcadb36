#pragma once

#include "shell/UiServices.h"

#include <functional>
#include <QList>
#include <QQueue>

// A UiServices for tests: every call is recorded, and each answer comes from
// the queue of its kind. An empty queue answers as a person pressing Cancel
// or Esc would, and the call is still recorded for the test to see.
class ScriptedUiServices : public UiServices {
public:
    struct Call {
        // "message", "open", "save", "font", "color", "print", "printerSetup", "dualList", "beep"
        QString kind;
        QString caption;
        QString text;
        Icon icon = Icon::Information;
        Buttons buttons = Buttons::Ok;
        FileDialogRequest fileRequest;
        DualListRequest dualListRequest;
    };

    QList<Call> calls;
    QQueue<Answer> answers;
    QQueue<FileDialogResult> fileResults;
    QQueue<std::optional<QFont>> fonts;
    QQueue<std::optional<QColor>> colors;
    QQueue<bool> printResults;
    // What the writer chooses in a print or printer setup dialog answered
    // with true: a paper, a printer, a file.
    std::function<void(QPrinter&)> printerChoice;
    QQueue<std::optional<QStringList>> dualListAnswers;
    int pendingEventRuns = 0;
    // The whole font the last font dialog opened with; its call records only
    // the family.
    std::optional<QFont> fontPreset;

    // The message boxes shown so far, as "caption: text".
    QStringList messages() const;

    Answer messageBox(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                      Buttons buttons) override;
    FileDialogResult openFileDialog(QWidget* parent, const FileDialogRequest& request) override;
    FileDialogResult saveFileDialog(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QFont> fontDialog(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> colorDialog(QWidget* parent, const QColor& initial) override;
    bool printDialog(QWidget* parent, QPrinter* printer) override;
    bool printerSetupDialog(QWidget* parent, QPrinter* printer) override;
    std::optional<QStringList> dualListDialog(QWidget* parent,
                                              const DualListRequest& request) override;
    void beep() override;
    void processPendingEvents() override;

private:
    FileDialogResult fileDialog(const QString& kind, const FileDialogRequest& request);
};

// What a file dialog answers when the writer picks path, of the filter'th type.
inline UiServices::FileDialogResult chosenFile(const QString& path, int filterIndex = 1) {
    return {{path}, filterIndex};
}
