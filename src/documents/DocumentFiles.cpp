#include "documents/DocumentFiles.h"

#include "converters/TextConverters.h"
#include "core/AtomicFile.h"
#include "core/DocumentLock.h"
#include "core/RecentList.h"
#include "core/SettingsStore.h"
#include "documents/FileMessages.h"
#include "documents/OpenDialogState.h"
#include "documents/PadNotes.h"
#include "documents/Workspace.h"
#include "richedit/DocumentStreams.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/OptionSettings.h"
#include "shell/OverwriteQuestion.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocale>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

namespace {

const QString kSaveFilter = u"Rich Text Format (*.rtf)|*.rtf|Plain Text (*.txt)|*.txt"_s;
constexpr int kRtfFilterIndex = 1;
constexpr int kTextFilterIndex = 2;

bool isRtfName(const QString& path) {
    return QFileInfo(path).fileName().endsWith(u".rtf"_s, Qt::CaseInsensitive);
}

// Whether the name part holds an extension: a dot after the last folder
// separator.
bool hasExtension(const QString& path) {
    return QFileInfo(path).fileName().contains(u'.');
}

// Whether a slot's text and notes may be written under its name: an untitled
// document has none yet, and a read-only one's belongs to another writer.
bool writesToItsFile(const DocumentSlot& slot) {
    return !slot.document->fileName().isEmpty() && !slot.document->readOnly();
}

QString inUseText(const DocumentLock::Holder& holder) {
    return u"This file is open in Quillstone on %1 by %2 since %3"_s.arg(
        holder.host, holder.user, QLocale().toString(holder.since, QLocale::ShortFormat));
}

} // namespace

DocumentFiles::DocumentFiles(Workspace& workspace, CommandSurface& commands, Shell& shell,
                             UiServices& ui, const SettingsStore& settings,
                             TextConverters& converters, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_commands(commands)
    , m_shell(shell)
    , m_ui(ui)
    , m_settings(settings)
    , m_converters(converters)
    , m_io(converters)
    , m_openDialog(new OpenDialogState(this))
    , m_watcher(new QFileSystemWatcher(this)) {
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DocumentFiles::fileChangedOnDisk);
}

void DocumentFiles::wireCommands() {
    m_commands.connectHandler(u"miNewClick", [this] { miNewClick(); });
    m_commands.connectHandler(u"miNewTextClick", [this] { miNewTextClick(); });
    m_commands.connectHandler(u"miOpenClick", [this] { miOpenClick(); });
    m_commands.connectHandler(u"miSaveClick", [this] { miSaveClick(); });
    m_commands.connectHandler(u"miSaveAsClick", [this] { miSaveAsClick(); });
    m_commands.connectHandler(u"miSaveAllClick", [this] { miSaveAllClick(); });
    m_commands.connectHandler(u"miCloseClick", [this] { miCloseClick(); });
}

void DocumentFiles::miNewClick() {
    m_workspace.newSlot();
}

void DocumentFiles::miNewTextClick() {
    if (!m_workspace.newSlot())
        return;
    setPlainTextFont(m_workspace.currentEditor());
    m_workspace.setKind(m_workspace.currentSlot(), StreamFormat::Text);
    m_workspace.updateFormatControls();
    Q_EMIT refreshRequested();
}

void DocumentFiles::miOpenClick() {
    const QScopedValueRollback waiting(m_waitingForWriter, true);
    // The file types are those of the converters installed now.
    const QString filter = m_converters.BuildConverterFilter(ConverterDirection::Import);
    const QStringList names = m_converters.BuildConverterNames(ConverterDirection::Import);
    UiServices::FileDialogRequest request;
    request.caption = u"Open"_s;
    m_openDialog->setFilter(filter);
    request.filter = filter;
    request.fileName = m_openDialog->fileName();
    request.filterIndex = m_openDialog->filterIndex();
    request.multiple = true;
    const UiServices::FileDialogResult result =
        m_ui.openFileDialog(&m_shell.parentWindow(), request);
    if (result.fileNames.isEmpty())
        return;
    m_openDialog->setFilterIndex(result.filterIndex);
    m_openDialog->setFileName(result.fileNames.last());
    const QString converter = names.value(result.filterIndex - 1);
    const bool foreign = !converter.isEmpty() && !converter.contains(u"Rich Text"_s) &&
                         !converter.contains(u"Plain Text"_s);
    for (const QString& path : result.fileNames) {
        if (foreign)
            ImportWithConverter(path, converter);
        else
            OpenFile(path);
    }
}

void DocumentFiles::OpenStartFile(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    const QString converter =
        extension == u"rtf"_s || extension == u"txt"_s
            ? QString()
            : m_converters.nameForExtension(extension, ConverterDirection::Import);
    if (converter.isEmpty())
        OpenFile(path);
    else
        ImportWithConverter(QFileInfo(path).absoluteFilePath(), converter);
}

void DocumentFiles::ImportWithConverter(const QString& fileName, const QString& converterName) {
    if (!QFileInfo::exists(fileName)) {
        m_ui.messageBox(&m_shell.parentWindow(), u"Cannot find file"_s,
                        u"Cannot find:\n\n"_s + fileName +
                            u"\n\nEither the name is misspelled or the file has been deleted."_s,
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
        return;
    }
    const WaitCursor wait;
    const int index = slotForLoading(true);
    if (index < 0)
        return;
    RichEdit* editor = m_workspace.currentEditor();
    m_converters.ImportForeignFile(fileName, converterName, *editor);
    m_workspace.setKind(index, StreamFormat::Rtf);
    m_workspace.announceCaption();
    finishUnsavedOpen(index);
}

void DocumentFiles::OpenFile(const QString& requested) {
    // A path from the command line may be relative; the document, the recent
    // list and the caption keep it in full.
    const QString path = QFileInfo(requested).absoluteFilePath();
    if (activateSlotOf(path))
        return;
    std::shared_ptr<DocumentLock> lock;
    bool readOnly = false;
    if (!lockForOpening(path, lock, readOnly))
        return;

    const FrozenDrawing frozen(m_shell.parentWindow());
    const WaitCursor wait;
    // On our platforms no other program can lock a file against us: what
    // can stop an open is a file that cannot be read, and the writer is told
    // why before any tab appears.
    QByteArray content;
    try {
        content = RichEdit::readFile(path);
    } catch (const RichEditError& error) {
        showCantOpen(m_ui, &m_shell.parentWindow(), error.message());
        return;
    }
    // A Word or OpenDocument file is not text: shown as such it would be
    // saved over itself as garbage. Its format's converter is missing, or
    // the file is named as some other format.
    if (looksLikeForeignPackage(content)) {
        const QString missing = m_converters.missingConverter(path, ConverterDirection::Import);
        showCantOpen(m_ui, &m_shell.parentWindow(),
                     path + u": "_s +
                         (missing.isEmpty() ? u"it is a Word or OpenDocument file; open it as one"_s
                                            : missing));
        return;
    }
    const int index = slotForLoading(isRtfName(path));
    if (index < 0)
        return;
    RichEdit* editor = m_workspace.currentEditor();
    // Read as RTF, and as plain text when the content is not RTF.
    editor->setInputFormat(StreamFormat::Rtf);
    editor->loadFromData(content);
    PadNotes::LoadPad(m_workspace.currentPad(), path);

    m_workspace.setFileName(index, path);
    m_workspace.setLock(index, std::move(lock));
    if (readOnly)
        m_workspace.setReadOnly(index, true);
    knowOnDisk(index, DiskState::of(path, content));
    m_shell.setCaptionFile(path);
    setKindByName(path, false);
    editor->setModified(false);
    m_workspace.setModifiedMarker(index, false);
    m_recentFiles.add(path);

    m_workspace.updateFormatControls();
    Q_EMIT refreshRequested();
    editor->setFocus();
    closeUntouchedStartDocument(index);
}

// The untitled document the program starts with gives way to the first
// file opened, unless anything has been typed into it, text or notes.
void DocumentFiles::closeUntouchedStartDocument(int opened) {
    if (m_workspace.slotCount() != 2 || opened != 1)
        return;
    const DocumentSlot& first = m_workspace.slot(0);
    if (first.document->fileName().isEmpty() && !first.document->isModified() &&
        !first.pad->modified()) {
        m_workspace.activateSlot(0);
        m_workspace.closeSlot();
    }
}

// A new slot, current, ready for text to be loaded; -1 when the workspace
// is full.
int DocumentFiles::slotForLoading(bool rtf) {
    if (!m_workspace.createSlotControls())
        return -1;
    const int index = m_workspace.currentSlot();
    // The editor takes its tab's size and the zoom before the text comes in,
    // so the text is laid out once, as it is shown, and not again for each.
    m_workspace.activateSlot(index);
    m_workspace.applyZoom(index);
    // Plain text takes its font as it is read: the text carries the editor's
    // font from then on, and a font set afterwards would reach only the
    // empty editor.
    if (!rtf)
        setPlainTextFont(m_workspace.currentEditor());
    return index;
}

void DocumentFiles::OpenRecovered(const QString& path, const QByteArray& content, bool rtf,
                                  const QString& padText) {
    const int index = slotForLoading(rtf);
    if (index < 0)
        return;
    RichEdit* editor = m_workspace.currentEditor();
    m_workspace.setKind(index, rtf ? StreamFormat::Rtf : StreamFormat::Text);
    editor->loadFromData(content);
    RichEdit* pad = m_workspace.currentPad();
    m_workspace.setFileName(index, path);
    if (!path.isEmpty()) {
        PadNotes::LoadPad(pad, path);
        lockRecovered(index, path);
    }
    m_workspace.announceCaption();
    // Only notes that differ from the companion file count as unsaved.
    if (pad->toPlainText() != padText) {
        pad->selectAll();
        pad->setSelText(padText);
    }
    finishUnsavedOpen(index);
}

// A document opened with work the file on disk lacks: it is modified from
// the start, so nothing in it can be closed away without the question.
void DocumentFiles::finishUnsavedOpen(int index) {
    RichEdit* editor = m_workspace.slot(index).editor;
    editor->setModified(true);
    m_workspace.setModifiedMarker(index, true);
    setSaveEnabled(true);
    m_workspace.updateFormatControls();
    Q_EMIT refreshRequested();
    editor->setFocus();
    closeUntouchedStartDocument(index);
}

bool DocumentFiles::activateSlotOf(const QString& path) {
    const FrozenDrawing frozen(m_shell.parentWindow());
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        if (m_workspace.slot(index).document->fileName() == path) {
            m_workspace.activateSlot(index);
            m_shell.setCaptionFile(path);
            return true;
        }
    }
    return false;
}

// Recovered work is never dropped for a question: a file another writer has
// open meanwhile comes back read-only, so that its Save goes through Save As
// and neither writer's work is lost.
void DocumentFiles::lockRecovered(int index, const QString& path) {
    auto lock = std::make_shared<DocumentLock>(path);
    const DocumentLock::Outcome outcome = lock->tryLock();
    if (outcome == DocumentLock::Outcome::HeldElsewhere)
        m_workspace.setReadOnly(index, true);
    if (outcome == DocumentLock::Outcome::Taken)
        m_workspace.setLock(index, std::move(lock));
}

bool DocumentFiles::lockForOpening(const QString& path, std::shared_ptr<DocumentLock>& lock,
                                   bool& readOnly) {
    readOnly = false;
    lock = std::make_shared<DocumentLock>(path);
    switch (lock->tryLock()) {
    case DocumentLock::Outcome::Taken:
        return true;
    case DocumentLock::Outcome::HeldElsewhere:
        break;
    case DocumentLock::Outcome::HeldHere:
    case DocumentLock::Outcome::NotPossible:
        // Held here under another spelling of the path, or a folder where no
        // lock can be written: the file opens as it always did.
        lock.reset();
        return true;
    }
    const DocumentLock::Holder holder = lock->holder();
    lock.reset();
    // The autosave must not stack its dialogs on the question.
    const QScopedValueRollback waiting(m_waitingForWriter, true);
    const UiServices::Answer answer =
        m_ui.messageBox(&m_shell.parentWindow(), u"File In Use"_s, inUseText(holder),
                        UiServices::Icon::Warning, UiServices::Buttons::ReadOnlyAnywayCancel);
    readOnly = answer == UiServices::Answer::Yes;
    return answer == UiServices::Answer::Yes || answer == UiServices::Answer::No;
}

bool DocumentFiles::lockForNewName(int index, const QString& path,
                                   std::shared_ptr<DocumentLock>& lock) {
    const DocumentSlot& renamed = m_workspace.slot(index);
    // Saved under its own name, a document keeps what it holds: the writer
    // who chose Open Anyway saves over the file with Save as well.
    if (path == renamed.document->fileName() && !renamed.document->readOnly()) {
        lock = renamed.document->lock();
        return true;
    }
    for (int other = 0; other < m_workspace.slotCount(); ++other) {
        const DocumentSlot& holder = m_workspace.slot(other);
        if (holder.document->fileName() == path && holder.document->lock()) {
            lock = holder.document->lock();
            return true;
        }
    }
    lock = std::make_shared<DocumentLock>(path);
    const DocumentLock::Outcome outcome = lock->tryLock();
    if (outcome == DocumentLock::Outcome::HeldElsewhere) {
        // Whichever of the two writers saved last would wipe out the other's work.
        m_ui.messageBox(&m_shell.parentWindow(), u"File In Use"_s,
                        inUseText(lock->holder()) + u"\n\nPlease save it under another name."_s,
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
        lock.reset();
        return false;
    }
    if (outcome != DocumentLock::Outcome::Taken)
        lock.reset();
    return true;
}

bool DocumentFiles::SaveCurrent() {
    const DocumentSlot slot = m_workspace.slot(m_workspace.currentSlot());
    if (!slot.document->isModified() && !slot.pad->modified())
        return true;
    if (!writesToItsFile(slot))
        return miSaveAsClick();
    if (changedByAnother(slot)) {
        switch (askAboutChangedFile(slot.document->fileName(),
                                    UiServices::Buttons::OverwriteSaveAsCancel)) {
        case UiServices::Answer::Yes:
            break;
        case UiServices::Answer::No:
            return miSaveAsClick();
        default:
            return false;
        }
    }
    const bool saved = writeCurrentToItsFile();
    if (!saved)
        showCantSave();
    return saved;
}

bool DocumentFiles::SaveCurrentQuietly() {
    const DocumentSlot slot = m_workspace.slot(m_workspace.currentSlot());
    if (!slot.document->isModified() && !slot.pad->modified())
        return true;
    // Another program's version is never written over unasked.
    return writesToItsFile(slot) && !changedByAnother(slot) && writeCurrentToItsFile();
}

bool DocumentFiles::changedByAnother(const DocumentSlot& slot) const {
    return slot.document->onDisk() &&
           slot.document->onDisk()->changedOnDisk(slot.document->fileName());
}

UiServices::Answer DocumentFiles::askAboutChangedFile(const QString& path,
                                                      UiServices::Buttons buttons) {
    const QString shown = QDir::toNativeSeparators(path);
    const QString text =
        buttons == UiServices::Buttons::OverwriteSaveAsCancel
            ? u"%1\n\nhas been changed by another program since it was opened or saved "
              "here.\n\nDo you want to overwrite it with the text in this window, or save "
              "this text under another name?"_s.arg(shown)
            : u"%1\n\nhas been changed by another program.\n\nDo you want to load the new "
              "version? The changes made here since it was saved would be lost."_s.arg(shown);
    return m_ui.messageBox(&m_shell.parentWindow(), u"File Changed"_s, text,
                           UiServices::Icon::Warning, buttons);
}

// The file the editor holds is watched from the moment it reads or writes
// it; what it held then is what another program's change is told from.
void DocumentFiles::knowOnDisk(int index, std::optional<DiskState> state) {
    m_workspace.setDiskState(index, std::move(state));
    const QString& path = m_workspace.slot(index).document->fileName();
    if (!path.isEmpty() && !m_watcher->files().contains(path))
        m_watcher->addPath(path);
}

// An unmodified document takes the new version at once, and says so; a
// modified one asks first, once for each new version. Other programs often
// replace a file rather than write it, so the path is watched again.
void DocumentFiles::fileChangedOnDisk(const QString& path) {
    if (QFileInfo::exists(path) && !m_watcher->files().contains(path))
        m_watcher->addPath(path);
    // A question of this class is open: the next save compares anyway.
    if (m_waitingForWriter)
        return;
    // The file is read once, for the comparison and the new version alike.
    // One that is gone or cannot be read is written anew by the next save.
    QString reason;
    const std::optional<QByteArray> content = DocumentStreams::readFile(path, &reason);
    if (!content)
        return;
    const DiskState now = DiskState::of(path, *content);
    const QScopedValueRollback waiting(m_waitingForWriter, true);
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        const DocumentSlot& slot = m_workspace.slot(index);
        if (slot.document->fileName() != path || !slot.document->onDisk() ||
            slot.document->onDisk()->hash == now.hash || m_declinedVersions.value(path) == now.hash)
            continue;
        const bool modified = slot.document->isModified() || slot.pad->modified();
        if (modified &&
            askAboutChangedFile(path, UiServices::Buttons::YesNo) != UiServices::Answer::Yes) {
            m_declinedVersions.insert(path, now.hash);
            continue;
        }
        reloadFromDisk(index, *content, now);
        if (!modified)
            m_shell.FlashMessage(QFileInfo(path).fileName() +
                                 u" was changed by another program and has been reloaded"_s);
    }
}

void DocumentFiles::reloadFromDisk(int index, const QByteArray& content, const DiskState& state) {
    const QString path = m_workspace.slot(index).document->fileName();
    const int remembered = m_workspace.currentSlot();
    m_workspace.activateSlot(index);
    RichEdit* editor = m_workspace.currentEditor();
    // Read as RTF when it is RTF, whatever its kind, as opening reads it.
    editor->setInputFormat(StreamFormat::Rtf);
    editor->loadFromData(content);
    m_workspace.setKind(index, m_workspace.slot(index).document->kind());
    PadNotes::LoadPad(m_workspace.currentPad(), path);
    editor->setModified(false);
    m_workspace.currentPad()->setModified(false);
    m_workspace.setModifiedMarker(index, false);
    knowOnDisk(index, state);
    m_declinedVersions.remove(path);
    m_workspace.activateSlot(remembered);
    Q_EMIT refreshRequested();
}

bool DocumentFiles::writeCurrentToItsFile() {
    const DocumentSlot slot = m_workspace.slot(m_workspace.currentSlot());
    bool saved = false;
    {
        const WaitCursor wait;
        saved = writeCurrent(slot.document->fileName()) && savePadOfCurrent();
        if (saved)
            m_workspace.setModifiedMarker(m_workspace.currentSlot(), false);
    }
    Q_EMIT refreshRequested();
    return saved;
}

void DocumentFiles::miSaveClick() {
    SaveCurrent();
}

bool DocumentFiles::miSaveAsClick() {
    const QScopedValueRollback waiting(m_waitingForWriter, true);
    const int index = m_workspace.currentSlot();
    RichEdit* editor = m_workspace.currentEditor();
    const bool rtf = m_workspace.slot(index).document->kind() == StreamFormat::Rtf;

    UiServices::FileDialogRequest request;
    request.caption = u"Save As"_s;
    request.filter = kSaveFilter;
    request.fileName = m_workspace.slot(index).document->fileName();
    request.filterIndex = rtf ? kRtfFilterIndex : kTextFilterIndex;
    const UiServices::FileDialogResult result =
        m_ui.saveFileDialog(&m_shell.parentWindow(), request);
    if (result.fileNames.isEmpty())
        return false;
    QString path = result.fileNames.first();
    // A name typed without extension takes the one of the chosen file type.
    if (!hasExtension(path))
        path += result.filterIndex == kTextFilterIndex ? u".txt"_s : u".rtf"_s;

    std::shared_ptr<DocumentLock> lock;
    if (!lockForNewName(index, path, lock))
        return false;
    if (!mayOverwrite(m_ui, &m_shell.parentWindow(), path))
        return false;

    bool saved = false;
    {
        const WaitCursor wait;
        // The lock and the writer's rights follow the name, written or not.
        m_workspace.setLock(index, std::move(lock));
        if (m_workspace.slot(index).document->readOnly())
            m_workspace.setReadOnly(index, false);
        m_workspace.setFileName(index, path);
        setKindByName(path, true);
        saved = writeCurrent(path) && savePadOfCurrent();
        if (saved)
            m_workspace.setModifiedMarker(index, false);
        else
            showCantSave();
        m_recentFiles.add(path);
        m_shell.setCaptionFile(path);
        if (editor->hasFocus())
            m_workspace.updateFormatControls();
    }
    Q_EMIT refreshRequested();
    return saved;
}

bool DocumentFiles::miSaveAllClick() {
    const QScopedValueRollback waiting(m_waitingForWriter, true);
    const WaitCursor wait;
    const FrozenDrawing frozen(m_shell.parentWindow());
    const int remembered = m_workspace.currentSlot();
    bool allSaved = true;
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        m_workspace.activateSlot(index);
        if (m_workspace.slot(index).document->isModified())
            allSaved = SaveCurrent() && allSaved;
        // Save As may have named the document just now.
        const DocumentSlot slot = m_workspace.slot(index);
        // An untitled document's notes have nowhere to go until it is saved,
        // nor do those of a read-only one.
        if (slot.pad->modified() && writesToItsFile(slot)) {
            if (savePadOfCurrent()) {
                m_workspace.setModifiedMarker(index, slot.document->isModified());
            } else {
                showCantSave();
                allSaved = false;
            }
        }
        allSaved = allSaved && !slot.document->isModified();
    }
    m_workspace.activateSlot(remembered);
    return allSaved;
}

void DocumentFiles::miCloseClick() {
    const QScopedValueRollback waiting(m_waitingForWriter, true);
    bool cancelled = false;
    const bool mayGo = askAboutCurrent(cancelled);
    // The notes are kept whatever the answer, unless they cannot be written,
    // when the document stays open rather than lose them.
    const DocumentSlot slot = m_workspace.slot(m_workspace.currentSlot());
    bool padKept = true;
    if (slot.pad->modified() && writesToItsFile(slot)) {
        padKept = savePadOfCurrent();
        if (!padKept)
            showCantSave();
    }
    if (!mayGo || cancelled || !padKept)
        return;
    m_workspace.closeSlot();
}

bool DocumentFiles::needsQuestion(int index) const {
    const DocumentSlot& slot = m_workspace.slot(index);
    return slot.document->isModified() || (!writesToItsFile(slot) && slot.pad->modified());
}

bool DocumentFiles::askAboutCurrent(bool& cancelled) {
    cancelled = false;
    if (!needsQuestion(m_workspace.currentSlot()))
        return true;
    const UiServices::Answer answer =
        m_ui.messageBox(&m_shell.parentWindow(), u"File Not Saved"_s,
                        u"The current file has not been saved.\n\nDo you want to save it?"_s,
                        UiServices::Icon::Warning, UiServices::Buttons::YesNoCancel);
    switch (answer) {
    case UiServices::Answer::Yes:
        return SaveCurrent();
    case UiServices::Answer::No:
        return true;
    default:
        cancelled = true;
        return false;
    }
}

bool DocumentFiles::mayCloseAll() {
    const QScopedValueRollback waiting(m_waitingForWriter, true);
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        const DocumentSlot& slot = m_workspace.slot(index);
        if (slot.pad->modified() && writesToItsFile(slot) &&
            !PadNotes::SavePad(slot.pad, slot.document->fileName())) {
            m_workspace.activateSlot(index);
            showCantSave();
            return false;
        }
        if (!needsQuestion(index))
            continue;
        m_workspace.activateSlot(index);
        bool cancelled = false;
        if (!askAboutCurrent(cancelled))
            return false;
    }
    return true;
}

bool DocumentFiles::savePadOfCurrent() {
    const DocumentSlot& slot = m_workspace.slot(m_workspace.currentSlot());
    if (!PadNotes::SavePad(slot.pad, slot.document->fileName()))
        return false;
    slot.pad->setModified(false);
    return true;
}

bool DocumentFiles::writeCurrent(const QString& path) {
    RichEdit* editor = m_workspace.currentEditor();
    // A name of a format a converter writes (Word, OpenDocument, Final
    // Draft, Fountain, web pages) is written in that format, and with no
    // converter for it on this machine not at all: never as RTF or text the
    // name would misrepresent. The reason goes to showCantSave.
    if (const QString missing = m_io.cannotWrite(path); !missing.isEmpty()) {
        m_unverifiedSave = u"Cannot save %1: %2."_s.arg(path, missing);
        return false;
    }
    keepBackupCopyOf(path);
    const Document& current = *m_workspace.slot(m_workspace.currentSlot()).document;
    if (const std::optional<DocumentIo::WriteFailure> failure =
            m_io.write(*current.text(), current.kind(), path)) {
        if (failure->unverified)
            m_unverifiedSave = failure->message;
        return false;
    }
    knowOnDisk(m_workspace.currentSlot(), DiskState::of(path));
    m_declinedVersions.remove(path);
    editor->setModified(false);
    setSaveEnabled(false);
    return true;
}

void DocumentFiles::keepBackupCopyOf(const QString& path) const {
    if (!OptionSettings::storedKeepBackupCopy(m_settings) || !QFileInfo(path).isFile())
        return;
    // The save goes on without it: a copy that cannot be made must never
    // stand in the way of saving the writer's text.
    QFile original(path);
    if (original.open(QIODevice::ReadOnly))
        AtomicFile::write(path + u".bak"_s, original.readAll());
}

void DocumentFiles::setKindByName(const QString& path, bool saving) const {
    const int index = m_workspace.currentSlot();
    // A file opened is formatted when its name says RTF; one saved also
    // when its format is one a converter writes (see kindForName).
    const StreamFormat kind = saving
                                  ? m_io.kindForName(path, m_workspace.slot(index).document->kind())
                              : isRtfName(path) ? StreamFormat::Rtf
                                                : StreamFormat::Text;
    m_workspace.setKind(index, kind);
}

void DocumentFiles::setPlainTextFont(RichEdit* editor) const {
    editor->setFont(OptionSettings::storedTxtFont(m_settings));
}

void DocumentFiles::setSaveEnabled(bool enabled) {
    m_commands.setControlEnabled(u"miSave", enabled);
    m_commands.setControlEnabled(u"sbSave", enabled);
}

void DocumentFiles::timAutosaveTimer() {
    // The timer keeps firing while a dialog of these commands waits for the
    // writer, an autosave's own Save As included. Saving then would stack
    // another dialog on it, or switch documents under the question; the next
    // tick saves instead.
    if (m_waitingForWriter)
        return;
    const QScopedValueRollback waiting(m_waitingForWriter, true);
    const FrozenDrawing frozen(m_shell.parentWindow());
    const int remembered = m_workspace.currentSlot();
    QStringList unsaved;
    for (int index = 0; index < m_workspace.slotCount(); ++index) {
        const DocumentSlot& slot = m_workspace.slot(index);
        if (!writesToItsFile(slot) || (!slot.document->isModified() && !slot.pad->modified()))
            continue;
        m_workspace.activateSlot(index);
        if (!SaveCurrentQuietly())
            unsaved.append(QFileInfo(slot.document->fileName()).fileName());
    }
    m_workspace.activateSlot(remembered);
    if (unsaved.isEmpty())
        m_shell.FlashMessage(u"Automatically saved files"_s);
    else
        m_shell.FlashMessage(u"Could not save automatically: "_s + unsaved.join(u", "_s));
}

// A save refused because the file would not read back as the document says
// so, and where: the disk is not to blame then, and the place lets the writer
// work around it.
void DocumentFiles::showCantSave() {
    if (const QString unverified = std::exchange(m_unverifiedSave, QString());
        !unverified.isEmpty()) {
        m_ui.messageBox(&m_shell.parentWindow(), u"Can't save file"_s,
                        unverified + u"\n\nThe file on disk is as it was."_s,
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
        return;
    }
    m_ui.messageBox(&m_shell.parentWindow(), u"Can't save file"_s,
                    u"Can't save file. Possible reasons for this are:\n\nThe disk has been "
                    "removed from the drive\nThe disk is write-protected\nThe file's properties "
                    "have been set to \"read only\""_s,
                    UiServices::Icon::Warning, UiServices::Buttons::Ok);
}
