#pragma once

#include <array>
#include <QString>

class QDate;
class QFont;
class QLocale;
class QPainter;
class QRectF;

// The header and footer texts of printed pages: their fields and where the
// three texts of an area stand.
namespace HeaderFooter {

// What the fields of a page stand for.
struct Fields {
    int page = 1;  // {pg}
    int total = 1; // {total}
    QString date;  // {date}
    int words = 0; // {words}
};

// The text with the first "{pg}", then the first "{total}", "{date}" and
// "{words}" replaced, each written in small letters; a second one of a
// field, or one in other letters, stays as typed.
QString ParseHeadFoot(const QString& text, const Fields& fields);

// Today's date as the {date} field shows it: "05-Mar-2024", with the
// locale's short month name.
QString dateText(const QDate& date, const QLocale& locale);

// Draws left, middle and right texts of an area in the painter's font, each
// on one line without wrapping or clipping: at the area's top, or standing on
// its bottom edge for a footer. The middle text starts at (left + right -
// width) / 2, in whole pixels.
void drawTexts(QPainter& painter, const QRectF& area, const std::array<QString, 3>& texts,
               bool footer);

// Draws an area of a printed page: its texts with their fields filled in, in
// font at its point size on a device of resolution dots per inch, in black.
void drawArea(QPainter& painter, const QRectF& area, std::array<QString, 3> texts,
              const Fields& fields, QFont font, int resolution, bool footer);

} // namespace HeaderFooter
