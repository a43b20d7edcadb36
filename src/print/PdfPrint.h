#pragma once

#include <QString>
#include <QStringList>

class Clock;
class SettingsStore;

// Printing to a PDF file without a window, for the command line: the files
// laid out and drawn exactly as Print (one file) or Print Multiple Files
// (several, each from a new page) would, with the Print window's stored
// settings, and the cover page first when asked.
namespace PdfPrint {

struct Request {
    QString output;
    QStringList files;
    bool cover = false;
};

// Nothing when the PDF was written, else what went wrong.
QString printFiles(const Request& request, SettingsStore& userSettings, const QString& programIni,
                   const Clock& clock);

} // namespace PdfPrint
