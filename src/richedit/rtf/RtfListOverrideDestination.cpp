#include "richedit/rtf/RtfListOverrideDestination.h"

RtfListOverrideDestination::RtfListOverrideDestination(QHash<int, int>& listIdByOverride)
    : m_listIdByOverride(listIdByOverride) {}

void RtfListOverrideDestination::begin() {
    m_listId = 0;
}

bool RtfListOverrideDestination::controlWord(const RtfToken& word) {
    if (word.name == "listid") {
        m_listId = word.param;
        return true;
    }
    if (word.name == "ls") {
        m_listIdByOverride.insert(word.param, m_listId);
        return true;
    }
    return false;
}
