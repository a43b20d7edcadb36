#pragma once

#include <QString>

class AutoWordList;
class DocumentFiles;
class Workspace;

// A hook for the tests that start the program as a process and end it as a
// crash would (the recovery tests): when $QUILLSTONE_TEST_SCRIPT names a
// file, its lines are carried out once the window has started, one command
// a line:
//   open PATH   opens a document
//   new         a new untitled document
//   type TEXT   types TEXT at the caret of the current document
//   pad TEXT    types TEXT into the current document's notes
//   keys TEXT   types TEXT key by key, the event loop running between keys
//   autoword WORD  makes WORD an AutoWord
//   saveloop N  N rounds of: a word typed into the document and its notes,
//               an AutoWord made, the document saved
//   mark PATH   writes PATH once the commands before it are carried out
// Nothing else reads the variable; unknown lines are passed over.
namespace TestScript {

void runIfAsked(Workspace& workspace, DocumentFiles& documents, AutoWordList& autoWords);

} // namespace TestScript
