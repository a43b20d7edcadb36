#include "app/CommandLine.h"

#include "converters/TextConverters.h"
#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "documents/DocumentIo.h"
#include "print/PdfPrint.h"
#include "shell/OptionSettings.h"
#include "wordcount/WordCount.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString kHelp = u"--help"_s;
const QString kVersion = u"--version"_s;
const QString kConvert = u"--convert"_s;
const QString kWordCount = u"--word-count"_s;
const QString kPrintPdf = u"--print-pdf"_s;
const QString kCover = u"--cover"_s;

// Batch modes read settings and never write them.
struct ReadOnlySettings {
    const SettingsStore machine{SettingsStore::machineLocation(), true};
    const SettingsStore user{SettingsStore::userLocation(), true};
};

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
    const ReadOnlySettings settings;
    QStringList messages;
    TextConverters converters(settings.machine, settings.user,
                              [&messages](const QString& text) { messages << text; });
    const auto withMessages = [&messages](const QString& what) {
        return messages.isEmpty() ? what : what + u": "_s + messages.join(u"; "_s);
    };
    DocumentIo io(converters);
    // What cannot be written is known before anything is read.
    if (const QString missing = io.cannotWrite(out); !missing.isEmpty())
        return u"cannot write %1: %2"_s.arg(out, missing);
    QString reason;
    const std::unique_ptr<QTextDocument> document =
        io.read(in, OptionSettings::storedTxtFont(settings.user), &reason);
    if (!document)
        return withMessages(u"cannot read "_s + reason);
    // The output takes the format its name says.
    const StreamFormat kind = io.kindForName(out, StreamFormat::Rtf);
    if (const std::optional<DocumentIo::WriteFailure> failure = io.write(*document, kind, out))
        return withMessages(failure->message);
    if (notices)
        *notices = messages;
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
    const ReadOnlySettings settings;
    const SettingsStore programIni(SettingsStore::programIniLocation(), true);
    QStringList messages;
    TextConverters converters(settings.machine, settings.user,
                              [&messages](const QString& text) { messages << text; });
    DocumentIo io(converters);
    const Clock clock;
    const QString error = PdfPrint::printFiles(
        {args.first(), args.mid(1), cover},
        {settings.user, programIni,
         OptionSettings::readStyleFont(settings.user, OptionSettings::HeaderIndex).font, clock,
         [&](const QString& path, QString* reason) {
             messages.clear();
             std::optional<QByteArray> content = io.readContent(path, reason);
             if (!content && reason && !messages.isEmpty())
                 *reason += u": "_s + messages.join(u"; "_s);
             return content;
         }});
    if (error.isEmpty())
        return 0;
    err << "quillstone: " << error << '\n';
    return 1;
}
