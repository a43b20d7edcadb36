#pragma once

#include <memory>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTextCursor>

class AutoWordList;
class Hunspell;

// The spelling checker: the installed Hunspell dictionaries that are chosen
// (American English until the writer picks others, any number together), the
// words the writer adds, the words ignored for this run, and the writer's
// AutoWords, which are never reported: they are the names and terms a writer
// invents.
//
// Its configuration lives beside the user's settings: "Spell.cfg" holds the
// options and the chosen dictionaries, "<user>.adu" the added words (one a
// line, UTF-8) and "<user>_sp.adl" the replacements the writer chose, which
// come first among the suggestions next time.
class SpellChecker : public QObject {
    Q_OBJECT

public:
    enum Option {
        IgnoreUpcase = 0x01,   // words in capitals are not checked
        IgnoreNumbers = 0x02,  // nor words with digits
        IgnoreInternet = 0x04, // nor web and e-mail addresses
        ReportRepeated = 0x08, // a word twice in a row is reported
        ReportDualCaps = 0x10, // "THe" is reported
    };
    Q_DECLARE_FLAGS(Options, Option)
    static constexpr Options kDefaultOptions = Options(IgnoreInternet | ReportRepeated);

    struct Issue {
        enum class Kind { Misspelled, Repeated, DualCaps };
        int start = 0;
        int length = 0;
        Kind kind = Kind::Misspelled;
        bool operator==(const Issue&) const = default;
    };

    struct Folders {
        QStringList dictionaries; // searched in order for <code>.aff and .dic
        QString config;           // Spell.cfg and the writer's word lists
        QString userName;
    };

    SpellChecker(Folders folders, const AutoWordList* autoWords, QObject* parent = nullptr);
    ~SpellChecker() override;

    // The language codes of the dictionaries found ("en_US", "de_DE"...).
    QStringList installedDictionaries() const;
    // "English (United States)" for "en_US".
    static QString languageName(const QString& code);
    QStringList activeDictionaries() const { return m_active; }
    // Takes the chosen ones that are installed; the others are dropped.
    // A dictionary is read from its files when a word is first checked, not
    // before: a start with live spelling off never waits for one.
    void setActiveDictionaries(const QStringList& codes);
    bool hasDictionary() const { return !m_dictionaryFiles.empty(); }
    // Whether the active dictionaries have been read from their files yet.
    bool dictionariesLoaded() const { return m_dictionariesRead; }

    // The option's name in Spell.cfg and on its box: "soUpcase"...
    static QString optionName(Option option);
    Options options() const { return m_options; }
    void setOptions(Options options) { m_options = options; }
    // Writes Spell.cfg; false when it could not be written.
    bool saveConfiguration() const;

    // The words of a paragraph's text that are reported, in order.
    QList<Issue> check(QStringView text) const;
    bool isCorrect(QStringView word) const;
    // The writer's own replacement for the word first, then the
    // dictionaries'.
    QStringList suggestions(const QString& word) const;

    // Into the writer's dictionary, kept across runs; false when it could
    // not be written.
    bool addWord(const QString& word);
    // Not reported again in this run.
    void ignoreAll(const QString& word);
    // The word at place (a selection in a document) is not reported there
    // again, by a Spellcheck run or the live underlines alike; the place
    // moves with editing around it.
    void ignorePlace(const QTextCursor& place);
    bool ignoredAt(const QTextBlock& block, int start, int length) const;
    // The writer chose replacement for word: offered first next time.
    void learn(const QString& word, const QString& replacement);

    QString customDictionaryPath() const;
    // The writer's own folder for more dictionaries.
    QString userDictionaryFolder() const {
        return m_folders.dictionaries.value(m_folders.dictionaries.size() - 1);
    }
    QString learnedPath() const;
    QString configurationPath() const;

Q_SIGNALS:
    // A word was added or ignored: what is marked may have changed.
    void wordsChanged();

private:
    struct Dictionary;

    void readConfiguration();
    void readWordLists();
    const QSet<QString>& autoWordSet() const;
    bool inDictionaries(const QString& word) const;
    // The active dictionaries, read from their files the first time.
    const std::vector<std::unique_ptr<Dictionary>>& dictionaries() const;

    Folders m_folders;
    const AutoWordList* m_autoWords;
    Options m_options = kDefaultOptions;
    QStringList m_active;
    // The .aff and .dic files of each active dictionary.
    QList<std::pair<QString, QString>> m_dictionaryFiles;
    mutable std::vector<std::unique_ptr<Dictionary>> m_dictionaries;
    mutable bool m_dictionariesRead = false;
    QSet<QString> m_added;
    QSet<QString> m_ignored;
    QList<QTextCursor> m_ignoredPlaces;
    QHash<QString, QString> m_learned;
    mutable QSet<QString> m_autoWordSet;
    mutable bool m_autoWordsStale = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SpellChecker::Options)
