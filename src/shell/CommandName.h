#pragma once

#include "shell/CommandRows.h"

#include <cstddef>
#include <QString>
#include <QStringView>

// The name of a control, menu, toolbar or handler of the command table.
// Written in the code as a literal, it is checked against the table when the
// program is built: a misspelt name does not compile, where it would only
// have greyed an item out at run time. A name made at run time (the styles'
// miStyle1Click ... miStyle9Click) goes through fromRuntime, and is checked
// where it is used.
class CommandName {
public:
    template <std::size_t N>
    consteval CommandName(const char16_t (&literal)[N]) // NOLINT: a literal is the point
        : m_name(literal, qsizetype(N - 1)) {
        if (!inTable(m_name))
            throw "not a name of the command table"; // stops the build
    }

    static CommandName fromRuntime(QStringView name) { return CommandName(name, Unchecked{}); }

    QStringView view() const { return m_name; }
    QString toString() const { return m_name.toString(); }

    static constexpr bool inTable(QStringView name) {
        for (const CommandRow& row : CommandRows::kCommandRows) {
            if (same(row.name, name) || same(row.handler, name) || same(row.container, name))
                return true;
        }
        return false;
    }

private:
    struct Unchecked {};
    CommandName(QStringView name, Unchecked)
        : m_name(name) {}

    static constexpr bool same(QStringView a, QStringView b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a.utf16()[i] != b.utf16()[i])
                return false;
        }
        return true;
    }

    QStringView m_name;
};
