/*
 * Walks the command table once, in row order, and turns each row into a menu, action, toolbar or
 * toolbar widget, filed by control name in hashes that the later calls look up. A row finds its
 * container in those hashes, so the container's row has to come before the rows it holds. Handlers
 * are attached afterwards by connectHandler, which also records them as wired; disableUnwired
 * greys out the rest and so belongs after the last connection. An application-wide event filter
 * gives the table's keys precedence over focused widgets and turns status tips into hintChanged.
 */
#include "shell/CommandSurface.h"

#include "shell/ColorButton.h"
#include "shell/CommandTable.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Outside any namespace, as the resource initialiser must be.
static void initIconResources() {
    // Registers the icons explicitly: when resources sit in a static library, the linker may drop
    // their automatic registration, and the :/icons paths would then find nothing.
    Q_INIT_RESOURCE(icons);
}

namespace {

constexpr int kToolbarHeight = 29;
constexpr int kGlyphSize = 16;

// The nine menus of the menu bar, in their order.
const QStringList& mainMenuNames() {
    // setBusy dereferences the menu found under each of these names without a check, so each must
    // match a menu row of the table.
    static const QStringList names{u"File1"_s,      u"Mode1"_s,  u"Edit1"_s,
                                   u"Search1"_s,    u"View1"_s,  u"Text1"_s,
                                   u"Paragraph1"_s, u"Tools1"_s, u"Help1"_s};
    return names;
}

QIcon glyphFor(const CommandRow& row) {
    const QIcon bundled(u":/icons/"_s + row.name.toString() + u".svg"_s);
    if (row.icon.isEmpty()) {
        return bundled;
    }
    // The theme's icon wins when the desktop theme has one; otherwise the bundled picture named
    // after the control is used.
    return QIcon::fromTheme(row.icon.toString(), bundled);
}

// Box rows carry "text|visible rows|item item ...".
struct BoxSetup {
    QString text;
    int visibleRows = 10;
    QStringList items;
};

// For example, "100%|8|50% 100% 200%" gives the text "100%", 8 visible rows and three items.
// Unless there are exactly three parts, the defaults stay: no text, ten rows, no items. Spaces
// separate the items, so an item cannot contain one.
BoxSetup boxSetup(QStringView initial) {
    const auto parts = initial.split(u'|');
    BoxSetup setup;
    if (parts.size() == 3) {
        setup.text = parts[0].toString();
        setup.visibleRows = parts[1].toInt();
        for (const QStringView item : parts[2].split(u' ', Qt::SkipEmptyParts)) {
            setup.items.append(item.toString());
        }
    }
    return setup;
}

} // namespace

// The window is the QObject parent and therefore deletes this object. The table is built before
// the constructor returns, so the lookups and connectHandler can be used right away.
CommandSurface::CommandSurface(QMainWindow* window)
    : QObject(window)
    , m_window(window) {
    setObjectName(u"CommandSurface"_s);
    initIconResources();
    // Two questions must be answered before the widgets concerned see them: a
    // focused widget is asked whether it wants a key (ShortcutOverride), and a
    // hint travels up from a widget to the window, whose own status bar would
    // take it. Only the application sees both first.
    qApp->installEventFilter(this);
    build();
}

void CommandSurface::build() {
    for (const CommandRow& row : CommandTable::rows()) {
        // There is no default case, so a compiler that checks enum switches can point out a new
        // kind that has no builder.
        switch (row.kind) {
        case CommandKind::Menu:
        case CommandKind::HiddenMenu:
        case CommandKind::Popup:
            addMenu(row);
            break;
        case CommandKind::Submenu:
            addSubmenu(row);
            break;
        case CommandKind::Item:
        case CommandKind::Separator:
            addItem(row);
            break;
        case CommandKind::Toolbar:
            addToolbar(row);
            break;
        case CommandKind::Button:
            addButton(row);
            break;
        case CommandKind::ZoomBox:
        case CommandKind::FontBox:
        case CommandKind::SizeBox:
            addBox(row);
            break;
        case CommandKind::ColourButton:
            addColourButton(row);
            break;
        }
    }
}

void CommandSurface::addMenu(const CommandRow& row) {
    auto* menu = new QMenu(row.caption.toString(), m_window);
    const QString name = row.name.toString();
    menu->setObjectName(name);
    menu->menuAction()->setStatusTip(CommandTable::statusTipOf(row.hint));
    if (row.kind == CommandKind::Menu) {
        // Hidden menus and popups take the same path but stay off the menu bar; the window still
        // owns them.
        m_window->menuBar()->addMenu(menu);
    }
    m_menus.insert(name, menu);
    // The menu's own action is filed too, so that action() and enableFor can reach a menu by its
    // name.
    m_actions.insert(name, menu->menuAction());
}

void CommandSurface::addSubmenu(const CommandRow& row) {
    QMenu* parent = m_menus.value(row.container.toString());
    // The parent may itself be a submenu, as long as its row came earlier.
    Q_ASSERT(parent);
    QMenu* menu = parent->addMenu(row.caption.toString());
    const QString name = row.name.toString();
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setStatusTip(CommandTable::statusTipOf(row.hint));
    m_menus.insert(name, menu);
    m_actions.insert(name, menu->menuAction());
}

void CommandSurface::addItem(const CommandRow& row) {
    const QString containerName = row.container.toString();
    QMenu* menu = m_menus.value(containerName);
    Q_ASSERT(menu);
    // A separator is not filed under a name, so it cannot be looked up, wired or disabled.
    if (row.kind == CommandKind::Separator) {
        menu->addSeparator();
        return;
    }
    QAction* action = menu->addAction(row.caption.toString());
    const QString name = row.name.toString();
    action->setObjectName(name);
    // One shortcut text may bind two sequences, such as Ctrl+Shift+] and Ctrl+Shift+}. Both
    // trigger the action, and the menu shows the first.
    action->setShortcuts(CommandTable::keySequences(row.shortcut));
    action->setStatusTip(CommandTable::statusTipOf(row.hint));
    action->setCheckable(row.has(CommandFlag::Checkable));
    action->setChecked(row.has(CommandFlag::Checked));
    action->setEnabled(!row.has(CommandFlag::Disabled));
    if (row.has(CommandFlag::Radio)) {
        // The key is made from the container, so a menu has a single radio set: radio rows held by
        // View1 would share the group "View1/radio".
        const QString key = containerName + u"/radio"_s;
        QActionGroup* group = m_groups.value(key);
        if (!group) {
            group = new QActionGroup(menu);
            m_groups.insert(key, group);
        }
        group->addAction(action);
    }
    // Keys left out here are not claimed in claimsKey, which is how a focused text box keeps its
    // plain editing keys.
    if (!row.has(CommandFlag::EditKey)) {
        for (const QKeySequence& key : action->shortcuts()) {
            // keySequences makes sequences of one key combination each, so the first element is
            // the whole shortcut. The action is stored with it because claimsKey needs its current
            // enabled state.
            m_claimedKeys.insert(key[0], action);
        }
    }
    if (row.container == u"Invisible") {
        // The menu is never shown; the window carries the shortcuts.
        m_window->addAction(action);
    }
    m_actions.insert(name, action);
}

void CommandSurface::addToolbar(const CommandRow& row) {
    auto* toolbar = new QToolBar(m_window);
    const QString name = row.name.toString();
    toolbar->setObjectName(name);
    toolbar->setFixedHeight(kToolbarHeight);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(kGlyphSize, kGlyphSize));
    // Which toolbars show is a View menu setting; no right-click menu may change it.
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    // The main window's own context menu lists the toggle actions of its toolbars; an invisible
    // one is left out there as well.
    toolbar->toggleViewAction()->setVisible(false);
    if (!m_toolbars.isEmpty()) {
        // The break goes before each toolbar but the first, so that each starts a row of its own.
        m_window->addToolBarBreak(Qt::TopToolBarArea);
    }
    m_window->addToolBar(Qt::TopToolBarArea, toolbar);
    m_toolbars.insert(name, toolbar);
}

void CommandSurface::addButton(const CommandRow& row) {
    const QString containerName = row.container.toString();
    QToolBar* toolbar = m_toolbars.value(containerName);
    Q_ASSERT(toolbar);
    const QString name = row.name.toString();
    auto* button = new QToolButton(toolbar);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // Without a focus policy, a click leaves the keyboard focus where it was, for instance in the
    // text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    auto* action = new QAction(button);
    action->setObjectName(name);
    action->setIcon(glyphFor(row));
    action->setText(CommandTable::toolTipOf(row.hint));
    action->setToolTip(CommandTable::toolTipOf(row.hint));
    action->setStatusTip(CommandTable::statusTipOf(row.hint));
    // A grouped button must be checkable even without the Toggle flag, because a group excludes by
    // checked state.
    action->setCheckable(row.has(CommandFlag::Toggle) || row.group != 0);
    if (row.group != 0) {
        // Group 2 of panFormatTool, say, gets the key "panFormatTool/2". The same number on
        // another toolbar is a separate group, and a number cannot collide with the "/radio" keys
        // of the menus.
        const QString key = containerName + u'/' + QString::number(row.group);
        QActionGroup* group = m_groups.value(key);
        if (!group) {
            // The first row of a group creates it and sets its policy; the Toggle flags of later
            // rows do not change that policy.
            group = new QActionGroup(toolbar);
            // A toggle group may have every button up; a plain group keeps one down.
            group->setExclusionPolicy(row.has(CommandFlag::Toggle)
                                          ? QActionGroup::ExclusionPolicy::ExclusiveOptional
                                          : QActionGroup::ExclusionPolicy::Exclusive);
            m_groups.insert(key, group);
        }
        group->addAction(action);
    }
    // Checked after joining the group, so the group enforces its rule at once: of two rows marked
    // Checked, the later stays down and the earlier comes up.
    action->setChecked(row.has(CommandFlag::Checked));
    action->setEnabled(!row.has(CommandFlag::Disabled));
    // The button takes its icon, tips, enabled and checked state from the action and follows later
    // changes, so other code only has to change the action.
    button->setDefaultAction(action);
    toolbar->addWidget(button);
    m_actions.insert(name, action);
    m_controls.insert(name, button);
}

void CommandSurface::addBox(const CommandRow& row) {
    QToolBar* toolbar = m_toolbars.value(row.container.toString());
    Q_ASSERT(toolbar);
    QComboBox* box = nullptr;
    if (row.kind == CommandKind::FontBox) {
        // The font box fills itself with the installed fonts, so the row's initial text is not
        // read for it.
        auto* fonts = new QFontComboBox(toolbar);
        fonts->setFixedWidth(170);
        box = fonts;
    } else {
        box = new QComboBox(toolbar);
        box->setEditable(true);
        // Typed sizes and zooms are applied, never collected as new items.
        box->setInsertPolicy(QComboBox::NoInsert);
        const BoxSetup setup = boxSetup(row.initial);
        box->addItems(setup.items);
        box->setMaxVisibleItems(setup.visibleRows);
        // A start text that is not among the items gives index -1, meaning no selection; setting
        // the edit text afterwards shows it all the same.
        box->setCurrentIndex(box->findText(setup.text));
        box->setEditText(setup.text);
        box->setFixedWidth(row.kind == CommandKind::ZoomBox ? 62 : 52);
    }
    const QString name = row.name.toString();
    box->setObjectName(name);
    box->setToolTip(CommandTable::toolTipOf(row.hint));
    box->setStatusTip(CommandTable::statusTipOf(row.hint));
    toolbar->addWidget(box);
    // Boxes and colour buttons have no action, so they are filed as controls only. enableFor
    // relies on this to tell them from tool buttons.
    m_controls.insert(name, box);
}

void CommandSurface::addColourButton(const CommandRow& row) {
    QToolBar* toolbar = m_toolbars.value(row.container.toString());
    Q_ASSERT(toolbar);
    auto* button = new ColorButton(toolbar);
    const QString name = row.name.toString();
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGlyph(glyphFor(row));
    // A text that QColor cannot read gives an invalid colour, which the button treats as Default.
    button->setActiveColor(QColor(row.initial.toString()));
    button->setToolTip(CommandTable::toolTipOf(row.hint));
    button->setStatusTip(CommandTable::statusTipOf(row.hint));
    toolbar->addWidget(button);
    m_controls.insert(name, button);
}

// Gives nullptr for a box or colour button as well, since those have a widget but no action.
QAction* CommandSurface::action(CommandName name) const {
    return m_actions.value(name.toString());
}

QMenu* CommandSurface::menu(CommandName name) const {
    return m_menus.value(name.toString());
}

QToolBar* CommandSurface::toolbar(CommandName name) const {
    return m_toolbars.value(name.toString());
}

QWidget* CommandSurface::control(CommandName name) const {
    return m_controls.value(name.toString());
}

bool CommandSurface::isWired(QStringView handler) const {
    return m_wired.contains(handler.toString());
}

bool CommandSurface::connectHandler(CommandName handler, std::function<void()> slot) {
    // The wrapper drops the control's name, so both overloads share one path for connecting,
    // enabling and recording.
    return connectHandler(handler, [slot = std::move(slot)](const QString&) { slot(); });
}

// Goes through the whole table rather than stopping at the first match, because a menu item and
// its tool button can share one handler and both must be connected.
bool CommandSurface::connectHandler(CommandName handlerName,
                                    std::function<void(const QString&)> slot) {
    const QStringView handler = handlerName.view();
    bool found = false;
    for (const CommandRow& row : CommandTable::rows()) {
        if (row.handler != handler) {
            continue;
        }
        found = true;
        const QString name = row.name.toString();
        // Each connection keeps its own copy of the slot and of the control's name, so nothing
        // refers back to this call once it returns.
        const auto raise = [slot, name] { slot(name); };
        switch (row.kind) {
        case CommandKind::Item:
        case CommandKind::Button:
            // triggered comes from use of the command, not from setChecked, so code may refresh
            // check marks without running the handler.
            connect(m_actions.value(name), &QAction::triggered, this, raise);
            break;
        case CommandKind::ZoomBox:
        case CommandKind::FontBox:
        case CommandKind::SizeBox: {
            auto* box = qobject_cast<QComboBox*>(m_controls.value(name));
            // activated reports a choice by the user, even of the item already current, and stays
            // silent when code sets the index.
            connect(box, &QComboBox::activated, this, raise);
            // Enter on a text that is one of the items already counts as a
            // choice; any other typed text is raised here, once.
            if (QLineEdit* edit = box->lineEdit()) {
                connect(edit, &QLineEdit::returnPressed, this, [box, raise] {
                    // With items 50% and 100%, typing 115% finds -1 and raises here, while typing
                    // 100% is left to activated; raising both would run the handler twice.
                    if (box->findText(box->currentText()) < 0) {
                        raise();
                    }
                });
            }
            break;
        }
        case CommandKind::ColourButton: {
            auto* button = qobject_cast<ColorButton*>(m_controls.value(name));
            // Face and palette raise the same handler. A picked colour is already active by then,
            // so the slot can read activeColor in both cases.
            connect(button, &ColorButton::faceClicked, this, raise);
            connect(button, &ColorButton::colorPicked, this, raise);
            break;
        }
        default:
            break;
        }
        // This also brings back a control that an earlier disableUnwired had turned off.
        enableFor(row, !row.has(CommandFlag::Disabled));
    }
    if (found) {
        m_wired.insert(handler.toString());
    } else {
        qWarning("CommandSurface: no control raises the handler %s",
                 qPrintable(handler.toString()));
    }
    return found;
}

void CommandSurface::disableUnwired() {
    for (const CommandRow& row : CommandTable::rows()) {
        // Rows without a handler, such as menus that merely open, are left as they are.
        if (!row.handler.isEmpty() && !m_wired.contains(row.handler.toString())) {
            enableFor(row, false);
        }
    }
}

void CommandSurface::enableFor(const CommandRow& row, bool enabled) {
    const QString name = row.name.toString();
    // A tool button is filed both as control and as action. It must be switched through its
    // action, which the button follows; boxes and colour buttons are switched directly.
    if (QWidget* widget = m_controls.value(name); widget && !m_actions.contains(name)) {
        widget->setEnabled(enabled);
    } else if (QAction* action = m_actions.value(name)) {
        action->setEnabled(enabled);
    }
}

void CommandSurface::setControlEnabled(CommandName name, bool enabled) {
    const CommandRow* row = CommandTable::find(name.view());
    if (!row) {
        return;
    }
    // A submenu runs nothing itself and follows what is asked; a command
    // stays off until its handler is there.
    const bool runsNothing = row->handler.isEmpty();
    // Asking to enable a command with an unconnected handler thus passes false, while a request to
    // disable passes through unchanged.
    enableFor(*row, enabled && (runsNothing || m_wired.contains(row->handler.toString())));
}

void CommandSurface::setBusy(bool busy) {
    // A disabled menu also silences the shortcuts of its items, so a long run
    // cannot be started a second time from the keyboard.
    for (const QString& name : mainMenuNames()) {
        m_menus.value(name)->menuAction()->setEnabled(!busy);
    }
    for (QToolBar* toolbar : std::as_const(m_toolbars)) {
        // Disabling the toolbar disables the widgets on it without losing their own settings, so a
        // button that was off before the run is still off afterwards.
        toolbar->setEnabled(!busy);
    }
}

bool CommandSurface::isOurs(QObject* receiver) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget) {
        return false;
    }
    // Menus are windows of their own; their hints stop at them.
    auto* menu = qobject_cast<QMenu*>(widget);
    // The pointer is compared as well as the name, so a menu from elsewhere that happens to bear a
    // table name is not taken for ours here.
    if (menu && m_menus.value(menu->objectName()) == menu) {
        return true;
    }
    // The window's dialogs, and the popups of those, have no status bar of
    // their own: their hints show in the one the writer knows.
    for (const QWidget* window = widget->window(); window != nullptr;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        // Climbs from window to parent window. A popup of a dialog leads to the dialog and then to
        // the main window, giving true; a window without a parent ends the climb with false.
        if (window == m_window) {
            return true;
        }
    }
    return false;
}

bool CommandSurface::claimsKey(QObject* receiver, const QKeyEvent& key) const {
    auto* widget = qobject_cast<QWidget*>(receiver);
    // Keys pressed in a dialog stay with that dialog, because its window is not the main window.
    if (!widget || widget->window() != m_window) {
        return false;
    }
    const QAction* action = m_claimedKeys.value(key.keyCombination());
    // A disabled command gives its key back: while the action for Ctrl+Y is off, a focused text
    // box may use that key itself.
    return action && action->isEnabled();
}

bool CommandSurface::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Swallowing the question leaves the key to the shortcut.
        return claimsKey(watched, *static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::StatusTip && isOurs(watched)) {
        Q_EMIT hintChanged(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // Other events, and hints from widgets that are not ours, carry on to their receiver.
    return QObject::eventFilter(watched, event);
}
