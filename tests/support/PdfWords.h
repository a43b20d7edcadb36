#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

// What a PDF shows, read back by pdftotext with each word's box in points
// from the page's top left: what the tests of printing hold against the
// measures of the document printed.
struct PdfWord {
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

struct PdfPage {
    double width = 0;
    double height = 0;
    QList<PdfWord> words;

    // The words of each text line, top to bottom: words whose boxes share a
    // top within a point belong to one line.
    QStringList lines() const;
    // The first word with this text; nothing when the page has none.
    std::optional<PdfWord> find(const QString& text) const;
};

// Whether pdftotext is installed; without it the tests that read PDFs skip.
bool canReadPdfs();
// The pages of pdf; nothing when pdftotext cannot read it.
std::optional<QList<PdfPage>> readPdf(const QString& pdf);
// The title the PDF's information carries, as pdfinfo reads it.
QString pdfTitle(const QString& pdf);
