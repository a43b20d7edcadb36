/*
 * Fills the caller's map of fonts by index; the map is held by reference and must outlive this
 * object. An entry starts at \f, gathers its name from text up to a semicolon, and is stored by
 * commit() at that semicolon, at the next \f or when its group closes.
 */
#include "richedit/rtf/RtfFontTableDestination.h"

RtfFontTableDestination::RtfFontTableDestination(QHash<int, RtfFont>& fonts)
    : m_fonts(fonts) {}

void RtfFontTableDestination::begin() {
    m_index = -1;
    m_font = {};
    m_named = false;
    m_depth = 0;
}

void RtfFontTableDestination::text(QStringView text) {
    if (m_named)
        return;
    const qsizetype end = text.indexOf(u';');
    m_font.name.append(end < 0 ? text : text.left(end));
    if (end >= 0) {
        // Must run before m_named is set, since commit() does nothing for a finished entry.
        commit();
        m_named = true;
    }
}

bool RtfFontTableDestination::controlWord(const RtfToken& word) {
    if (word.name == "f") {
        commit();
        m_index = word.param;
        m_font = {};
        m_named = false;
        return true;
    }
    if (word.name == "fcharset") {
        m_font.charset = word.param;
        return true;
    }
    return false;
}

void RtfFontTableDestination::nestedGroupOpened() {
    ++m_depth;
}

void RtfFontTableDestination::nestedGroupClosed() {
    // An entry group without its closing ';' still counts.
    if (--m_depth == 0 && !m_named) {
        commit();
        m_named = true;
    }
}

void RtfFontTableDestination::commit() {
    if (m_index < 0 || m_named)
        return;
    m_font.name = m_font.name.trimmed();
    if (!m_font.name.isEmpty() || !m_fonts.contains(m_index))
        m_fonts.insert(m_index, m_font);
}
