#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <QFlags>
#include <QList>

// The paragraph attributes of a selection as the formatting commands see
// them. Every length is in twips.
struct ParaAttributes {
    enum class Alignment { Left, Right, Center, Justify };

    // Which attributes a change names; the others are left as they are.
    enum Field {
        Align = 0x001,
        LineSpacing = 0x002, // the rule together with its value
        FirstIndent = 0x004,
        Offset = 0x008,
        RightIndent = 0x010,
        Numbering = 0x020,
        NumberingStart = 0x040,
        NumberingStyle = 0x080,
        SpaceBefore = 0x100,
        SpaceAfter = 0x200,
        TabStops = 0x400,
        AllFields = 0x7ff
    };
    Q_DECLARE_FLAGS(Fields, Field)

    Alignment alignment = Alignment::Left;
    TextFormat::LineSpacing lineSpacing = TextFormat::LineSpacing::Single;
    int lineSpacingValue = 0; // twips for at least / exactly, 240ths of a line for multiple
    int firstIndent = 0;      // from the left margin to the first line
    int offset = 0;           // from the first line to the later lines
    int rightIndent = 0;
    TextFormat::Numbering numbering = TextFormat::Numbering::None;
    int numberingStart = 1;
    TextFormat::NumberingStyle numberingStyle = TextFormat::NumberingStyle::Period;
    int spaceBefore = 0;
    int spaceAfter = 0;
    QList<int> tabStops; // left tab stops from the left margin, ascending

    bool operator==(const ParaAttributes&) const = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ParaAttributes::Fields)
