#include "print/PdfPrint.h"

#include "print/PrintCommands.h"
#include "print/PrintWindow.h"
#include "richedit/RichEdit.h"
#include "shell/OptionSettings.h"
#include "shell/QtUiServices.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace PdfPrint {

QString printFiles(const Request& request, SettingsStore& userSettings, const QString& programIni,
                   const Clock& clock) {
    RichEdit sourceCopy;
    RichEdit printCopy;
    for (int index = 0; index < request.files.size(); ++index) {
        const QString& file = request.files.at(index);
        if (!QFileInfo(file).isFile())
            return u"cannot read %1: there is no such file"_s.arg(file);
        for (RichEdit* copy : {&sourceCopy, &printCopy}) {
            const QString error = PrintCommands::appendDocument(*copy, file, index > 0);
            if (!error.isEmpty())
                return error;
        }
    }

    // The window stores its texts and placement as it goes; a print made
    // without showing it must not change what the writer's window keeps, so
    // it reads from a copy of the stored texts.
    QTemporaryDir scratch;
    const QString iniCopy = scratch.filePath(u"quillstone.ini"_s);
    QFile::copy(programIni, iniCopy);
    QtUiServices ui;
    PrintWindow window(
        {ui, clock,
         [&userSettings] {
             return OptionSettings::readStyleFont(userSettings, OptionSettings::HeaderIndex).font;
         },
         userSettings, iniCopy, sourceCopy, printCopy},
        nullptr);
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(request.output);
    window.prepare();
    QList<const PrintJob*> jobs;
    if (request.cover)
        jobs.append(&window.coverJob());
    jobs.append(&window.documentJob());
    window.printer().setDocName(window.documentJob().title());
    if (!PrintJob::printAll(window.printer(), jobs))
        return u"cannot write %1"_s.arg(request.output);
    return {};
}

} // namespace PdfPrint
