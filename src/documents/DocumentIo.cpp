/*
 * Picks a route for each path, a converter or the built-in RTF and text code, and moves a document
 * along it. Both directions ask foreignConverter first, and an empty answer means the file's own
 * bytes are used. Failures come back as a null result with a reason, or as a WriteFailure. The
 * only state is a reference to the converters, which must outlive this object.
 */
#include "documents/DocumentIo.h"

#include "converters/BuiltInConverters.h"
#include "converters/TextConverters.h"
#include "richedit/DocumentStreams.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEditError.h"
#include "richedit/rtf/RtfReader.h"

#include <QFileInfo>
#include <QFont>
#include <QTextDocument>

using namespace Qt::StringLiterals;

DocumentIo::DocumentIo(TextConverters& converters)
    : m_converters(converters) {}

// Only the end of the path counts: "a.txt.rtf" is RTF, "a.rtf.txt" is text.
StreamFormat DocumentIo::formatForName(const QString& path) {
    return path.endsWith(u".rtf"_s, Qt::CaseInsensitive) ? StreamFormat::Rtf : StreamFormat::Text;
}

// Needs no converter instance, so the answer is the same whether or not one is installed.
bool DocumentIo::isPackageName(const QString& path) {
    return !foreignFormatName(QFileInfo(path).suffix().toLower()).isEmpty();
}

StreamFormat DocumentIo::kindForName(const QString& path, StreamFormat current) const {
    if (formatForName(path) == StreamFormat::Rtf || isPackageName(path))
        return StreamFormat::Rtf;
    // The export direction decides here, because the kind matters for saving. For ".txt" the
    // converter name is always empty, so a formatted document turns plain.
    return foreignConverter(path, false).isEmpty() ? StreamFormat::Text : current;
}

QString DocumentIo::foreignConverter(const QString& path, bool import) const {
    const QString extension = QFileInfo(path).suffix().toLower();
    // Returning before the lookup keeps any converter from taking over these two extensions.
    if (extension == u"rtf"_s || extension == u"txt"_s)
        return {};
    return m_converters.nameForExtension(extension, import ? ConverterDirection::Import
                                                           : ConverterDirection::Export);
}

std::optional<QByteArray> DocumentIo::readContent(const QString& path, QString* reason) {
    if (const QString importer = foreignConverter(path, true); !importer.isEmpty()) {
        // The converter's RTF goes to the caller as it is; the converter
        // itself tells the writer why it failed.
        std::optional<QByteArray> rtf = m_converters.ImportForeignRtf(path, importer);
        // The two-argument arg() fills both places at once, so a "%2" inside the path stays as it
        // is.
        if (!rtf && reason)
            *reason = u"%1 as %2"_s.arg(path, importer);
        return rtf;
    }
    std::optional<QByteArray> data = DocumentStreams::readFile(path, reason);
    // A binary file shown as text would be its bytes, and saved over itself
    // as garbage.
    if (data && !RtfReader::isRtf(*data) && PlainTextCodec::looksBinary(*data)) {
        // An empty answer falls back to the general sentence: "a.xyz" then gives "a.xyz: no
        // converter for .xyz files is installed".
        const QString missing = m_converters.missingConverter(path, ConverterDirection::Import);
        if (reason)
            *reason = path + u": "_s +
                      (missing.isEmpty() ? u"no converter for .%1 files is installed"_s.arg(
                                               QFileInfo(path).suffix().toLower())
                                         : missing);
        return std::nullopt;
    }
    return data;
}

std::unique_ptr<QTextDocument> DocumentIo::read(const QString& path, const QFont& textFont,
                                                QString* reason) {
    // A converter that builds documents itself reads straight into one.
    if (const QString importer = foreignConverter(path, true); !importer.isEmpty()) {
        auto document = std::make_unique<QTextDocument>();
        // Loading records no undo steps, and the caller receives the document with undo still off.
        document->setUndoRedoEnabled(false);
        if (m_converters.ImportForeignDocument(path, importer, *document))
            return document;
        if (reason)
            *reason = u"%1 as %2"_s.arg(path, importer);
        return nullptr;
    }
    const std::optional<QByteArray> content = readContent(path, reason);
    if (!content)
        return nullptr;
    auto document = std::make_unique<QTextDocument>();
    // The content decides the format, not the name: RTF bytes in "a.txt" load as RTF.
    DocumentStreams::fill(*document, *content,
                          RtfReader::isRtf(*content) ? StreamFormat::Rtf : StreamFormat::Text,
                          textFont);
    return document;
}

QString DocumentIo::cannotWrite(const QString& path) const {
    return m_converters.missingConverter(path, ConverterDirection::Export);
}

std::optional<DocumentIo::WriteFailure> DocumentIo::write(const QTextDocument& document,
                                                          StreamFormat kind, const QString& path) {
    // A format only a converter writes is never written as RTF or text the
    // name would misrepresent.
    if (const QString missing = cannotWrite(path); !missing.isEmpty())
        return WriteFailure{u"cannot write %1: %2"_s.arg(path, missing)};
    const QString exporter = foreignConverter(path, false);
    // A plain document named for a text-based format skips the converter and is written below as
    // its own source; a package name always takes the converter.
    if (!exporter.isEmpty() && (kind == StreamFormat::Rtf || isPackageName(path))) {
        if (!m_converters.ExportForeignFile(path, exporter, document))
            return WriteFailure{u"cannot write %1 as %2"_s.arg(path, exporter)};
        return std::nullopt;
    }
    try {
        DocumentStreams::writeFile(document, kind, path);
    } catch (const RichEditError& error) {
        // Only this path can set unverified; converter failures leave it false.
        return WriteFailure{error.message(), error.kind() == RichEditError::Kind::Unverified};
    }
    return std::nullopt;
}
