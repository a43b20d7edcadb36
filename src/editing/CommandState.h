#pragma once

#include <QObject>

class CommandSurface;
class Workspace;

// Brings the commands in line with the current document after every command
// and every key or mouse release in an editor: Save, Cut, Copy, Undo and Redo
// follow the focused editor, and the tab shows when the document has unsaved
// changes. The character, paragraph and script-element state joins it with
// the formatting commands.
class CommandState : public QObject {
    Q_OBJECT

public:
    CommandState(Workspace& workspace, CommandSurface& commands, QObject* parent = nullptr);

    void RefreshCommandState();

private:
    void setEnabled(std::initializer_list<const char16_t*> names, bool enabled);

    Workspace& m_workspace;
    CommandSurface& m_commands;
};
