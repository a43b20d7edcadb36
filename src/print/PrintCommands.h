#pragma once

#include <functional>
#include <QFont>
#include <QObject>
#include <QString>
#include <QTextDocument>

class Clock;
class CommandSurface;
struct DocumentSlot;
class PrintWindow;
class SettingsStore;
class UiServices;
class Workspace;

// The Print commands: the current document, or several open documents
// joined with page breaks, copied into the two print copies and the Print
// window shown on them. The window is made when it is first needed, not
// during the start, and lives as long as the program, so its settings carry
// from one print to the next.
class PrintCommands : public QObject {
    Q_OBJECT

public:
    struct Services {
        Workspace& workspace;
        CommandSurface& commands;
        UiServices& ui;
        const Clock& clock;
        std::function<QFont()> headerFont;
        SettingsStore& userSettings;
        QString programIni;
        QWidget& parentWindow;
    };

    PrintCommands(const Services& services, QObject* parent = nullptr);

    void wireCommands();
    // The folder for the work files of Print Multiple Files.
    void setWorkFolder(const QString& workFolder) { m_workFolder = workFolder; }
    // Made the first time it is asked for.
    PrintWindow* printWindow();
    // What the Print window prints: the document as it would be saved, or
    // the documents Print Multiple Files joined.
    const QTextDocument& printCopy() const { return m_printCopy; }

    void miPrintClick();
    void miPrintMultiClick();
    // The current document, as its editor would save it, into both copies.
    void LoadPrintCopies();
    // The names the documents are listed by: each file name once, the
    // lowest slot's when names differ in capitals only, sorted alphabetically
    // without regard to capitals; an untitled document gives "".
    QStringList printableNames() const;
    // Adds a document file (RTF, or else text) at the end of copy, its
    // trailing blanks gone first; with newPage it starts a page of its own.
    // The system's reason when the file cannot be read, else nothing.
    static QString appendDocument(QTextDocument& copy, const QString& path, bool newPage);

private:
    bool joinDocuments(const QStringList& chosen);
    const DocumentSlot* slotNamed(const QString& name) const;
    void showError(const QString& message);
    void showWindow();

    Services m_services;
    QString m_workFolder;
    // Documents no editor shows, never laid out but by the print's own
    // page layout: the source copy gives the Print window its word count
    // and paper, the print copy the pages.
    QTextDocument m_sourceCopy;
    QTextDocument m_printCopy;
    PrintWindow* m_window = nullptr;
};
