#pragma once

#include <QCollator>
#include <QObject>
#include <QStringList>

// The writer's AutoWords: names, places and long terms, in alphabetical
// order (capitals and small letters alike, as a list box sorts), and whether
// typing proposes them. An item may hold several words.
//
// The list tells its views each change by index, so a list of thousands of
// names is never rebuilt for one added word.
class AutoWordList : public QObject {
    Q_OBJECT

public:
    explicit AutoWordList(QObject* parent = nullptr);

    const QStringList& items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    // Replaces the whole list, sorting it.
    void setItems(QStringList items);
    // Puts item in its alphabetical place and returns that place.
    int add(const QString& item);
    // The first item equal to text, with case; -1 when there is none.
    int indexOf(const QString& text) const;
    void removeAt(int index);
    void clear();

    // The completion of a typed word: the first item, in list order, that
    // begins with it, compared with case. An item equal to the word does not
    // count, so "Rose" typed goes on to propose "Rosencrantz".
    QString completionFor(const QString& typed) const;

    // Whether typing proposes completions; the commands work either way.
    bool completionEnabled() const { return m_completionEnabled; }
    void setCompletionEnabled(bool enabled);

Q_SIGNALS:
    void inserted(int index);
    void removed(int index);
    void reset();
    void completionEnabledChanged(bool enabled);

private:
    bool lessThan(const QString& a, const QString& b) const;

    QStringList m_items;
    QCollator m_collator;
    bool m_completionEnabled = true;
};
