#include "converters/ScriptText.h"

#include "converters/ScriptKept.h"
#include "core/ScriptElementTable.h"
#include "richedit/CharFormatConversion.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <optional>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

using ScriptText::Element;

struct ElementCode {
    Element element;
    QStringView code;
};

constexpr ElementCode kElementCodes[] = {
    {Element::Plain, u"N"},     {Element::Character, u"SC"},  {Element::Parenthetical, u"SP"},
    {Element::Dialogue, u"SD"}, {Element::Transition, u"ST"}, {Element::Other, u"PD"},
};

const ScriptElementFormat& formatOf(Element element) {
    // A paragraph that matched no element is written as action and so comes
    // back as N.
    const Element stored = element == Element::Other ? Element::Plain : element;
    for (const ElementCode& each : kElementCodes) {
        if (each.element == stored)
            return *scriptElementOf(each.code);
    }
    return *scriptElementOf(u"N");
}

// Bold, italic and underline as the editor shows them, the document's default
// font deciding what a format leaves unset.
ScriptText::Run lookOf(const QTextCharFormat& format, const QFont& defaultFont) {
    const CharAttributes attributes = CharFormatConversion::charAttributesOf(format, defaultFont);
    ScriptText::Run look;
    look.bold = attributes.bold;
    look.italic = attributes.italic;
    look.underline = attributes.underline != TextFormat::Underline::None;
    return look;
}

QTextCharFormat scriptCharFormat(const ScriptText::Run& look) {
    CharAttributes attributes;
    attributes.face = u"Courier New"_s;
    attributes.size = 12;
    attributes.bold = look.bold;
    attributes.italic = look.italic;
    attributes.underline =
        look.underline ? TextFormat::Underline::Single : TextFormat::Underline::None;
    QTextCharFormat format;
    CharFormatConversion::changeCharFormat(format, attributes,
                                           CharAttributes::Face | CharAttributes::Size |
                                               CharAttributes::Bold | CharAttributes::Italic |
                                               CharAttributes::Underline);
    return format;
}

QTextBlockFormat scriptBlockFormat(const ScriptText::Paragraph& paragraph) {
    const ScriptElementFormat& element = formatOf(paragraph.element);
    QTextBlockFormat format;
    TextFormat::setIndents(
        format, TextFormat::Indents{element.firstIndent, element.offset, element.rightIndent},
        false);
    format.setAlignment(paragraph.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    if (paragraph.pageBreak)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

// A kept item's characters: comments in place, the mark of a title-page
// paragraph on the paragraph. Other kept items (pictures, footnotes) are no
// part of a script's text.
void appendKept(const QTextCharFormat& format, qsizetype characters, const ScriptText::Run& look,
                ScriptText::Paragraph& paragraph) {
    const QByteArray rtf = format.property(RtfKept::RtfProperty).toByteArray();
    switch (RtfKept::kindOf(format)) {
    case RtfKept::Kind::Comment:
        for (qsizetype i = 0; i < characters; ++i)
            paragraph.appendComment(rtf, look);
        break;
    case RtfKept::Kind::Marker:
        if (const std::optional<QString> key = ScriptKept::titlePageKeyOf(rtf)) {
            paragraph.titlePage = true;
            paragraph.titleKey = *key;
        }
        break;
    default:
        break;
    }
}

// A run with the look of another and nothing in it.
ScriptText::Run lookAlone(const ScriptText::Run& look) {
    ScriptText::Run run;
    run.bold = look.bold;
    run.italic = look.italic;
    run.underline = look.underline;
    return run;
}

void insertKept(QTextCursor& cursor, const QTextCharFormat& format) {
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

} // namespace

namespace ScriptText {

QString Paragraph::text() const {
    QString text;
    for (const Run& run : runs)
        text += run.text;
    return text;
}

bool Paragraph::isEmpty() const {
    for (const Run& run : runs) {
        if (!run.text.isEmpty())
            return false;
    }
    return true;
}

void Paragraph::append(const QString& text, const Run& look) {
    if (text.isEmpty())
        return;
    if (!runs.isEmpty() && !runs.last().isComment() && runs.last().sameLook(look)) {
        runs.last().text += text;
        return;
    }
    Run run = lookAlone(look);
    run.text = text;
    runs.append(run);
}

void Paragraph::appendComment(const QByteArray& rtf, const Run& look) {
    Run run = lookAlone(look);
    run.text = QString(QChar::ObjectReplacementCharacter);
    run.comment = rtf;
    runs.append(run);
}

void Paragraph::trim() {
    while (!runs.isEmpty() && !runs.first().isComment()) {
        QString& text = runs.first().text;
        qsizetype start = 0;
        while (start < text.size() && text.at(start).isSpace())
            ++start;
        text.remove(0, start);
        if (!text.isEmpty())
            break;
        runs.removeFirst();
    }
    while (!runs.isEmpty() && !runs.last().isComment()) {
        QString& text = runs.last().text;
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1).isSpace())
            --end;
        text.truncate(end);
        if (!text.isEmpty())
            break;
        runs.removeLast();
    }
}

void Paragraph::removeComments() {
    runs.removeIf([](const Run& run) { return run.isComment(); });
}

Element elementOf(const QTextBlockFormat& format) {
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    for (const ElementCode& each : kElementCodes) {
        const ScriptElementFormat* element = scriptElementOf(each.code);
        if (element->firstIndent == indents.firstIndent && element->offset == indents.offset)
            return each.element;
    }
    return Element::Other;
}

bool isSceneHeading(QStringView text) {
    static constexpr QStringView kStarts[] = {u"INT.", u"EXT.", u"EST.", u"INT/EXT.", u"I/E."};
    for (QStringView start : kStarts) {
        if (text.startsWith(start))
            return true;
    }
    return false;
}

QList<Paragraph> paragraphsOf(const QTextDocument& document) {
    QList<Paragraph> paragraphs;
    paragraphs.reserve(document.blockCount());
    const QFont defaultFont = document.defaultFont();
    QHash<int, Run> looks; // by the document's format index
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        Paragraph paragraph;
        paragraph.element = elementOf(format);
        paragraph.centred = (format.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
        paragraph.pageBreak = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int index = fragment.charFormatIndex();
            auto look = looks.constFind(index);
            if (look == looks.constEnd())
                look = looks.insert(index, lookOf(fragment.charFormat(), defaultFont));
            QString text = fragment.text();
            if (text.contains(QChar::ObjectReplacementCharacter)) {
                const QTextCharFormat charFormat = fragment.charFormat();
                if (RtfKept::isKept(charFormat)) {
                    appendKept(charFormat, text.size(), *look, paragraph);
                    continue;
                }
                text.remove(QChar::ObjectReplacementCharacter);
            }
            paragraph.append(text, *look);
        }
        paragraphs.append(paragraph);
    }
    return paragraphs;
}

void fill(QTextDocument& document, const QList<Paragraph>& paragraphs) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QHash<int, QTextCharFormat> charFormats; // by bold | italic << 1 | underline << 2
    const auto charFormat = [&charFormats](const Run& look) -> const QTextCharFormat& {
        const int key = int(look.bold) | int(look.italic) << 1 | int(look.underline) << 2;
        auto format = charFormats.constFind(key);
        if (format == charFormats.constEnd())
            format = charFormats.insert(key, scriptCharFormat(look));
        return *format;
    };
    // A document always has a paragraph; an empty script gets the script's.
    const QList<Paragraph> script =
        paragraphs.isEmpty() ? QList<Paragraph>{Paragraph()} : paragraphs;
    bool first = true;
    for (const Paragraph& paragraph : script) {
        const QTextBlockFormat blockFormat = scriptBlockFormat(paragraph);
        const QTextCharFormat& plain = charFormat(Run{});
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(plain);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, plain);
        }
        if (paragraph.titlePage)
            insertKept(cursor, RtfKept::format(plain, RtfKept::Kind::Marker,
                                               ScriptKept::titlePageMark(paragraph.titleKey), {}));
        for (const Run& run : paragraph.runs) {
            if (run.isComment())
                insertKept(cursor, RtfKept::format(charFormat(run), RtfKept::Kind::Comment,
                                                   run.comment, {}));
            else
                cursor.insertText(run.text, charFormat(run));
        }
    }
    cursor.endEditBlock();
}

QList<Paragraph> splitAtLineBreaks(const Paragraph& paragraph) {
    QList<Paragraph> lines{paragraph};
    lines.first().runs.clear();
    for (const Run& run : paragraph.runs) {
        if (run.isComment()) {
            lines.last().runs.append(run);
            continue;
        }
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

qsizetype titlePageLength(const QList<Paragraph>& paragraphs) {
    qsizetype length = 0;
    while (length < paragraphs.size() && paragraphs.at(length).titlePage)
        ++length;
    return length;
}

} // namespace ScriptText
