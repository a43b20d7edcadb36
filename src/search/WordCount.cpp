#include "search/WordCount.h"

#include "app/BusyScope.h"
#include "app/CommandSurface.h"
#include "app/TMainWindow.h"
#include "app/UiServices.h"
#include "app/Workspace.h"
#include "core/WordChars.h"
#include "editing/CommandState.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfReader.h"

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

// A count of open documents: menus, toolbars and side panel are disabled,
// the pointer is the hourglass and the progress bar shows, until it ends.
class BusyRun {
public:
    BusyRun(TMainWindow& window, UiServices& ui)
        : m_window(window) {
        m_window.SetBusy(true);
        m_window.ShowProgress(true);
        m_window.SetProgress(0);
        ui.processPendingEvents();
    }
    ~BusyRun() {
        m_window.ShowProgress(false);
        m_window.SetBusy(false);
    }
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;

private:
    TMainWindow& m_window;
    WaitCursor m_wait;
};

std::optional<QByteArray> readFile(const QString& path, QString* error) {
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = u"%1: it is a folder"_s.arg(shown);
        return std::nullopt;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray data = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return data;
    }
    if (error)
        *error = u"%1: %2"_s.arg(shown, file.errorString());
    return std::nullopt;
}

} // namespace

WordCount::WordCount(TMainWindow& window, UiServices& ui, SelectedFiles selectedFiles)
    : QObject(&window)
    , m_window(window)
    , m_ui(ui)
    , m_selectedFiles(std::move(selectedFiles)) {}

void WordCount::wireCommands() {
    CommandSurface& commands = m_window.commands();
    commands.connectHandler(u"miWordCountClick"_s, [this] { miWordCountClick(); });
    commands.connectHandler(u"miWordCountAllClick"_s, [this] { miWordCountAllClick(); });
    commands.connectHandler(u"piWordCountFilesClick"_s, [this] { piWordCountFilesClick(); });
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
    const std::optional<QByteArray> data = readFile(path, error);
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

std::optional<QString> WordCount::SelectCurrentWord(bool keepSelection) {
    RichEdit* editor = m_window.workspace().currentEditor();
    if (!editor)
        return std::nullopt;
    // The control's own word-break span: from the caret when a delimiter is
    // before it, else from the start of the word to the left, up to the next
    // break to the right (spaces after the word included).
    const int caret = editor->selStart();
    const bool delimiterBefore =
        editor->findWordBreak(RichEdit::WordBreak::IsDelimiter, caret - 1) != 0;
    const int from =
        delimiterBefore ? caret : editor->findWordBreak(RichEdit::WordBreak::MoveWordLeft, caret);
    const int to = editor->findWordBreak(RichEdit::WordBreak::MoveWordRight, caret);
    const QString span = editor->textRange(from, to);

    qsizetype first = 0;
    while (first < span.size() && !IsWordChar(span.at(first)))
        ++first;
    qsizetype last = span.size();
    while (last > first && !IsWordChar(span.at(last - 1)))
        --last;
    const QStringView word = QStringView(span).mid(first, last - first);
    // Punctuation alone, or apostrophes alone, is no word to look up or find.
    if (std::none_of(word.begin(), word.end(), [](QChar c) { return IsLetterOrDigit(c); }))
        return std::nullopt;

    editor->setSelection(from + int(first), keepSelection ? int(word.size()) : 0);
    m_window.commandState().RefreshCommandState();
    return word.toString();
}

void WordCount::miWordCountClick() {
    // The count concerns the main editor even when the Pad has the focus.
    QPointer<RichEdit> editor = m_window.workspace().currentEditor();
    if (!editor)
        return;
    const bool selection = editor->selLength() > 0;
    int words = 0;
    {
        const BusyRun busy(m_window, m_ui);
        if (editor)
            words = CountWords(*editor, progressOver(0, 1));
    }
    showCount(selection ? u"There are %1 words in the currently selected text"_s.arg(words)
                        : u"There are %1 words in the file"_s.arg(words));
    m_window.FlashMessage(kFinished);
    focusCurrentEditor();
}

void WordCount::miWordCountAllClick() {
    Workspace& workspace = m_window.workspace();
    qint64 total = 0;
    {
        const BusyRun busy(m_window, m_ui);
        // The slots are counted where they are: the current document and
        // the active tab stay as they were. The count is re-read each time
        // round, as events run between the documents.
        for (int i = 0; i < workspace.slotCount(); ++i) {
            const int slots = workspace.slotCount();
            RichEdit* editor = workspace.slot(i).editor;
            // Every document's selection goes, its caret left where the
            // selection started.
            editor->setSelLength(0);
            if (editor->textLength() > 0)
                total += CountWords(*editor, progressOver(i, slots));
            m_window.SetProgress((i + 1) * 100 / slots);
            m_ui.processPendingEvents();
        }
    }
    showCount(u"There are %1 words in ALL open files"_s.arg(total));
    m_window.FlashMessage(kFinished);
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
        m_ui.messageBox(&m_window, kCaption,
                        u"These files could not be read and are not in the count:\n\n"_s +
                            unreadable.join(u'\n'),
                        UiServices::Icon::Warning, UiServices::Buttons::Ok);
    }
    showCount(u"There are %1 words in the files selected in the Side Panel"_s.arg(total));
}

WordCounter::Progress WordCount::progressOver(int first, int parts) {
    return [this, first, parts](qsizetype done, qsizetype total) {
        const qint64 whole = qint64(parts) * total;
        m_window.SetProgress(int((qint64(first) * total + done) * 100 / whole));
        m_ui.processPendingEvents();
    };
}

void WordCount::showCount(const QString& text) {
    m_ui.messageBox(&m_window, kCaption, text, UiServices::Icon::Information,
                    UiServices::Buttons::Ok);
}

void WordCount::focusCurrentEditor() {
    if (RichEdit* editor = m_window.workspace().currentEditor())
        editor->setFocus();
}
