#pragma once

#include <QByteArrayView>

// Whether data starts like an RTF document ("{\rtf", leading white space
// allowed). Both the reader, which tells its callers, and the parser, which
// refuses anything else, ask; kept here so that neither needs the other.
bool startsLikeRtf(QByteArrayView data);
