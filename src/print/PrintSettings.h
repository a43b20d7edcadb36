#pragma once

#include "print/CoverPage.h"
#include "print/PrintJob.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <array>
#include <optional>
#include <QString>

class SettingsStore;

// What a print looks like apart from the document: margins, a line spacing
// for the print alone, the header and footer texts and when they show, and
// the cover page's fields. The Print window edits it; a print made without
// the window reads it from the same stores.
//
// The list choices live in the user's settings (section "Print"); the typed
// texts in quillstone.ini (section "TfrmPrint"), one value per box named
// after the box, as "cbFootMiddle_Text".
struct PrintSettings {
    enum class HeadFootMode { AllPages = 0, AllButFirst = 1, Off = 2 };
    enum class LineSpacing { AsInDocument = 0, Single = 1, OneAndHalf = 2, Double = 3 };
    enum class CoverFont { TimesNewRoman = 0, Courier = 1, Arial = 2 };

    // The margins a box falls back to when it holds no number.
    static constexpr PrintJob::Margins DefaultMargins{25, 30, 15, 25};
    // The cover page's own margins, which no box changes.
    static constexpr PrintJob::Margins CoverMargins{30, 25, 25, 25};

    PrintJob::Margins margins = DefaultMargins;
    LineSpacing lineSpacing = LineSpacing::AsInDocument;
    HeadFootMode headFootMode = HeadFootMode::AllPages;
    std::array<QString, 3> header;
    std::array<QString, 3> footer{QString(), QStringLiteral("{pg}"), QString()};
    CoverPage::Fields cover;
    CoverPage::Count coverCount = CoverPage::Count::Pages;
    CoverFont coverFont = CoverFont::TimesNewRoman;

    // The stored settings; what is absent or out of range keeps its default.
    static PrintSettings read(const SettingsStore& userSettings, const SettingsStore& programIni);
    void write(SettingsStore& userSettings, SettingsStore& programIni) const;

    // Whether the header (or footer) area takes its room on the page: the
    // mode lets it and one of its texts is there.
    bool headerOn() const;
    bool footerOn() const;
    // Whether the areas are drawn on page (1-based).
    bool areasShownOn(int page) const;
    // The spacing the print gives every paragraph instead of its own.
    std::optional<TextFormat::LineSpacing> lineSpacingOverride() const;
};
