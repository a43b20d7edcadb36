#pragma once

#include <QByteArrayView>

class QTextDocument;

// Documents printed together, one after the other in one document, as
// Print Multiple Files and a print of several files from the command line
// join them.
namespace JoinedDocument {

// Deletes the spaces, tabs and line breaks at the end of document, so a
// document that ends in empty lines gives no empty page before the next one.
void trimTrailingBlanks(QTextDocument& document);

// Adds a document file's bytes (RTF, or else text) at the end of joined, its
// trailing blanks gone first; with newPage it starts a page of its own.
void append(QTextDocument& joined, QByteArrayView bytes, bool newPage);

} // namespace JoinedDocument
