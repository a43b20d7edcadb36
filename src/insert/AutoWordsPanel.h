#pragma once

#include <optional>
#include <QListWidget>
#include <QWidget>

class AutoWordList;
class CommandSurface;
class QCheckBox;
class QSplitter;
class Shell;
class UiServices;
class Workspace;

// The AutoWords list box (lbPhrases), a view of the writer's AutoWords that
// keeps them between runs as its Items.
class PhraseListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ items WRITE setItems)

public:
    PhraseListBox(AutoWordList& autoWords, QWidget* parent);
    QStringList items() const;
    void setItems(const QStringList& items);

private:
    AutoWordList& m_autoWords;
};

// The top of the Ins. tab (panPhrases): the title "AutoWords:", the
// "Enabled" check box (chComplete) and the list, with the commands that make,
// remove, insert and clear AutoWords. Its height on the tab is kept between
// runs.
class AutoWordsPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Height READ storedHeight WRITE setStoredHeight)

public:
    struct Services {
        Workspace& workspace;
        CommandSurface& commands;
        Shell& shell;
        UiServices& ui;
        AutoWordList& autoWords;
    };

    AutoWordsPanel(const Services& services, QWidget* parent);

    void wireCommands();
    PhraseListBox* list() const { return m_lbPhrases; }
    QCheckBox* enabledBox() const { return m_chComplete; }

    // The height within the splitter that shares the tab with the special
    // characters; a height stored before the tab is laid out is applied as
    // it is.
    int storedHeight() const;
    void setStoredHeight(int height);

    // Handlers.
    void miMakePhraseClick();
    void miRemovePhraseClick();
    void piInsertClick();
    void piDelPhraseClick();
    void piClearPhrasesClick();
    void lbPhrasesClick();
    void puPhrasesPopup(const QPoint& position);

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QString> wordAtCaret();
    void applyWantedHeight();

    Workspace& m_workspace;
    CommandSurface& m_commands;
    Shell& m_shell;
    UiServices& m_ui;
    AutoWordList& m_autoWords;
    PhraseListBox* m_lbPhrases = nullptr;
    QCheckBox* m_chComplete = nullptr;
    int m_wantedHeight = -1;
    bool m_laidOut = false;
};
