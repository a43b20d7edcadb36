#pragma once

#include <QTextDocument>
#include <QVariant>

// Whether a text holds changes not yet saved. The text carries it, so the
// editor that changes it and the document that owns it read the same flag:
// every edit sets it, and only a save or a load clears it. Undoing back to
// the saved text does not, unlike QTextDocument's own flag.
namespace TextChanges {

inline constexpr char kUnsavedProperty[] = "quillstoneUnsaved";

inline bool unsaved(const QTextDocument& text) {
    return text.property(kUnsavedProperty).toBool();
}

inline void setUnsaved(QTextDocument& text, bool unsaved) {
    text.setProperty(kUnsavedProperty, unsaved);
}

} // namespace TextChanges
