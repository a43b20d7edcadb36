#include "core/ChangeLog.h"

#include <cerrno>
#include <cstring>
#include <QFile>
#include <QtEndian>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ChangeLog {

namespace {

constexpr char kMark = 'R';
constexpr qsizetype kHeader = 1 + 4 + 4;
// The target, the position, the characters removed and those added.
constexpr quint32 kFixedPayload = 1 + 4 + 4 + 4;
// Far beyond any change a writer makes at once (a paste of a whole book is
// a few megabytes); a length above it is a damaged record.
constexpr quint32 kLargestPayload = 512u * 1024 * 1024;

// FNV-1a: enough to tell a record the disk gave back whole from a damaged one.
quint32 checksum(const char* data, qsizetype size) {
    quint32 hash = 2166136261u;
    for (qsizetype i = 0; i < size; ++i) {
        hash ^= quint8(data[i]);
        hash *= 16777619u;
    }
    return hash;
}

void appendNumber(QByteArray& bytes, quint32 value) {
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

quint32 numberAt(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

QByteArray encode(const Change& change) {
    QByteArray payload;
    payload.reserve(kFixedPayload + change.inserted.size());
    payload.append(char(change.target));
    appendNumber(payload, quint32(change.position));
    appendNumber(payload, quint32(change.removed));
    appendNumber(payload, quint32(change.added));
    payload.append(change.inserted);
    QByteArray record;
    record.reserve(kHeader + payload.size());
    record.append(kMark);
    appendNumber(record, quint32(payload.size()));
    appendNumber(record, checksum(payload.constData(), payload.size()));
    record.append(payload);
    return record;
}

QList<Change> decode(const QByteArray& bytes) {
    QList<Change> changes;
    qsizetype at = 0;
    while (bytes.size() - at >= kHeader && bytes.at(at) == kMark) {
        const quint32 length = numberAt(bytes, at + 1);
        if (length < kFixedPayload || length > kLargestPayload ||
            bytes.size() - at - kHeader < qsizetype(length))
            break;
        const char* payload = bytes.constData() + at + kHeader;
        if (checksum(payload, length) != numberAt(bytes, at + 5))
            break;
        const char target = payload[0];
        if (target != char(Change::Target::Document) && target != char(Change::Target::Pad))
            break;
        Change change;
        change.target = Change::Target(target);
        change.position = int(qFromLittleEndian<quint32>(payload + 1));
        change.removed = int(qFromLittleEndian<quint32>(payload + 5));
        change.added = int(qFromLittleEndian<quint32>(payload + 9));
        change.inserted = QByteArray(payload + kFixedPayload, length - kFixedPayload);
        if (change.position < 0 || change.removed < 0 || change.added < 0)
            break;
        changes.append(change);
        at += kHeader + length;
    }
    return changes;
}

File::File(const QString& path)
    : m_path(path) {
    const QByteArray native = QFile::encodeName(path);
#ifdef Q_OS_WIN
    m_fd = ::_open(native.constData(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY,
                   _S_IREAD | _S_IWRITE);
#else
    m_fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
#endif
}

File::~File() {
    if (m_fd >= 0) {
#ifdef Q_OS_WIN
        ::_close(m_fd);
#else
        ::close(m_fd);
#endif
    }
}

bool File::append(const QByteArray& record, QString* error) {
    const char* data = record.constData();
    qsizetype left = record.size();
    while (m_fd >= 0 && left > 0) {
#ifdef Q_OS_WIN
        const auto written = ::_write(m_fd, data, unsigned(left));
#else
        const auto written = ::write(m_fd, data, size_t(left));
#endif
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        data += written;
        left -= written;
    }
    if (left == 0)
        return true;
    if (error)
        *error = m_fd < 0 ? QStringLiteral("%1 cannot be opened").arg(m_path)
                          : QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool File::sync() {
    if (m_fd < 0)
        return false;
#ifdef Q_OS_WIN
    return ::_commit(m_fd) == 0;
#elif defined(Q_OS_MACOS)
    return ::fsync(m_fd) == 0;
#else
    return ::fdatasync(m_fd) == 0;
#endif
}

} // namespace ChangeLog
