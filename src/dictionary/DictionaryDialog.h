#pragma once

#include "dictionary/Thesaurus.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Dictionary dialog: the word's meanings, and the synonyms of the chosen
// meaning. Picking a synonym puts it in "Replace with"; Replace (or a double
// click on a synonym) closes the dialog with it; Look Up follows a word
// further.
//
// Controls by objectName: edWord, btnLookUp, lblStatus, lbMeanings,
// lbSynonyms, edReplaceWith, btnReplace, btnCancel.
class DictionaryDialog : public QDialog {
    Q_OBJECT

public:
    // canReplace is false for a document that takes no changes: the writer
    // may still look words up.
    DictionaryDialog(const Thesaurus& thesaurus, const QString& word, bool canReplace,
                     QWidget* parent);

    // The word to put into the text, after Accepted.
    QString chosenWord() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookUp(const QString& word);
    void showSynonyms(int meaning);

    const Thesaurus& m_thesaurus;
    QList<Thesaurus::Meaning> m_meanings;
    QLineEdit* m_edWord;
    QLabel* m_lblStatus;
    QListWidget* m_lbMeanings;
    QListWidget* m_lbSynonyms;
    QLineEdit* m_edReplaceWith;
    QPushButton* m_btnReplace;
};
