#pragma once

#include "richedit/rtf/RtfDestination.h"

#include <optional>
#include <QList>
#include <QRgb>

// \colortbl: entries ended by ';'; an entry without components is the
// automatic colour.
class RtfColorTableDestination : public RtfDestination {
public:
    explicit RtfColorTableDestination(QList<std::optional<QRgb>>& colors);

    void begin() override;
    void text(QStringView text) override;
    bool controlWord(const RtfToken& word) override;

private:
    QList<std::optional<QRgb>>& m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_defined = false;
};
