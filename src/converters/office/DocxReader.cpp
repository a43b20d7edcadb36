/*
 * Turns the bytes of a Word package into an editor document. The read goes from the package's
 * relationships to the main part, and from that part's own relationships to styles, numbering,
 * notes and settings. Those come before the body, whose context carries the definitions and notes;
 * headers and footers come after it, since the section found while reading the body names them.
 * Everything gathers in one OfficeDocument::Body, and the document is touched only when all of
 * that has succeeded. Pictures and settings that cannot be read are passed over without an error.
 */
#include "converters/office/DocxBody.h"
#include "converters/office/DocxFormat.h"
#include "converters/office/OfficePackage.h"
#include "converters/office/XmlPart.h"

#include <QTextDocument>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The error pointer may be null, as it is for pictures and settings, whose failures go unreported.
void failWith(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// The part's XML, refused when it declares a document type (see
// declaresDocumentType). Nothing for a part the package lacks when optional.
std::optional<QByteArray> readXmlPart(OfficePackageReader& package, const QString& name,
                                      bool optional, QString* error) {
    // A missing optional part gives an empty array, not nullopt, so callers can take nullopt to
    // mean a failure that ends the read.
    if (optional && !package.contains(name))
        return QByteArray();
    std::optional<QByteArray> xml = package.read(name, error);
    if (xml && declaresDocumentType(*xml)) {
        failWith(error,
                 u"the part %1 declares a document type, which Word files never do"_s.arg(name));
        return std::nullopt;
    }
    return xml;
}

// The relationships of a part: type (its last path segment) to target.
QHash<QString, QString> relationships(const QByteArray& xml, const QString& folder) {
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    // The root is not named Relationship, so the loop steps inside it; each Relationship is then
    // skipped to its end, which leaves the reader ready for the next sibling.
    while (reader.readNextStartElement()) {
        if (reader.name() != u"Relationship")
            continue;
        // A type ending in "/relationships/styles" is kept as "styles", whatever stands before the
        // last slash.
        const QString type = XmlPart::attribute(reader, u"Type").toString().section(u'/', -1);
        QString target = XmlPart::attribute(reader, u"Target").toString();
        // A leading slash counts from the package root: "/word/styles.xml" becomes
        // "word/styles.xml", as does "styles.xml" with the folder "word/". The folder must be
        // empty or end in a slash.
        target = target.startsWith(u'/') ? target.mid(1) : folder + target;
        // The first relationship of a type wins. Types that occur several times, such as headers,
        // have to be looked up with targetsById instead.
        if (!targets.contains(type))
            targets.insert(type, target);
        reader.skipCurrentElement();
    }
    return targets;
}

// The targets of a part's relationships by their ids.
QHash<QString, QString> targetsById(const QByteArray& xml, const QString& folder) {
    QHash<QString, QString> targets;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() != u"Relationship")
            continue;
        // A link to a file outside the package is no part of it.
        if (XmlPart::attribute(reader, u"TargetMode") != u"External") {
            const QString target = XmlPart::attribute(reader, u"Target").toString();
            targets.insert(XmlPart::attribute(reader, u"Id").toString(),
                           target.startsWith(u'/') ? target.mid(1) : folder + target);
        }
        reader.skipCurrentElement();
    }
    return targets;
}

// Keeps the slash, so a target can be appended directly: "word/document.xml" gives "word/", and a
// name without a slash gives an empty folder.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// For "word/document.xml" this is "word/_rels/document.xml.rels".
QString relationshipsOf(const QString& part) {
    return folderOf(part) + u"_rels/"_s + part.section(u'/', -1) + u".rels"_s;
}

std::optional<QString> mainPart(OfficePackageReader& package, QString* error) {
    const std::optional<QByteArray> rels = readXmlPart(package, u"_rels/.rels"_s, true, error);
    if (!rels)
        return std::nullopt;
    // The folder is empty because targets in the package's own relationships count from its root.
    const QString named = relationships(*rels, {}).value(u"officeDocument"_s);
    // The usual path stands in when no relationship names a main part, or when the one named is
    // not in the package.
    const QString part = package.contains(named) ? named : u"word/document.xml"_s;
    if (!package.contains(part)) {
        failWith(error, u"it is not a Word document (the part word/document.xml is missing)"_s);
        return std::nullopt;
    }
    return part;
}

bool readDefinitions(OfficePackageReader& package, const QHash<QString, QString>& parts,
                     Docx::Definitions& definitions, QString* error) {
    const std::optional<QByteArray> styles =
        readXmlPart(package, parts.value(u"styles"_s), true, error);
    // Numbering is read only if styles did not fail, so the first error is kept and testing
    // numbering alone covers both.
    const std::optional<QByteArray> numbering =
        styles ? readXmlPart(package, parts.value(u"numbering"_s), true, error) : std::nullopt;
    if (!numbering)
        return false;
    definitions.readStyles(*styles);
    definitions.readNumbering(*numbering);
    return true;
}

bool readNotes(OfficePackageReader& package, const QHash<QString, QString>& parts,
               Docx::AllNotes& notes, QString* error) {
    const std::optional<QByteArray> footnotes =
        readXmlPart(package, parts.value(u"footnotes"_s), true, error);
    // Chained like the definitions: a failure in footnotes leaves endnotes nullopt too. Neither is
    // parsed until both are read, so a failure leaves notes unchanged.
    const std::optional<QByteArray> endnotes =
        footnotes ? readXmlPart(package, parts.value(u"endnotes"_s), true, error) : std::nullopt;
    if (!endnotes)
        return false;
    notes.footnotes = Docx::readNotes(*footnotes);
    notes.endnotes = Docx::readNotes(*endnotes);
    return true;
}

QString relationshipsOf(const QString& part);

// The pictures of a part: the files its relationships name, read when a
// drawing asks for one. A file the package lacks or cannot give leaves the
// picture out, not the document.
Docx::PictureSource picturesOf(OfficePackageReader& package, const QString& part) {
    QHash<QString, QString> targets;
    if (const std::optional<QByteArray> rels =
            readXmlPart(package, relationshipsOf(part), true, nullptr))
        targets = targetsById(*rels, folderOf(part));
    // The package is captured by reference and read at each call, so the returned source must not
    // outlive it; the targets are copied because the local hash ends here.
    return [&package, targets](const QString& id) -> std::optional<QByteArray> {
        const QString target = targets.value(id);
        if (target.isEmpty() || !package.contains(target))
            return std::nullopt;
        return package.read(target, nullptr);
    };
}

// Whether even pages have headers and footers of their own (settings.xml).
bool evenPagesApart(OfficePackageReader& package, const QHash<QString, QString>& parts) {
    const std::optional<QByteArray> settings =
        readXmlPart(package, parts.value(u"settings"_s), true, nullptr);
    QXmlStreamReader reader(settings.value_or(QByteArray()));
    // Empty or malformed XML also ends this loop, as the reader reports atEnd after an error; the
    // answer is then false.
    while (!reader.atEnd()) {
        // The element may stand there switched off, so its value decides, not its presence.
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == u"evenAndOddHeaders")
            return XmlPart::isOn(reader);
    }
    return false;
}

// Where the headers and footers of the main part are: its relationships by
// id, and whether even pages show their own.
struct HeaderParts {
    QHash<QString, QString> targets;
    bool evenPagesApart = false;
};

// The headers and footers the last section shows, each from its own part.
bool readHeadersFooters(OfficePackageReader& package, const HeaderParts& headers,
                        const Docx::Context& body, const Docx::SectionParts& section,
                        OfficeDocument::Body& into, QString* error) {
    for (const Docx::HeaderReference& reference : section.references) {
        if ((reference.pages == OfficeDocument::Pages::First && !section.titlePage) ||
            (reference.pages == OfficeDocument::Pages::Even && !headers.evenPagesApart))
            continue; // Word does not show it either
        // A reference that leads to no part is passed over, but a part that is there and cannot be
        // read or parsed fails the whole document.
        const QString part = headers.targets.value(reference.id);
        if (part.isEmpty() || !package.contains(part))
            continue;
        const std::optional<QByteArray> xml = readXmlPart(package, part, false, error);
        if (!xml)
            return false;
        // Definitions and notes are shared with the body, but pictures come from this part's own
        // relationships: the same id can name another file in each part.
        const Docx::Context context{body.definitions, body.notes, picturesOf(package, part), part};
        // A body of its own, from which only the blocks are taken; anything else readBody sets in
        // it stays out of the document's.
        OfficeDocument::Body content;
        if (!Docx::readBody(*xml, context, content, error))
            return false;
        into.headersFooters.append({reference.place, reference.pages, content.blocks});
    }
    return true;
}

} // namespace

namespace DocxFormat {

bool read(const QByteArray& bytes, QTextDocument& document, QString* error, QStringList* leftOut) {
    OfficePackageReader package;
    if (!package.open(bytes, error))
        return false;
    const std::optional<QString> main = mainPart(package, error);
    if (!main)
        return false;
    const std::optional<QByteArray> rels =
        readXmlPart(package, relationshipsOf(*main), true, error);
    if (!rels)
        return false;
    // The same relationships are used twice: by type here, for parts that occur once, and by id
    // below, for the headers and footers that the section refers to.
    const QHash<QString, QString> parts = relationships(*rels, folderOf(*main));
    Docx::Definitions definitions;
    Docx::AllNotes notes;
    if (!readDefinitions(package, parts, definitions, error) ||
        !readNotes(package, parts, notes, error))
        return false;
    const HeaderParts headers{targetsById(*rels, folderOf(*main)), evenPagesApart(package, parts)};
    const std::optional<QByteArray> xml = readXmlPart(package, *main, false, error);
    const Docx::Context context{definitions, notes, picturesOf(package, *main), *main};
    OfficeDocument::Body body;
    Docx::SectionParts section;
    // The order matters: xml is tested before it is dereferenced, and readBody fills section
    // before readHeadersFooters goes through its references.
    if (!xml || !Docx::readBody(*xml, context, body, error, &section) ||
        !readHeadersFooters(package, headers, context, section, body, error))
        return false;
    // The first use of document, so each failure above leaves its content as it was.
    OfficeDocument::build(document, body);
    // Set only on success; after a failed read the caller's list keeps what it held.
    if (leftOut)
        *leftOut = body.leftOut;
    return true;
}

} // namespace DocxFormat
