#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <QByteArray>
#include <QList>

// Paragraph attributes as the RTF reader hands them to its sink. Lengths stay
// in twips, as RTF gives them; only the sink converts them for display.
struct RtfParagraphFormat {
    enum class Alignment { Left, Right, Center, Justify };
    enum class TabKind { Left, Right, Center, Decimal };

    struct TabStop {
        int position = 0; // twips
        TabKind kind = TabKind::Left;
        bool operator==(const TabStop&) const = default;
    };

    // Which list a paragraph belongs to. Consecutive paragraphs with equal
    // list identities form one list; the level tells nested lists apart.
    struct ListItem {
        enum class Source { None, ListTable, Pn };
        Source source = Source::None;
        int id = 0; // \ls number for list-table lists
        int level = 0;
        TextFormat::Numbering numbering = TextFormat::Numbering::None;
        int start = 1;
        TextFormat::NumberingStyle style = TextFormat::NumberingStyle::Period;
        int picture = -1; // a picture bullet's index among the list table's pictures
        bool operator==(const ListItem&) const = default;
    };

    int leftIndent = 0;  // \li
    int rightIndent = 0; // \ri
    int firstIndent = 0; // \fi, relative to \li
    int spaceBefore = 0;
    int spaceAfter = 0;
    TextFormat::LineSpacing lineSpacing = TextFormat::LineSpacing::Single;
    int lineSpacingValue = 0; // twips, or 240ths of a line for Multiple
    Alignment alignment = Alignment::Left;
    QList<TabStop> tabs;
    ListItem list;
    bool pageBreakBefore = false;
    bool keepTogether = false; // \keep: the paragraph is not split between pages
    bool keepWithNext = false; // \keepn: on the same page as the next paragraph
    // \widctlpar (On) or \nowidctlpar (Off); Unset follows the document's
    // \widowctrl.
    enum class WidowControl { Unset, On, Off };
    WidowControl widowControl = WidowControl::Unset;
    // How deep in tables the paragraph stands: 0 outside any, 1 in a cell of
    // an outermost table, 2 in a table inside that cell...
    int tableLevel = 0;
    // A section break before the paragraph: \sect with the new section's
    // words and header and footer groups, as read, to be written back.
    QByteArray section;

    bool operator==(const RtfParagraphFormat&) const = default;
};
