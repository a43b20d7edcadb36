#pragma once

#include <functional>
#include <QDialog>
#include <QStringList>

class CommandSurface;
class QLabel;
class Shell;
class TCredits;

// The About box (Help > About...): the logo, the version, what the program
// is with a link to its site, and a quotation about writing picked anew
// each time the box is shown. "Credits" opens the Credits box over it.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // Picks an index below count; tests bring a sequence of their own.
    using Pick = std::function<int(int count)>;

    TAboutBox(Shell& shell, CommandSurface& commands);

    void wireCommands();
    void setPick(Pick pick) { m_pick = std::move(pick); }
    // Uniformly at random, seeded from the system.
    static int randomPick(int count);
    // Every quotation, each in double quotation marks followed by its author.
    const QStringList& quotations() const { return m_quotations; }
    // The quotation shown; empty before the box was first shown.
    QString quote() const;
    // The Credits box, made with the controls when first needed.
    TCredits& credits();

    void miAboutClick();
    void btnCreditsClick();
    void reInfoURLClick(const QString& address);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ensureBuilt();
    void buildControls();

    Shell& m_shell;
    CommandSurface& m_commands;
    QStringList m_quotations;
    Pick m_pick;
    QLabel* m_quote = nullptr;
    TCredits* m_credits = nullptr;
};
