#pragma once

#include "core/DiskState.h"

#include <memory>
#include <optional>
#include <QString>

class DocumentLock;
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
    // Keeps other Quillstones from opening the file unasked while it is open
    // here. Null for an untitled document and where no lock could be had or
    // the writer chose to open the file without one. Tabs here holding the
    // same file share one; it goes with the last of them.
    std::shared_ptr<DocumentLock> lock;
    // Opened while another writer has the file: nothing is typed into it,
    // and it is never saved over that writer's file.
    bool readOnly = false;
    // The file as this editor last read or wrote it; nothing for an untitled
    // document or one whose file came through a converter. A save compares
    // the file with it before writing over it.
    std::optional<DiskState> onDisk;
};
