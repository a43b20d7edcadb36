/*
 * Works out what a kept piece of RTF shows and packs it, with the raw bytes, into the format of
 * one object character. format() calls describe(), which scans the bytes for a note's text or a
 * picture's size. Pixels are decoded later, through pictureImage(), from the same bytes held in
 * the format. Each helper runs its own tokenizer over the RTF and tracks brace depth itself, so no
 * state is shared between calls. pictureRtf() goes the other way and builds a \pict group from
 * picture bytes.
 */
#include "richedit/rtf/RtfKept.h"

#include "core/CodePage1252.h"
#include "richedit/rtf/RtfTokenizer.h"

#include <optional>
#include <QBuffer>
#include <QImageReader>
#include <QTextCharFormat>
#include <QTextDocument>
#include <string_view>
#include <utility>

using namespace Qt::StringLiterals;

namespace RtfKept {

namespace {

// An inch is 1440 twips and 2540 hundredths of a millimetre. At 96 pixels to the inch a pixel is
// 15 twips.
constexpr qreal kTwipsPerMillimetreHundredth = 1440.0 / 2540.0;
constexpr qreal kTwipsPerPixel = 15.0;

// Groups inside a note or comment whose text is no part of what it says.
bool holdsNoText(std::string_view word) {
    // Compared only with the first word of a nested group, so the note's own opening word, such as
    // \footnote at depth 1, does not hide the whole note.
    static constexpr std::string_view kWords[] = {
        "atnauthor",  "atndate",  "atnicn",  "atnid",      "atnref",    "bkmkend",
        "bkmkstart",  "colortbl", "fldinst", "fonttbl",    "footnote",  "listtext",
        "nonshppict", "object",   "pict",    "pntext",     "shp",       "shppict",
        "stylesheet", "tc",       "xe",      "annotation", "atrfstart", "atrfend"};
    for (std::string_view known : kWords) {
        if (word == known)
            return true;
    }
    return false;
}

// The plain text of a note or comment: its words, tabs and paragraph
// breaks, without the groups that hold none of it.
QString textOf(QByteArrayView rtf) {
    RtfTokenizer tokens(rtf);
    QString text;
    int depth = 0;
    int skipFrom = 0;        // the depth of a group being passed over, 0 for none
    bool groupStart = false; // the next word is the first of a group
    int unicodeSkip = 0;
    for (RtfToken token = tokens.next(); token.type != RtfToken::Type::End; token = tokens.next()) {
        switch (token.type) {
        case RtfToken::Type::GroupOpen:
            ++depth;
            groupStart = true;
            continue;
        case RtfToken::Type::GroupClose:
            // The closing brace is compared before depth drops, so skipping ends with the group
            // that started it and not with a group nested inside.
            if (skipFrom == depth)
                skipFrom = 0;
            --depth;
            groupStart = false;
            continue;
        default:
            break;
        }
        // Taken before the skip test, so that whatever follows a brace uses up the flag and a
        // later word is not mistaken for the group's first.
        const bool first = std::exchange(groupStart, false);
        if (skipFrom != 0)
            continue;
        switch (token.type) {
        case RtfToken::Type::ControlSymbol:
            // \* opens a group a reader may pass over: the outer group's own
            // word (\footnote, \annotation) is read, the others are not.
            if (token.name == "*" && depth > 1)
                skipFrom = depth;
            else if (token.name == "~")
                text += QChar(0xA0);
            groupStart = first && token.name == "*";
            break;
        case RtfToken::Type::ControlWord:
            if (first && depth > 1 && holdsNoText(token.name)) {
                skipFrom = depth;
            } else if (token.name == "par" || token.name == "line") {
                text += u'\n';
            } else if (token.name == "tab") {
                text += u'\t';
            } else if (token.name == "u") {
                text += QChar(char16_t(token.param));
                unicodeSkip = 1;
            }
            break;
        case RtfToken::Type::HexByte:
            if (unicodeSkip > 0)
                --unicodeSkip;
            else
                text += CodePage1252::toUnicode(token.byte);
            break;
        case RtfToken::Type::Text: {
            std::string_view data = token.data;
            if (unicodeSkip > 0 && !data.empty()) {
                data.remove_prefix(1);
                unicodeSkip = 0;
            }
            text += CodePage1252::decode(QByteArrayView(data.data(), qsizetype(data.size())));
            break;
        }
        default:
            break;
        }
    }
    // Each run of whitespace, including the tabs and line breaks added above, becomes a single
    // space, and the ends are trimmed.
    return text.simplified();
}

struct Picture {
    QByteArray format; // "PNG", "JPEG", or empty for kinds Qt cannot draw
    bool metafile = false;
    int width = 0; // \picw: pixels, or hundredths of a millimetre for metafiles
    int height = 0;
    int goalWidth = 0; // \picwgoal, twips
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    QByteArray data;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hex digits may be split over several text tokens, even in the middle of a byte. The caller
// therefore keeps pending, the first digit of an unfinished pair or -1, between calls. For "4f",
// pending becomes 4 and then 4 * 16 + 15 = 79 is appended.
void appendHex(std::string_view text, QByteArray& data, int& pending) {
    for (char c : text) {
        const int value = hexValue(c);
        // Line breaks and other characters that are not hex digits are passed over without
        // disturbing the pairing.
        if (value < 0)
            continue;
        if (pending < 0) {
            pending = value;
        } else {
            data.append(char(pending * 16 + value));
            pending = -1;
        }
    }
}

void takeWord(const RtfToken& token, Picture& picture) {
    const std::string_view word = token.name;
    if (word == "pngblip")
        picture.format = "PNG";
    else if (word == "jpegblip")
        picture.format = "JPEG";
    else if (word == "wmetafile" || word == "emfblip")
        picture.metafile = true;
    else if (word == "picw")
        picture.width = token.param;
    else if (word == "pich")
        picture.height = token.param;
    else if (word == "picwgoal")
        picture.goalWidth = token.param;
    else if (word == "pichgoal")
        picture.goalHeight = token.param;
    else if (word == "picscalex")
        picture.scaleX = token.param;
    else if (word == "picscaley")
        picture.scaleY = token.param;
}

// The first picture in rtf: its kind and sizes, and its bytes when asked for.
std::optional<Picture> firstPicture(QByteArrayView rtf, bool withData) {
    // A pictDepth of 0 means \pict has not been met, so the picture must stand inside at least one
    // group. From then on only tokens directly in that group count; words and text of groups
    // nested in it are ignored. If the input ends before the closing brace, what was gathered so
    // far is still returned.
    RtfTokenizer tokens(rtf);
    int depth = 0;
    int pictDepth = 0;
    int pending = -1;
    Picture picture;
    for (RtfToken token = tokens.next(); token.type != RtfToken::Type::End; token = tokens.next()) {
        if (token.type == RtfToken::Type::GroupOpen) {
            ++depth;
        } else if (token.type == RtfToken::Type::GroupClose) {
            // Compares the depth of the group being closed and only then leaves it.
            if (depth-- == pictDepth)
                return picture;
        } else if (pictDepth == 0) {
            if (token.type == RtfToken::Type::ControlWord && token.name == "pict")
                pictDepth = depth;
        } else if (depth == pictDepth) {
            if (token.type == RtfToken::Type::ControlWord)
                takeWord(token, picture);
            else if (withData && token.type == RtfToken::Type::Text)
                appendHex(token.data, picture.data, pending);
            else if (withData && token.type == RtfToken::Type::Binary)
                picture.data.append(token.data.data(), qsizetype(token.data.size()));
        }
    }
    return pictDepth != 0 ? std::optional(picture) : std::nullopt;
}

QImage decoded(const Picture& picture) {
    QImage image;
    // Metafiles leave format empty and so give a null image.
    if (!picture.format.isEmpty())
        image.loadFromData(picture.data, picture.format.constData());
    return image;
}

// The size a picture is shown at, in twips: its goal size, else its own,
// scaled as the document says. Only a picture without a goal size is
// decoded for it, and then only its header is read.
QSizeF shownSize(QByteArrayView rtf, const Picture& picture) {
    qreal width = picture.goalWidth;
    qreal height = picture.goalHeight;
    // One missing goal dimension is enough to take both from the picture itself. A PNG 96 pixels
    // wide gives 96 * 15 = 1440 twips, and \picscalex50 halves that to 720.
    if (width <= 0 || height <= 0) {
        QSize pixels;
        if (!picture.format.isEmpty()) {
            // describe() looks the picture up without its bytes, so the group is scanned a second
            // time here to get them. The reader then takes the size without decoding the pixels.
            const Picture withData = firstPicture(rtf, true).value_or(picture);
            QBuffer buffer;
            buffer.setData(withData.data);
            pixels = QImageReader(&buffer, picture.format).size();
        }
        const qreal perUnit = picture.metafile ? kTwipsPerMillimetreHundredth : kTwipsPerPixel;
        // When the header gives no size, \picw and \pich are used, in hundredths of a millimetre
        // for metafiles and in pixels otherwise.
        width = pixels.isValid() ? pixels.width() * kTwipsPerPixel : picture.width * perUnit;
        height = pixels.isValid() ? pixels.height() * kTwipsPerPixel : picture.height * perUnit;
    }
    // A scale of zero or less counts as 100 percent, so it cannot make the picture vanish.
    const auto scale = [](int percent) { return percent > 0 ? percent / 100.0 : 1.0; };
    return QSizeF(std::max<qreal>(width * scale(picture.scaleX), 0),
                  std::max<qreal>(height * scale(picture.scaleY), 0));
}

// An object without a picture of its own shows as a box of its stated size.
QSizeF objectSize(QByteArrayView rtf) {
    RtfTokenizer tokens(rtf);
    // Starts out invalid, at -1 by -1. If either dimension is never stated the size stays empty,
    // and format() then sets no SizeProperty. Words at any depth are read, and a later one
    // replaces an earlier one.
    QSizeF size;
    for (RtfToken token = tokens.next(); token.type != RtfToken::Type::End; token = tokens.next()) {
        if (token.type != RtfToken::Type::ControlWord)
            continue;
        if (token.name == "objw" || token.name == "shpright")
            size.setWidth(token.param);
        else if (token.name == "objh" || token.name == "shpbottom")
            size.setHeight(token.param);
    }
    return size;
}

} // namespace

Description describe(Kind kind, QByteArrayView rtf) {
    Description description;
    switch (kind) {
    case Kind::Footnote:
    case Kind::Comment:
        description.text = textOf(rtf);
        break;
    case Kind::Picture:
    case Kind::Object:
        // Asks for no bytes, so a picture with a goal size is described without converting its hex
        // data.
        if (const std::optional<Picture> picture = firstPicture(rtf, false))
            description.twips = shownSize(rtf, *picture);
        else
            description.twips = objectSize(rtf);
        break;
    default:
        break;
    }
    return description;
}

QTextCharFormat format(QTextCharFormat base, Kind kind, const QByteArray& rtf,
                       const QString& hiddenText) {
    base.setObjectType(ObjectType);
    base.setProperty(KindProperty, int(kind));
    base.setProperty(RtfProperty, rtf);
    const Description description = describe(kind, rtf);
    // describe() finds no text for hidden items, so theirs comes from the caller; for other kinds
    // hiddenText is ignored.
    const QString text = kind == Kind::Hidden ? hiddenText : description.text;
    if (!text.isEmpty())
        base.setProperty(TextProperty, text);
    // Text and size are set only when there is something to show, so readers of the format must
    // expect either property to be absent.
    if (!description.twips.isEmpty())
        base.setProperty(SizeProperty, description.twips);
    return base;
}

QImage pictureImage(QByteArrayView rtf) {
    const std::optional<Picture> picture = firstPicture(rtf, true);
    return picture ? decoded(*picture) : QImage();
}

std::optional<PictureData> pictureData(QByteArrayView rtf) {
    const std::optional<Picture> picture = firstPicture(rtf, true);
    // An empty format means a picture was found but is neither PNG nor JPEG.
    if (!picture || picture->format.isEmpty())
        return std::nullopt;
    return PictureData{picture->format, picture->data};
}

QByteArray pictureRtf(const PictureData& picture, QSize pixels, QSizeF twips) {
    // Whatever is not "PNG" is labelled JPEG, so the caller must pass one of the two.
    QByteArray rtf = picture.format == "PNG" ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
    rtf += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" +
           QByteArray::number(pixels.height());
    rtf += "\\picwgoal" + QByteArray::number(qRound(twips.width())) + "\\pichgoal" +
           QByteArray::number(qRound(twips.height()));
    // Lines of 128 hex digits, as Word writes them.
    const QByteArray hex = picture.data.toHex();
    // The line break in front of each piece also ends the last control word; without it, leading
    // hex digits would be read as part of the \pichgoal number. 200 bytes make 400 digits: three
    // lines of 128 and one of 16.
    for (qsizetype at = 0; at < hex.size(); at += 128)
        rtf += '\n' + hex.mid(at, 128);
    return rtf + '}';
}

bool isKept(const QTextFormat& format) {
    return format.objectType() == ObjectType && format.hasProperty(KindProperty);
}

// A format without the property gives 0, which is no Kind, so check isKept() first.
Kind kindOf(const QTextFormat& format) {
    return Kind(format.intProperty(KindProperty));
}

std::optional<int> documentWord(const QTextDocument& document, std::string_view word) {
    const QByteArray kept = document.property(DocumentRtf).toByteArray();
    RtfTokenizer tokens(kept);
    int depth = 0;
    for (RtfToken token = tokens.next(); token.type != RtfToken::Type::End; token = tokens.next()) {
        // Only words outside all groups count, so the same word inside a kept header or footer is
        // not taken for the document's own. The first match wins.
        if (token.type == RtfToken::Type::GroupOpen)
            ++depth;
        else if (token.type == RtfToken::Type::GroupClose)
            --depth;
        else if (depth == 0 && token.type == RtfToken::Type::ControlWord && token.name == word)
            return token.hasParam ? token.param : 1;
    }
    return std::nullopt;
}

} // namespace RtfKept
