/*
 * Wires each new document slot to the Pad's behaviour and keeps the notes file in step with its
 * document. The workspace announces a slot, connectSlot hooks up its editor and Pad, and from then
 * on their focus signals set m_padHasFocus and switch the window's commands. The zoom is stored
 * nowhere but in the text of the zoom box, which is read again whenever a Pad needs it. Loading
 * and saving are static and share one thing, a property on the Pad that LoadPad sets after a
 * failed read and SavePad consults before deleting.
 */
#include "documents/PadNotes.h"

#include "documents/Workspace.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "shell/CommandSurface.h"
#include "shell/FormatCommands.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"
#include "shell/ZoomBoxRule.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Set on a Pad whose companion file exists but could not be read: its notes
// are still on disk, so an empty Pad must not be taken as "notes deleted".
constexpr char kUnreadProperty[] = "padCompanionUnread";

// Used at start, when the box is left empty, and for a Pad drawn while the box holds no usable
// number.
constexpr int kDefaultZoom = 100;

// The formatting commands, which a plain-text document does not offer.
// Commands that work on the main text only, whatever its kind.
constexpr CommandName kMainTextMenus[] = {u"Tools1"};
constexpr CommandName kMainTextControls[] = {
    u"sbCheckAll", u"sbLiveSpell", u"sbDict", u"sbStats", u"miCase", u"miInsertDoc", u"miSpecChar"};

} // namespace

PadNotes::PadNotes(Workspace& workspace, CommandSurface& commands, Shell& shell, UiServices& ui,
                   QStackedWidget* panPad, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_commands(commands)
    , m_shell(shell)
    , m_ui(ui) {
    setObjectName(u"PadNotes"_s);
    // Comes before the connections, because their handlers read m_zoomBox, which is created here.
    buildPadPage(panPad);

    // Slots created before this connection are not wired, so the first document must be made after
    // this object.
    connect(&m_workspace, &Workspace::slotCreated, this, &PadNotes::connectSlot);
    connect(&m_workspace, &Workspace::padZoomRequested, this,
            [this](int index) { applyZoomTo(m_workspace.slot(index).pad); });
    m_commands.connectHandler(u"miJumpClick", [this] { miJumpClick(); });
    if (QMenu* puPad = m_commands.menu(u"puPad"))
        connect(puPad, &QMenu::aboutToShow, this, &PadNotes::puPadPopup);
}

void PadNotes::buildPadPage(QStackedWidget* panPad) {
    m_padPage = new QWidget;
    m_padPage->setObjectName(u"shPad"_s);
    auto* column = new QVBoxLayout(m_padPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    panPad->setParent(m_padPage);
    panPad->setStatusTip(
        u"Type notes here - they are automatically opened and saved with the current file"_s);
    // setParent() hides a widget, so without this the Pads would stay hidden when the page is
    // shown.
    panPad->show();
    column->addWidget(panPad, 1);

    auto* strip = new QWidget(m_padPage);
    strip->setObjectName(u"panPadZoom"_s);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 0, 2, 2);
    auto* label = new QLabel(u"Zoom:"_s, strip);
    label->setObjectName(u"lblPadZoom"_s);
    m_zoomBox = new QComboBox(strip);
    m_zoomBox->setObjectName(u"cbPadZoom"_s);
    m_zoomBox->setEditable(true);
    // A typed percentage is used but not added to the list, which keeps the seven presets.
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    m_zoomBox->addItems({u"80"_s, u"90"_s, u"100"_s, u"125"_s, u"150"_s, u"175"_s, u"200"_s});
    m_zoomBox->setCurrentText(QString::number(kDefaultZoom));
    label->setBuddy(m_zoomBox);
    row->addWidget(label);
    row->addWidget(m_zoomBox);
    row->addStretch(1);
    column->addWidget(strip);

    connect(m_zoomBox, &QComboBox::activated, this, &PadNotes::cbPadZoomClick);
    new ZoomBoxRule(
        *m_zoomBox, [this] { cbPadZoomClick(); }, [this] { cbPadZoomExit(); }, this);
}

QString PadNotes::PadFileName(const QString& documentPath) {
    if (documentPath.isEmpty())
        return QString();
    qsizetype nameStart = 0;
    for (qsizetype i = documentPath.size() - 1; i >= 0; --i) {
        const QChar c = documentPath.at(i);
        if (c == u'\\' || c == u':' || c == u'/') {
            nameStart = i + 1;
            break;
        }
    }
    const qsizetype dot = documentPath.lastIndexOf(u'.');
    // A dot counts only at or after the start of the name. In "C:\v1.2\story" the name starts at 8
    // and the last dot is at 5, so the whole path is kept and the result is
    // "C:\v1.2\story_Pad.txt".
    const qsizetype end = dot >= nameStart ? dot : documentPath.size();
    return documentPath.left(end) + u"_Pad.txt"_s;
}

void PadNotes::LoadPad(RichEdit* pad, const QString& documentPath) {
    const QString companion = PadFileName(documentPath);
    if (companion.isEmpty())
        return;
    const QFileInfo info(companion);
    if (!info.exists())
        return;
    // A folder, pipe or device of that name is no notes file; reading a pipe
    // would wait for a writer forever.
    if (!info.isFile()) {
        pad->setProperty(kUnreadProperty, true);
        return;
    }
    pad->setInputFormat(StreamFormat::Text);
    try {
        pad->loadFromFile(companion);
        // A successful read lifts the mark of an earlier failure, so emptying the notes may delete
        // the file again.
        pad->setProperty(kUnreadProperty, false);
    } catch (const RichEditError&) {
        pad->setProperty(kUnreadProperty, true);
    }
}

// Three outcomes: a Pad with text is written, an empty one has its file removed, and an empty one
// marked as unread leaves the file alone yet still reports success.
bool PadNotes::SavePad(RichEdit* pad, const QString& documentPath) {
    const QString companion = PadFileName(documentPath);
    if (companion.isEmpty())
        return true;
    if (pad->textLength() > 0) {
        pad->setOutputFormat(StreamFormat::Text);
        try {
            pad->saveToFile(companion);
        } catch (const RichEditError&) {
            return false;
        }
        // Reached only after a successful write; a failed one returns above with the Pad still
        // modified.
        pad->setModified(false);
        pad->setProperty(kUnreadProperty, false);
        return true;
    }
    if (pad->property(kUnreadProperty).toBool())
        return true;
    // exists() follows links and is false for a dangling one, so isSymLink() is asked too and such
    // a link is removed as well.
    const QFileInfo info(companion);
    // Only a file is a Pad; a folder of that name is none of ours to remove.
    if ((!info.exists() && !info.isSymLink()) || info.isDir())
        return true;
    return QFile::remove(companion);
}

void PadNotes::connectSlot(int index) {
    const DocumentSlot& slot = m_workspace.slot(index);
    connect(slot.editor, &RichEdit::focusReceived, this, &PadNotes::REEnter);
    connect(slot.pad, &RichEdit::focusReceived, this, &PadNotes::PadEnter);
    connect(slot.pad, &RichEdit::linkClicked, this, &PadNotes::PadURLClick);
    // Every new Pad starts at the box's zoom, also one that is loaded next.
    applyZoomTo(slot.pad);
}

// Asked relative to the window, so the answer does not depend on whether the window itself is
// shown.
bool PadNotes::padPanelVisible() const {
    return m_padPage->isVisibleTo(m_padPage->window());
}

void PadNotes::showPadPanel() {
    Q_EMIT padTabRequested();
}

// With false everything goes off. With true the main-text commands come on, and the formatting
// ones only if the current document is RTF. Each menu named in the two tables must exist, as the
// result of menu() is used unchecked.
void PadNotes::setEditorCommandsEnabled(bool enabled) {
    // A plain-text document's formatting commands stay off: formatting
    // typed into it would be dropped when it is saved.
    const bool formatting = enabled && m_workspace.currentIsRtf();
    for (CommandName name : FormatCommands::kMenus)
        m_commands.menu(name)->menuAction()->setEnabled(formatting);
    for (CommandName name : FormatCommands::kControls)
        m_commands.setControlEnabled(name, formatting);
    for (CommandName name : kMainTextMenus)
        m_commands.menu(name)->menuAction()->setEnabled(enabled);
    for (CommandName name : kMainTextControls)
        m_commands.setControlEnabled(name, enabled);
}

// Focus going to any other control, such as the zoom box, changes neither the flag nor the
// commands.
void PadNotes::PadEnter() {
    m_padHasFocus = true;
    setEditorCommandsEnabled(false);
}

void PadNotes::REEnter() {
    m_padHasFocus = false;
    setEditorCommandsEnabled(true);
}

void PadNotes::miJumpClick() {
    RichEdit* editor = m_workspace.currentEditor();
    RichEdit* pad = m_workspace.currentPad();
    if (editor == nullptr || pad == nullptr)
        return;
    // Only the main editor leads to the Pad; from anywhere else, the zoom box included, the jump
    // goes to the editor. The panel is requested first because a hidden Pad could not take the
    // focus.
    if (editor->hasFocus()) {
        showPadPanel();
        pad->setFocus(Qt::ShortcutFocusReason);
    } else {
        editor->setFocus(Qt::ShortcutFocusReason);
    }
}

void PadNotes::puPadPopup() {
    // The popup's edit commands act on the focused editor.
    if (RichEdit* pad = m_workspace.currentPad())
        pad->setFocus(Qt::PopupFocusReason);
    // Sent after the focus has been moved, so that the refresh is made with the Pad as the target.
    Q_EMIT refreshRequested();
}

void PadNotes::PadURLClick(const QString& link) {
    m_shell.OpenInBrowser(link);
}

std::optional<int> PadNotes::zoomFromBox() const {
    return ZoomBoxRule::zoomOf(m_zoomBox->currentText(), MinZoom, MaxZoom);
}

// Falls back to 100 without a message, since it also runs when a slot is created and the user has
// not touched the box.
void PadNotes::applyZoomTo(RichEdit* pad) const {
    if (pad != nullptr)
        pad->setZoom(zoomFromBox().value_or(kDefaultZoom));
}

void PadNotes::ApplyPadZoom() {
    applyZoomTo(m_workspace.currentPad());
}

void PadNotes::cbPadZoomClick() {
    const std::optional<int> zoom = zoomFromBox();
    // The faulty text stays in the box to be corrected, and the Pad keeps its present zoom.
    if (!zoom) {
        m_ui.messageBox(m_padPage, u"Error"_s,
                        u"'%1' is not a valid whole number."_s.arg(m_zoomBox->currentText()),
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
        return;
    }
    // Writes back the number actually used, so box and Pad agree.
    m_zoomBox->setCurrentText(QString::number(*zoom));
    ApplyPadZoom();
}

void PadNotes::cbPadZoomExit() {
    // An emptied box returns to 100 before it is checked, so leaving it blank does not bring up
    // the error.
    if (m_zoomBox->currentText().trimmed().isEmpty())
        m_zoomBox->setCurrentText(QString::number(kDefaultZoom));
    cbPadZoomClick();
}
