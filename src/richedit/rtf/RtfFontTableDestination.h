#pragma once

#include "richedit/rtf/RtfDestination.h"

#include <QHash>
#include <QString>

// A font of the document's font table.
struct RtfFont {
    QString name;
    int charset = 1; // \fcharset; 1 is "default", the document's code page
};

// \fonttbl: "{\f0\fnil\fcharset0 Calibri;}" entries, with or without their
// own groups.
class RtfFontTableDestination : public RtfDestination {
public:
    explicit RtfFontTableDestination(QHash<int, RtfFont>& fonts);

    void begin() override;
    void text(QStringView text) override;
    bool controlWord(const RtfToken& word) override;
    void nestedGroupOpened() override;
    void nestedGroupClosed() override;

private:
    void commit();

    QHash<int, RtfFont>& m_fonts;
    int m_index = -1;
    RtfFont m_font;
    bool m_named = false; // the name of the current entry is complete
    int m_depth = 0;      // groups open inside the table; entries are at depth 1
};
