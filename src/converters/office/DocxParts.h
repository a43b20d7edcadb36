#pragma once

#include "converters/office/OfficeScript.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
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

// Which parts besides the document and its styles the package holds.
struct Parts {
    bool numbering = false;
    bool notes = false;
};
QByteArray contentTypes(Parts parts);
QByteArray packageRelationships();
QByteArray documentRelationships(Parts parts);
// Normal, in the document's default font, and the script elements' styles.
QByteArray stylesXml(const QTextDocument& document);

// word/document.xml, and the lists its paragraphs are numbered by.
class DocumentWriter {
public:
    explicit DocumentWriter(const QTextDocument& document);

    QByteArray documentXml();
    bool hasLists() const { return !m_lists.isEmpty(); }
    bool hasNotes() const { return !m_footnotes.isEmpty() || !m_endnotes.isEmpty(); }
    // Call after documentXml, which finds the lists and notes.
    QByteArray numberingXml() const;
    QByteArray notesXml(bool endnotes) const;

private:
    void writeFrame(const QTextFrame& frame);
    void writeParagraph(const QTextBlock& block);
    void writeParagraphProperties(const QTextBlock& block);
    void writeIndents(const QTextBlock& block);
    void writeSpacing(const QTextBlock& block);
    void writeTabs(const QTextBlock& block);
    void writeRuns(const QTextBlock& block);
    void writeRun(const QString& text, const QTextCharFormat& format);
    void writeNoteReference(const QTextCharFormat& note);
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
    QStringList m_footnotes; // their text, the first with id 1
    QStringList m_endnotes;
    QTextCharFormat m_lastMark; // the look of the mark before a note
};

} // namespace Docx
