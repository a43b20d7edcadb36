/*
 * Writes a document out as one line of text per paragraph and builds a document from such lines,
 * so that a test can state both its input and its result as lists of strings. describe walks the
 * blocks and their fragments, and build takes each line apart with regular expressions and inserts
 * its pieces through a cursor. The two meet in shared helpers: the table of script elements for
 * indents, one form for looks, and characters whose format carries a kept comment or title mark. A
 * change to what one of them writes or accepts needs the same change in the other.
 */
#include "ScriptDescription.h"

#include "converters/ScriptKept.h"
#include "core/ScriptElementTable.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/TextFormatConventions.h"

#include <optional>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Stands for QChar::LineSeparator in the lines. build turns it back into the separator, so a
// paragraph's text cannot hold this arrow for itself.
constexpr QChar kShownLineBreak(0x21B5);

// All three indents must match to the unit. The first match in the table wins, so elements with
// equal indents would share one code.
QString codeOf(const QTextBlockFormat& format) {
    const TextFormat::Indents indents = TextFormat::indentsOf(format);
    for (const ScriptElementFormat& element : kScriptElements) {
        if (element.firstIndent == indents.firstIndent && element.offset == indents.offset &&
            element.rightIndent == indents.rightIndent)
            return QString::fromUtf16(element.code);
    }
    return u"?"_s;
}

// Compares the whole list of families, so Courier New with a fallback after it does not count. A
// size that was not set reads as 0 and fails too.
bool isScriptFont(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    return families == QStringList{u"Courier New"_s} && format.fontPointSize() == 12;
}

// The letters come in the fixed order b, i, u, which lets describe compare two looks as plain
// strings.
QString lookOf(const QTextCharFormat& format) {
    QString look;
    if (format.fontWeight() >= QFont::Bold)
        look += u'b';
    if (format.fontItalic())
        look += u'i';
    if (format.fontUnderline())
        look += u'u';
    return look;
}

// The reverse of lookOf. What the look lacks is set to off instead of being left unset, and an
// empty look gives plain script text.
QTextCharFormat scriptFormat(QStringView look) {
    QTextCharFormat format;
    format.setFontFamilies({u"Courier New"_s});
    format.setFontPointSize(12);
    format.setFontWeight(look.contains(u'b') ? QFont::Bold : QFont::Normal);
    format.setFontItalic(look.contains(u'i'));
    format.setFontUnderline(look.contains(u'u'));
    return format;
}

// A kept comment as "{note|its text}", once for each of its characters; a
// null string for a title-page mark; nothing for text.
std::optional<QString> keptOf(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (!RtfKept::isKept(format))
        return std::nullopt;
    // A null string differs from nullopt: describe tells a kept item that is no comment by isNull,
    // while a comment's string has at least its braces.
    if (RtfKept::kindOf(format) != RtfKept::Kind::Comment)
        return QString();
    QString notes;
    // Equal comments side by side have one format and so form one fragment; a length of 2 gives
    // the note twice.
    for (int i = 0; i < fragment.length(); ++i)
        notes += u"{note|"_s + format.stringProperty(RtfKept::TextProperty) + u'}';
    return notes;
}

// Gives nothing for a kept item whose RTF is no title mark, so such an item leaves no trace in the
// line.
QString titleMarkOf(const QTextFragment& fragment) {
    const QByteArray rtf = fragment.charFormat().property(RtfKept::RtfProperty).toByteArray();
    const std::optional<QString> key = ScriptKept::titlePageKeyOf(rtf);
    if (!key)
        return {};
    return key->isEmpty() ? u" title"_s : u" title="_s + *key;
}

// The item lives in the format of a single U+FFFC. It gets the script font because describe checks
// the font of kept fragments as well.
void insertKept(QTextCursor& cursor, RtfKept::Kind kind, const QByteArray& rtf) {
    cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                      RtfKept::format(scriptFormat(u""), kind, rtf, {}));
}

} // namespace

namespace ScriptDescription {

QStringList describe(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QString line = codeOf(format);
        if ((format.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter)
            line += u" centred"_s;
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            line += u" page"_s;
        // Starts from the block's own format, so that an empty paragraph, which has no fragments,
        // is checked too.
        bool scriptFont = isScriptFont(block.charFormat());
        QString text;
        QString previousLook;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            scriptFont = scriptFont && isScriptFont(fragment.charFormat());
            if (const std::optional<QString> kept = keptOf(fragment)) {
                if (kept->isNull()) {
                    // The mark belongs before the colon although it is found among the fragments,
                    // which is why the text is gathered apart from the line.
                    line += titleMarkOf(fragment);
                } else {
                    text += *kept;
                    // Makes the next run open its own braces. Otherwise the second bold run in
                    // "{b|A}{note|x}{b|B}" would be joined into the note, as "{note|xB}".
                    previousLook.clear();
                }
                continue;
            }
            const QString look = lookOf(fragment.charFormat());
            QString part = fragment.text();
            part.replace(QChar::LineSeparator, kShownLineBreak);
            // Fragments of one look that differ elsewhere read as one run.
            if (!look.isEmpty() && look == previousLook && text.endsWith(u'}')) {
                // Reopens the last run: "{b|THE}" followed by a bold " END" becomes "{b|THE END}".
                text.chop(1);
                text += part + u'}';
            } else {
                text += look.isEmpty() ? part : u'{' + look + u'|' + part + u'}';
            }
            previousLook = look;
        }
        line += u':';
        if (!text.isEmpty())
            line += u' ' + text;
        if (!scriptFont)
            line += u" (not Courier New 12)"_s;
        lines << line;
    }
    return lines;
}

// A line that does not match fails the test but returns from build alone: the paragraphs before it
// stay in the document and the caller goes on.
void build(QTextDocument& document, const QStringList& paragraphs) {
    // Groups: 1 code, 2 centred, 3 page, 4 title, 5 its key, 6 text. "N centred title=Draft date:
    // 1 May" gives the key "Draft date" and the text "1 May", so a key cannot hold a colon. The
    // "?" of describe does not match; a word that names no element stands in for it.
    static const QRegularExpression head(
        u"^(\\w+)( centred)?( page)?( title(?:=([^:]+))?)?:(?: (.*))?$"_s);
    // A run ends at the first closing brace, so neither a run nor a note can hold one.
    static const QRegularExpression styled(u"\\{([biu]+|note)\\|([^}]*)\\}"_s);
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const QString& paragraph : paragraphs) {
        const QRegularExpressionMatch match = head.match(paragraph);
        QVERIFY2(match.hasMatch(), qPrintable(paragraph));
        const ScriptElementFormat* element = scriptElementOf(match.captured(1));
        QTextBlockFormat format;
        if (element) {
            TextFormat::setIndents(
                format, {element->firstIndent, element->offset, element->rightIndent}, false);
        } else {
            // Indents of no element, as a script from elsewhere may have.
            TextFormat::setIndents(format, {500, 0, 0}, false);
        }
        if (!match.captured(2).isEmpty())
            format.setAlignment(Qt::AlignHCenter);
        if (!match.captured(3).isEmpty())
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // A cleared document still has one block. The first paragraph takes it over; inserting a
        // block would leave an empty paragraph in front.
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format, scriptFormat(u""));
        cursor.setBlockCharFormat(scriptFormat(u""));
        first = false;
        if (!match.captured(4).isEmpty())
            insertKept(cursor, RtfKept::Kind::Marker, ScriptKept::titlePageMark(match.captured(5)));
        QString text = match.captured(6);
        text.replace(kShownLineBreak, QChar::LineSeparator);
        // Marks the end of the last styled run. In "It {b|was} late" the run spans 3 to 10: "It "
        // goes in plain, "was" in bold, then the rest from 10, " late", plain.
        qsizetype at = 0;
        for (auto it = styled.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch run = it.next();
            cursor.insertText(text.mid(at, run.capturedStart() - at), scriptFormat(u""));
            if (run.captured(1) == u"note"_s)
                insertKept(cursor, RtfKept::Kind::Comment,
                           ScriptKept::fountainComment(run.captured(2)));
            else
                cursor.insertText(run.captured(2), scriptFormat(run.captured(1)));
            at = run.capturedEnd();
        }
        cursor.insertText(text.mid(at), scriptFormat(u""));
    }
}

} // namespace ScriptDescription
