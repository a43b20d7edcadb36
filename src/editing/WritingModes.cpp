#include "editing/WritingModes.h"

#include "richedit/ParaAttributes.h"

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

struct ModeEntry {
    char16_t letter;
    const char16_t* caption;
};

// In the order of the Mode menu.
constexpr ModeEntry kModes[] = {
    {u'N', u"Normal Mode"},
    {u'S', u"Screenplay Mode"},
    {u'P', u"Stage / Radio Play Mode"},
    {u'O', u"Prose Mode"},
};

int indexOf(QChar letter) {
    for (int i = 0; i < 4; ++i) {
        if (kModes[i].letter == letter.unicode())
            return i;
    }
    return -1;
}

struct IndentEntry {
    int twips;
    char16_t element;
};

// The element indents: first-line indents in Screenplay mode, hanging indents
// in Stage/Radio Play mode.
constexpr IndentEntry kScreenplayIndents[] = {
    {0, u'N'}, {3220, u'C'}, {2300, u'P'}, {1420, u'D'}, {7020, u'T'}};
constexpr IndentEntry kPlayIndents[] = {{0, u'N'}, {1020, u'D'}};

template <std::size_t N>
void recognize(const IndentEntry (&table)[N], int twips, QChar& element) {
    for (const IndentEntry& entry : table) {
        if (entry.twips == twips) {
            element = entry.element;
            return;
        }
    }
}

} // namespace

WritingModes::WritingModes(QObject* parent)
    : QObject(parent)
    , m_captionMode(captionFor(u'N')) {}

QString WritingModes::captionFor(QChar letter) {
    const int index = indexOf(letter);
    return index < 0 ? QString() : QString::fromUtf16(kModes[index].caption);
}

void WritingModes::setModeActions(QAction* normal, QAction* screenplay, QAction* play,
                                  QAction* prose) {
    m_actions[0] = normal;
    m_actions[1] = screenplay;
    m_actions[2] = play;
    m_actions[3] = prose;
}

void WritingModes::miNormalClick() {
    runModeCommand(u'N');
}

void WritingModes::miScreenClick() {
    runModeCommand(u'S');
}

void WritingModes::miPlayClick() {
    runModeCommand(u'P');
}

void WritingModes::miProseClick() {
    runModeCommand(u'O');
}

void WritingModes::restoreMode(QChar letter) {
    if (indexOf(letter) >= 0)
        runModeCommand(letter);
    else
        m_modeLetter = letter;
}

void WritingModes::runModeCommand(QChar letter) {
    const int index = indexOf(letter);
    m_modeLetter = letter;
    m_elementLetter = u'N';
    if (QAction* action = m_actions[index])
        action->setChecked(true);
    m_captionMode = captionFor(letter);
    Q_EMIT captionModeChanged(m_captionMode);
}

void WritingModes::recognizeElement(const ParaAttributes& paragraph) {
    if (m_modeLetter == u'S')
        recognize(kScreenplayIndents, paragraph.firstIndent, m_elementLetter);
    else if (m_modeLetter == u'P')
        recognize(kPlayIndents, paragraph.offset, m_elementLetter);
}
