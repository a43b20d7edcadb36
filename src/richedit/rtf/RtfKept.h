#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextFormat>
#include <string_view>

class QTextCharFormat;
class QTextDocument;

// What the editor cannot show but keeps: a group of the RTF a document was
// read from (a footnote, a picture, a comment, a bookmark...), a control word
// that stands for text it cannot make (a footnote's number), or hidden text.
// Each stands in the text as one object character whose format holds the RTF
// it came as; the writer puts those bytes back where the character stands, so
// opening and saving a document another program wrote loses none of it.
// Editing around the character, copying it and undoing keep it whole;
// deleting it deletes what it holds.
namespace RtfKept {

enum class Kind {
    Footnote = 1,    // a footnote or endnote group; shows nothing itself
    FootnoteMark,    // \chftn: shows the note's number
    Picture,         // \pict, \shppict: shows the picture or a box of its size
    PictureFallback, // \nonshppict: the same picture again, for older readers
    Object,          // \object, \shp: shows its picture, or a box
    Comment,         // \annotation: shows a small anchor
    Hidden,          // \v text: shows nothing, kept as text
    Marker,          // bookmarks, comment ranges, index entries: show nothing
};

// The object type of a kept character's format, for the layout's handler.
constexpr int ObjectType = QTextFormat::UserObject + 1;

enum Property : int {
    KindProperty = QTextFormat::UserProperty + 20, // int(Kind)
    RtfProperty = QTextFormat::UserProperty + 21,  // QByteArray, written back as it is
    TextProperty = QTextFormat::UserProperty + 22, // QString: a note's text, hidden text
    SizeProperty = QTextFormat::UserProperty + 24, // QSizeF in twips, a picture's shown size
    // On text: the instruction group of the field whose result it is (a
    // page number, a date, a cross-reference), written back around it.
    FieldProperty = QTextFormat::UserProperty + 25,
};

// The groups and words a document was read with that belong to it as a
// whole (headers, footers, the information group, page setup), in the order
// read: a QByteArray property of the QTextDocument, written back before the
// text.
inline constexpr char DocumentRtf[] = "keptDocumentRtf";

// The \listpicture group of the list table, as read: the pictures that
// picture bullets (lists with TextFormat::ListPicture) show. A QByteArray
// property of the QTextDocument, written back inside the list table.
inline constexpr char ListPictures[] = "keptListPictures";

// The parameter of a control word among the words the document was read
// with outside any group (page setup such as \paperw12240, or \widowctrl,
// which has none and gives 1). Nothing when it was read without it.
std::optional<int> documentWord(const QTextDocument& document, std::string_view word);

// What a kept group shows: the plain text of a note or comment, and the
// size a picture or object is shown at.
struct Description {
    QString text;
    QSizeF twips;
};

Description describe(Kind kind, QByteArrayView rtf);

// The first PNG or JPEG picture in rtf, decoded; a null image for any other
// kind. Decoded only when drawn: a document with many pictures opens at once.
QImage pictureImage(QByteArrayView rtf);

// The bytes of the first picture in rtf when it is a PNG or a JPEG ("PNG"
// or "JPEG" in format), for writers of formats that hold them as files.
struct PictureData {
    QByteArray format;
    QByteArray data;
};
std::optional<PictureData> pictureData(QByteArrayView rtf);

// The \pict group of a PNG or JPEG picture of this many pixels, shown at
// twips, as the RTF writer puts it back: \pngblip or \jpegblip with the
// bytes in hex.
QByteArray pictureRtf(const PictureData& picture, QSize pixels, QSizeF twips);

// base with the object character's properties for a kept item.
QTextCharFormat format(QTextCharFormat base, Kind kind, const QByteArray& rtf,
                       const QString& hiddenText);

bool isKept(const QTextFormat& format);
Kind kindOf(const QTextFormat& format);

} // namespace RtfKept
