#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <optional>
#include <QByteArray>
#include <QRgb>
#include <QString>

// Character attributes as the RTF reader hands them to its sink: fonts and
// colours already looked up in the document's tables.
struct RtfCharFormat {
    enum class Vertical { Normal, Super, Sub };

    QString fontFamily; // empty: the editor's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    TextFormat::Underline underline = TextFormat::Underline::None;
    Vertical vertical = Vertical::Normal;
    std::optional<QRgb> foreground; // none: automatic colour
    std::optional<QRgb> background; // none: no background
    QString href;                   // a hyperlink's target, empty outside links
    QByteArray field;               // another field's instruction group, kept as it came

    bool operator==(const RtfCharFormat&) const = default;
};
