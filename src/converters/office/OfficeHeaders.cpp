#include "converters/office/OfficeHeaders.h"

#include "converters/office/OfficeNotes.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfTokenizer.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace OfficeHeaders {
namespace {

struct Destination {
    std::string_view word;
    Place place;
    Pages pages;
};

// \headerr is the header of right-hand pages, which facing pages aside are
// all of them.
constexpr Destination kDestinations[] = {
    {"header", Place::Header, Pages::All},    {"headerr", Place::Header, Pages::All},
    {"headerf", Place::Header, Pages::First}, {"headerl", Place::Header, Pages::Even},
    {"footer", Place::Footer, Pages::All},    {"footerr", Place::Footer, Pages::All},
    {"footerf", Place::Footer, Pages::First}, {"footerl", Place::Footer, Pages::Even},
};

const Destination* destinationOf(std::string_view word) {
    for (const Destination& destination : kDestinations) {
        if (destination.word == word)
            return &destination;
    }
    return nullptr;
}

QByteArray wordOf(Place place, Pages pages) {
    QByteArray word = place == Place::Header ? "\\header" : "\\footer";
    if (pages == Pages::First)
        word += 'f';
    else if (pages == Pages::Even)
        word += 'l';
    return word;
}

// A header's paragraph layout: its alignment, indents and tab stops (a
// title at the left, the page number at a right tab).
QByteArray paragraphWords(const QTextBlockFormat& format) {
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    QByteArray words = alignment & Qt::AlignHCenter   ? "\\qc"
                       : alignment & Qt::AlignRight   ? "\\qr"
                       : alignment & Qt::AlignJustify ? "\\qj"
                                                      : "";
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    words += "\\fi" + QByteArray::number(-indents.offset) + "\\li" +
             QByteArray::number(indents.firstIndent + indents.offset) + "\\ri" +
             QByteArray::number(indents.rightIndent);
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        words += tab.type == QTextOption::RightTab       ? "\\tqr"
                 : tab.type == QTextOption::CenterTab    ? "\\tqc"
                 : tab.type == QTextOption::DelimiterTab ? "\\tqdec"
                                                         : "";
        words += "\\tx" + QByteArray::number(TextFormat::pixelsToTwips(tab.position));
    }
    return words;
}

QByteArray runWords(const QTextCharFormat& format) {
    QByteArray words;
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold)
        words += "\\b";
    if (format.fontItalic())
        words += "\\i";
    if (format.fontUnderline())
        words += "\\ul";
    if (format.fontStrikeOut())
        words += "\\strike";
    if (format.fontPointSize() > 0)
        words += "\\fs" + QByteArray::number(qRound(format.fontPointSize() * 2));
    return words;
}

// A run's text, its tabs and line breaks as RTF's own words.
QByteArray textRtf(const QString& text) {
    QByteArray rtf;
    QString stretch;
    for (QChar c : text) {
        if (c != u'\t' && c != QChar(0x2028)) {
            stretch += c;
            continue;
        }
        rtf += OfficeNotes::rtfOfText(std::exchange(stretch, QString()));
        rtf += c == u'\t' ? "\\tab " : "\\line ";
    }
    return rtf + OfficeNotes::rtfOfText(stretch);
}

QByteArray fragmentRtf(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (RtfKept::isKept(format)) {
        // Pictures (a logo) go as they were kept; notes have no place here.
        const RtfKept::Kind kind = RtfKept::kindOf(format);
        if (kind != RtfKept::Kind::Picture && kind != RtfKept::Kind::Object)
            return {};
        return format.property(RtfKept::RtfProperty).toByteArray().repeated(fragment.length());
    }
    // A space after the words ends them; after the brace it would be text.
    const QByteArray words = runWords(format);
    return '{' + words + (words.isEmpty() ? "" : " ") + textRtf(fragment.text()) + '}';
}

// The content of a header or footer group, without its braces and word.
QByteArray innerRtf(QByteArrayView group) {
    RtfTokenizer tokens(group);
    tokens.next(); // {
    for (RtfToken token = tokens.next(); token.type != RtfToken::Type::End; token = tokens.next()) {
        if (token.type == RtfToken::Type::ControlWord && destinationOf(token.name))
            return group.sliced(tokens.position()).chopped(1).toByteArray();
    }
    return {};
}

// The place and pages of a group kept for the document, when it is a
// header or footer: the first word of what the tokens read, after an
// optional \*.
const Destination* groupDestination(RtfTokenizer& tokens) {
    for (RtfToken token = tokens.next(); token.type != RtfToken::Type::End; token = tokens.next()) {
        if (token.type == RtfToken::Type::ControlSymbol && token.name == "*")
            continue;
        return token.type == RtfToken::Type::ControlWord ? destinationOf(token.name) : nullptr;
    }
    return nullptr;
}

std::shared_ptr<QTextDocument> contentOf(QByteArrayView group) {
    auto content = std::make_shared<QTextDocument>();
    QTextCursor cursor(content.get());
    const QByteArray rtf = "{\\rtf1 " + innerRtf(group) + '}';
    RtfReader::read(rtf, cursor);
    return content;
}

// A paragraph's runs; the runs of one field's result (a page number) in
// one field group, so that it counts once.
QByteArray runsRtf(const QTextBlock& block) {
    QByteArray rtf;
    QByteArray field;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QByteArray own =
            it.fragment().charFormat().property(RtfKept::FieldProperty).toByteArray();
        if (own != field) {
            if (!field.isEmpty())
                rtf += "}}";
            if (!own.isEmpty())
                rtf += "{\\field" + own + "{\\fldrslt ";
            field = own;
        }
        rtf += fragmentRtf(it.fragment());
    }
    return field.isEmpty() ? rtf : rtf + "}}";
}

} // namespace

QByteArray groupRtf(Place place, Pages pages, const QTextDocument& content) {
    QByteArray rtf = '{' + wordOf(place, pages);
    for (QTextBlock block = content.begin(); block.isValid(); block = block.next())
        rtf += "\\pard\\plain" + paragraphWords(block.blockFormat()) + runsRtf(block) + "\\par";
    return rtf + '}';
}

QList<Part> partsOf(const QTextDocument& document) {
    const QByteArray kept = document.property(RtfKept::DocumentRtf).toByteArray();
    QList<Part> parts;
    RtfTokenizer tokens(kept);
    int depth = 0;
    qsizetype groupStart = 0;
    const Destination* destination = nullptr;
    for (RtfToken token = tokens.next(); token.type != RtfToken::Type::End; token = tokens.next()) {
        if (token.type == RtfToken::Type::GroupOpen && depth++ == 0) {
            groupStart = tokens.position() - 1;
            RtfTokenizer ahead(QByteArrayView(kept).sliced(tokens.position()));
            destination = groupDestination(ahead);
        } else if (token.type == RtfToken::Type::GroupClose && --depth == 0 && destination) {
            const QByteArrayView group =
                QByteArrayView(kept).sliced(groupStart, tokens.position() - groupStart);
            parts.removeIf([destination](const Part& part) {
                return part.place == destination->place && part.pages == destination->pages;
            });
            parts.append({destination->place, destination->pages, contentOf(group)});
            destination = nullptr;
        }
    }
    return parts;
}

bool anyFor(const QList<Part>& parts, Pages pages) {
    return std::any_of(parts.begin(), parts.end(),
                       [pages](const Part& part) { return part.pages == pages; });
}

} // namespace OfficeHeaders
