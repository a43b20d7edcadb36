#pragma once

#include <optional>
#include <QString>

class RichEdit;

// Selects the word at the caret of editor, without the spaces and
// punctuation around it, and returns it: the word that find, the
// dictionary, case change and AutoWords work on. With keepSelection false
// the caret is left at the word's start with nothing selected. Nothing, with
// the editor untouched, when there is no word at the caret: the calling
// command then ends silently.
std::optional<QString> SelectCurrentWord(RichEdit& editor, bool keepSelection);
