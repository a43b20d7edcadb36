// Times Publish HTML of the 200,000-word novel in a main window, in book
// style (tabs marked and paragraphs turned into line breaks) and HTML style,
// against pandoc turning the same novel's RTF into HTML when pandoc is
// installed. Prints one line per figure; nothing fails on a number.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "NovelInEditor.h"
#include "publish/PublishHtml.h"
#include "richedit/RichEdit.h"

#include <cstdio>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 5;

double pandocMs(const QString& rtf, const QString& html) {
    const QString pandoc = QStandardPaths::findExecutable(u"pandoc"_s);
    if (pandoc.isEmpty())
        return -1;
    return medianMs(kRuns, [&] {
        QProcess process;
        process.start(pandoc, {u"-f"_s, u"rtf"_s, u"-t"_s, u"html"_s, u"-s"_s, rtf, u"-o"_s, html});
        process.waitForFinished(-1);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchWindow::run(argc, argv, [](BenchWindow& window) {
        QTextDocument novel;
        RichEdit& editor = loadNovel(window, novel);
        // Novels are often typed with a tab at the start of each paragraph.
        QTextCursor cursor(editor.document());
        for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
            cursor.setPosition(block.position());
            cursor.insertText(u"\t"_s);
        }
        PublishHtml& publish = *window->findChild<PublishHtml*>();
        QTemporaryDir folder;
        const QString page = folder.filePath(u"novel.htm"_s);
        bool ok = true;
        const double book = medianMs(kRuns, [&] { ok = publish.publishTo(page, true, 0) && ok; });
        const double html = medianMs(kRuns, [&] { ok = publish.publishTo(page, false, 2) && ok; });
        std::printf("publish HTML, book style: %.0f ms (median of %d)\n", book, kRuns);
        std::printf("publish HTML, HTML style: %.0f ms (median of %d), page %lld bytes\n", html,
                    kRuns, static_cast<long long>(QFileInfo(page).size()));

        const QString rtf = folder.filePath(u"novel.rtf"_s);
        editor.setOutputFormat(StreamFormat::Rtf);
        editor.saveToFile(rtf);
        const double pandoc = pandocMs(rtf, folder.filePath(u"pandoc.html"_s));
        if (pandoc < 0)
            std::printf("pandoc: not installed\n");
        else
            std::printf("pandoc RTF to HTML: %.0f ms (median of %d); ours is %.2f of it\n", pandoc,
                        kRuns, book / pandoc);
        return ok ? 0 : 1;
    });
}
