#include "converters/BuiltInConverters.h"

#include "converters/FinalDraftFormat.h"
#include "converters/FountainFormat.h"
#include "converters/HtmlFormat.h"
#include "converters/LibreOfficeConverter.h"
#include "converters/office/OfficeConverter.h"
#include "core/AtomicFile.h"
#include "richedit/DocumentStreams.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/rtf/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// How a format of our own is told, read and written.
struct Codec {
    bool (*accepts)(const QByteArray& head, const QString& extension);
    bool (*read)(const QByteArray& bytes, QTextDocument& document, QString* error);
    QByteArray (*write)(const QTextDocument& document);
};

// A format read and written here, with documents in between.
class CodecConverter : public TextConverter {
public:
    explicit CodecConverter(const Codec& codec)
        : m_codec(codec) {}

    bool initialise(QString*) override { return true; }

    bool isFormatCorrect(const QString& fileName) override {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) &&
               m_codec.accepts(file.read(4096), QFileInfo(fileName).suffix().toLower());
    }

    std::optional<QByteArray> foreignToRtf(const QString& fileName, QString* error) override {
        std::optional<QByteArray> bytes = DocumentStreams::readFile(fileName, error);
        if (!bytes)
            return std::nullopt;
        QTextDocument document;
        if (!m_codec.read(*bytes, document, error))
            return std::nullopt;
        return RtfWriter::write(document);
    }

    bool rtfToForeign(const QTextDocument& document, const QString& fileName,
                      QString* error) override {
        return AtomicFile::write(fileName, m_codec.write(document), error);
    }

private:
    Codec m_codec;
};

bool isText(const QByteArray& head) {
    return !head.contains('\0');
}

const Codec kHtml = {
    [](const QByteArray& head, const QString& extension) {
        return HtmlFormat::looksLikeHtml(head) ||
               ((extension == u"htm"_s || extension == u"html"_s) && isText(head));
    },
    [](const QByteArray& bytes, QTextDocument& document, QString*) {
        HtmlFormat::read(bytes, document);
        return true;
    },
    HtmlFormat::write,
};

// Any text is Fountain: a script is lines of plain text.
const Codec kFountain = {
    [](const QByteArray& head, const QString&) { return isText(head); },
    [](const QByteArray& bytes, QTextDocument& document, QString*) {
        FountainFormat::read(PlainTextCodec::decode(bytes), document);
        return true;
    },
    [](const QTextDocument& document) { return FountainFormat::write(document).toUtf8(); },
};

const Codec kFinalDraft = {
    [](const QByteArray& head, const QString&) {
        return FinalDraftFormat::looksLikeFinalDraft(head);
    },
    FinalDraftFormat::read,
    FinalDraftFormat::write,
};

BuiltInConverter codecConverter(const QString& name, const QString& extensions,
                                const Codec& codec) {
    return {name, extensions, [codec] { return std::make_unique<CodecConverter>(codec); }};
}

// The codec that reads and writes the format here, if any does.
const OfficeConverter::Codec* nativeCodecFor(const LibreOfficeConverter::Format& format) {
    if (QStringView(format.extensions) == u"docx")
        return &OfficeConverter::docx();
    if (QStringView(format.extensions) == u"odt")
        return &OfficeConverter::odt();
    return nullptr;
}

} // namespace

QString foreignFormatName(const QString& extension) {
    for (const LibreOfficeConverter::Format& format : LibreOfficeConverter::formats()) {
        if (QString::fromUtf16(format.extensions).split(u' ').contains(extension))
            return QString::fromUtf16(format.name);
    }
    return {};
}

bool looksLikeForeignPackage(QByteArrayView head) {
    const QList<LibreOfficeConverter::Format>& formats = LibreOfficeConverter::formats();
    return std::any_of(formats.begin(), formats.end(),
                       [head](const auto& format) { return head.startsWith(format.signature); });
}

QList<BuiltInConverter> builtInConverters() {
    QList<BuiltInConverter> converters = {
        codecConverter(u"HTML Document"_s, u"htm html"_s, kHtml),
        codecConverter(u"Fountain Screenplay"_s, u"fountain"_s, kFountain),
        codecConverter(u"Final Draft"_s, u"fdx"_s, kFinalDraft),
    };
    for (const LibreOfficeConverter::Format& format : LibreOfficeConverter::formats()) {
        if (const OfficeConverter::Codec* codec = nativeCodecFor(format))
            converters.append(
                {QString::fromUtf16(format.name), QString::fromUtf16(format.extensions),
                 [codec, format] { return std::make_unique<OfficeConverter>(*codec, format); }});
    }
    if (!LibreOfficeConverter::program().isEmpty()) {
        for (const LibreOfficeConverter::Format& format : LibreOfficeConverter::formats())
            if (!nativeCodecFor(format))
                converters.append(
                    {QString::fromUtf16(format.name), QString::fromUtf16(format.extensions),
                     [format] { return std::make_unique<LibreOfficeConverter>(format); }});
    }
    return converters;
}
