#pragma once

#include <QString>

class QTextDocument;
class QTextFrame;

// The tables of a document in a short written form, to compare whole
// structures at once: "[a|b/c|d]" is a table of two rows of two cells. A
// cell's paragraphs are joined by "¶", a cell spanning rows or columns says
// so in braces ("a{2x1}": two rows, one column), and a nested table stands
// in its cell's text. Text outside tables is left out; tables one after
// another are joined by a space.
QString tableShape(const QTextDocument& document);
QString tableShape(const QTextFrame& frame);
