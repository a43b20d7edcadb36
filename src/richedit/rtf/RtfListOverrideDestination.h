#pragma once

#include "richedit/rtf/RtfDestination.h"

#include <QHash>

// \listoverridetable: which list of the list table each \ls number means.
class RtfListOverrideDestination : public RtfDestination {
public:
    explicit RtfListOverrideDestination(QHash<int, int>& listIdByOverride);

    void begin() override;
    void text(QStringView) override {}
    bool controlWord(const RtfToken& word) override;

private:
    QHash<int, int>& m_listIdByOverride;
    int m_listId = 0;
};
