#pragma once

#include "richedit/rtf/RtfParagraphFormat.h"

#include <QByteArray>
#include <QString>

class RtfDestination;

// Character properties as RTF states them: indices into the document's
// tables, resolved only when text is written.
struct RtfCharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    TextFormat::Underline underline = TextFormat::Underline::None;
    int vertical = 0; // 0 normal, 1 superscript, 2 subscript
    int foreground = 0;
    int background = 0;
    QString href;
    QByteArray field; // the instruction group of the field whose result this is

    bool operator==(const RtfCharState&) const = default;
};

// Paragraph properties as RTF states them.
struct RtfParaState {
    RtfParagraphFormat format; // list and line spacing are resolved at \par
    RtfParagraphFormat::TabKind nextTabKind = RtfParagraphFormat::TabKind::Left;
    int lineSpacing = 0;             // \sl
    bool lineMultiple = false;       // \slmult1
    int listOverride = 0;            // \ls, 0 for none
    int listLevel = 0;               // \ilvl
    RtfParagraphFormat::ListItem pn; // from a \pn group
};

// What a brace scopes: every group starts as a copy of its parent's state.
struct RtfGroupState {
    RtfCharState chars;
    RtfParaState para;
    RtfDestination* destination = nullptr;
    int unicodeSkip = 1;                // \uc
    QString fieldHref;                  // the target of the field this group holds, if a link
    QByteArray fieldInstruction;        // the instruction group of that field, as it came
    qsizetype start = 0;                // the offset of the group's opening brace
    bool nestedTableProperties = false; // inside \nesttableprops
};
