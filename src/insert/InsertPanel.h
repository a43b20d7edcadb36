#pragma once

#include "insert/AutoWordsPanel.h"

#include <QWidget>

class Clips;
class CommandSurface;
class QSplitter;
class Shell;
class CharacterList;
class UiServices;
class Workspace;

// The side panel's Ins. tab: the AutoWords at the top, and under a splitter
// (Splitter2) the special characters and the four clips (panChars). All of
// them insert into the current document's main editor, never into its Pad.
class InsertPanel : public QWidget {
    Q_OBJECT

public:
    // What the Ins. tab works with is what its AutoWords part needs.
    using Services = AutoWordsPanel::Services;

    explicit InsertPanel(const Services& services, QWidget* parent = nullptr);

    void wireCommands();
    AutoWordsPanel& autoWords() const { return *m_autoWords; }
    CharacterList& characterList() const { return *m_lbChars; }
    Clips& clips() const { return *m_clips; }

    // The list draws its characters in the face of the text at the caret.
    void setCharacterFace(const QString& face);

    // Handlers.
    void lbCharsDblClick();
    void lbCharsClick();
    void CopyToClip(int n);
    void PasteClip(int n);

Q_SIGNALS:
    void refreshRequested();

private:
    QWidget* buildCharsPanel();

    Workspace& m_workspace;
    CommandSurface& m_commands;
    Shell& m_shell;
    UiServices& m_ui;
    AutoWordsPanel* m_autoWords = nullptr;
    CharacterList* m_lbChars = nullptr;
    Clips* m_clips = nullptr;
};
