#pragma once

#include <QLocale>
#include <QString>

// The logic of the desk calculator, without widgets: keys go in, the display
// and the value come out.
//
// It works as a desk calculator does, not as algebra: operations are carried
// out left to right as they are typed (2 + 3 × 4 = 20), % takes a percentage
// of the first number and finishes the sum (200 + 10 % gives 220, 50 × 10 %
// gives 5), and = pressed again repeats the last operation (2 + 3 = = gives 8).
//
// The display is the value: every result is rounded to the 15 significant
// digits the display shows, so 0.1 + 0.2 − 0.3 gives 0, as on paper. A
// division by zero, the square root of a negative number or a result too
// large for a double shows "Error", and then only C or CE are taken.
class CalculatorEngine {
public:
    enum class Key {
        Digit0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        Point,
        Add,
        Subtract,
        Multiply,
        Divide,
        Percent,
        SquareRoot,
        Reciprocal,
        ChangeSign,
        Clear,
        ClearEntry,
        Equals,
        Backspace,
        MemoryClear,
        MemoryRecall,
        MemoryAdd,
        MemorySubtract,
    };

    static constexpr int MaxDigits = 15;
    static inline const QString ErrorText = QStringLiteral("Error");

    static Key digitKey(int digit);
    // A number as the calculator writes it: general format, at most
    // MaxDigits significant digits, the locale's decimal separator and no
    // group separators, so 1234567 stays 1234567 and 0.30000000000000004
    // reads 0.3.
    static QString numberText(double value, const QLocale& locale);

    void press(Key key);
    // Finishes the calculation as the display stands, for taking the value:
    // an operation whose second number has been given is carried out; an
    // operator with nothing typed after it is dropped.
    void finish();

    // What the display shows in the locale's format, or ErrorText.
    QString display(const QLocale& locale = QLocale()) const;
    // The number on the display; 0 while it shows an error.
    double value() const;
    bool hasError() const { return m_error; }
    bool hasMemory() const { return m_memory != 0; }
    bool isPending() const { return m_pending != Operation::None; }

private:
    enum class Operation { None, Add, Subtract, Multiply, Divide };

    void typeDigit(int digit);
    void typePoint();
    void backspace();
    void changeSign();
    void clearAll();
    void clearEntry();
    void chooseOperation(Operation operation);
    void equals();
    void percent();
    void squareRoot();
    void reciprocal();
    void addToMemory(double sign);
    // Shows a computed number; the next digit starts a new entry. Numbers
    // that do not fit a double become an error.
    void showResult(double result);
    void showError();
    double apply(double first, Operation operation, double second);

    // The number being typed, as typed ("-12.50"), while m_typing.
    QString m_entry;
    bool m_typing = false;
    // The computed number on the display while not typing.
    double m_result = 0;
    // The first number of the pending operation, and whether the second one
    // is still to come (an operator was the last key).
    double m_first = 0;
    Operation m_pending = Operation::None;
    bool m_awaitingSecond = false;
    // What = repeats when pressed again.
    Operation m_lastOperation = Operation::None;
    double m_lastSecond = 0;
    double m_memory = 0;
    bool m_error = false;
};
