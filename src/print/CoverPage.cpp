/*
 * Lays out a manuscript's cover as centred paragraphs and turns its fields into a flat array and
 * back. UpdateCover first gathers the lines in a list, then writes them into the emptied document;
 * it takes the count line and the face as ready strings, such as countLine and fontFace return.
 */
#include "print/CoverPage.h"

#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace CoverPage {

std::array<QString, 11> texts(const Fields& fields) {
    return {fields.title,      fields.author,     fields.address[0], fields.address[1],
            fields.address[2], fields.address[3], fields.address[4], fields.telephone,
            fields.email,      fields.other[0],   fields.other[1]};
}

// Undoes texts, so the indexes must follow its order: 2 to 6 are the address, 9 and 10 the other
// lines.
Fields fieldsOf(const std::array<QString, 11>& texts) {
    return {texts[0], texts[1], {texts[2], texts[3], texts[4], texts[5], texts[6]},
            texts[7], texts[8], {texts[9], texts[10]}};
}

QString fontFace(int index) {
    switch (index) {
    case 1:
        return u"Courier New"_s;
    case 2:
        return u"Arial"_s;
    default:
        return u"Times New Roman"_s;
    }
}

QString countLine(Count count, int words, int pages) {
    switch (count) {
    case Count::Words:
        return QString::number(words) + u" words"_s;
    case Count::Pages:
        return QString::number(pages) + (pages < 2 ? u" page"_s : u" pages"_s);
    case Count::None:
        break;
    }
    // UpdateCover adds no line for an empty string.
    return {};
}

void UpdateCover(QTextDocument& cover, const Fields& fields, const QString& countLine,
                 const QString& face) {
    QStringList lines(3);
    lines << fields.title << QString() << u"by"_s << QString() << fields.author;
    lines << QStringList(5);
    for (const QString& line : fields.address)
        lines << line;
    // The labels stay when a field is empty, so the total does not depend on the fields: 3 + 5 + 5
    // + 5 + 14 = 32.
    lines << QString() << u"Telephone: "_s + fields.telephone << QString()
          << u"E-mail: "_s + fields.email << QStringList(3) << fields.other.at(0)
          << fields.other.at(1) << QStringList(5);
    if (!countLine.isEmpty())
        lines << countLine;

    cover.clear();
    QTextCursor cursor(&cover);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat font;
    font.setFontFamilies({face});
    font.setFontPointSize(14);
    // Every line, the empty ones too, carries the font, so they are all as
    // tall as the ones with text.
    cursor.setBlockFormat(centred);
    cursor.setBlockCharFormat(font);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(centred, font);
        cursor.insertText(lines.at(i), font);
    }
}

} // namespace CoverPage
