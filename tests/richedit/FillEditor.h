#pragma once

#include "richedit/RichEdit.h"

#include <QString>

// Replaces the editor's whole text, '\n' between paragraphs, and puts the
// caret at its start.
inline void fill(RichEdit& editor, const QString& text) {
    editor.selectAll();
    editor.setSelText(text);
    editor.setSelStart(0);
}
