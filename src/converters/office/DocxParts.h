#pragma once

#include "converters/office/OfficeScript.h"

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

    const QTextDocument& m_document;
    QByteArray m_xml;
    QXmlStreamWriter m_writer;
    QList<const QTextList*> m_lists;
    QHash<const QTextList*, int> m_listNumbers;
    OfficeScript::Naming m_scriptNaming;
};

} // namespace Docx
