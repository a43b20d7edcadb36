// Times reading a 120-page screenplay from Fountain into a document and
// writing that document as RTF, as opening a script and saving it does, and
// writing the document back as Fountain. The script is generated from a fixed
// seed with every element Fountain has: a title page, scene headings, action
// with emphasis, characters with extensions, parentheticals, dialogue, dual
// dialogue, transitions, centred text, notes, the boneyard, sections,
// synopses and page breaks. Prints one line per figure; nothing fails on a
// number.

#include "BenchTiming.h"
#include "converters/FountainFormat.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/rtf/RtfWriter.h"

#include <cstdio>
#include <optional>
#include <QGuiApplication>
#include <QStringList>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 7;
constexpr int kPages = 120;
constexpr int kLinesPerPage = 55;
// Printed lines an action or a speech line holds, as a typed page counts them.
constexpr int kActionWidth = 60;
constexpr int kDialogueWidth = 35;

class ScriptWriter {
public:
    QString script() {
        m_text = u"Title:\n    _**THE LONG WATCH**_\nCredit: Written by\nAuthor: Ada Pike\n"
                 "Draft date: 16 December\nContact:\n    1 Cliff Road\n    Harbourtown\n\n"_s;
        int scene = 0;
        while (m_lines < kPages * kLinesPerPage) {
            if (scene % 12 == 0)
                add(u"# ACT "_s + QString::number(scene / 12 + 1), 0);
            ++scene;
            writeScene(scene);
        }
        add(u"> THE END <"_s, 1);
        return m_text;
    }

    int lines() const { return m_lines; }

private:
    void writeScene(int scene) {
        static const QStringList places = {u"KITCHEN"_s, u"HARBOUR"_s, u"LAMP ROOM"_s,
                                           u"TRAIN STATION"_s, u"ATTIC"_s};
        const QString place = places.at(m_random.below(int(places.size())));
        if (scene % 9 == 0)
            add(u"==="_s, 0);
        QString heading = u".FLASHBACK - "_s + place;
        if (m_random.below(5) != 0)
            heading = m_random.below(2) ? u"INT. "_s + place + u" - NIGHT"_s
                                        : u"EXT. "_s + place + u" - DAY"_s;
        add(heading, 1);
        if (m_random.below(3) == 0)
            add(u"= "_s + sentence(8), 0);
        writeAction();
        const int exchanges = 3 + m_random.below(5);
        for (int exchange = 0; exchange < exchanges; ++exchange) {
            writeSpeech(exchange);
            if (m_random.below(4) == 0)
                writeAction();
        }
        if (m_random.below(6) == 0)
            add(u"/*\n"_s + sentence(12) + u"\n*/"_s, 0);
        if (m_random.below(3) == 0)
            add(m_random.below(2) ? u"CUT TO:"_s : u">Smash cut to:"_s, 1);
    }

    void writeAction() {
        QString action = sentence(20 + m_random.below(30));
        if (m_random.below(3) == 0)
            action += u" [[Check this with Ada.]]"_s;
        if (m_random.below(4) == 0)
            action = u"!"_s + action.toUpper();
        add(action, 1 + int(action.size()) / kActionWidth);
    }

    void writeSpeech(int exchange) {
        static const QStringList names = {u"MARA"_s, u"OSWIN (O.S.)"_s, u"THE DOCTOR"_s,
                                          u"MARA (CONT'D)"_s, u"@McCLANE"_s};
        QString speech = names.at(m_random.below(int(names.size())));
        if (exchange > 0 && m_random.below(8) == 0)
            speech += u" ^"_s;
        int lines = 1;
        if (m_random.below(4) == 0) {
            speech += u"\n(quietly)"_s;
            ++lines;
        }
        const QString words = sentence(5 + m_random.below(20));
        speech += u'\n' + words;
        lines += 1 + int(words.size()) / kDialogueWidth;
        add(speech, lines);
    }

    // Words with an emphasised one every so often, ending in a full stop.
    QString sentence(int count) {
        static const QStringList words = {
            u"the"_s,   u"lamp"_s,   u"storm"_s,  u"keeper"_s, u"climbs"_s, u"slowly"_s,
            u"and"_s,   u"light"_s,  u"sea"_s,    u"café"_s,   u"rope"_s,   u"door"_s,
            u"cold"_s,  u"wind"_s,   u"under"_s,  u"stairs"_s, u"glass"_s,  u"night"_s,
            u"waits"_s, u"before"_s, u"harbour"_s};
        static const QString marks[] = {u"*"_s, u"**"_s, u"_"_s};
        QString text;
        for (int i = 0; i < count; ++i) {
            QString word = words.at(m_random.below(int(words.size())));
            if (m_random.below(12) == 0) {
                const QString& mark = marks[m_random.below(3)];
                word = mark + word + mark;
            }
            text += word;
            text += i + 1 == count ? u'.' : u' ';
        }
        text[0] = text[0].toUpper();
        return text;
    }

    // A block and the blank line after it; lines is how many printed lines
    // it takes, the blank one aside.
    void add(const QString& block, int lines) {
        m_text += block + u"\n\n"_s;
        m_lines += lines + (lines > 0 ? 1 : 0);
    }

    GeneratedDocuments::Random m_random;
    QString m_text;
    int m_lines = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    preferHeadless();
    QGuiApplication app(argc, argv);

    ScriptWriter writer;
    const QString fountain = writer.script();
    std::optional<QTextDocument> document;
    const auto fresh = [&document] {
        document.reset();
        document.emplace();
    };
    fresh();
    FountainFormat::read(fountain, *document);
    std::printf("screenplay: %d pages of %d lines, %lld characters of Fountain, %d paragraphs\n",
                writer.lines() / kLinesPerPage, kLinesPerPage,
                static_cast<long long>(fountain.size()), document->blockCount());

    QByteArray rtf;
    const double wholeMs = medianMs(
        kRuns,
        [&] {
            FountainFormat::read(fountain, *document);
            rtf = RtfWriter::write(*document);
        },
        fresh);
    std::printf("%-44s %9.1f ms  (%lld bytes of RTF; target under 200 ms)\n",
                "Fountain read and RTF write, whole", wholeMs, static_cast<long long>(rtf.size()));
    std::printf("%-44s %9.1f ms\n", "  of which FountainFormat::read",
                medianMs(
                    kRuns, [&] { FountainFormat::read(fountain, *document); }, fresh));
    fresh();
    FountainFormat::read(fountain, *document);
    std::printf("%-44s %9.1f ms\n", "  of which RtfWriter::write",
                medianMs(kRuns, [&] { rtf = RtfWriter::write(*document); }));

    QString written;
    const double writeMs = medianMs(kRuns, [&] { written = FountainFormat::write(*document); });
    std::printf("%-44s %9.1f ms  (%lld characters)\n", "FountainFormat::write", writeMs,
                static_cast<long long>(written.size()));
    return 0;
}
