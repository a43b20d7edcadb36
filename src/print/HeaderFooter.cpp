/*
 * Fills in the fields of a header's or footer's three texts and draws them. drawArea puts the font
 * on the painter first, because drawTexts measures and places by whatever font the painter holds,
 * then expands the fields in its own copy of the texts. The painter's state is saved and restored
 * around this, so the caller's font and pen survive.
 */
#include "print/HeaderFooter.h"

#include <cmath>
#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace HeaderFooter {

namespace {

// Works on a copy of text, which comes back unchanged when the field is not in it.
QString replacedOnce(QString text, QStringView field, const QString& value) {
    const qsizetype at = text.indexOf(field, 0, Qt::CaseSensitive);
    if (at >= 0)
        text.replace(at, field.size(), value);
    return text;
}

} // namespace

QString ParseHeadFoot(const QString& text, const Fields& fields) {
    QString result = replacedOnce(text, u"{pg}", QString::number(fields.page));
    result = replacedOnce(result, u"{total}", QString::number(fields.total));
    result = replacedOnce(result, u"{date}", fields.date);
    return replacedOnce(result, u"{words}", QString::number(fields.words));
}

QString dateText(const QDate& date, const QLocale& locale) {
    // Day and year are padded with zeros to two and four digits, so columns of dates keep their
    // width.
    return u"%1-%2-%3"_s.arg(date.day(), 2, 10, QChar(u'0'))
        .arg(locale.monthName(date.month(), QLocale::ShortFormat))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

void drawTexts(QPainter& painter, const QRectF& area, const std::array<QString, 3>& texts,
               bool footer) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int left = int(area.left());
    const int right = int(area.right());
    const int top = int(area.top());
    const int bottom = int(area.bottom());
    for (int column = 0; column < 3; ++column) {
        const QString& text = texts.at(column);
        if (text.isEmpty())
            continue;
        const int width = metrics.horizontalAdvance(text);
        // With left 100, right 700 and a width of 101, the middle text starts at 349 and the right
        // one at 599.
        const int x = column == 0 ? left : column == 1 ? (left + right - width) / 2 : right - width;
        const int y = footer ? bottom - metrics.height() : top;
        // drawText takes the baseline, so the ascent is added to the top of the line.
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
    }
}

// The size is set in the device's pixels, so a preview's scale applies to it
// as to the page.
void drawArea(QPainter& painter, const QRectF& area, std::array<QString, 3> texts,
              const Fields& fields, QFont font, int resolution, bool footer) {
    // 10 points at 600 dots per inch round to 83 pixels; the floor of 1 is there because Qt
    // accepts no pixel size of zero or less.
    font.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * resolution / 72.0))));
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (QString& text : texts)
        text = ParseHeadFoot(text, fields);
    drawTexts(painter, area, texts, footer);
    painter.restore();
}

} // namespace HeaderFooter
