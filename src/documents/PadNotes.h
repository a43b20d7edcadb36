#pragma once

#include <optional>
#include <QObject>
#include <QString>

class CommandSurface;
class QComboBox;
class QStackedWidget;
class QWidget;
class RichEdit;
class Shell;
class UiServices;
class Workspace;

// The Pad: every document's plain-text notes, kept in a companion file
// beside the document ("story.rtf" keeps its notes in "story_Pad.txt").
//
// The object runs the Pad's part of the main window: the switching of the
// formatting commands while the Pad has the focus, the jump between the main
// editor and the Pad (Ctrl+J), the Pad's popup, its links and its zoom box.
//
// The Pad page (the stacked Pads above the zoom strip) lies on the side
// panel's Pad tab, which takes it over from padPage().
class PadNotes : public QObject {
    Q_OBJECT

public:
    static constexpr int MinZoom = 80;
    static constexpr int MaxZoom = 200;

    // Builds the Pad page around panPad; the page has no parent until the side
    // panel takes it. Connect it before the window's commands are finished
    // (CommandSurface::disableUnwired).
    PadNotes(Workspace& workspace, CommandSurface& commands, Shell& shell, UiServices& ui,
             QStackedWidget* panPad, QObject* parent = nullptr);

    // The companion file of a document: its full path without the extension,
    // followed by "_Pad.txt". Backslash, colon and slash all separate folders,
    // so a dot in a folder's name is never taken for the extension. An empty
    // path (an untitled document) has no companion file: the result is empty.
    static QString PadFileName(const QString& documentPath);
    // Loads the document's companion file into pad as plain text, when there
    // is one, and leaves the Pad unmodified. A companion file that cannot be
    // read leaves the Pad as it was and is protected from being deleted by a
    // later save of the still empty Pad.
    static void LoadPad(RichEdit* pad, const QString& documentPath);
    // Writes the Pad beside the document through a temporary file, or deletes
    // the companion file when the Pad is empty. Does nothing for an untitled
    // document. False when the file could not be written or deleted; the old
    // file is then untouched and the Pad stays modified.
    static bool SavePad(RichEdit* pad, const QString& documentPath);

    // True from the moment a Pad gets the focus until a main editor gets it;
    // find and replace then searches the Pad.
    bool padHasFocus() const { return m_padHasFocus; }
    QWidget* padPage() const { return m_padPage; }
    QComboBox* zoomBox() const { return m_zoomBox; }
    // True while the Pad page can be seen: the side panel is shown with its
    // Pad tab in front.
    bool padPanelVisible() const;
    void showPadPanel();

    // Handlers.
    void PadEnter();
    void REEnter();
    void miJumpClick();
    void puPadPopup();
    void PadURLClick(const QString& link);
    // Draws the current document's Pad at the zoom box's percentage; the
    // other Pads keep theirs.
    void ApplyPadZoom();
    void cbPadZoomClick();
    void cbPadZoomExit();

Q_SIGNALS:
    void refreshRequested();
    // The side panel should show with its Pad tab in front.
    void padTabRequested();

private:
    void buildPadPage(QStackedWidget* panPad);
    void connectSlot(int index);
    void applyZoomTo(RichEdit* pad) const;
    std::optional<int> zoomFromBox() const;
    void setEditorCommandsEnabled(bool enabled);

    Workspace& m_workspace;
    CommandSurface& m_commands;
    Shell& m_shell;
    UiServices& m_ui;
    QWidget* m_padPage = nullptr;
    QComboBox* m_zoomBox = nullptr;
    bool m_padHasFocus = false;
};
