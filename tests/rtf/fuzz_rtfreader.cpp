// libFuzzer entry for the RTF reader and writer: any input must come back
// without a crash, a hang or unbounded memory, whatever it does to the
// document; and what the writer makes of the document must read back as the
// same text, or a save of it would be refused.
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfRoundTrip.h"
#include "richedit/rtf/RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <QByteArrayView>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Laying out text needs the font database, which needs an application.
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTextDocument document;
    QTextCursor cursor(&document);
    const RtfReadResult result =
        RtfReader::read(QByteArrayView(data, static_cast<qsizetype>(size)), cursor);
    // A failed read must say why.
    if (!result.ok && result.error.isEmpty())
        __builtin_trap();
    const QByteArray written = RtfWriter::write(document);
    if (RtfRoundTrip::textReadFrom(written) != RtfRoundTrip::comparableText(document))
        __builtin_trap();
    return 0;
}
