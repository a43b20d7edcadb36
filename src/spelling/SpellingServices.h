#pragma once

class CommandSurface;
class QWidget;
class SpellChecker;
class UiServices;
class Workspace;

// What the spelling commands work with: the open documents, the commands
// they answer, the checker, the dialogs and message boxes, and the main
// window their dialogs belong to.
struct SpellingServices {
    Workspace& workspace;
    CommandSurface& commands;
    SpellChecker& checker;
    UiServices& ui;
    QWidget& parentWindow;
};
