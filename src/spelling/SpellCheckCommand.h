#pragma once

#include <optional>
#include <QObject>
#include <QPoint>

class CommandSurface;
class SpellChecker;
class UiServices;
class Workspace;

// Tools > Spellcheck: checks the current document's main editor from its
// caret to the end and round from the top, in the Spellcheck dialog, which
// opens where the writer last left it. A closing message says the check is
// done unless the writer cancelled; either way the caret goes back to where
// the check started.
class SpellCheckCommand : public QObject {
    Q_OBJECT

public:
    struct Services {
        Workspace& workspace;
        CommandSurface& commands;
        SpellChecker& checker;
        UiServices& ui;
        QWidget& parentWindow;
    };

    explicit SpellCheckCommand(const Services& services, QObject* parent = nullptr);

    void wireCommands();
    void miCheckAllClick();

Q_SIGNALS:
    void refreshRequested();

private:
    Workspace& m_workspace;
    CommandSurface& m_commands;
    SpellChecker& m_checker;
    UiServices& m_ui;
    QWidget& m_parentWindow;
    std::optional<QPoint> m_lastPlace;
};
