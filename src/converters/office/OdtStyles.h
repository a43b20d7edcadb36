#pragma once

#include "converters/office/DocxProperties.h"

#include <QHash>
#include <QTextTableCellFormat>

class QXmlStreamReader;

// The styles of an OpenDocument text: named and automatic ones of styles.xml
// and content.xml, their parents, list styles and the page layout, resolved
// to what a paragraph or a span shows. Paragraph properties share Word's
// model (Docx::ParagraphProperties), in twips.
namespace Odt {

// A length such as "1.25cm", "0.5in" or "12pt" in twips; nothing when it is
// none of them.
std::optional<int> twipsOf(QStringView length);

struct ListLevelStyle {
    TextFormat::Numbering numbering = TextFormat::Numbering::Bullet;
    TextFormat::NumberingStyle style = TextFormat::NumberingStyle::Period;
    int start = 1;
    std::optional<int> left;      // twips, where the text starts
    std::optional<int> firstLine; // twips from left to the label
};

class Styles {
public:
    // Reads the styles of one part, styles.xml or content.xml; a style of
    // content.xml replaces one of the same name read before.
    void read(const QByteArray& xml);

    Docx::ParagraphProperties paragraphProperties(const QString& name) const;
    QTextCharFormat textFormat(const QString& name, const QString& family) const;
    QString displayName(const QString& name) const;
    QString listStyleOf(const QString& paragraphStyle) const;
    const ListLevelStyle* listLevel(const QString& listStyle, int level) const;
    OfficeDocument::Page page() const;
    int columnWidth(const QString& columnStyle) const; // twips; 0 when unknown
    // A cell style's padding, borders and background; nothing when it
    // gives none.
    std::optional<QTextTableCellFormat> cellFormat(const QString& cellStyle) const;

private:
    struct Style {
        QString parent;
        QString displayName;
        QString listStyle;
        Docx::ParagraphProperties paragraph;
        QTextCharFormat text;
        int columnWidth = 0;
        std::optional<QTextTableCellFormat> cell;
    };
    QList<const Style*> chain(const QString& name, const QString& family) const;
    void readStyle(QXmlStreamReader& reader, const QString& key);
    void readListStyle(QXmlStreamReader& reader);
    void readPageLayout(QXmlStreamReader& reader);

    QHash<QString, Style> m_styles;   // by family + ':' + name
    QHash<QString, Style> m_defaults; // by family
    QHash<QString, QHash<int, ListLevelStyle>> m_lists;
    QHash<QString, OfficeDocument::Page> m_pageLayouts;
    QString m_masterLayout;
};

} // namespace Odt
