/*
 * Gathers what a \pn group says about a list marker and turns it into one ListItem. Words and text
 * only set fields after begin; finished weighs them together and hands the item to the callback,
 * so \pnstart may come before or after \pnlvlbody.
 */
#include "richedit/rtf/RtfPnDestination.h"

#include "richedit/rtf/RtfListDefinition.h"

#include <utility>

using TextFormat::Numbering;

namespace {

// Once a side holds this many characters it takes no more. Each piece is cut separately, so 31
// characters plus a long piece make 63, the most possible.
constexpr qsizetype kMaxAffix = 32;

} // namespace

RtfPnDestination::RtfPnDestination(Done done)
    : m_done(std::move(done)) {}

// The parser keeps a single object for its \pn groups, so affixes or a start number left from an
// earlier group must go.
void RtfPnDestination::begin() {
    m_level = Level::None;
    m_numbering = Numbering::Arabic;
    m_start = 1;
    m_target = Target::None;
    m_before.clear();
    m_after.clear();
}

void RtfPnDestination::text(QStringView text) {
    QString* target = m_target == Target::Before  ? &m_before
                      : m_target == Target::After ? &m_after
                                                  : nullptr;
    if (target && target->size() < kMaxAffix)
        target->append(text.left(kMaxAffix));
}

bool RtfPnDestination::controlWord(const RtfToken& word) {
    const std::string_view name = word.name;
    if (!name.starts_with("pn"))
        return false;
    if (name == "pnlvlblt")
        m_level = Level::Bullet;
    else if (name == "pnlvlbody")
        m_level = Level::Body;
    else if (name == "pnlvlcont")
        m_level = Level::Continue;
    else if (name == "pndec")
        m_numbering = Numbering::Arabic;
    else if (name == "pnlcltr")
        m_numbering = Numbering::LowerLetter;
    else if (name == "pnucltr")
        m_numbering = Numbering::UpperLetter;
    else if (name == "pnlcrm")
        m_numbering = Numbering::LowerRoman;
    else if (name == "pnucrm")
        m_numbering = Numbering::UpperRoman;
    else if (name == "pnstart")
        m_start = word.param;
    else if (name == "pntxtb")
        m_target = Target::Before;
    else if (name == "pntxta")
        m_target = Target::After;
    // Every other \pn word (font, indent, hanging...) is the marker's look.
    return true;
}

// The callback runs for every level: None and Continue pass on a default item, and a bullet
// ignores start and affixes.
void RtfPnDestination::finished() {
    RtfParagraphFormat::ListItem item;
    switch (m_level) {
    case Level::None:
    case Level::Continue:
        break;
    case Level::Bullet:
        item.source = RtfParagraphFormat::ListItem::Source::Pn;
        item.numbering = Numbering::Bullet;
        break;
    case Level::Body:
        item.source = RtfParagraphFormat::ListItem::Source::Pn;
        item.numbering = m_numbering;
        item.start = m_start;
        item.style = numberingStyleFor(m_before, m_after);
        break;
    }
    m_done(item);
}
