#pragma once

#include "richedit/rtf/RtfTokenizer.h"

// Swallows a group the reader does not read (pictures, headers, unknown
// destinations) by counting braces alone: no group state is kept, so however
// deep or long the group, it costs nothing.
class RtfGroupSkipper {
public:
    // Skip the rest of the group that is open now; its closing brace is left
    // to the reader, which opened the group.
    void skipRestOfGroup() {
        m_active = true;
        m_open = 0;
        m_ownsGroup = false;
    }

    // Skip a group whose opening brace was just read and never entered.
    void skipGroup() {
        m_active = true;
        m_open = 1;
        m_ownsGroup = true;
    }

    bool active() const { return m_active; }

    // Whether the token belongs to the skipped group. The closing brace that
    // ends a skipRestOfGroup is not swallowed.
    bool swallow(RtfToken::Type type) {
        if (type == RtfToken::Type::GroupOpen) {
            ++m_open;
        } else if (type == RtfToken::Type::GroupClose) {
            if (m_open == 0) {
                m_active = false;
                return false;
            }
            if (--m_open == 0 && m_ownsGroup)
                m_active = false;
        }
        return true;
    }

private:
    bool m_active = false;
    bool m_ownsGroup = false;
    long long m_open = 0;
};
