#pragma once

#include "editing/TypingChain.h"
#include "shell/CommandName.h"

#include <QObject>

class CommandSurface;
class RichEdit;
struct CharAttributes;
class Workspace;
class WritingModes;

// Brings the commands in line with the current document after every command
// and every key or mouse release in an editor: Save, Cut, Copy, Undo and Redo
// follow the focused editor; the font boxes, the character, alignment,
// spacing and numbering checks follow the main editor's selection; the tab
// shows when the document has unsaved changes; and the script element is
// recognised from the caret paragraph.
//
// It reads only the selection's first character and paragraph, so it costs
// the same in a short letter and in a novel.
class CommandState : public QObject, public TypingStep {
    Q_OBJECT

public:
    CommandState(Workspace& workspace, CommandSurface& commands, WritingModes& modes,
                 QObject* parent = nullptr);

    void RefreshCommandState();

    // A key or a mouse button released in a main editor.
    void keyReleased(RichEdit& editor, int key, Qt::KeyboardModifiers modifiers) override;
    void mouseReleased(RichEdit& editor) override;

Q_SIGNALS:
    // The face of the text at the main editor's caret, after each refresh.
    void caretFaceShown(const QString& face);

private:
    void setEnabled(std::initializer_list<CommandName> names, bool enabled);
    void setChecked(std::initializer_list<CommandName> names, bool checked);
    void showFont(const CharAttributes& attributes);
    void showCharacterState(const CharAttributes& attributes);
    void showParagraphState(const RichEdit& editor);
    void showNumbering(int numbering);

    Workspace& m_workspace;
    CommandSurface& m_commands;
    WritingModes& m_modes;
};
