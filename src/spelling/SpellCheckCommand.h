#pragma once

#include "spelling/SpellingServices.h"

#include <optional>
#include <QObject>
#include <QPoint>

// Tools > Spellcheck: checks the current document's main editor from its
// caret to the end and round from the top, in the Spellcheck dialog, which
// opens where the writer last left it. A closing message says the check is
// done unless the writer cancelled; either way the caret goes back to where
// the check started.
class SpellCheckCommand : public QObject {
    Q_OBJECT

public:
    explicit SpellCheckCommand(const SpellingServices& services, QObject* parent = nullptr);

    void wireCommands();
    void miCheckAllClick();

Q_SIGNALS:
    void refreshRequested();

private:
    SpellingServices m_services;
    std::optional<QPoint> m_lastPlace;
};
