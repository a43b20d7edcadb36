#include "app/CommandLine.h"

#include "converters/TextConverters.h"
#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "print/PdfPrint.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "richedit/rtf/RtfReader.h"
#include "shell/OptionSettings.h"
#include "wordcount/WordCount.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString kHelp = u"--help"_s;
const QString kVersion = u"--version"_s;
const QString kConvert = u"--convert"_s;
const QString kWordCount = u"--word-count"_s;
const QString kPrintPdf = u"--print-pdf"_s;
const QString kCover = u"--cover"_s;

// The converter for a file's extension; none for RTF and plain text, which
// are read and written here.
QString foreignConverter(const TextConverters& converters, const QString& path,
                         ConverterDirection direction) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"rtf"_s || extension == u"txt"_s)
        return {};
    return converters.nameForExtension(extension, direction);
}

StreamFormat formatForName(const QString& path) {
    return path.endsWith(u".rtf"_s, Qt::CaseInsensitive) ? StreamFormat::Rtf : StreamFormat::Text;
}

// A file's content as RTF or text, as the window opens it: through the
// converter for its extension, else as the file's own bytes. A file that
// needs a converter this computer does not have is not read at all.
std::optional<QByteArray> readDocument(TextConverters& converters, const QStringList& messages,
                                       const QString& path, QString* reason) {
    const QString importer = foreignConverter(converters, path, ConverterDirection::Import);
    if (!importer.isEmpty()) {
        // The converter's RTF goes to the caller as it is: the caller reads
        // it as the window would, and a second reading here would only
        // double the time a long novel takes.
        std::optional<QByteArray> rtf = converters.ImportForeignRtf(path, importer);
        if (!rtf) {
            *reason = u"%1 as %2"_s.arg(path, importer);
            if (!messages.isEmpty())
                *reason += u": "_s + messages.join(u"; "_s);
        }
        return rtf;
    }
    std::optional<QByteArray> data = RichEdit::tryReadFile(path, reason);
    if (data && !RtfReader::isRtf(*data) && PlainTextCodec::looksBinary(*data)) {
        const QString missing = converters.missingConverter(path, ConverterDirection::Import);
        *reason = path + u": "_s +
                  (missing.isEmpty() ? u"no converter for .%1 files is installed"_s.arg(
                                           QFileInfo(path).suffix().toLower())
                                     : missing);
        return std::nullopt;
    }
    return data;
}

} // namespace

// Every way the program is started, as the manual page gives them.
const char* CommandLine::usage() {
    return "usage: quillstone [FILE...]\n"
           "       quillstone --convert IN OUT\n"
           "       quillstone --word-count FILE...\n"
           "       quillstone --print-pdf OUT.pdf FILE... [--cover]\n"
           "       quillstone --version | --help\n"
           "\n"
           "  FILE...        open the files in the window (a running window takes them)\n"
           "  --convert      read IN as the window opens it and write OUT in the format\n"
           "                 its extension names (RTF, text, or through a converter)\n"
           "  --word-count   print the words of each file and their total\n"
           "  --print-pdf    print the files to OUT.pdf as Print (one file) or Print\n"
           "                 Multiple Files (several) would, with the Print window's\n"
           "                 stored settings; --cover puts the cover page first\n"
           "  --version      print the version\n"
           "  --help, -h     print this text\n"
           "\n"
           "The batch modes need no display. They exit 0 on success, 1 when a file\n"
           "cannot be read or written, and 2 on wrong arguments.\n";
}

bool CommandLine::isBatchMode(const QStringList& args) {
    return !args.isEmpty() &&
           (args.first() == kHelp || args.first() == u"-h"_s || args.first() == kVersion ||
            args.first() == kConvert || args.first() == kWordCount || args.first() == kPrintPdf);
}

std::optional<int> CommandLine::run(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (!isBatchMode(args))
        return std::nullopt;
    if (args.first() == kVersion) {
        out << "Quillstone 3.0\n";
        return 0;
    }
    if (args.first() == kHelp || args.first() == u"-h"_s) {
        out << usage();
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
    QStringList notices;
    const QString error = convert(args.at(1), args.at(2), &notices);
    for (const QString& notice : notices)
        err << "quillstone: " << notice << '\n';
    if (error.isEmpty())
        return 0;
    err << "quillstone: " << error << '\n';
    return 1;
}

// Reads the input as a document is opened, or through the converter for
// its extension; writes RTF, plain text, or through the converter for the
// output's extension.
QString CommandLine::convert(const QString& in, const QString& out, QStringList* notices) {
    const SettingsStore machineSettings(SettingsStore::machineLocation(), true);
    const SettingsStore userSettings(SettingsStore::userLocation(), true);
    QStringList messages;
    TextConverters converters(machineSettings, userSettings,
                              [&messages](const QString& text) { messages << text; });
    const auto failure = [&messages](const QString& what) {
        return messages.isEmpty() ? what : what + u": "_s + messages.join(u"; "_s);
    };

    // A format only a converter writes is never written as text instead;
    // this is known before anything is read.
    const QString missing = converters.missingConverter(out, ConverterDirection::Export);
    if (!missing.isEmpty())
        return u"cannot write %1: %2"_s.arg(out, missing);
    QString reason;
    const std::optional<QByteArray> data = readDocument(converters, messages, in, &reason);
    if (!data)
        return u"cannot read "_s + reason;
    RichEdit editor;
    editor.setInputFormat(RtfReader::isRtf(*data) ? StreamFormat::Rtf : StreamFormat::Text);
    editor.loadFromData(*data);

    const QString exporter = foreignConverter(converters, out, ConverterDirection::Export);
    if (!exporter.isEmpty()) {
        if (!converters.ExportForeignFile(out, exporter, *editor.document()))
            return failure(u"cannot write %1 as %2"_s.arg(out, exporter));
        if (notices)
            *notices = messages;
        return {};
    }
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
    const SettingsStore machineSettings(SettingsStore::machineLocation(), true);
    const SettingsStore userSettings(SettingsStore::userLocation(), true);
    const SettingsStore programIni(SettingsStore::programIniLocation(), true);
    QStringList messages;
    TextConverters converters(machineSettings, userSettings,
                              [&messages](const QString& text) { messages << text; });
    const Clock clock;
    const QString error = PdfPrint::printFiles(
        {args.first(), args.mid(1), cover},
        {userSettings, programIni,
         OptionSettings::readStyleFont(userSettings, OptionSettings::HeaderIndex).font, clock,
         [&](const QString& path, QString* reason) {
             messages.clear();
             return readDocument(converters, messages, path, reason);
         }});
    if (error.isEmpty())
        return 0;
    err << "quillstone: " << error << '\n';
    return 1;
}
