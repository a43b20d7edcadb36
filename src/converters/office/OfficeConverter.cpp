#include "converters/office/OfficeConverter.h"

#include "converters/office/DocxFormat.h"
#include "converters/office/OdtFormat.h"
#include "core/AtomicFile.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"

#include <QFile>
#include <QTextDocument>

using namespace Qt::StringLiterals;

const OfficeConverter::Codec& OfficeConverter::docx() {
    static const Codec codec{DocxFormat::read, DocxFormat::write};
    return codec;
}

const OfficeConverter::Codec& OfficeConverter::odt() {
    static const Codec codec{OdtFormat::read, OdtFormat::write};
    return codec;
}

OfficeConverter::OfficeConverter(const Codec& codec, const LibreOfficeConverter::Format& fallback)
    : m_codec(codec)
    , m_fallback(fallback) {}

bool OfficeConverter::initialise(QString*) {
    return true;
}

bool OfficeConverter::isFormatCorrect(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) &&
           file.read(m_fallback.signature.size()) == m_fallback.signature;
}

std::optional<QByteArray> OfficeConverter::foreignToRtf(const QString& fileName, QString* error) {
    const std::optional<QByteArray> bytes = RichEdit::tryReadFile(fileName, error);
    if (!bytes)
        return std::nullopt;
    QTextDocument document;
    QString reason;
    if (m_codec.read(*bytes, document, &reason))
        return RtfWriter::write(document);
    if (!LibreOfficeConverter::program().isEmpty()) {
        LibreOfficeConverter libreOffice(m_fallback);
        if (std::optional<QByteArray> rtf = libreOffice.foreignToRtf(fileName, nullptr))
            return rtf;
    }
    setError(error, fileName + u": "_s + reason);
    return std::nullopt;
}

bool OfficeConverter::rtfToForeign(const QTextDocument& document, const QString& fileName,
                                   QString* error) {
    const std::optional<QByteArray> bytes = m_codec.write(document, error);
    return bytes && AtomicFile::write(fileName, *bytes, error);
}
