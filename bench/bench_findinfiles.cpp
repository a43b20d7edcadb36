// Times the result list: Find In Files over 500 RTF chapters of 2,000 words
// each, against grep counting the word in the same RTF files (the floor for
// reading the bytes at all) and, when unrtf is installed, against unrtf
// turning each file into text for grep; and Find All over the 200,000-word
// novel saved to disk. Prints one line per figure; nothing fails on a number.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "documents/DocumentFiles.h"
#include "find/FindBar.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "NovelInEditor.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"
#include "shell/FolderCombo.h"
#include "sidepanel/FindInFilesDialog.h"
#include "sidepanel/ResultList.h"

#include <cstdio>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

constexpr int kChapters = 500;
constexpr int kChapterWords = 2000;
// Once in each chapter, so every file is read and the list stays below its
// limit.
const QString kRareWord = u"Marguerite"_s;

// Paragraphs of about 80 words, every twentieth word in italics.
QByteArray chapterRtf(GeneratedDocuments::Random& random) {
    const QStringList& words = GeneratedDocuments::vocabulary();
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat italic;
    italic.setFontItalic(true);
    const int rareAt = random.below(kChapterWords);
    for (int word = 0; word < kChapterWords; ++word) {
        if (word > 0 && word % 80 == 0)
            cursor.insertBlock();
        else if (word > 0)
            cursor.insertText(u" "_s, plain);
        const QString text = word == rareAt ? kRareWord : words.at(random.below(int(words.size())));
        cursor.insertText(text, word % 20 == 0 ? italic : plain);
    }
    return RtfWriter::write(document);
}

void writeChapters(const QString& folder) {
    GeneratedDocuments::Random random;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        QFile file(QDir(folder).filePath(u"chapter%1.rtf"_s.arg(chapter, 3, 10, QChar(u'0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(chapterRtf(random)) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    }
}

double runShellMs(const QString& script) {
    return medianMs(3, [&] {
        QProcess process;
        process.start(u"sh"_s, {u"-c"_s, script});
        process.waitForFinished(-1);
    });
}

void benchFindInFiles(BenchWindow& window, const QString& folder) {
    ResultList& list = window->resultList();
    list.findInFilesDialog().folderCombo().setPath(folder);
    window->findBar().findBox()->setText(kRareWord);
    const double ours = medianMs(3, [&] { list.FindAllInFiles(); });
    std::printf("%-44s median %7.1f ms, %d matches\n", "Find In Files, 500 chapters", ours,
                list.matchCount());
    const QString quotedFolder = u"'"_s + folder + u"'"_s;
    const double grep = runShellMs(u"grep -c "_s + kRareWord + u" "_s + quotedFolder + u"/*.rtf"_s);
    std::printf("%-44s median %7.1f ms (ours %.0fx)\n", "grep -c over the same RTF", grep,
                ours / grep);
    if (QStandardPaths::findExecutable(u"unrtf"_s).isEmpty()) {
        std::printf("%-44s not installed here\n", "unrtf + grep");
        return;
    }
    const double unrtf =
        runShellMs(u"for f in "_s + quotedFolder + u"/*.rtf; do unrtf --text \"$f\" | grep -c "_s +
                   kRareWord + u"; done"_s);
    std::printf("%-44s median %7.1f ms (ours %.2fx of it)\n", "unrtf + grep, file by file", unrtf,
                ours / unrtf);
}

void benchFindAll(BenchWindow& window, const QString& folder) {
    QTextDocument novel;
    RichEdit& editor = loadNovel(window, novel);
    const QString path = QDir(folder).filePath(u"novel.rtf"_s);
    editor.saveToFile(path);
    editor.setModified(false);
    window->documentFiles().OpenFile(path);
    ResultList& list = window->resultList();
    for (const QString& word : {u"Zanzibar"_s, u"the"_s}) {
        window->findBar().findBox()->setText(word);
        const double ms = medianMs(3, [&] { list.FindAll(); });
        char what[64];
        std::snprintf(what, sizeof what, "Find All in the novel, \"%s\"", qPrintable(word));
        std::printf("%-44s median %7.1f ms, %d rows\n", what, ms, list.matchCount());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchWindow::run(argc, argv, [](BenchWindow& window) {
        QTemporaryDir chapters;
        writeChapters(chapters.path());
        benchFindInFiles(window, chapters.path());
        QTemporaryDir novelFolder;
        benchFindAll(window, novelFolder.path());
        return 0;
    });
}
