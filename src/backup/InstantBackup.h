#pragma once

#include "core/VolumeSpace.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QString>

class BackupDialog;
class CommandSurface;
class DocumentFiles;
class OptionValues;
class Shell;
class UiServices;
class Workspace;

// Instant Backup: saves every open document, then writes a copy of each
// named one, in its own format, and of its notes into one backup folder.
// The folder is asked for each time and kept with the options.
//
// Copies replace earlier copies of the same name through a temporary file,
// so a copy that fails leaves the older one whole.
class InstantBackup : public QObject {
    Q_OBJECT

public:
    // The room on the volume a folder lies on; tests hand in a volume of
    // their own making.
    using VolumeQuery = std::function<std::optional<VolumeSpace>(const QString& folder)>;
    // Room kept free beyond the copies.
    static constexpr qint64 SpareBytes = 10000;

    struct Services {
        Workspace& workspace;
        DocumentFiles& documents;
        CommandSurface& commands;
        Shell& shell;
        UiServices& ui;
        // The backup folder is kept with the options between runs.
        OptionValues& options;
    };

    InstantBackup(const Services& services, QObject* parent);

    void wireCommands();

    // The system's volumes unless a test brings its own.
    void setVolumeQuery(VolumeQuery volumeOf) { m_volumeOf = std::move(volumeOf); }
    BackupDialog& dialog() const { return *m_dialog; }

    void miBackupClick();

Q_SIGNALS:
    void refreshRequested();

private:
    qint64 bytesToCopy() const;
    // The copies written, and those that could not be, each with its reason.
    struct Copies {
        QStringList written;
        QStringList failed;
    };
    Copies writeCopies(const QString& folder);
    static bool isDefaultFolder(const QString& folder);
    static QString failureReport(const Copies& copies);
    void cannotBackup(const QString& text);

    Workspace& m_workspace;
    DocumentFiles& m_documents;
    CommandSurface& m_commands;
    Shell& m_shell;
    UiServices& m_ui;
    VolumeQuery m_volumeOf = &VolumeSpace::of;
    OptionValues& m_options;
    BackupDialog* m_dialog;
};
