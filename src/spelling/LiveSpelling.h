#pragma once

#include "richedit/TextMarker.h"
#include "spelling/SpellingServices.h"

#include <QList>
#include <QObject>
#include <QTextCursor>

class CommandSurface;
class UiServices;
class QMenu;
class QPoint;
class RichEdit;
class SpellChecker;
class Workspace;

// Live Spellcheck: a red wavy line under every misspelled word of every main
// editor (never the Pads) while it is on. Only the paragraphs that change are
// checked again as the writer types; switching it on marks what is in view
// at once and the rest while the window is idle. The state is not kept
// between runs: each start begins with it off.
//
// A right click on a marked word offers the suggestions, Ignore (this
// place), Ignore All (this run), Add (to the writer's dictionary) and
// Change All.
class LiveSpelling : public QObject, public TextMarker {
    Q_OBJECT

public:
    explicit LiveSpelling(const SpellingServices& services, QObject* parent = nullptr);

    void wireCommands();
    void miLiveSpellClick();
    // The options dialog; what is chosen is kept and the marks follow it.
    void miSpellOptionsClick();
    bool isOn() const { return m_on; }

    // The spelling menu for the word at position (viewport coordinates) of
    // editor; null when live spelling is off or the word is not marked.
    std::unique_ptr<QMenu> spellingMenu(RichEdit& editor, const QPoint& position);

    void markParagraph(const QTextBlock& block, const QString& text,
                       const Mark& mark) const override;

Q_SIGNALS:
    // The text changed through the menu.
    void refreshRequested();

private:
    void follow(int slotIndex);
    void setOn(bool on);
    void refreshAll();
    void changeAll(RichEdit& editor, const QString& word, const QString& replacement);

    Workspace& m_workspace;
    CommandSurface& m_commands;
    SpellChecker& m_checker;
    UiServices& m_ui;
    QWidget& m_parentWindow;
    bool m_on = false;
    // Single places the writer chose to leave as they are; the cursors move
    // with the text around them.
};
