#pragma once

#include "richedit/CharAttributes.h"

#include <QTextCharFormat>

class QFont;

// Between the character formats of a QTextDocument and the CharAttributes the
// formatting commands work in, following TextFormatConventions. A change is
// made on a format, not by building a new one, so that what the attributes do
// not name (a link, the underline kind) stays as it was.
namespace CharFormatConversion {

// What the format leaves unset, the document's default font decides.
CharAttributes charAttributesOf(const QTextCharFormat& format, const QFont& defaultFont);

void changeCharFormat(QTextCharFormat& format, const CharAttributes& attributes,
                      CharAttributes::Fields which);

} // namespace CharFormatConversion
