#pragma once

#include <QWidget>

class CommandSurface;
class DocumentFiles;
class FilesTab;
class QSplitter;
class QTabWidget;
class RecentList;
class SettingsStore;
class UiServices;

// The side panel (panSide) beside the document tabs, in the splitter splSide
// that the main window lays out: its four tabs Files, List, Ins. and Pad,
// showing and hiding it (F6), moving it to the other edge and its width. The
// splitter's handle always lies between the panel and the documents, on
// whichever side the panel is, and goes away with the panel.
//
// The List, Ins. and Pad tabs are filled by their subsystems through
// setTabContent().
class SidePanel : public QWidget {
    Q_OBJECT
    // Kept between runs with the main window's stored properties.
    Q_PROPERTY(bool Visible READ isShown WRITE setShown)
    Q_PROPERTY(int Width READ panelWidth WRITE setPanelWidth)
    Q_PROPERTY(QString Align READ align WRITE setAlign)
    Q_PROPERTY(QString ActivePage READ activePage WRITE setActivePage)

public:
    enum class Tab { Files, List, Insert, Pad };
    static constexpr int MinWidth = 214;
    static constexpr int TabWidth = 52;

    // Puts the panel into splSide at the right of what the splitter holds.
    SidePanel(QSplitter* splSide, CommandSurface& commands, UiServices& ui,
              DocumentFiles& documents, RecentList& favourites);

    void wireCommands();
    // The folder tree's folder, "DirBoxPath"; a stored folder that is gone
    // leaves the tree as it is.
    void readSettings(const SettingsStore& settings);
    void writeSettings(SettingsStore& settings) const;

    void ShowSidePanel();
    void HideSidePanel();
    bool isShown() const { return !isHidden(); }
    void setShown(bool shown);
    bool isAtLeft() const;

    Tab activeTab() const;
    void setActiveTab(Tab tab);
    // Lays content over the whole of an empty tab; the tab takes ownership.
    void setTabContent(Tab tab, QWidget* content);
    QWidget* tabPage(Tab tab) const;
    QTabWidget* tabs() const { return m_pcSide; }
    FilesTab& filesTab() const { return *m_filesTab; }

    // The width the panel has, or has again when it is shown.
    int panelWidth() const { return m_width; }
    void setPanelWidth(int width);
    // "alLeft" or "alRight".
    QString align() const;
    void setAlign(const QString& align);
    // The object name of the active tab (shFiles, shList, shInsert, shPad).
    QString activePage() const;
    void setActivePage(const QString& page);

    // Handlers.
    void miSidePanelClick();
    void miSidePosClick();
    void splSideMoved();
    void miSidePanelFilesClick();
    void miSidePanelListClick();
    void miSidePanelInsClick();
    void miSidePanelPadClick();

Q_SIGNALS:
    // The panel's width changed; the result list sizes its columns to it.
    void resultColumnsResizeRequested();

private:
    void addTab(const QString& name, const QString& caption, const QIcon& icon);
    void placeAt(bool left);
    void applyWidth();
    void syncCheck();

    QSplitter* m_splSide;
    CommandSurface& m_commands;
    QTabWidget* m_pcSide = nullptr;
    FilesTab* m_filesTab = nullptr;
    int m_width = MinWidth;
};
