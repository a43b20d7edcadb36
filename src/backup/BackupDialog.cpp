#include "backup/BackupDialog.h"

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

    auto* ok = new QPushButton(u"&OK"_s, this);
    ok->setObjectName(u"btnOK"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"&Cancel"_s, this);
    cancel->setObjectName(u"btnCancel"_s);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(about);
    column->addWidget(m_lsBackup);
    column->addWidget(question);
    column->addLayout(buttons);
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
