#pragma once

#include "documents/Document.h"

class QWidget;
class RichEdit;

// One open document as the window shows it, addressed by its tab position
// in the workspace.
struct DocumentSlot {
    // The document's page of the tab widget; owns the main editor and the
    // document.
    QWidget* sheet = nullptr;
    // Shows the document's text. Its input format tells the document's kind:
    // RTF, or plain text for anything else.
    RichEdit* editor = nullptr;
    // Shows the document's notes, always plain text, on the shared Pad panel.
    RichEdit* pad = nullptr;
    // The text, the file it belongs to, and the notes.
    Document* document = nullptr;
};
