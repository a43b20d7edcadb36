#include "core/AutoWordList.h"

#include <algorithm>

namespace {

// The writer's language orders the list; without one (the C locale of a
// bare session) English does, so "Émile" still stands beside "Eve".
QLocale collationLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

// The apostrophe typed straight or curly, as the writer's quote option or
// another program left it: either stands for the other.
QChar apostropheFolded(QChar c) {
    return c == u'\u2019' || c == u'\u02BC' ? QChar(u'\'') : c;
}

bool beginsWith(const QString& item, const QString& typed) {
    if (item.size() < typed.size())
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (apostropheFolded(item.at(i)) != apostropheFolded(typed.at(i)))
            return false;
    }
    return true;
}

} // namespace

AutoWordList::AutoWordList(QObject* parent)
    : QObject(parent)
    , m_collator(collationLocale()) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
}

// Alphabetical without regard to case; items the collation cannot tell
// apart keep a fixed order by their characters.
bool AutoWordList::lessThan(const QString& a, const QString& b) const {
    const int order = m_collator.compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

void AutoWordList::setItems(QStringList items) {
    std::stable_sort(items.begin(), items.end(),
                     [this](const QString& a, const QString& b) { return lessThan(a, b); });
    m_items = std::move(items);
    Q_EMIT reset();
}

int AutoWordList::add(const QString& item) {
    const auto place =
        std::upper_bound(m_items.begin(), m_items.end(), item,
                         [this](const QString& a, const QString& b) { return lessThan(a, b); });
    const int index = int(place - m_items.begin());
    m_items.insert(index, item);
    Q_EMIT inserted(index);
    return index;
}

int AutoWordList::indexOf(const QString& text) const {
    return int(m_items.indexOf(text));
}

void AutoWordList::removeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    Q_EMIT removed(index);
}

void AutoWordList::clear() {
    m_items.clear();
    Q_EMIT reset();
}

QString AutoWordList::completionFor(const QString& typed) const {
    if (typed.isEmpty())
        return {};
    for (const QString& item : m_items) {
        if (item.size() > typed.size() && beginsWith(item, typed))
            return item;
    }
    return {};
}

void AutoWordList::setCompletionEnabled(bool enabled) {
    if (m_completionEnabled == enabled)
        return;
    m_completionEnabled = enabled;
    Q_EMIT completionEnabledChanged(enabled);
}
