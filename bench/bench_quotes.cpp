// Times the two whole-document quote conversions on the 200,000-word novel
// with dialogue in double quotation marks and apostrophes in some words,
// through the real menu commands of a started main window: the question
// answered Yes, the busy state, frozen drawing, the replacements as one undo
// step and the restored view. Prints one line per figure; nothing fails on a
// number.

#include "app/TMainWindow.h"
#include "BenchTiming.h"
#include "BenchWindow.h"
#include "documents/Workspace.h"
#include "editing/QuoteConversion.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"
#include "shell/CommandSurface.h"

#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 5;
// Every so many words one gets an apostrophe ("word's").
constexpr int kApostropheEvery = 16;

// The novel with each body paragraph's text in double quotation marks, as
// dialogue, and an apostrophe in every few words.
GeneratedDocuments::Script quotedNovel() {
    GeneratedDocuments::Script script = GeneratedDocuments::novelScript();
    int word = 0;
    for (GeneratedDocuments::Paragraph& paragraph : script.paragraphs) {
        if (paragraph.format == 0 || paragraph.runs.isEmpty())
            continue;
        for (GeneratedDocuments::Run& run : paragraph.runs) {
            QStringList words = run.text.split(u' ');
            for (QString& each : words) {
                if (!each.isEmpty() && ++word % kApostropheEvery == 0)
                    each += u"'s"_s;
            }
            run.text = words.join(u' ');
        }
        paragraph.runs.first().text.prepend(u'"');
        paragraph.runs.last().text.append(u'"');
    }
    return script;
}

qsizetype countOf(const QString& text, std::initializer_list<QChar> marks) {
    qsizetype count = 0;
    for (QChar mark : marks)
        count += text.count(mark);
    return count;
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchWindow::run(argc, argv, [](BenchWindow& window) {
        QTextDocument novel;
        GeneratedDocuments::build(quotedNovel(), novel);
        const QByteArray rtf = RtfWriter::write(novel);
        RichEdit* editor = window->workspace().currentEditor();
        QAction* toCurly = window->commands().action(u"miQuotesCurly");
        QAction* toStraight = window->commands().action(u"miQuotesStraight");

        const auto load = [&] {
            editor->loadFromData(rtf);
            QApplication::processEvents();
        };
        load();
        const QString text = editor->textRange(0, editor->textLength());
        std::printf("novel: %d paragraphs, %d characters, %lld straight quotation marks\n",
                    editor->document()->blockCount(), editor->textLength(),
                    static_cast<long long>(countOf(text, {u'\'', u'"'})));

        const auto run = [&](QAction* command) {
            window.ui.answers << UiServices::Answer::Yes;
            command->trigger();
        };
        const double curlyMs = medianMs(
            kRuns, [&] { run(toCurly); }, load);
        const QString converted = editor->textRange(0, editor->textLength());
        std::printf("%-44s %9.1f ms  (%lld curly marks after)\n", "straight to curly, whole novel",
                    curlyMs,
                    static_cast<long long>(countOf(
                        converted, {QuoteConversion::LeftSingle, QuoteConversion::RightSingle,
                                    QuoteConversion::LeftDouble, QuoteConversion::RightDouble})));

        std::printf("%-44s %9.1f ms\n", "  of which the replacements alone",
                    medianMs(
                        kRuns,
                        [&] {
                            QuoteConversion::convert(*editor,
                                                     QuoteConversion::Direction::StraightToCurly);
                        },
                        load));

        const auto loadCurly = [&] {
            load();
            run(toCurly);
        };
        const double straightMs = medianMs(
            kRuns, [&] { run(toStraight); }, loadCurly);
        std::printf("%-44s %9.1f ms\n", "curly to straight, whole novel", straightMs);

        std::printf("%-44s %9.1f ms\n", "undo of a whole conversion",
                    medianMs(
                        kRuns, [&] { editor->undo(); }, loadCurly));
        return 0;
    });
}
