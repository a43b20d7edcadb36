#include "search/FindInFilesDialog.h"

#include "shell/FolderCombo.h"
#include "shell/FormStorage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FindInFilesDialog::FindInFilesDialog(SettingsStore& userSettings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_lsSearchDir(new FolderCombo(u"lsSearchDir"_s, u"edSearchDir"_s, this)) {
    setObjectName(u"FindinFiles"_s);
    setWindowTitle(u"Find In Files"_s);

    auto* label = new QLabel(u"Search for Files in Folder:"_s, this);
    label->setBuddy(m_lsSearchDir);
    m_lsSearchDir->setMinimumWidth(300);

    auto* find = new QPushButton(u"&Find"_s, this);
    find->setObjectName(u"btnFind"_s);
    find->setDefault(true);
    auto* cancel = new QPushButton(u"&Cancel"_s, this);
    cancel->setObjectName(u"btnCancel"_s);
    connect(find, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(find);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(m_lsSearchDir);
    column->addSpacing(8);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_formStorage = new FormStorage(this, userSettings, u"TFindinFiles"_s);
    m_formStorage->addProperty(m_lsSearchDir->box(), "text");
}

QString FindInFilesDialog::selectedPath() const {
    return m_lsSearchDir->selectedPath();
}

void FindInFilesDialog::showEvent(QShowEvent* event) {
    m_formStorage->restore();
    m_lsSearchDir->pointAtBox();
    QDialog::showEvent(event);
    findChild<QPushButton*>(u"btnFind"_s)->setFocus();
}

void FindInFilesDialog::done(int result) {
    m_formStorage->store();
    QDialog::done(result);
}
