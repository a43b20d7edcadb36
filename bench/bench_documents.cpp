// Times loading and saving of a generated novel and screenplay in the editor
// control, and the whole-process conversion against other RTF-to-text tools
// when they are installed. Prints one line per figure; nothing here fails on
// a number.

#include "BenchTiming.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"
#include "richedit/rtf/TextFormatConventions.h"
#include "richedit/StreamFormat.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace {

using namespace GeneratedDocuments;

constexpr int kRuns = 5;
constexpr int kProcessRuns = 3; // other tools take seconds a run

void report(const char* document, const char* what, double ms, qsizetype bytes) {
    std::printf("%-10s %-40s %9.1f ms %9.1f MB/s\n", document, what, ms, double(bytes) / 1e3 / ms);
}

QStringList wordsOf(const QString& text) {
    static const QRegularExpression space(QStringLiteral("[\\s\u2028\u00a0]+"));
    return text.split(space, Qt::SkipEmptyParts);
}

// Expected words a tool did not produce, counted with multiplicity, so a
// banner or a shifted line does not make every following word wrong.
qsizetype wrongWords(const QStringList& expected, const QStringList& actual) {
    QHash<QString, qsizetype> produced;
    for (const QString& word : actual)
        ++produced[word];
    qsizetype wrong = 0;
    for (const QString& word : expected) {
        auto it = produced.find(word);
        if (it == produced.end() || *it == 0)
            ++wrong;
        else
            --*it;
    }
    return wrong;
}

struct Document {
    const char* name;
    Script script;
    QByteArray rtf;
    QByteArray text;
};

void benchDocument(Document& document, RichEdit& edit, RichEdit& visible) {
    QTextDocument built;
    const double buildMs = medianMs(kRuns, [&] { build(document.script, built); });
    document.rtf = RtfWriter::write(built);
    document.text = PlainTextCodec::encode(built.toPlainText());
    std::printf("%s: %lld paragraphs, %.2f MB of RTF, %.2f MB of text\n", document.name,
                static_cast<long long>(built.blockCount()), double(document.rtf.size()) / 1e6,
                double(document.text.size()) / 1e6);

    report(document.name, "build through a QTextCursor (baseline)", buildMs, document.text.size());

    edit.setInputFormat(StreamFormat::Rtf);
    report(document.name, "RTF load into a RichEdit",
           medianMs(kRuns, [&] { edit.loadFromData(document.rtf); }), document.rtf.size());
    visible.setInputFormat(StreamFormat::Rtf);
    report(document.name, "RTF load into a visible RichEdit",
           medianMs(kRuns, [&] { visible.loadFromData(document.rtf); }), document.rtf.size());
    edit.setOutputFormat(StreamFormat::Rtf);
    QByteArray saved;
    const double saveMs = medianMs(kRuns, [&] { saved = edit.saveToData(); });
    report(document.name, "RTF save", saveMs, saved.size());
    if (saved != document.rtf)
        std::printf("%s: the saved RTF differs from the loaded one\n", document.name);

    edit.setInputFormat(StreamFormat::Text);
    report(document.name, "plain-text load",
           medianMs(kRuns, [&] { edit.loadFromData(document.text); }), document.text.size());
    edit.setOutputFormat(StreamFormat::Text);
    report(document.name, "plain-text save", medianMs(kRuns, [&] { saved = edit.saveToData(); }),
           document.text.size());
}

struct Tool {
    const char* name;
    QString program;
    QStringList arguments;
    QString outputFile; // empty: the tool writes to standard output
};

// Runs a converter as a whole process; returns the median time and the text
// of its last run.
std::pair<double, QString> runTool(const Tool& tool, int runs) {
    QByteArray output;
    const double ms = medianMs(runs, [&] {
        QProcess process;
        process.start(tool.program, tool.arguments);
        process.waitForFinished(-1);
        output = process.readAllStandardOutput();
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            std::printf("%s failed: %s\n", tool.name, process.readAllStandardError().constData());
    });
    if (!tool.outputFile.isEmpty()) {
        QFile file(tool.outputFile);
        output = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return {ms, PlainTextCodec::decode(output)};
}

void benchConversion(const Document& novel) {
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath(QStringLiteral("novel.rtf"));
    QFile file(rtfPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(novel.rtf) != novel.rtf.size()) {
        std::printf("cannot write %s\n", qPrintable(rtfPath));
        return;
    }
    file.close();
    const QStringList expected = wordsOf(PlainTextCodec::decode(novel.text));

    const QString ours = QStringLiteral(QUILLSTONE_EXECUTABLE);
    const QString txtPath = dir.filePath(QStringLiteral("novel.txt"));
    const Tool quillstone{
        "quillstone --convert", ours, {QStringLiteral("--convert"), rtfPath, txtPath}, txtPath};
    // What any run of the program costs before it reads a byte.
    const Tool startUp{"quillstone --version", ours, {QStringLiteral("--version")}, QString()};
    std::printf("%-44s %9.1f ms\n", "start-up quillstone --version", runTool(startUp, kRuns).first);
    const auto [ourMs, ourText] = runTool(quillstone, kRuns);
    std::printf("%-44s %9.1f ms, %lld wrong words of %lld\n", "novel quillstone --convert", ourMs,
                static_cast<long long>(wrongWords(expected, wordsOf(ourText))),
                static_cast<long long>(expected.size()));

    const QList<Tool> others = {{"pandoc -f rtf -t plain",
                                 QStandardPaths::findExecutable(QStringLiteral("pandoc")),
                                 {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                  QStringLiteral("plain"), rtfPath},
                                 QString()},
                                {"unrtf --text",
                                 QStandardPaths::findExecutable(QStringLiteral("unrtf")),
                                 {QStringLiteral("--text"), rtfPath},
                                 QString()}};
    for (const Tool& tool : others) {
        if (tool.program.isEmpty()) {
            std::printf("novel %-38s not installed, skipped\n", tool.name);
            continue;
        }
        const auto [ms, text] = runTool(tool, kProcessRuns);
        std::printf("novel %-38s %9.1f ms, %lld wrong words, %.1fx the time of ours\n", tool.name,
                    ms, static_cast<long long>(wrongWords(expected, wordsOf(text))), ms / ourMs);
    }
}

// The novel again with 2,000 footnotes and 50 pictures, as another word
// processor would have written them: what the editor keeps but cannot show.
QByteArray withNotesAndPictures(const QByteArray& rtf) {
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(QColor(120, 160, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray picture =
        "{\\pict\\pngblip\\picw200\\pich150\\picwgoal3000\\pichgoal2250 " + png.toHex() + "}";
    QByteArray out;
    out.reserve(rtf.size() * 5 / 4);
    qsizetype from = 0;
    int paragraph = 0;
    int notes = 0;
    for (qsizetype at = rtf.indexOf("\\par", from); at >= 0; at = rtf.indexOf("\\par", from)) {
        out += rtf.mid(from, at - from);
        if (paragraph % 2 == 1 && notes < 2000) {
            out += "{\\super\\chftn}{\\*\\footnote\\pard\\plain{\\super\\chftn} Note " +
                   QByteArray::number(++notes) + ", with a few words of its own.}";
        }
        if (paragraph % 80 == 40)
            out += picture;
        ++paragraph;
        out += "\\par";
        from = at + 4;
    }
    out += rtf.mid(from);
    return out;
}

void benchKeptItems(const Document& novel, RichEdit& edit, RichEdit& visible) {
    const QByteArray kept = withNotesAndPictures(novel.rtf);
    // The novel alone again here, so that both sides of each ratio are
    // timed alike, one after the other.
    const double plain = medianMs(kRuns, [&] { edit.loadFromData(novel.rtf); });
    const double notes = medianMs(kRuns, [&] { edit.loadFromData(kept); });
    const double plainShown = medianMs(kRuns, [&] { visible.loadFromData(novel.rtf); });
    const double notesShown = medianMs(kRuns, [&] { visible.loadFromData(kept); });
    report("novel+", "notes and pictures, RTF load", notes, kept.size());
    report("novel+", "notes and pictures, visible load", notesShown, kept.size());
    QByteArray saved;
    const double saveMs = medianMs(kRuns, [&] { saved = edit.saveToData(); });
    report("novel+", "notes and pictures, RTF save", saveMs, saved.size());
    std::printf("%-44s %9.2fx the novel alone (%.1f ms)\n", "novel+ notes and pictures, load",
                notes / plain, plain);
    std::printf("%-44s %9.2fx the novel alone (%.1f ms)\n",
                "novel+ notes and pictures, visible load", notesShown / plainShown, plainShown);
}

// A table of 2,000 rows of four cells, each row defined before and after
// its cells as Word writes it.
QByteArray tableDocument() {
    const QByteArray definition = "\\trowd\\trgaph108\\trleft-108\\trrh280\\clbrdrt\\brdrs\\brdrw10"
                                  "\\cellx2000\\cellx4000\\clcbpat2\\cellx6000\\cellx8000\n";
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red230\\green230\\blue230;}\n";
    for (int row = 0; row < 2000; ++row) {
        rtf += definition;
        for (int cell = 0; cell < 4; ++cell)
            rtf += "\\pard\\intbl Row " + QByteArray::number(row) + " cell " +
                   QByteArray::number(cell) + " holds a few words\\cell\n";
        rtf += "{" + definition + "\\row}\n";
    }
    return rtf + "\\pard After the table.\\par}";
}

void benchTable(RichEdit& edit, RichEdit& visible) {
    const QByteArray table = tableDocument();
    const double load = medianMs(kRuns, [&] { edit.loadFromData(table); });
    const double shown = medianMs(kRuns, [&] { visible.loadFromData(table); });
    report("table", "2,000 rows, RTF load", load, table.size());
    report("table", "2,000 rows, visible load", shown, table.size());
    QByteArray saved;
    const double save = medianMs(kRuns, [&] { saved = edit.saveToData(); });
    report("table", "2,000 rows, RTF save", save, saved.size());
}

} // namespace

int main(int argc, char* argv[]) {
    preferHeadless();
    QApplication app(argc, argv);

    // The load figures are those of the control itself, as --convert and
    // the hidden scratch editors see it; the visible editor's figure adds the
    // layout of every page for the screen.
    RichEdit edit;
    RichEdit visible;
    visible.resize(900, 700);
    visible.show();

    Document novel{"novel", novelScript(), {}, {}};
    Document screenplay{"screenplay", screenplayScript(), {}, {}};
    benchDocument(novel, edit, visible);
    benchDocument(screenplay, edit, visible);
    benchKeptItems(novel, edit, visible);
    benchTable(edit, visible);
    benchConversion(novel);
    return 0;
}
