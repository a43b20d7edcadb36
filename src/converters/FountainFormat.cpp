#include "converters/FountainFormat.h"

#include "converters/FountainElements.h"
#include "converters/FountainEmphasis.h"
#include "converters/FountainKept.h"
#include "converters/FountainLines.h"
#include "converters/FountainTitlePage.h"
#include "converters/ScriptKept.h"
#include "converters/ScriptText.h"

#include <algorithm>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

using FountainElements::Classified;
using FountainElements::classify;
using FountainElements::Context;
using FountainElements::Kind;
using FountainEmphasis::isAsciiPunctuation;
using FountainEmphasis::isEscaped;
using FountainLines::kKeptMark;
using FountainLines::Line;
using FountainLines::LineKind;
using ScriptText::Element;
using ScriptText::Paragraph;
using ScriptText::Run;

bool isTwoSpaces(QStringView line) {
    return line.size() >= 2 &&
           std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' '; });
}

// ---------------------------------------------------------------------------
// Reading.

Paragraph emptyParagraph(bool pageBreak) {
    Paragraph paragraph;
    paragraph.pageBreak = pageBreak;
    return paragraph;
}

// The blank lines and page breaks between two paragraphs, and the empty
// paragraphs they stand for.
class Gap {
public:
    void addBlank() { ++m_blanks; }
    void addPageBreak() {
        if (!m_pageBreak)
            m_blanksBeforeBreak = m_blanks;
        m_pageBreak = true;
        m_blanks = 0;
    }
    // After the title page the script starts on a new page; the blank line
    // that ends the title page is the break's own.
    void startAfterTitlePage() { m_pageBreak = true; }

    // Appends the empty paragraphs and returns whether the next paragraph
    // starts a new page. Each blank line is an empty paragraph; next to a
    // page break the blank lines before it are empty paragraphs at the end
    // of the page, and one blank line after it is the break's own.
    bool close(QList<Paragraph>& paragraphs) {
        bool pageBreak = false;
        if (!m_pageBreak) {
            paragraphs.insert(paragraphs.size(), m_blanks, emptyParagraph(false));
        } else {
            const int after = std::max(m_blanks - 1, 0);
            paragraphs.insert(paragraphs.size(), m_blanksBeforeBreak, emptyParagraph(false));
            if (after > 0) {
                paragraphs.append(emptyParagraph(true));
                paragraphs.insert(paragraphs.size(), after - 1, emptyParagraph(false));
            } else {
                pageBreak = true;
            }
        }
        *this = Gap();
        return pageBreak;
    }

private:
    bool m_pageBreak = false;
    int m_blanks = 0;
    int m_blanksBeforeBreak = 0;
};

class Reader {
public:
    explicit Reader(const QList<Line>& lines)
        : m_lines(lines) {}

    QList<Paragraph> read() {
        for (qsizetype i = readTitlePage(); i < m_lines.size(); ++i) {
            const Line& line = m_lines.at(i);
            switch (line.kind) {
            case LineKind::Blank:
                readBlank(i);
                break;
            case LineKind::PageBreak:
                m_inSpeech = false;
                m_blankBefore = true;
                m_gap.addPageBreak();
                break;
            case LineKind::Kept:
                readKeptLine(line);
                break;
            case LineKind::Text:
                readElement(i);
                break;
            }
        }
        // Blank lines at the end are empty paragraphs; a page break that
        // nothing follows is left out rather than making an empty page.
        m_gap.close(m_paragraphs);
        return m_paragraphs;
    }

private:
    // Reads the title page if the script opens with one; returns the line
    // the script starts at.
    qsizetype readTitlePage() {
        qsizetype first = 0;
        while (first < m_lines.size() && m_lines.at(first).kind == LineKind::Blank)
            ++first;
        if (first == m_lines.size() || m_lines.at(first).kind != LineKind::Text)
            return 0;
        Context start;
        start.atStart = true;
        if (classify(m_lines.at(first).text, start).kind != Kind::TitleKey)
            return 0;
        const qsizetype end = FountainTitlePage::read(m_lines, first, m_paragraphs);
        if (!m_paragraphs.isEmpty())
            m_gap.startAfterTitlePage();
        return end;
    }

    void readBlank(qsizetype i) {
        if (m_inSpeech && isTwoSpaces(m_lines.at(i).text) && speechGoesOn(i)) {
            // A line of two spaces is an empty line inside the speech.
            const bool pageBreak = m_gap.close(m_paragraphs);
            m_paragraphs.append(emptyParagraph(pageBreak));
            m_blankBefore = false;
            return;
        }
        m_inSpeech = false;
        m_blankBefore = true;
        m_gap.addBlank();
    }

    // A line of kept items alone is a paragraph of its own holding them as
    // one comment, indented as dialogue inside a speech.
    void readKeptLine(const Line& line) {
        Paragraph paragraph;
        paragraph.element = m_inSpeech ? Element::Dialogue : Element::Plain;
        paragraph.pageBreak = m_gap.close(m_paragraphs);
        paragraph.appendComment(ScriptKept::fountainComment(line.raw), Run{});
        m_paragraphs.append(paragraph);
    }

    // Whether the speech goes on after the line of two spaces at from: a line
    // of text follows, with only more such lines and kept lines between. The
    // answer holds for the whole run of those lines, so it is found once.
    bool speechGoesOn(qsizetype from) {
        if (from < m_speechRunEnd)
            return m_speechGoesOn;
        qsizetype i = from;
        while (i < m_lines.size() &&
               (m_lines.at(i).kind == LineKind::Kept ||
                (m_lines.at(i).kind == LineKind::Blank && isTwoSpaces(m_lines.at(i).text))))
            ++i;
        m_speechRunEnd = i;
        m_speechGoesOn = i < m_lines.size() && m_lines.at(i).kind == LineKind::Text;
        return m_speechGoesOn;
    }

    bool nextIsBlank(qsizetype from) const {
        for (qsizetype i = from + 1; i < m_lines.size(); ++i) {
            if (m_lines.at(i).kind != LineKind::Kept)
                return m_lines.at(i).kind != LineKind::Text;
        }
        return true;
    }

    void readElement(qsizetype i) {
        Context context;
        context.previousBlank = m_blankBefore;
        context.nextBlank = nextIsBlank(i);
        context.inSpeech = m_inSpeech;
        const Classified line = classify(m_lines.at(i).text, context);
        Paragraph paragraph;
        paragraph.element = FountainElements::elementOf(line.kind);
        paragraph.centred = line.kind == Kind::Centred;
        paragraph.pageBreak = m_gap.close(m_paragraphs);
        FountainKept::appendLine(line.text, m_lines.at(i).kept, paragraph);
        m_paragraphs.append(paragraph);
        m_inSpeech = line.kind == Kind::Character || m_inSpeech;
        m_blankBefore = false;
    }

    const QList<Line>& m_lines;
    QList<Paragraph> m_paragraphs;
    Gap m_gap;
    bool m_inSpeech = false;
    bool m_blankBefore = true; // a blank line, a page break or the start stands before
    qsizetype m_speechRunEnd = 0;
    bool m_speechGoesOn = false;
};

// ---------------------------------------------------------------------------
// Writing.

bool isWrittenAsAction(const Paragraph& paragraph) {
    return paragraph.element == Element::Plain || paragraph.element == Element::Other;
}

QString textWithoutComments(const Paragraph& paragraph) {
    QString text;
    for (const Run& run : paragraph.runs) {
        if (!run.isComment())
            text += run.text;
    }
    return text;
}

bool isHeading(const Paragraph& paragraph) {
    return isWrittenAsAction(paragraph) &&
           FountainElements::isHeading(textWithoutComments(paragraph));
}

// Comments and nothing but white space besides: each comment is written on
// a line of its own, and the paragraph counts for nothing in placing the
// elements around it, as it counts for nothing in reading them.
bool isKeptOnly(const Paragraph& paragraph) {
    bool comment = false;
    for (const Run& run : paragraph.runs) {
        if (run.isComment())
            comment = true;
        else if (!run.text.trimmed().isEmpty())
            return false;
    }
    return comment;
}

// Action paragraphs and centred text may follow one another line by line;
// every other element stands between blank lines.
bool mayTouch(const Paragraph& paragraph) {
    return isWrittenAsAction(paragraph) && !isHeading(paragraph);
}

bool isSpeechLine(const Paragraph& paragraph) {
    return paragraph.element == Element::Parenthetical || paragraph.element == Element::Dialogue;
}

// The script's paragraphs as Fountain can write them: no surrounding white
// space where the element keeps none, and a line break ending a line where
// the element can go on to another line (action, centred text, dialogue) and
// a space where it cannot.
QList<Paragraph> writableParagraphs(const QList<Paragraph>& script) {
    QList<Paragraph> writable;
    for (Paragraph paragraph : script) {
        if (isKeptOnly(paragraph)) {
            writable.append(paragraph);
            continue;
        }
        const bool action = isWrittenAsAction(paragraph);
        const bool heading = isHeading(paragraph);
        if (!action || paragraph.centred)
            paragraph.trim();
        if ((action && !heading) || paragraph.element == Element::Dialogue) {
            for (Paragraph& line : ScriptText::splitAtLineBreaks(paragraph)) {
                if (!action || paragraph.centred)
                    line.trim();
                writable.append(line);
            }
            continue;
        }
        for (Run& run : paragraph.runs)
            run.text.replace(QChar::LineSeparator, u' ');
        writable.append(paragraph);
    }
    return writable;
}

struct OutLine {
    enum class Type { Element, Kept, Blank, TwoSpaces, PageBreak } type;
    qsizetype paragraph = -1;
    qsizetype run = -1;    // the comment a kept line writes
    bool inSpeech = false; // a parenthetical or dialogue line under its character
};

// Where the blank lines go: see the header. Empty and kept-only paragraphs
// are gathered until the next element, which decides how they are written.
class Layout {
public:
    Layout(const QList<Paragraph>& paragraphs, bool afterTitlePage)
        : m_paragraphs(paragraphs)
        , m_titlePageBreak(afterTitlePage) {}

    QList<OutLine> lines() {
        QList<qsizetype> gap;
        for (qsizetype i = 0; i < m_paragraphs.size(); ++i) {
            const Paragraph& paragraph = m_paragraphs.at(i);
            if (paragraph.isEmpty() || isKeptOnly(paragraph)) {
                gap.append(i);
                continue;
            }
            const bool inSpeech = m_speechOpen && isSpeechLine(paragraph) && !startsPage(gap, i);
            writeGap(gap, i, inSpeech);
            m_lines.append(OutLine{OutLine::Type::Element, i, -1, inSpeech});
            m_speechOpen = paragraph.element == Element::Character || inSpeech;
            m_previous = i;
            gap.clear();
        }
        writeGap(gap, -1, false);
        return std::move(m_lines);
    }

private:
    bool startsPage(const QList<qsizetype>& gap, qsizetype next) const {
        return breakIn(gap, next) >= 0;
    }

    // Where in the gap the page break falls (gap.size() when on the next
    // element); -1 for none.
    qsizetype breakIn(const QList<qsizetype>& gap, qsizetype next) const {
        for (qsizetype at = 0; at < gap.size(); ++at) {
            if (m_paragraphs.at(gap.at(at)).pageBreak)
                return at;
        }
        return next >= 0 && m_paragraphs.at(next).pageBreak ? gap.size() : -1;
    }

    void writeGap(const QList<qsizetype>& gap, qsizetype next, bool inSpeech) {
        qsizetype breakAt = breakIn(gap, next);
        // A page break that nothing but empty paragraphs follows is left out.
        if (next < 0 && breakAt >= 0 &&
            std::none_of(gap.begin() + breakAt, gap.end(),
                         [this](qsizetype i) { return isKeptOnly(m_paragraphs.at(i)); }))
            breakAt = -1;
        if (std::exchange(m_titlePageBreak, false)) {
            // The blank line that ends the title page is the page break's
            // own; the script's empty paragraphs come after it.
            add(OutLine::Type::Blank);
            writeItems(gap, 0, gap.size(), false);
            return;
        }
        if (breakAt < 0) {
            writeItems(gap, 0, gap.size(), inSpeech);
            const bool anyBlank = std::any_of(gap.begin(), gap.end(), [this](qsizetype i) {
                return m_paragraphs.at(i).isEmpty();
            });
            if (!inSpeech && !anyBlank && m_previous >= 0 && next >= 0 &&
                !(mayTouch(m_paragraphs.at(m_previous)) && mayTouch(m_paragraphs.at(next))))
                add(OutLine::Type::Blank);
            return;
        }
        const qsizetype blanksBefore = writeItems(gap, 0, breakAt, false);
        if (blanksBefore == 0 && !m_lines.isEmpty())
            add(OutLine::Type::Blank);
        add(OutLine::Type::PageBreak);
        add(OutLine::Type::Blank);
        writeItems(gap, breakAt, gap.size(), false);
    }

    // Writes gap[from, to): empty paragraphs as blank lines (two spaces
    // inside a speech), kept ones as their comments' lines. Returns how many
    // were empty.
    qsizetype writeItems(const QList<qsizetype>& gap, qsizetype from, qsizetype to, bool inSpeech) {
        qsizetype blanks = 0;
        for (qsizetype at = from; at < to; ++at) {
            const qsizetype i = gap.at(at);
            const Paragraph& paragraph = m_paragraphs.at(i);
            if (paragraph.isEmpty()) {
                add(inSpeech ? OutLine::Type::TwoSpaces : OutLine::Type::Blank);
                ++blanks;
                continue;
            }
            for (qsizetype run = 0; run < paragraph.runs.size(); ++run) {
                if (paragraph.runs.at(run).isComment())
                    m_lines.append(OutLine{OutLine::Type::Kept, i, run, false});
            }
        }
        return blanks;
    }

    void add(OutLine::Type type) { m_lines.append(OutLine{type}); }

    const QList<Paragraph>& m_paragraphs;
    bool m_titlePageBreak;
    QList<OutLine> m_lines;
    qsizetype m_previous = -1;
    bool m_speechOpen = false;
};

// The element a paragraph is written as, where Fountain has a way to say it.
Kind intendedKind(const Paragraph& paragraph, const QString& line, bool inSpeech) {
    switch (paragraph.element) {
    case Element::Character:
        return Kind::Character;
    case Element::Transition:
        return Kind::Transition;
    case Element::Parenthetical: {
        if (!inSpeech)
            return Kind::Action;
        const QString text = FountainElements::withoutKept(line);
        return text.startsWith(u'(') && text.endsWith(u')') ? Kind::Parenthetical : Kind::Dialogue;
    }
    case Element::Dialogue:
        return inSpeech ? Kind::Dialogue : Kind::Action;
    case Element::Plain:
    case Element::Other:
        break;
    }
    if (paragraph.centred)
        return Kind::Centred;
    const QString text = textWithoutComments(paragraph);
    if (FountainElements::isHeading(text))
        return Kind::Heading;
    return FountainElements::isLyric(text) ? Kind::Lyric : Kind::Action;
}

// The line with the prefix or escape that makes it read as kind. A heading
// or a lyric whose own mark the text does not start with (it is emphasised,
// say) is forced as action: both are N paragraphs, so the text comes back
// as it is.
QString forced(Kind kind, const QString& line) {
    switch (kind) {
    case Kind::Character:
        return u"@"_s + line;
    case Kind::Transition:
        if (line.endsWith(u'<') && !isEscaped(line, line.size() - 1))
            return u">"_s + line.chopped(1) + u"\\<"_s;
        return u">"_s + line;
    case Kind::Dialogue: {
        // The first character that is not a kept item's decides.
        const qsizetype first =
            std::find_if(line.begin(), line.end(), [](QChar c) { return c != kKeptMark; }) -
            line.begin();
        if (first < line.size() && isAsciiPunctuation(line.at(first)))
            return line.first(first) + u'\\' + line.sliced(first);
        return line;
    }
    case Kind::Centred:
        return u"> "_s + line + u" <"_s;
    default:
        return u"!"_s + line;
    }
}

bool readsAs(const QString& line, const Context& context, Kind kind, const QString& text) {
    if (FountainLines::lineKind(line) != LineKind::Text)
        return false;
    const Classified read = classify(line, context);
    return read.kind == kind && read.text == text;
}

class Writer {
public:
    Writer(const QList<Paragraph>& paragraphs, const QList<OutLine>& lines)
        : m_paragraphs(paragraphs)
        , m_lines(lines) {}

    QString write(bool atStart) {
        m_atStart = atStart;
        QString fountain;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            fountain += lineAt(i);
            fountain += u'\n';
        }
        return fountain;
    }

private:
    QString lineAt(qsizetype i) {
        const OutLine& line = m_lines.at(i);
        switch (line.type) {
        case OutLine::Type::Blank:
            return {};
        case OutLine::Type::TwoSpaces:
            return u"  "_s;
        case OutLine::Type::PageBreak:
            m_atStart = false;
            return u"==="_s;
        case OutLine::Type::Kept:
            return FountainKept::keptLine(m_paragraphs.at(line.paragraph).runs.at(line.run));
        case OutLine::Type::Element:
            break;
        }
        const Paragraph& paragraph = m_paragraphs.at(line.paragraph);
        const QString text = FountainEmphasis::emphasisedLine(paragraph.runs);
        const Kind kind = intendedKind(paragraph, text, line.inSpeech);
        Context context;
        context.previousBlank = !isElement(neighbour(i, -1));
        context.nextBlank = !isElement(neighbour(i, +1));
        context.inSpeech = line.inSpeech;
        context.atStart = std::exchange(m_atStart, false);
        // Centred text has no other way to be written.
        const bool asIs = kind != Kind::Centred && readsAs(text, context, kind, text);
        return FountainKept::withKeptWritten(asIs ? text : forced(kind, text), paragraph.runs);
    }

    // The nearest line before (step -1) or after (+1) that is not a kept
    // line, which reading passes over; -1 for none.
    qsizetype neighbour(qsizetype i, qsizetype step) const {
        for (i += step; i >= 0 && i < m_lines.size(); i += step) {
            if (m_lines.at(i).type != OutLine::Type::Kept)
                return i;
        }
        return -1;
    }

    bool isElement(qsizetype i) const {
        return i >= 0 && m_lines.at(i).type == OutLine::Type::Element;
    }

    const QList<Paragraph>& m_paragraphs;
    const QList<OutLine>& m_lines;
    bool m_atStart = true;
};

} // namespace

namespace FountainFormat {

void read(const QString& text, QTextDocument& document) {
    const QString normal = FountainLines::normalised(text);
    const QList<Line> lines = FountainLines::linesOf(normal);
    ScriptText::fill(document, Reader(lines).read());
}

QString write(const QTextDocument& document) {
    const QList<Paragraph> script = ScriptText::paragraphsOf(document);
    const qsizetype titlePageLength = ScriptText::titlePageLength(script);
    const QString titlePage = FountainTitlePage::write(script.first(titlePageLength));
    const QList<Paragraph> paragraphs = writableParagraphs(script.sliced(titlePageLength));
    const QList<OutLine> lines = Layout(paragraphs, !titlePage.isEmpty()).lines();
    return titlePage + Writer(paragraphs, lines).write(titlePage.isEmpty());
}

} // namespace FountainFormat
