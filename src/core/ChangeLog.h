#pragma once

#include <memory>
#include <QByteArray>
#include <QList>
#include <QString>

// The changes made to a document since its last snapshot in the recovery
// journal, one record per change, appended to a file as each change
// happens. Each record is handed to the kernel with one write, so a killed
// process loses nothing it has handled; sync() puts them on the disk
// itself, which the journal does at most once a second.
//
// A record: 'R', the payload's length and a checksum of it (each four bytes,
// little-endian), then the payload. A record cut off by a crash or a power
// cut, or one the disk gave back damaged, ends the log when it is read.
namespace ChangeLog {

struct Change {
    // What the change was made in: the document or its Pad.
    enum class Target : char { Document = 'D', Pad = 'P' };
    Target target = Target::Document;
    int position = 0;
    int removed = 0;
    // How many characters stand in their place now.
    int added = 0;
    // What now stands in the removed characters' place: an RTF fragment for
    // an RTF document, UTF-8 text otherwise.
    QByteArray inserted;

    bool operator==(const Change&) const = default;
};

QByteArray encode(const Change& change);
// The whole records of bytes, up to the first one cut off or damaged.
QList<Change> decode(const QByteArray& bytes);

// A log file open for appending. Writes go straight to the kernel, never
// through a buffer of this process.
class File {
public:
    // Opens (creating it when missing) path for appending; isOpen() says
    // whether that worked.
    explicit File(const QString& path);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }
    // False, with the system's reason, when the record could not be written
    // whole.
    bool append(const QByteArray& record, QString* error = nullptr);
    // Waits until what was appended is on the disk.
    bool sync();

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace ChangeLog
