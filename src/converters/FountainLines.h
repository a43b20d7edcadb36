#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A Fountain script cut into lines, with its notes ("[[...]]") and its
// boneyard ("/* ... */") found, so that what the editor cannot show is kept
// and the rest is read as elements.
namespace FountainLines {

enum class LineKind {
    Blank,     // nothing but white space
    PageBreak, // "===" or longer, alone on its line
    Kept,      // a section "#", a synopsis "=", or notes and boneyard alone
    Text,      // anything else: an element, or a line of the title page
};

// Stands in a line's text for a note or a stretch of boneyard.
constexpr QChar kKeptMark = QChar::ObjectReplacementCharacter;

struct Line {
    // As the file has it, notes and boneyard included (they may run over
    // several lines), without its line end.
    QStringView raw;
    // With kKeptMark for each note and each stretch of boneyard.
    QString text;
    // The Fountain of each of those, in order.
    QList<QStringView> kept;
    LineKind kind = LineKind::Text;
};

// The text without a byte order mark, with "\n" for every kind of line end,
// and without the object characters that would stand for kept items.
QString normalised(const QString& text);

// The lines of a normalised text; their raw and kept point into it. A "[["
// with no "]]" before the next blank line is text, as is a "/*" with no "*/"
// after it, and a backslash makes the character after it text. Takes time in
// proportion to the text's length, whatever it holds.
QList<Line> linesOf(QStringView text);

// What a line is, from its text alone.
LineKind lineKind(QStringView text);

} // namespace FountainLines
