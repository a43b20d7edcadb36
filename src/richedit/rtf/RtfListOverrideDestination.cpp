/*
 * Fills the caller's map from \ls number to list override. The list id and the restarted levels
 * gather in m_override until \ls stores them, so \ls has to close the entry.
 */
#include "richedit/rtf/RtfListOverrideDestination.h"

#include <utility>

RtfListOverrideDestination::RtfListOverrideDestination(QHash<int, RtfListOverride>& overrides)
    : m_overrides(overrides) {}

void RtfListOverrideDestination::begin() {
    m_override = {};
    m_level = -1;
    m_restart = false;
}

bool RtfListOverrideDestination::controlWord(const RtfToken& word) {
    if (word.name == "listid") {
        m_override.listId = word.param;
    } else if (word.name == "lfolevel") {
        ++m_level;
        m_restart = false;
    } else if (word.name == "listoverridestartat") {
        m_restart = true;
    } else if (word.name == "levelstartat") {
        // The first \lfolevel makes m_level 0, so keys run from 0 to 8. A start without
        // \listoverridestartat before it in the same level is ignored.
        if (m_restart && m_level >= 0 && m_level < kMaxListLevels)
            m_override.startByLevel.insert(m_level, word.param);
    } else if (word.name == "ls") {
        m_overrides.insert(word.param, std::exchange(m_override, RtfListOverride{}));
        m_level = -1;
        m_restart = false;
    } else {
        return false;
    }
    return true;
}
