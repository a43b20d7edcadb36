#include "insert/AutoWordsPanel.h"

#include "core/AutoWordList.h"
#include "documents/Workspace.h"
#include "richedit/CurrentWord.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PhraseListBox::PhraseListBox(AutoWordList& autoWords, QWidget* parent)
    : QListWidget(parent)
    , m_autoWords(autoWords) {
    setObjectName(u"lbPhrases"_s);
    addItems(autoWords.items());
    connect(&autoWords, &AutoWordList::inserted, this,
            [this](int index) { insertItem(index, m_autoWords.items().at(index)); });
    connect(&autoWords, &AutoWordList::removed, this,
            [this](int index) { delete takeItem(index); });
    connect(&autoWords, &AutoWordList::reset, this, [this] {
        clear();
        addItems(m_autoWords.items());
    });
}

QStringList PhraseListBox::items() const {
    return m_autoWords.items();
}

void PhraseListBox::setItems(const QStringList& items) {
    m_autoWords.setItems(items);
}

AutoWordsPanel::AutoWordsPanel(const Services& services, QWidget* parent)
    : QWidget(parent)
    , m_workspace(services.workspace)
    , m_commands(services.commands)
    , m_shell(services.shell)
    , m_ui(services.ui)
    , m_autoWords(services.autoWords) {
    setObjectName(u"panPhrases"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel(u"AutoWords:"_s, this), 1);
    m_chComplete = new QCheckBox(u"Enabled"_s, this);
    m_chComplete->setObjectName(u"chComplete"_s);
    m_chComplete->setChecked(m_autoWords.completionEnabled());
    m_chComplete->setStatusTip(
        u"Automatically complete AutoWords when they're typed in the main window"_s);
    connect(m_chComplete, &QCheckBox::toggled, &m_autoWords, &AutoWordList::setCompletionEnabled);
    // A click switches completion and hands the keyboard back to the text,
    // where the writer's next words go.
    connect(m_chComplete, &QCheckBox::clicked, this, [this] {
        if (RichEdit* editor = m_workspace.currentEditor())
            editor->setFocus();
    });
    title->addWidget(m_chComplete);
    column->addLayout(title);

    m_lbPhrases = new PhraseListBox(m_autoWords, this);
    m_lbPhrases->setStatusTip(u"Current list of user-defined phrases (double-click to insert)"_s);
    m_lbPhrases->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lbPhrases, &QListWidget::itemClicked, this, &AutoWordsPanel::lbPhrasesClick);
    connect(m_lbPhrases, &QListWidget::itemDoubleClicked, this, &AutoWordsPanel::piInsertClick);
    connect(m_lbPhrases, &QWidget::customContextMenuRequested, this,
            &AutoWordsPanel::puPhrasesPopup);
    column->addWidget(m_lbPhrases, 1);
}

void AutoWordsPanel::wireCommands() {
    m_commands.connectHandler(u"miMakePhraseClick", [this] { miMakePhraseClick(); });
    m_commands.connectHandler(u"miRemovePhraseClick", [this] { miRemovePhraseClick(); });
    m_commands.connectHandler(u"piInsertClick", [this] { piInsertClick(); });
    m_commands.connectHandler(u"piDelPhraseClick", [this] { piDelPhraseClick(); });
    m_commands.connectHandler(u"piClearPhrasesClick", [this] { piClearPhrasesClick(); });
}

// The word at the caret, the caret left where it was; nothing when there is
// no word there.
std::optional<QString> AutoWordsPanel::wordAtCaret() {
    if (!m_workspace.currentEditor())
        return std::nullopt;
    RichEdit& editor = *m_workspace.currentEditor();
    const int caret = editor.selStart();
    std::optional<QString> word = SelectCurrentWord(editor, false);
    if (!word)
        return std::nullopt;
    editor.setSelection(caret, 0);
    if (word->isEmpty())
        return std::nullopt;
    return word;
}

void AutoWordsPanel::miMakePhraseClick() {
    const std::optional<QString> word = wordAtCaret();
    if (!word)
        return;
    if (m_autoWords.indexOf(*word) >= 0) {
        m_ui.messageBox(&m_shell.parentWindow(), u"Already in list"_s,
                        u"This AutoWord is already in the list"_s, UiServices::Icon::Information,
                        UiServices::Buttons::Ok);
        return;
    }
    m_autoWords.add(*word);
}

void AutoWordsPanel::miRemovePhraseClick() {
    if (const std::optional<QString> word = wordAtCaret())
        m_autoWords.removeAt(m_autoWords.indexOf(*word));
}

void AutoWordsPanel::piInsertClick() {
    const QListWidgetItem* item = m_lbPhrases->currentItem();
    if (!item || !item->isSelected() || !m_workspace.currentEditor())
        return;
    RichEdit& editor = *m_workspace.currentEditor();
    editor.setSelText(item->text());
    editor.setFocus();
    Q_EMIT refreshRequested();
}

void AutoWordsPanel::piDelPhraseClick() {
    const QListWidgetItem* item = m_lbPhrases->currentItem();
    if (item && item->isSelected())
        m_autoWords.removeAt(m_lbPhrases->row(item));
}

void AutoWordsPanel::piClearPhrasesClick() {
    if (m_ui.messageBox(&m_shell.parentWindow(), u"Confirm"_s,
                        u"Are you sure you want to delete ALL AutoWords?"_s,
                        UiServices::Icon::Warning,
                        UiServices::Buttons::YesNo) == UiServices::Answer::Yes)
        m_autoWords.clear();
}

void AutoWordsPanel::lbPhrasesClick() {
    if (RichEdit* editor = m_workspace.currentEditor())
        editor->setFocus();
}

// A right click first selects the item under the pointer, as a left click
// would, so the popup's commands act on what was clicked.
void AutoWordsPanel::puPhrasesPopup(const QPoint& position) {
    if (QListWidgetItem* item = m_lbPhrases->itemAt(position)) {
        m_lbPhrases->setCurrentItem(item);
        lbPhrasesClick();
    }
    if (QMenu* menu = m_commands.menu(u"puPhrases"))
        menu->popup(m_lbPhrases->viewport()->mapToGlobal(position));
}

// Height within the tab's splitter ------------------------------------------------

// A panel never shown has only the size of a widget not laid out yet; it
// gives none, and the stored height stays as it was.
int AutoWordsPanel::storedHeight() const {
    if (m_wantedHeight >= 0)
        return m_wantedHeight;
    return m_laidOut ? height() : 0;
}

void AutoWordsPanel::showEvent(QShowEvent* event) {
    m_laidOut = true;
    QWidget::showEvent(event);
}

void AutoWordsPanel::setStoredHeight(int height) {
    if (height <= 0)
        return;
    m_wantedHeight = height;
    if (auto* splitter = qobject_cast<QSplitter*>(parentWidget()))
        splitter->installEventFilter(this);
    applyWantedHeight();
}

// A splitter that is not laid out yet has no room to share; the height
// waits until it has.
void AutoWordsPanel::applyWantedHeight() {
    auto* splitter = qobject_cast<QSplitter*>(parentWidget());
    if (!splitter || m_wantedHeight < 0 || splitter->height() <= 0 || !splitter->isVisible())
        return;
    const int total = splitter->height() - splitter->handleWidth();
    const int height = std::min(m_wantedHeight, std::max(total - 40, 0));
    splitter->setSizes({height, total - height});
    m_wantedHeight = -1;
}

bool AutoWordsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        applyWantedHeight();
    return QWidget::eventFilter(watched, event);
}
