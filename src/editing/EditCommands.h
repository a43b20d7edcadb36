#pragma once

#include "editing/CharacterReplacement.h"

#include <optional>
#include <QObject>
#include <QString>

class Clock;
class CommandState;
class CommandSurface;
class OpenDialogState;
class QComboBox;
class QTextEdit;
class QWidget;
class RichEdit;
class Shell;
class UiServices;
class Workspace;

// The Edit menu and its toolbar and popup twins, the View menu's zoom,
// refresh and word wrap, the zoom box of the main toolbar, and the two
// whole-document quote conversions.
//
// Undo, redo, cut, copy, paste and select all act on the current document's
// Pad while it has the focus and on its main editor otherwise; the Pad holds
// plain text only, so what it copies and pastes is text without formatting.
// Insert Date goes to whichever of the two has the focus. Everything else
// works on the main editor.
//
// Word wrap is one check for the program: choosing it sets the current
// document's wrap to the new check, new documents take the check's state,
// and the check shows the wrap of the document whose tab is active.
class EditCommands : public QObject {
    Q_OBJECT

public:
    static constexpr int MinZoom = 50;
    static constexpr int MaxZoom = 300;

    // What the commands act on and report to.
    struct Targets {
        Workspace& workspace;
        CommandSurface& commands;
        CommandState& commandState;
        Shell& shell;
        // Insert File starts where the open dialog was left, and leaves it
        // on the file inserted.
        OpenDialogState& openDialog;
    };

    EditCommands(const Targets& targets, UiServices& ui, const Clock& clock,
                 QObject* parent = nullptr);

    void wireCommands();

    // Handlers.
    void miUndoClick();
    void miRedoClick();
    void miCutClick();
    void miCopyClick();
    void miPasteClick();
    void miSelectAllClick();
    void miUpperCaseClick();
    void miLowerCaseClick();
    void miDateClick();
    void miInsertDocClick();
    void miWordWrapClick();
    void miRefreshClick();
    void cbZoomClick();
    void cbZoomExit();
    void miChangeZoom(const QString& item);
    void miQuotesCurlyClick();
    void miQuotesStraightClick();
    // The word wrap check shows the wrap of the document on sheet, a page
    // of the document tabs that has just become the active one.
    void showWrapOf(const QWidget* sheet);

private:
    RichEdit* focusedEditor() const;
    // One of the editors' own operations, on the focused editor.
    void onFocusedEditor(void (QTextEdit::*operation)());
    bool padHasFocus() const;
    void changeCase(LetterCase target);
    void convertQuotes(bool toCurly);
    std::optional<int> zoomFromBox() const;
    void applyZoomToAll();
    void followWrapCheck(int index);
    void setScrollBarsForWrap(RichEdit& editor) const;
    void refresh();

    Workspace& m_workspace;
    CommandSurface& m_commands;
    CommandState& m_commandState;
    Shell& m_shell;
    OpenDialogState& m_openDialog;
    UiServices& m_ui;
    const Clock& m_clock;
    QComboBox* m_zoomBox = nullptr;
    bool m_zoomTaken = false;
};
