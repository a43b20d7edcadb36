#pragma once

#include <memory>
#include <QList>
#include <QString>
#include <QStringList>

class MyThes;

// A thesaurus in MyThes's format (th_<language>[_v2].idx with its .dat), as
// the system's mythes packages install them: for a word, its meanings, each
// with a short definition and its synonyms.
class Thesaurus {
public:
    struct Meaning {
        QString definition;   // "(adj) glad"
        QStringList synonyms; // "glad", "willing (similar term)"...
    };

    ~Thesaurus();
    Thesaurus(const Thesaurus&) = delete;
    Thesaurus& operator=(const Thesaurus&) = delete;

    // The thesaurus in folders (searched in order) for the first of
    // languages that has one, otherwise any there is; null when none is
    // installed or it cannot be read.
    static std::unique_ptr<Thesaurus> open(const QStringList& folders,
                                           const QStringList& languages);

    QString language() const { return m_language; }
    // The meanings of word as written, else of its lower case; none when the
    // thesaurus does not know it.
    QList<Meaning> lookUp(const QString& word) const;

    // "glad" for "glad (similar term)": the word a synonym entry puts into
    // the text.
    static QString plainWord(const QString& synonym);

private:
    Thesaurus(std::unique_ptr<MyThes> data, QString language);
    QList<Meaning> lookUpExactly(const QString& word) const;

    std::unique_ptr<MyThes> m_data;
    QString m_language;
    QString m_encoding;
};
