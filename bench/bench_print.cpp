// Times the Print window on the 200,000-word novel: the preview update that
// lays the whole novel out on A4 pages at the printer's resolution, and
// drawing one page of the preview, page after page, as a writer pages
// through it. Then the novel, the 120-page screenplay and a novel of a
// million words printed to a PDF by quillstone --print-pdf as a whole
// process, against LibreOffice's --convert-to pdf when it is there, with
// the pages each made and, for the screenplay, the pages that end with a
// lone character cue (pdftotext reads the PDFs).
//   bench_print [--keep FOLDER]   keeps the documents and PDFs in FOLDER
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
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>

namespace {

constexpr int kProcessRuns = 3;

double
processMs(const QString& program, const QStringList& arguments,
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return medianMs(kProcessRuns, [&] {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.waitForFinished(-1);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            std::printf("%s failed: %s\n", qPrintable(program),
                        process.readAllStandardError().constData());
    });
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The text lines of each page of a PDF as pdftotext sees them, top to
// bottom; empty when pdftotext is not installed.
struct PdfLine {
    double y;
    QString text;
};
QList<QList<PdfLine>> pdfLines(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    QList<QList<PdfLine>> pages;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == u"page") {
            pages.append(QList<PdfLine>());
        } else if (xml.name() == u"line" && !pages.isEmpty()) {
            PdfLine line{xml.attributes().value(QStringLiteral("yMin")).toDouble(), {}};
            while (xml.readNextStartElement())
                line.text +=
                    (line.text.isEmpty() ? QString() : QStringLiteral(" ")) + xml.readElementText();
            pages.last().append(line);
        }
    }
    for (QList<PdfLine>& page : pages)
        std::sort(page.begin(), page.end(),
                  [](const PdfLine& a, const PdfLine& b) { return a.y < b.y; });
    return pages;
}

// Pages whose last line of text, the page number aside, is a character cue.
int pagesEndingWithACue(const QList<QList<PdfLine>>& pages) {
    static const QRegularExpression pageNumber(QStringLiteral("^\\d+\\.?$"));
    int count = 0;
    for (const QList<PdfLine>& page : pages) {
        for (auto it = page.crbegin(); it != page.crend(); ++it) {
            if (pageNumber.match(it->text).hasMatch())
                continue;
            count += GeneratedDocuments::screenplayNames().contains(it->text) ? 1 : 0;
            break;
        }
    }
    return count;
}

// The seconds and pages of a PDF of rtf made by quillstone --print-pdf and by
// LibreOffice's --convert-to pdf; keep, when set, keeps the files there.
void comparePdf(const char* name, const QByteArray& rtf, const QString& keep, bool script) {
    QTemporaryDir scratch;
    const QString dir = keep.isEmpty() ? scratch.path() : keep;
    const QString source = QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".rtf"));
    if (!writeFile(source, rtf))
        return;
    const QString ours =
        QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral("-ours.pdf"));
    // Settings of its own, with no header or footer, so both programs fill
    // the same area of the page: the document's margins are the Print
    // window's first ones.
    const QString config = scratch.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    writeFile(QDir(config).filePath(QStringLiteral("settings.ini")), "[Print]\ncbHeadFootOn=2\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLSTONE_CONFIG_HOME"), config);
    const double oursMs = processMs(QStringLiteral(QUILLSTONE_EXECUTABLE),
                                    {QStringLiteral("--print-pdf"), ours, source}, environment);
    const QList<QList<PdfLine>> ourPages = pdfLines(ours);
    std::printf("%-44s %9.1f ms, %lld pages\n",
                qPrintable(QString::fromLatin1(name) + QStringLiteral(" quillstone --print-pdf")),
                oursMs, static_cast<long long>(ourPages.size()));
    if (script)
        std::printf("%-44s %9d\n", "  pages ending with a character cue",
                    pagesEndingWithACue(ourPages));
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("%s %-38s not installed, skipped\n", name, "soffice --convert-to pdf");
        return;
    }
    // A profile of its own, so a LibreOffice the user has open plays no part.
    const QString profile = QStringLiteral("-env:UserInstallation=file://") +
                            scratch.filePath(QStringLiteral("profile"));
    const QString outDir = scratch.filePath(QStringLiteral("libreoffice"));
    const double theirsMs =
        processMs(soffice, {profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                            QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir, source});
    const QString theirs =
        QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral("-lo.pdf"));
    QFile::remove(theirs);
    QFile::copy(QDir(outDir).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")), theirs);
    const QList<QList<PdfLine>> theirPages = pdfLines(theirs);
    std::printf("%-44s %9.1f ms, %lld pages, %.1fx the time of ours\n",
                qPrintable(QString::fromLatin1(name) + QStringLiteral(" soffice --convert-to pdf")),
                theirsMs, static_cast<long long>(theirPages.size()), theirsMs / oursMs);
    if (script)
        std::printf("%-44s %9d\n", "  pages ending with a character cue",
                    pagesEndingWithACue(theirPages));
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

        // The margins the Print window starts with, in the file itself too,
        // so LibreOffice lays the same page out.
        const QByteArray margins = "\\paperw11906\\paperh16838\\margl1417\\margr850\\margt1701"
                                   "\\margb1417";
        const auto withMargins = [&](QByteArray rtf) {
            return rtf.replace(QByteArray("\\deff0"), QByteArray("\\deff0").append(margins));
        };
        const QStringList arguments = QCoreApplication::arguments();
        const qsizetype keepAt = arguments.indexOf(QStringLiteral("--keep"));
        const QString keep = keepAt >= 0 ? arguments.value(keepAt + 1) : QString();
        comparePdf("novel", withMargins(RtfWriter::write(novel)), keep, false);
        QTextDocument screenplay;
        GeneratedDocuments::build(GeneratedDocuments::screenplayScript(), screenplay);
        comparePdf("screenplay", withMargins(RtfWriter::write(screenplay)), keep, true);
        GeneratedDocuments::Script millionWords = GeneratedDocuments::novelScript();
        const QList<GeneratedDocuments::Paragraph> chapters = millionWords.paragraphs;
        for (int copy = 1; copy < 5; ++copy)
            millionWords.paragraphs += chapters;
        QTextDocument million;
        GeneratedDocuments::build(millionWords, million);
        comparePdf("million-word novel", withMargins(RtfWriter::write(million)), keep, false);
        return 0;
    });
}
