#include "converters/LibreOfficeConverter.h"

#include "core/AtomicFile.h"
#include "richedit/rtf/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// LibreOffice starts slowly, and a large document takes a while more.
constexpr int kTimeLimitMs = 180000;

const QByteArrayView kZip("PK\x03\x04", 4);
const QByteArrayView kCompoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// One profile kept in the cache folder makes every start after the first
// quicker. Another copy of Quillstone converting at the same moment holds
// its lock, and then this conversion takes a fresh profile of its own.
class Profile {
public:
    Profile()
        : m_lock(cacheFolder() + u".lock"_s) {
        if (QDir().mkpath(cacheFolder()) && m_lock.tryLock(0))
            m_folder = cacheFolder();
        else
            m_folder = m_fresh.path();
    }
    QString url() const { return QUrl::fromLocalFile(m_folder).toString(); }

private:
    static QString cacheFolder() {
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
               u"/libreoffice-profile"_s;
    }

    QLockFile m_lock;
    QTemporaryDir m_fresh;
    QString m_folder;
};

} // namespace

const QList<LibreOfficeConverter::Format>& LibreOfficeConverter::formats() {
    static const QList<Format> all = {
        {u"Word 97-2003", u"doc", u"MS Word 97", kCompoundFile},
        {u"Word Document", u"docx", u"MS Word 2007 XML", kZip},
        {u"OpenDocument Text", u"odt", u"writer8", kZip},
    };
    return all;
}

QString LibreOfficeConverter::program() {
    return QStandardPaths::findExecutable(u"soffice"_s);
}

LibreOfficeConverter::LibreOfficeConverter(const Format& format)
    : m_format(format) {}

bool LibreOfficeConverter::initialise(QString* error) {
    if (!program().isEmpty())
        return true;
    setError(error, u"LibreOffice (soffice) is not installed"_s);
    return false;
}

bool LibreOfficeConverter::isFormatCorrect(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) &&
           file.read(m_format.signature.size()) == m_format.signature;
}

bool LibreOfficeConverter::convert(const QString& source, const QString& target,
                                   const QString& outFolder, QString* error) const {
    const Profile profile;
    QProcess soffice;
    // Absolute paths only, so no file name can ever read as an option.
    soffice.start(program(), {u"--headless"_s, u"--norestore"_s, u"--nolockcheck"_s,
                              u"-env:UserInstallation="_s + profile.url(), u"--convert-to"_s,
                              target, u"--outdir"_s, QFileInfo(outFolder).absoluteFilePath(),
                              QFileInfo(source).absoluteFilePath()});
    if (!soffice.waitForFinished(kTimeLimitMs)) {
        soffice.kill();
        soffice.waitForFinished();
        setError(error, u"LibreOffice did not finish the conversion"_s);
        return false;
    }
    if (soffice.exitStatus() != QProcess::NormalExit || soffice.exitCode() != 0) {
        setError(error, u"LibreOffice could not convert the file"_s);
        return false;
    }
    return true;
}

std::optional<QByteArray> LibreOfficeConverter::foreignToRtf(const QString& fileName,
                                                             QString* error) {
    const QTemporaryDir out;
    if (!convert(fileName, u"rtf"_s, out.path(), error))
        return std::nullopt;
    QFile rtf(QDir(out.path()).filePath(QFileInfo(fileName).completeBaseName() + u".rtf"_s));
    if (!rtf.open(QIODevice::ReadOnly)) {
        setError(error, u"LibreOffice could not convert the file"_s);
        return std::nullopt;
    }
    return rtf.readAll();
}

bool LibreOfficeConverter::rtfToForeign(const QTextDocument& document, const QString& fileName,
                                        QString* error) {
    const QTemporaryDir work;
    const QString baseName = QFileInfo(fileName).completeBaseName();
    const QString extension = QFileInfo(fileName).suffix();
    const QString source = QDir(work.path()).filePath(baseName + u".rtf"_s);
    if (!AtomicFile::write(source, RtfWriter::write(document), error))
        return false;
    const QString outFolder = QDir(work.path()).filePath(u"out"_s);
    const QString target = extension + u':' + QString::fromUtf16(m_format.filter);
    if (!QDir().mkpath(outFolder) || !convert(source, target, outFolder, error))
        return false;
    QFile converted(QDir(outFolder).filePath(baseName + u'.' + extension));
    if (!converted.open(QIODevice::ReadOnly)) {
        setError(error, u"LibreOffice could not convert the file"_s);
        return false;
    }
    return AtomicFile::write(fileName, converted.readAll(), error);
}
