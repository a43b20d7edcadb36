#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

// The foot of a small dialog: its default button, which accepts, and
// "&Cancel" (btnCancel), which rejects, side by side at the right.
struct DialogButtons {
    QHBoxLayout* row;
    QPushButton* ok;
    QPushButton* cancel;

    DialogButtons(QDialog& dialog, const QString& okCaption, const QString& okName);
};
