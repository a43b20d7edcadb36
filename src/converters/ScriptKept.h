#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// What the script formats keep in a document although the editor cannot
// show it, as the RTF of the kept items that stand in the text (see
// RtfKept): saving the document as RTF and opening it again keeps them.
//
// Fountain's notes, its boneyard, its sections and its synopses are comments,
// shown as a comment's anchor with their Fountain as the comment's text, and
// written back exactly as they stood. Each paragraph of a title page starts
// with a mark that shows nothing and names the Fountain key whose value the
// paragraph is, so the title page is written back as a title page rather than
// as the first page of the script.
namespace ScriptKept {

// A comment holding Fountain as it stands in the file, line ends and all.
QByteArray fountainComment(QStringView fountain);

// The Fountain a comment holds when it came from Fountain; nothing for a
// comment from anywhere else.
std::optional<QString> fountainOf(QByteArrayView commentRtf);

// The mark of a title-page paragraph. key is the Fountain key ("Title",
// "Draft date") as the file spells it, or empty for a title page that came
// without keys.
QByteArray titlePageMark(QStringView key);

// The key a title-page mark names (empty when it names none); nothing when
// rtf is not a title-page mark.
std::optional<QString> titlePageKeyOf(QByteArrayView markRtf);

} // namespace ScriptKept
