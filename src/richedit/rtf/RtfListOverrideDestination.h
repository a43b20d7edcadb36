#pragma once

#include "richedit/rtf/RtfDestination.h"
#include "richedit/rtf/RtfListDefinition.h"

#include <QHash>

// What a \ls number means: a list of the list table, and the levels whose
// numbering it restarts (\lfolevel\listoverridestartat\levelstartatN).
struct RtfListOverride {
    int listId = 0;
    QHash<int, int> startByLevel;
};

// \listoverridetable: which list of the list table each \ls number means.
class RtfListOverrideDestination : public RtfDestination {
public:
    explicit RtfListOverrideDestination(QHash<int, RtfListOverride>& overrides);

    void begin() override;
    void text(QStringView) override {}
    bool controlWord(const RtfToken& word) override;

private:
    QHash<int, RtfListOverride>& m_overrides;
    RtfListOverride m_override;
    int m_level = -1;       // the \lfolevel being read
    bool m_restart = false; // it has \listoverridestartat
};
