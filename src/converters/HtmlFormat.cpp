#include "converters/HtmlFormat.h"

#include "richedit/rtf/ListMarkers.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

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

// Qt keeps the size of a heading, of <big> or <font size> as a step up or
// down from the default, and a CSS size in pixels as pixels; only its own
// layout understands either. The editor and RTF take points.
void giveSizesInPoints(QTextDocument& document) {
    struct Range {
        int start;
        int length;
        QTextCharFormat format;
    };
    QList<Range> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontSizeAdjustment) &&
                !format.hasProperty(QTextFormat::FontPixelSize))
                continue;
            const QFont font = format.font();
            const qreal points =
                font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            format.clearProperty(QTextFormat::FontPixelSize);
            format.setFontPointSize(points);
            ranges.append({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(&document);
    for (const Range& range : std::as_const(ranges)) {
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(range.format);
    }
}

// A list item's bullet or number, which the paragraph's text does not hold,
// goes before its text, so no page loses it.
void appendListMarker(QString& html, const QTextBlock& block,
                      QHash<const QTextList*, int>& itemsSeen) {
    const QTextList* list = block.textList();
    if (!list)
        return;
    // Counted here: QTextList::itemNumber looks the block up from the start
    // of its list, which a long list pays for at every item.
    const QString marker = TextFormat::listItemMarker(list->format(), itemsSeen[list]++);
    if (!marker.isEmpty())
        appendEscaped(html, QString(marker + u' '));
}

} // namespace

namespace HtmlFormat {

QByteArray write(const QTextDocument& document) {
    QString html = u"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"_s;
    html += u"<title>"_s;
    appendEscaped(html, document.metaInformation(QTextDocument::DocumentTitle));
    html += u"</title>\r\n</head>\r\n<BODY>\r\n"_s;
    QHash<const QTextList*, int> itemsSeen;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        html += paragraphTag(block.blockFormat());
        appendListMarker(html, block, itemsSeen);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            appendRun(html, it.fragment());
        html += u"</p>\r\n"_s;
    }
    html += u"</BODY>\r\n</html>\r\n"_s;
    return html.toUtf8();
}

void read(const QByteArray& page, QTextDocument& document) {
    // Text the page gives no font shows as a browser shows it, in a serif
    // at 12 points, not in the desktop's small interface font.
    document.setDefaultFont(QFont(u"Times New Roman"_s, 12));
    QStringDecoder decoder(QStringDecoder::encodingForHtml(page).value_or(QStringConverter::Utf8));
    document.setHtml(decoder.decode(page));
    giveSizesInPoints(document);
}

bool looksLikeHtml(const QByteArray& bytes) {
    static const QRegularExpression start(u"<(!doctype\\s+html|html|head|body)[\\s>]"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(QString::fromLatin1(bytes.left(4096))).hasMatch();
}

} // namespace HtmlFormat
