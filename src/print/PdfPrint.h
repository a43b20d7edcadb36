#pragma once

#include <functional>
#include <optional>
#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

class Clock;
class SettingsStore;

// Printing to a PDF file without a window, for the command line: the files
// laid out and drawn exactly as Print (one file) or Print Multiple Files
// (several, each from a new page) would, with the Print window's stored
// settings, and the cover page first when asked. Nothing it does changes
// the stored settings.
namespace PdfPrint {

struct Request {
    QString output;
    QStringList files;
    bool cover = false;
};

// A file's content as RTF or text, read as the window opens it (through a
// converter where its format needs one); nothing, with the reason, when it
// cannot be read.
using ReadFile = std::function<std::optional<QByteArray>(const QString& path, QString* reason)>;

struct Services {
    const SettingsStore& userSettings;
    // quillstone.ini, where the Print window keeps its texts.
    const SettingsStore& programIni;
    // The header and footer style as the options have it.
    QFont headerFont;
    const Clock& clock;
    ReadFile read;
};

// Nothing when the PDF was written, else what went wrong.
QString printFiles(const Request& request, const Services& services);

} // namespace PdfPrint
