#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>

// Writes a thesaurus in MyThes's format into folder as th_<language>_v2.idx
// and .dat: for each word, its meaning lines ("(adj)|glad|willing").
inline bool WriteThesaurus(const QString& folder, const QString& language,
                           const QMap<QByteArray, QList<QByteArray>>& entries) {
    QByteArray data = "UTF-8\n";
    QByteArray index = "UTF-8\n" + QByteArray::number(entries.size()) + '\n';
    // The index is searched by halves, so it is kept in byte order, as the
    // map is.
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        index += entry.key() + '|' + QByteArray::number(data.size()) + '\n';
        data += entry.key() + '|' + QByteArray::number(entry.value().size()) + '\n';
        for (const QByteArray& meaning : entry.value())
            data += meaning + '\n';
    }
    QDir().mkpath(folder);
    const QString base = QDir(folder).filePath(u"th_"_qs + language + u"_v2"_qs);
    QFile indexFile(base + u".idx"_qs);
    QFile dataFile(base + u".dat"_qs);
    return indexFile.open(QIODevice::WriteOnly) && indexFile.write(index) == index.size() &&
           dataFile.open(QIODevice::WriteOnly) && dataFile.write(data) == data.size();
}

// The few words the tests look up.
inline QMap<QByteArray, QList<QByteArray>> SmallEntries() {
    return {
        {"happy",
         {"(adj)|blessed (similar term)|glad (related term)|unhappy (antonym)",
          "(adj)|felicitous|fortunate (similar term)", "(adj)|glad|willing (similar term)"}},
        {"very happy", {"(adj)|elated|euphoric"}},
        {"café", {"(noun)|coffee shop|coffeehouse|cafe"}},
        {"The Hague", {"(noun)|Den Haag|city (generic term)"}},
    };
}
