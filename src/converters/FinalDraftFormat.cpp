#include "converters/FinalDraftFormat.h"

#include "converters/ScriptText.h"

#include <algorithm>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace {

using ScriptText::Element;
using ScriptText::Paragraph;
using ScriptText::Run;

// Points of space before a paragraph that stand for one empty line.
constexpr int kPointsPerLine = 12;
// More space than this before a paragraph is read as this many empty lines,
// so a broken file cannot fill the document with empty paragraphs.
constexpr int kMaxEmptyLines = 20;

struct TypeName {
    QStringView type;
    Element element;
};

constexpr TypeName kTypes[] = {
    {u"Scene Heading", Element::Plain}, {u"Action", Element::Plain},
    {u"General", Element::Plain},       {u"Shot", Element::Plain},
    {u"Character", Element::Character}, {u"Parenthetical", Element::Parenthetical},
    {u"Dialogue", Element::Dialogue},   {u"Transition", Element::Transition},
};

Element elementOfType(QStringView type) {
    for (const TypeName& each : kTypes) {
        if (type.compare(each.type, Qt::CaseInsensitive) == 0)
            return each.element;
    }
    return Element::Plain;
}

QString typeOf(const Paragraph& paragraph) {
    switch (paragraph.element) {
    case Element::Plain:
        return ScriptText::isSceneHeading(paragraph.text()) ? u"Scene Heading"_s : u"Action"_s;
    case Element::Character:
        return u"Character"_s;
    case Element::Parenthetical:
        return u"Parenthetical"_s;
    case Element::Dialogue:
        return u"Dialogue"_s;
    case Element::Transition:
        return u"Transition"_s;
    case Element::Other:
        break;
    }
    return u"General"_s;
}

bool isSpeech(Element element) {
    return element == Element::Dialogue || element == Element::Parenthetical;
}

// A character whose speech stands beside the one before: its name ends in
// "^", as Fountain writes dual dialogue.
bool hasDualMark(const Paragraph& paragraph) {
    return paragraph.element == Element::Character && paragraph.text().trimmed().endsWith(u'^');
}

// ---------------------------------------------------------------------------
// Reading.

// A paragraph as the file has it, before the empty paragraphs its spacing
// stands for are made.
struct FileParagraph {
    Paragraph paragraph;
    int spaceBefore = -1; // points; -1 when the file does not say
};

struct FileScript {
    QList<FileParagraph> titlePage;
    QList<FileParagraph> script;
};

class Reader {
public:
    explicit Reader(const QByteArray& xml)
        : m_xml(xml) {}

    // The paragraphs of the title page and the script, or false and the
    // reason in error.
    bool read(FileScript& file, QString& error) {
        if (!m_xml.readNextStartElement()) {
            error = m_xml.hasError() ? xmlError() : u"The file holds no XML element."_s;
            return false;
        }
        if (m_xml.name() != u"FinalDraft") {
            error = u"The file is not a Final Draft script: its first element is <%1>."_s.arg(
                m_xml.name());
            return false;
        }
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Content")
                readContent(m_file.script);
            else if (m_xml.name() == u"TitlePage")
                readTitlePage();
            else
                m_xml.skipCurrentElement();
        }
        // Whatever follows the root must be well-formed too.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError()) {
            error = xmlError();
            return false;
        }
        file = std::move(m_file);
        return true;
    }

private:
    QString xmlError() const {
        return u"The file is not well-formed XML (line %1, column %2): %3"_s.arg(m_xml.lineNumber())
            .arg(m_xml.columnNumber())
            .arg(m_xml.errorString());
    }

    void readTitlePage() {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Content")
                readContent(m_file.titlePage);
            else
                m_xml.skipCurrentElement();
        }
    }

    void readContent(QList<FileParagraph>& into, bool inDualDialogue = false) {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Paragraph")
                readParagraph(into, inDualDialogue);
            else
                m_xml.skipCurrentElement();
        }
    }

    // A paragraph, or the paragraphs of the dual dialogue it holds. Dual
    // dialogue does not nest; one inside another is skipped, so no file can
    // take the reading deeper than that.
    void readParagraph(QList<FileParagraph>& into, bool inDualDialogue) {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        FileParagraph file;
        Paragraph& paragraph = file.paragraph;
        paragraph.element = elementOfType(attributes.value(u"Type"_s));
        paragraph.centred =
            attributes.value(u"Alignment"_s).compare(u"Center", Qt::CaseInsensitive) == 0;
        paragraph.pageBreak =
            attributes.value(u"StartsNewPage"_s).compare(u"Yes", Qt::CaseInsensitive) == 0;
        bool ok = false;
        const double spaceBefore = attributes.value(u"SpaceBefore"_s).toDouble(&ok);
        if (ok && spaceBefore >= 0)
            file.spaceBefore =
                qRound(std::min(spaceBefore, double(kMaxEmptyLines * kPointsPerLine)));
        const qsizetype index = into.size();
        into.append(file);
        bool holdsParagraphs = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Text") {
                readText(into[index].paragraph);
            } else if (m_xml.name() == u"DualDialogue") {
                holdsParagraphs = true;
                if (inDualDialogue) {
                    m_xml.skipCurrentElement();
                } else {
                    const qsizetype first = into.size();
                    readContent(into, true);
                    markDualDialogue(into, first);
                }
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // A paragraph that only wraps dual dialogue is no paragraph itself.
        if (holdsParagraphs && into.at(index).paragraph.isEmpty())
            into.removeAt(index);
    }

    // Every character of a dual dialogue after the first gets the "^" that
    // Fountain marks it with: the editor has no other way to show speeches
    // side by side, and the mark brings them back together when written.
    static void markDualDialogue(QList<FileParagraph>& paragraphs, qsizetype first) {
        bool characterBefore = false;
        for (qsizetype i = first; i < paragraphs.size(); ++i) {
            Paragraph& paragraph = paragraphs[i].paragraph;
            if (paragraph.element != Element::Character)
                continue;
            if (characterBefore && !hasDualMark(paragraph))
                paragraph.append(u" ^"_s, Run{});
            characterBefore = true;
        }
    }

    void readText(Paragraph& paragraph) {
        Run look;
        const QStringList styles =
            m_xml.attributes().value(u"Style"_s).toString().split(u'+', Qt::SkipEmptyParts);
        for (const QString& style : styles) {
            const QString name = style.trimmed();
            look.bold = look.bold || name.compare(u"Bold", Qt::CaseInsensitive) == 0;
            look.italic = look.italic || name.compare(u"Italic", Qt::CaseInsensitive) == 0;
            look.underline = look.underline || name.compare(u"Underline", Qt::CaseInsensitive) == 0;
        }
        // Entity references the reader cannot resolve (those declared
        // outside the file) give no text.
        QString text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
        text.replace(u'\n', QChar::LineSeparator);
        paragraph.append(text, look);
    }

    QXmlStreamReader m_xml;
    FileScript m_file;
};

// The document's paragraphs with the empty ones the spacing stands for.
QList<Paragraph> withSpacing(const QList<FileParagraph>& file) {
    QList<Paragraph> paragraphs;
    bool afterEmpty = true; // the start counts as a space already made
    for (const FileParagraph& each : file) {
        const Paragraph& paragraph = each.paragraph;
        int emptyLines = 0;
        if (each.spaceBefore >= 0)
            emptyLines = (each.spaceBefore + kPointsPerLine / 2) / kPointsPerLine;
        else if (!afterEmpty && !paragraph.pageBreak && !paragraph.isEmpty() &&
                 !isSpeech(paragraph.element))
            emptyLines = 1;
        paragraphs.insert(paragraphs.size(), emptyLines, Paragraph());
        paragraphs.append(paragraph);
        afterEmpty = paragraph.isEmpty();
    }
    return paragraphs;
}

// ---------------------------------------------------------------------------
// Writing.

// Drops what XML 1.0 cannot carry: control characters other than tab and line
// breaks, unpaired surrogates and the two non-characters U+FFFE and U+FFFF.
QString xmlSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            safe += c;
            safe += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        safe += u == QChar::LineSeparator ? QChar(u'\n') : c;
    }
    return safe;
}

QString styleOf(const Run& run) {
    QStringList styles;
    if (run.bold)
        styles << u"Bold"_s;
    if (run.italic)
        styles << u"Italic"_s;
    if (run.underline)
        styles << u"Underline"_s;
    return styles.join(u'+');
}

void writeParagraph(QXmlStreamWriter& xml, const Paragraph& paragraph, int emptyLinesBefore) {
    xml.writeStartElement(u"Paragraph"_s);
    xml.writeAttribute(u"Type"_s, typeOf(paragraph));
    if (paragraph.centred)
        xml.writeAttribute(u"Alignment"_s, u"Center"_s);
    xml.writeAttribute(u"SpaceBefore"_s, QString::number(emptyLinesBefore * kPointsPerLine));
    if (paragraph.pageBreak)
        xml.writeAttribute(u"StartsNewPage"_s, u"Yes"_s);
    if (paragraph.runs.isEmpty())
        xml.writeTextElement(u"Text"_s, QString());
    for (const Run& run : paragraph.runs) {
        xml.writeStartElement(u"Text"_s);
        if (const QString style = styleOf(run); !style.isEmpty())
            xml.writeAttribute(u"Style"_s, style);
        xml.writeCharacters(xmlSafe(run.text));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Two speeches side by side: from the first one's character to past the
// second one's last line.
struct DualDialogue {
    qsizetype from;
    qsizetype to;
};

// The dual dialogues: each character marked with "^" with the speech before
// it, when nothing but speech lines and empty paragraphs stand between.
QList<DualDialogue> dualDialoguesOf(const QList<Paragraph>& paragraphs) {
    QList<DualDialogue> dialogues;
    qsizetype speech = -1; // the character of the speech that could be the first
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const Paragraph& paragraph = paragraphs.at(i);
        if (hasDualMark(paragraph) && speech >= 0) {
            qsizetype end = i + 1;
            while (end < paragraphs.size() && isSpeech(paragraphs.at(end).element))
                ++end;
            dialogues.append(DualDialogue{speech, end});
            speech = -1;
            i = end - 1;
        } else if (paragraph.element == Element::Character) {
            speech = i;
        } else if (!isSpeech(paragraph.element) && !paragraph.isEmpty()) {
            speech = -1;
        }
    }
    return dialogues;
}

// The character's name without the "^" that the dual dialogue around it says.
Paragraph withoutDualMark(Paragraph character) {
    character.trim();
    if (!character.runs.isEmpty() && !character.runs.last().isComment()) {
        character.runs.last().text.chop(1);
        character.trim();
    }
    return character;
}

// The paragraphs inside <Content> (the script's or the title page's): empty
// paragraphs become the space before the next one, unless one starts a page,
// when it is kept so the page starts where it did. At the end of the script
// they are left out; at the end of the title page, where they shape the
// page, they are kept as empty paragraphs.
void writeContent(QXmlStreamWriter& xml, QList<Paragraph> paragraphs, bool keepEmptyAtEnd) {
    // Comments (Fountain's notes among them) have no place here.
    for (Paragraph& paragraph : paragraphs)
        paragraph.removeComments();
    const QList<DualDialogue> dualDialogues = dualDialoguesOf(paragraphs);
    auto dualDialogue = dualDialogues.cbegin();
    xml.writeStartElement(u"Content"_s);
    int empties = 0;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const bool inDualDialogue = dualDialogue != dualDialogues.cend() && i >= dualDialogue->from;
        if (inDualDialogue && i == dualDialogue->from) {
            xml.writeStartElement(u"Paragraph"_s);
            xml.writeStartElement(u"DualDialogue"_s);
        }
        const Paragraph& paragraph = paragraphs.at(i);
        if (paragraph.isEmpty() && !paragraph.pageBreak) {
            ++empties;
        } else {
            writeParagraph(xml,
                           inDualDialogue && hasDualMark(paragraph) ? withoutDualMark(paragraph)
                                                                    : paragraph,
                           empties);
            empties = 0;
        }
        if (inDualDialogue && i + 1 == dualDialogue->to) {
            xml.writeEndElement();
            xml.writeEndElement();
            ++dualDialogue;
        }
    }
    for (; keepEmptyAtEnd && empties > 0; --empties)
        writeParagraph(xml, Paragraph(), 0);
    xml.writeEndElement();
}

// The document's title page, marked as such, and then its script.
QList<Paragraph> documentParagraphs(const FileScript& file) {
    QList<Paragraph> paragraphs = withSpacing(file.titlePage);
    for (Paragraph& paragraph : paragraphs)
        paragraph.titlePage = true;
    QList<Paragraph> script = withSpacing(file.script);
    // The script starts on a page after the title page.
    if (!paragraphs.isEmpty() && !script.isEmpty())
        script.first().pageBreak = true;
    return paragraphs + script;
}

} // namespace

namespace FinalDraftFormat {

bool read(const QByteArray& xml, QTextDocument& document, QString* error) {
    FileScript file;
    QString reason;
    if (!Reader(xml).read(file, reason)) {
        document.clear();
        if (error)
            *error = reason;
        return false;
    }
    ScriptText::fill(document, documentParagraphs(file));
    return true;
}

QByteArray write(const QTextDocument& document) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(u"FinalDraft"_s);
    xml.writeAttribute(u"DocumentType"_s, u"Script"_s);
    xml.writeAttribute(u"Template"_s, u"No"_s);
    xml.writeAttribute(u"Version"_s, u"5"_s);
    const QList<Paragraph> paragraphs = ScriptText::paragraphsOf(document);
    const qsizetype titlePageLength = ScriptText::titlePageLength(paragraphs);
    QList<Paragraph> script = paragraphs.sliced(titlePageLength);
    // The title page is a page of its own: the script's first page break
    // is its own.
    if (titlePageLength > 0 && !script.isEmpty())
        script.first().pageBreak = false;
    writeContent(xml, script, false);
    if (titlePageLength > 0) {
        xml.writeStartElement(u"TitlePage"_s);
        writeContent(xml, paragraphs.first(titlePageLength), true);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool looksLikeFinalDraft(const QByteArray& head) {
    QXmlStreamReader xml(head);
    return xml.readNextStartElement() && xml.name() == u"FinalDraft";
}

} // namespace FinalDraftFormat
