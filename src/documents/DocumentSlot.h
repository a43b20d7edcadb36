#pragma once

#include <QString>

class QWidget;
class RichEdit;

// One open document, addressed by its tab position in the workspace.
struct DocumentSlot {
    // The document's page of the tab widget; owns the main editor.
    QWidget* sheet = nullptr;
    // The document text. Its input format tells the document's kind: RTF, or
    // plain text for anything else.
    RichEdit* editor = nullptr;
    // The document's notes, always plain text, on the shared Pad panel.
    RichEdit* pad = nullptr;
    // Full path of the document file; empty while the document is untitled.
    QString fileName;
};
