#pragma once

#include <QMainWindow>

class RichEdit;
class UiServices;

// The main window. For now it holds one editor, enough to see the control
// work; the workspace of document tabs, menus and toolbars join it later.
class TMainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainWindow(UiServices& ui, QWidget* parent = nullptr);

    // Opens a document: RTF when its name ends in .rtf, plain text otherwise.
    // Returns false, after telling the user, when the file cannot be read.
    bool openFile(const QString& path);

    RichEdit* editor() const { return m_editor; }

private:
    UiServices& m_ui;
    RichEdit* m_editor;
};
