#pragma once

#include <functional>
#include <QObject>
#include <QString>

class CommandSurface;
class Shell;
class UiServices;

// The Help menu's way out of the program: the manual in the installation
// folder, the program's home page and the writer's reference sites, each
// opened in the browser.
class HelpLinks : public QObject {
    Q_OBJECT

public:
    struct Services {
        CommandSurface& commands;
        Shell& shell;
        UiServices& ui;
        // The installation folder, known once the window has started.
        std::function<QString()> installFolder;
    };

    explicit HelpLinks(const Services& services, QObject* parent = nullptr);

    void wireCommands();
    // The manual, Help/index.htm in the installation folder, in the browser;
    // "Cannot find manual" when it is not there.
    void miHelpClick();

    // Each link's handler and the address it opens.
    struct Link {
        const char16_t* handler;
        const char16_t* address;
    };
    static const QList<Link>& links();

private:
    Services m_services;
};
