/*
 * Assembles a .docx package from a text document as a list of named parts and hands it to
 * OfficePackageWriter. Headers and footers are built first, because the body's XML must refer to
 * them; the body follows, and its lists, notes and pictures are asked for after that. Docx::Parts
 * gathers what the package will contain along the way, so it must be complete before the content
 * types and the document's relationships are made from it.
 */
#include "converters/office/DocxFormat.h"
#include "converters/office/DocxParts.h"
#include "converters/office/OfficeHeaders.h"
#include "converters/office/OfficePackage.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

using OfficeDocument::Pages;
using OfficeDocument::Place;

// The pictures a part shows, as files of word/media and the part's
// relationships to them.
QList<Docx::Relationship> addMedia(const QList<Docx::Media>& media,
                                   QList<OfficePackageWriter::Part>& files) {
    QList<Docx::Relationship> relationships;
    for (const Docx::Media& picture : media) {
        files.append({u"word/media/"_s + picture.name, picture.data});
        // The file's path starts at the package's root, but the target is relative to the part in
        // word/ that owns the relationship, so it has no "word/" in front.
        relationships.append({picture.id, u"image"_s, u"media/"_s + picture.name});
    }
    return relationships;
}

QString typeOf(Pages pages) {
    return pages == Pages::First ? u"first"_s : pages == Pages::Even ? u"even"_s : u"default"_s;
}

// Each header and footer as a part of its own, with its pictures, which the
// document's section refers to.
QList<Docx::SectionReference> addHeadersFooters(const QList<OfficeHeaders::Part>& headers,
                                                Docx::Parts& which,
                                                QList<OfficePackageWriter::Part>& files) {
    QList<Docx::SectionReference> references;
    for (qsizetype index = 0; index < headers.size(); ++index) {
        const OfficeHeaders::Part& part = headers.at(index);
        const bool header = part.place == Place::Header;
        // Headers and footers share one count, so the names may run header1, footer2, header3. The
        // same name serves the file, its relationships and its content type, which must agree.
        const QString name = (header ? u"header%1"_s : u"footer%1"_s).arg(index + 1);
        // Pictures of all parts land in word/media, so the part's name in the prefix keeps them
        // from overwriting each other. The last argument also differs by part: 100000 for the
        // first, 200000 for the second.
        Docx::DocumentWriter writer(*part.content, name + u"-image"_s, 100000 * int(index + 1));
        files.append({u"word/"_s + name + u".xml"_s, writer.headerFooterXml(header)});
        const QList<Docx::Relationship> media = addMedia(writer.media(), files);
        // A header's pictures are looked up in its own relationships, not in those of
        // document.xml.
        if (!media.isEmpty())
            files.append({u"word/_rels/"_s + name + u".xml.rels"_s, Docx::relationshipsXml(media)});
        // The same id goes into the document's relationships and into the section's reference;
        // that is what ties the two together.
        const QString id = u"rIdPart%1"_s.arg(index + 1);
        const QString type = header ? u"header"_s : u"footer"_s;
        which.more.append({id, type, name + u".xml"_s});
        // Content types name a part from the package's root, while the relationship above is
        // relative to word/.
        which.overrides.append({u"/word/"_s + name + u".xml"_s, type});
        references.append({header, typeOf(part.pages), id});
    }
    // Word ignores headers for even pages unless the settings turn them on for the whole document.
    if (OfficeHeaders::anyFor(headers, Pages::Even)) {
        files.append({u"word/settings.xml"_s, Docx::evenPagesSettingsXml()});
        which.more.append({u"rIdSettings"_s, u"settings"_s, u"settings.xml"_s});
        which.overrides.append({u"/word/settings.xml"_s, u"settings"_s});
    }
    return references;
}

} // namespace

namespace DocxFormat {

std::optional<QByteArray> write(const QTextDocument& document, QString* error) {
    Docx::DocumentWriter writer(document);
    Docx::Parts which;
    QList<OfficePackageWriter::Part> more;
    const QList<OfficeHeaders::Part> headers = OfficeHeaders::partsOf(document);
    // This has to come before documentXml, which writes the section with these references.
    writer.setSectionReferences(addHeadersFooters(headers, which, more),
                                OfficeHeaders::anyFor(headers, Pages::First));
    const QByteArray body = writer.documentXml();
    which.numbering = writer.hasLists();
    which.notes = writer.hasNotes();
    // These relationships go to document.xml itself, and with them the list that
    // documentRelationships reads is complete.
    which.more += addMedia(writer.media(), more);
    QList<OfficePackageWriter::Part> parts = {
        {u"[Content_Types].xml"_s, Docx::contentTypes(which)},
        {u"_rels/.rels"_s, Docx::packageRelationships()},
        {u"word/_rels/document.xml.rels"_s, Docx::documentRelationships(which)},
        {u"word/document.xml"_s, body},
        {u"word/styles.xml"_s, Docx::stylesXml(document)},
    };
    // The flags decide here as they did for the content types, so that the package lists just the
    // parts it holds.
    if (which.numbering)
        parts.append({u"word/numbering.xml"_s, writer.numberingXml()});
    // One flag covers both kinds of note, so the two files are written together.
    if (which.notes) {
        parts.append({u"word/footnotes.xml"_s, writer.notesXml(false)});
        parts.append({u"word/endnotes.xml"_s, writer.notesXml(true)});
    }
    return OfficePackageWriter::write(parts + more, error);
}

} // namespace DocxFormat
