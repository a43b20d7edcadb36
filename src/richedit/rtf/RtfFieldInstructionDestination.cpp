/*
 * Gathers a field's instruction text and, when the group closes, hands the callback the link
 * target found in it, or an empty string when it is no link. The instruction is first split into
 * words, then read as a name, switches and arguments.
 */
#include "richedit/rtf/RtfFieldInstructionDestination.h"

#include <QStringList>
#include <utility>

namespace {

// Real instructions are short; a longer one is not a link worth keeping whole.
constexpr qsizetype kMaxInstruction = 4096;

// Splits a field instruction into its words; quoted arguments are one word.
QStringList instructionWords(QStringView instruction) {
    QStringList words;
    qsizetype i = 0;
    while (i < instruction.size()) {
        if (instruction.at(i).isSpace()) {
            ++i;
            continue;
        }
        if (instruction.at(i) == u'"') {
            // Without a closing quote the word runs to the end; i then lands past the size and the
            // loop stops.
            const qsizetype close = instruction.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? instruction.size() : close;
            words.append(instruction.mid(i + 1, end - i - 1).toString());
            i = end + 1;
            continue;
        }
        qsizetype end = i;
        while (end < instruction.size() && !instruction.at(end).isSpace())
            ++end;
        words.append(instruction.mid(i, end - i).toString());
        i = end;
    }
    return words;
}

} // namespace

RtfFieldInstructionDestination::RtfFieldInstructionDestination(Done done)
    : m_done(std::move(done)) {}

void RtfFieldInstructionDestination::begin() {
    m_instruction.clear();
}

void RtfFieldInstructionDestination::text(QStringView text) {
    if (m_instruction.size() < kMaxInstruction)
        m_instruction.append(text.left(kMaxInstruction));
}

void RtfFieldInstructionDestination::finished() {
    m_done(hyperlinkTarget(m_instruction));
}

// HYPERLINK "a.htm" \l "top" gives a.htm#top; with the \l switch alone the result is #top.
QString RtfFieldInstructionDestination::hyperlinkTarget(QStringView instruction) {
    const QStringList words = instructionWords(instruction);
    if (words.isEmpty() || words.first().compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString target;
    QString bookmark;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (word.startsWith(u'\\')) {
            // \l names a bookmark; \o, \t and \m take an argument we do not need.
            const bool takesArgument =
                word.size() == 2 && QStringView(u"lotm").contains(word.at(1));
            if (takesArgument && i + 1 < words.size()) {
                if (word.at(1) == u'l')
                    bookmark = words.at(i + 1);
                // Steps over the argument so that it is not taken for the target.
                ++i;
            }
            continue;
        }
        // The first plain word that is not empty wins; later ones are ignored.
        if (target.isEmpty())
            target = word;
    }
    if (!bookmark.isEmpty())
        target += u'#' + bookmark;
    return target;
}
