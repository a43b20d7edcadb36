#pragma once

// Typing timed one key at a time, as a person types, for the benchmarks
// that compare our editor with a bare QTextEdit in the same run.

#include <QString>
#include <vector>

class QTextEdit;
class QWidget;

struct KeyFigures {
    double median;
    double p99;
};

KeyFigures keyFiguresOf(std::vector<double> times);

// Types count characters of typed (from next on, round and round) into
// editor, each timed until the events it caused, the repaint among them,
// have been processed.
void typeInto(QWidget* editor, const QString& typed, int count, int& next,
              std::vector<double>& times);

void placeCaretInTheMiddle(QTextEdit* editor);

// Switching windows repaints the whole of the one activated; that is no
// key's work, so it is over before the typing starts.
void activate(QWidget* window, QWidget* editor);

void printKeyFigures(const char* what, const KeyFigures& figures);

// Types the same keys into ours (in window) and into a bare QTextEdit that
// holds a copy of its document, with the caret in the middle of both, and
// prints both figures and their ratio under label. The two take turns, so a
// slow stretch of the machine falls on both alike. False when the bare
// editor could not be shown.
// Each editor gets ComparedKeys keys.
inline constexpr int ComparedRounds = 6;
inline constexpr int ComparedKeysPerRound = 120;
inline constexpr int ComparedKeys = ComparedRounds * ComparedKeysPerRound;
bool compareTyping(QWidget* window, QTextEdit* ours, const QString& typed, const char* label);
