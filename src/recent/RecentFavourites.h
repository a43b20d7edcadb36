#pragma once

#include <QObject>

class CommandSurface;
class DocumentFiles;
class SettingsStore;
class Shell;
class TRecentFav;
class UiServices;
class Workspace;

// The recent and favourite files: Add to Favourites, and the Recent /
// Favourites command, which shows both lists in one dialog and opens what
// the writer picked there. The lists themselves belong to DocumentFiles,
// which adds every path it opens or saves as to the recent files; the main
// window keeps both in the user's settings from one run to the next.
class RecentFavourites : public QObject {
    Q_OBJECT

public:
    struct Services {
        DocumentFiles& documents;
        Workspace& workspace;
        CommandSurface& commands;
        UiServices& ui;
        Shell& shell;
        // The user's settings, where the dialog keeps its place.
        SettingsStore& userSettings;
    };

    explicit RecentFavourites(const Services& services, QObject* parent = nullptr);

    void wireCommands();
    // Made once, shown again and again.
    TRecentFav& dialog() const { return *m_dialog; }

    // Shows the dialog on copies of both lists. On Open the selected recent
    // files open, top to bottom, then the selected favourites; the
    // favourites become what the dialog shows, Open or Cancel alike.
    void miFavClick();
    // Puts the current document at the top of the favourites; an untitled
    // one has nothing to add.
    void miAddToFavClick();

private:
    Services m_services;
    TRecentFav* m_dialog;
};
