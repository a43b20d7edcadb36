#include "app/WindowLayout.h"

#include "core/SettingsStore.h"
#include "shell/CommandSurface.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

const QString kToolbarsSetting = u"Toolbars"_s;

CommandName itemOf(WindowLayout::Toolbars layout) {
    switch (layout) {
    case WindowLayout::Toolbars::MainOnly:
        return u"miMainToolOnly";
    case WindowLayout::Toolbars::FormatOnly:
        return u"miFormatToolOnly";
    case WindowLayout::Toolbars::BothStacked:
        return u"miBothToolStack";
    case WindowLayout::Toolbars::BothOneLine:
        return u"miBothToolOne";
    case WindowLayout::Toolbars::None:
        break;
    }
    return u"miNoTool";
}

} // namespace

WindowLayout::WindowLayout(QMainWindow& window, CommandSurface& commands, QWidget* panStatus)
    : QObject(&window)
    , m_window(window)
    , m_commands(commands)
    , m_panStatus(panStatus)
    , m_mainTool(commands.toolbar(u"panMainTool"))
    , m_formatTool(commands.toolbar(u"panFormatTool")) {
    setObjectName(u"WindowLayout"_s);
}

void WindowLayout::wireCommands() {
    m_commands.connectHandler(u"miMainToolOnlyClick", [this] { miMainToolOnlyClick(); });
    m_commands.connectHandler(u"miFormatToolOnlyClick", [this] { miFormatToolOnlyClick(); });
    m_commands.connectHandler(u"miBothToolStackClick", [this] { miBothToolStackClick(); });
    m_commands.connectHandler(u"miBothToolOneClick", [this] { miBothToolOneClick(); });
    m_commands.connectHandler(u"miNoToolClick", [this] { miNoToolClick(); });
    m_commands.connectHandler(u"miStatusBarClick", [this] { miStatusBarClick(); });
}

void WindowLayout::applyToolbarsCode(int code) {
    switch (code) {
    case 1:
        miMainToolOnlyClick();
        break;
    case 2:
        miFormatToolOnlyClick();
        break;
    case 4:
        miBothToolOneClick();
        break;
    case 5:
        miNoToolClick();
        break;
    default:
        miBothToolStackClick();
        break;
    }
}

void WindowLayout::readSettings(const SettingsStore& settings) {
    if (settings.contains({}, kToolbarsSetting))
        applyToolbarsCode(settings.readInteger({}, kToolbarsSetting, 3));
}

void WindowLayout::writeSettings(SettingsStore& settings) const {
    settings.writeInteger({}, kToolbarsSetting, static_cast<int>(m_toolbars));
}

void WindowLayout::miMainToolOnlyClick() {
    stack(true);
    m_mainTool->show();
    m_formatTool->hide();
    setToolbars(Toolbars::MainOnly);
}

void WindowLayout::miFormatToolOnlyClick() {
    stack(true);
    m_mainTool->hide();
    m_formatTool->show();
    setToolbars(Toolbars::FormatOnly);
}

void WindowLayout::miBothToolStackClick() {
    stack(true);
    m_mainTool->show();
    m_formatTool->show();
    setToolbars(Toolbars::BothStacked);
}

void WindowLayout::miBothToolOneClick() {
    stack(false);
    m_mainTool->show();
    m_formatTool->show();
    setToolbars(Toolbars::BothOneLine);
}

void WindowLayout::miNoToolClick() {
    m_mainTool->hide();
    m_formatTool->hide();
    setToolbars(Toolbars::None);
}

void WindowLayout::stack(bool stacked) {
    // On one line the main toolbar keeps a fixed width and the format
    // toolbar takes the rest of the row.
    if (stacked) {
        m_mainTool->setMinimumWidth(0);
        m_mainTool->setMaximumWidth(QWIDGETSIZE_MAX);
        if (!m_window.toolBarBreak(m_formatTool))
            m_window.insertToolBarBreak(m_formatTool);
    } else {
        m_mainTool->setFixedWidth(MainToolbarOneLineWidth);
        if (m_window.toolBarBreak(m_formatTool))
            m_window.removeToolBarBreak(m_formatTool);
    }
}

void WindowLayout::setToolbars(Toolbars layout) {
    m_toolbars = layout;
    if (QAction* item = m_commands.action(itemOf(layout)))
        item->setChecked(true);
}

void WindowLayout::miStatusBarClick() {
    m_panStatus->setVisible(m_panStatus->isHidden());
    if (QAction* item = m_commands.action(u"miStatusBar"))
        item->setChecked(!m_panStatus->isHidden());
}
