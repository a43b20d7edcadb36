#include "app/PadNotes.h"

#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Set on a Pad whose companion file exists but could not be read: its notes
// are still on disk, so an empty Pad must not be taken as "notes deleted".
constexpr char kUnreadProperty[] = "padCompanionUnread";

} // namespace

QString PadNotes::PadFileName(const QString& documentPath) {
    if (documentPath.isEmpty())
        return QString();
    qsizetype nameStart = 0;
    for (qsizetype i = documentPath.size() - 1; i >= 0; --i) {
        const QChar c = documentPath.at(i);
        if (c == u'\\' || c == u':' || c == u'/') {
            nameStart = i + 1;
            break;
        }
    }
    const qsizetype dot = documentPath.lastIndexOf(u'.');
    const qsizetype end = dot >= nameStart ? dot : documentPath.size();
    return documentPath.left(end) + u"_Pad.txt"_s;
}

void PadNotes::LoadPad(RichEdit* pad, const QString& documentPath) {
    const QString companion = PadFileName(documentPath);
    if (companion.isEmpty() || !QFileInfo::exists(companion))
        return;
    pad->setInputFormat(StreamFormat::Text);
    try {
        pad->loadFromFile(companion);
        pad->setProperty(kUnreadProperty, false);
    } catch (const RichEditError&) {
        pad->setProperty(kUnreadProperty, true);
    }
}

bool PadNotes::SavePad(RichEdit* pad, const QString& documentPath) {
    const QString companion = PadFileName(documentPath);
    if (companion.isEmpty())
        return true;
    if (pad->textLength() > 0) {
        pad->setOutputFormat(StreamFormat::Text);
        try {
            pad->saveToFile(companion);
        } catch (const RichEditError&) {
            return false;
        }
        pad->setModified(false);
        pad->setProperty(kUnreadProperty, false);
        return true;
    }
    if (pad->property(kUnreadProperty).toBool())
        return true;
    const QFileInfo info(companion);
    if (!info.exists() && !info.isSymLink())
        return true;
    // Only a file is a Pad; a folder of that name is none of ours to remove.
    if (info.isDir())
        return true;
    return QFile::remove(companion);
}
