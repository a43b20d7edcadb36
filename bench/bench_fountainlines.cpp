// Times reading Fountain whose lines are very long: one action line and one
// speech of 250,000 and of 1,000,000 characters, and a 10 MB script whose
// action and speeches run to hundreds of thousands of characters a line, as
// a script pasted from a program that writes a paragraph as one line gives.
// Reading a line must take time in proportion to its length; the figures
// show it as characters read per second, which stays level as lines grow.
// The text is generated from a fixed seed with the marks that need care in a
// line: emphasis, notes, the boneyard and escapes. Prints one line per
// figure; nothing fails on a number.

#include "BenchTiming.h"
#include "converters/FountainFormat.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "richedit/rtf/RtfWriter.h"

#include <cstdio>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRuns = 3;
// A run that takes longer than this is not repeated: its figure is clear.
constexpr double kRepeatBelowMs = 10000;
constexpr qsizetype kScriptCharacters = 10'000'000;

class LongLines {
public:
    // Words until the text is length characters long, with a word in
    // emphasis, a note, a short stretch of boneyard and an escaped mark
    // every so often. Never ends in a mark, so the line stays one element.
    QString line(qsizetype length) {
        static const QString marks[] = {u"*"_s, u"**"_s, u"_"_s};
        static const QStringList words = {
            u"the"_s,   u"lamp"_s,   u"storm"_s,  u"keeper"_s, u"climbs"_s, u"slowly"_s,
            u"and"_s,   u"light"_s,  u"sea"_s,    u"café"_s,   u"rope"_s,   u"door"_s,
            u"cold"_s,  u"wind"_s,   u"under"_s,  u"stairs"_s, u"glass"_s,  u"night"_s,
            u"waits"_s, u"before"_s, u"harbour"_s};
        QString text;
        text.reserve(length + 64);
        while (text.size() < length) {
            const int roll = m_random.below(400);
            QString word = words.at(m_random.below(int(words.size())));
            if (roll < 30) {
                const QString& mark = marks[m_random.below(3)];
                word = mark + word + mark;
            } else if (roll == 30) {
                word += u" [[Check this with Ada.]]"_s;
            } else if (roll == 31) {
                word += u" /* cut: the lamp, the rope */"_s;
            } else if (roll == 32) {
                word += u" \\*"_s;
            }
            text += word;
            text += u' ';
        }
        text.truncate(length - 1);
        text += u'.';
        return text;
    }

    // A screenplay of about characters characters whose action lines and
    // speeches are up to maxLine characters long, with a title page,
    // sections, synopses, notes on lines of their own, dual dialogue,
    // transitions and page breaks between.
    QString script(qsizetype characters, qsizetype maxLine) {
        QString text = u"Title: THE LONG LINE\nAuthor: Ada Pike\nDraft date: 18 December\n\n"_s;
        text.reserve(characters + maxLine);
        int scene = 0;
        while (text.size() < characters) {
            ++scene;
            if (scene % 10 == 1)
                text += u"# ACT "_s + QString::number(scene / 10 + 1) + u"\n\n"_s;
            if (scene % 7 == 0)
                text += u"===\n\n"_s;
            text += u"INT. LAMP ROOM - NIGHT\n\n= The keeper climbs.\n\n"_s;
            text += line(lineLength(maxLine)) + u"\n\n"_s;
            text += u"MARA\n(quietly)\n"_s + line(lineLength(maxLine)) + u"\n\n"_s;
            text += u"OSWIN ^\n[[Said over her.]]\n"_s + line(lineLength(maxLine / 4)) + u"\n\n"_s;
            text += u"CUT TO:\n\n"_s;
        }
        return text;
    }

private:
    qsizetype lineLength(qsizetype maxLine) {
        return 1000 + qsizetype(m_random.below(1000)) * (maxLine - 1000) / 1000;
    }

    GeneratedDocuments::Random m_random;
};

// The median of up to kRuns reads into a fresh document, in milliseconds.
double readMs(const QString& fountain) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QTextDocument document;
        QElapsedTimer timer;
        timer.start();
        FountainFormat::read(fountain, document);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (times.back() > kRepeatBelowMs)
            break;
    }
    return median(times);
}

double rtfWriteMs(const QString& fountain) {
    QTextDocument document;
    FountainFormat::read(fountain, document);
    return medianMs(kRuns, [&document] { RtfWriter::write(document); });
}

void report(const char* what, const QString& fountain) {
    const double ms = readMs(fountain);
    const double millionsPerSecond = double(fountain.size()) / (ms / 1000) / 1e6;
    std::printf("%-46s %11lld chars  read %10.1f ms  (%6.2f M chars/s)  RTF write %8.1f ms\n", what,
                static_cast<long long>(fountain.size()), ms, millionsPerSecond,
                rtfWriteMs(fountain));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    preferHeadless();
    QGuiApplication app(argc, argv);

    LongLines lines;
    for (const qsizetype length : {qsizetype(250'000), qsizetype(1'000'000)}) {
        const QString number = QString::number(length);
        report(qPrintable(u"one action line of "_s + number), lines.line(length) + u'\n');
        report(qPrintable(u"one speech line of "_s + number),
               u"MARA\n"_s + lines.line(length) + u'\n');
    }
    report("10 MB script, lines up to 1,000,000", lines.script(kScriptCharacters, 1'000'000));
    return 0;
}
