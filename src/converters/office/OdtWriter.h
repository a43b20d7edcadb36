#pragma once

#include "converters/office/OfficeScript.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QXmlStreamWriter>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFragment;
class QTextFrame;
class QTextList;
class QTextTable;
class QTextTableCell;

namespace Odt {

// content.xml: the text, and the automatic styles its paragraphs, spans,
// lists and tables take, one for each distinct look.
class ContentWriter {
public:
    // namePrefix starts the names of its styles, tables, frames and
    // pictures, so those of a header differ from the body's.
    explicit ContentWriter(const QTextDocument& document, const QString& namePrefix = {});
    QByteArray contentXml();
    // The paragraphs and tables alone, as a header or footer holds them.
    QByteArray paragraphsXml();
    // The automatic styles they take, without their container.
    void writeAutomaticStyleEntries(QXmlStreamWriter& writer) const;

    // A picture the text shows, as a file of the package.
    struct Picture {
        QString path; // "Pictures/image1.png"
        QString mediaType;
        QByteArray data;
    };
    // Call after contentXml or paragraphsXml, which find them.
    const QList<Picture>& pictures() const { return m_pictures; }

private:
    // An automatic style: its family and parent, and its properties as
    // element name to attribute list, in writing order.
    struct AutomaticStyle {
        QString family;
        QString parent;
        QList<std::pair<QString, QStringList>> properties;
        QList<QStringList> tabStops = {}; // inside the paragraph properties
        QString key() const;
    };
    struct ListStyle {
        QString name;
        TextFormat::Numbering numbering;
        TextFormat::NumberingStyle style;
        int start;
        TextFormat::Indents indents;
    };

    void writeFrame(const QTextFrame& frame);
    void writeBlock(const QTextBlock& block);
    void writeParagraph(const QTextBlock& block);
    void writeSpans(const QTextBlock& block);
    void writeKept(const QTextFragment& fragment);
    void writePicture(const QTextCharFormat& kept);
    bool writePageField(const QByteArray& field, const QString& result, bool continued);
    void writeText(const QString& text);
    void writeTable(const QTextTable& table);
    QString cellStyle(const QTextTable& table, const QTextTableCell& cell);
    void openList(const QTextList* list);
    void closeList();
    QString paragraphStyle(const QTextBlock& block);
    QString textStyle(const QTextCharFormat& format);
    QString listStyle(const QTextList* list, const QTextBlock& first);
    QString styleName(const AutomaticStyle& style, const QString& prefix);
    void writeAutomaticStyles(QXmlStreamWriter& writer) const;
    static void writeListStyle(QXmlStreamWriter& writer, const ListStyle& style);

    const QTextDocument& m_document;
    OfficeScript::Naming m_scriptNaming;
    QByteArray m_body;
    QXmlStreamWriter m_writer;
    QList<std::pair<QString, AutomaticStyle>> m_styles; // in order of first use
    QHash<QString, QString> m_styleNames;               // by key
    QHash<const QTextList*, QString> m_listStyles;
    QList<ListStyle> m_listStyleList;
    QHash<const QTextList*, QString> m_listIds;
    const QTextList* m_openList = nullptr;
    bool m_lastWasSpace = true;
    int m_tables = 0;
    int m_footnotes = 0;
    int m_endnotes = 0;
    QString m_namePrefix;
    QList<Picture> m_pictures;
    bool m_inHeaderFooter = false;
};

// styles.xml: the default look, the script elements' styles, and the page
// with the document's headers and footers, whose pictures it adds to
// pictures.
QByteArray stylesXml(const QTextDocument& document, QList<ContentWriter::Picture>& pictures);
QByteArray manifestXml(const QList<ContentWriter::Picture>& pictures);

} // namespace Odt
