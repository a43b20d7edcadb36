#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;
class RichEdit;
class SpellCheckRun;
class UiServices;

// The Spellcheck dialog: the word in its sentence, what it could become, and
// Ignore, Ignore All, Add, Change, Change All and Cancel. The word is
// selected in the editor, which scrolls to it, and the dialog moves out of
// its way. The dialog closes with Accepted when the run has come round,
// Rejected when the writer cancels.
//
// Controls by objectName: lblProblem, reSentence, edChangeTo,
// lbSuggestions, btnIgnore, btnIgnoreAll, btnAdd, btnChange, btnChangeAll,
// btnHelp, btnCancel.
class SpellCheckDialog : public QDialog {
    Q_OBJECT

public:
    struct Services {
        SpellCheckRun& run;
        RichEdit& editor;
        UiServices& ui;
    };

    SpellCheckDialog(const Services& services, QWidget* parent);

    // Shows the run's first word; call after the run found one.
    void showCurrent();

private:
    QPushButton* addButton(const QString& name, const QString& caption);
    void goOn();
    void revealWord();
    void keepClearOf(const QRect& word);

    SpellCheckRun& m_run;
    RichEdit& m_editor;
    UiServices& m_ui;
    QLabel* m_lblProblem;
    QTextBrowser* m_reSentence;
    QLineEdit* m_edChangeTo;
    QListWidget* m_lbSuggestions;
    QVBoxLayout* m_buttons = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnChange = nullptr;
    QPushButton* m_btnChangeAll = nullptr;
};
