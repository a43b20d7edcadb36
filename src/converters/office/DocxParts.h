#pragma once

#include "converters/office/OfficeScript.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSizeF>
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
inline const QString kRelationshipNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
inline const QString kDrawingNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
inline const QString kDrawingMainNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
inline const QString kPictureNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");

struct Relationship {
    QString id;
    QString type; // the last segment of its type, "header", "image"...
    QString target;
};

// A part the content types name on its own: its name in the package, as
// "/word/header1.xml", and its type, as "header".
struct Override {
    QString part;
    QString type;
};

// Which parts besides the document and its styles the package holds.
struct Parts {
    bool numbering = false;
    bool notes = false;
    QList<Relationship> more;  // of the document: its headers, footers, settings, pictures
    QList<Override> overrides; // headers, footers, settings
};
QByteArray contentTypes(const Parts& parts);
QByteArray packageRelationships();
QByteArray documentRelationships(const Parts& parts);
QByteArray relationshipsXml(const QList<Relationship>& relationships);
// settings.xml that has even pages show their own headers and footers.
QByteArray evenPagesSettingsXml();

// A picture a part shows, written as a file of its own beside the part.
struct Media {
    QString id;   // of its relationship
    QString name; // in word/media
    QByteArray data;
};

// A header or footer a section shows, by the id of its relationship.
struct SectionReference {
    bool header = true;
    QString type; // "default", "first" or "even"
    QString id;
};
// Normal, in the document's default font, and the script elements' styles.
QByteArray stylesXml(const QTextDocument& document);

// word/document.xml, and the lists its paragraphs are numbered by.
class DocumentWriter {
public:
    // mediaPrefix names its pictures' files, and drawings are numbered from
    // firstDrawing, so those of headers and footers differ from the body's.
    explicit DocumentWriter(const QTextDocument& document,
                            const QString& mediaPrefix = QStringLiteral("image"),
                            int firstDrawing = 1);

    // The section's headers and footers, and whether its first page has its own.
    void setSectionReferences(const QList<SectionReference>& references, bool titlePage);
    QByteArray documentXml();
    // A header or footer part of the document's paragraphs and tables.
    QByteArray headerFooterXml(bool header);
    // Call after documentXml or headerFooterXml, which find the pictures.
    const QList<Media>& media() const { return m_media; }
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
    void writeFieldBoundary(const QByteArray& field);
    void writePicture(const QTextCharFormat& kept);
    void writeDrawing(const QString& id, const QString& name, QSizeF twips);
    void startRoot(const QString& element);
    void writeRunProperties(const QTextCharFormat& format);
    void writeTable(const QTextTable& table);
    void writeCell(const QTextTable& table, const QTextTableCell& cell, int row,
                   const QList<int>& widths);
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
    QByteArray m_openField;     // the instruction group of the field being written
    QString m_mediaPrefix;
    int m_nextDrawing;
    QList<Media> m_media;
    QList<SectionReference> m_sectionReferences;
    bool m_titlePage = false;
    bool m_inHeaderFooter = false;
};

} // namespace Docx
