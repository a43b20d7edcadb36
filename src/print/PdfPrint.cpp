/*
 * Joins the requested files into one text document, lays it out for a PDF printer and writes it,
 * with a cover in front when asked. The document is laid out before the cover is made, because the
 * cover's count line takes its page count. Documents, fields and jobs are locals of one function
 * and must live until printing ends, since the jobs work on them by pointer and reference. Errors
 * come back as text, and an empty string means success.
 */
#include "print/PdfPrint.h"

#include "core/Clock.h"
#include "core/WordCounter.h"
#include "print/CoverPage.h"
#include "print/HeaderFooter.h"
#include "print/JoinedDocument.h"
#include "print/PaperChoice.h"
#include "print/PrintJob.h"
#include "print/PrintSettings.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace PdfPrint {

namespace {

// The files one after the other, each after the first from a new page.
QString join(const QStringList& files, const ReadFile& read, QTextDocument& joined) {
    for (int index = 0; index < files.size(); ++index) {
        QString reason;
        const std::optional<QByteArray> bytes = read(files.at(index), &reason);
        // The first unreadable file ends the join, and printFiles() then returns before it sets up
        // a printer.
        if (!bytes)
            return u"cannot read "_s + reason;
        JoinedDocument::append(joined, *bytes, index > 0);
    }
    return {};
}

} // namespace

QString printFiles(const Request& request, const Services& services) {
    QTextDocument joined;
    if (const QString error = join(request.files, services.read, joined); !error.isEmpty())
        return error;

    const PrintSettings settings = PrintSettings::read(services.userSettings, services.programIni);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(request.output);
    const PaperChoice::Paper paper = PaperChoice::forDocument(joined, services.clock.locale());
    printer.setPageSize(paper.size);
    printer.setPageOrientation(paper.orientation);

    // An empty file list gives an empty title instead of failing. Only the last suffix goes:
    // "novel.v2.rtf" becomes "novel.v2".
    const QString title = QFileInfo(request.files.value(0)).completeBaseName();
    PrintJob document(title, printer);
    document.setDocument(&joined);
    document.setMargins(settings.margins);
    document.setHeader(settings.headerOn());
    document.setFooter(settings.footerOn());
    document.setLineSpacing(settings.lineSpacingOverride());
    HeaderFooter::Fields fields;
    fields.date = HeaderFooter::dateText(services.clock.now().date(), services.clock.locale());
    fields.words = WordCounter::CountWords(joined.toPlainText());
    // The drawer captures by reference, so one Fields object serves all pages with its page number
    // overwritten at each call. The total is read at drawing time, when the layout has settled it.
    document.setAreaDrawer(
        [&](QPainter& painter, int page, const QRectF& area, PrintJob::Area kind) {
            if (!settings.areasShownOn(page))
                return;
            fields.page = page;
            fields.total = document.pageCount();
            const bool footer = kind == PrintJob::Area::Footer;
            HeaderFooter::drawArea(painter, area, footer ? settings.footer : settings.header,
                                   fields, services.headerFont, printer.resolution(), footer);
        });
    document.layout();

    QList<const PrintJob*> jobs;
    QTextDocument coverText;
    PrintJob cover(title + u" cover"_s, printer);
    // The count covers the document alone: 12 pages stay 12 on the cover, although the cover adds
    // to the PDF.
    if (request.cover) {
        CoverPage::UpdateCover(
            coverText, settings.cover,
            CoverPage::countLine(settings.coverCount, fields.words, document.pageCount()),
            CoverPage::fontFace(int(settings.coverFont)));
        cover.setDocument(&coverText);
        cover.setMargins(PrintSettings::CoverMargins);
        cover.layout();
        jobs.append(&cover);
    }
    // Added after the cover, as the list's order is the printing order.
    jobs.append(&document);
    printer.setDocName(title);
    if (!PrintJob::printAll(printer, jobs))
        return u"cannot write %1"_s.arg(request.output);
    return {};
}

} // namespace PdfPrint
