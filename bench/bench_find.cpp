// Times find and replace in the 200,000-word novel, and typing there with
// 5,000 AutoWords: Replace All of about 10,000 matches (drawing suspended,
// one undo step), Find Next to a match at the very end with the text
// unchanged and right after a change, and one key at a time with the
// completion trigger against a bare QTextEdit holding the same document in
// the same run. Prints one line per figure; nothing fails on a number.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "core/AutoWordList.h"
#include "documents/Workspace.h"
#include "find/FindBar.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "KeyTiming.h"
#include "NovelInEditor.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"

#include <cstdio>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QString kTyped = u"the rain came at last, softly "_s;

// The letters whose count in the text comes nearest to wanted.
std::pair<QString, int> lettersOccurring(const QString& text, int wanted) {
    std::pair<QString, int> best;
    for (const QString& letters :
         {u"an"_s, u"in"_s, u"er"_s, u"re"_s, u"on"_s, u"at"_s, u"es"_s, u"ed"_s, u"nd"_s, u"th"_s,
          u"he"_s, u"the"_s, u"ing"_s, u"and"_s, u"ion"_s, u"ou"_s, u"st"_s, u"ar"_s, u"ll"_s}) {
        const int count = int(text.count(letters));
        if (best.first.isEmpty() || std::abs(count - wanted) < std::abs(best.second - wanted))
            best = {letters, count};
    }
    return best;
}

void benchReplaceAll(BenchWindow& window, RichEdit& editor) {
    FindBar& bar = window->findBar();
    const auto [word, count] = lettersOccurring(editor.toPlainText(), 10000);
    bar.findBox()->setText(word);
    bar.replaceBox()->setText(word + u"x"_s);
    bar.wholeWordsBox()->setChecked(false);
    bar.caseSensitiveBox()->setChecked(false);
    double replaceMs = 0;
    const double ms = medianMs(
        3,
        [&] {
            window.ui.answers.enqueue(UiServices::Answer::Yes);
            QElapsedTimer timer;
            timer.start();
            bar.ReplaceAllInEditor(editor);
            replaceMs = double(timer.nsecsElapsed()) / 1e6;
            QApplication::processEvents();
        },
        [&] {
            while (editor.canUndo())
                editor.undo();
            editor.setSelection(editor.textLength() / 2, 0);
            QApplication::processEvents();
        });
    char what[64];
    std::snprintf(what, sizeof what, "Replace All, %d x \"%s\"", count, qPrintable(word));
    std::printf("%-44s median %7.1f ms (last run %.1f ms before the repaint)\n", what, ms,
                replaceMs);
    while (editor.canUndo())
        editor.undo();
}

void benchFindNext(BenchWindow& window, RichEdit& editor) {
    FindBar& bar = window->findBar();
    bar.findBox()->setText(u"Zanzibar"_s);
    bar.wholeWordsBox()->setChecked(false);
    bar.caseSensitiveBox()->setChecked(false);
    editor.setSelection(editor.textLength(), 0);
    editor.setSelText(u" Zanzibar"_s);
    const auto fromTheStart = [&] { editor.setSelection(0, 0); };
    std::printf(
        "%-44s median %7.3f ms\n", "Find Next to the end, text unchanged",
        medianMs(
            20, [&] { bar.FindInEditor(editor, editor.textLength(), false); }, fromTheStart));
    std::printf("%-44s median %7.3f ms\n", "Find Next to the end, right after a change",
                medianMs(
                    20, [&] { bar.FindInEditor(editor, editor.textLength(), false); },
                    [&] {
                        editor.setSelection(0, 0);
                        editor.setSelText(u"x"_s);
                        fromTheStart();
                    }));
}

// 5,000 names, some beginning as the typed words do, so proposals are put
// in and typed over as a writer would see them.
QStringList autoWords() {
    QStringList words;
    GeneratedDocuments::Random random;
    for (int i = 0; i < 5000; ++i) {
        QString name(1, QChar(u'A' + random.below(26)));
        for (int letters = 4 + random.below(6); letters > 0; --letters)
            name += QChar(u'a' + random.below(26));
        words.append(name);
    }
    for (const QString& typed : kTyped.split(u' ', Qt::SkipEmptyParts))
        words.append(typed + u"wright"_s);
    return words;
}

void benchTypingWithAutoWords(BenchWindow& window, RichEdit& ours) {
    window->autoWords().setItems(autoWords());
    std::printf("%d AutoWords\n", window->autoWords().count());
    compareTyping(window.get(), &ours, kTyped, "typing with AutoWords, one key");
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchWindow::run(argc, argv, [](BenchWindow& window) {
        QTextDocument novel;
        RichEdit& editor = loadNovel(window, novel);

        benchReplaceAll(window, editor);
        benchFindNext(window, editor);
        editor.loadFromData(RtfWriter::write(novel));
        benchTypingWithAutoWords(window, editor);
        editor.setModified(false);
        return 0;
    });
}
