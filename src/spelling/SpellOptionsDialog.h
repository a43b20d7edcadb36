#pragma once

#include "spelling/SpellChecker.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

// Spellcheck Options: the five options and the installed dictionaries,
// each by its language's name, any number of them chosen. Live spelling is
// not among them: Live Spellcheck alone switches it.
class SpellOptionsDialog : public QDialog {
    Q_OBJECT

public:
    SpellOptionsDialog(const SpellChecker& checker, QWidget* parent);

    SpellChecker::Options options() const;
    // The language codes ticked, in the list's order.
    QStringList dictionaries() const;

    QListWidget& dictionaryList() const { return *m_dictionaries; }
    QCheckBox& optionBox(SpellChecker::Option option) const;

private:
    QList<std::pair<SpellChecker::Option, QCheckBox*>> m_boxes;
    QListWidget* m_dictionaries;
};
