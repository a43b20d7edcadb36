// Times the Print window on the 200,000-word novel: the preview update that
// lays the whole novel out on A4 pages at the printer's resolution, and
// drawing one page of the preview, page after page, as a writer pages
// through it; then the novel printed to a PDF by quillstone --print-pdf as a
// whole process, against LibreOffice's --convert-to pdf when it is there.
// Prints one line per figure; nothing fails on a number.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "documents/Workspace.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "NovelInEditor.h"
#include "print/PagePreview.h"
#include "print/PrintCommands.h"
#include "print/PrintWindow.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

constexpr int kProcessRuns = 3;

double processMs(const QString& program, const QStringList& arguments) {
    return medianMs(kProcessRuns, [&] {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(-1);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            std::printf("%s failed: %s\n", qPrintable(program),
                        process.readAllStandardError().constData());
    });
}

void benchPdf(const QByteArray& rtf) {
    QTemporaryDir dir;
    const QString novel = dir.filePath(QStringLiteral("novel.rtf"));
    QFile file(novel);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return;
    file.close();
    const double ours =
        processMs(QStringLiteral(QUILLSTONE_EXECUTABLE),
                  {QStringLiteral("--print-pdf"), dir.filePath(QStringLiteral("ours.pdf")), novel});
    std::printf("%-44s %9.1f ms\n", "novel quillstone --print-pdf", ours);
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("novel %-38s not installed, skipped\n", "soffice --convert-to pdf");
        return;
    }
    // A profile of its own, so a LibreOffice the user has open plays no part.
    const QString profile =
        QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile"));
    const double theirs =
        processMs(soffice, {profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                            QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), novel});
    std::printf("novel %-38s %9.1f ms, %.1fx the time of ours\n", "soffice --convert-to pdf",
                theirs, theirs / ours);
}

} // namespace

int main(int argc, char* argv[]) {
    return BenchWindow::run(argc, argv, [](BenchWindow& window) {
        QTextDocument novel;
        RichEdit& editor = loadNovel(window, novel);

        // The editor has laid the novel out, as it has by the time a writer
        // prints; only the Print window's own work is timed.
        editor.document()->pageCount();
        auto* printing = window->findChild<PrintCommands*>();
        PrintWindow& print = *printing->printWindow();
        printing->LoadPrintCopies();
        QElapsedTimer timer;
        timer.start();
        print.resize(1100, 800);
        print.show();
        if (!QTest::qWaitForWindowExposed(&print))
            return 1;
        std::printf("%-44s %9.1f ms, %d pages\n", "Print window shown on the novel",
                    double(timer.nsecsElapsed()) / 1e6, print.printPageCount());
        std::printf("%-44s median %7.1f ms\n", "UpdatePreview on the novel",
                    medianMs(5, [&] { print.UpdatePreview(); }));

        PagePreview& preview = print.preview();
        std::vector<double> pages;
        for (int page = 1; page <= 40; ++page) {
            QElapsedTimer one;
            one.start();
            preview.setPageIndex(page * preview.pageCount() / 41);
            preview.viewport()->repaint();
            QApplication::processEvents();
            pages.push_back(double(one.nsecsElapsed()) / 1e6);
        }
        std::sort(pages.begin(), pages.end());
        std::printf("%-44s median %7.1f ms   max %7.1f ms (then %.1f, %.1f)\n",
                    "one preview page drawn (whole page)", pages[pages.size() / 2], pages.back(),
                    pages[pages.size() - 2], pages[pages.size() - 3]);
        print.reject();
        editor.setModified(false);
        benchPdf(RtfWriter::write(novel));
        return 0;
    });
}
