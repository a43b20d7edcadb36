#pragma once

#include <QByteArray>
#include <QString>

// Fields (a page number, the number of pages, a date) as the editor keeps
// them: their result is text whose format holds the field's instruction
// group (RtfKept::FieldProperty), which the RTF writer puts back around it.
// The Word and OpenDocument readers make these from their fields, and the
// writers make their fields from them.
namespace OfficeFields {

// The RTF instruction group of an instruction such as " PAGE ".
QByteArray instructionGroup(const QString& instruction);
// The instruction an instruction group holds, as written in it.
QString instructionOf(const QByteArray& group);

enum class Kind { Other, PageNumber, PageCount };
// What an instruction counts, by its first word.
Kind kindOf(const QString& instruction);

} // namespace OfficeFields
