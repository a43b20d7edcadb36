#pragma once

#include "shell/CommandName.h"

// The commands that format text: off for a plain-text document, whose
// formatting would be dropped when it is saved.
namespace FormatCommands {

inline constexpr CommandName kMenus[] = {u"Mode1", u"Text1", u"Paragraph1"};
inline constexpr CommandName kControls[] = {
    u"cbFont",      u"cbPoint",  u"sbBold",    u"sbItalic",  u"sbUnderline",
    u"sbLeft",      u"sbRight",  u"sbCentre",  u"sbJustify", u"sbBullets",
    u"sbNumbering", u"sbIndent", u"sbOutdent", u"colText",   u"colBack"};

} // namespace FormatCommands
