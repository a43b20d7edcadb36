#include "richedit/PlainTextCodec.h"

#include "core/CodePage1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

struct ByteOrderMark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

constexpr ByteOrderMark kMarks[] = {
    {"\xEF\xBB\xBF", QStringConverter::Utf8},
    {"\xFF\xFE", QStringConverter::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE},
};

QString decodeUnmarked(QByteArrayView bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return CodePage1252::decode(bytes);
}

// Folds CR LF and lone CR into '\n' in one pass.
QString normaliseBreaks(QString text) {
    if (!text.contains(u'\r'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\r') {
            out += u'\n';
            if (i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += ch;
        }
    }
    return out;
}

QString withCrLf(QStringView text) {
    QString out;
    out.reserve(text.size() + text.count(u'\n'));
    for (const QChar ch : text) {
        if (ch == u'\n')
            out += u'\r';
        out += ch;
    }
    return out;
}

} // namespace

namespace PlainTextCodec {

QString decode(QByteArrayView bytes) {
    for (const ByteOrderMark& mark : kMarks) {
        if (bytes.startsWith(mark.bytes)) {
            QStringDecoder decoder(mark.encoding, QStringConverter::Flag::Stateless);
            return normaliseBreaks(decoder.decode(bytes.sliced(mark.bytes.size())));
        }
    }
    return normaliseBreaks(decodeUnmarked(bytes));
}

QByteArray encode(QStringView text) {
    const QString onDisk = withCrLf(text);
#ifdef Q_OS_WIN
    QStringEncoder ansi(QStringConverter::System, QStringConverter::Flag::Stateless);
    QByteArray bytes = ansi.encode(onDisk);
    if (!ansi.hasError() && QStringDecoder(QStringConverter::System).decode(bytes) == onDisk)
        return bytes;
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    return utf8.encode(onDisk);
#else
    return onDisk.toUtf8();
#endif
}

bool looksBinary(QByteArrayView bytes) {
    return bytes.startsWith("PK\x03\x04") ||
           bytes.first(std::min<qsizetype>(bytes.size(), 4096)).contains('\0');
}

} // namespace PlainTextCodec
