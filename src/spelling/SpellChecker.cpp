#include "spelling/SpellChecker.h"

#include "core/AtomicFile.h"
#include "core/AutoWordList.h"
#include "core/SettingsStore.h"
#include "core/WordChars.h"

#include <hunspell.hxx>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"Spell"_s;
const QString kDictionariesValue = u"Dictionaries"_s;
const QString kDefaultDictionary = u"en_US"_s;

struct OptionName {
    SpellChecker::Option option;
    const char16_t* name;
};
constexpr OptionName kOptionNames[] = {
    {SpellChecker::IgnoreUpcase, u"soUpcase"},     {SpellChecker::IgnoreNumbers, u"soNumbers"},
    {SpellChecker::IgnoreInternet, u"soInternet"}, {SpellChecker::ReportRepeated, u"soRepeated"},
    {SpellChecker::ReportDualCaps, u"soDUalCaps"},
};

QString folded(QStringView word) {
    QString key = word.toString().toCaseFolded();
    key.replace(u'\u2019', u'\'');
    return key;
}

bool isApostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019';
}

// The spans of web and e-mail addresses in a paragraph, which are not words.
QList<std::pair<int, int>> addressSpans(QStringView text) {
    static const QRegularExpression address(
        u"(?:[a-z][a-z0-9+.-]*://|www\\.)\\S+|[^\\s@]+@[^\\s@]+\\.[^\\s@]+"_s,
        QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<int, int>> spans;
    // Most paragraphs hold no address at all; they cost no search.
    if (!text.contains(u'@') && !text.contains(u"://") &&
        !text.contains(u"www.", Qt::CaseInsensitive))
        return spans;
    for (auto it = address.globalMatch(text.toString()); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spans.append({int(match.capturedStart()), int(match.capturedEnd())});
    }
    return spans;
}

bool hasDigit(QStringView word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

bool hasLetter(QStringView word) {
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

bool isAllCaps(QStringView word) {
    return hasLetter(word) &&
           std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
}

// "THe": two capitals, then small letters.
QString sortedLetters(const QString& word) {
    QString letters = word.toLower();
    std::sort(letters.begin(), letters.end());
    return letters;
}

bool isDualCaps(QStringView word) {
    return word.size() >= 3 && word[0].isUpper() && word[1].isUpper() &&
           std::any_of(word.begin() + 2, word.end(), [](QChar c) { return c.isLower(); });
}

QString safeFileName(QString name) {
    name.replace(QRegularExpression(u"[/\\\\:*?\"<>|]"_s), u"_"_s);
    return name.isEmpty() ? u"user"_s : name;
}

QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// One Hunspell dictionary and the encoding its files are in.
struct SpellChecker::Dictionary {
    Dictionary(const QString& aff, const QString& dic)
        : hunspell(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData()) {
        const QString name = QString::fromStdString(hunspell.get_dict_encoding());
        utf8 = name.compare(u"UTF-8"_s, Qt::CaseInsensitive) == 0;
        latin1 = name.startsWith(u"ISO8859-1"_s, Qt::CaseInsensitive);
    }

    std::string encoded(const QString& word) const {
        if (!utf8 && latin1)
            return word.toLatin1().toStdString();
        return word.toUtf8().toStdString();
    }
    QString decoded(const std::string& bytes) const {
        if (!utf8 && latin1)
            return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    // A word the encoding cannot hold is not in the dictionary.
    bool canEncode(const QString& word) const {
        return utf8 || !latin1 ||
               std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 256; });
    }

    Hunspell hunspell;
    bool utf8 = true;
    bool latin1 = false;
};

SpellChecker::SpellChecker(Folders folders, const AutoWordList* autoWords, QObject* parent)
    : QObject(parent)
    , m_folders(std::move(folders))
    , m_autoWords(autoWords) {
    m_folders.userName = safeFileName(m_folders.userName);
    if (m_autoWords) {
        const auto stale = [this] { m_autoWordsStale = true; };
        connect(m_autoWords, &AutoWordList::inserted, this, stale);
        connect(m_autoWords, &AutoWordList::removed, this, stale);
        connect(m_autoWords, &AutoWordList::reset, this, stale);
    }
    readConfiguration();
    readWordLists();
}

SpellChecker::~SpellChecker() = default;

QString SpellChecker::configurationPath() const {
    return QDir(m_folders.config).filePath(u"Spell.cfg"_s);
}

QString SpellChecker::customDictionaryPath() const {
    return QDir(m_folders.config).filePath(m_folders.userName + u".adu"_s);
}

QString SpellChecker::learnedPath() const {
    return QDir(m_folders.config).filePath(m_folders.userName + u"_sp.adl"_s);
}

QStringList SpellChecker::installedDictionaries() const {
    QStringList codes;
    for (const QString& folder : m_folders.dictionaries) {
        const QDir dir(folder);
        for (const QString& aff : dir.entryList({u"*.aff"_s}, QDir::Files)) {
            const QString code = aff.chopped(4);
            if (dir.exists(code + u".dic"_s) && !codes.contains(code))
                codes << code;
        }
    }
    codes.sort();
    return codes;
}

QString SpellChecker::languageName(const QString& code) {
    const QLocale locale(code);
    if (locale.language() == QLocale::C)
        return code;
    QString name = QLocale::languageToString(locale.language());
    if (code.contains(u'_') || code.contains(u'-'))
        name += u" ("_s + QLocale::territoryToString(locale.territory()) + u')';
    return name;
}

void SpellChecker::setActiveDictionaries(const QStringList& codes) {
    m_dictionaries.clear();
    m_dictionariesRead = false;
    m_dictionaryFiles.clear();
    m_active.clear();
    for (const QString& code : codes) {
        for (const QString& folder : m_folders.dictionaries) {
            const QDir dir(folder);
            if (!dir.exists(code + u".aff"_s) || !dir.exists(code + u".dic"_s))
                continue;
            m_dictionaryFiles.append(
                {dir.filePath(code + u".aff"_s), dir.filePath(code + u".dic"_s)});
            m_active << code;
            break;
        }
    }
}

const std::vector<std::unique_ptr<SpellChecker::Dictionary>>& SpellChecker::dictionaries() const {
    if (m_dictionariesRead)
        return m_dictionaries;
    m_dictionariesRead = true;
    for (const auto& [aff, dic] : m_dictionaryFiles)
        m_dictionaries.push_back(std::make_unique<Dictionary>(aff, dic));
    // The writer's words count in every language.
    for (const QString& word : std::as_const(m_added)) {
        for (const auto& dictionary : m_dictionaries)
            dictionary->hunspell.add(dictionary->encoded(word));
    }
    return m_dictionaries;
}

void SpellChecker::readConfiguration() {
    const SettingsStore config(configurationPath(), true);
    Options options;
    for (const OptionName& entry : kOptionNames) {
        const QString name = QString::fromUtf16(entry.name);
        if (config.readBool(kSection, name, kDefaultOptions.testFlag(entry.option)))
            options |= entry.option;
    }
    m_options = options;
    const QString chosen = config.readString(kSection, kDictionariesValue, kDefaultDictionary);
    setActiveDictionaries(chosen.split(u' ', Qt::SkipEmptyParts));
}

QString SpellChecker::optionName(Option option) {
    for (const OptionName& entry : kOptionNames) {
        if (entry.option == option)
            return QString::fromUtf16(entry.name);
    }
    return {};
}

bool SpellChecker::saveConfiguration() const {
    SettingsStore config(configurationPath());
    for (const OptionName& entry : kOptionNames)
        config.writeBool(kSection, QString::fromUtf16(entry.name),
                         m_options.testFlag(entry.option));
    config.writeString(kSection, kDictionariesValue, m_active.join(u' '));
    return QDir().mkpath(m_folders.config) && config.save();
}

void SpellChecker::readWordLists() {
    for (const QString& line : readLines(customDictionaryPath())) {
        const QString word = line.trimmed();
        if (!word.isEmpty())
            m_added.insert(folded(word));
    }
    for (const QString& line : readLines(learnedPath())) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab > 0)
            m_learned.insert(folded(line.first(tab)), line.sliced(tab + 1).trimmed());
    }
}

const QSet<QString>& SpellChecker::autoWordSet() const {
    if (m_autoWordsStale && m_autoWords) {
        m_autoWordSet.clear();
        // An AutoWord may be a whole name: each of its words counts.
        for (const QString& item : m_autoWords->items()) {
            qsizetype start = -1;
            for (qsizetype i = 0; i <= item.size(); ++i) {
                const bool word = i < item.size() && IsWordChar(item.at(i));
                if (word && start < 0)
                    start = i;
                else if (!word && start >= 0) {
                    m_autoWordSet.insert(folded(QStringView(item).sliced(start, i - start)));
                    start = -1;
                }
            }
        }
        m_autoWordsStale = false;
    }
    return m_autoWordSet;
}

bool SpellChecker::inDictionaries(const QString& word) const {
    QString plain = word;
    plain.replace(u'\u2019', u'\'');
    const auto& active = dictionaries();
    return std::any_of(active.begin(), active.end(), [&](const auto& dictionary) {
        return dictionary->canEncode(plain) &&
               dictionary->hunspell.spell(dictionary->encoded(plain));
    });
}

bool SpellChecker::isCorrect(QStringView word) const {
    if (word.isEmpty() || !hasLetter(word))
        return true;
    if (m_options.testFlag(IgnoreUpcase) && isAllCaps(word))
        return true;
    if (m_options.testFlag(IgnoreNumbers) && hasDigit(word))
        return true;
    const QString key = folded(word);
    if (m_added.contains(key) || m_ignored.contains(key) || autoWordSet().contains(key))
        return true;
    // Without a dictionary nothing can be called misspelled.
    return m_dictionaryFiles.empty() || inDictionaries(word.toString());
}

QList<SpellChecker::Issue> SpellChecker::check(QStringView text) const {
    QList<Issue> issues;
    const QList<std::pair<int, int>> addresses =
        m_options.testFlag(IgnoreInternet) ? addressSpans(text) : QList<std::pair<int, int>>();
    QStringView previous;
    int previousEnd = -1;
    int i = 0;
    const int size = int(text.size());
    while (i < size) {
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        int start = i;
        while (i < size && IsWordChar(text[i]))
            ++i;
        int end = i;
        // Quotation marks around a word are not part of it.
        while (start < end && isApostrophe(text[start]))
            ++start;
        while (end > start && isApostrophe(text[end - 1]))
            --end;
        if (start == end)
            continue;
        const bool inAddress =
            std::any_of(addresses.begin(), addresses.end(), [&](const auto& span) {
                return start >= span.first && start < span.second;
            });
        if (inAddress)
            continue;
        const QStringView word = text.sliced(start, end - start);
        const bool onlySpaceBetween =
            previousEnd >= 0 && text.sliced(previousEnd, start - previousEnd).trimmed().isEmpty();
        if (m_options.testFlag(ReportRepeated) && onlySpaceBetween && hasLetter(word) &&
            word.compare(previous, Qt::CaseInsensitive) == 0)
            issues.append({start, end - start, Issue::Kind::Repeated});
        else if (m_options.testFlag(ReportDualCaps) && isDualCaps(word))
            issues.append({start, end - start, Issue::Kind::DualCaps});
        else if (!isCorrect(word))
            issues.append({start, end - start, Issue::Kind::Misspelled});
        previous = word;
        previousEnd = end;
    }
    return issues;
}

QStringList SpellChecker::suggestions(const QString& word) const {
    QStringList found;
    if (const auto learned = m_learned.constFind(folded(word)); learned != m_learned.cend())
        found << *learned;
    const qsizetype fromDictionaries = found.size();
    QString plain = word;
    plain.replace(u'\u2019', u'\'');
    for (const auto& dictionary : dictionaries()) {
        if (!dictionary->canEncode(plain))
            continue;
        for (const std::string& suggestion :
             dictionary->hunspell.suggest(dictionary->encoded(plain))) {
            const QString text = dictionary->decoded(suggestion);
            if (!found.contains(text))
                found << text;
        }
    }
    // Two letters typed the wrong way round ("Teh") are the commonest slip:
    // the suggestions made of the word's own letters come first.
    const QString letters = sortedLetters(word);
    std::stable_partition(
        found.begin() + fromDictionaries, found.end(),
        [&](const QString& suggestion) { return sortedLetters(suggestion) == letters; });
    return found;
}

bool SpellChecker::addWord(const QString& word) {
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return false;
    m_added.insert(folded(trimmed));
    // Dictionaries not read yet take the word as they are read.
    for (const auto& dictionary : m_dictionaries)
        dictionary->hunspell.add(dictionary->encoded(trimmed));
    Q_EMIT wordsChanged();
    QDir().mkpath(m_folders.config);
    QFile file(customDictionaryPath());
    if (!file.open(QIODevice::Append))
        return false;
    const QByteArray line = trimmed.toUtf8() + '\n';
    return file.write(line) == line.size() && file.flush();
}

void SpellChecker::ignoreAll(const QString& word) {
    m_ignored.insert(folded(word));
    Q_EMIT wordsChanged();
}

void SpellChecker::ignorePlace(const QTextCursor& place) {
    // Places in documents closed since are of no use any more.
    m_ignoredPlaces.removeIf([](const QTextCursor& kept) { return kept.isNull(); });
    m_ignoredPlaces.append(place);
    Q_EMIT wordsChanged();
}

bool SpellChecker::ignoredAt(const QTextBlock& block, int start, int length) const {
    const int from = block.position() + start;
    return std::any_of(
        m_ignoredPlaces.begin(), m_ignoredPlaces.end(), [&](const QTextCursor& place) {
            return place.document() == block.document() && place.selectionStart() == from &&
                   place.selectionEnd() == from + length;
        });
}

void SpellChecker::learn(const QString& word, const QString& replacement) {
    if (word.isEmpty() || replacement.isEmpty() || word == replacement)
        return;
    m_learned.insert(folded(word), replacement);
    QByteArray content;
    for (auto it = m_learned.cbegin(); it != m_learned.cend(); ++it)
        content += it.key().toUtf8() + '\t' + it.value().toUtf8() + '\n';
    QDir().mkpath(m_folders.config);
    AtomicFile::write(learnedPath(), content);
}
