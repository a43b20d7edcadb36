/*
 * Fills two hidden text documents with the same content and opens the Print window on them. The
 * single print takes the current editor's saved form; the multiple print sends each chosen
 * document through a temporary RTF file and appends it to both. The window is made once and works
 * on these very copies, so they are cleared and refilled in place, never replaced. Loading comes
 * before the window is run, and afterwards the focus returns to the current editor.
 */
#include "print/PrintCommands.h"

#include "core/AtomicFile.h"
#include "documents/Workspace.h"
#include "print/JoinedDocument.h"
#include "print/PrintWindow.h"
#include "richedit/DocumentStreams.h"
#include "richedit/NoLayout.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "richedit/rtf/RtfWriter.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// The first open document, in slot order, whose file name is exactly name.
const DocumentSlot* PrintCommands::slotNamed(const QString& name) const {
    for (int index = 0; index < m_services.workspace.slotCount(); ++index) {
        const DocumentSlot& slot = m_services.workspace.slot(index);
        // Capitals count here, unlike in printableNames(). That list keeps the lowest slot's
        // spelling, so an exact match leads back to the slot that gave the name.
        if (QFileInfo(slot.document->fileName()).fileName() == name)
            return &slot;
    }
    return nullptr;
}

void PrintCommands::showError(const QString& message) {
    m_services.ui.messageBox(&m_services.parentWindow, u"Print Multiple Files"_s, message,
                             UiServices::Icon::Warning, UiServices::Buttons::Ok);
}

PrintCommands::PrintCommands(const Services& services, QObject* parent)
    : QObject(parent)
    , m_services(services) {
    // Undo is off because the copies are only filled, never edited by a user. NoLayout takes the
    // place of the layout Qt would otherwise make for each.
    for (QTextDocument* copy : {&m_sourceCopy, &m_printCopy}) {
        copy->setUndoRedoEnabled(false);
        copy->setDocumentLayout(new NoLayout(copy));
    }
}

void PrintCommands::wireCommands() {
    m_services.commands.connectHandler(u"miPrintClick", [this] { miPrintClick(); });
    m_services.commands.connectHandler(u"miPrintMultiClick", [this] { miPrintMultiClick(); });
}

PrintWindow* PrintCommands::printWindow() {
    // Given the copies themselves, as a QTextDocument cannot be copied, so whatever is loaded
    // later is what the window works on. The parent window owns it.
    if (!m_window)
        m_window = new PrintWindow({m_services.ui, m_services.clock, m_services.headerFont,
                                    m_services.userSettings, m_services.programIni, m_sourceCopy,
                                    m_printCopy},
                                   &m_services.parentWindow);
    return m_window;
}

void PrintCommands::LoadPrintCopies() {
    const RichEdit* editor = m_services.workspace.currentEditor();
    // Without a current editor both copies keep what they held.
    if (!editor)
        return;
    // Read back as its file would be: a plain-text document prints in the
    // font new documents take.
    const QByteArray saved = editor->saveToData();
    const QFont font = m_services.workspace.editorFont();
    // The editor is saved once and both copies are filled from the same bytes, so they start out
    // alike.
    for (QTextDocument* copy : {&m_sourceCopy, &m_printCopy}) {
        copy->clear();
        copy->setDefaultFont(font);
        DocumentStreams::fill(*copy, saved, editor->outputFormat(), font);
    }
}

void PrintCommands::miPrintClick() {
    if (!printWindow())
        return;
    {
        // The inner block ends the wait cursor before the window opens.
        const WaitCursor wait;
        LoadPrintCopies();
    }
    const int current = m_services.workspace.currentSlot();
    m_window->setDocumentPath(current >= 0 ? m_services.workspace.slot(current).document->fileName()
                                           : QString());
    showWindow();
}

// Needs m_window, so both commands call printWindow() first. The editor is asked for after run()
// returns, not remembered from before.
void PrintCommands::showWindow() {
    m_window->run();
    if (RichEdit* editor = m_services.workspace.currentEditor())
        editor->setFocus();
}

QStringList PrintCommands::printableNames() const {
    QStringList names;
    for (int index = 0; index < m_services.workspace.slotCount(); ++index) {
        const QString name =
            QFileInfo(m_services.workspace.slot(index).document->fileName()).fileName();
        // Slots holding "Notes.rtf", "draft.txt" and "notes.rtf" give "draft.txt" and "Notes.rtf":
        // the later spelling is dropped, then the rest are sorted.
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

void PrintCommands::miPrintMultiClick() {
    if (!printWindow())
        return;
    // joinDocuments() only appends, so the copies must start empty. They are cleared before the
    // dialog, so cancelling leaves them empty too.
    m_sourceCopy.clear();
    m_printCopy.clear();
    const std::optional<QStringList> chosen = m_services.ui.dualListDialog(
        &m_services.parentWindow, {u"Print Multiple Files"_s,
                                   u"Files Available for Printing:"_s,
                                   u"Files to Print (In This Order):"_s,
                                   printableNames(),
                                   {}});
    if (!chosen)
        return;
    bool joined = false;
    {
        const WaitCursor wait;
        joined = joinDocuments(*chosen);
    }
    if (joined)
        showWindow();
}

// The chosen documents, in the order chosen, into both print copies through
// a work file that holds one document at a time as RTF; each document after
// the first starts a new page. The work file never stays behind; one that
// cannot be written ends the command with the system's reason.
bool PrintCommands::joinDocuments(const QStringList& chosen) {
    const QString document = QDir(m_workFolder).filePath(u"temp.rtf"_s);
    // Runs on every way out, the failed ones included; removing a file that was never written does
    // no harm.
    const auto cleanUp = qScopeGuard([&] { QFile::remove(document); });
    bool first = true;
    for (const QString& name : chosen) {
        const DocumentSlot* slot = slotNamed(name);
        const RichEdit* editor = slot ? slot->editor : nullptr;
        // A name with no open document or editor is skipped while first stays true, so the next
        // one still begins without a page break and gives the window its path.
        if (!editor)
            continue;
        if (first)
            m_window->setDocumentPath(slot->document->fileName());
        QString reason;
        QDir().mkpath(m_workFolder);
        if (!AtomicFile::write(document, RtfWriter::write(*editor->document()), &reason)) {
            showError(u"Cannot write %1: %2"_s.arg(QDir::toNativeSeparators(document), reason));
            return false;
        }
        // The work file is read once for each copy. A failure may leave documents already
        // appended, but the false result keeps the window from opening on them.
        for (QTextDocument* copy : {&m_sourceCopy, &m_printCopy}) {
            const QString error = appendDocument(*copy, document, !first);
            if (!error.isEmpty()) {
                showError(error);
                return false;
            }
        }
        // Changed only after both copies are done, since both need the same page break.
        first = false;
    }
    return true;
}

QString PrintCommands::appendDocument(QTextDocument& copy, const QString& path, bool newPage) {
    QString reason;
    const std::optional<QByteArray> bytes = DocumentStreams::readFile(path, &reason);
    // Returns before copy is touched, so an unreadable file leaves it as it was.
    if (!bytes)
        return reason;
    JoinedDocument::append(copy, *bytes, newPage);
    return {};
}
