#pragma once

#include "converters/ScriptText.h"

#include <QList>
#include <QString>
#include <QStringView>

// Notes, the boneyard, sections and synopses: what a Fountain script holds
// that the editor cannot show. Each is kept as a comment holding its
// Fountain, which is written back as it came.
namespace FountainKept {

// Appends a line of Fountain to paragraph: its text with the looks its
// emphasis gives, and a comment for each kept mark, holding the Fountain of
// kept that stood there (in order).
void appendLine(QStringView line, const QList<QStringView>& kept, ScriptText::Paragraph& paragraph);

// The line emphasisedLine made of runs with the Fountain of each comment
// where its kept mark stands. A section or a synopsis, which only a line of
// its own can hold, and a comment from elsewhere become notes.
QString withKeptWritten(QStringView line, const QList<ScriptText::Run>& runs);

// The Fountain of a comment that stands on a line of its own.
QString keptLine(const ScriptText::Run& comment);

} // namespace FountainKept
