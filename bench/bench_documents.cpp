// Times loading and saving of a generated novel and screenplay in the editor
// control, and the whole-process conversion against other RTF-to-text tools
// when they are installed. Prints one line per figure; nothing here fails on
// a number.

#include "BenchTiming.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"
#include "richedit/StreamFormat.h"
#include "richedit/TextFormatConventions.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kProcessRuns = 3; // other tools take seconds a run
constexpr int kNovelWords = 200000;
constexpr int kNovelParagraphs = 4000;
constexpr int kChapterLength = 100; // paragraphs, the heading among them
constexpr int kScreenplayPages = 120;
constexpr int kLinesPerPage = 55;

// A fixed-seed generator, so every run times the same documents.
class Random {
public:
    int below(int n) {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state >> 8) % static_cast<unsigned>(n));
    }

private:
    unsigned m_state = 20261215u;
};

const QStringList& vocabulary() {
    static const QStringList words = [] {
        QStringList list =
            QStringLiteral("the a and of to in was she he it that her his had with for "
                           "on at as but not they him be from all said one would there "
                           "were when what by this into out could so then no up "
                           "door window rain morning evening letter garden river road "
                           "house silence voice hand eyes face light shadow winter summer "
                           "remembered whispered walked waited turned looked opened closed "
                           "slowly quietly suddenly almost never always perhaps again "
                           "old young small long dark bright cold warm empty distant "
                           "mother father brother sister stranger doctor captain friend "
                           "afternoon corridor photograph something everything understood "
                           "conversation beautiful themselves lighthouse harbour kitchen "
                           "telephone shoulder somewhere nevertheless apartment yesterday "
                           "remembering uncertain somebody staircase neighbour against "
                           "wondering breakfast imagined suitcase carefully thousand")
                .split(u' ');
        // Accented words, written as \'hh escapes.
        list << QStringLiteral("caf\u00e9") << QStringLiteral("na\u00efve")
             << QStringLiteral("d\u00e9j\u00e0") << QStringLiteral("se\u00f1or")
             << QStringLiteral("fa\u00e7ade") << QStringLiteral("Stra\u00dfe")
             << QStringLiteral("cr\u00e8me") << QStringLiteral("r\u00f4le");
        return list;
    }();
    return words;
}

// Words outside code page 1252, written as \u escapes; a few per chapter.
const QStringList& foreignWords() {
    static const QStringList words = {QStringLiteral("\u0141\u00f3d\u017a"),
                                      QStringLiteral("\u0414\u043c\u0438\u0442\u0440\u0438\u0439"),
                                      QStringLiteral("\u010capek")};
    return words;
}

QTextBlockFormat paragraphFormat(int firstIndent, int offset, int rightIndent, int spaceBefore) {
    QTextBlockFormat format;
    TextFormat::setIndents(format, TextFormat::Indents{firstIndent, offset, rightIndent}, false);
    format.setTopMargin(TextFormat::twipsToPixels(spaceBefore));
    return format;
}

// A generated document as paragraphs of formatted runs, so that building it
// through a cursor is timed apart from making up its words.
struct Run {
    QString text;
    int format = 0; // index into Script::charFormats
};

struct Paragraph {
    int format = 0; // index into Script::blockFormats
    QList<Run> runs;
};

struct Script {
    QList<QTextBlockFormat> blockFormats;
    QList<QTextCharFormat> charFormats;
    QList<Paragraph> paragraphs;
};

void build(const Script& script, QTextDocument& document) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const Paragraph& paragraph : script.paragraphs) {
        const QTextBlockFormat& format = script.blockFormats.at(paragraph.format);
        const QTextCharFormat& chars =
            script.charFormats.at(paragraph.runs.isEmpty() ? 0 : paragraph.runs.first().format);
        if (first) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(chars);
            first = false;
        } else {
            cursor.insertBlock(format, chars);
        }
        for (const Run& run : paragraph.runs)
            cursor.insertText(run.text, script.charFormats.at(run.format));
    }
    cursor.endEditBlock();
}

// Adds a word to the paragraph's last run, or starts a run when the format
// changes.
void addWord(Paragraph& paragraph, int format, const QString& word) {
    if (paragraph.runs.isEmpty() || paragraph.runs.constLast().format != format)
        paragraph.runs.append(Run{QString(), format});
    paragraph.runs.last().text += word;
}

Script novelScript() {
    enum CharFormat { Plain, Bold, Italic, HeadingChars };
    enum BlockFormat { Heading, Body };
    Script script;
    QTextBlockFormat heading;
    heading.setAlignment(Qt::AlignHCenter);
    heading.setTopMargin(TextFormat::twipsToPixels(480));
    heading.setBottomMargin(TextFormat::twipsToPixels(240));
    script.blockFormats = {heading, paragraphFormat(360, -360, 0, 0)};
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCharFormat headingChars = bold;
    headingChars.setFontPointSize(16);
    script.charFormats = {QTextCharFormat(), bold, italic, headingChars};

    Random random;
    const QStringList& words = vocabulary();
    const int chapters = kNovelParagraphs / kChapterLength;
    const int bodyParagraphs = kNovelParagraphs - chapters;
    const int bodyWords = kNovelWords - 2 * chapters; // "Chapter N"
    int written = 0;
    int index = 0;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        script.paragraphs.append(
            Paragraph{Heading, {Run{QStringLiteral("Chapter %1").arg(chapter), HeadingChars}}});
        for (int p = 1; p < kChapterLength; ++p, ++index) {
            Paragraph paragraph{Body, {}};
            const int count = (bodyWords * (index + 1)) / bodyParagraphs - written;
            written += count;
            const int boldAt = random.below(count - 2);
            const int italicAt = random.below(count - 3);
            for (int w = 0; w < count; ++w) {
                const int format = (w >= boldAt && w < boldAt + 2)       ? Bold
                                   : (w >= italicAt && w < italicAt + 3) ? Italic
                                                                         : Plain;
                QString word = (p % 33 == 0 && w == 7)
                                   ? foreignWords().at(random.below(int(foreignWords().size())))
                                   : words.at(random.below(int(words.size())));
                if (w == 0)
                    word[0] = word[0].toUpper();
                word += w + 1 == count ? u'.' : u' ';
                addWord(paragraph, format, word);
            }
            script.paragraphs.append(paragraph);
        }
    }
    return script;
}

// A script laid out with the usual element indents, in Courier.
Script screenplayScript() {
    enum BlockFormat { SceneHeading, Action, Character, Parenthetical, Dialogue, Transition };
    Script script;
    script.blockFormats = {paragraphFormat(0, 0, 0, 240),     paragraphFormat(0, 0, 0, 240),
                           paragraphFormat(3220, 0, 0, 240),  paragraphFormat(2300, 0, 2880, 0),
                           paragraphFormat(1420, 0, 2160, 0), paragraphFormat(7020, 0, 0, 240)};
    QTextCharFormat courier;
    courier.setFontFamilies({QStringLiteral("Courier New")});
    courier.setFontPointSize(12);
    script.charFormats = {courier};

    Random random;
    const QStringList& words = vocabulary();
    const QStringList places = {QStringLiteral("KITCHEN"), QStringLiteral("HARBOUR"),
                                QStringLiteral("TRAIN STATION"), QStringLiteral("ATTIC")};
    const QStringList names = {QStringLiteral("MARTA"), QStringLiteral("JONAS"),
                               QStringLiteral("THE DOCTOR")};
    const auto sentence = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i) {
            text += words.at(random.below(int(words.size())));
            text += i + 1 == count ? u'.' : u' ';
        }
        text[0] = text[0].toUpper();
        return text;
    };
    const auto add = [&](int format, const QString& text) {
        script.paragraphs.append(Paragraph{format, {Run{text, 0}}});
    };

    // Lines as a typed page counts them, blank lines between elements included.
    int lines = 0;
    while (lines < kScreenplayPages * kLinesPerPage) {
        add(SceneHeading, (random.below(2) ? QStringLiteral("INT. ") : QStringLiteral("EXT. ")) +
                              places.at(random.below(int(places.size()))) +
                              QStringLiteral(" - NIGHT"));
        const QString description = sentence(20 + random.below(30));
        add(Action, description);
        lines += 2 + 1 + int(description.size()) / 60 + 1;
        const int exchanges = 4 + random.below(5);
        for (int e = 0; e < exchanges; ++e) {
            add(Character, names.at(random.below(int(names.size()))));
            lines += 2;
            if (random.below(4) == 0) {
                add(Parenthetical, QStringLiteral("(quietly)"));
                lines += 1;
            }
            const QString speech = sentence(5 + random.below(20));
            add(Dialogue, speech);
            lines += int(speech.size()) / 35 + 1;
        }
        if (random.below(3) == 0) {
            add(Transition, QStringLiteral("CUT TO:"));
            lines += 2;
        }
    }
    return script;
}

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

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    benchConversion(novel);
    return 0;
}
