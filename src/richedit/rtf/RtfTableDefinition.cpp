/*
 * Collects one row definition per nesting level from a stream of control words. controlWord
 * handles \trowd itself and sends other words by first letter to rowWord, cellWord or borderWord,
 * whose false result means the word is not part of a row definition. Cell words fill a pending
 * cell, which \cellx appends to the row. The border named last is remembered, because its style,
 * width and colour arrive as separate words after it.
 */
#include "richedit/rtf/RtfTableDefinition.h"

#include "richedit/rtf/RtfTokenizer.h"

#include <algorithm>

namespace {

// A name shorter than the prefix compares unequal, as substr then returns the whole name.
bool startsWith(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
}

// A cell edge or gap beyond any page (22 inches) is clamped.
constexpr int kMaxCellTwips = 31680;

int clampCellTwips(int value) {
    return std::clamp(value, -kMaxCellTwips, kMaxCellTwips);
}

RtfTableCell::BorderStyle borderStyle(std::string_view name) {
    using Style = RtfTableCell::BorderStyle;
    if (name == "brdrnone" || name == "brdrnil" || name == "brdrtbl")
        return Style::None;
    if (name == "brdrdb" || name == "brdrtriple")
        return Style::Double;
    if (name == "brdrdot")
        return Style::Dotted;
    // A prefix test, so variants such as \brdrdashsm count as dashed too.
    if (startsWith(name, "brdrdash"))
        return Style::Dashed;
    return Style::Single; // \brdrs, \brdrth, \brdrsh and the fancier lines
}

} // namespace

// Holds colors by reference, so the list must outlive this object. One blank row exists from the
// start, which keeps m_rows[m_level - 1] valid before the first \trowd.
RtfTableDefinition::RtfTableDefinition(const QList<std::optional<QRgb>>& colors)
    : m_colors(colors)
    , m_rows(1) {}

// Gives a blank row for a level that has none yet. The reference may go stale once a \trowd at a
// deeper level resizes m_rows, so use or copy it before reading on.
const RtfTableRow& RtfTableDefinition::row(int level) const {
    const size_t index = size_t(std::clamp(level, 1, kMaxLevel) - 1);
    static const RtfTableRow kNone;
    return index < m_rows.size() ? m_rows[index] : kNone;
}

bool RtfTableDefinition::controlWord(const RtfToken& token, int level) {
    const std::string_view name = token.name;
    if (name.size() < 2)
        return false;
    if (name == "trowd") {
        // Later words go to the level set here, whatever level they are passed with. With level 3
        // and one row held, m_rows grows to 3 and index 2 is reset; level 20 is treated as 16. A
        // cell not yet closed by \cellx is dropped.
        m_level = std::clamp(level, 1, kMaxLevel);
        if (m_rows.size() < size_t(m_level))
            m_rows.resize(size_t(m_level));
        m_rows[size_t(m_level - 1)] = RtfTableRow{};
        m_cell = RtfTableCell{};
        m_border = BorderTarget::None;
        return true;
    }
    switch (name.front()) {
    case 'b':
        return borderWord(name, token);
    case 'c':
        return cellWord(name, token);
    case 'i':
    case 'l':
    case 'r':
    case 't':
        return rowWord(name, token);
    default:
        return false;
    }
}

bool RtfTableDefinition::rowWord(std::string_view name, const RtfToken& token) {
    RtfTableRow& row = m_rows[size_t(m_level - 1)];
    if (name == "trleft") {
        row.left = clampCellTwips(token.param);
    } else if (name == "trgaph") {
        row.gap = std::clamp(token.param, 0, kMaxCellTwips);
    } else if (name == "irow" || name == "irowband" || name == "lastrow") {
        // Where the row stands in its table; the writer works that out anew.
    } else if (startsWith(name, "trbrdr")) {
        // Makes borderWord add the \brdr words that follow to the row's kept bytes, right after
        // this one, so they stay in their written order.
        m_border = BorderTarget::Row;
        row.kept += token.asWritten();
    } else if (startsWith(name, "tr") || startsWith(name, "tbl") || name == "ts" ||
               name == "ltrrow" || name == "rtlrow" || name == "taprtl") {
        // Has to come after \trleft and \trgaph, which the tr prefix would catch as well.
        row.kept += token.asWritten();
    } else {
        return false;
    }
    return true;
}

bool RtfTableDefinition::cellWord(std::string_view name, const RtfToken& token) {
    using Merge = RtfTableCell::Merge;
    using Alignment = RtfTableCell::VerticalAlignment;
    if (name == "cellx") {
        RtfTableRow& row = m_rows[size_t(m_level - 1)];
        m_cell.right = clampCellTwips(token.param);
        row.cells.append(std::exchange(m_cell, RtfTableCell{}));
        // Without this, \brdr words of a paragraph after the definition would be taken for a
        // cell's border.
        m_border = BorderTarget::None;
        return true;
    }
    if (!startsWith(name, "cl"))
        return false;
    static constexpr std::pair<std::string_view, BorderTarget> kBorders[] = {
        {"clbrdrt", BorderTarget::Top},
        {"clbrdrl", BorderTarget::Left},
        {"clbrdrb", BorderTarget::Bottom},
        {"clbrdrr", BorderTarget::Right},
    };
    for (const auto& [word, target] : kBorders) {
        if (name == word) {
            // Naming a side clears what an earlier mention set. targetBorder is not null here, as
            // kBorders lists only the four sides.
            m_border = target;
            *targetBorder() = RtfTableCell::Border{};
            return true;
        }
    }
    if (name == "clvmgf")
        m_cell.vertical = Merge::First;
    else if (name == "clvmrg")
        m_cell.vertical = Merge::Continue;
    else if (name == "clmgf")
        m_cell.horizontal = Merge::First;
    else if (name == "clmrg")
        m_cell.horizontal = Merge::Continue;
    else if (name == "clvertalt")
        m_cell.alignment = Alignment::Top;
    else if (name == "clvertalc")
        m_cell.alignment = Alignment::Center;
    else if (name == "clvertalb")
        m_cell.alignment = Alignment::Bottom;
    else if (name == "clcbpat")
        m_cell.background = color(token.param);
    else
        m_cell.kept += token.asWritten();
    return true;
}

bool RtfTableDefinition::borderWord(std::string_view name, const RtfToken& token) {
    if (m_border == BorderTarget::None || !(startsWith(name, "brdr") || name == "brsp"))
        return false;
    if (m_border == BorderTarget::Row) {
        m_rows[size_t(m_level - 1)].kept += token.asWritten();
        return true;
    }
    // Not null, as None and Row have returned above. \brsp and \brdrframe are taken without
    // effect, since borderStyle would read them as a single line.
    RtfTableCell::Border& border = *targetBorder();
    if (name == "brdrw")
        border.width = std::clamp(token.param, 0, 255);
    else if (name == "brdrcf")
        border.color = color(token.param);
    else if (name != "brsp" && name != "brdrframe")
        border.style = borderStyle(name);
    return true;
}

RtfTableCell::Border* RtfTableDefinition::targetBorder() {
    switch (m_border) {
    case BorderTarget::Top:
        return &m_cell.top;
    case BorderTarget::Left:
        return &m_cell.left;
    case BorderTarget::Bottom:
        return &m_cell.bottom;
    case BorderTarget::Right:
        return &m_cell.rightBorder;
    case BorderTarget::None:
    case BorderTarget::Row:
        break;
    }
    return nullptr;
}

std::optional<QRgb> RtfTableDefinition::color(int index) const {
    // Entry 0 is the automatic colour whatever the table says.
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : std::nullopt;
}
