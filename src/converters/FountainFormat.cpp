#include "converters/FountainFormat.h"

#include "converters/FountainEmphasis.h"
#include "converters/ScriptText.h"

#include <algorithm>
#include <QRegularExpression>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

using ScriptText::Element;
using ScriptText::Paragraph;
using ScriptText::Run;

using FountainEmphasis::appendEmphasised;
using FountainEmphasis::emphasisedLine;
using FountainEmphasis::isAsciiPunctuation;
using FountainEmphasis::isEscaped;

enum class Kind {
    Blank,
    PageBreak,
    Dropped, // a section, a synopsis, or a line that held only a note
    TitleKey,
    Heading,
    Action,
    Lyric,
    Centred,
    Character,
    Parenthetical,
    Dialogue,
    Transition
};

struct Line {
    QString text;
    Kind kind; // Blank, PageBreak, Dropped, or Action for any other line
};

bool isPageBreak(QStringView line) {
    const QStringView trimmed = line.trimmed();
    return trimmed.size() >= 3 &&
           std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'='; });
}

// What a line is whatever stands around it.
Kind lineKind(QStringView line) {
    if (line.trimmed().isEmpty())
        return Kind::Blank;
    if (isPageBreak(line))
        return Kind::PageBreak;
    if (line.startsWith(u'#') || line.startsWith(u'='))
        return Kind::Dropped;
    return Kind::Action;
}

bool isTwoSpaces(QStringView line) {
    return line.size() >= 2 &&
           std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' '; });
}

// Where a blank line next starts at or after from: the line end before it.
qsizetype blankLineFrom(QStringView text, qsizetype from) {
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
        if (m_at != -1 && m_at < from)
            m_at = m_search(m_text, from);
        return m_at;
    }

private:
    QStringView m_text;
    Search m_search;
    qsizetype m_at = -2;
};

// The lines of the text with notes and the boneyard taken out. A line that
// held nothing but them is dropped rather than left blank, so a note between a
// character and the speech does not end the speech. A "[[" with no "]]"
// before the next blank line, or a "/*" with no "*/", is text.
QList<Line> linesOf(QStringView text) {
    QList<Line> lines;
    QString current;
    bool removed = false;
    const auto endLine = [&] {
        Kind kind = lineKind(current);
        if (kind == Kind::Blank && removed)
            kind = Kind::Dropped;
        lines.append(Line{current, kind});
        current.clear();
        removed = false;
    };
    NextOccurrence noteEnd(
        text, [](QStringView within, qsizetype from) { return within.indexOf(u"]]", from); });
    NextOccurrence boneyardEnd(
        text, [](QStringView within, qsizetype from) { return within.indexOf(u"*/", from); });
    NextOccurrence blankLine(text, blankLineFrom);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == u'\\' && !next.isNull() && next != u'\n') {
            current += c;
            current += next;
            i += 2;
            continue;
        }
        if (c == u'[' && next == u'[') {
            const qsizetype end = noteEnd.from(i + 2);
            const qsizetype blank = blankLine.from(i);
            if (end >= 0 && (blank < 0 || blank > end)) {
                removed = true;
                i = end + 2;
                continue;
            }
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = boneyardEnd.from(i + 2);
            if (end >= 0) {
                removed = true;
                i = end + 2;
                continue;
            }
        } else if (c == u'\n') {
            endLine();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    if (!current.isEmpty() || removed)
        endLine();
    return lines;
}

QString normalisedLineEnds(const QString& text) {
    QString normal = text;
    if (normal.startsWith(QChar::ByteOrderMark))
        normal.remove(0, 1);
    normal.replace(u"\r\n"_s, u"\n"_s);
    normal.replace(u'\r', u'\n');
    return normal;
}

const QRegularExpression& titleStartPattern() {
    static const QRegularExpression pattern(
        u"^(title|credit|authors?|source|draft date|date|contact|copyright|notes|revision)\\s*:"_s,
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isHeadingStart(QStringView line) {
    static const QRegularExpression pattern(u"^(INT|EXT|EST|INT\\.?/EXT|I/E)[. ]"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(line.trimmed()).hasMatch();
}

// Letters, and none of them lower case.
bool isAllCaps(QStringView text) {
    bool letter = false;
    for (QChar c : text) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// A character's name as the line gives it, without the dual-dialogue mark.
QString characterName(QStringView line) {
    QStringView name = line.trimmed();
    if (name.endsWith(u'^') && !isEscaped(name, name.size() - 1))
        name = name.chopped(1).trimmed();
    return name.toString();
}

// The name before any extension is in capitals; "(cont'd)" may not be.
bool isCharacterCue(QStringView name) {
    const qsizetype extension = name.indexOf(u'(');
    return isAllCaps(extension < 0 ? name : name.left(extension));
}

struct Context {
    bool previousBlank = true; // a blank line or the start stands before
    bool nextBlank = true;     // a blank line or the end follows
    bool inSpeech = false;     // a character or a line of the speech stands before
    bool atStart = false;      // nothing but blank lines stands before
};

struct Classified {
    Kind kind;
    QString text; // with its emphasis marks, without the element's own
};

// What a line that lineKind calls Action is, given what surrounds it.
Classified classify(QStringView line, const Context& context) {
    if (context.atStart && titleStartPattern().match(line).hasMatch())
        return {Kind::TitleKey, {}};
    const QStringView trimmed = line.trimmed();
    if (context.inSpeech) {
        if (trimmed.startsWith(u'(') && trimmed.endsWith(u')'))
            return {Kind::Parenthetical, trimmed.toString()};
        if (trimmed.startsWith(u'~'))
            return {Kind::Dialogue, trimmed.mid(1).toString()};
        return {Kind::Dialogue, trimmed.toString()};
    }
    switch (line.at(0).unicode()) {
    case u'!':
        return {Kind::Action, line.mid(1).toString()};
    case u'@':
        return {Kind::Character, characterName(line.mid(1))};
    case u'~':
        return {Kind::Lyric, line.mid(1).toString()};
    case u'.':
        if (line.size() > 1 && line.at(1) != u'.')
            return {Kind::Heading, line.mid(1).toString()};
        break;
    case u'>':
        if (trimmed.size() >= 2 && trimmed.endsWith(u'<') &&
            !isEscaped(trimmed, trimmed.size() - 1))
            return {Kind::Centred, trimmed.mid(1, trimmed.size() - 2).trimmed().toString()};
        return {Kind::Transition, trimmed.mid(1).trimmed().toString()};
    default:
        break;
    }
    if (context.previousBlank && isHeadingStart(line))
        return {Kind::Heading, line.toString()};
    if (context.previousBlank && context.nextBlank && isAllCaps(trimmed) &&
        trimmed.endsWith(u"TO:"))
        return {Kind::Transition, trimmed.toString()};
    if (context.previousBlank && !context.nextBlank) {
        const QString name = characterName(trimmed);
        if (isCharacterCue(name))
            return {Kind::Character, name};
    }
    return {Kind::Action, line.toString()};
}

Element elementOf(Kind kind) {
    switch (kind) {
    case Kind::Character:
        return Element::Character;
    case Kind::Parenthetical:
        return Element::Parenthetical;
    case Kind::Dialogue:
        return Element::Dialogue;
    case Kind::Transition:
        return Element::Transition;
    default:
        break;
    }
    return Element::Plain;
}

// ---------------------------------------------------------------------------
// Reading.

Paragraph emptyParagraph(bool pageBreak) {
    Paragraph paragraph;
    paragraph.pageBreak = pageBreak;
    return paragraph;
}

// The blank lines, page breaks and dropped lines between two elements, and
// the empty paragraphs they stand for.
class Gap {
public:
    void addBlank() {
        ++m_run;
        m_longest = std::max(m_longest, m_run);
        if (!m_droppedBefore)
            m_leading = m_run;
    }
    void addDropped() {
        m_run = 0;
        m_droppedBefore = true;
    }
    void addPageBreak() {
        if (!m_pageBreak)
            m_longestBeforeBreak = m_longest;
        m_pageBreak = true;
        m_run = m_longest = 0;
    }
    // After the title page the script starts on a new page.
    void startAfterTitlePage() {
        m_afterElement = true;
        m_pageBreak = true;
    }
    bool isBlank() const { return !m_afterElement || m_longest > 0 || m_pageBreak; }

    // Appends the empty paragraphs and returns whether the next element
    // starts a new page. A run of blank lines is as many empty paragraphs,
    // the longest run counting where dropped lines split them; next to a
    // page break the blank lines before it are empty paragraphs at the end of
    // the page, and one blank line after it is the break's own. Before the first
    // element only the blank lines ahead of any dropped line count, so a
    // script that opens with a section starts with its first element.
    bool close(QList<Paragraph>& paragraphs) {
        bool pageBreak = false;
        if (!m_pageBreak) {
            paragraphs.insert(paragraphs.size(), m_afterElement ? m_longest : m_leading,
                              emptyParagraph(false));
        } else {
            const int after = std::max(m_longest - 1, 0);
            paragraphs.insert(paragraphs.size(), m_longestBeforeBreak, emptyParagraph(false));
            if (after > 0) {
                paragraphs.append(emptyParagraph(true));
                paragraphs.insert(paragraphs.size(), after - 1, emptyParagraph(false));
            } else {
                pageBreak = true;
            }
        }
        *this = Gap();
        m_afterElement = true;
        return pageBreak;
    }

private:
    bool m_afterElement = false;
    bool m_pageBreak = false;
    bool m_droppedBefore = false;
    int m_leading = 0;
    int m_run = 0;
    int m_longest = 0;
    int m_longestBeforeBreak = 0;
};

// The title page's keys in the order their paragraphs take, and whether they
// are centred; any other key follows, left-aligned, in the order of the file.
struct TitleKey {
    QStringView key;
    bool centred;
};
constexpr TitleKey kTitleKeys[] = {
    {u"title", true},  {u"credit", true},      {u"author", true},   {u"authors", true},
    {u"source", true}, {u"draft date", false}, {u"contact", false},
};

struct TitleEntry {
    QString key; // lower case
    QStringList lines;
};

Paragraph titleParagraph(const TitleEntry& entry, bool centred) {
    Paragraph paragraph;
    paragraph.centred = centred;
    for (qsizetype i = 0; i < entry.lines.size(); ++i) {
        if (i > 0)
            paragraph.append(QString(QChar::LineSeparator), Run{});
        appendEmphasised(entry.lines.at(i), paragraph);
    }
    return paragraph;
}

// Reads the title page's lines from start up to the blank line that ends it.
qsizetype readTitlePage(const QList<Line>& lines, qsizetype start, QList<Paragraph>& paragraphs) {
    static const QRegularExpression keyPattern(u"^([A-Za-z][A-Za-z0-9 ]*):(.*)$"_s);
    QList<TitleEntry> entries;
    qsizetype i = start;
    for (;
         i < lines.size() && lines.at(i).kind != Kind::Blank && lines.at(i).kind != Kind::PageBreak;
         ++i) {
        if (lines.at(i).kind == Kind::Dropped)
            continue;
        const QString& text = lines.at(i).text;
        const QRegularExpressionMatch key = keyPattern.match(text);
        if (key.hasMatch()) {
            entries.append(TitleEntry{key.captured(1).trimmed().toLower(), {}});
            if (const QString value = key.captured(2).trimmed(); !value.isEmpty())
                entries.last().lines.append(value);
        } else if (!entries.isEmpty()) {
            entries.last().lines.append(text.trimmed());
        }
    }
    const auto known = [](const QString& key) {
        return std::any_of(std::begin(kTitleKeys), std::end(kTitleKeys),
                           [&key](const TitleKey& each) { return key == each.key; });
    };
    for (const TitleKey& each : kTitleKeys) {
        for (const TitleEntry& entry : entries) {
            if (entry.key == each.key && !entry.lines.isEmpty())
                paragraphs.append(titleParagraph(entry, each.centred));
        }
    }
    for (const TitleEntry& entry : entries) {
        if (!known(entry.key) && !entry.lines.isEmpty())
            paragraphs.append(titleParagraph(entry, false));
    }
    return i;
}

class Reader {
public:
    explicit Reader(QList<Line> lines)
        : m_lines(std::move(lines)) {}

    QList<Paragraph> read() {
        qsizetype i = firstScriptLine();
        for (; i < m_lines.size(); ++i) {
            const Line& line = m_lines.at(i);
            switch (line.kind) {
            case Kind::Blank:
                if (m_inSpeech && isTwoSpaces(line.text) && speechGoesOn(i)) {
                    // A line of two spaces is an empty line inside the speech.
                    const bool pageBreak = m_gap.close(m_paragraphs);
                    m_paragraphs.append(emptyParagraph(pageBreak));
                } else {
                    m_inSpeech = false;
                    m_gap.addBlank();
                }
                break;
            case Kind::PageBreak:
                m_inSpeech = false;
                m_gap.addPageBreak();
                break;
            case Kind::Dropped:
                m_gap.addDropped();
                break;
            default:
                readElement(i);
            }
        }
        // Blank lines at the end are empty paragraphs; a page break that
        // nothing follows is left out rather than making an empty page.
        m_gap.close(m_paragraphs);
        return m_paragraphs;
    }

private:
    // Reads the title page if the script has one.
    qsizetype firstScriptLine() {
        qsizetype first = 0;
        while (first < m_lines.size() &&
               (m_lines.at(first).kind == Kind::Blank || m_lines.at(first).kind == Kind::Dropped))
            ++first;
        if (first == m_lines.size() || m_lines.at(first).kind != Kind::Action)
            return 0;
        Context start;
        start.atStart = true;
        if (classify(m_lines.at(first).text, start).kind != Kind::TitleKey)
            return 0;
        const qsizetype end = readTitlePage(m_lines, first, m_paragraphs);
        if (!m_paragraphs.isEmpty())
            m_gap.startAfterTitlePage();
        return end;
    }

    bool speechGoesOn(qsizetype from) const {
        for (qsizetype i = from; i < m_lines.size(); ++i) {
            const Line& line = m_lines.at(i);
            if (line.kind == Kind::Action)
                return true;
            if (line.kind != Kind::Dropped && !(line.kind == Kind::Blank && isTwoSpaces(line.text)))
                return false;
        }
        return false;
    }

    bool nextIsBlank(qsizetype from) const {
        for (qsizetype i = from + 1; i < m_lines.size(); ++i) {
            if (m_lines.at(i).kind != Kind::Dropped)
                return m_lines.at(i).kind != Kind::Action;
        }
        return true;
    }

    void readElement(qsizetype i) {
        Context context;
        context.previousBlank = m_gap.isBlank();
        context.nextBlank = nextIsBlank(i);
        context.inSpeech = m_inSpeech;
        const Classified line = classify(m_lines.at(i).text, context);
        Paragraph paragraph;
        paragraph.element = elementOf(line.kind);
        paragraph.centred = line.kind == Kind::Centred;
        paragraph.pageBreak = m_gap.close(m_paragraphs);
        appendEmphasised(line.text, paragraph);
        m_paragraphs.append(paragraph);
        m_inSpeech = line.kind == Kind::Character || m_inSpeech;
    }

    const QList<Line> m_lines;
    QList<Paragraph> m_paragraphs;
    Gap m_gap;
    bool m_inSpeech = false;
};

// ---------------------------------------------------------------------------
// Writing.

bool isWrittenAsAction(const Paragraph& paragraph) {
    return paragraph.element == Element::Plain || paragraph.element == Element::Other;
}

// Action paragraphs and centred text may follow one another line by line;
// every other element stands between blank lines.
bool mayTouch(const Paragraph& paragraph) {
    return isWrittenAsAction(paragraph) && !ScriptText::isSceneHeading(paragraph.text());
}

// Splits a paragraph at its line breaks into paragraphs of the same element,
// the first keeping the page break.
QList<Paragraph> splitAtLineBreaks(const Paragraph& paragraph) {
    QList<Paragraph> lines{paragraph};
    lines.first().runs.clear();
    for (const Run& run : paragraph.runs) {
        const QStringList parts = run.text.split(QChar::LineSeparator);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                lines.append(paragraph);
                lines.last().runs.clear();
                lines.last().pageBreak = false;
            }
            lines.last().append(parts.at(i), run);
        }
    }
    return lines;
}

// The document's paragraphs as Fountain can write them: no surrounding white
// space where the element keeps none, and a line break ending a line where
// the element can go on to another line (action, centred text, dialogue) and
// a space where it cannot.
QList<Paragraph> writableParagraphs(const QTextDocument& document) {
    QList<Paragraph> writable;
    for (Paragraph paragraph : ScriptText::paragraphsOf(document)) {
        const bool action = isWrittenAsAction(paragraph);
        const bool heading = action && ScriptText::isSceneHeading(paragraph.text());
        if (!action || paragraph.centred)
            paragraph.trim();
        if ((action && !heading) || paragraph.element == Element::Dialogue) {
            for (Paragraph& line : splitAtLineBreaks(paragraph)) {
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
    enum class Type { Element, Blank, TwoSpaces, PageBreak } type;
    qsizetype paragraph = -1;
    bool inSpeech = false; // a parenthetical or dialogue line under its character
};

// Where the blank lines go: see the header.
QList<OutLine> layout(const QList<Paragraph>& paragraphs) {
    QList<OutLine> lines;
    const auto add = [&lines](OutLine::Type type, qsizetype count) {
        for (qsizetype i = 0; i < count; ++i)
            lines.append(OutLine{type});
    };
    qsizetype previous = -1;
    bool speechOpen = false;
    qsizetype empties = 0;
    qsizetype breakAt = -1; // how many of the empties stand before the page break
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const Paragraph& paragraph = paragraphs.at(i);
        if (paragraph.pageBreak && breakAt < 0)
            breakAt = empties;
        if (paragraph.isEmpty()) {
            ++empties;
            continue;
        }
        const bool speechLine =
            paragraph.element == Element::Parenthetical || paragraph.element == Element::Dialogue;
        const bool inSpeech = speechOpen && speechLine && breakAt < 0;
        if (inSpeech) {
            add(OutLine::Type::TwoSpaces, empties);
        } else if (breakAt >= 0) {
            add(OutLine::Type::Blank, std::max<qsizetype>(breakAt, previous >= 0 ? 1 : 0));
            add(OutLine::Type::PageBreak, 1);
            add(OutLine::Type::Blank, empties - breakAt + 1);
        } else {
            const bool separate =
                previous >= 0 && !(mayTouch(paragraphs.at(previous)) && mayTouch(paragraph));
            add(OutLine::Type::Blank, std::max<qsizetype>(empties, separate ? 1 : 0));
        }
        lines.append(OutLine{OutLine::Type::Element, i, inSpeech});
        speechOpen = paragraph.element == Element::Character || inSpeech;
        previous = i;
        empties = 0;
        breakAt = -1;
    }
    add(OutLine::Type::Blank, empties);
    return lines;
}

// The element a paragraph is written as, where Fountain has a way to say it.
Kind intendedKind(const Paragraph& paragraph, const QString& line, bool inSpeech) {
    switch (paragraph.element) {
    case Element::Character:
        return Kind::Character;
    case Element::Transition:
        return Kind::Transition;
    case Element::Parenthetical:
        if (!inSpeech)
            return Kind::Action;
        return line.startsWith(u'(') && line.endsWith(u')') ? Kind::Parenthetical : Kind::Dialogue;
    case Element::Dialogue:
        return inSpeech ? Kind::Dialogue : Kind::Action;
    case Element::Plain:
    case Element::Other:
        break;
    }
    if (paragraph.centred)
        return Kind::Centred;
    return ScriptText::isSceneHeading(paragraph.text()) ? Kind::Heading : Kind::Action;
}

// The line with the prefix or escape that makes it read as kind.
QString forced(Kind kind, const QString& line) {
    switch (kind) {
    case Kind::Action:
        return u"!"_s + line;
    case Kind::Heading:
        return u"."_s + line;
    case Kind::Character:
        if (line.endsWith(u'^') && !isEscaped(line, line.size() - 1))
            return u"@"_s + line.chopped(1) + u"\\^"_s;
        return u"@"_s + line;
    case Kind::Transition:
        if (line.endsWith(u'<') && !isEscaped(line, line.size() - 1))
            return u">"_s + line.chopped(1) + u"\\<"_s;
        return u">"_s + line;
    case Kind::Dialogue:
        if (!line.isEmpty() && isAsciiPunctuation(line.at(0)))
            return u"\\"_s + line;
        return line;
    case Kind::Centred:
        return u"> "_s + line + u" <"_s;
    default:
        return line;
    }
}

bool readsAs(const QString& line, const Context& context, Kind kind, const QString& text) {
    if (lineKind(line) != Kind::Action)
        return false;
    const Classified read = classify(line, context);
    return read.kind == kind && read.text == text;
}

QString writeLines(const QList<Paragraph>& paragraphs, const QList<OutLine>& lines) {
    QString fountain;
    bool atStart = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const OutLine& line = lines.at(i);
        switch (line.type) {
        case OutLine::Type::Blank:
            break;
        case OutLine::Type::TwoSpaces:
            fountain += u"  "_s;
            break;
        case OutLine::Type::PageBreak:
            fountain += u"==="_s;
            atStart = false;
            break;
        case OutLine::Type::Element: {
            const Paragraph& paragraph = paragraphs.at(line.paragraph);
            const QString text = emphasisedLine(paragraph.runs);
            const Kind kind = intendedKind(paragraph, text, line.inSpeech);
            Context context;
            context.previousBlank = i == 0 || lines.at(i - 1).type != OutLine::Type::Element;
            context.nextBlank =
                i + 1 == lines.size() || lines.at(i + 1).type != OutLine::Type::Element;
            context.inSpeech = line.inSpeech;
            context.atStart = atStart;
            // Centred text has no other way to be written.
            const bool asIs = kind != Kind::Centred && readsAs(text, context, kind, text);
            fountain += asIs ? text : forced(kind, text);
            atStart = false;
            break;
        }
        }
        fountain += u'\n';
    }
    return fountain;
}

} // namespace

namespace FountainFormat {

void read(const QString& text, QTextDocument& document) {
    Reader reader(linesOf(normalisedLineEnds(text)));
    ScriptText::fill(document, reader.read());
}

QString write(const QTextDocument& document) {
    const QList<Paragraph> paragraphs = writableParagraphs(document);
    return writeLines(paragraphs, layout(paragraphs));
}

} // namespace FountainFormat
