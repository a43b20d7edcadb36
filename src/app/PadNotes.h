#pragma once

#include <QString>

class RichEdit;

// The Pad: every document's plain-text notes, kept in a companion file
// beside the document ("story.rtf" keeps its notes in "story_Pad.txt").
class PadNotes {
public:
    // The companion file of a document: its full path without the extension,
    // followed by "_Pad.txt". Backslash, colon and slash all separate folders,
    // so a dot in a folder's name is never taken for the extension. An empty
    // path (an untitled document) has no companion file: the result is empty.
    static QString PadFileName(const QString& documentPath);
    // Loads the document's companion file into pad as plain text, when there
    // is one, and leaves the Pad unmodified. A companion file that cannot be
    // read leaves the Pad as it was and is protected from being deleted by a
    // later save of the still empty Pad.
    static void LoadPad(RichEdit* pad, const QString& documentPath);
    // Writes the Pad beside the document through a temporary file, or deletes
    // the companion file when the Pad is empty. Does nothing for an untitled
    // document. False when the file could not be written or deleted; the old
    // file is then untouched and the Pad stays modified.
    static bool SavePad(RichEdit* pad, const QString& documentPath);
};
