#include "converters/FountainTitlePage.h"

#include "converters/FountainEmphasis.h"
#include "converters/FountainKept.h"

#include <algorithm>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using FountainLines::Line;
using FountainLines::LineKind;
using ScriptText::Paragraph;
using ScriptText::Run;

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

bool isKnown(const QString& key) {
    return std::any_of(std::begin(kTitleKeys), std::end(kTitleKeys), [&key](const TitleKey& each) {
        return key.compare(each.key, Qt::CaseInsensitive) == 0;
    });
}

// A line of a value: its text with kept marks, and what they stand for.
struct ValueLine {
    QString text;
    QList<QStringView> kept;
};

struct Entry {
    QString key; // as the file spells it
    QList<ValueLine> lines;
};

QList<Entry> entriesOf(const QList<Line>& lines, qsizetype first, qsizetype end) {
    static const QRegularExpression keyPattern(u"^([A-Za-z][A-Za-z0-9 ]*):(.*)$"_s);
    QList<Entry> entries;
    for (qsizetype i = first; i < end; ++i) {
        const Line& line = lines.at(i);
        const QRegularExpressionMatch key = keyPattern.match(line.text);
        if (key.hasMatch()) {
            entries.append(Entry{key.captured(1).trimmed(), {}});
            if (const QString value = key.captured(2).trimmed(); !value.isEmpty())
                entries.last().lines.append(ValueLine{value, line.kept});
        } else if (!entries.isEmpty()) {
            entries.last().lines.append(ValueLine{line.text.trimmed(), line.kept});
        }
    }
    return entries;
}

Paragraph titleParagraph(const Entry& entry, bool centred) {
    Paragraph paragraph;
    paragraph.titlePage = true;
    paragraph.titleKey = entry.key;
    paragraph.centred = centred;
    for (qsizetype i = 0; i < entry.lines.size(); ++i) {
        if (i > 0)
            paragraph.append(QString(QChar::LineSeparator), Run{});
        FountainKept::appendLine(entry.lines.at(i).text, entry.lines.at(i).kept, paragraph);
    }
    return paragraph;
}

// The lines of a paragraph's value as Fountain, the empty ones left out.
QStringList valueLines(const Paragraph& paragraph) {
    QStringList lines;
    for (Paragraph line : ScriptText::splitAtLineBreaks(paragraph)) {
        line.trim();
        if (!line.isEmpty())
            lines << FountainKept::withKeptWritten(FountainEmphasis::emphasisedLine(line.runs),
                                                   line.runs);
    }
    return lines;
}

} // namespace

namespace FountainTitlePage {

qsizetype read(const QList<Line>& lines, qsizetype first, QList<Paragraph>& paragraphs) {
    qsizetype end = first;
    while (end < lines.size() && lines.at(end).kind != LineKind::Blank &&
           lines.at(end).kind != LineKind::PageBreak)
        ++end;
    const QList<Entry> entries = entriesOf(lines, first, end);
    for (const TitleKey& each : kTitleKeys) {
        for (const Entry& entry : entries) {
            if (entry.key.compare(each.key, Qt::CaseInsensitive) == 0)
                paragraphs.append(titleParagraph(entry, each.centred));
        }
    }
    for (const Entry& entry : entries) {
        if (!isKnown(entry.key))
            paragraphs.append(titleParagraph(entry, false));
    }
    return end;
}

QString write(const QList<Paragraph>& titlePage) {
    // Each key with the lines of its value, a paragraph without a key going
    // on with the value before it.
    QList<std::pair<QString, QStringList>> values;
    for (const Paragraph& paragraph : titlePage) {
        const QStringList lines = valueLines(paragraph);
        if (!paragraph.titleKey.isEmpty())
            values.append({paragraph.titleKey, lines});
        else if (!values.isEmpty())
            values.last().second += lines;
        else if (!lines.isEmpty())
            values.append({u"Title"_s, lines});
    }
    QString fountain;
    for (const auto& [key, lines] : values) {
        fountain += key + u':';
        if (lines.size() == 1)
            fountain += u' ' + lines.first();
        fountain += u'\n';
        if (lines.size() > 1) {
            for (const QString& line : lines)
                fountain += u"    "_s + line + u'\n';
        }
    }
    return fountain;
}

} // namespace FountainTitlePage
