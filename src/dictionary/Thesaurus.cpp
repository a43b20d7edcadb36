#include "dictionary/Thesaurus.h"

#include <mythes.hxx>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

// "en_US" for th_en_US_v2.idx and th_en_US.idx.
QString languageOf(const QString& indexName) {
    QString language = QFileInfo(indexName).completeBaseName().mid(3);
    if (language.endsWith(u"_v2"_s))
        language.chop(3);
    return language;
}

struct Found {
    QString index;
    QString data;
    QString language;
};

QList<Found> installed(const QStringList& folders) {
    QList<Found> found;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList indexes =
            dir.entryList({u"th_*.idx"_s}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& index : indexes) {
            const QString data = dir.filePath(QFileInfo(index).completeBaseName() + u".dat"_s);
            if (QFileInfo(data).isReadable())
                found.append({dir.filePath(index), data, languageOf(index)});
        }
    }
    return found;
}

QStringConverter::Encoding encodingOf(const QString& name) {
    return QStringConverter::encodingForName(name.toLatin1().constData())
        .value_or(QStringConverter::Latin1);
}

} // namespace

Thesaurus::Thesaurus(std::unique_ptr<MyThes> data, QString language)
    : m_data(std::move(data))
    , m_language(std::move(language)) {
    if (const char* encoding = m_data->get_th_encoding())
        m_encoding = QString::fromLatin1(encoding);
}

Thesaurus::~Thesaurus() = default;

std::unique_ptr<Thesaurus> Thesaurus::open(const QStringList& folders,
                                           const QStringList& languages) {
    const QList<Found> found = installed(folders);
    if (found.isEmpty())
        return nullptr;
    Found chosen = found.first();
    for (const QString& language : languages) {
        const auto match = std::find_if(found.begin(), found.end(), [&](const Found& entry) {
            return entry.language == language;
        });
        if (match != found.end()) {
            chosen = *match;
            break;
        }
    }
    auto data = std::make_unique<MyThes>(QFile::encodeName(chosen.index).constData(),
                                         QFile::encodeName(chosen.data).constData());
    // A thesaurus that could not be read has no encoding.
    if (data->get_th_encoding() == nullptr)
        return nullptr;
    return std::unique_ptr<Thesaurus>(new Thesaurus(std::move(data), chosen.language));
}

QList<Thesaurus::Meaning> Thesaurus::lookUp(const QString& word) const {
    const QString trimmed = word.trimmed();
    QList<Meaning> meanings = lookUpExactly(trimmed);
    if (meanings.isEmpty() && trimmed != trimmed.toLower())
        meanings = lookUpExactly(trimmed.toLower());
    return meanings;
}

QList<Thesaurus::Meaning> Thesaurus::lookUpExactly(const QString& word) const {
    if (word.isEmpty())
        return {};
    QStringEncoder encode(encodingOf(m_encoding));
    const QByteArray key = encode(word);
    if (encode.hasError())
        return {};
    mentry* entries = nullptr;
    const int count = m_data->Lookup(key.constData(), int(key.size()), &entries);
    QList<Meaning> meanings;
    QStringDecoder decode(encodingOf(m_encoding));
    for (int i = 0; i < count; ++i) {
        Meaning meaning{decode(entries[i].defn), {}};
        for (int j = 0; j < entries[i].count; ++j)
            meaning.synonyms.append(decode(entries[i].psyns[j]));
        meanings.append(meaning);
    }
    if (entries != nullptr)
        m_data->CleanUpAfterLookup(&entries, count);
    return meanings;
}

QString Thesaurus::plainWord(const QString& synonym) {
    static const QRegularExpression annotation(u"\\s*\\([^()]*\\)\\s*$"_s);
    return QString(synonym).remove(annotation).trimmed();
}
