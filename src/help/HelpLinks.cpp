#include "help/HelpLinks.h"

#include "shell/CommandSurface.h"
#include "shell/ProgramSite.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

const QList<HelpLinks::Link>& HelpLinks::links() {
    static const QList<Link> all = {
        {u"miWebClick", nullptr}, // the program's own site, below
        {u"miBritannicaClick", u"https://www.britannica.com/"},
        {u"miEncyclopediaClick", u"https://www.encyclopedia.com/"},
        {u"miDictComClick", u"https://www.dictionary.com/"},
        {u"miOneLookClick", u"https://www.onelook.com/"},
        {u"miMerriamClick", u"https://www.merriam-webster.com/"},
        {u"miRefDeskClick", u"https://www.refdesk.com/"},
        {u"miInfoClick", u"https://www.infoplease.com/"},
        {u"miResearchClick", u"https://www.itools.com/"},
        // Strunk's own text, free to read.
        {u"miElementsClick", u"https://www.gutenberg.org/ebooks/37134"},
        {u"miGrammarClick", u"https://owl.purdue.edu/owl/general_writing/grammar/index.html"},
        {u"miQuotezClick", u"https://en.wikiquote.org/"},
        {u"miRhymeClick", u"https://www.rhymezone.com/"},
        // Spelling dictionaries for many languages, in the format the
        // spelling checker reads.
        {u"miDictionariesClick", u"https://github.com/LibreOffice/dictionaries"},
    };
    return all;
}

HelpLinks::HelpLinks(const Services& services, QObject* parent)
    : QObject(parent)
    , m_services(services) {}

void HelpLinks::wireCommands() {
    m_services.commands.connectHandler(u"miHelpClick", [this] { miHelpClick(); });
    for (const Link& link : links()) {
        const QString address = link.address ? QString::fromUtf16(link.address) : kProgramSite;
        m_services.commands.connectHandler(
            CommandName::fromRuntime(QStringView(link.handler)),
            [this, address] { m_services.shell.OpenInBrowser(address); });
    }
}

void HelpLinks::miHelpClick() {
    const QString manual = QDir(m_services.installFolder()).filePath(u"Help/index.htm"_s);
    if (QFileInfo(manual).isFile()) {
        m_services.shell.OpenInBrowser(manual);
        return;
    }
    m_services.ui.messageBox(&m_services.shell.parentWindow(), u"Cannot find manual"_s,
                             u"The manual could not be found"_s, UiServices::Icon::Information,
                             UiServices::Buttons::Ok);
}
