#pragma once

#include "converters/ScriptText.h"

#include <QList>
#include <QString>
#include <QStringView>

// Bold, italic and underline in a line of Fountain: **bold**, *italic*,
// _underline_, in any nesting, with a backslash before a mark that is text.
namespace FountainEmphasis {

// Appends the text of a line to paragraph with the looks its marks give. A
// backslash before ASCII punctuation makes it text; a mark left unmatched at
// the end of the line is text, as are runs of more than three asterisks or of
// two underscores or more (a rule, a blank to fill in).
void appendEmphasised(QStringView line, ScriptText::Paragraph& paragraph);

// The runs as one line: marks where the look changes, and a backslash before
// text that would read as a mark, an escape, a note ("[[") or the boneyard
// ("/*"). A comment stands as a kept mark (FountainLines::kKeptMark), for
// its Fountain to take its place. appendEmphasised reads it back run for run.
QString emphasisedLine(const QList<ScriptText::Run>& runs);

// The characters a backslash escapes.
bool isAsciiPunctuation(QChar c);

// Whether the character at index is escaped: an odd number of backslashes
// stands right before it.
bool isEscaped(QStringView text, qsizetype index);

} // namespace FountainEmphasis
