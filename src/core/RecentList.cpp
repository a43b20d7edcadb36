#include "core/RecentList.h"

#include "core/SettingsStore.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString itemName(int position) {
    return u"Item_%1"_s.arg(position);
}

} // namespace

RecentList::RecentList(int capacity)
    : m_capacity(std::max(1, capacity)) {}

void RecentList::add(const QString& path) {
    if (path.isEmpty())
        return;
    m_items.removeIf(
        [&path](const QString& item) { return item.compare(path, Qt::CaseInsensitive) == 0; });
    m_items.prepend(path);
    while (m_items.size() > m_capacity)
        m_items.removeLast();
}

void RecentList::clear() {
    m_items.clear();
}

void RecentList::replaceAll(const QStringList& paths) {
    m_items.clear();
    // Added bottom first, so each path ends where the writer put it.
    for (auto path = paths.crbegin(); path != paths.crend(); ++path)
        add(*path);
}

void RecentList::read(const SettingsStore& settings, const QString& section) {
    for (int position = m_capacity - 1; position >= 0; --position)
        add(settings.readString(section, itemName(position)));
}

void RecentList::write(SettingsStore& settings, const QString& section) const {
    settings.eraseSection(section);
    for (int position = 0; position < m_items.size(); ++position)
        settings.writeString(section, itemName(position), m_items.at(position));
}
