/*
 * Cuts normalised text into lines and sorts them by kind. The scanner makes one pass, moving each
 * closed note or boneyard out of the line's text and leaving a kKeptMark in its place; at a line
 * end, or at the end of the text, the line is classified from what remains. The kept items are
 * views into the scanned text, which must outlive the lines.
 */
#include "converters/FountainLines.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using FountainLines::kKeptMark;
using FountainLines::Line;
using FountainLines::LineKind;

bool isPageBreak(QStringView line) {
    const QStringView trimmed = line.trimmed();
    return trimmed.size() >= 3 &&
           std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'='; });
}

bool isKeptOrSpace(QChar c) {
    return c == kKeptMark || c.isSpace();
}

// Where a blank line next starts at or after from: the line end before it.
qsizetype blankLineFrom(QStringView text, qsizetype from) {
    // The line after end counts as blank only if a line end closes it: in "a\n \nb" the result is
    // 1, while "a\n " gives -1.
    for (qsizetype end = text.indexOf(u'\n', from); end >= 0; end = text.indexOf(u'\n', end + 1)) {
        qsizetype next = end + 1;
        while (next < text.size() && (text.at(next) == u' ' || text.at(next) == u'\t'))
            ++next;
        if (next < text.size() && text.at(next) == u'\n')
            return end;
    }
    return -1;
}

// The next place something occurs in a text, searched for again only once
// the search has passed it, so a file full of unclosed "[[" or "/*" is still
// read in one pass.
class NextOccurrence {
public:
    using Search = qsizetype (*)(QStringView text, qsizetype from);

    NextOccurrence(QStringView text, Search search)
        : m_text(text)
        , m_search(search) {}

    // Where it next starts at or after from; -1 when it does not.
    qsizetype from(qsizetype from) {
        // An m_at of -2 means not searched yet and -1 means nothing is left, which is final. The
        // cached place is right only if callers never pass a smaller from than before.
        if (m_at != -1 && m_at < from)
            m_at = m_search(m_text, from);
        return m_at;
    }

private:
    QStringView m_text;
    Search m_search;
    qsizetype m_at = -2;
};

class Scanner {
public:
    explicit Scanner(QStringView text)
        : m_text(text)
        , m_noteEnd(text,
                    [](QStringView within, qsizetype from) { return within.indexOf(u"]]", from); })
        , m_boneyardEnd(
              text, [](QStringView within, qsizetype from) { return within.indexOf(u"*/", from); })
        , m_blankLine(text, blankLineFrom) {}

    QList<Line> lines() {
        qsizetype i = 0;
        while (i < m_text.size())
            i = step(i);
        // Text that ends in a line end gets no extra blank line after it.
        if (m_lineStart < m_text.size() || !m_line.kept.isEmpty())
            endLine(m_text.size());
        return std::move(m_lines);
    }

private:
    // Reads what starts at i; returns where the next thing starts.
    qsizetype step(qsizetype i) {
        const QChar c = m_text.at(i);
        const QChar next = i + 1 < m_text.size() ? m_text.at(i + 1) : QChar();
        // An escaped character is copied with its backslash, so "\[[a]]" opens no note. A line end
        // is not taken along, as it must still end the line.
        if (c == u'\\' && !next.isNull() && next != u'\n') {
            m_line.text += c;
            m_line.text += next;
            return i + 2;
        }
        if (c == u'[' && next == u'[') {
            const qsizetype end = m_noteEnd.from(i + 2);
            const qsizetype blank = m_blankLine.from(i);
            // A note may run over line ends but not over a blank line; if one comes before the
            // "]]", the bracket stays plain text. A boneyard has no such limit.
            if (end >= 0 && (blank < 0 || blank > end))
                return keep(i, end + 2);
        } else if (c == u'/' && next == u'*') {
            if (const qsizetype end = m_boneyardEnd.from(i + 2); end >= 0)
                return keep(i, end + 2);
        } else if (c == u'\n') {
            endLine(i);
            return i + 1;
        }
        m_line.text += c;
        return i + 1;
    }

    qsizetype keep(qsizetype from, qsizetype to) {
        // One mark goes with one entry of kept, in the same order, which is what FountainKept
        // relies on.
        m_line.text += kKeptMark;
        m_line.kept.append(m_text.sliced(from, to - from));
        return to;
    }

    void endLine(qsizetype end) {
        // The raw line spans several lines of the source when a kept item holds line ends, since
        // those never reach endLine.
        m_line.raw = m_text.sliced(m_lineStart, end - m_lineStart);
        m_line.kind = FountainLines::lineKind(m_line.text);
        m_lines.append(std::move(m_line));
        m_line = Line();
        m_lineStart = end + 1;
    }

    QStringView m_text;
    NextOccurrence m_noteEnd;
    NextOccurrence m_boneyardEnd;
    NextOccurrence m_blankLine;
    QList<Line> m_lines;
    Line m_line;
    qsizetype m_lineStart = 0;
};

} // namespace

namespace FountainLines {

QString normalised(const QString& text) {
    QString normal = text;
    if (normal.startsWith(QChar::ByteOrderMark))
        normal.remove(0, 1);
    // Pairs go first, or each "\r\n" would turn into two line ends and add a blank line.
    normal.replace(u"\r\n"_s, u"\n"_s);
    normal.replace(u'\r', u'\n');
    // Marks already in the text would be taken for kept items and upset the pairing.
    normal.remove(kKeptMark);
    return normal;
}

QList<Line> linesOf(QStringView text) {
    return Scanner(text).lines();
}

LineKind lineKind(QStringView text) {
    if (text.trimmed().isEmpty())
        return LineKind::Blank;
    // Tested before the "=" below, which would claim "===" as a synopsis; "==" is too short for a
    // page break and is kept.
    if (isPageBreak(text))
        return LineKind::PageBreak;
    if (text.startsWith(u'#') || text.startsWith(u'=') ||
        std::all_of(text.begin(), text.end(), isKeptOrSpace))
        return LineKind::Kept;
    return LineKind::Text;
}

} // namespace FountainLines
