/*
 * Collects a group's text and hands it to the callback when the group closes.
 */
#include "richedit/rtf/RtfFallbackTextDestination.h"

#include <utility>

namespace {

constexpr qsizetype kMaxFallback = 64;

} // namespace

RtfFallbackTextDestination::RtfFallbackTextDestination(Done done)
    : m_done(std::move(done)) {}

void RtfFallbackTextDestination::begin() {
    m_text.clear();
}

void RtfFallbackTextDestination::text(QStringView text) {
    // Checked before appending, so the text can reach 63 + 64 = 127 characters.
    if (m_text.size() < kMaxFallback)
        m_text.append(text.left(kMaxFallback));
}

void RtfFallbackTextDestination::finished() {
    m_done(m_text);
}
