#include "recent/RecentFavourites.h"

#include "core/RecentList.h"
#include "documents/DocumentFiles.h"
#include "documents/Workspace.h"
#include "recent/TRecentFav.h"
#include "shell/CommandSurface.h"
#include "shell/Shell.h"

using namespace Qt::StringLiterals;

RecentFavourites::RecentFavourites(const Services& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_dialog(new TRecentFav(services.userSettings, services.ui, &services.shell.parentWindow())) {
    setObjectName(u"RecentFavourites"_s);
    connect(m_dialog, &TRecentFav::recentCleared, this,
            [this] { m_services.documents.recentFiles().clear(); });
}

void RecentFavourites::wireCommands() {
    m_services.commands.connectHandler(u"miFavClick", [this] { miFavClick(); });
    m_services.commands.connectHandler(u"miAddToFavClick", [this] { miAddToFavClick(); });
}

void RecentFavourites::miFavClick() {
    RecentList& favourites = m_services.documents.favouriteFiles();
    m_dialog->fill(m_services.documents.recentFiles().items(), favourites.items());
    const bool open = m_dialog->exec() == QDialog::Accepted;
    // Removing and clearing favourites stand even when the dialog is
    // cancelled: the writer did them on purpose, one step at a time.
    favourites.replaceAll(m_dialog->favourites());
    if (!open)
        return;
    const QStringList chosen = m_dialog->selectedRecent() + m_dialog->selectedFavourites();
    for (const QString& path : chosen)
        m_services.documents.OpenFile(path);
}

void RecentFavourites::miAddToFavClick() {
    const Workspace& workspace = m_services.workspace;
    m_services.documents.favouriteFiles().add(
        workspace.slot(workspace.currentSlot()).document->fileName());
}
