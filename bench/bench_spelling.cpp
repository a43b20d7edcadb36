// Times a full spelling check of the 200,000-word novel with the system's
// American English dictionary, every word of the novel known (the words the
// dictionary lacks are added first, as a writer would), median of several
// runs: the checker over the paragraphs alone, and the Spellcheck command's
// run over the novel in an editor, from the middle round to it. Prints its
// figures; nothing fails on a number.

#include "BenchTiming.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCheckRun.h"

#include <cstdio>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    preferHeadless();
    QApplication app(argc, argv);
    QTemporaryDir config;
    SpellChecker spelling({{u"/usr/share/hunspell"_s}, config.path(), u"bench"_s}, nullptr);
    if (!spelling.hasDictionary()) {
        std::printf("spelling: no en_US dictionary installed\n");
        return 0;
    }
    QTextDocument novel;
    GeneratedDocuments::build(GeneratedDocuments::novelScript(), novel);
    QStringList paragraphs;
    for (QTextBlock block = novel.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    // Repeated words are reported whatever the dictionary says; the
    // generated text has them by chance.
    spelling.setOptions(spelling.options() & ~SpellChecker::ReportRepeated);
    for (const QString& paragraph : std::as_const(paragraphs)) {
        for (const SpellChecker::Issue& issue : spelling.check(paragraph))
            spelling.addWord(paragraph.mid(issue.start, issue.length));
    }

    qsizetype reported = 0;
    const double ms = medianMs(5, [&] {
        reported = 0;
        for (const QString& paragraph : std::as_const(paragraphs))
            reported += spelling.check(paragraph).size();
    });
    std::printf("spelling: full check of the novel (%lld paragraphs): %.0f ms (median of 5), "
                "%lld reported; target under 1500 ms\n",
                static_cast<long long>(paragraphs.size()), ms, static_cast<long long>(reported));

    RichEdit editor;
    editor.loadFromData(RtfWriter::write(novel));
    bool stopped = false;
    const double runMs = medianMs(5, [&] {
        SpellCheckRun run(editor, spelling, editor.textLength() / 2);
        stopped = run.findNext();
    });
    std::printf("spelling: Spellcheck over the novel in an editor, middle round to it: %.0f ms "
                "(median of 5)%s; target under 1500 ms\n",
                runMs, stopped ? ", STOPPED at a word" : "");
    return 0;
}
