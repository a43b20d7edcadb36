#include "richedit/RichEditText.h"

#include <algorithm>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace RichEditText {

QString firstDifference(const QString& kept, const QString& readBack) {
    const auto parted = std::mismatch(kept.begin(), kept.end(), readBack.begin(), readBack.end());
    const qsizetype at = parted.first - kept.begin();
    const qsizetype paragraph = kept.first(at).count(QChar::ParagraphSeparator) + 1;
    if (at >= kept.size())
        return u"paragraph %1: the end of the document"_s.arg(paragraph);
    QString words = kept.mid(at, 40);
    words.replace(QChar::ParagraphSeparator, u' ').replace(QChar::LineSeparator, u' ');
    return u"paragraph %1: \"%2\""_s.arg(paragraph).arg(words.trimmed());
}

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
