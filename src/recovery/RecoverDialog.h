#pragma once

#include "core/RecoveryStore.h"

#include <QDialog>

class QPlainTextEdit;
class QTreeWidget;

// "Recover Unsaved Work": what a copy of the program that did not quit
// cleanly left unsaved, each document with its name, folder, the time of
// its last change and its first lines, and what to do with it all.
class RecoverDialog : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Recover, Discard, Later };

    RecoverDialog(const QList<RecoveryStore::Entry>& entries, QWidget* parent);

    Choice ask();
    QTreeWidget* list() const { return m_list; }
    QString preview() const;

    // The first lines of an entry's text, as the writer would know them.
    static QString firstLines(const RecoveryStore::Entry& entry);

private:
    void showPreview();

    QList<RecoveryStore::Entry> m_entries;
    QTreeWidget* m_list;
    QPlainTextEdit* m_preview;
    Choice m_choice = Choice::Later;
};
