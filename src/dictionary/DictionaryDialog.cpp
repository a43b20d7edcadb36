#include "dictionary/DictionaryDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QLabel* buddyLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

DictionaryDialog::DictionaryDialog(const Thesaurus& thesaurus, const QString& word, bool canReplace,
                                   QWidget* parent)
    : QDialog(parent)
    , m_thesaurus(thesaurus)
    , m_edWord(new QLineEdit(this))
    , m_lblStatus(new QLabel(this))
    , m_lbMeanings(new QListWidget(this))
    , m_lbSynonyms(new QListWidget(this))
    , m_edReplaceWith(new QLineEdit(this)) {
    setObjectName(u"frmDictionary"_s);
    setWindowTitle(u"Dictionary"_s);
    m_edWord->setObjectName(u"edWord"_s);
    m_lblStatus->setObjectName(u"lblStatus"_s);
    m_lbMeanings->setObjectName(u"lbMeanings"_s);
    m_lbSynonyms->setObjectName(u"lbSynonyms"_s);
    m_edReplaceWith->setObjectName(u"edReplaceWith"_s);

    auto* btnLookUp = new QPushButton(u"&Look Up"_s, this);
    btnLookUp->setObjectName(u"btnLookUp"_s);
    btnLookUp->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    m_btnReplace = buttons->addButton(u"&Replace"_s, QDialogButtonBox::AcceptRole);
    m_btnReplace->setObjectName(u"btnReplace"_s);
    QPushButton* btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(u"btnCancel"_s);

    auto* grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(u"Look &up:"_s, m_edWord, this), 0, 0);
    grid->addWidget(m_edWord, 0, 1);
    grid->addWidget(btnLookUp, 0, 2);
    grid->addWidget(m_lblStatus, 1, 0, 1, 3);
    grid->addWidget(buddyLabel(u"&Meanings:"_s, m_lbMeanings, this), 2, 0, 1, 2);
    grid->addWidget(buddyLabel(u"&Synonyms:"_s, m_lbSynonyms, this), 2, 2);
    grid->addWidget(m_lbMeanings, 3, 0, 1, 2);
    grid->addWidget(m_lbSynonyms, 3, 2);
    grid->addWidget(buddyLabel(u"Replace &with:"_s, m_edReplaceWith, this), 4, 0);
    grid->addWidget(m_edReplaceWith, 4, 1, 1, 2);
    grid->addWidget(buttons, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(btnLookUp, &QPushButton::clicked, this, [this] { lookUp(m_edWord->text()); });
    m_edWord->installEventFilter(this);
    connect(m_lbMeanings, &QListWidget::currentRowChanged, this, &DictionaryDialog::showSynonyms);
    connect(m_lbSynonyms, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            m_edReplaceWith->setText(Thesaurus::plainWord(text));
    });
    connect(m_lbSynonyms, &QListWidget::itemDoubleClicked, m_btnReplace, &QPushButton::click);
    connect(m_edReplaceWith, &QLineEdit::textChanged, this,
            [this, canReplace](const QString& text) {
                m_btnReplace->setEnabled(canReplace && !text.trimmed().isEmpty());
            });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_btnReplace->setEnabled(false);
    m_edWord->setText(word);
    lookUp(word);
    resize(520, 360);
}

// Enter in "Look up" looks the word up; it must not also press Replace.
bool DictionaryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lookUp(m_edWord->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString DictionaryDialog::chosenWord() const {
    return m_edReplaceWith->text().trimmed();
}

void DictionaryDialog::lookUp(const QString& word) {
    m_meanings = m_thesaurus.lookUp(word);
    m_lbMeanings->clear();
    m_lbSynonyms->clear();
    for (const Thesaurus::Meaning& meaning : m_meanings)
        m_lbMeanings->addItem(meaning.definition);
    m_lblStatus->setText(m_meanings.isEmpty()
                             ? u"\"%1\" is not in the thesaurus."_s.arg(word.trimmed())
                             : QString());
    m_lblStatus->setVisible(m_meanings.isEmpty());
    if (!m_meanings.isEmpty())
        m_lbMeanings->setCurrentRow(0);
}

void DictionaryDialog::showSynonyms(int meaning) {
    m_lbSynonyms->clear();
    if (meaning >= 0 && meaning < m_meanings.size())
        m_lbSynonyms->addItems(m_meanings.at(meaning).synonyms);
}
