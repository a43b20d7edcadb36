#pragma once

// The generated novel opened in a benchmark's main window.

#include "BenchWindow.h"
#include "documents/Workspace.h"
#include "GeneratedDocuments.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfWriter.h"

#include <cstdio>
#include <QTextDocument>

// Builds the novel into novel, which the caller keeps for comparisons, loads
// it into the window's current editor as a writer's opened novel, and says
// its size.
inline RichEdit& loadNovel(BenchWindow& window, QTextDocument& novel) {
    GeneratedDocuments::build(GeneratedDocuments::novelScript(), novel);
    RichEdit& editor = *window->workspace().currentEditor();
    editor.loadFromData(RtfWriter::write(novel));
    std::printf("novel: %d paragraphs, %d characters\n", editor.document()->blockCount(),
                editor.textLength());
    return editor;
}
