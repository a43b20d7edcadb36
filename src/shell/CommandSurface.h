#pragma once

#include "shell/CommandName.h"

#include <functional>
#include <QHash>
#include <QKeyCombination>
#include <QObject>
#include <QSet>
#include <QString>

class QAction;
class QActionGroup;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;
struct CommandRow;

// Builds the main window's menus, popups, toolbars and shortcuts from the command
// table and connects each control to the handler its row names. Every action,
// menu and widget carries its control name as objectName.
//
// The table's keys win over a focused widget's own use of them (a text box
// would take Ctrl+Y as Redo and Ctrl+K as "delete to end of line"), except the
// plain editing keys, which a focused text box keeps.
//
// Check items follow Qt: when a handler runs, the mark of a check item has
// already flipped and a radio item is already the checked one of its group.
class CommandSurface : public QObject {
    Q_OBJECT

public:
    explicit CommandSurface(QMainWindow* window);

    // The action of a menu item, popup item or tool button (also the menu action
    // of a submenu); nullptr for unknown names.
    QAction* action(CommandName name) const;
    // A top-level menu (File1 ... Help1), the Invisible menu, a popup (pu...) or
    // a submenu (miCase ...).
    QMenu* menu(CommandName name) const;
    // panMainTool or panFormatTool.
    QToolBar* toolbar(CommandName name) const;
    // The widget of a tool button, box or colour button on a toolbar.
    QWidget* control(CommandName name) const;

    // Connects every control whose row names this handler and enables it,
    // unless its row starts disabled (the command-state refresh enables those).
    // Call it once per handler. Returns false when no row names the handler.
    bool connectHandler(CommandName handler, std::function<void()> slot);
    // The same for handlers shared by several items that need to know which one
    // was used (the zoom items); the slot gets the control's name.
    bool connectHandler(CommandName handler, std::function<void(const QString&)> slot);
    // Whether some connectHandler took this handler.
    bool isWired(QStringView handler) const;

    // Disables every control whose handler was never connected, so a command of
    // a subsystem that is not built yet is visible but cannot be used.
    void disableUnwired();

    // Enables or disables one control of the table; a control whose handler
    // was never connected stays disabled whatever is asked. A submenu, which
    // has no handler, is enabled as asked.
    void setControlEnabled(CommandName name, bool enabled);

    // While busy the nine menus (with their shortcuts) and both toolbars are
    // disabled; the hidden menu's shortcuts keep working.
    void setBusy(bool busy);

Q_SIGNALS:
    // The long hint of what is under the mouse or highlighted in a menu; empty
    // when the pointer leaves it.
    void hintChanged(const QString& statusText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void addMenu(const CommandRow& row);
    void addSubmenu(const CommandRow& row);
    void addItem(const CommandRow& row);
    void addToolbar(const CommandRow& row);
    void addButton(const CommandRow& row);
    void addBox(const CommandRow& row);
    void addColourButton(const CommandRow& row);
    QWidget* container(QStringView name) const;
    void enableFor(const CommandRow& row, bool enabled);
    bool isOurs(QObject* receiver) const;
    bool claimsKey(QObject* receiver, const QKeyEvent& key) const;

    QMainWindow* m_window;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QToolBar*> m_toolbars;
    QHash<QString, QWidget*> m_controls;
    QHash<QString, QActionGroup*> m_groups;
    QHash<QKeyCombination, QAction*> m_claimedKeys;
    QSet<QString> m_wired;
};
