#include "richedit/RichEditText.h"

using namespace Qt::Literals::StringLiterals;

namespace RichEditText {

QString normalizedBreaks(const QString& text) {
    QString result = text;
    result.replace(u"\r\n"_s, u"\n"_s);
    result.replace(u'\r', u'\n');
    result.replace(kParagraphSeparator, u'\n');
    result.replace(u'\v', kLineSeparator);
    return result;
}

} // namespace RichEditText
