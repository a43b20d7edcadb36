#include "app/CommandLine.h"

#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "print/PdfPrint.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "richedit/rtf/RtfReader.h"
#include "search/WordCount.h"

#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString kVersion = u"--version"_s;
const QString kConvert = u"--convert"_s;
const QString kWordCount = u"--word-count"_s;
const QString kPrintPdf = u"--print-pdf"_s;
const QString kCover = u"--cover"_s;

StreamFormat formatForName(const QString& path) {
    return path.endsWith(u".rtf"_s, Qt::CaseInsensitive) ? StreamFormat::Rtf : StreamFormat::Text;
}

} // namespace

bool CommandLine::isBatchMode(const QStringList& args) {
    return !args.isEmpty() && (args.first() == kVersion || args.first() == kConvert ||
                               args.first() == kWordCount || args.first() == kPrintPdf);
}

std::optional<int> CommandLine::run(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (!isBatchMode(args))
        return std::nullopt;
    if (args.first() == kVersion) {
        out << "Quillstone 3.0\n";
        return 0;
    }
    if (args.first() == kWordCount) {
        if (args.size() < 2) {
            err << "usage: quillstone --word-count FILE...\n";
            return 2;
        }
        return wordCount(args.mid(1), out, err);
    }
    if (args.first() == kPrintPdf)
        return printPdf(args.mid(1), err);
    if (args.size() != 3) {
        err << "usage: quillstone --convert IN OUT\n";
        return 2;
    }
    const QString error = convert(args.at(1), args.at(2));
    if (error.isEmpty())
        return 0;
    err << "quillstone: " << error << '\n';
    return 1;
}

QString CommandLine::convert(const QString& in, const QString& out) {
    QFile source(in);
    if (!source.open(QIODevice::ReadOnly))
        return u"cannot read %1: %2"_s.arg(in, source.errorString());
    const QByteArray data = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return u"cannot read %1: %2"_s.arg(in, source.errorString());

    RichEdit editor;
    editor.setInputFormat(RtfReader::isRtf(data) ? StreamFormat::Rtf : StreamFormat::Text);
    editor.loadFromData(data);
    editor.setOutputFormat(formatForName(out));
    try {
        editor.saveToFile(out);
    } catch (const RichEditError& e) {
        return u"cannot write %1: %2"_s.arg(out, QString::fromUtf8(e.what()));
    }
    return {};
}

int CommandLine::wordCount(const QStringList& paths, QTextStream& out, QTextStream& err) {
    qint64 total = 0;
    int code = 0;
    for (const QString& path : paths) {
        QString error;
        if (const std::optional<int> words = WordCount::CountFileWords(path, &error)) {
            total += *words;
            out << *words << '\t' << path << '\n';
        } else {
            err << "quillstone: cannot read " << error << '\n';
            code = 1;
        }
    }
    out << total << "\ttotal\n";
    return code;
}

// The files printed to a PDF with the Print window's stored settings, as
// the writer's own Print would make them.
int CommandLine::printPdf(QStringList args, QTextStream& err) {
    const bool cover = args.removeAll(kCover) > 0;
    if (args.size() < 2) {
        err << "usage: quillstone --print-pdf OUT.pdf FILE... [--cover]\n";
        return 2;
    }
    SettingsStore userSettings(SettingsStore::userLocation());
    const Clock clock;
    const QString error = PdfPrint::printFiles({args.first(), args.mid(1), cover}, userSettings,
                                               SettingsStore::programIniLocation(), clock);
    if (error.isEmpty())
        return 0;
    err << "quillstone: " << error << '\n';
    return 1;
}
