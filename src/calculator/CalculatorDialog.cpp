#include "calculator/CalculatorDialog.h"

#include "shell/DialogButtons.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Key = CalculatorEngine::Key;

namespace {

struct KeyButton {
    Key key;
    const char16_t* caption;
    const char16_t* name;
    const char16_t* hint;
    int row;
    int column;
    int rowSpan = 1;
    int columnSpan = 1;
};

// The memory keys down the left, the digits in the middle as on a desk
// calculator, the operations to the right. The point's caption is the
// locale's decimal separator, set when the dialog is shown.
const KeyButton kKeys[] = {
    {Key::MemoryClear, u"MC", u"btnMC", u"Clear the memory", 0, 0},
    {Key::Backspace, u"\u2190", u"btnBack", u"Take back the last digit typed", 0, 1},
    {Key::ClearEntry, u"CE", u"btnCE", u"Clear the number being entered", 0, 2},
    {Key::Clear, u"C", u"btnC", u"Clear the whole calculation", 0, 3},
    {Key::ChangeSign, u"\u00b1", u"btnSign", u"Change the sign", 0, 4},
    {Key::SquareRoot, u"\u221a", u"btnSqrt", u"Square root", 0, 5},
    {Key::MemoryRecall, u"MR", u"btnMR", u"Recall the number in the memory", 1, 0},
    {Key::Digit7, u"7", u"btn7", nullptr, 1, 1},
    {Key::Digit8, u"8", u"btn8", nullptr, 1, 2},
    {Key::Digit9, u"9", u"btn9", nullptr, 1, 3},
    {Key::Divide, u"\u00f7", u"btnDivide", u"Divide", 1, 4},
    {Key::Percent, u"%", u"btnPercent", u"Percent of the first number", 1, 5},
    {Key::MemoryAdd, u"M+", u"btnMPlus", u"Add the number shown to the memory", 2, 0},
    {Key::Digit4, u"4", u"btn4", nullptr, 2, 1},
    {Key::Digit5, u"5", u"btn5", nullptr, 2, 2},
    {Key::Digit6, u"6", u"btn6", nullptr, 2, 3},
    {Key::Multiply, u"\u00d7", u"btnMultiply", u"Multiply", 2, 4},
    {Key::Reciprocal, u"1/x", u"btnReciprocal", u"Reciprocal", 2, 5},
    {Key::MemorySubtract, u"M\u2212", u"btnMMinus", u"Subtract the number shown from the memory", 3,
     0},
    {Key::Digit1, u"1", u"btn1", nullptr, 3, 1},
    {Key::Digit2, u"2", u"btn2", nullptr, 3, 2},
    {Key::Digit3, u"3", u"btn3", nullptr, 3, 3},
    {Key::Subtract, u"\u2212", u"btnSubtract", u"Subtract", 3, 4},
    {Key::Equals, u"=", u"btnEquals", u"Equals", 3, 5, 2, 1},
    {Key::Digit0, u"0", u"btn0", nullptr, 4, 1, 1, 2},
    {Key::Point, u".", u"btnPoint", nullptr, 4, 3},
    {Key::Add, u"+", u"btnAdd", u"Add", 4, 4},
};

// The keys typed as characters; the locale's decimal separator is looked at
// separately.
struct TypedKey {
    char16_t character;
    Key key;
};
constexpr TypedKey kTypedKeys[] = {
    {u'.', Key::Point},  {u'+', Key::Add},    {u'-', Key::Subtract}, {u'*', Key::Multiply},
    {u'/', Key::Divide}, {u'=', Key::Equals}, {u'%', Key::Percent},
};

// Room on the display for the widest number it shows.
const QString kWidestNumber = u"-8.88888888888888e+888"_s;

} // namespace

CalculatorDialog::CalculatorDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_display(new QLabel(this))
    , m_memory(new QLabel(this)) {
    setObjectName(u"Calc"_s);
    setWindowTitle(u"Calculator"_s);

    m_display->setObjectName(u"lblDisplay"_s);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_display->setBackgroundRole(QPalette::Base);
    m_display->setAutoFillBackground(true);
    QFont large = m_display->font();
    large.setPointSizeF(large.pointSizeF() * 1.25);
    m_display->setFont(large);
    m_display->setMinimumWidth(QFontMetrics(large).horizontalAdvance(kWidestNumber) + 12);
    m_memory->setObjectName(u"lblMemory"_s);
    m_memory->setFixedWidth(m_memory->fontMetrics().horizontalAdvance(u"MM"_s));

    auto* displayRow = new QHBoxLayout;
    displayRow->addWidget(m_memory);
    displayRow->addWidget(m_display, 1);

    const DialogButtons foot(*this, u"&OK"_s, u"btnOK"_s);
    m_ok = foot.ok;

    auto* column = new QVBoxLayout(this);
    column->addLayout(displayRow);
    column->addLayout(buildKeys());
    column->addLayout(foot.row);
    column->setSizeConstraint(QLayout::SetFixedSize);
    showState();
}

QLayout* CalculatorDialog::buildKeys() {
    auto* grid = new QGridLayout;
    for (const KeyButton& row : kKeys) {
        auto* button = new QPushButton(QString::fromUtf16(row.caption), this);
        button->setObjectName(QString::fromUtf16(row.name));
        // Screen readers say the name of a key, not its symbol.
        if (row.hint != nullptr) {
            button->setToolTip(QString::fromUtf16(row.hint));
            button->setAccessibleName(QString::fromUtf16(row.hint));
        }
        // Enter is the equals key, not a click on the key that has the focus.
        button->setAutoDefault(false);
        button->setMinimumSize(44, 30);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const Key key = row.key;
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        grid->addWidget(button, row.row, row.column, row.rowSpan, row.columnSpan);
        if (key == Key::Equals)
            m_equals = button;
        if (key == Key::Point)
            m_point = button;
    }
    return grid;
}

void CalculatorDialog::press(Key key) {
    m_engine.press(key);
    showState();
}

void CalculatorDialog::showState() {
    m_display->setText(m_engine.display());
    m_memory->setText(m_engine.hasMemory() ? u"M"_s : QString());
    m_ok->setEnabled(!m_engine.hasError());
}

void CalculatorDialog::accept() {
    m_engine.finish();
    showState();
    // An error is no number to insert; the dialog stays for C or Cancel.
    if (m_engine.hasError())
        return;
    QDialog::accept();
}

void CalculatorDialog::showEvent(QShowEvent* event) {
    // An error left from the last time would only block the keys.
    if (m_engine.hasError())
        m_engine.press(Key::Clear);
    m_point->setText(QLocale().decimalPoint());
    showState();
    QDialog::showEvent(event);
    m_equals->setFocus();
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<Key> key = keyTyped(*event)) {
        press(*key);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<Key> CalculatorDialog::keyTyped(const QKeyEvent& event) const {
    // Shortcuts and mnemonics (Alt+O, Alt+C) are left to the dialog.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return Key::Equals;
    case Qt::Key_Backspace:
        return Key::Backspace;
    case Qt::Key_Delete:
        return Key::ClearEntry;
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() != 1)
        return std::nullopt;
    const QChar character = text.front();
    if (character.isDigit())
        return CalculatorEngine::digitKey(character.digitValue());
    if (text == QLocale().decimalPoint())
        return Key::Point;
    for (const TypedKey& typed : kTypedKeys) {
        if (character == typed.character)
            return typed.key;
    }
    return std::nullopt;
}
