#pragma once

#include <QString>

class TMainWindow;

// What the tests that start the program as a process and end it as a crash
// would (the recovery tests) run in it: quillstone_scripted, the program
// built with this, carries out the lines of the file $QUILLSTONE_TEST_SCRIPT
// names once its window has started, one command a line:
//   open PATH   opens a document
//   new         a new untitled document
//   type TEXT   types TEXT at the caret of the current document
//   pad TEXT    types TEXT into the current document's notes
//   keys TEXT   types TEXT key by key, the event loop running between keys
//   autoword WORD  makes WORD an AutoWord
//   saveloop N  N rounds of: a word typed into the document and its notes,
//               an AutoWord made, the document saved
//   mark PATH   writes PATH once the commands before it are carried out
// The shipped program reads no such variable; unknown lines are passed over.
namespace TestScript {

void runIfAsked(TMainWindow& window);

} // namespace TestScript
