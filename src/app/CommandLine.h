#pragma once

#include <optional>
#include <QStringList>

class QTextStream;

// The program's command-line modes, which work without a window or a display:
//   quillstone --version
//   quillstone --convert IN OUT
//   quillstone --word-count FILE...
//   quillstone --print-pdf OUT.pdf FILE... [--cover]
// Anything else starts the editor.
class CommandLine {
public:
    // Whether args (without the program name) ask for a mode that needs no
    // display, so the caller can start Qt without one.
    static bool isBatchMode(const QStringList& args);
    // What --help prints.
    static const char* usage();

    // Runs a batch mode and gives its exit code; nullopt when args ask for the
    // editor. Needs a QApplication.
    static std::optional<int> run(const QStringList& args, QTextStream& out, QTextStream& err);

    // Loads in exactly as a document is opened (RTF when its content is RTF,
    // plain text otherwise), or through the text converter for its
    // extension, and writes out as RTF when its name ends in .rtf, through
    // the converter for its extension when there is one, as plain text
    // otherwise. out is replaced atomically, so a failed write never leaves
    // a half-written file. Returns an error text, empty on success; what
    // the converters tell the writer on the way (what a format leaves out)
    // goes to *notices.
    static QString convert(const QString& in, const QString& out, QStringList* notices = nullptr);

    // Writes "<words>\t<path>" for each file, read as a document is opened,
    // and then "<total>\ttotal". A file that cannot be read gets a line on
    // err and makes the exit code 1; the others are still counted.
    static int wordCount(const QStringList& paths, QTextStream& out, QTextStream& err);

    // Prints the files (after OUT.pdf, and --cover anywhere) to OUT.pdf as
    // one job, with the Print window's stored settings; the cover first with
    // --cover.
    static int printPdf(QStringList args, QTextStream& err);
};
