#include "print/CoverPage.h"

#include "richedit/RichEdit.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace CoverPage {

namespace {

// The sixth line, "by".
constexpr int kByLine = 5;

} // namespace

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
    return {};
}

void UpdateCover(RichEdit& cover, const Fields& fields, const QString& countLine,
                 const QString& face) {
    QStringList lines(3);
    lines << fields.title << QString() << u"by"_s << QString() << fields.author;
    lines << QStringList(5);
    for (const QString& line : fields.address)
        lines << line;
    lines << QString() << u"Telephone: "_s + fields.telephone << QString()
          << u"E-mail: "_s + fields.email << QStringList(3) << fields.other.at(0)
          << fields.other.at(1) << QStringList(5);
    if (!countLine.isEmpty())
        lines << countLine;

    cover.clear();
    cover.setSelText(lines.join(u'\r'));
    cover.selectAll();
    ParaAttributes centred;
    centred.alignment = ParaAttributes::Alignment::Center;
    cover.setParagraph(centred, ParaAttributes::Align);
    cover.selectAll();
    CharAttributes font;
    font.face = face;
    font.size = 14;
    cover.setSelAttributes(font, CharAttributes::Face | CharAttributes::Size);
    // The empty lines take the font of the "by" line, which always has text,
    // so they are as tall as the others.
    const QTextBlock byLine = cover.document()->findBlockByNumber(kByLine);
    QTextCursor whole(cover.document());
    whole.select(QTextCursor::Document);
    whole.mergeBlockCharFormat(byLine.begin().fragment().charFormat());
    cover.setSelection(0, 0);
}

} // namespace CoverPage
