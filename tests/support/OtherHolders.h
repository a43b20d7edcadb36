#pragma once

// Lock files as other Quillstones leave them beside a document, live or
// stale, for the tests of who holds a document. QtCore only, so that the
// tests of the core use it too.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QSysInfo>

// The lines of a lock file: QLockFile's (process id, program, host, machine
// id, boot id), then the user's name as Quillstone adds it.
struct LockFileLines {
    qint64 pid = 0;
    QString program;
    QString host = QSysInfo::machineHostName();
    QByteArray machineId = QSysInfo::machineUniqueId();
    QByteArray bootId = QSysInfo::bootUniqueId();
    QString user;
};

// Writes the lock file with its time set to since, as when it was taken.
inline bool writeLockFile(const QString& path, const LockFileLines& lines, const QDateTime& since) {
    QByteArray content = QByteArray::number(lines.pid) + '\n' + lines.program.toUtf8() + '\n' +
                         lines.host.toUtf8() + '\n' + lines.machineId + '\n' + lines.bootId + '\n';
    if (!lines.user.isEmpty())
        content += "user:" + lines.user.toUtf8() + '\n';
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.flush() && file.setFileTime(since, QFileDevice::FileModificationTime);
}

// A process of this machine that lives as long as this object: the holder of
// a lock that must count as live.
class LiveProcess {
public:
    LiveProcess() {
        m_process.start(QStringLiteral("sleep"), {QStringLiteral("300")});
        m_process.waitForStarted();
    }
    ~LiveProcess() {
        m_process.kill();
        m_process.waitForFinished();
    }
    LiveProcess(const LiveProcess&) = delete;
    LiveProcess& operator=(const LiveProcess&) = delete;

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    // The name the system gives the process's program: a lock naming
    // another program belongs to an earlier process with the same id.
    QString program() const {
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid()));
        return exe.isEmpty() ? QStringLiteral("sleep") : QFileInfo(exe).fileName();
    }

private:
    QProcess m_process;
};

// The id of a process that has ended: the holder of a stale lock.
inline qint64 endedProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"));
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}
