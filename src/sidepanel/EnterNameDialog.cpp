/*
 * A small dialog with one line edit that keeps refused characters out of a name by two routes. The
 * event filter swallows a key press that would type one, and textEdited strips them from text that
 * comes in another way, such as a paste. Both routes ask isRefused, so the set is defined in one
 * place.
 */
#include "sidepanel/EnterNameDialog.h"

#include "shell/DialogButtons.h"
#include "shell/UiServices.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

EnterNameDialog::EnterNameDialog(UiServices& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_ui(ui) {
    setObjectName(u"EnterName"_s);
    setWindowTitle(u"Enter Name"_s);

    auto* label = new QLabel(u"Enter Name:"_s, this);
    m_edNewName = new QLineEdit(this);
    m_edNewName->setObjectName(u"edNewName"_s);
    label->setBuddy(m_edNewName);
    m_edNewName->installEventFilter(this);
    connect(m_edNewName, &QLineEdit::textEdited, this, &EnterNameDialog::dropRefusedCharacters);

    auto* column = new QVBoxLayout(this);
    column->addWidget(label);
    column->addWidget(m_edNewName);
    column->addLayout(DialogButtons(*this, u"&OK"_s, u"btnOK"_s).row);
    column->setSizeConstraint(QLayout::SetFixedSize);
}

QString EnterNameDialog::name() const {
    return m_edNewName->text();
}

bool EnterNameDialog::isRefused(QChar c) {
    return c == u'.' || c == u':' || c == u'/' || c == u'\\';
}

bool EnterNameDialog::edNewNameKeyPress(const QString& typed) {
    // Arrow and function keys carry no text and pass. A text of several characters passes too and
    // is cleaned afterwards by dropRefusedCharacters.
    if (typed.size() != 1 || !isRefused(typed.front()))
        return false;
    m_ui.beep();
    return true;
}

void EnterNameDialog::dropRefusedCharacters(const QString& text) {
    QString kept = text;
    kept.removeIf(&EnterNameDialog::isRefused);
    // Pasting "a/b:c" leaves "abc". setText does not emit textEdited, so this slot is not entered
    // again, but it moves the cursor to the end, hence the test for a real change.
    if (kept != text)
        m_edNewName->setText(kept);
}

bool EnterNameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edNewName && event->type() == QEvent::KeyPress)
        return edNewNameKeyPress(static_cast<QKeyEvent*>(event)->text());
    return QDialog::eventFilter(watched, event);
}
