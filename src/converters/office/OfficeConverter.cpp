/*
 * Converts between a file and a QTextDocument through a Codec, a set of function pointers that
 * lets one class serve both formats. Reading loads the whole file, hands it to the codec and, if
 * that refuses, turns to LibreOffice; saving builds all the bytes before the file is written. A
 * codec read renews m_leftOut, which whatWasLeftOut puts into words, so that call belongs after a
 * read. whatWillBeLost walks the document itself and can be asked before saving.
 */
#include "converters/office/OfficeConverter.h"

#include "converters/office/DocxFormat.h"
#include "converters/office/OdtFormat.h"
#include "converters/office/OfficeFields.h"
#include "converters/office/OfficeHeaders.h"
#include "converters/office/OfficeMedia.h"
#include "core/AtomicFile.h"
#include "richedit/DocumentStreams.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Word keeps any field by its instruction.
bool anyField(const QString&) {
    return true;
}

// OpenDocument has fields of its own for the page number and count alone.
bool pageField(const QString& instruction) {
    return OfficeFields::kindOf(instruction) != OfficeFields::Kind::Other;
}

} // namespace

const OfficeConverter::Codec& OfficeConverter::docx() {
    // Made on the first call and kept for the program's life; the constructor copies it. The true
    // says that notes are written, which whatWillBeLost applies to the body only.
    static const Codec codec{DocxFormat::read, DocxFormat::write, true, anyField};
    return codec;
}

const OfficeConverter::Codec& OfficeConverter::odt() {
    static const Codec codec{OdtFormat::read, OdtFormat::write, true, pageField};
    return codec;
}

// fallback is needed even when LibreOffice never runs: isFormatCorrect takes the signature from
// it, and whatWillBeLost the format's name.
OfficeConverter::OfficeConverter(const Codec& codec, const LibreOfficeConverter::Format& fallback)
    : m_codec(codec)
    , m_fallback(fallback) {}

bool OfficeConverter::initialise(QString*) {
    return true;
}

bool OfficeConverter::isFormatCorrect(const QString& fileName) {
    QFile file(fileName);
    // A file shorter than the signature yields fewer bytes and so does not match. Only these
    // leading bytes are looked at, so a match does not mean that the codec can read the file.
    return file.open(QIODevice::ReadOnly) &&
           file.read(m_fallback.signature.size()) == m_fallback.signature;
}

std::optional<QByteArray> OfficeConverter::foreignToRtf(const QString& fileName, QString* error) {
    const std::optional<QByteArray> bytes = DocumentStreams::readFile(fileName, error);
    if (!bytes)
        return std::nullopt;
    QTextDocument document;
    // Held back from error until LibreOffice is absent or has failed too. LibreOffice's own error
    // is dropped (nullptr), so the message gives the codec's reason.
    QString reason;
    m_leftOut.clear();
    if (m_codec.read(*bytes, document, &reason, &m_leftOut))
        return RtfWriter::write(document);
    m_leftOut.clear(); // LibreOffice reads what it reads
    if (!LibreOfficeConverter::program().isEmpty()) {
        LibreOfficeConverter libreOffice(m_fallback);
        if (std::optional<QByteArray> rtf = libreOffice.foreignToRtf(fileName, nullptr))
            return rtf;
    }
    setError(error, fileName + u": "_s + reason);
    return std::nullopt;
}

// Read straight into the document; a file the reader here refuses goes the
// way of RTF, through LibreOffice.
bool OfficeConverter::foreignToDocument(const QString& fileName, QTextDocument& document,
                                        QString* error) {
    const std::optional<QByteArray> bytes = DocumentStreams::readFile(fileName, error);
    if (!bytes)
        return false;
    m_leftOut.clear();
    if (m_codec.read(*bytes, document, nullptr, &m_leftOut))
        return true;
    // A refused read may already have put content in, which must not mix with what the fallback
    // brings.
    document.clear();
    return TextConverter::foreignToDocument(fileName, document, error);
}

namespace {

// What a kept item is called in the message, and how many there are.
QString lostItemName(RtfKept::Kind kind) {
    // Kinds that share a phrase add up under one key in countLost: two metafile pictures and one
    // object become "pictures and objects (3)". An empty name means the item is not counted.
    switch (kind) {
    case RtfKept::Kind::Footnote:
        return u"footnotes and endnotes"_s;
    case RtfKept::Kind::Picture:
    case RtfKept::Kind::Object:
        return u"pictures and objects"_s;
    case RtfKept::Kind::Comment:
        return u"comments"_s;
    case RtfKept::Kind::Hidden:
        return u"hidden text"_s;
    case RtfKept::Kind::Marker:
        return u"bookmarks and index entries"_s;
    case RtfKept::Kind::FootnoteMark:
    case RtfKept::Kind::PictureFallback:
        break; // parts of a note or picture counted already
    }
    return {};
}

} // namespace

void OfficeConverter::countLost(const QTextDocument& document, bool notesWritten,
                                QMap<QString, int>& lost) const {
    QVariant field; // a field's result may span several runs
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const bool note =
                RtfKept::isKept(format) && RtfKept::kindOf(format) == RtfKept::Kind::Footnote;
            // PNG and JPEG pictures go as files of the package; metafiles do not.
            const bool picture = OfficeMedia::fileOf(format).has_value();
            if (RtfKept::isKept(format) && !(note && notesWritten) && !picture) {
                const QString name = lostItemName(RtfKept::kindOf(format));
                // Neighbouring characters with equal formats share one fragment, so its length is
                // added, not 1.
                if (!name.isEmpty())
                    lost[name] += int(it.fragment().length());
            }
            const QVariant instruction = format.property(RtfKept::FieldProperty);
            // A result split into a bold and a plain run carries the same instruction on both, and
            // only the first adds 1.
            if (instruction.isValid() && instruction != field &&
                !m_codec.writesField(OfficeFields::instructionOf(instruction.toByteArray())))
                lost[u"fields, kept as their text"_s] += 1;
            // Set after runs without a field too, to an invalid value, so the same instruction
            // counts again after plain text.
            field = instruction;
        }
    }
}

QString OfficeConverter::whatWillBeLost(const QTextDocument& document) const {
    // Sorted by key, so the message has a fixed order: two comments and one bookmark give
    // "bookmarks and index entries (1), comments (2)".
    QMap<QString, int> lost;
    countLost(document, m_codec.writesNotes, lost);
    // Neither format has notes in a header or footer.
    for (const OfficeHeaders::Part& part : OfficeHeaders::partsOf(document))
        countLost(*part.content, false, lost);
    if (lost.isEmpty())
        return {};
    QStringList items;
    for (auto it = lost.constBegin(); it != lost.constEnd(); ++it)
        items << u"%1 (%2)"_s.arg(it.key()).arg(it.value());
    return u"Saving as %1 leaves out what this converter cannot write yet: %2."_s.arg(
        QString::fromUtf16(m_fallback.name), items.join(u", "_s));
}

QString OfficeConverter::whatWasLeftOut(const QString& fileName) const {
    if (m_leftOut.isEmpty())
        return {};
    // Both values go in with one arg call, so a "%2" within the file name is not taken for the
    // second place.
    return u"%1 holds what Quillstone does not keep: %2. The document opens without them, "
           "and saving it leaves them out."_s.arg(QFileInfo(fileName).fileName(),
                                                  m_leftOut.join(u", "_s));
}

bool OfficeConverter::rtfToForeign(const QTextDocument& document, const QString& fileName,
                                   QString* error) {
    const std::optional<QByteArray> bytes = m_codec.write(document, error);
    // When the codec gives no bytes, AtomicFile::write is not called and the file stays as it was.
    return bytes && AtomicFile::write(fileName, *bytes, error);
}
