/*
 * Loads and saves how a print looks, and answers what a print asks of those choices. Reading
 * starts from the defaults in the struct and replaces only what the stores hold in usable form;
 * writing puts the values of the same boxes back. List choices travel as integers through the
 * user's settings, while typed texts, margins included, travel as strings through the INI store.
 * The remaining methods only look at the loaded fields, so they can be asked at any time and in
 * any order.
 */
#include "print/PrintSettings.h"

#include "core/SettingsStore.h"
#include "shell/FormStorage.h"
#include "shell/OptionSettings.h"

using namespace Qt::StringLiterals;

namespace {

const QString kChoicesSection = u"Print"_s;
const QString kTextsSection = u"TfrmPrint"_s;

// The texts are stored as the window's boxes store their properties: the
// lists' "currentText" and the fields' "text", both under the name Text.
constexpr const char* kListText = "currentText";
constexpr const char* kFieldText = "text";

// A list choice within 0..count-1, else the default.
template <typename Choice>
Choice readChoice(const SettingsStore& store, const QString& name, Choice fallback, int count) {
    // The default also stands in for a missing entry. With a count of 3 a stored 2 is taken, while
    // 3 or -1 gives the default, so the cast cannot yield a choice that does not exist.
    const int index = store.readInteger(kChoicesSection, name, int(fallback));
    return index >= 0 && index < count ? Choice(index) : fallback;
}

QString readText(const SettingsStore& store, const QString& box, const char* property,
                 const QString& fallback) {
    return store.readString(kTextsSection,
                            FormStorage::storedName(store, kTextsSection, box, property), fallback);
}

void writeText(SettingsStore& store, const QString& box, const char* property,
               const QString& text) {
    store.writeString(kTextsSection, FormStorage::valueName(box, property), text);
}

// The window's boxes, by the names their texts are stored under.
const std::array<QString, 3> kHeaderBoxes{u"cbHeadLeft"_s, u"cbHeadMiddle"_s, u"cbHeadRight"_s};
const std::array<QString, 3> kFooterBoxes{u"cbFootLeft"_s, u"cbFootMiddle"_s, u"cbFootRight"_s};
// The order is a contract: entry i belongs to entry i of the array that CoverPage::fieldsOf takes
// and CoverPage::texts returns, so a field is added or moved in all of them together.
const std::array<QString, 11> kCoverFields{u"edTitle"_s,    u"edAuthor"_s,   u"edAddress1"_s,
                                           u"edAddress2"_s, u"edAddress3"_s, u"edAddress4"_s,
                                           u"edAddress5"_s, u"edTel"_s,      u"edEmail"_s,
                                           u"edOther1"_s,   u"edOther2"_s};

// Pairs a margin's box with the member it fills, so read and write run over one table and cannot
// disagree on the side a box means.
struct MarginKey {
    const char16_t* box;
    int PrintJob::Margins::*side;
};
constexpr std::array<MarginKey, 4> kMarginKeys{{{u"meTop", &PrintJob::Margins::top},
                                                {u"meLeft", &PrintJob::Margins::left},
                                                {u"meRight", &PrintJob::Margins::right},
                                                {u"meBottom", &PrintJob::Margins::bottom}}};

} // namespace

PrintSettings PrintSettings::read(const SettingsStore& userSettings,
                                  const SettingsStore& programIni) {
    PrintSettings settings;
    settings.coverFont = readChoice(userSettings, u"cbFont"_s, settings.coverFont, 3);
    settings.coverCount = readChoice(userSettings, u"cbCount"_s, settings.coverCount, 3);
    settings.headFootMode = readChoice(userSettings, u"cbHeadFootOn"_s, settings.headFootMode, 3);
    settings.lineSpacing = readChoice(userSettings, u"cbLineSpacing"_s, settings.lineSpacing, 4);

    // The struct's own value is the fallback, so a footer that was never stored keeps {pg} in the
    // middle.
    for (int i = 0; i < 3; ++i) {
        settings.header[i] = readText(programIni, kHeaderBoxes[i], kListText, settings.header[i]);
        settings.footer[i] = readText(programIni, kFooterBoxes[i], kListText, settings.footer[i]);
    }
    std::array<QString, 11> cover;
    for (size_t i = 0; i < cover.size(); ++i)
        cover[i] = readText(programIni, kCoverFields[i], kFieldText, QString());
    settings.cover = CoverPage::fieldsOf(cover);
    for (const MarginKey& key : kMarginKeys) {
        const QString text =
            readText(programIni, QString::fromUtf16(key.box), kFieldText, QString());
        // A text that is no whole number leaves the default in place: without a usable meTop the
        // top margin stays 30. No range is checked here.
        if (const std::optional<int> value = OptionSettings::wholeNumber(text))
            settings.margins.*key.side = *value;
    }
    return settings;
}

// Nothing here calls save; PrintWindow saves the INI store itself after this returns.
void PrintSettings::write(SettingsStore& userSettings, SettingsStore& programIni) const {
    userSettings.writeInteger(kChoicesSection, u"cbFont"_s, int(coverFont));
    userSettings.writeInteger(kChoicesSection, u"cbCount"_s, int(coverCount));
    userSettings.writeInteger(kChoicesSection, u"cbHeadFootOn"_s, int(headFootMode));
    userSettings.writeInteger(kChoicesSection, u"cbLineSpacing"_s, int(lineSpacing));

    for (int i = 0; i < 3; ++i) {
        writeText(programIni, kHeaderBoxes[i], kListText, header[i]);
        writeText(programIni, kFooterBoxes[i], kListText, footer[i]);
    }
    const std::array<QString, 11> texts = CoverPage::texts(cover);
    for (size_t i = 0; i < texts.size(); ++i)
        writeText(programIni, kCoverFields[i], kFieldText, texts[i]);
    for (const MarginKey& key : kMarginKeys)
        writeText(programIni, QString::fromUtf16(key.box), kFieldText,
                  QString::number(margins.*key.side));
}

// The page number plays no part: with AllButFirst the area keeps its room on page 1 too, so the
// body has the same height on each page.
bool PrintSettings::headerOn() const {
    return headFootMode != HeadFootMode::Off &&
           std::any_of(header.begin(), header.end(), [](const QString& t) { return !t.isEmpty(); });
}

bool PrintSettings::footerOn() const {
    return headFootMode != HeadFootMode::Off &&
           std::any_of(footer.begin(), footer.end(), [](const QString& t) { return !t.isEmpty(); });
}

// Answers true for Off as well, since headerOn and footerOn already keep the areas away in that
// mode.
bool PrintSettings::areasShownOn(int page) const {
    return !(headFootMode == HeadFootMode::AllButFirst && page == 1);
}

// An empty result makes PrintJob leave the paragraphs of its copy alone. AsInDocument and a value
// outside the enumeration both end there.
std::optional<TextFormat::LineSpacing> PrintSettings::lineSpacingOverride() const {
    switch (lineSpacing) {
    case LineSpacing::Single:
        return TextFormat::LineSpacing::Single;
    case LineSpacing::OneAndHalf:
        return TextFormat::LineSpacing::OneAndHalf;
    case LineSpacing::Double:
        return TextFormat::LineSpacing::Double;
    case LineSpacing::AsInDocument:
        break;
    }
    return std::nullopt;
}
