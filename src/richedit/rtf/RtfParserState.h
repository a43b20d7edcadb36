#pragma once

#include "richedit/rtf/RtfCharFormat.h"
#include "richedit/rtf/RtfGroupState.h"

// What a destination may ask of the parser that feeds it. The parser holds
// its destinations, so were they to know the parser itself, neither could be
// read or built without the other. The body asks once per run of text, never
// per byte, which keeps these virtual calls out of the parser's inner loop.
class RtfParserState {
public:
    virtual ~RtfParserState() = default;

    virtual const RtfGroupState& state() const = 0;
    // The current character format with fonts and colours looked up.
    virtual const RtfCharFormat& charFormat() const = 0;
    // Whether a paragraph ended now would be a list item.
    virtual bool paragraphInList() const = 0;
};
