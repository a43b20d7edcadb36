#pragma once

#include <QString>

class QTextDocument;

// The steps of Publish HTML that need no window: the copy made ready for a
// web page, and the page the "HTML Document" converter wrote made to suit
// prose or scripts.
namespace PublishPage {

enum class Font { TimesNewRoman = 0, Arial = 1, CourierNew = 2 };

// Stands for a tab until the page is edited: converters treat tabs in
// their own ways, and book style wants every tab the same width.
inline constexpr char16_t kTabMarker[] = u"[[[tab]]]";

// The document's path with the extension of its file name replaced by
// ".htm", or with ".htm" added when the name has none ("" gives ".htm").
QString suggestedName(const QString& documentPath);

// A script's indents are halved, more or less, for the narrower column of
// a web page: character, parenthetical, dialogue and transition by their
// first-line indents, a play's hanging character/dialogue paragraph by its
// offset. Other paragraphs are left as they are, right indents included.
void scaleScriptIndents(QTextDocument& copy);

// Every tab of the copy as kTabMarker, in the tab's own format.
void markTabs(QTextDocument& copy);

// The edits, in order, each over the whole page before the next, letters
// matched without regard to case: hard spaces and empty centred paragraphs
// go, right alignment goes, centred paragraphs become centre blocks between
// line breaks, book style turns paragraphs into line breaks and marked tabs
// into five hard spaces, and the body goes inside the chosen font.
QString edited(QString page, bool bookStyle, Font font);

} // namespace PublishPage
