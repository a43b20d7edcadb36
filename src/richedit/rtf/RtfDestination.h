#pragma once

#include "richedit/rtf/RtfTokenizer.h"

#include <QStringView>

// Where the text and control words of a group go: the document body, the
// font table, the colour table... A group starting with a destination word
// switches to that destination until it closes; nested groups stay in it.
class RtfDestination {
public:
    virtual ~RtfDestination() = default;

    // The group that makes this the destination has just opened.
    virtual void begin() {}
    // Decoded text.
    virtual void text(QStringView text) = 0;
    // A control word; true when it belongs to this destination and was taken.
    virtual bool controlWord(const RtfToken& word) {
        Q_UNUSED(word);
        return false;
    }
    virtual void nestedGroupOpened() {}
    virtual void nestedGroupClosed() {}
    // The group that made this the destination closed.
    virtual void finished() {}
};
