#include "core/RecoveryStore.h"

#include "core/AtomicFile.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

const QString kLockName = u"owner.lock"_s;
const QString kIndexSuffix = u".index"_s;
const QString kPadSuffix = u"_pad.txt"_s;

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString decoded(QStringView value) {
    return QUrl::fromPercentEncoding(value.toLatin1());
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

RecoveryStore::RecoveryStore(const QString& root)
    : m_root(root) {
    m_folder = QDir(root).filePath(QString::number(QCoreApplication::applicationPid()) + u'-' +
                                   QUuid::createUuid().toString(QUuid::Id128).left(8));
    if (!QDir().mkpath(m_folder))
        return;
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(kLockName));
    // A lock is stale only when its process is gone, never by its age alone.
    m_lock->setStaleLockTime(0);
    m_usable = m_lock->tryLock(0);
}

RecoveryStore::~RecoveryStore() = default;

// Generation 0 is the naming of entries written before snapshots had
// generations; later ones carry theirs: "3.g12.rtf", "3.g12_pad.txt".
QString RecoveryStore::contentName(const QString& id, int generation, bool rtf) {
    const QString stem = generation > 0 ? id + u".g"_s + QString::number(generation) : id;
    return stem + (rtf ? u".rtf"_s : u".txt"_s);
}

QString RecoveryStore::padName(const QString& id, int generation) {
    return (generation > 0 ? id + u".g"_s + QString::number(generation) : id) + kPadSuffix;
}

QString RecoveryStore::logName(const QString& id, int generation) {
    return id + u".g"_s + QString::number(generation) + u".log"_s;
}

QString RecoveryStore::logPath(const QString& id, int generation) const {
    return QDir(m_folder).filePath(logName(id, generation));
}

bool RecoveryStore::write(const QString& id, const Entry& entry, QString* error) const {
    if (!m_usable)
        return false;
    const QDir folder(m_folder);
    const QString index = u"path="_s + encoded(entry.originalPath) + u"\ntab="_s +
                          QString::number(entry.tab) + u"\nchanged="_s +
                          entry.changed.toUTC().toString(Qt::ISODateWithMs) + u"\nkind="_s +
                          (entry.rtf ? u"rtf"_s : u"text"_s) + u"\ngeneration="_s +
                          QString::number(entry.generation) + u'\n';
    const int generation = entry.generation;
    // The index goes last: it names only what is already whole on the disk.
    if (!AtomicFile::write(folder.filePath(contentName(id, generation, entry.rtf)), entry.content,
                           error) ||
        !AtomicFile::write(folder.filePath(padName(id, generation)), entry.padText.toUtf8(),
                           error) ||
        !AtomicFile::write(folder.filePath(id + kIndexSuffix), index.toUtf8(), error))
        return false;
    // What the index no longer names goes; the current log stays, whether
    // or not a change has reached it yet.
    const QStringList current{contentName(id, generation, entry.rtf), padName(id, generation),
                              logName(id, generation), id + kIndexSuffix};
    for (const QString& name : filesOf(folder, id)) {
        if (!current.contains(name))
            QFile::remove(folder.filePath(name));
    }
    return true;
}

QStringList RecoveryStore::filesOf(const QDir& folder, const QString& id) {
    return folder.entryList({id + u".*"_s, id + u"_*"_s}, QDir::Files | QDir::Hidden);
}

void RecoveryStore::removeFiles(const QDir& folder, const QString& id) {
    // The index first: without it, what is left is never offered.
    QFile::remove(folder.filePath(id + kIndexSuffix));
    for (const QString& name : filesOf(folder, id))
        QFile::remove(folder.filePath(name));
}

void RecoveryStore::remove(const QString& id) const {
    removeFiles(QDir(m_folder), id);
}

void RecoveryStore::removeAll() {
    if (m_lock)
        m_lock->unlock();
    QDir(m_folder).removeRecursively();
    m_usable = false;
}

std::optional<RecoveryStore::Entry> RecoveryStore::readEntry(const QString& folder,
                                                             const QString& id) {
    const QDir dir(folder);
    Entry entry;
    entry.folder = folder;
    entry.id = id;
    const QString index = QString::fromUtf8(contentsOf(dir.filePath(id + kIndexSuffix)));
    for (QStringView line : QStringView(index).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView key = line.left(equals);
        const QStringView value = line.mid(equals + 1);
        if (key == u"path")
            entry.originalPath = decoded(value);
        else if (key == u"tab")
            entry.tab = value.toInt();
        else if (key == u"changed")
            entry.changed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        else if (key == u"kind")
            entry.rtf = value != u"text";
        else if (key == u"generation")
            entry.generation = std::max(value.toInt(), 0);
    }
    const QString content = dir.filePath(contentName(id, entry.generation, entry.rtf));
    if (!QFile::exists(content))
        return std::nullopt;
    entry.content = contentsOf(content);
    entry.padText = QString::fromUtf8(contentsOf(dir.filePath(padName(id, entry.generation))));
    if (entry.generation > 0)
        entry.changes = contentsOf(dir.filePath(logName(id, entry.generation)));
    return entry;
}

QList<RecoveryStore::Entry> RecoveryStore::orphanedEntries() const {
    QList<Entry> entries;
    const QDir root(m_root);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = root.filePath(name);
        if (folder == m_folder)
            continue;
        // Taking the lock tells a folder of a copy still running from one
        // left by a crash; it is let go again at once.
        QLockFile lock(QDir(folder).filePath(kLockName));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        const QStringList indexes = QDir(folder).entryList({u"*"_s + kIndexSuffix}, QDir::Files);
        for (const QString& index : indexes) {
            if (std::optional<Entry> entry = readEntry(folder, index.chopped(kIndexSuffix.size())))
                entries.append(*entry);
        }
    }
    // Oldest change first; work changed in the same moment in tab order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::pair(a.changed, a.tab) < std::pair(b.changed, b.tab);
    });
    return entries;
}

void RecoveryStore::discard(const QList<Entry>& entries) {
    for (const Entry& entry : entries) {
        const QDir folder(entry.folder);
        removeFiles(folder, entry.id);
        // The folder goes with its last entry that could be offered; its
        // lock was the dead copy's.
        const QStringList left = folder.entryList({u"*"_s + kIndexSuffix}, QDir::Files);
        const bool anyWhole = std::any_of(left.begin(), left.end(), [&](const QString& index) {
            return readEntry(entry.folder, index.chopped(kIndexSuffix.size())).has_value();
        });
        if (!anyWhole)
            QDir(entry.folder).removeRecursively();
    }
}
