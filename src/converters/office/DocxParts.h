#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFrame;
class QTextList;
class QTextTable;
class QTextTableCell;
struct ScriptElementFormat;

// The parts of a Word package the writer makes.
namespace Docx {

inline const QString kWordNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// A script element's paragraph style.
struct ScriptStyle {
    QString id;
    QString name;
    QString code; // the element's code in the script element table
};
const QList<ScriptStyle>& scriptStyles();

QByteArray contentTypes(bool withNumbering);
QByteArray packageRelationships();
QByteArray documentRelationships(bool withNumbering);
// Normal, in the document's default font, and the script elements' styles.
QByteArray stylesXml(const QTextDocument& document);

// word/document.xml, and the lists its paragraphs are numbered by.
class DocumentWriter {
public:
    explicit DocumentWriter(const QTextDocument& document);

    QByteArray documentXml();
    bool hasLists() const { return !m_lists.isEmpty(); }
    // Call after documentXml, which finds the lists.
    QByteArray numberingXml() const;

private:
    void writeFrame(const QTextFrame& frame);
    void writeParagraph(const QTextBlock& block);
    void writeParagraphProperties(const QTextBlock& block);
    void writeIndents(const QTextBlock& block);
    void writeSpacing(const QTextBlock& block);
    void writeTabs(const QTextBlock& block);
    void writeRuns(const QTextBlock& block);
    void writeRun(const QString& text, const QTextCharFormat& format);
    void writeRunProperties(const QTextCharFormat& format);
    void writeTable(const QTextTable& table);
    void writeCell(const QTextTableCell& cell, int row, const QList<int>& widths);
    void writeSection();
    int listNumber(const QTextList* list);
    QString scriptStyleOf(const QTextBlock& block) const;

    const QTextDocument& m_document;
    QByteArray m_xml;
    QXmlStreamWriter m_writer;
    QList<const QTextList*> m_lists;
    QHash<const QTextList*, int> m_listNumbers;
    bool m_script = false;
    bool m_play = false;
};

} // namespace Docx
