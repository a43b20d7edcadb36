#pragma once

#include "richedit/rtf/TextFormatConventions.h"

#include <QString>

class QTextListFormat;

namespace TextFormat {

// The marker that stands before the item at index (0 for the first) of a
// list, as word processors number it: a bullet (U+2022), or the item's
// number counted from the list's first number, in the list's kind and
// between its style's affixes: "3.", "c)", "(iv)". Letters go on past z as
// aa, bb...; a number that letters or roman numerals cannot show is written
// in digits. Empty for a list without markers.
//
// Qt's own QTextList::itemText knows neither the first number nor this way
// of counting letters, and gives no bullet.
QString listItemMarker(const QTextListFormat& format, int index);

// A number as numbering shows it, without affixes: "3", "c", "iv". Letters
// go on past z as aa, bb...; what letters or roman numerals cannot show is
// written in digits.
QString numberText(Numbering numbering, int n);

} // namespace TextFormat
