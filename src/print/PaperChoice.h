#pragma once

#include <optional>
#include <QPageLayout>
#include <QPageSize>

class QLocale;
class QTextDocument;

// The paper a print starts on: the document's own when it carries one (an
// RTF file's \paperw and \paperh, in twips), else the one the writer's
// country uses, Letter in the United States and Canada and A4 elsewhere.
namespace PaperChoice {

struct Paper {
    QPageSize size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The document's own paper; nothing when it carries none or a size no paper has.
std::optional<Paper> ofDocument(const QTextDocument& document);
QPageSize forLocale(const QLocale& locale);
Paper forDocument(const QTextDocument& document, const QLocale& locale);

} // namespace PaperChoice
