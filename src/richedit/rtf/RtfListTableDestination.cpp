/*
 * Builds list definitions and puts each into the caller's map under its \listid. \list and
 * \leveltext note the group depth they stand at, and closing a group to below that depth finishes
 * the level text or stores the list. Words about a level change the one appended last, so
 * \listlevel has to come before them.
 */
#include "richedit/rtf/RtfListTableDestination.h"

using TextFormat::Numbering;

namespace {

// Level texts and lists beyond these are not real documents; ignoring the
// excess keeps memory bounded.
constexpr qsizetype kMaxLevelText = 64;

Numbering numberingForNfc(int nfc) {
    switch (nfc) {
    case 1:
        return Numbering::UpperRoman;
    case 2:
        return Numbering::LowerRoman;
    case 3:
        return Numbering::UpperLetter;
    case 4:
        return Numbering::LowerLetter;
    case 23:
        return Numbering::Bullet;
    case 255:
        return Numbering::None;
    default:
        return Numbering::Arabic; // decimal, ordinal, leading zero and the rest
    }
}

} // namespace

RtfListTableDestination::RtfListTableDestination(QHash<int, RtfListDefinition>& lists)
    : m_lists(lists) {}

void RtfListTableDestination::begin() {
    m_list = {};
    m_listId = 0;
    m_depth = 0;
    m_listDepth = -1;
    m_levelTextDepth = -1;
    m_levelText.clear();
}

void RtfListTableDestination::text(QStringView text) {
    // The size is checked before appending and each piece is cut to 64, so the buffer holds at
    // most 63 + 64 = 127 characters.
    if (m_levelTextDepth >= 0 && m_levelText.size() < kMaxLevelText)
        m_levelText.append(text.left(kMaxLevelText));
}

bool RtfListTableDestination::controlWord(const RtfToken& word) {
    if (word.name == "list") {
        m_list = {};
        m_listId = 0;
        m_listDepth = m_depth;
    } else if (word.name == "listlevel") {
        if (m_list.levels.size() < kMaxListLevels)
            m_list.levels.append(RtfListDefinition::Level{});
    } else if (word.name == "levelnfc" || word.name == "levelnfcn") {
        if (RtfListDefinition::Level* level = currentLevel())
            level->numbering = numberingForNfc(word.param);
    } else if (word.name == "levelstartat") {
        if (RtfListDefinition::Level* level = currentLevel())
            level->start = word.param;
    } else if (word.name == "levelpicture") {
        // Negative values become 0, because -1 is the mark for a level without a picture bullet.
        if (RtfListDefinition::Level* level = currentLevel())
            level->picture = std::max(0, word.param);
    } else if (word.name == "leveltext") {
        m_levelText.clear();
        m_levelTextDepth = m_depth;
    } else if (word.name == "listid") {
        m_listId = word.param;
    } else {
        return false;
    }
    return true;
}

void RtfListTableDestination::nestedGroupOpened() {
    ++m_depth;
}

void RtfListTableDestination::nestedGroupClosed() {
    --m_depth;
    // With \leveltext at depth 3, the brace that brings the depth to 2 ends it. The idle value -1
    // cannot match while the braces balance.
    if (m_depth < m_levelTextDepth) {
        finishLevelText();
        m_levelTextDepth = -1;
    }
    if (m_depth < m_listDepth) {
        // Stored only when the group closes, so \listid may come after the levels it belongs to. A
        // repeated id replaces the earlier list.
        m_lists.insert(m_listId, m_list);
        m_listDepth = -1;
    }
}

RtfListDefinition::Level* RtfListTableDestination::currentLevel() {
    return m_list.levels.isEmpty() ? nullptr : &m_list.levels.last();
}

void RtfListTableDestination::finishLevelText() {
    // "\'02\'00.;": a length, then the text with level placeholders (the
    // characters 0 to 8) where the numbers go.
    RtfListDefinition::Level* level = currentLevel();
    if (!level || m_levelText.isEmpty())
        return;
    // The first character is the length, and cutting by it drops the closing semicolon. For
    // "\'03(\'00);" the body is "(", placeholder 0, ")", which gives the style Parens.
    const QStringView body = QStringView(m_levelText).mid(1, m_levelText.at(0).unicode());
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i).unicode() < 9) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Only the text before the first and after the last placeholder counts, so separators inside
    // "1.1" play no part. Without a placeholder, as in a bullet, the style stays as it was.
    if (first >= 0)
        level->style = numberingStyleFor(body.left(first), body.mid(last + 1));
}
