#include "richedit/RichEditText.h"

#include <QTextDocument>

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

namespace RichEditText {

QChar CharacterReader::at(int position) {
    if (position < m_start || position > m_start + m_text.size()) {
        const QTextBlock block = m_document.findBlock(position);
        m_start = block.position();
        m_text = block.text();
    }
    const int local = position - m_start;
    return local < m_text.size() ? m_text.at(local) : kParagraphSeparator;
}

} // namespace RichEditText
