#pragma once

#include "richedit/rtf/RtfTable.h"

#include <optional>
#include <QList>
#include <QRgb>
#include <string_view>
#include <vector>

struct RtfToken;

// Reads the words that define table rows (\trowd, \cellx, the \cl and \tr
// families and the borders they introduce) into one row definition per
// nesting level. Writers state a row's definition before its cells, after
// them, or both; the last one read before \row is the one that holds.
class RtfTableDefinition {
public:
    // Tables nest this deep at most; deeper levels share the deepest one.
    static constexpr int kMaxLevel = 16;

    explicit RtfTableDefinition(const QList<std::optional<QRgb>>& colors);

    // Whether the word belongs to a row definition; then it is taken. level
    // is the nesting level a \trowd read now would define.
    bool controlWord(const RtfToken& token, int level);

    // The row last defined at a level (1 is the outermost table).
    const RtfTableRow& row(int level) const;

private:
    enum class BorderTarget { None, Top, Left, Bottom, Right, Row };

    bool rowWord(std::string_view name, const RtfToken& token);
    bool cellWord(std::string_view name, const RtfToken& token);
    bool borderWord(std::string_view name, const RtfToken& token);
    RtfTableCell::Border* targetBorder();
    std::optional<QRgb> color(int index) const;

    const QList<std::optional<QRgb>>& m_colors;
    std::vector<RtfTableRow> m_rows; // by level, from 1
    int m_level = 1;                 // the level being defined
    RtfTableCell m_cell;             // the cell whose \cellx is still to come
    BorderTarget m_border = BorderTarget::None;
};
