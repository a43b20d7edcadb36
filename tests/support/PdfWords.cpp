#include "PdfWords.h"

#include <algorithm>
#include <cmath>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

QString pdftotext() {
    return QStandardPaths::findExecutable(u"pdftotext"_s);
}

double number(const QXmlStreamAttributes& attributes, const char16_t* name) {
    return attributes.value(QString::fromUtf16(name)).toDouble();
}

} // namespace

QStringList PdfPage::lines() const {
    QList<PdfWord> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
        if (std::abs(a.yMin - b.yMin) > 1.0)
            return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    QStringList result;
    double top = -1e9;
    for (const PdfWord& word : std::as_const(sorted)) {
        if (std::abs(word.yMin - top) > 1.0 || result.isEmpty()) {
            result.append(word.text);
            top = word.yMin;
        } else {
            result.last() += u' ' + word.text;
        }
    }
    return result;
}

std::optional<PdfWord> PdfPage::find(const QString& text) const {
    for (const PdfWord& word : words)
        if (word.text == text)
            return word;
    return std::nullopt;
}

bool canReadPdfs() {
    return !pdftotext().isEmpty();
}

std::optional<QList<PdfPage>> readPdf(const QString& pdf) {
    QProcess process;
    process.start(pdftotext(), {u"-bbox"_s, pdf, u"-"_s});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    QXmlStreamReader xml(process.readAllStandardOutput());
    QList<PdfPage> pages;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"page") {
            pages.append({number(attributes, u"width"), number(attributes, u"height"), {}});
        } else if (xml.name() == u"word" && !pages.isEmpty()) {
            PdfWord word{{},
                         number(attributes, u"xMin"),
                         number(attributes, u"yMin"),
                         number(attributes, u"xMax"),
                         number(attributes, u"yMax")};
            word.text = xml.readElementText();
            pages.last().words.append(word);
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return pages;
}

QString pdfTitle(const QString& pdf) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(u"pdfinfo"_s), {pdf});
    if (!process.waitForFinished(60000))
        return {};
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString& line : lines)
        if (line.startsWith(u"Title:"_s))
            return line.mid(6).trimmed();
    return {};
}
