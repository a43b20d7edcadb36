#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <QList>
#include <QStringView>

// A list has nine levels at most; more are not read.
inline constexpr int kMaxListLevels = 9;

// A list of the document's list table: its numbering per level.
struct RtfListDefinition {
    struct Level {
        TextFormat::Numbering numbering = TextFormat::Numbering::Arabic;
        int start = 1;
        TextFormat::NumberingStyle style = TextFormat::NumberingStyle::Period;
        int picture = -1; // \levelpicture: the picture bullet's index in \listpicture
    };
    QList<Level> levels;
};

// The numbering style for the text written before and after a number: "(" and
// ")" give "(1)", ")" alone "1)", nothing "1", anything else "1.".
inline TextFormat::NumberingStyle numberingStyleFor(QStringView before, QStringView after) {
    using TextFormat::NumberingStyle;
    const QStringView prefix = before.trimmed();
    const QStringView suffix = after.trimmed();
    if (suffix == u")")
        return prefix == u"(" ? NumberingStyle::Parens : NumberingStyle::Paren;
    if (suffix.isEmpty() && prefix.isEmpty())
        return NumberingStyle::Plain;
    return NumberingStyle::Period;
}
