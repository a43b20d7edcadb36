/*
 * Marks spelling issues in the open editors and offers corrections in a context menu at a marked
 * word. While it is on, this object is the text marker of each editor, and markParagraph() reports
 * the ranges to underline through a callback. The menu does not look up those marks but checks the
 * clicked paragraph again, so both places must skip ignored issues in the same way. Changes to the
 * checker's words or options end in refreshAll(), and replacing text from the menu ends in
 * refreshRequested().
 */
#include "spelling/LiveSpelling.h"

#include "documents/Workspace.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "shell/UiServices.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCheckRun.h"
#include "spelling/SpellingMessages.h"
#include "spelling/SpellOptionsDialog.h"

#include <QAction>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The most suggestions a menu lists; the check dialog shows them all.
constexpr int kMenuSuggestions = 8;

// Sets underline properties only, so the text's own font and colours are not part of the look.
QTextCharFormat misspelledLook() {
    QTextCharFormat look;
    look.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    look.setUnderlineColor(Qt::red);
    return look;
}

} // namespace

LiveSpelling::LiveSpelling(const SpellingServices& services, QObject* parent)
    : QObject(parent)
    , m_workspace(services.workspace)
    , m_commands(services.commands)
    , m_checker(services.checker)
    , m_ui(services.ui)
    , m_parentWindow(services.parentWindow) {
    // Editors created later get the marker through follow(); setOn() reaches only those that exist
    // when it is called.
    connect(&m_workspace, &Workspace::slotCreated, this, &LiveSpelling::follow);
    connect(&m_checker, &SpellChecker::wordsChanged, this, &LiveSpelling::refreshAll);
    m_workspace.setEditorMenuOverride([this](RichEdit& editor, const QPoint& position) {
        std::unique_ptr<QMenu> menu = spellingMenu(editor, position);
        if (!menu)
            return false;
        // popup() returns at once, so a menu still held by the unique_ptr would be destroyed while
        // open. Ownership is released and the menu deletes itself on closing.
        QMenu* shown = menu.release();
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->popup(editor.viewport()->mapToGlobal(position));
        return true;
    });
}

void LiveSpelling::wireCommands() {
    m_commands.connectHandler(u"miLiveSpellClick", [this] { miLiveSpellClick(); });
    m_commands.connectHandler(u"miSpellOptionsClick", [this] { miSpellOptionsClick(); });
}

// Cancelling returns before the checker's setters are called. Otherwise the choices go into the
// checker before saving, so a failed save costs only their permanence, and the editors are
// refreshed either way.
void LiveSpelling::miSpellOptionsClick() {
    SpellOptionsDialog dialog(m_checker, &m_parentWindow);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_checker.setOptions(dialog.options());
    m_checker.setActiveDictionaries(dialog.dictionaries());
    if (!m_checker.saveConfiguration())
        m_ui.messageBox(&m_parentWindow, u"Spellcheck Options"_s,
                        u"The spelling options could not be saved in:\n\n"_s +
                            m_checker.configurationPath() +
                            u"\n\nThey hold until Quillstone is closed."_s,
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
    refreshAll();
}

void LiveSpelling::miLiveSpellClick() {
    setOn(!m_on);
}

// Passing null takes the marker away from an editor. m_on is what follow() and spellingMenu() go
// by afterwards.
void LiveSpelling::setOn(bool on) {
    m_on = on;
    for (int index = 0; index < m_workspace.slotCount(); ++index)
        m_workspace.slot(index).editor->setTextMarker(on ? this : nullptr);
    // The menu check and the button follow the state, however it was asked.
    for (CommandName name : {CommandName(u"miLiveSpell"), CommandName(u"sbLiveSpell")}) {
        if (QAction* action = m_commands.action(name))
            action->setChecked(on);
    }
}

void LiveSpelling::follow(int slotIndex) {
    if (m_on)
        m_workspace.slot(slotIndex).editor->setTextMarker(this);
}

// Does not look at m_on; every slot's editor is asked to refresh, whether marking is on or off.
void LiveSpelling::refreshAll() {
    for (int index = 0; index < m_workspace.slotCount(); ++index)
        m_workspace.slot(index).editor->refreshMarks();
}

void LiveSpelling::markParagraph(const QTextBlock& block, const QString& text,
                                 const Mark& mark) const {
    // Built once and reused, as this method runs paragraph by paragraph.
    static const QTextCharFormat look = misspelledLook();
    for (const SpellChecker::Issue& issue : m_checker.check(text)) {
        // Issue positions count from the start of the text, so text has to be the block's own for
        // ignoredAt() to look at the same place.
        if (!m_checker.ignoredAt(block, issue.start, issue.length))
            mark(issue.start, issue.length, look);
    }
}

// Returns null when marking is off or the click is not on an issue that still counts; the caller
// then reports that it showed no menu.
std::unique_ptr<QMenu> LiveSpelling::spellingMenu(RichEdit& editor, const QPoint& position) {
    if (!m_on)
        return nullptr;
    const QTextCursor at = editor.cursorForPosition(position);
    const QTextBlock block = at.block();
    const int offset = at.position() - block.position();
    const QString text = block.text();
    for (const SpellChecker::Issue& issue : m_checker.check(text)) {
        // Both ends count as inside, because the cursor position lies between characters: a word
        // at 4 of length 3 is hit at offsets 4 to 7, so a click on the right half of its last
        // letter still finds it.
        if (offset < issue.start || offset > issue.start + issue.length ||
            m_checker.ignoredAt(block, issue.start, issue.length))
            continue;
        const QString word = text.mid(issue.start, issue.length);
        // A cursor follows edits to its document, so the selection still covers the word if text
        // before it changes while the menu is open. Plain offsets would not.
        QTextCursor place(block);
        place.setPosition(block.position() + issue.start);
        place.setPosition(block.position() + issue.start + issue.length, QTextCursor::KeepAnchor);

        auto menu = std::make_unique<QMenu>(&editor);
        menu->setObjectName(u"puSpelling"_s);
        // A repeated word is not misspelled, so it gets no suggestions and therefore neither
        // replacements nor Change All. For other issues the first 8 are kept in the checker's
        // order.
        const QStringList suggestions = issue.kind == SpellChecker::Issue::Kind::Repeated
                                            ? QStringList()
                                            : m_checker.suggestions(word).mid(0, kMenuSuggestions);
        for (const QString& suggestion : suggestions) {
            // Each action holds its own copy of the cursor; the lambda is mutable because
            // inserting changes that copy. insertText() replaces the selected word.
            menu->addAction(suggestion, this, [this, place, word, suggestion]() mutable {
                place.insertText(suggestion);
                m_checker.learn(word, suggestion);
                Q_EMIT refreshRequested();
            });
        }
        if (suggestions.isEmpty())
            menu->addAction(u"(no suggestions)"_s)->setEnabled(false);
        menu->addSeparator();
        // Ignore hands over the cursor and so concerns this one place, while Ignore All and Add
        // hand over the word itself.
        menu->addAction(u"&Ignore"_s, this, [this, place] { m_checker.ignorePlace(place); });
        menu->addAction(u"Ignore &All"_s, this, [this, word] { m_checker.ignoreAll(word); });
        menu->addAction(u"A&dd"_s, this, [this, word] {
            if (!m_checker.addWord(word))
                ReportWordNotAdded(m_ui, &m_parentWindow, m_checker);
        });
        if (!suggestions.isEmpty()) {
            QMenu* all = menu->addMenu(u"&Change All"_s);
            // The editor is captured by reference, which holds because the menu is its child and
            // its actions go away with it.
            for (const QString& suggestion : suggestions)
                all->addAction(suggestion, this, [this, &editor, word, suggestion] {
                    changeAll(editor, word, suggestion);
                });
        }
        return menu;
    }
    return nullptr;
}

// Works on the given editor only and asks for one refresh after the whole replacement, not one for
// each occurrence.
void LiveSpelling::changeAll(RichEdit& editor, const QString& word, const QString& replacement) {
    ReplaceEverywhere(editor, m_checker, word, replacement);
    Q_EMIT refreshRequested();
}
