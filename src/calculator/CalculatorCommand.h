#pragma once

#include <QObject>

class CalculatorDialog;
class CommandSurface;
class QWidget;
class Workspace;

// Tools > Calculator: shows the calculator and, when it closes with OK,
// writes its value into the current document's main editor in place of the
// selection, as the calculator wrote it (CalculatorEngine::numberText in the
// locale's format). Cancel leaves the document alone.
class CalculatorCommand : public QObject {
    Q_OBJECT

public:
    // The dialog belongs to parentWindow, the program's main window.
    CalculatorCommand(Workspace& workspace, CommandSurface& commands, QWidget& parentWindow,
                      QObject* parent);

    void wireCommands();

    void miCalcClick();

Q_SIGNALS:
    void refreshRequested();

private:
    Workspace& m_workspace;
    CommandSurface& m_commands;
    CalculatorDialog* m_dialog;
};
