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
