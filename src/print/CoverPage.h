#pragma once

#include <array>
#include <QString>

class QTextDocument;

// The title page of a manuscript: the writer's fields on fixed lines,
// centred in 14 points, with the word or page count at the foot on request.
namespace CoverPage {

enum class Count { None = 0, Words = 1, Pages = 2 };

struct Fields {
    QString title;
    QString author;
    std::array<QString, 5> address;
    QString telephone;
    QString email;
    std::array<QString, 2> other;
};

// The fields in the order the cover sheet lists them: title, author, the
// five address lines, telephone, e-mail and the two other lines.
std::array<QString, 11> texts(const Fields& fields);
Fields fieldsOf(const std::array<QString, 11>& texts);

// The faces of the font box's three entries; "Courier" is set in Courier New.
QString fontFace(int index);

// The count line: "1234 words", "1 page", "12 pages"; empty for no count.
QString countLine(Count count, int words, int pages);

// Replaces the text of cover with the 32 lines (33 with a count) of the
// cover, all of them centred in face at 14 points.
void UpdateCover(QTextDocument& cover, const Fields& fields, const QString& countLine,
                 const QString& face);

} // namespace CoverPage
