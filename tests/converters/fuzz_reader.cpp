// libFuzzer entry for one reader of the converters, chosen when it is built
// (QUILLSTONE_FUZZ_READER): any input must come back without a crash, a
// hang or unbounded memory; a refused file must say why; and what the Word
// and OpenDocument writers make of a document read must read back as the
// same text, or saving what was opened would lose words.
#include "converters/FinalDraftFormat.h"
#include "converters/FountainFormat.h"
#include "converters/office/DocxFormat.h"
#include "converters/office/OdtFormat.h"
#include "richedit/PlainTextCodec.h"

#include <cstddef>
#include <cstdint>
#include <QGuiApplication>
#include <QTextDocument>
#include <string_view>

namespace {

struct Reader {
    std::string_view name;
    bool (*read)(const QByteArray& bytes, QTextDocument& document, QString* error);
    std::optional<QByteArray> (*write)(const QTextDocument& document, QString* error);
};

bool readFountain(const QByteArray& bytes, QTextDocument& document, QString*) {
    FountainFormat::read(PlainTextCodec::decode(bytes), document);
    return true;
}

// What the office readers leave out is noted too, as opening a file notes it.
bool readDocx(const QByteArray& bytes, QTextDocument& document, QString* error) {
    QStringList leftOut;
    return DocxFormat::read(bytes, document, error, &leftOut);
}

bool readOdt(const QByteArray& bytes, QTextDocument& document, QString* error) {
    QStringList leftOut;
    return OdtFormat::read(bytes, document, error, &leftOut);
}

constexpr Reader kReaders[] = {
    {"docx", readDocx, DocxFormat::write},
    {"odt", readOdt, OdtFormat::write},
    {"fountain", readFountain, nullptr},
    {"fdx", FinalDraftFormat::read, nullptr},
};

constexpr const Reader& chosenReader() {
    for (const Reader& reader : kReaders) {
        if (reader.name == QUILLSTONE_FUZZ_READER)
            return reader;
    }
    return kReaders[0];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Documents need the font database, which needs an application.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static_assert(chosenReader().name == QUILLSTONE_FUZZ_READER, "no such reader");
    const Reader& reader = chosenReader();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    QString error;
    const bool read = reader.read(bytes, document, &error);
    if (!read && error.isEmpty())
        __builtin_trap();
    if (!read || !reader.write)
        return 0;
    const std::optional<QByteArray> written = reader.write(document, &error);
    QTextDocument again;
    if (!written || !reader.read(*written, again, &error) ||
        again.toPlainText() != document.toPlainText())
        __builtin_trap();
    return 0;
}
