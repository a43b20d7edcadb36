/*
 * Turns the bytes of an .odt package into a QTextDocument. The package is opened and its kind
 * checked, the styles of both XML parts are gathered, and the text, headers and footers are read
 * into one OfficeDocument::Body. Styles have to be complete before the text, since readBody
 * resolves against them. The document is built last, after the reads that can return false, so a
 * file refused on the way leaves it untouched.
 */
#include "converters/office/OdtBody.h"
#include "converters/office/OdtFormat.h"
#include "converters/office/OfficePackage.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

void failBecause(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// See declaresDocumentType: no OpenDocument part declares one either.
std::optional<QByteArray> readOdtPart(OfficePackageReader& package, const QString& name,
                                      bool optional, QString* error) {
    // A missing optional part comes back as an empty array, not as nullopt, so the caller can tell
    // it from a part that failed.
    if (optional && !package.contains(name))
        return QByteArray();
    std::optional<QByteArray> xml = package.read(name, error);
    if (xml && declaresDocumentType(*xml)) {
        failBecause(
            error,
            u"the part %1 declares a document type, which OpenDocument files never do"_s.arg(name));
        return std::nullopt;
    }
    return xml;
}

} // namespace

namespace OdtFormat {

bool read(const QByteArray& bytes, QTextDocument& document, QString* error, QStringList* leftOut) {
    OfficePackageReader package;
    if (!package.open(bytes, error))
        return false;
    if (!package.contains(u"content.xml"_s)) {
        failBecause(error, u"it is not an OpenDocument file (the part content.xml is missing)"_s);
        return false;
    }
    const std::optional<QByteArray> mimetype = readOdtPart(package, u"mimetype"_s, true, error);
    if (mimetype && !mimetype->isEmpty() &&
        !mimetype->startsWith("application/vnd.oasis.opendocument.text")) {
        failBecause(error, u"it is an OpenDocument file, but not a text (%1)"_s.arg(
                               QString::fromUtf8(mimetype->left(80))));
        return false;
    }
    const std::optional<QByteArray> styles = readOdtPart(package, u"styles.xml"_s, true, error);
    const std::optional<QByteArray> content =
        styles ? readOdtPart(package, u"content.xml"_s, false, error) : std::nullopt;
    if (!content)
        return false;
    // The automatic styles of styles.xml are its headers' and footers' alone.
    Odt::Styles masterStyles;
    masterStyles.read(*styles);
    // The text sees the styles of both parts, content.xml read last so that it wins; headers and
    // footers get masterStyles alone.
    Odt::Styles allStyles = masterStyles;
    allStyles.read(*content);
    const Odt::PictureSource pictures = [&package](const QString& path) {
        // A link such as ./Pictures/a.png is looked up in the package as Pictures/a.png.
        const QString name = path.startsWith(u"./"_s) ? path.mid(2) : path;
        return package.contains(name) ? package.read(name, nullptr) : std::nullopt;
    };
    OfficeDocument::Body body;
    if (!Odt::readBody(*content, allStyles, pictures, body, error) ||
        !Odt::readHeadersFooters(*styles, masterStyles, pictures, body, error))
        return false;
    OfficeDocument::build(document, body);
    if (leftOut)
        *leftOut = body.leftOut;
    return true;
}

} // namespace OdtFormat
