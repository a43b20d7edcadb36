#include "spelling/SpellOptionsDialog.h"

#include "shell/DialogButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct OptionText {
    SpellChecker::Option option;
    const char16_t* caption;
};

constexpr OptionText kOptions[] = {
    {SpellChecker::IgnoreUpcase, u"Ignore words in &capitals"},
    {SpellChecker::IgnoreNumbers, u"Ignore words with &numbers"},
    {SpellChecker::IgnoreInternet, u"Ignore &internet and e-mail addresses"},
    {SpellChecker::ReportRepeated, u"Report &repeated words"},
    {SpellChecker::ReportDualCaps, u"Report &DOuble capitals"},
};

} // namespace

SpellOptionsDialog::SpellOptionsDialog(const SpellChecker& checker, QWidget* parent)
    : QDialog(parent)
    , m_dictionaries(new QListWidget(this)) {
    setObjectName(u"SpellOptions"_s);
    setWindowTitle(u"Spellcheck Options"_s);
    auto* column = new QVBoxLayout(this);

    auto* options = new QGroupBox(u"Options"_s, this);
    auto* optionColumn = new QVBoxLayout(options);
    for (const OptionText& text : kOptions) {
        auto* box = new QCheckBox(QString::fromUtf16(text.caption), options);
        box->setObjectName(SpellChecker::optionName(text.option));
        box->setChecked(checker.options().testFlag(text.option));
        optionColumn->addWidget(box);
        m_boxes.append({text.option, box});
    }
    column->addWidget(options);

    auto* languages = new QGroupBox(u"Dictionaries"_s, this);
    auto* languageColumn = new QVBoxLayout(languages);
    m_dictionaries->setObjectName(u"lbDictionaries"_s);
    const QStringList active = checker.activeDictionaries();
    for (const QString& code : checker.installedDictionaries()) {
        auto* item = new QListWidgetItem(SpellChecker::languageName(code), m_dictionaries);
        item->setData(Qt::UserRole, code);
        item->setToolTip(code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(active.contains(code) ? Qt::Checked : Qt::Unchecked);
    }
    if (m_dictionaries->count() == 0) {
        auto* none = new QListWidgetItem(u"No dictionaries are installed"_s, m_dictionaries);
        none->setFlags(Qt::NoItemFlags);
    }
    languageColumn->addWidget(m_dictionaries);
    column->addWidget(languages);

    const DialogButtons buttons(*this, u"&OK"_s, u"btnOk"_s);
    column->addLayout(buttons.row);
}

SpellChecker::Options SpellOptionsDialog::options() const {
    SpellChecker::Options chosen;
    for (const auto& [option, box] : m_boxes) {
        if (box->isChecked())
            chosen |= option;
    }
    return chosen;
}

QStringList SpellOptionsDialog::dictionaries() const {
    QStringList codes;
    for (int row = 0; row < m_dictionaries->count(); ++row) {
        const QListWidgetItem* item = m_dictionaries->item(row);
        if (item->checkState() == Qt::Checked)
            codes << item->data(Qt::UserRole).toString();
    }
    return codes;
}

QCheckBox& SpellOptionsDialog::optionBox(SpellChecker::Option option) const {
    for (const auto& [candidate, box] : m_boxes) {
        if (candidate == option)
            return *box;
    }
    return *m_boxes.first().second;
}
