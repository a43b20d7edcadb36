#include "converters/office/OfficeNotes.h"

#include "richedit/rtf/RtfKept.h"

namespace OfficeNotes {

// Text as RTF: its own control characters escaped, everything beyond ASCII
// as \u with an ASCII stand-in, paragraphs as \par.
QByteArray rtfOfText(const QString& text) {
    QByteArray rtf;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\n')
            rtf += "\\par ";
        else if (code == u'\\' || code == u'{' || code == u'}')
            rtf += '\\' + QByteArray(1, char(code));
        else if (code == u'\t')
            rtf += "\\tab ";
        else if (code >= 0x20 && code < 0x80)
            rtf += char(code);
        else if (code >= 0x80)
            rtf += "\\u" + QByteArray::number(qint16(code)) + '?';
    }
    return rtf;
}

QByteArray noteRtf(const QString& text, bool endnote) {
    return "{\\footnote" + QByteArray(endnote ? "\\ftnalt" : "") +
           "\\pard\\plain{\\super\\chftn} " + rtfOfText(text) + "}";
}

QTextCharFormat markFormat(QTextCharFormat base) {
    base.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    return RtfKept::format(base, RtfKept::Kind::FootnoteMark, "\\chftn", {});
}

QTextCharFormat noteFormat(QTextCharFormat base, const QString& text, bool endnote) {
    base.setVerticalAlignment(QTextCharFormat::AlignNormal);
    return RtfKept::format(base, RtfKept::Kind::Footnote, noteRtf(text, endnote), {});
}

bool isEndnote(const QTextCharFormat& note) {
    return note.property(RtfKept::RtfProperty).toByteArray().contains("\\ftnalt");
}

QString textOf(const QTextCharFormat& note) {
    return note.property(RtfKept::TextProperty).toString();
}

} // namespace OfficeNotes
