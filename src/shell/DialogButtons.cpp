#include "shell/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

DialogButtons::DialogButtons(QDialog& dialog, const QString& okCaption, const QString& okName)
    : row(new QHBoxLayout)
    , ok(new QPushButton(okCaption, &dialog))
    , cancel(new QPushButton(u"&Cancel"_s, &dialog)) {
    ok->setObjectName(okName);
    ok->setDefault(true);
    cancel->setObjectName(u"btnCancel"_s);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
}
