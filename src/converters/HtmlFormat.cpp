#include "converters/HtmlFormat.h"

#include "richedit/rtf/TextFormatConventions.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

void appendEscaped(QString& html, QStringView text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            html += u"&amp;"_s;
            break;
        case u'<':
            html += u"&lt;"_s;
            break;
        case u'>':
            html += u"&gt;"_s;
            break;
        case u'"':
            html += u"&quot;"_s;
            break;
        case 0x00A0:
            html += u"&nbsp;"_s;
            break;
        case 0x2028:
            html += u"<br>"_s;
            break;
        default:
            html += c;
        }
    }
}

QString points(int twips) {
    return QString::number(twips / 20.0) + u"pt"_s;
}

// A left-aligned paragraph keeps its indents, so a script reads as a script
// on the page; an aligned one is written plainly, as Publish HTML looks for
// it.
QString paragraphTag(const QTextBlockFormat& format) {
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return u"<p align=\"center\">"_s;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return u"<p align=\"right\">"_s;
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    QStringList style;
    if (indents.firstIndent + indents.offset != 0)
        style << u"margin-left:"_s + points(indents.firstIndent + indents.offset);
    if (indents.offset != 0)
        style << u"text-indent:"_s + points(-indents.offset);
    if (indents.rightIndent != 0)
        style << u"margin-right:"_s + points(indents.rightIndent);
    if (style.isEmpty())
        return u"<p>"_s;
    return u"<p style=\""_s + style.join(u';') + u"\">"_s;
}

// Opens and closes <b>, <i> and <u> around each run, so the tags always
// nest properly whatever the formats of neighbouring runs.
void appendRun(QString& html, const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    const bool bold = format.fontWeight() >= QFont::Bold;
    const bool italic = format.fontItalic();
    const bool underline = format.fontUnderline();
    QString text = fragment.text();
    // Pictures and other objects have no text a page could show.
    text.remove(QChar::ObjectReplacementCharacter);
    if (text.isEmpty())
        return;
    html += QLatin1StringView(bold ? "<b>" : "") + QLatin1StringView(italic ? "<i>" : "") +
            QLatin1StringView(underline ? "<u>" : "");
    appendEscaped(html, text);
    html += QLatin1StringView(underline ? "</u>" : "") + QLatin1StringView(italic ? "</i>" : "") +
            QLatin1StringView(bold ? "</b>" : "");
}

} // namespace

namespace HtmlFormat {

QByteArray write(const QTextDocument& document) {
    QString html = u"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"_s;
    html += u"<title>"_s;
    appendEscaped(html, document.metaInformation(QTextDocument::DocumentTitle));
    html += u"</title>\r\n</head>\r\n<BODY>\r\n"_s;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        html += paragraphTag(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            appendRun(html, it.fragment());
        html += u"</p>\r\n"_s;
    }
    html += u"</BODY>\r\n</html>\r\n"_s;
    return html.toUtf8();
}

void read(const QByteArray& page, QTextDocument& document) {
    QStringDecoder decoder(QStringDecoder::encodingForHtml(page).value_or(QStringConverter::Utf8));
    document.setHtml(decoder.decode(page));
}

bool looksLikeHtml(const QByteArray& bytes) {
    static const QRegularExpression start(u"<(!doctype\\s+html|html|head|body)[\\s>]"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(QString::fromLatin1(bytes.left(4096))).hasMatch();
}

} // namespace HtmlFormat
