/*
 * Skips leading white space, then compares bytes; empty or blank data gives false.
 */
#include "richedit/rtf/RtfSignature.h"

#include <QChar>

bool startsLikeRtf(QByteArrayView data) {
    qsizetype i = 0;
    while (i < data.size() && QChar::isSpace(static_cast<unsigned char>(data.at(i))))
        ++i;
    return data.sliced(i).startsWith("{\\rtf");
}
