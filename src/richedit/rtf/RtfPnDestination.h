#pragma once

#include "richedit/rtf/RtfDestination.h"
#include "richedit/rtf/RtfParagraphFormat.h"

#include <functional>
#include <QString>

// {\*\pn ...} as RichEdit and WordPad write it: \pnlvlblt for bullets,
// \pnlvlbody with \pndec, \pnlcltr... for numbers, \pnstart, and the text
// around the number in {\pntxtb ...} and {\pntxta ...}.
class RtfPnDestination : public RtfDestination {
public:
    using Done = std::function<void(const RtfParagraphFormat::ListItem&)>;

    // done receives the description when the group closes.
    explicit RtfPnDestination(Done done);

    void begin() override;
    void text(QStringView text) override;
    bool controlWord(const RtfToken& word) override;
    void finished() override;

private:
    enum class Level { None, Bullet, Body, Continue };
    enum class Target { None, Before, After };

    Done m_done;
    Level m_level = Level::None;
    TextFormat::Numbering m_numbering = TextFormat::Numbering::Arabic;
    int m_start = 1;
    Target m_target = Target::None;
    QString m_before;
    QString m_after;
};
