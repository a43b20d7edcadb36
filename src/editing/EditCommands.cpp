/*
 * Carries out the editing, view and quote commands on the documents of the workspace. wireCommands
 * ties command names to the handlers, which fetch the current editor anew on each call, so a
 * change of document needs no notice here. Commands that change text or selection mostly end in
 * refresh, which brings menus and buttons up to date. Zoom travels from the zoom box or a menu
 * item to the workspace, while word wrap travels both ways between its check and the documents.
 * The references taken at construction must outlive this object.
 */
#include "editing/EditCommands.h"

#include "core/Clock.h"
#include "documents/FileMessages.h"
#include "documents/OpenDialogState.h"
#include "documents/Workspace.h"
#include "editing/CharacterReplacement.h"
#include "editing/CommandState.h"
#include "editing/QuoteConversion.h"
#include "richedit/CurrentWord.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"
#include "shell/ZoomBoxRule.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Stands in when the box holds no usable number for the first document, and when the box is left
// blank.
constexpr int kDefaultZoom = 100;

// What the open dialog offers before any Open command has set its own list.
const QString kFirstRunFilter =
    u"Rich Text Format (.rtf)|*.rtf|Plain Text (.txt)|*.txt|All Files (*.*)|*.*"_s;

} // namespace

EditCommands::EditCommands(const Targets& targets, UiServices& ui, const Clock& clock,
                           QObject* parent)
    : QObject(parent)
    , m_workspace(targets.workspace)
    , m_commands(targets.commands)
    , m_commandState(targets.commandState)
    , m_shell(targets.shell)
    , m_openDialog(targets.openDialog)
    , m_ui(ui)
    , m_clock(clock) {
    setObjectName(u"EditCommands"_s);
    m_zoomBox = qobject_cast<QComboBox*>(m_commands.control(u"cbZoom"));
    if (m_zoomBox != nullptr)
        new ZoomBoxRule(
            *m_zoomBox, [this] { cbZoomClick(); }, [this] { cbZoomExit(); }, this);
    // Slots created before this connection get neither the wrap check's state nor the starting
    // zoom, so this object has to exist before the first document is opened.
    connect(&m_workspace, &Workspace::slotCreated, this, &EditCommands::followWrapCheck);
}

// The strings are lookup keys and must match the names the commands are known by. The lambdas hold
// this, so the object must live as long as a command can still be chosen.
void EditCommands::wireCommands() {
    m_commands.connectHandler(u"miUndoClick", [this] { miUndoClick(); });
    m_commands.connectHandler(u"miRedoClick", [this] { miRedoClick(); });
    m_commands.connectHandler(u"miCutClick", [this] { miCutClick(); });
    m_commands.connectHandler(u"miCopyClick", [this] { miCopyClick(); });
    m_commands.connectHandler(u"miPasteClick", [this] { miPasteClick(); });
    m_commands.connectHandler(u"miSelectAllClick", [this] { miSelectAllClick(); });
    m_commands.connectHandler(u"miUpperCaseClick", [this] { miUpperCaseClick(); });
    m_commands.connectHandler(u"miLowerCaseClick", [this] { miLowerCaseClick(); });
    m_commands.connectHandler(u"miDateClick", [this] { miDateClick(); });
    m_commands.connectHandler(u"miInsertDocClick", [this] { miInsertDocClick(); });
    m_commands.connectHandler(u"miWordWrapClick", [this] { miWordWrapClick(); });
    m_commands.connectHandler(u"miRefreshClick", [this] { miRefreshClick(); });
    m_commands.connectHandler(u"cbZoomClick", [this] { cbZoomClick(); });
    // The one handler that needs to know which item was chosen: it receives the item's name and
    // reads the percentage from that item's text.
    m_commands.connectHandler(u"miChangeZoom", [this](const QString& item) { miChangeZoom(item); });
    m_commands.connectHandler(u"miQuotesCurlyClick", [this] { miQuotesCurlyClick(); });
    m_commands.connectHandler(u"miQuotesStraightClick", [this] { miQuotesStraightClick(); });
}

void EditCommands::refresh() {
    m_commandState.RefreshCommandState();
}

// The focused editor ------------------------------------------------------------

bool EditCommands::padHasFocus() const {
    const RichEdit* pad = m_workspace.currentPad();
    return pad != nullptr && pad->hasFocus();
}

// With the focus in neither text, for example in the zoom box, the main editor is the answer. It
// can be null when no document is open.
RichEdit* EditCommands::focusedEditor() const {
    return padHasFocus() ? m_workspace.currentPad() : m_workspace.currentEditor();
}

// The pointer names a QTextEdit member, and the operations passed here are not virtual, so a
// RichEdit function of the same name would not be called in its place.
void EditCommands::onFocusedEditor(void (QTextEdit::*operation)()) {
    if (RichEdit* editor = focusedEditor())
        (editor->*operation)();
    refresh();
}

void EditCommands::miUndoClick() {
    onFocusedEditor(&QTextEdit::undo);
}

void EditCommands::miRedoClick() {
    onFocusedEditor(&QTextEdit::redo);
}

void EditCommands::miSelectAllClick() {
    onFocusedEditor(&QTextEdit::selectAll);
}

// The editors' own clipboard operations: a Pad, like a plain-text document,
// copies and pastes text without formatting.
void EditCommands::miCutClick() {
    onFocusedEditor(&QTextEdit::cut);
}

void EditCommands::miCopyClick() {
    onFocusedEditor(&QTextEdit::copy);
}

void EditCommands::miPasteClick() {
    onFocusedEditor(&QTextEdit::paste);
}

// Change case and Insert Date ----------------------------------------------------

void EditCommands::miUpperCaseClick() {
    changeCase(LetterCase::Upper);
}

void EditCommands::miLowerCaseClick() {
    changeCase(LetterCase::Lower);
}

void EditCommands::changeCase(LetterCase target) {
    RichEdit* editor = m_workspace.currentEditor();
    if (editor == nullptr)
        return;
    // The selection is noted before SelectCurrentWord can widen it. With the caret at 7 in "one
    // small", start is 7 and length 0; the word then runs from 4 to 9, its letters change, and the
    // caret goes back to 7 with nothing selected.
    const int start = editor->selStart();
    const int length = editor->selLength();
    if (length == 0 && !SelectCurrentWord(*editor, true))
        return;
    // Read again because selecting the word may have moved the start; caseChanges counts its
    // positions from here, 4 in the example above.
    const int from = editor->selStart();
    // Only the letters that change are exchanged, each keeping its own
    // format, so a bold word inside the selection stays bold.
    replaceCharacters(*editor, caseChanges(editor->selText(), from, target));
    editor->setSelection(start, length);
    refresh();
}

void EditCommands::miDateClick() {
    RichEdit* target = nullptr;
    if (RichEdit* editor = m_workspace.currentEditor(); editor != nullptr && editor->hasFocus())
        target = editor;
    else if (padHasFocus())
        target = m_workspace.currentPad();
    // Unlike the clipboard commands there is no fallback to the main editor: with the focus
    // elsewhere no date is inserted.
    if (target == nullptr)
        return;
    // Replaces the selection if there is one. The format follows the clock's locale, not the
    // system's directly.
    target->setSelText(m_clock.locale().toString(m_clock.now().date(), QLocale::ShortFormat));
}

// Insert File ----------------------------------------------------------------------

void EditCommands::miInsertDocClick() {
    RichEdit* editor = m_workspace.currentEditor();
    if (editor == nullptr)
        return;
    OpenDialogState& dialog = m_openDialog;
    UiServices::FileDialogRequest request;
    request.caption = u"Insert File"_s;
    request.filter = dialog.filter().isEmpty() ? kFirstRunFilter : dialog.filter();
    request.fileName = dialog.fileName();
    request.filterIndex = dialog.filterIndex();
    const UiServices::FileDialogResult result =
        m_ui.openFileDialog(&m_shell.parentWindow(), request);
    // No file chosen leaves the dialog state as it was, and so does a path that does not exist,
    // checked next.
    if (result.fileNames.isEmpty())
        return;
    const QString path = result.fileNames.first();
    const QFileInfo info(path);
    if (!info.exists())
        return;
    // Stored before the file is read, so the dialog opens on this file next time even if reading
    // it fails.
    dialog.setFileName(path);
    dialog.setFilterIndex(result.filterIndex);
    // A folder, pipe or device is no document; reading refuses them.
    try {
        // Only RichEditError is turned into a message; any other exception passes on to the
        // caller.
        editor->insertFile(path);
    } catch (const RichEditError& error) {
        showCantOpen(m_ui, &m_shell.parentWindow(), error.message());
    }
    refresh();
}

// Word wrap and refresh ----------------------------------------------------------

void EditCommands::setScrollBarsForWrap(RichEdit& editor) const {
    // Wrapped lines fit the width and need no bar; unwrapped ones may run past it. The editor's
    // own wrap is read, so setWordWrap has to come before this call.
    editor.setHorizontalScrollBarPolicy(editor.wordWrap() ? Qt::ScrollBarAlwaysOff
                                                          : Qt::ScrollBarAlwaysOn);
}

void EditCommands::miWordWrapClick() {
    RichEdit* editor = m_workspace.currentEditor();
    QAction* check = m_commands.action(u"miWordWrap");
    // Without a document the flipped check simply stays, and the next document created takes its
    // state from it.
    if (editor == nullptr || check == nullptr)
        return;
    // The check has flipped already; the document takes its new state, so
    // the check and the document never tell different stories.
    editor->setWordWrap(check->isChecked());
    setScrollBarsForWrap(*editor);
    applyZoomToAll();
}

void EditCommands::followWrapCheck(int index) {
    RichEdit* editor = m_workspace.slot(index).editor;
    if (const QAction* check = m_commands.action(u"miWordWrap"))
        editor->setWordWrap(check->isChecked());
    setScrollBarsForWrap(*editor);
    // The box's text comes back from the last run before the first document
    // exists; from then on every document shows the box's zoom.
    if (!m_zoomTaken) {
        // Set once and not cleared here, so documents created later do not push half-typed text
        // from the box into the workspace's zoom.
        m_zoomTaken = true;
        const int zoom = zoomFromBox().value_or(kDefaultZoom);
        m_zoomBox->setCurrentText(QString::number(zoom));
        m_workspace.setZoomPercent(zoom);
    }
}

void EditCommands::showWrapOf(const QWidget* sheet) {
    // findChild searches the whole tree under the sheet, not just its direct children. A null
    // sheet or one without an editor leaves the check alone.
    const RichEdit* editor = sheet != nullptr ? sheet->findChild<RichEdit*>() : nullptr;
    QAction* check = m_commands.action(u"miWordWrap");
    if (editor != nullptr && check != nullptr)
        check->setChecked(editor->wordWrap());
}

void EditCommands::miRefreshClick() {
    // A QTextEdit draws its text on the viewport, and repaint does so at once, where update would
    // wait for the event loop.
    if (RichEdit* editor = m_workspace.currentEditor())
        editor->viewport()->repaint();
    refresh();
}

// Zoom ----------------------------------------------------------------------------

std::optional<int> EditCommands::zoomFromBox() const {
    // An empty result means the text gives no usable zoom; cbZoomClick answers that with a
    // message, followWrapCheck with the default.
    return ZoomBoxRule::zoomOf(m_zoomBox->currentText(), MinZoom, MaxZoom);
}

void EditCommands::applyZoomToAll() {
    for (int index = 0; index < m_workspace.slotCount(); ++index)
        m_workspace.applyZoom(index);
}

void EditCommands::cbZoomClick() {
    const std::optional<int> zoom = zoomFromBox();
    if (!zoom) {
        m_ui.messageBox(&m_shell.parentWindow(), u"Error"_s,
                        u"'%1' is not a valid whole number."_s.arg(m_zoomBox->currentText()),
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
        // The text stays in the box to be corrected, and the workspace keeps the zoom it had.
        return;
    }
    // Writes the number back as plain digits, so that the box shows exactly the zoom being set.
    m_zoomBox->setCurrentText(QString::number(*zoom));
    m_workspace.setZoomPercent(*zoom);
}

void EditCommands::cbZoomExit() {
    // A blank box becomes 100 before cbZoomClick reads it, so leaving it blank brings no error
    // message. Other unusable text still does.
    if (m_zoomBox->currentText().trimmed().isEmpty())
        m_zoomBox->setCurrentText(QString::number(kDefaultZoom));
    cbZoomClick();
}

void EditCommands::miChangeZoom(const QString& item) {
    const QAction* action = m_commands.action(CommandName::fromRuntime(item));
    if (action == nullptr)
        return;
    bool ok = false;
    // Menu text may carry a mnemonic mark: "&150" becomes "150" and gives 150. Text with anything
    // else in it, such as "150%", fails to convert and nothing changes.
    const int zoom = QString(action->text()).remove(u'&').toInt(&ok);
    if (!ok)
        return;
    m_zoomBox->setCurrentText(QString::number(zoom));
    m_workspace.setZoomPercent(zoom);
    // Gives the keyboard back to the text, so the writer can go on typing.
    if (RichEdit* editor = m_workspace.currentEditor())
        editor->setFocus(Qt::OtherFocusReason);
}

// Quote conversion ------------------------------------------------------------------

void EditCommands::miQuotesCurlyClick() {
    convertQuotes(true);
}

void EditCommands::miQuotesStraightClick() {
    convertQuotes(false);
}

void EditCommands::convertQuotes(bool toCurly) {
    RichEdit* editor = m_workspace.currentEditor();
    if (editor == nullptr)
        return;
    const QString question =
        toCurly ? u"Are you sure you want to replace all\nstraight quotes with curly quotes?"_s
                : u"Are you sure you want to replace all\ncurly quotes with straight quotes?"_s;
    if (m_ui.messageBox(&m_shell.parentWindow(), u"Confirm"_s, question,
                        UiServices::Icon::Information,
                        UiServices::Buttons::YesNo) != UiServices::Answer::Yes)
        return;

    // Taken before the conversion and put back after it, because selecting the last quote can
    // scroll the view.
    const QPoint scroll = editor->scrollPos();
    {
        // Spans both the conversion and the new selection, and ends before the scroll position is
        // restored.
        const FrozenDrawing frozen(*editor);
        // Declared outside the busy block because it is used after that block has ended.
        std::optional<int> last;
        {
            m_shell.SetBusy(true);
            const WaitCursor wait;
            // Clears the busy state on leaving the block, also when the conversion throws. Locals
            // are destroyed in reverse order, so this runs before the wait cursor goes.
            const auto idle = qScopeGuard([this] { m_shell.SetBusy(false); });
            last = QuoteConversion::convert(*editor,
                                            toCurly ? QuoteConversion::Direction::StraightToCurly
                                                    : QuoteConversion::Direction::CurlyToStraight);
        }
        // Selects the one character at the position convert returned; with no position, no new
        // selection is made here.
        if (last)
            editor->setSelection(*last, 1);
    }
    editor->setScrollPos(scroll);
    refresh();
    m_shell.FlashMessage(u"Quotes converted"_s);
}
