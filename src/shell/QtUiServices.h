#pragma once

#include "shell/UiServices.h"

// The real dialogs and message boxes.
class QtUiServices : public UiServices {
public:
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

    // "Rich Text Format (*.rtf)|*.rtf|Plain Text (*.txt)|*.txt" as the list
    // of name filters a Qt file dialog takes.
    static QStringList nameFilters(const QString& filter);
};
