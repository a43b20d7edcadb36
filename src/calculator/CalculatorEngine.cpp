#include "calculator/CalculatorEngine.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The number rounded to what the display can show.
double shown(double value) {
    return QString::number(value, 'g', CalculatorEngine::MaxDigits).toDouble();
}

// Digits in a typed entry that count against the display's width: all but
// the zero before the point of a number below one.
int significantDigits(const QString& entry) {
    int digits = 0;
    for (const QChar character : entry)
        digits += character.isDigit() ? 1 : 0;
    const bool belowOne = entry.startsWith(u"0"_s) || entry.startsWith(u"-0"_s);
    return belowOne ? digits - 1 : digits;
}

} // namespace

CalculatorEngine::Key CalculatorEngine::digitKey(int digit) {
    Q_ASSERT(digit >= 0 && digit <= 9);
    return Key(int(Key::Digit0) + digit);
}

QString CalculatorEngine::numberText(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // A negative zero (-0.5 + 0.5) is written as the zero it is.
    return plain.toString(value == 0 ? 0.0 : value, 'g', MaxDigits);
}

void CalculatorEngine::press(Key key) {
    if (key == Key::Clear) {
        clearAll();
        return;
    }
    if (key == Key::ClearEntry) {
        clearEntry();
        return;
    }
    if (m_error)
        return;
    if (key <= Key::Digit9) {
        typeDigit(int(key) - int(Key::Digit0));
        return;
    }
    switch (key) {
    case Key::Point:
        typePoint();
        break;
    case Key::Add:
        chooseOperation(Operation::Add);
        break;
    case Key::Subtract:
        chooseOperation(Operation::Subtract);
        break;
    case Key::Multiply:
        chooseOperation(Operation::Multiply);
        break;
    case Key::Divide:
        chooseOperation(Operation::Divide);
        break;
    case Key::Percent:
        percent();
        break;
    case Key::SquareRoot:
        squareRoot();
        break;
    case Key::Reciprocal:
        reciprocal();
        break;
    case Key::ChangeSign:
        changeSign();
        break;
    case Key::Equals:
        equals();
        break;
    case Key::Backspace:
        backspace();
        break;
    case Key::MemoryClear:
        m_memory = 0;
        break;
    case Key::MemoryRecall:
        showResult(m_memory);
        break;
    case Key::MemoryAdd:
        addToMemory(1);
        break;
    case Key::MemorySubtract:
        addToMemory(-1);
        break;
    default:
        break;
    }
}

QString CalculatorEngine::display(const QLocale& locale) const {
    if (m_error)
        return ErrorText;
    if (!m_typing)
        return numberText(m_result, locale);
    // The entry keeps what was typed, a trailing point or zero included.
    QString text;
    for (const QChar character : m_entry) {
        if (character == u'-')
            text += locale.negativeSign();
        else if (character == u'.')
            text += locale.decimalPoint();
        else
            text += locale.toString(character.digitValue());
    }
    return text;
}

double CalculatorEngine::value() const {
    if (m_error)
        return 0;
    return m_typing ? m_entry.toDouble() : m_result;
}

void CalculatorEngine::finish() {
    if (m_error)
        return;
    if (isPending() && !m_awaitingSecond) {
        equals();
        return;
    }
    m_pending = Operation::None;
    showResult(value());
}

// Typing ----------------------------------------------------------------------------

void CalculatorEngine::typeDigit(int digit) {
    if (!m_typing) {
        m_entry = u"0"_s;
        m_typing = true;
        m_awaitingSecond = false;
    }
    if (significantDigits(m_entry) >= MaxDigits)
        return;
    if (m_entry == u"0"_s)
        m_entry.clear();
    else if (m_entry == u"-0"_s)
        m_entry.chop(1);
    m_entry += QChar(u'0' + digit);
}

void CalculatorEngine::typePoint() {
    if (!m_typing) {
        m_entry = u"0"_s;
        m_typing = true;
        m_awaitingSecond = false;
    }
    if (!m_entry.contains(u'.'))
        m_entry += u'.';
}

// Only what is being typed can be taken back; a result stays as it is.
void CalculatorEngine::backspace() {
    if (!m_typing)
        return;
    m_entry.chop(1);
    if (m_entry.isEmpty() || m_entry == u"-"_s)
        m_entry = u"0"_s;
}

// The sign of an entry flips and typing goes on; a result is negated whole.
// A plain zero has no sign to change.
void CalculatorEngine::changeSign() {
    if (!m_typing) {
        showResult(-m_result);
        return;
    }
    if (m_entry.startsWith(u'-'))
        m_entry.remove(0, 1);
    else if (m_entry != u"0"_s)
        m_entry.prepend(u'-');
}

// Clearing ------------------------------------------------------------------------------

// Everything but the memory.
void CalculatorEngine::clearAll() {
    const double memory = m_memory;
    *this = CalculatorEngine();
    m_memory = memory;
}

// The entry starts again from zero and the pending operation stays; after an
// error there is no calculation left to go on with, so all is cleared.
void CalculatorEngine::clearEntry() {
    if (m_error) {
        clearAll();
        return;
    }
    m_entry = u"0"_s;
    m_typing = true;
    m_awaitingSecond = false;
}

// Operations ----------------------------------------------------------------------------

// A second operator in a row only replaces the first; otherwise the pending
// operation is carried out first, so a chain runs left to right.
void CalculatorEngine::chooseOperation(Operation operation) {
    if (!isPending() || !m_awaitingSecond) {
        const double result = isPending() ? apply(m_first, m_pending, value()) : value();
        showResult(result);
        if (m_error)
            return;
        m_first = m_result;
    }
    m_pending = operation;
    m_awaitingSecond = true;
}

// Without a second number, the first stands in for it (2 + = gives 4).
// Without a pending operation, the last one is repeated with its second
// number (2 + 3 = = gives 8).
void CalculatorEngine::equals() {
    if (isPending()) {
        const double second = m_awaitingSecond ? m_first : value();
        m_lastOperation = m_pending;
        m_lastSecond = second;
        m_pending = Operation::None;
        showResult(apply(m_first, m_lastOperation, second));
    } else if (m_lastOperation != Operation::None) {
        showResult(apply(value(), m_lastOperation, m_lastSecond));
    } else {
        showResult(value());
    }
}

// Adding or taking away a percentage takes it of the first number; a product
// or quotient takes the percentage itself. Either way the sum is finished and
// = has nothing more to repeat. Alone, % turns the number into hundredths.
void CalculatorEngine::percent() {
    if (!isPending()) {
        showResult(value() / 100);
        return;
    }
    const Operation operation = m_pending;
    const double given = m_awaitingSecond ? m_first : value();
    const bool ofFirst = operation == Operation::Add || operation == Operation::Subtract;
    const double second = ofFirst ? m_first * given / 100 : given / 100;
    m_pending = Operation::None;
    m_lastOperation = Operation::None;
    showResult(apply(m_first, operation, second));
}

void CalculatorEngine::squareRoot() {
    const double number = value();
    if (number < 0) {
        showError();
        return;
    }
    showResult(std::sqrt(number));
}

void CalculatorEngine::reciprocal() {
    const double number = value();
    if (number == 0) {
        showError();
        return;
    }
    showResult(1 / number);
}

// The number on the display goes into the memory, and typing starts anew.
void CalculatorEngine::addToMemory(double sign) {
    const double number = value();
    const double memory = shown(m_memory + sign * number);
    if (!std::isfinite(memory)) {
        showError();
        return;
    }
    m_memory = memory;
    showResult(number);
}

double CalculatorEngine::apply(double first, Operation operation, double second) {
    switch (operation) {
    case Operation::Add:
        return first + second;
    case Operation::Subtract:
        return first - second;
    case Operation::Multiply:
        return first * second;
    case Operation::Divide:
        return second == 0 ? std::nan("") : first / second;
    case Operation::None:
        break;
    }
    return second;
}

void CalculatorEngine::showResult(double result) {
    if (!std::isfinite(result)) {
        showError();
        return;
    }
    m_typing = false;
    m_awaitingSecond = false;
    m_result = shown(result);
    if (m_result == 0)
        m_result = 0; // no negative zero
}

void CalculatorEngine::showError() {
    clearAll();
    m_error = true;
}
