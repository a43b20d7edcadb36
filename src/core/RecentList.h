#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// An ordered list of document paths, newest first, holding at most a fixed
// number of entries: the recent files and the favourites. Paths compare
// without regard to letter case, so a file reached under another spelling
// moves its entry to the top instead of filling the list with copies.
class RecentList {
public:
    static constexpr int DefaultCapacity = 20;

    explicit RecentList(int capacity = DefaultCapacity);

    // Puts path at the top, in the spelling given; the oldest entries beyond
    // the capacity drop off the bottom. An empty path is ignored.
    void add(const QString& path);
    void clear();
    // Takes paths as the whole list, top first, as the writer last arranged
    // them: empty paths and a second spelling of a path already listed are
    // left out, and only the first capacity entries are kept.
    void replaceAll(const QStringList& paths);
    const QStringList& items() const { return m_items; }
    int capacity() const { return m_capacity; }

    // The list lives in a section of the store as "Item_0" (the top entry)
    // to "Item_<capacity - 1>". Reading adds what it finds to this list, the
    // top entry last so it ends on top; writing empties the section first so
    // no entry of a longer earlier list survives.
    void read(const SettingsStore& settings, const QString& section);
    void write(SettingsStore& settings, const QString& section) const;

private:
    int m_capacity;
    QStringList m_items;
};
