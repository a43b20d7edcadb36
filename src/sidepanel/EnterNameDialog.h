#pragma once

#include <QDialog>

class QLineEdit;
class UiServices;

// Asks for the name of a new folder. The characters that would make the name
// a path or a hidden file's name (".", ":", "/" and "\") cannot be typed: each
// is dropped with a beep. Pasted text loses them too, so no name that reaches
// the caller can step outside the folder it is meant for. One dialog serves
// every use and keeps the last name typed.
class EnterNameDialog : public QDialog {
    Q_OBJECT

public:
    EnterNameDialog(UiServices& ui, QWidget* parent = nullptr);

    QString name() const;
    QLineEdit* nameBox() const { return m_edNewName; }

    static bool isRefused(QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool edNewNameKeyPress(const QString& typed);
    void dropRefusedCharacters(const QString& text);

    UiServices& m_ui;
    QLineEdit* m_edNewName = nullptr;
};
