#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringView>
#include <span>

// The whole command surface of the main window as data: menus, popups, toolbars,
// their items, shortcuts, hints and initial states. CommandSurface builds the
// widgets and actions from these rows; nothing else spells a caption or a hint.

enum class CommandKind : quint8 {
    Menu,       // a top-level menu of the menu bar
    HiddenMenu, // a menu that is never shown; its items work through their shortcuts
    Popup,      // a context menu
    Submenu,    // an item that opens a submenu; the submenu's rows name it as container
    Item,       // a menu or popup item
    Separator,
    Toolbar,     // a toolbar panel
    Button,      // a flat tool button
    ZoomBox,     // the editable zoom percentage box
    FontBox,     // the font name box
    SizeBox,     // the editable font size box
    ColourButton // a colour drop-down button
};

namespace CommandFlag {
enum : quint8 {
    Checked = 0x01,   // checked (or down) at start
    Radio = 0x02,     // one of the exclusive radio items of its menu
    Disabled = 0x04,  // disabled at start, whatever is wired
    Toggle = 0x08,    // a tool button that stays down until pressed again
    Checkable = 0x10, // a menu item that carries a check mark
    EditKey = 0x20,   // a focused text box keeps this key for its own editing
};
}

struct CommandRow {
    CommandKind kind = {};
    QStringView container =
        {};                    // the menu, submenu, popup or toolbar holding it; empty at top level
    QStringView name = {};     // the control name, also its objectName
    QStringView caption = {};  // "&" marks the accelerator
    QStringView shortcut = {}; // e.g. "Ctrl+Shift+S", "Ctrl+VK_OEM_4"; see keySequences()
    QStringView hint = {};     // "tooltip|status text", or the status text alone
    QStringView handler = {};  // the command it raises; twins of one command share it
    quint8 flags = 0;
    quint8 group = 0;      // tool buttons of one toolbar and group exclude each other
    QStringView icon = {}; // theme icon name; the bundled fallback is :/icons/<name>.svg
    // Boxes: "text|visible rows|item item ..."; colour buttons: the colour at start.
    QStringView initial = {};

    bool has(quint8 flag) const { return (flags & flag) != 0; }
};

namespace CommandTable {

std::span<const CommandRow> rows();

// The row of a control, or nullptr.
const CommandRow* find(QStringView name);

// The key sequences a shortcut text binds. Punctuation keys are named by their
// Windows virtual key (VK_OEM_1 ...) and mean the key at that place on a US
// keyboard. With Shift, a key whose shifted character differs also gets a second
// sequence with that character, because some platforms report Ctrl+Shift+] as
// Ctrl+Shift+}. An empty text gives no sequence; an unknown key name gives none.
QList<QKeySequence> keySequences(QStringView shortcut);

// The tooltip is the part of a hint before "|"; the status text the part after
// it, or the whole hint when it has no bar.
QString toolTipOf(QStringView hint);
QString statusTipOf(QStringView hint);

} // namespace CommandTable
