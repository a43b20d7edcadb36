#pragma once

#include <optional>
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidgetItem;
class QPushButton;

// Picks entries from one list into another and puts them in order: the
// left list offers what is available, the right list is what was chosen.
// Entries move with >, >>, < and <<, with a double click, and by drag and
// drop, both between the lists (the entry lands where it is dropped) and
// within a list (to reorder it). Neither list is ever sorted: the order the
// program gives and the order the user makes are kept.
//
// Entries are plain strings. An empty one stands for an untitled document;
// it shows as an empty row and moves like any other. Each entry is its own
// row, so moving never merges, loses or repeats one, even if two are equal.
//
// Controls, by objectName: lblAvailable, lbAvailable, lblChosen, lbChosen,
// btnAdd (>), btnAddAll (>>), btnRemove (<), btnRemoveAll (<<), btnOk,
// btnCancel.
class DualListDialog : public QDialog {
    Q_OBJECT

public:
    DualListDialog(const QString& title, const QString& availableCaption,
                   const QString& chosenCaption, QWidget* parent = nullptr);

    void setAvailableCaption(const QString& caption);
    void setChosenCaption(const QString& caption);

    // Starts over with these entries on the left and those on the right,
    // each list in the order given.
    void setEntries(const QStringList& available, const QStringList& chosen = {});

    QStringList available() const;
    // The right list, in the user's order.
    QStringList chosen() const;

    // The right list if the dialog was closed with OK; nothing after Cancel,
    // Esc or the close box.
    std::optional<QStringList> answer() const;
    // Runs the dialog modally and gives its answer.
    std::optional<QStringList> choose();

    // The drag format both lists share. It names the dialog and the list the
    // rows come from, so a drop from anywhere else is refused.
    static const QString MimeType;

private:
    class EntryList;

    EntryList* otherList(const EntryList* list) const;
    // Moves the rows of from to to. With a drop row (counted in to as it
    // stands before the move) they land there, together and in their order;
    // without one they go where the buttons send them: to the end of the
    // right list, or back to their own place in the left one.
    // False, and nothing moves, when a row is not there.
    bool moveEntries(EntryList* from, QList<int> rows, EntryList* to,
                     std::optional<int> dropRow = std::nullopt);
    int homeRow(const QListWidgetItem* item) const;
    void moveSelected(EntryList* from);
    void moveAll(EntryList* from);
    void updateButtons();

    const quint64 m_serial;
    QLabel* m_availableCaption;
    QLabel* m_chosenCaption;
    EntryList* m_available;
    EntryList* m_chosen;
    QPushButton* m_add;
    QPushButton* m_addAll;
    QPushButton* m_remove;
    QPushButton* m_removeAll;
};
