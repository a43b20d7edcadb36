#pragma once

#include "richedit/RichEdit.h"

#include <QWidget>

class CommandSurface;
class OptionValues;
class PadNotes;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class Shell;
class UiServices;
class Workspace;

// The find and replace bar (panFind) along the bottom of the document area,
// and its commands: Find Next and Previous, Find Current, Replace Next and
// Replace All. A search never wraps: it runs from the selection to one end
// of the text and stops there.
//
// Find Next and Previous search the Pad when it was the editor used last;
// Replace Next and Replace All search the Pad only while it has the focus,
// so a click on a bar button replaces in the main editor; Find Current
// always searches the main editor.
//
// Controls, by objectName: Label1, edFind, sbFindPrev, sbFindNext, chWhole,
// chCase, btnFindAll, btnFindinFiles, Label2, edReplace, Button2 (Replace
// Next), Button3 (Replace All), sbCloseFindBar.
class FindBar : public QWidget {
    Q_OBJECT

public:
    struct Services {
        Workspace& workspace;
        PadNotes& padNotes;
        CommandSurface& commands;
        Shell& shell;
        UiServices& ui;
        const OptionValues& options;
    };

    FindBar(const Services& services, QWidget* parent);

    void wireCommands();

    // The boxes and check boxes, kept between runs with the window's
    // stored properties.
    QLineEdit* findBox() const { return m_edFind; }
    QLineEdit* replaceBox() const { return m_edReplace; }
    QCheckBox* wholeWordsBox() const { return m_chWhole; }
    QCheckBox* caseSensitiveBox() const { return m_chCase; }
    QPushButton* findAllButton() const { return m_btnFindAll; }
    QPushButton* findInFilesButton() const { return m_btnFindinFiles; }

    // Handlers.
    void miFindClick();
    void miFindBarClick();
    void sbCloseFindBarClick();
    void miFindNextClick();
    void miFindPrevClick();
    void miFindCurrentClick();
    void miReplaceNextClick();
    void ReplaceAllREorPad();

    // Selects the next match of the Find text after the selection of target
    // (limit: the length of its text), or the previous one before it.
    // False, with the selection unchanged, when there is none.
    bool FindInEditor(RichEdit& target, int limit, bool backward);
    // Puts the Replace text in place of target's selection, its first letter
    // a capital when the selection's is; returns the change in length.
    int ReplaceSelection(RichEdit& target);
    void ReplaceAllInEditor(RichEdit& target);

Q_SIGNALS:
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QToolButton* smallButton(const QString& name, const QString& hint);
    void showBar(bool shown);
    RichEdit::FindOptions searchFlags() const;
    RichEdit* findTarget() const;
    RichEdit* replaceTarget() const;
    void findFromSelection(bool backward);
    QString replacementFor(const QString& old) const;
    int replaceEveryMatch(RichEdit& target);
    bool boxKeyPressed(QLineEdit& box, const QKeyEvent& key);

    Workspace& m_workspace;
    PadNotes& m_padNotes;
    CommandSurface& m_commands;
    Shell& m_shell;
    UiServices& m_ui;
    const OptionValues& m_options;

    QLineEdit* m_edFind = nullptr;
    QLineEdit* m_edReplace = nullptr;
    QCheckBox* m_chWhole = nullptr;
    QCheckBox* m_chCase = nullptr;
    QPushButton* m_btnFindAll = nullptr;
    QPushButton* m_btnFindinFiles = nullptr;
};
