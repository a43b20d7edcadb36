#pragma once

#include <QString>

// What reading an RTF stream came to. The parser produces it and the reader
// hands it on, so it stands apart from both.
struct RtfReadResult {
    bool ok = true; // false when the input broke off or was malformed
    QString error;  // what went wrong, for messages and tests
};
