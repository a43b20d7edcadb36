// Times the Print window on the 200,000-word novel: the preview update that
// lays the whole novel out on A4 pages at the printer's resolution, and
// drawing one page of the preview, page after page, as a writer pages
// through it. Prints one line per figure; nothing fails on a number.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "documents/Workspace.h"
#include "GeneratedDocuments.h"
#include "Headless.h"
#include "print/PagePreview.h"
#include "print/PrintCommands.h"
#include "print/PrintWindow.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextDocument>

int main(int argc, char* argv[]) {
    preferHeadless();
    QApplication app(argc, argv);
    BenchWindow window;
    if (!window.started()) {
        std::fprintf(stderr, "the main window did not start\n");
        return 1;
    }
    QTextDocument novel;
    GeneratedDocuments::build(GeneratedDocuments::novelScript(), novel);
    RichEdit& editor = *window->workspace().currentEditor();
    editor.loadFromData(RtfWriter::write(novel));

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
    std::printf("%-44s median %7.1f ms   max %7.1f ms\n", "one preview page drawn (whole page)",
                pages[pages.size() / 2], pages.back());
    print.reject();
    editor.setModified(false);
    return 0;
}
