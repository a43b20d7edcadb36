#pragma once

#include <QStringView>

// The script elements of the writing modes. An element is nothing but its
// paragraph indents (in twips), so a script carries no marks of its own: the
// formatting commands apply these indents, and the script formats of other
// programs are read and written by recognising them.
struct ScriptElementFormat {
    const char16_t* code;
    const char16_t* status; // null: the status depends on the mode
    int firstIndent;        // from the left margin to the first line
    int offset;             // from the first line to the later lines
    int rightIndent;
};

inline constexpr ScriptElementFormat kScriptElements[] = {
    {u"N", nullptr, 0, 0, 0},
    {u"SC", u"Character", 3220, 0, 0},
    {u"SP", u"Parenthetical", 2300, 0, 2300},
    {u"SD", u"Dialogue", 1420, 0, 1420},
    {u"ST", u"Transitional", 7020, 0, 0},
    {u"PD", u"Character / Dialogue", 0, 1020, 0},
};

// The element of code ("N", "SC", "SP", "SD", "ST", "PD"); null for any other.
constexpr const ScriptElementFormat* scriptElementOf(QStringView code) {
    for (const ScriptElementFormat& element : kScriptElements) {
        if (code == QStringView(element.code))
            return &element;
    }
    return nullptr;
}
