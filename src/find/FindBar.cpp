#include "find/FindBar.h"

#include "core/CurlyQuotes.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "richedit/CurrentWord.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/CommandTable.h"
#include "shell/OptionValues.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBarHeight = 27;
constexpr int kBoxFontPixels = 13;
// The boxes take what the row leaves, and narrow down to this before the bar
// would push the window wider than the writer made it.
constexpr int kBoxMinimumWidth = 80;

const QString kNotFound = u"Text not found"_s;

// Only the ASCII letters A to Z count as the same in either case when the
// selection is compared with the Find text.
QString foldedAscii(QString text) {
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

// A text pasted or stored with line breaks: each break counts as the one
// character it is in the document.
QString withShortBreaks(QString text) {
    text.replace(u"\r\n"_s, u"\r"_s);
    text.replace(u'\n', u'\r');
    return text;
}

bool isAsciiCapital(QChar c) {
    return c >= u'A' && c <= u'Z';
}

void setHint(QWidget* widget, const QString& hint) {
    const QString tip = CommandTable::toolTipOf(hint);
    if (!tip.isEmpty())
        widget->setToolTip(tip);
    widget->setStatusTip(CommandTable::statusTipOf(hint));
}

} // namespace

FindBar::FindBar(const Services& services, QWidget* parent)
    : QWidget(parent)
    , m_workspace(services.workspace)
    , m_padNotes(services.padNotes)
    , m_commands(services.commands)
    , m_shell(services.shell)
    , m_ui(services.ui)
    , m_options(services.options) {
    setObjectName(u"panFind"_s);
    buildControls();
    hide();
}

QToolButton* FindBar::smallButton(const QString& name, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    setHint(button, hint);
    return button;
}

void FindBar::buildControls() {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 2, 1);
    row->setSpacing(4);
    QFont boxFont(u"Times New Roman"_s);
    boxFont.setPixelSize(kBoxFontPixels);

    const auto label = [this, row](const QString& name, const QString& caption) {
        auto* text = new QLabel(caption, this);
        text->setObjectName(name);
        row->addWidget(text);
    };
    const auto box = [this, row, &boxFont](const QString& name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setFont(boxFont);
        edit->setMinimumWidth(kBoxMinimumWidth);
        edit->installEventFilter(this);
        row->addWidget(edit, 1);
        return edit;
    };

    label(u"Label1"_s, u"Find:"_s);
    m_edFind = box(u"edFind"_s);

    // Previous above Next, each half the bar's height.
    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    QToolButton* previous =
        smallButton(u"sbFindPrev"_s, u"Find Previous (Ctrl+F3 or Ctrl+PgUp)|Find the previous "
                                     "match in the file"_s);
    previous->setArrowType(Qt::UpArrow);
    QToolButton* next = smallButton(
        u"sbFindNext"_s, u"Find Next (F3 or Ctrl+PgDn)|Find the next match in the file"_s);
    next->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {previous, next}) {
        arrow->setFixedSize(18, (kBarHeight - 2) / 2);
        arrows->addWidget(arrow);
    }
    row->addLayout(arrows);
    connect(previous, &QToolButton::clicked, this, &FindBar::miFindPrevClick);
    connect(next, &QToolButton::clicked, this, &FindBar::miFindNextClick);

    m_chWhole = new QCheckBox(u"&Whole Words"_s, this);
    m_chWhole->setObjectName(u"chWhole"_s);
    setHint(m_chWhole, u"|If checked, matches will only be found if they are whole words"_s);
    row->addWidget(m_chWhole);
    m_chCase = new QCheckBox(u"&Case Sensitive"_s, this);
    m_chCase->setObjectName(u"chCase"_s);
    setHint(m_chCase, u"|If checked, capitals and small letters must match exactly for the word "
                      "to be found"_s);
    row->addWidget(m_chCase);

    // The result list takes the clicks of these two.
    m_btnFindAll = new QPushButton(u"Find A&ll"_s, this);
    m_btnFindAll->setObjectName(u"btnFindAll"_s);
    setHint(m_btnFindAll, u"|Find all instances and list them"_s);
    m_btnFindinFiles = new QPushButton(u"Find &In Files"_s, this);
    m_btnFindinFiles->setObjectName(u"btnFindinFiles"_s);
    row->addWidget(m_btnFindAll);
    row->addWidget(m_btnFindinFiles);

    label(u"Label2"_s, u"Replace:"_s);
    m_edReplace = box(u"edReplace"_s);

    auto* replaceNext = new QPushButton(u"&Replace"_s, this);
    replaceNext->setObjectName(u"Button2"_s);
    setHint(replaceNext, u"Replace Next (Ctrl+H)|Replace the next match with the contents of the "
                         "\"Replace\" box"_s);
    connect(replaceNext, &QPushButton::clicked, this, &FindBar::miReplaceNextClick);
    auto* replaceAll = new QPushButton(u"Replace &All"_s, this);
    replaceAll->setObjectName(u"Button3"_s);
    setHint(replaceAll, u"|Replace all instances of the word in the \"Find\" box with the word in "
                        "the \"Replace\" box"_s);
    connect(replaceAll, &QPushButton::clicked, this, &FindBar::ReplaceAllREorPad);
    for (QPushButton* button : {replaceNext, replaceAll}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }

    QToolButton* close = smallButton(u"sbCloseFindBar"_s, {});
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(close, &QToolButton::clicked, this, &FindBar::sbCloseFindBarClick);
    row->addWidget(close);

    setFixedHeight(std::max(kBarHeight, row->sizeHint().height()));
}

void FindBar::wireCommands() {
    m_commands.connectHandler(u"miFindClick", [this] { miFindClick(); });
    m_commands.connectHandler(u"miFindBarClick", [this] { miFindBarClick(); });
    m_commands.connectHandler(u"miFindNextClick", [this] { miFindNextClick(); });
    m_commands.connectHandler(u"miFindPrevClick", [this] { miFindPrevClick(); });
    m_commands.connectHandler(u"miFindCurrentClick", [this] { miFindCurrentClick(); });
    m_commands.connectHandler(u"miReplaceNextClick", [this] { miReplaceNextClick(); });
}

// Showing and hiding ------------------------------------------------------------

void FindBar::showBar(bool shown) {
    // The toolbar button is a toggle a click may have raised; it always
    // ends as the bar is.
    for (CommandName name : {CommandName(u"miFind"), CommandName(u"sbFind")}) {
        if (QAction* action = m_commands.action(name))
            action->setChecked(shown);
    }
    setVisible(shown);
}

void FindBar::miFindClick() {
    showBar(true);
    m_edFind->setFocus();
}

void FindBar::miFindBarClick() {
    showBar(false);
    RichEdit* target =
        m_padNotes.padHasFocus() ? m_workspace.currentPad() : m_workspace.currentEditor();
    if (target)
        target->setFocus();
}

void FindBar::sbCloseFindBarClick() {
    showBar(false);
    if (RichEdit* editor = m_workspace.currentEditor())
        editor->setFocus();
}

// Targets and searching ---------------------------------------------------------

// No document exists yet for a moment while the window starts; the
// commands then have nothing to work on.
RichEdit* FindBar::findTarget() const {
    return m_padNotes.padHasFocus() ? m_workspace.currentPad() : m_workspace.currentEditor();
}

RichEdit* FindBar::replaceTarget() const {
    RichEdit* pad = m_workspace.currentPad();
    return pad && pad->hasFocus() ? pad : m_workspace.currentEditor();
}

RichEdit::FindOptions FindBar::searchFlags() const {
    RichEdit::FindOptions flags;
    if (m_chWhole->isChecked())
        flags |= RichEdit::FindOption::WholeWord;
    if (m_chCase->isChecked())
        flags |= RichEdit::FindOption::MatchCase;
    return flags;
}

bool FindBar::FindInEditor(RichEdit& target, int limit, bool backward) {
    const QString what = withShortBreaks(m_edFind->text());
    if (what.isEmpty())
        return false;
    const RichEdit::FindOptions flags = searchFlags();
    const int length = int(what.size());
    int found = -1;
    if (!backward) {
        const int start = target.selStart() + target.selLength();
        found = target.findText(what, start, limit - start, flags | RichEdit::FindOption::Down);
    } else {
        // Back from one character before the selection: a match may begin
        // there at the latest. Nothing lies before the start of the text.
        const int start = target.selStart() - 1;
        if (start < 0)
            return false;
        found = target.findText(what, start + length, start + length, flags);
    }
    if (found < 0)
        return false;
    target.setSelection(found, length);
    return true;
}

void FindBar::miFindNextClick() {
    findFromSelection(false);
}

void FindBar::miFindPrevClick() {
    findFromSelection(true);
}

void FindBar::findFromSelection(bool backward) {
    RichEdit* target = findTarget();
    if (!target)
        return;
    const WaitCursor wait;
    if (!FindInEditor(*target, target->textLength(), backward))
        m_shell.FlashMessage(kNotFound);
}

void FindBar::miFindCurrentClick() {
    if (!m_workspace.currentEditor())
        return;
    const WaitCursor wait;
    RichEdit& editor = *m_workspace.currentEditor();
    const std::optional<QString> word = SelectCurrentWord(editor, true);
    if (!word || word->isEmpty())
        return;
    const int start = editor.selStart() + editor.selLength();
    const int found = editor.findText(*word, start, editor.textLength() - start,
                                      RichEdit::FindOption::Down | RichEdit::FindOption::WholeWord);
    if (found < 0)
        m_shell.FlashMessage(kNotFound);
    else
        editor.setSelection(found, int(word->size()));
}

// Replacing ------------------------------------------------------------------------

QString FindBar::replacementFor(const QString& old) const {
    QString replacement = m_edReplace->text();
    if (!old.isEmpty() && isAsciiCapital(old.front()) && !replacement.isEmpty()) {
        const QChar first = replacement.front();
        if (first >= u'a' && first <= u'z')
            replacement.front() = QChar(first.unicode() - (u'a' - u'A'));
    }
    return replacement;
}

int FindBar::ReplaceSelection(RichEdit& target) {
    const QString old = target.selText();
    const QString replacement = replacementFor(old);
    target.setSelText(replacement);
    return int(replacement.size() - old.size());
}

void FindBar::miReplaceNextClick() {
    const QString what = withShortBreaks(m_edFind->text());
    RichEdit* found = replaceTarget();
    if (what.isEmpty() || !found)
        return;
    const WaitCursor wait;
    RichEdit& target = *found;
    if (foldedAscii(target.selText()) == foldedAscii(what)) {
        ReplaceSelection(target);
        Q_EMIT refreshRequested();
    }
    FindInEditor(target, target.textLength(), false);
    target.setFocus();
}

void FindBar::ReplaceAllREorPad() {
    if (RichEdit* target = replaceTarget())
        ReplaceAllInEditor(*target);
}

void FindBar::ReplaceAllInEditor(RichEdit& target) {
    const QString what = m_edFind->text();
    if (what.isEmpty())
        return;
    const QString question = u"Are you sure you want to replace\nall instances of \""_s + what +
                             u"\" with \""_s + m_edReplace->text() + u"\"?"_s;
    if (m_ui.messageBox(&m_shell.parentWindow(), u"Confirm"_s, question, UiServices::Icon::Warning,
                        UiServices::Buttons::YesNo) != UiServices::Answer::Yes)
        return;

    const QPoint scroll = target.scrollPos();
    int count = 0;
    {
        const FrozenDrawing frozen(target);
        m_shell.SetBusy(true);
        const auto idle = qScopeGuard([this] { m_shell.SetBusy(false); });
        const WaitCursor wait;
        m_shell.ShowProgress(true);
        count = replaceEveryMatch(target);
        Q_EMIT refreshRequested();
    }
    m_shell.SetProgress(0);
    m_shell.ShowProgress(false);
    target.setScrollPos(scroll);
    m_shell.FlashMessage(u"Finished: replaced "_s + QString::number(count) + u" times"_s);
    target.setFocus();
}

// From the start of the text, each search beginning after the text just put
// in, so a Replace text holding the Find text is not replaced again. Every
// match the search finds is replaced, also one that differs from the Find
// text in the case of a letter outside A to Z ("CAFÉ" for "café"): stopping
// there would report success with matches left behind. The whole run is one
// undo step, and the caret ends after the last replacement.
int FindBar::replaceEveryMatch(RichEdit& target) {
    const QString what = withShortBreaks(m_edFind->text());
    const RichEdit::FindOptions flags = searchFlags() | RichEdit::FindOption::Down;
    const int length = int(what.size());
    int textLength = target.textLength();
    int position = 0;
    int count = 0;
    {
        const RichEdit::UndoGroup oneStep(target);
        for (int found = target.findText(what, 0, textLength, flags); found >= 0;
             found = target.findText(what, position, textLength - position, flags)) {
            const QString replacement = replacementFor(target.textRange(found, found + length));
            target.replaceRange(found, length, replacement);
            // Measured in the document: a break in the Replace text is one
            // character there, whatever it was in the box.
            const int grown = target.textLength() - textLength;
            position = found + length + grown;
            textLength += grown;
            ++count;
        }
    }
    target.setSelection(position, 0);
    return count;
}

// Keys in the two boxes -----------------------------------------------------------

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_edFind || watched == m_edReplace))
        return boxKeyPressed(*static_cast<QLineEdit*>(watched), *static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// Enter runs Find Next in the Find box and Replace Next in the Replace box;
// a straight quotation mark typed becomes a curly one as in the text.
bool FindBar::boxKeyPressed(QLineEdit& box, const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        if (&box == m_edFind)
            miFindNextClick();
        else
            miReplaceNextClick();
        return false;
    }
    const QString typed = key.text();
    if (!m_options.quotes() || typed.size() != 1 || (typed != u"'"_s && typed != u"\""_s))
        return false;
    const int start = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    const std::optional<QChar> before =
        start == 0 ? std::nullopt : std::optional(box.text().at(start - 1));
    box.insert(CurlyQuotes::typed(typed.front(), before));
    return true;
}
