#pragma once

#include <optional>
#include <QByteArray>
#include <QList>
#include <QRgb>

// A table row as RTF defines it between \trowd and its last \cellx. Lengths
// stay in twips; colours are resolved from the colour table.
struct RtfTableCell {
    enum class Merge { None, First, Continue };
    enum class VerticalAlignment { Top, Center, Bottom };
    enum class BorderStyle { None, Single, Double, Dotted, Dashed };

    struct Border {
        BorderStyle style = BorderStyle::None;
        int width = 0; // twips
        std::optional<QRgb> color;
        bool operator==(const Border&) const = default;
    };

    int right = 0;                  // \cellx: the cell's right edge
    Merge vertical = Merge::None;   // \clvmgf, \clvmrg
    Merge horizontal = Merge::None; // \clmgf, \clmrg
    VerticalAlignment alignment = VerticalAlignment::Top;
    Border top, left, bottom, rightBorder;
    std::optional<QRgb> background; // \clcbpat
    // The cell's words the editor does not show (padding, widths, text
    // flow...), as they came, so they are written back.
    QByteArray kept;

    bool operator==(const RtfTableCell&) const = default;
};

struct RtfTableRow {
    int left = 0; // \trleft: the first cell's left edge
    int gap = 0;  // \trgaph: half the space between cells
    QList<RtfTableCell> cells;
    // The row's words the editor does not show (height, header rows,
    // alignment, table borders...), as they came.
    QByteArray kept;

    bool operator==(const RtfTableRow&) const = default;
};
