/*
 * Builds the colour list, one entry per ';', from the component words read since the last one;
 * begin() empties the list, so a later table replaces an earlier one.
 */
#include "richedit/rtf/RtfColorTableDestination.h"

#include <algorithm>

RtfColorTableDestination::RtfColorTableDestination(QList<std::optional<QRgb>>& colors)
    : m_colors(colors) {}

void RtfColorTableDestination::begin() {
    m_colors.clear();
    m_red = m_green = m_blue = 0;
    m_defined = false;
}

void RtfColorTableDestination::text(QStringView text) {
    for (QChar c : text) {
        if (c != u';')
            continue;
        m_colors.append(m_defined ? std::optional<QRgb>(qRgb(m_red, m_green, m_blue))
                                  : std::nullopt);
        m_red = m_green = m_blue = 0;
        m_defined = false;
    }
}

bool RtfColorTableDestination::controlWord(const RtfToken& word) {
    int* component = nullptr;
    if (word.name == "red")
        component = &m_red;
    else if (word.name == "green")
        component = &m_green;
    else if (word.name == "blue")
        component = &m_blue;
    if (!component)
        return false;
    *component = std::clamp(word.param, 0, 255);
    // Set even for a value of 0, so \red0\green0\blue0; gives black while a bare ';' gives
    // nullopt.
    m_defined = true;
    return true;
}
