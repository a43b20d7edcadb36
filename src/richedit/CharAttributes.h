#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <QColor>
#include <QFlags>
#include <QString>

// The character attributes of a selection as the formatting commands see
// them: whole points, flags and colours. An invalid text colour is the
// automatic colour (the window text colour of the system); an invalid
// background colour is no background.
struct CharAttributes {
    enum class VerticalPosition { Normal = 0, Subscript = 1, Superscript = 2 };

    // Which attributes a change names; the others are left as they are.
    enum Field {
        Face = 0x001,
        Size = 0x002,
        Bold = 0x004,
        Italic = 0x008,
        Underline = 0x010,
        StrikeOut = 0x020,
        Vertical = 0x040,
        TextColor = 0x080,
        BackColor = 0x100,
        AllFields = 0x1ff
    };
    Q_DECLARE_FLAGS(Fields, Field)

    QString face;
    int size = 0; // whole points
    bool bold = false;
    bool italic = false;
    TextFormat::Underline underline = TextFormat::Underline::None;
    bool strikeOut = false;
    VerticalPosition vertical = VerticalPosition::Normal;
    QColor textColor;
    QColor backColor;

    bool operator==(const CharAttributes&) const = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CharAttributes::Fields)
