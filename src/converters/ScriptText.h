#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

class QTextBlockFormat;
class QTextDocument;

// A script as the exchange formats see it: paragraphs of runs with bold,
// italic and underline, each paragraph with its script element. The Fountain
// and Final Draft codecs both read into this and write from it, so the two
// agree on what an element is and on how an imported script looks.
namespace ScriptText {

// The elements the exchange formats know. Plain is the N element (a scene
// heading or an action line, told apart by the text); Other is a play's
// character/dialogue or a paragraph whose indents match no element, both
// written as action.
enum class Element { Plain, Character, Parenthetical, Dialogue, Transition, Other };

// Text in one look, or a comment the document keeps (see ScriptKept): one
// of Fountain's notes, say, or a comment of an RTF document.
struct Run {
    QString text; // for a comment, the one object character it stands as
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QByteArray comment; // the comment's RTF; empty for text

    bool isComment() const { return !comment.isEmpty(); }
    bool sameLook(const Run& other) const {
        return bold == other.bold && italic == other.italic && underline == other.underline;
    }
};

struct Paragraph {
    Element element = Element::Plain;
    bool centred = false;
    bool pageBreak = false; // the paragraph starts a new page
    QList<Run> runs;
    // A paragraph of the title page, which comes before the script; the
    // Fountain key whose value it is, empty for a title page without keys.
    bool titlePage = false;
    QString titleKey;

    QString text() const;
    // Neither text nor comments.
    bool isEmpty() const;
    // Appends text in the look of look, joining it to the last run when that
    // is text of the same look.
    void append(const QString& text, const Run& look);
    // Appends the comment whose RTF is rtf, in the look of look.
    void appendComment(const QByteArray& rtf, const Run& look);
    // Removes white space from both ends, for the elements whose text the
    // formats keep only trimmed. A comment counts as text.
    void trim();
    void removeComments();
};

// The element of a paragraph: the one whose first indent and offset it has
// exactly. The right indent decides nothing, as no two elements share a
// first indent and offset, and scripts made elsewhere often set their own.
Element elementOf(const QTextBlockFormat& format);

// A screenplay's scene heading as the writing modes see it: an N paragraph
// whose text starts with INT., EXT., EST., INT./EXT., INT/EXT. or I/E. in
// capitals. Everything else in an N paragraph is action.
bool isSceneHeading(QStringView text);

// The document's paragraphs with their elements, centring, page breaks and
// the bold, italic and underline of their text as the editor shows them, its
// comments in place and the title page's paragraphs marked. Pictures and
// other objects are left out: the formats carry text only.
QList<Paragraph> paragraphsOf(const QTextDocument& document);

// Replaces the document's content with paragraphs, each with its element's
// indents, in Courier New 12 pt as screenplays are set. Other becomes N.
// Comments are kept items shown as a comment's anchor; each title-page
// paragraph starts with a kept mark that shows nothing.
void fill(QTextDocument& document, const QList<Paragraph>& paragraphs);

// A paragraph cut at its line breaks into paragraphs of the same element;
// only the first keeps the page break.
QList<Paragraph> splitAtLineBreaks(const Paragraph& paragraph);

// The leading paragraphs of the title page.
qsizetype titlePageLength(const QList<Paragraph>& paragraphs);

} // namespace ScriptText
