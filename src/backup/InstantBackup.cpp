#include "backup/InstantBackup.h"

#include "backup/BackupDialog.h"
#include "documents/DocumentFiles.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/OptionValues.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <QDir>
#include <QFileInfo>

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
    m_commands.connectHandler(u"miBackupClick"_s, [this] { miBackupClick(); });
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
    if (!m_volumeOf(folder)) {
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

    QStringList failures;
    {
        const WaitCursor wait;
        failures = writeCopies(folder);
    }
    Q_EMIT refreshRequested();
    m_workspace.activateSlot(m_workspace.currentSlot());
    if (!failures.isEmpty()) {
        cannotBackup(u"Some copies could not be written:\n\n"_s + failures.join(u"\n"_s) +
                     u"\n\nThe other files were backed up."_s);
        return;
    }
    m_shell.FlashMessage(u"Files backed up"_s);
}

qint64 InstantBackup::bytesToCopy() const {
    qint64 needed = 0;
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        const QString& fileName = m_workspace.slot(index).fileName;
        if (fileName.isEmpty())
            continue;
        needed += sizeOfFile(fileName) + sizeOfFile(PadNotes::PadFileName(fileName));
    }
    return needed;
}

// Each named document in tab order, then its notes beside the copy when
// there are any; untitled documents have no name to copy under. Returns
// what could not be written, each with the reason.
QStringList InstantBackup::writeCopies(const QString& folder) {
    if (!QDir().mkpath(folder))
        return {u"%1: the folder cannot be made"_s.arg(QDir::toNativeSeparators(folder))};
    QStringList failures;
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        const DocumentSlot& slot = m_workspace.slot(index);
        if (slot.fileName.isEmpty())
            continue;
        const QString target = copyPath(folder, slot.fileName);
        try {
            slot.editor->saveToFile(target);
            if (slot.pad->textLength() > 0) {
                // The Pad is written as its save writes it: plain text.
                slot.pad->setOutputFormat(StreamFormat::Text);
                slot.pad->saveToFile(PadNotes::PadFileName(target));
            }
        } catch (const RichEditError& error) {
            failures.append(error.message());
        }
    }
    return failures;
}
