/*
 * A dialog that lets the user choose a folder and keeps the choice through FormStorage. Showing it
 * restores the stored values, and finishing it stores them again, so the caller runs it and then
 * reads selectedPath.
 */
#include "sidepanel/FindInFilesDialog.h"

#include "shell/DialogButtons.h"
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

    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(m_lsSearchDir);
    column->addSpacing(8);
    column->addLayout(DialogButtons(*this, u"&Find"_s, u"btnFind"_s).row);
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_formStorage = new FormStorage(this, userSettings, u"TFindinFiles"_s);
    m_formStorage->addProperty(m_lsSearchDir->box(), "text");
}

QString FindInFilesDialog::selectedPath() const {
    return m_lsSearchDir->selectedPath();
}

void FindInFilesDialog::showEvent(QShowEvent* event) {
    // The stored text must be back in the box before pointAtBox is called, so that it works from
    // the restored folder.
    m_formStorage->restore();
    m_lsSearchDir->pointAtBox();
    QDialog::showEvent(event);
    // The name must match the one given to DialogButtons in the constructor.
    findChild<QPushButton*>(u"btnFind"_s)->setFocus();
}

void FindInFilesDialog::done(int result) {
    // Both accept and reject end in done, so the values are stored after a cancel too.
    m_formStorage->store();
    QDialog::done(result);
}
