#include "core/DocumentLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace {

// After the lines QLockFile writes comes one of ours with the user's name: a
// share often shows every file as owned by the account it is mounted with.
const QByteArray kUserTag = "user:";

// The machine's name as QLockFile writes it into its file.
QString machineName() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

QString currentUserName() {
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

QString storedUserName(const QString& lockFileName) {
    QFile file(lockFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith(kUserTag))
            return QString::fromUtf8(line.mid(kUserTag.size()));
    }
    return {};
}

} // namespace

DocumentLock::DocumentLock(const QString& documentPath)
    : m_fileName(lockFileName(documentPath))
    , m_file(std::make_unique<QLockFile>(m_fileName)) {
    // A document stays open for hours or days; only a dead process makes
    // its lock stale, never the time it has stood.
    m_file->setStaleLockTime(0);
}

DocumentLock::~DocumentLock() = default;

QString DocumentLock::lockFileName(const QString& documentPath) {
    const QFileInfo document(documentPath);
    return document.dir().filePath(u".~lock."_s + document.fileName() + u'#');
}

bool DocumentLock::isLocked() const {
    return m_file->isLocked();
}

DocumentLock::Outcome DocumentLock::tryLock() {
    if (m_file->isLocked())
        return Outcome::Taken;
    m_holder = {};
    // The holder may let go between our attempt and our reading its file;
    // then it is worth one attempt more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // QLockFile removes a stale lock and takes its place.
        if (m_file->tryLock(0)) {
            signLockFile();
            return Outcome::Taken;
        }
        if (m_file->error() != QLockFile::LockFailedError)
            return Outcome::NotPossible;
        if (readHolder()) {
            const bool thisProcess = m_holder.pid == QCoreApplication::applicationPid() &&
                                     m_holder.host == machineName();
            return thisProcess ? Outcome::HeldHere : Outcome::HeldElsewhere;
        }
        // A file in the lock's place that names no one may be another
        // program's: it is left alone, and the document goes without a lock.
        if (QFileInfo::exists(m_fileName))
            break;
    }
    m_holder = {};
    return Outcome::NotPossible;
}

void DocumentLock::signLockFile() const {
    const QString user = currentUserName();
    if (user.isEmpty())
        return;
    // Where the lock cannot take the line, readers fall back on the file's
    // owner.
    QFile file(m_fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        file.write(kUserTag + user.toUtf8() + '\n');
}

bool DocumentLock::readHolder() {
    QString program;
    if (!m_file->getLockInfo(&m_holder.pid, &m_holder.host, &program))
        return false;
    const QFileInfo lock(m_fileName);
    m_holder.user = storedUserName(m_fileName);
    if (m_holder.user.isEmpty())
        m_holder.user = lock.owner();
    m_holder.since = lock.lastModified();
    return true;
}
