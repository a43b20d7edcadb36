#pragma once

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The zip container Word and OpenDocument files share. Reading is bounded:
// a package of more entries than any document needs, or whose parts unpack
// to more than the caps, is refused, so a zip bomb can neither fill memory
// nor keep the reader busy.
class OfficePackageReader {
public:
    static constexpr int kMaxEntries = 10000;
    static constexpr qint64 kMaxPartSize = 256ll * 1024 * 1024;
    static constexpr qint64 kMaxTotalSize = 512ll * 1024 * 1024;

    // bytes: the whole file. False, with *error set, when it is no zip
    // archive or holds too many entries.
    bool open(const QByteArray& bytes, QString* error);

    bool contains(const QString& name) const;
    QStringList names() const { return m_names; }
    // The unpacked part; nothing, with *error set, when it is missing,
    // damaged or larger than the caps allow.
    std::optional<QByteArray> read(const QString& name, QString* error);

private:
    QByteArray m_bytes;
    QStringList m_names;
    qint64 m_unpacked = 0;
};

// A package built part by part in memory; the first part written may be
// stored uncompressed, as OpenDocument wants its "mimetype".
class OfficePackageWriter {
public:
    struct Part {
        QString name;
        QByteArray content;
        bool stored = false;
    };
    static std::optional<QByteArray> write(const QList<Part>& parts, QString* error);
};

// Whether the XML declares a document type. Word and OpenDocument parts
// never do; one that does is refused before it is parsed, so neither
// entity expansion (an XML bomb) nor an external entity can reach the reader.
bool declaresDocumentType(const QByteArray& xml);
