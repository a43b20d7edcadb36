#include "recovery/RecoverDialog.h"

#include "richedit/PlainTextCodec.h"
#include "richedit/rtf/RtfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPreviewLines = 8;
constexpr int kPreviewCharacters = 1000;

} // namespace

RecoverDialog::RecoverDialog(const QList<RecoveryStore::Entry>& entries, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_entries(entries)
    , m_list(new QTreeWidget(this))
    , m_preview(new QPlainTextEdit(this)) {
    setObjectName(u"RecoverUnsavedWork"_s);
    setWindowTitle(u"Recover Unsaved Work"_s);

    auto* about = new QLabel(u"Quillstone did not end properly last time. This work was not "
                             "saved then:"_s,
                             this);
    about->setWordWrap(true);

    m_list->setObjectName(u"lvRecover"_s);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({u"Name"_s, u"Folder"_s, u"Last change"_s});
    const QLocale locale;
    for (const RecoveryStore::Entry& entry : entries) {
        const bool untitled = entry.originalPath.isEmpty();
        const QFileInfo info(entry.originalPath);
        auto* item = new QTreeWidgetItem(
            m_list, {untitled ? u"<Untitled>"_s : info.fileName(),
                     untitled ? QString() : QDir::toNativeSeparators(info.path()),
                     locale.toString(entry.changed.toLocalTime(), QLocale::ShortFormat)});
        item->setToolTip(1, item->text(1));
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &RecoverDialog::showPreview);

    m_preview->setObjectName(u"edPreview"_s);
    m_preview->setReadOnly(true);
    m_preview->setMaximumHeight(m_preview->fontMetrics().lineSpacing() * (kPreviewLines + 1));

    const auto button = [this](const QString& caption, const QString& name, Choice choice) {
        auto* created = new QPushButton(caption, this);
        created->setObjectName(name);
        connect(created, &QPushButton::clicked, this, [this, choice] {
            m_choice = choice;
            accept();
        });
        return created;
    };
    QPushButton* recover = button(u"&Recover"_s, u"btnRecover"_s, Choice::Recover);
    recover->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(u"&Discard"_s, u"btnDiscard"_s, Choice::Discard));
    buttons->addStretch(1);
    buttons->addWidget(recover);
    buttons->addWidget(button(u"Decide &Later"_s, u"btnLater"_s, Choice::Later));

    auto* column = new QVBoxLayout(this);
    column->addWidget(about);
    column->addWidget(m_list, 1);
    column->addWidget(m_preview);
    column->addLayout(buttons);
    resize(560, 380);
    m_list->setCurrentItem(m_list->topLevelItem(0));
}

RecoverDialog::Choice RecoverDialog::ask() {
    m_choice = Choice::Later;
    exec();
    return m_choice;
}

QString RecoverDialog::preview() const {
    return m_preview->toPlainText();
}

void RecoverDialog::showPreview() {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    m_preview->setPlainText(row >= 0 ? firstLines(m_entries.at(row)) : QString());
}

QString RecoverDialog::firstLines(const RecoveryStore::Entry& entry) {
    QString text;
    if (entry.rtf && RtfReader::isRtf(entry.content)) {
        QTextDocument document;
        document.setPageSize(QSizeF(0, 0));
        QTextCursor cursor(&document);
        RtfReader::read(entry.content, cursor);
        text = document.toPlainText();
    } else {
        text = PlainTextCodec::decode(entry.content);
    }
    text.remove(QChar::ObjectReplacementCharacter);
    return text.left(kPreviewCharacters).section(u'\n', 0, kPreviewLines - 1);
}
