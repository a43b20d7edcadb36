#pragma once

#include "core/WordCounter.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QStringList>

class CommandSurface;
class QTextDocument;
class RichEdit;
class Shell;
class UiServices;
class Workspace;

// The word counts of the open documents and of files on disk. Counts go over the document's
// characters, so a document counts the same whether it is RTF or plain text and whatever its
// formatting.
class WordCount : public QObject {
    Q_OBJECT

public:
    // The full paths of the files selected in the side panel's file list, in
    // list order.
    using SelectedFiles = std::function<QStringList()>;

    WordCount(Workspace& workspace, CommandSurface& commands, Shell& shell, UiServices& ui,
              SelectedFiles selectedFiles, QObject* parent = nullptr);

    void wireCommands();

    // The words of the editor's selection when it has one, otherwise of its
    // whole document. The text is taken before counting starts, so events
    // that progress lets run cannot pull it from under the count.
    static int CountWords(const RichEdit& editor, const WordCounter::Progress& progress = {});
    static int CountWords(const QTextDocument& document,
                          const WordCounter::Progress& progress = {});
    // The words of a file read as the program opens it: as RTF when its
    // content is RTF, as plain text otherwise. Nothing when it cannot be
    // read; error then says which file and why.
    static std::optional<int> CountFileWords(const QString& path, QString* error = nullptr);

    // Handlers.
    void miWordCountClick();
    void miWordCountAllClick();
    void piWordCountFilesClick();
    // Counts files on disk, none of which needs to be open; the open
    // documents are not touched.
    void WordCountFiles(const QStringList& paths);

private:
    // Moves the progress bar over the share [first, first + 1) of parts
    // equal parts and lets pending events run.
    WordCounter::Progress progressOver(int first, int parts);
    void showCount(const QString& text);
    void focusCurrentEditor();

    Workspace& m_workspace;
    CommandSurface& m_commands;
    Shell& m_shell;
    UiServices& m_ui;
    SelectedFiles m_selectedFiles;
};
