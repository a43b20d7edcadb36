#pragma once

#include <functional>
#include <QObject>
#include <QStringList>

class CommandSurface;
class Workspace;

// Tools > Dictionary: looks up the selection, or the word at the caret, in
// the installed thesaurus and puts the word the writer picks in its place,
// with a capital when the word it replaces began with one. Cancelling puts
// the caret back where it was. Without a thesaurus the command does nothing.
class DictionaryCommand : public QObject {
    Q_OBJECT

public:
    struct Services {
        Workspace& workspace;
        CommandSurface& commands;
        QWidget& parentWindow;
        // Where thesauri are looked for, in order.
        QStringList folders;
        // The languages the writer spells in, preferred in this order.
        std::function<QStringList()> languages;
    };

    explicit DictionaryCommand(Services services, QObject* parent = nullptr);

    void wireCommands();
    void miDictClick();

Q_SIGNALS:
    void refreshRequested();

private:
    Services m_services;
};

// The chosen word as it goes into the text: with a capital (A to Z) when the
// replaced text began with one.
QString WithCapitalOf(const QString& replaced, const QString& chosen);
