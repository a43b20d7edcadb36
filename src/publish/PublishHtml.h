#pragma once

#include <QObject>
#include <QString>

class CommandSurface;
class Shell;
class TextConverters;
class UiServices;
class Workspace;

// Publish HTML: a copy of the current document, made ready for a web page,
// goes through the "HTML Document" converter into the file the writer
// names; the page it writes is then edited to suit prose or scripts. The
// document itself is never changed.
class PublishHtml : public QObject {
    Q_OBJECT

public:
    struct Services {
        Workspace& workspace;
        CommandSurface& commands;
        Shell& shell;
        UiServices& ui;
        TextConverters& converters;
        // The program's INI file, where the options dialog keeps its choices.
        QString programIni;
    };

    explicit PublishHtml(const Services& services, QObject* parent = nullptr);

    void wireCommands();
    void miHTMLClick();
    // The current document as the page at path, with the options chosen;
    // false when the page could not be written, which the writer is told.
    bool publishTo(const QString& path, bool bookStyle, int font);

private:
    // The file the page goes to; empty when the writer cancels.
    QString chooseFile();
    // The converter's page, edited and written back; false when it could
    // not be read or written, which the writer is told.
    bool editPage(const QString& path, bool bookStyle, int font);

    Services m_services;
};
