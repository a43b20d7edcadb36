/*
 * Moves kept Fountain between a line's text and a paragraph's runs, with kKeptMark standing in the
 * text for each item. Reading splits the emphasised runs at the marks and puts a comment at each;
 * writing walks the line and swaps each mark for the Fountain of the next comment run. Marks and
 * items are paired by order alone, so both must stay in the same sequence.
 */
#include "converters/FountainKept.h"

#include "converters/FountainEmphasis.h"
#include "converters/FountainLines.h"
#include "converters/ScriptKept.h"
#include "richedit/rtf/RtfKept.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using FountainLines::kKeptMark;
using ScriptText::Paragraph;
using ScriptText::Run;

// Text as a note. A note ends at the first "]]", so no two closing brackets
// of the text stand together, nor one at its end.
QString asNote(QStringView text) {
    QString note = u"[["_s;
    // "a]]b" becomes "[[a] ]b]]" and "x]" becomes "[[x] ]]".
    for (const QChar c : text) {
        if (c == u']' && note.endsWith(u']'))
            note += u' ';
        note += c;
    }
    if (note.endsWith(u']'))
        note += u' ';
    return note + u"]]"_s;
}

bool needsALineOfItsOwn(QStringView fountain) {
    return fountain.startsWith(u'#') || fountain.startsWith(u'=');
}

QString fountainOf(const Run& comment, bool inLine) {
    // A comment that holds no Fountain becomes a note of its description.
    if (const std::optional<QString> fountain = ScriptKept::fountainOf(comment.comment))
        return inLine && needsALineOfItsOwn(*fountain) ? asNote(*fountain) : *fountain;
    return asNote(RtfKept::describe(RtfKept::Kind::Comment, comment.comment).text);
}

} // namespace

namespace FountainKept {

void appendLine(QStringView line, const QList<QStringView>& kept, Paragraph& paragraph) {
    if (kept.isEmpty()) {
        FountainEmphasis::appendEmphasised(line, paragraph);
        return;
    }
    // Emphasis is resolved over the whole line before it is split, so a pair of asterisks can
    // enclose a kept item.
    Paragraph emphasised;
    FountainEmphasis::appendEmphasised(line, emphasised);
    qsizetype next = 0;
    for (const Run& run : emphasised.runs) {
        qsizetype from = 0;
        for (qsizetype at = run.text.indexOf(kKeptMark); at >= 0 && next < kept.size();
             at = run.text.indexOf(kKeptMark, from)) {
            paragraph.append(run.text.sliced(from, at - from), run);
            paragraph.appendComment(ScriptKept::fountainComment(kept.at(next++)), run);
            from = at + 1;
        }
        paragraph.append(run.text.sliced(from), run);
    }
}

QString withKeptWritten(QStringView line, const QList<Run>& runs) {
    QString written;
    written.reserve(line.size());
    auto comment = runs.cbegin();
    for (const QChar c : line) {
        if (c != kKeptMark) {
            written += c;
            continue;
        }
        // The search goes on from the last comment used, and a mark with no comment left for it is
        // dropped.
        comment =
            std::find_if(comment, runs.cend(), [](const Run& run) { return run.isComment(); });
        if (comment != runs.cend())
            written += fountainOf(*comment++, true);
    }
    return written;
}

QString keptLine(const Run& comment) {
    return fountainOf(comment, false);
}

} // namespace FountainKept
