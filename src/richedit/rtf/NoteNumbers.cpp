/*
 * Works out the text each footnote and endnote mark shows, in two passes. The first walks the
 * blocks and their fragments, collects the position of each mark and settles from the note that
 * follows whether it is an endnote's. The second reads the two numbering sequences from the words
 * kept with the document and draws from one or the other in document order, so footnotes and
 * endnotes count independently.
 */
#include "richedit/rtf/NoteNumbers.h"

#include "richedit/rtf/ListMarkers.h"
#include "richedit/rtf/RtfKept.h"

#include <QTextBlock>
#include <QTextDocument>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Style { Numbering, Chicago };

struct Sequence {
    Style style = Style::Numbering;
    TextFormat::Numbering numbering = TextFormat::Numbering::Arabic;
    int next = 1;

    QString take() {
        const int number = next++;
        if (style == Style::Numbering)
            return TextFormat::numberText(numbering, number);
        // *, †, ‡, §, then each doubled, tripled...
        static const QString kSymbols[] = {u"*"_s, u"\u2020"_s, u"\u2021"_s, u"\u00A7"_s};
        // The symbol comes from the remainder and its repeat count from the quotient, both counted
        // from 0: 3 gives index 2 and a single ‡, 6 gives index 1 and two, ††.
        const int index = (number - 1) % 4;
        return kSymbols[index].repeated((number - 1) / 4 + 1);
    }
};

// The sequence a document's words give one kind of note; prefix is "ftn"
// for footnotes, "aftn" for endnotes.
Sequence sequenceOf(const QTextDocument& document, const std::string& prefix) {
    using TextFormat::Numbering;
    static const std::pair<const char*, Numbering> kFormats[] = {
        {"nar", Numbering::Arabic},       {"nalc", Numbering::LowerLetter},
        {"nauc", Numbering::UpperLetter}, {"nrlc", Numbering::LowerRoman},
        {"nruc", Numbering::UpperRoman},
    };
    Sequence sequence;
    // The loop runs to the end, so if several formats are present the one latest in the table
    // wins; with none, Arabic stays.
    for (const auto& [suffix, numbering] : kFormats) {
        if (RtfKept::documentWord(document, prefix + suffix))
            sequence.numbering = numbering;
    }
    // Takes precedence over the formats above, since take() looks at the style first.
    if (RtfKept::documentWord(document, prefix + "nchi"))
        sequence.style = Style::Chicago;
    if (const std::optional<int> start = RtfKept::documentWord(document, prefix + "start"))
        sequence.next = *start;
    return sequence;
}

bool isEndnote(const QTextCharFormat& format) {
    return format.property(RtfKept::RtfProperty).toByteArray().contains("\\ftnalt");
}

} // namespace

QList<NoteNumbers::Mark> NoteNumbers::marks(const QTextDocument& document) {
    // Marks in order, and whether the note after each is an endnote.
    QList<int> positions;
    QList<bool> endnote;
    // Index of the first mark no note has claimed yet. Once it equals the number of marks, a
    // further note changes nothing until another mark comes.
    qsizetype unassigned = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!RtfKept::isKept(format))
                continue;
            const RtfKept::Kind kind = RtfKept::kindOf(format);
            if (kind == RtfKept::Kind::FootnoteMark) {
                // Neighbouring marks of equal format share one fragment, so each character counts
                // as a mark of its own.
                for (int i = 0; i < fragment.length(); ++i) {
                    positions.append(fragment.position() + i);
                    endnote.append(false);
                }
            } else if (kind == RtfKept::Kind::Footnote && unassigned < positions.size()) {
                // The note belongs to the last mark before it.
                endnote.last() = isEndnote(format);
                unassigned = positions.size();
            }
        }
    }
    QList<Mark> marks;
    if (positions.isEmpty())
        return marks;
    Sequence footnotes = sequenceOf(document, "ftn");
    Sequence endnotes = sequenceOf(document, "aftn");
    marks.reserve(positions.size());
    for (qsizetype i = 0; i < positions.size(); ++i)
        marks.append({positions.at(i), endnote.at(i) ? endnotes.take() : footnotes.take()});
    return marks;
}
