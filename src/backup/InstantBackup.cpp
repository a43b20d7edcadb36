#include "backup/InstantBackup.h"

#include "backup/BackupDialog.h"
#include "documents/DocumentFiles.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "richedit/DocumentStreams.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/OptionSettings.h"
#include "shell/OptionValues.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"Cannot Backup"_s;

qint64 sizeOfFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

// The copy of a document in the backup folder, whether or not the folder's
// name ends with a separator.
QString copyPath(const QString& folder, const QString& document) {
    return QDir(folder).filePath(QFileInfo(document).fileName());
}

} // namespace

InstantBackup::InstantBackup(const Services& services, QObject* parent)
    : QObject(parent)
    , m_workspace(services.workspace)
    , m_documents(services.documents)
    , m_commands(services.commands)
    , m_shell(services.shell)
    , m_ui(services.ui)
    , m_options(services.options)
    , m_dialog(new BackupDialog(&services.shell.parentWindow())) {
    setObjectName(u"InstantBackup"_s);
}

void InstantBackup::wireCommands() {
    m_commands.connectHandler(u"miBackupClick", [this] { miBackupClick(); });
}

void InstantBackup::cannotBackup(const QString& text) {
    m_ui.messageBox(&m_shell.parentWindow(), kCaption, text, UiServices::Icon::Warning,
                    UiServices::Buttons::Ok);
}

void InstantBackup::miBackupClick() {
    m_dialog->setFolder(m_options.backupFolder());
    if (m_dialog->exec() != QDialog::Accepted)
        return;
    const QString folder = m_dialog->folder();
    m_options.setBackupFolder(folder);
    // Only the default folder is made on first use. A chosen folder that is
    // not there is on a medium that is not plugged in or not mounted: making
    // it would put the copies on the internal disk instead.
    if (!m_volumeOf(folder) || (!QFileInfo(folder).isDir() && !isDefaultFolder(folder))) {
        cannotBackup(u"Cannot backup - device not found"_s);
        return;
    }
    m_documents.miSaveAllClick();

    // Asked again now: the saves may have taken room on the same volume.
    const std::optional<VolumeSpace> volume = m_volumeOf(folder);
    const qint64 available = volume ? volume->freeBytes - SpareBytes : -1;
    if (bytesToCopy() > available) {
        cannotBackup(u"There is not enough space\nto backup all of your files.\n\nEither you can "
                     "back them up manually\nor clear some space and try again."_s);
        return;
    }

    Copies copies;
    {
        const WaitCursor wait;
        copies = writeCopies(folder);
    }
    Q_EMIT refreshRequested();
    m_workspace.activateSlot(m_workspace.currentSlot());
    if (!copies.failed.isEmpty()) {
        cannotBackup(failureReport(copies));
        return;
    }
    m_shell.FlashMessage(u"Files backed up"_s);
}

bool InstantBackup::isDefaultFolder(const QString& folder) {
    return QDir::cleanPath(QDir::fromNativeSeparators(folder)) ==
           QDir::cleanPath(QDir::fromNativeSeparators(OptionSettings::defaultBackupFolder()));
}

// What was copied and what was not, each file by name, so the writer knows
// which copies in the backup folder are this time's.
QString InstantBackup::failureReport(const Copies& copies) {
    QString text = u"These could not be backed up:\n\n"_s + copies.failed.join(u"\n"_s);
    if (copies.written.isEmpty())
        return text + u"\n\nNo file was backed up."_s;
    return text + u"\n\nThese were backed up:\n\n"_s + copies.written.join(u"\n"_s);
}

qint64 InstantBackup::bytesToCopy() const {
    qint64 needed = 0;
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        const QString& fileName = m_workspace.slot(index).document->fileName();
        if (fileName.isEmpty())
            continue;
        needed += sizeOfFile(fileName) + sizeOfFile(PadNotes::PadFileName(fileName));
    }
    return needed;
}

// Each named document in tab order, then its notes beside the copy when
// there are any; untitled documents have no name to copy under. A Pad is
// tried even when its document could not be copied, and each is reported
// on its own.
InstantBackup::Copies InstantBackup::writeCopies(const QString& folder) {
    Copies copies;
    if (!QDir().mkpath(folder)) {
        copies.failed.append(
            u"%1: the folder cannot be made"_s.arg(QDir::toNativeSeparators(folder)));
        return copies;
    }
    const auto copy = [&copies](const QTextDocument& text, StreamFormat format,
                                const QString& target) {
        try {
            DocumentStreams::writeFile(text, format, target);
            copies.written.append(QDir::toNativeSeparators(target));
        } catch (const RichEditError& error) {
            copies.failed.append(error.message());
        }
    };
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        const DocumentSlot& slot = m_workspace.slot(index);
        if (slot.document->fileName().isEmpty())
            continue;
        const QString target = copyPath(folder, slot.document->fileName());
        copy(*slot.document->text(), slot.document->kind(), target);
        // The Pad is written as its save writes it: plain text.
        if (const QTextDocument* notes = slot.document->notes(); notes && !notes->isEmpty())
            copy(*notes, StreamFormat::Text, PadNotes::PadFileName(target));
    }
    return copies;
}
