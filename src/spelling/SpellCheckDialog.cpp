#include "spelling/SpellCheckDialog.h"

#include "richedit/RichEdit.h"
#include "spelling/SpellCheckRun.h"
#include "spelling/SpellingMessages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The room kept between the word and the dialog.
constexpr int kClearance = 24;

QString problemCaption(SpellChecker::Issue::Kind kind) {
    switch (kind) {
    case SpellChecker::Issue::Kind::Repeated:
        return u"Repeated word:"_s;
    case SpellChecker::Issue::Kind::DualCaps:
        return u"Irregular capitals:"_s;
    case SpellChecker::Issue::Kind::Misspelled:
        break;
    }
    return u"Not in dictionary:"_s;
}

// The sentence with the word in bold red.
QString sentenceHtml(const SpellCheckRun::Context& context, int wordLength) {
    const QString& text = context.sentence;
    return text.left(context.wordStart).toHtmlEscaped() + u"<b><font color=\"red\">"_s +
           text.mid(context.wordStart, wordLength).toHtmlEscaped() + u"</font></b>"_s +
           text.mid(context.wordStart + wordLength).toHtmlEscaped();
}

} // namespace

SpellCheckDialog::SpellCheckDialog(const Services& services, QWidget* parent)
    : QDialog(parent)
    , m_run(services.run)
    , m_editor(services.editor)
    , m_ui(services.ui)
    , m_lblProblem(new QLabel(this))
    , m_reSentence(new QTextBrowser(this))
    , m_edChangeTo(new QLineEdit(this))
    , m_lbSuggestions(new QListWidget(this)) {
    setObjectName(u"frmSpellCheck"_s);
    setWindowTitle(u"Spellcheck"_s);
    m_lblProblem->setObjectName(u"lblProblem"_s);
    m_reSentence->setObjectName(u"reSentence"_s);
    m_reSentence->setFixedHeight(m_reSentence->fontMetrics().lineSpacing() * 4 + 8);
    m_edChangeTo->setObjectName(u"edChangeTo"_s);
    m_lbSuggestions->setObjectName(u"lbSuggestions"_s);

    auto* changeLabel = new QLabel(u"C&hange to:"_s, this);
    changeLabel->setBuddy(m_edChangeTo);
    auto* suggestionsLabel = new QLabel(u"&Suggestions:"_s, this);
    suggestionsLabel->setBuddy(m_lbSuggestions);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_lblProblem, 0, 0);
    grid->addWidget(m_reSentence, 1, 0);
    grid->addWidget(changeLabel, 2, 0);
    grid->addWidget(m_edChangeTo, 3, 0);
    grid->addWidget(suggestionsLabel, 4, 0);
    grid->addWidget(m_lbSuggestions, 5, 0);
    m_buttons = new QVBoxLayout;
    grid->addLayout(m_buttons, 1, 1, 5, 1);

    connect(addButton(u"btnIgnore"_s, u"&Ignore"_s), &QPushButton::clicked, this, [this] {
        m_run.ignore();
        goOn();
    });
    connect(addButton(u"btnIgnoreAll"_s, u"I&gnore All"_s), &QPushButton::clicked, this, [this] {
        m_run.ignoreAll();
        goOn();
    });
    m_btnAdd = addButton(u"btnAdd"_s, u"&Add"_s);
    connect(m_btnAdd, &QPushButton::clicked, this, [this] {
        if (!m_run.add())
            ReportWordNotAdded(m_ui, this, m_run.checker());
        goOn();
    });
    m_btnChange = addButton(u"btnChange"_s, u"&Change"_s);
    connect(m_btnChange, &QPushButton::clicked, this, [this] {
        m_run.change(m_edChangeTo->text());
        goOn();
    });
    m_btnChangeAll = addButton(u"btnChangeAll"_s, u"Change A&ll"_s);
    connect(m_btnChangeAll, &QPushButton::clicked, this, [this] {
        m_run.changeAll(m_edChangeTo->text());
        goOn();
    });
    m_buttons->addStretch(1);
    // There is no separate help on this dialog; the manual covers it.
    addButton(u"btnHelp"_s, u"Help"_s)->setEnabled(false);
    connect(addButton(u"btnCancel"_s, u"Cancel"_s), &QPushButton::clicked, this, &QDialog::reject);

    connect(m_lbSuggestions, &QListWidget::currentTextChanged, m_edChangeTo, &QLineEdit::setText);
    connect(m_lbSuggestions, &QListWidget::itemDoubleClicked, m_btnChange, &QPushButton::click);
    m_btnChange->setDefault(true);
}

QPushButton* SpellCheckDialog::addButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    m_buttons->addWidget(button);
    return button;
}

void SpellCheckDialog::goOn() {
    if (m_run.findNext())
        showCurrent();
    else
        accept();
}

void SpellCheckDialog::showCurrent() {
    const SpellChecker::Issue::Kind kind = m_run.kind();
    const QString word = m_run.word();
    const QStringList suggestions = m_run.suggestions();
    m_lblProblem->setText(problemCaption(kind));
    m_reSentence->setHtml(sentenceHtml(m_run.context(), int(word.size())));

    m_lbSuggestions->blockSignals(true);
    m_lbSuggestions->clear();
    m_lbSuggestions->addItems(suggestions);
    if (!suggestions.isEmpty())
        m_lbSuggestions->setCurrentRow(0);
    m_lbSuggestions->blockSignals(false);
    // A word given twice is taken out; a word without suggestions is there
    // to be edited.
    const bool repeated = kind == SpellChecker::Issue::Kind::Repeated;
    m_edChangeTo->setText(repeated ? QString() : suggestions.value(0, word));
    m_btnChange->setText(repeated ? u"&Delete"_s : u"&Change"_s);
    const bool editable = !m_editor.isReadOnly();
    m_btnChange->setEnabled(editable);
    m_btnChangeAll->setEnabled(editable && !repeated);
    // A word given twice is spelled right: there is nothing to add.
    m_btnAdd->setEnabled(!repeated);
    m_edChangeTo->setFocus();
    m_edChangeTo->selectAll();
    revealWord();
}

void SpellCheckDialog::revealWord() {
    m_editor.setTextCursor(m_run.current());
    m_editor.ensureCursorVisible();
    QTextCursor start = m_run.current();
    start.setPosition(start.selectionStart());
    const QRect inView = m_editor.cursorRect(start).united(m_editor.cursorRect(m_run.current()));
    keepClearOf(QRect(m_editor.viewport()->mapToGlobal(inView.topLeft()), inView.size()));
}

// Below the word when the dialog fits there, otherwise above it.
void SpellCheckDialog::keepClearOf(const QRect& word) {
    const QRect frame = frameGeometry();
    const QRect around = word.adjusted(-kClearance, -kClearance, kClearance, kClearance);
    if (!frame.intersects(around))
        return;
    const QRect screenArea = (screen() != nullptr) ? screen()->availableGeometry() : QRect();
    int top = around.bottom() + 1;
    if (screenArea.isValid() && top + frame.height() > screenArea.bottom())
        top = std::max(screenArea.top(), around.top() - frame.height());
    move(frame.left(), top);
}
