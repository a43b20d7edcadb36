#include "backup/BackupDialog.h"

#include "shell/DialogButtons.h"
#include "shell/FolderCombo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

BackupDialog::BackupDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_lsBackup(new FolderCombo(u"lsBackup"_s, u"edBackup"_s, this)) {
    setObjectName(u"frmBackup"_s);
    setWindowTitle(u"Instant Backup"_s);

    auto* about = new QLabel(u"You are about to perform an instant backup.\n"
                             "Any unsaved files will be saved, then all open files will\n"
                             "be saved to the following location:"_s,
                             this);
    m_lsBackup->setMinimumWidth(300);
    auto* question = new QLabel(u"Do you wish to continue?"_s, this);

    auto* column = new QVBoxLayout(this);
    column->addWidget(about);
    column->addWidget(m_lsBackup);
    column->addWidget(question);
    column->addLayout(DialogButtons(*this, u"&OK"_s, u"btnOK"_s).row);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

QString BackupDialog::folder() const {
    return m_lsBackup->box()->text();
}

void BackupDialog::setFolder(const QString& folder) {
    m_lsBackup->box()->setText(folder);
}

void BackupDialog::showEvent(QShowEvent* event) {
    // A folder that is not there yet (the default one before the first
    // backup) stays in the box; the tree opens where it can.
    m_lsBackup->pointAtBox();
    QDialog::showEvent(event);
    findChild<QPushButton*>(u"btnOK"_s)->setFocus();
}
