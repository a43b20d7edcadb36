#include "print/PaperChoice.h"

#include "richedit/rtf/RtfKept.h"

#include <QLocale>
#include <QTextDocument>

namespace PaperChoice {

namespace {

constexpr double kTwipsPerPoint = 20.0;
// Anything smaller than a playing card or larger than a poster is a broken
// file's number, not a paper.
constexpr int kSmallestTwips = 1440;
constexpr int kLargestTwips = 1440 * 100;

bool plausible(int twips) {
    return twips >= kSmallestTwips && twips <= kLargestTwips;
}

} // namespace

std::optional<Paper> ofDocument(const QTextDocument& document) {
    const std::optional<int> width = RtfKept::documentWord(document, "paperw");
    const std::optional<int> height = RtfKept::documentWord(document, "paperh");
    if (!width || !height || !plausible(*width) || !plausible(*height))
        return std::nullopt;
    // The size is kept upright and the orientation says which way it lies,
    // so a landscape A4 is still A4 to the printer. Sizes within a point or
    // two of a standard paper are that paper.
    const bool landscape = *width > *height;
    const QSizeF upright(std::min(*width, *height) / kTwipsPerPoint,
                         std::max(*width, *height) / kTwipsPerPoint);
    return Paper{QPageSize(upright, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                 landscape ? QPageLayout::Landscape : QPageLayout::Portrait};
}

QPageSize forLocale(const QLocale& locale) {
    const QLocale::Territory territory = locale.territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

Paper forDocument(const QTextDocument& document, const QLocale& locale) {
    if (std::optional<Paper> own = ofDocument(document))
        return *own;
    return Paper{forLocale(locale), QPageLayout::Portrait};
}

} // namespace PaperChoice
