#include "KeyTiming.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>

KeyFigures keyFiguresOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const auto p99 = std::min(times.size() - 1, times.size() * 99 / 100);
    return {times[times.size() / 2], times[p99]};
}

void typeInto(QWidget* editor, const QString& typed, int count, int& next,
              std::vector<double>& times) {
    for (int i = 0; i < count; ++i, ++next) {
        const QChar character = typed.at(next % typed.size());
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(editor, char(character.unicode()));
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
}

void placeCaretInTheMiddle(QTextEdit* editor) {
    QTextCursor cursor(editor->document());
    cursor.setPosition(editor->document()->characterCount() / 2);
    cursor.movePosition(QTextCursor::StartOfBlock);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    QApplication::processEvents();
}

void activate(QWidget* window, QWidget* editor) {
    QApplication::setActiveWindow(window);
    editor->setFocus();
    QTest::qWait(100);
}

void printKeyFigures(const char* what, const KeyFigures& figures) {
    std::printf("%-44s median %7.3f ms   p99 %7.3f ms\n", what, figures.median, figures.p99);
}

bool compareTyping(QWidget* window, QTextEdit* ours, const QString& typed, const char* label) {
    QTextEdit bare;
    bare.setDocument(ours->document()->clone(&bare));
    bare.setFont(ours->font());
    bare.resize(ours->size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare))
        return false;
    placeCaretInTheMiddle(ours);
    placeCaretInTheMiddle(&bare);

    std::vector<double> oursTimes;
    std::vector<double> bareTimes;
    int oursNext = 0;
    int bareNext = 0;
    for (int round = 0; round < ComparedRounds; ++round) {
        activate(window, ours);
        typeInto(ours, typed, ComparedKeysPerRound, oursNext, oursTimes);
        activate(&bare, &bare);
        typeInto(&bare, typed, ComparedKeysPerRound, bareNext, bareTimes);
    }
    const KeyFigures oursFigures = keyFiguresOf(oursTimes);
    const KeyFigures bareFigures = keyFiguresOf(bareTimes);
    std::printf("%d keys each\n", ComparedKeys);
    printKeyFigures(QByteArray(label).append(" (ours)").constData(), oursFigures);
    printKeyFigures("typing, one key (bare QTextEdit)", bareFigures);
    std::printf("%-44s %7.2fx\n", "median ours / bare", oursFigures.median / bareFigures.median);
    return true;
}
