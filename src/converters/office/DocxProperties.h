#pragma once

#include "converters/office/OfficeDocument.h"

#include <functional>
#include <optional>
#include <QColor>
#include <QHash>
#include <QTextOption>

class QXmlStreamReader;

// Paragraph and run properties of a Word file as its styles and paragraphs
// give them, each one set or inherited, merged down the style chain to what
// a paragraph shows.
namespace Docx {

struct ParagraphProperties {
    std::optional<Qt::Alignment> alignment;
    std::optional<int> left;
    std::optional<int> right;
    std::optional<int> firstLine; // negative for a hanging indent
    std::optional<int> before;
    std::optional<int> after;
    std::optional<int> line;
    std::optional<QString> lineRule;
    std::optional<bool> pageBreakBefore;
    std::optional<bool> keepNext;
    std::optional<bool> keepLines;
    std::optional<QString> numId;
    std::optional<int> level;
    QList<QTextOption::Tab> tabs;
    QList<int> clearedTabs; // positions in twips the paragraph clears
    // Only a paragraph's own: its style and the format its mark shows.
    QString styleId;
    QTextCharFormat mark;

    // over's settings replace these.
    void merge(const ParagraphProperties& over);
    bool hasIndents() const { return left || right || firstLine; }
};

// Reads the pPr element the reader stands on, to its end; a section's
// properties among them go to readSection, when given.
ParagraphProperties
readParagraphProperties(QXmlStreamReader& reader,
                        const std::function<void(QXmlStreamReader&)>& readSection = {});
// Reads the rPr element the reader stands on, to its end, into format, and
// its character style into *styleId when given.
void readRunProperties(QXmlStreamReader& reader, QTextCharFormat& format,
                       QString* styleId = nullptr);
// The block format the properties give, lists' indents as the editor keeps them.
QTextBlockFormat blockFormatOf(const ParagraphProperties& properties, bool inList);
// Word's line spacing (line in 240ths of a line for "auto", else twips) as
// the editor's rule.
void setLineSpacingOf(QTextBlockFormat& format, int line, const QString& rule);

// Word's named highlight colours; an invalid colour for any other name.
QColor highlightColour(QStringView name);
// The highlight named for exactly this colour; empty when none is.
QString highlightName(const QColor& colour);

struct Style {
    QString name;
    QString basedOn;
    bool paragraph = true;
    ParagraphProperties paragraphProperties;
    QTextCharFormat runFormat;
};

struct ListLevel {
    TextFormat::Numbering numbering = TextFormat::Numbering::Bullet;
    TextFormat::NumberingStyle style = TextFormat::NumberingStyle::Period;
    int start = 1;
    ParagraphProperties paragraphProperties;
};

// styles.xml and numbering.xml.
class Definitions {
public:
    void readStyles(const QByteArray& xml);
    void readNumbering(const QByteArray& xml);

    // What a paragraph of this style shows, its defaults and its whole chain
    // of based-on styles merged; the default paragraph style for an empty id.
    ParagraphProperties paragraphProperties(const QString& styleId) const;
    // The run format of the style's chain, over the document's defaults
    // when withDefaults (for a paragraph style, not a character style).
    QTextCharFormat runFormat(const QString& styleId, bool withDefaults) const;
    QString styleName(const QString& styleId) const;
    const ListLevel* listLevel(const QString& numId, int level) const;
    // The list's first number, a num's override before its definition's.
    int listStart(const QString& numId, int level) const;

private:
    QList<const Style*> chain(const QString& styleId) const;
    void readStyle(QXmlStreamReader& reader);
    void readStartOverride(QXmlStreamReader& reader, const QString& numId);

    QHash<QString, Style> m_styles;
    QString m_defaultParagraphStyle;
    ParagraphProperties m_defaultParagraph;
    QTextCharFormat m_defaultRun;
    QHash<QString, QHash<int, ListLevel>> m_abstractLists;
    QHash<QString, QString> m_abstractOfNum;
    QHash<QString, QHash<int, int>> m_startOverrides;
};

} // namespace Docx
