#pragma once

#include "richedit/rtf/RtfDestination.h"
#include "richedit/rtf/RtfListDefinition.h"

#include <QHash>
#include <QString>

// \listtable as Word and LibreOffice write it: \list groups of \listlevel
// groups, each with \levelnfc, \levelstartat and a \leveltext whose text
// around the number placeholder gives the numbering style.
class RtfListTableDestination : public RtfDestination {
public:
    explicit RtfListTableDestination(QHash<int, RtfListDefinition>& lists);

    void begin() override;
    void text(QStringView text) override;
    bool controlWord(const RtfToken& word) override;
    void nestedGroupOpened() override;
    void nestedGroupClosed() override;

private:
    RtfListDefinition::Level* currentLevel();
    void finishLevelText();

    QHash<int, RtfListDefinition>& m_lists;
    RtfListDefinition m_list;
    int m_listId = 0;
    int m_depth = 0;
    int m_listDepth = -1;      // depth of the open \list group
    int m_levelTextDepth = -1; // depth of the open \leveltext group
    QString m_levelText;
};
