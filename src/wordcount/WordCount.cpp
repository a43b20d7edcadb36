#include "wordcount/WordCount.h"

#include "documents/Workspace.h"
#include "richedit/DocumentStreams.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfReader.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"Word Count"_s;
const QString kFinished = u"Finished counting words"_s;

} // namespace

WordCount::WordCount(Workspace& workspace, CommandSurface& commands, Shell& shell, UiServices& ui,
                     SelectedFiles selectedFiles, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_commands(commands)
    , m_shell(shell)
    , m_ui(ui)
    , m_selectedFiles(std::move(selectedFiles)) {}

void WordCount::wireCommands() {
    m_commands.connectHandler(u"miWordCountClick", [this] { miWordCountClick(); });
    m_commands.connectHandler(u"miWordCountAllClick", [this] { miWordCountAllClick(); });
    m_commands.connectHandler(u"piWordCountFilesClick", [this] { piWordCountFilesClick(); });
}

int WordCount::CountWords(const RichEdit& editor, const WordCounter::Progress& progress) {
    if (editor.selLength() > 0)
        return WordCounter::CountWords(editor.selText(), progress);
    return CountWords(*editor.document(), progress);
}

int WordCount::CountWords(const QTextDocument& document, const WordCounter::Progress& progress) {
    return WordCounter::CountWords(document.toRawText(), progress);
}

std::optional<int> WordCount::CountFileWords(const QString& path, QString* error) {
    const std::optional<QByteArray> data = DocumentStreams::readFile(path, error);
    if (!data)
        return std::nullopt;
    if (!RtfReader::isRtf(*data))
        return WordCounter::CountWords(PlainTextCodec::decode(*data));
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    RtfReader::read(*data, cursor);
    return CountWords(document);
}

void WordCount::miWordCountClick() {
    // The count concerns the main editor even when the Pad has the focus.
    QPointer<RichEdit> editor = m_workspace.currentEditor();
    if (!editor)
        return;
    const bool selection = editor->selLength() > 0;
    int words = 0;
    {
        const BusyRun busy(m_shell, BusyRun::Progress::Shown);
        m_ui.processPendingEvents();
        if (editor)
            words = CountWords(*editor, progressOver(0, 1));
    }
    showCount(selection ? u"There are %1 words in the currently selected text"_s.arg(words)
                        : u"There are %1 words in the file"_s.arg(words));
    m_shell.FlashMessage(kFinished);
    focusCurrentEditor();
}

void WordCount::miWordCountAllClick() {
    qint64 total = 0;
    {
        const BusyRun busy(m_shell, BusyRun::Progress::Shown);
        m_ui.processPendingEvents();
        // The slots are counted where they are: the current document and
        // the active tab stay as they were. The count is re-read each time
        // round, as events run between the documents.
        for (int i = 0; i < m_workspace.slotCount(); ++i) {
            const int slots = m_workspace.slotCount();
            RichEdit* editor = m_workspace.slot(i).editor;
            // Every document's selection goes, its caret left where the
            // selection started.
            editor->setSelLength(0);
            if (editor->textLength() > 0)
                total += CountWords(*editor, progressOver(i, slots));
            m_shell.SetProgress((i + 1) * 100 / slots);
            m_ui.processPendingEvents();
        }
    }
    showCount(u"There are %1 words in ALL open files"_s.arg(total));
    m_shell.FlashMessage(kFinished);
    focusCurrentEditor();
}

void WordCount::piWordCountFilesClick() {
    if (m_selectedFiles)
        WordCountFiles(m_selectedFiles());
}

void WordCount::WordCountFiles(const QStringList& paths) {
    qint64 total = 0;
    QStringList unreadable;
    {
        const WaitCursor wait;
        for (const QString& path : paths) {
            QString error;
            if (const std::optional<int> words = CountFileWords(path, &error))
                total += *words;
            else
                unreadable.append(error);
        }
    }
    // A file that cannot be read is named rather than silently counted as
    // empty, so the total is never taken for the whole selection's.
    if (!unreadable.isEmpty()) {
        m_ui.messageBox(&m_shell.parentWindow(), kCaption,
                        u"These files could not be read and are not in the count:\n\n"_s +
                            unreadable.join(u'\n'),
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
    }
    showCount(u"There are %1 words in the files selected in the Side Panel"_s.arg(total));
}

WordCounter::Progress WordCount::progressOver(int first, int parts) {
    return [this, first, parts](qsizetype done, qsizetype total) {
        const qint64 whole = qint64(parts) * total;
        m_shell.SetProgress(int((qint64(first) * total + done) * 100 / whole));
        m_ui.processPendingEvents();
    };
}

void WordCount::showCount(const QString& text) {
    m_ui.messageBox(&m_shell.parentWindow(), kCaption, text, UiServices::Icon::Information,
                    UiServices::Buttons::Ok);
}

void WordCount::focusCurrentEditor() {
    if (RichEdit* editor = m_workspace.currentEditor())
        editor->setFocus();
}
