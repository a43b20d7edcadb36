#include "converters/office/OfficePackage.h"

#include <QBuffer>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Reads at most limit + 1 bytes, so that a part whose directory entry
// understates its size is still caught by the cap.
std::optional<QByteArray> readBounded(QIODevice& device, qint64 limit, qint64 expected) {
    QByteArray content;
    // The size the archive states saves growing the buffer, but is trusted
    // no further than the cap.
    content.reserve(qsizetype(std::clamp<qint64>(expected, 0, limit) + 1));
    char chunk[65536];
    while (true) {
        const qint64 got = device.read(chunk, sizeof chunk);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return content;
        content.append(chunk, got);
        if (content.size() > limit)
            return content;
    }
}

} // namespace

bool OfficePackageReader::open(const QByteArray& bytes, QString* error) {
    m_bytes = bytes;
    QBuffer buffer(&m_bytes);
    QuaZip zip(&buffer);
    if (!bytes.startsWith("PK") || !zip.open(QuaZip::mdUnzip)) {
        setError(error, u"it is not a valid package (not a zip archive)"_s);
        return false;
    }
    if (zip.getEntriesCount() > kMaxEntries) {
        setError(error, u"the package holds %1 entries, more than the %2 allowed"_s
                            .arg(zip.getEntriesCount())
                            .arg(kMaxEntries));
        return false;
    }
    m_names = zip.getFileNameList();
    return true;
}

bool OfficePackageReader::contains(const QString& name) const {
    return m_names.contains(name);
}

std::optional<QByteArray> OfficePackageReader::read(const QString& name, QString* error) {
    if (!contains(name)) {
        setError(error, u"the part %1 is missing"_s.arg(name));
        return std::nullopt;
    }
    QBuffer buffer(&m_bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name)) {
        setError(error, u"the part %1 cannot be found in the archive"_s.arg(name));
        return std::nullopt;
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, u"the part %1 is damaged or encrypted"_s.arg(name));
        return std::nullopt;
    }
    const qint64 limit = std::min(kMaxPartSize, kMaxTotalSize - m_unpacked);
    std::optional<QByteArray> content = readBounded(file, limit, file.usize());
    if (content && content->size() > limit) {
        setError(error,
                 u"the part %1 unpacks to more than %2 MB"_s.arg(name).arg(limit / (1024 * 1024)));
        return std::nullopt;
    }
    file.close();
    if (!content || file.getZipError() != 0) {
        setError(error, u"the part %1 is damaged"_s.arg(name));
        return std::nullopt;
    }
    m_unpacked += content->size();
    return content;
}

std::optional<QByteArray> OfficePackageWriter::write(const QList<Part>& parts, QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate)) {
        setError(error, u"the package could not be created"_s);
        return std::nullopt;
    }
    for (const Part& part : parts) {
        QuaZipFile file(&zip);
        const int method = part.stored ? 0 : Z_DEFLATED;
        // Level 1 packs text parts nearly as small as the default, in a
        // fraction of the time a long novel would otherwise take.
        QuaZipNewInfo info(part.name);
        // Unpacked by hand, the parts are the writer's to read and change.
        info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                            QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
        if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, method, 1) ||
            file.write(part.content) != part.content.size()) {
            setError(error, u"the part %1 could not be written"_s.arg(part.name));
            return std::nullopt;
        }
        file.close();
    }
    zip.close();
    if (zip.getZipError() != 0) {
        setError(error, u"the package could not be completed"_s);
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Whether the prolog in xml holds a document type; nothing when xml ends
// before the prolog does.
std::optional<bool> prologDeclaresDocumentType(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
            return true;
        if (token == QXmlStreamReader::StartElement)
            return false;
    }
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return std::nullopt;
    return false;
}

} // namespace

// The prolog is looked for in the part's first kilobytes, as the reader
// decodes all it is given: a long part is decoded whole only when its prolog
// is longer than those.
bool declaresDocumentType(const QByteArray& xml) {
    constexpr qsizetype kHead = 64 * 1024;
    if (xml.size() > kHead) {
        if (const std::optional<bool> declared = prologDeclaresDocumentType(xml.first(kHead)))
            return *declared;
    }
    return prologDeclaresDocumentType(xml).value_or(false);
}
