#include "publish/PublishHtml.h"

#include "converters/TextConverters.h"
#include "core/AtomicFile.h"
#include "core/SettingsStore.h"
#include "documents/Workspace.h"
#include "publish/PublishPage.h"
#include "publish/TPublishHTML.h"
#include "richedit/DocumentStreams.h"
#include "richedit/RichEdit.h"
#include "shell/BusyScope.h"
#include "shell/CommandSurface.h"
#include "shell/OverwriteQuestion.h"
#include "shell/RadioGroup.h"
#include "shell/Shell.h"
#include "shell/UiServices.h"

#include <memory>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QString kHtmlConverter = u"HTML Document"_s;

// The page as written: CR LF at every line end, in UTF-8, the charset the
// converter's page declares.
QByteArray pageBytes(QString page) {
    static const QRegularExpression loneLineEnd(u"\r?\n|\r(?!\n)"_s);
    page.replace(loneLineEnd, u"\r\n"_s);
    return page.toUtf8();
}

} // namespace

PublishHtml::PublishHtml(const Services& services, QObject* parent)
    : QObject(parent)
    , m_services(services) {}

void PublishHtml::wireCommands() {
    m_services.commands.connectHandler(u"miHTMLClick", [this] { miHTMLClick(); });
}

void PublishHtml::miHTMLClick() {
    const RichEdit* editor = m_services.workspace.currentEditor();
    if (!editor)
        return;
    SettingsStore programIni(m_services.programIni);
    bool bookStyle = true;
    int font = 0;
    {
        TPublishHTML options(programIni, &m_services.shell.parentWindow());
        const bool ok = options.run();
        bookStyle = options.bookStyle();
        font = options.rgFont().itemIndex();
        // The choices are kept whichever way the dialog closed.
        programIni.save();
        if (!ok)
            return;
    }

    const QString path = chooseFile();
    if (path.isEmpty())
        return;
    const WaitCursor wait;
    m_services.ui.processPendingEvents();
    if (publishTo(path, bookStyle, font))
        m_services.shell.FlashMessage(u"Finished publishing to HTML"_s);
}

bool PublishHtml::publishTo(const QString& path, bool bookStyle, int font) {
    if (m_services.workspace.slotCount() == 0)
        return false;
    const Document& published =
        *m_services.workspace.slot(m_services.workspace.currentSlot()).document;
    // A copy of its own, so the document the writer sees never changes.
    const std::unique_ptr<QTextDocument> copy(published.text()->clone());
    // The page's title is the document's name; an untitled one lends the
    // page its own.
    const QString document = published.fileName();
    copy->setMetaInformation(QTextDocument::DocumentTitle,
                             QFileInfo(document.isEmpty() ? path : document).completeBaseName());
    PublishPage::scaleScriptIndents(*copy);
    if (bookStyle)
        PublishPage::markTabs(*copy);
    return m_services.converters.ExportForeignFile(path, kHtmlConverter, *copy) &&
           editPage(path, bookStyle, font);
}

QString PublishHtml::chooseFile() {
    UiServices::FileDialogRequest request;
    request.caption = u"Save as HTML"_s;
    request.filter = u"HTML Document (*.htm)|*.htm"_s;
    request.fileName = PublishPage::suggestedName(
        m_services.workspace.slot(m_services.workspace.currentSlot()).document->fileName());
    const UiServices::FileDialogResult result =
        m_services.ui.saveFileDialog(&m_services.shell.parentWindow(), request);
    if (result.fileNames.isEmpty())
        return {};
    QString path = result.fileNames.first();
    // A name typed without extension takes the page's.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".htm"_s;
    return mayOverwrite(m_services.ui, &m_services.shell.parentWindow(), path) ? path : QString();
}

bool PublishHtml::editPage(const QString& path, bool bookStyle, int font) {
    QString reason;
    std::optional<QByteArray> written = DocumentStreams::readFile(path, &reason);
    if (written) {
        QStringDecoder decoder(
            QStringDecoder::encodingForHtml(*written).value_or(QStringConverter::Utf8));
        const QString page = PublishPage::edited(decoder.decode(*written), bookStyle,
                                                 static_cast<PublishPage::Font>(font));
        if (AtomicFile::write(path, pageBytes(page), &reason))
            return true;
    }
    m_services.ui.messageBox(&m_services.shell.parentWindow(), u"Publish HTML"_s,
                             u"The page could not be finished:\n\n"_s + reason,
                             UiServices::Icon::Warning, UiServices::Buttons::Ok);
    return false;
}
