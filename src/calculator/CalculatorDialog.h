#pragma once

#include "calculator/CalculatorEngine.h"

#include <optional>
#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;

// The calculator (Tools > Calculator): a display over a grid of keys, and OK
// or Cancel at the foot. The keys can be clicked or typed: digits, the
// locale's decimal separator or ".", + - * / %, Enter or = for equals,
// Backspace, and Delete for CE; Escape cancels.
//
// OK finishes a calculation left open (2 + 3 gives 5) and closes with the
// value; while the display shows an error there is no value and OK is off.
// The dialog lives as long as its parent, so the memory and the last result
// are there again the next time it is shown.
//
// Controls by objectName: lblDisplay, lblMemory (shows "M" while the memory
// holds a number), a button per key (btn0 ... btn9, btnPoint, btnAdd, ...),
// btnOK and btnCancel.
class CalculatorDialog : public QDialog {
    Q_OBJECT

public:
    explicit CalculatorDialog(QWidget* parent);

    // The value OK closed the dialog with.
    double value() const { return m_engine.value(); }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLayout* buildKeys();
    void press(CalculatorEngine::Key key);
    void showState();
    std::optional<CalculatorEngine::Key> keyTyped(const QKeyEvent& event) const;

    CalculatorEngine m_engine;
    QLabel* m_display;
    QLabel* m_memory;
    QPushButton* m_ok = nullptr;
    QPushButton* m_equals = nullptr;
    QPushButton* m_point = nullptr;
};
