#include "GeneratedDocuments.h"

#include "richedit/rtf/TextFormatConventions.h"

#include <QTextCursor>
#include <QTextDocument>

namespace GeneratedDocuments {

namespace {

constexpr int kNovelParagraphs = 4000;
constexpr int kChapterLength = 100; // paragraphs, the heading among them
constexpr int kScreenplayPages = 120;
constexpr int kLinesPerPage = 55;

// Words outside code page 1252, written as \u escapes; a few per chapter.
const QStringList& foreignWords() {
    static const QStringList words = {QStringLiteral("\u0141\u00f3d\u017a"),
                                      QStringLiteral("\u0414\u043c\u0438\u0442\u0440\u0438\u0439"),
                                      QStringLiteral("\u010capek")};
    return words;
}

QTextBlockFormat paragraphFormat(int firstIndent, int offset, int rightIndent, int spaceBefore) {
    QTextBlockFormat format;
    TextFormat::setIndents(format, TextFormat::Indents{firstIndent, offset, rightIndent}, false);
    format.setTopMargin(TextFormat::twipsToPixels(spaceBefore));
    return format;
}

// Adds a word to the paragraph's last run, or starts a run when the format
// changes.
void addWord(Paragraph& paragraph, int format, const QString& word) {
    if (paragraph.runs.isEmpty() || paragraph.runs.constLast().format != format)
        paragraph.runs.append(Run{QString(), format});
    paragraph.runs.last().text += word;
}

} // namespace

const QStringList& vocabulary() {
    static const QStringList words = [] {
        QStringList list =
            QStringLiteral("the a and of to in was she he it that her his had with for "
                           "on at as but not they him be from all said one would there "
                           "were when what by this into out could so then no up "
                           "door window rain morning evening letter garden river road "
                           "house silence voice hand eyes face light shadow winter summer "
                           "remembered whispered walked waited turned looked opened closed "
                           "slowly quietly suddenly almost never always perhaps again "
                           "old young small long dark bright cold warm empty distant "
                           "mother father brother sister stranger doctor captain friend "
                           "afternoon corridor photograph something everything understood "
                           "conversation beautiful themselves lighthouse harbour kitchen "
                           "telephone shoulder somewhere nevertheless apartment yesterday "
                           "remembering uncertain somebody staircase neighbour against "
                           "wondering breakfast imagined suitcase carefully thousand")
                .split(u' ');
        // Accented words, written as \'hh escapes.
        list << QStringLiteral("caf\u00e9") << QStringLiteral("na\u00efve")
             << QStringLiteral("d\u00e9j\u00e0") << QStringLiteral("se\u00f1or")
             << QStringLiteral("fa\u00e7ade") << QStringLiteral("Stra\u00dfe")
             << QStringLiteral("cr\u00e8me") << QStringLiteral("r\u00f4le");
        return list;
    }();
    return words;
}

void build(const Script& script, QTextDocument& document) {
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const Paragraph& paragraph : script.paragraphs) {
        const QTextBlockFormat& format = script.blockFormats.at(paragraph.format);
        const QTextCharFormat& chars =
            script.charFormats.at(paragraph.runs.isEmpty() ? 0 : paragraph.runs.first().format);
        if (first) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(chars);
            first = false;
        } else {
            cursor.insertBlock(format, chars);
        }
        for (const Run& run : paragraph.runs)
            cursor.insertText(run.text, script.charFormats.at(run.format));
    }
    cursor.endEditBlock();
}

Script novelScript() {
    enum CharFormat { Plain, Bold, Italic, HeadingChars };
    enum BlockFormat { Heading, Body };
    Script script;
    QTextBlockFormat heading;
    heading.setAlignment(Qt::AlignHCenter);
    heading.setTopMargin(TextFormat::twipsToPixels(480));
    heading.setBottomMargin(TextFormat::twipsToPixels(240));
    script.blockFormats = {heading, paragraphFormat(360, -360, 0, 0)};
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCharFormat headingChars = bold;
    headingChars.setFontPointSize(16);
    script.charFormats = {QTextCharFormat(), bold, italic, headingChars};

    Random random;
    const QStringList& words = vocabulary();
    const int chapters = kNovelParagraphs / kChapterLength;
    const int bodyParagraphs = kNovelParagraphs - chapters;
    const int bodyWords = kNovelWords - 2 * chapters; // "Chapter N"
    int written = 0;
    int index = 0;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        script.paragraphs.append(
            Paragraph{Heading, {Run{QStringLiteral("Chapter %1").arg(chapter), HeadingChars}}});
        for (int p = 1; p < kChapterLength; ++p, ++index) {
            Paragraph paragraph{Body, {}};
            const int count = (bodyWords * (index + 1)) / bodyParagraphs - written;
            written += count;
            const int boldAt = random.below(count - 2);
            const int italicAt = random.below(count - 3);
            for (int w = 0; w < count; ++w) {
                const int format = (w >= boldAt && w < boldAt + 2)       ? Bold
                                   : (w >= italicAt && w < italicAt + 3) ? Italic
                                                                         : Plain;
                QString word = (p % 33 == 0 && w == 7)
                                   ? foreignWords().at(random.below(int(foreignWords().size())))
                                   : words.at(random.below(int(words.size())));
                if (w == 0)
                    word[0] = word[0].toUpper();
                word += w + 1 == count ? u'.' : u' ';
                addWord(paragraph, format, word);
            }
            script.paragraphs.append(paragraph);
        }
    }
    return script;
}

const QStringList& screenplayNames() {
    static const QStringList names = {QStringLiteral("MARTA"), QStringLiteral("JONAS"),
                                      QStringLiteral("THE DOCTOR")};
    return names;
}

// A script laid out with the usual element indents, in Courier.
Script screenplayScript() {
    enum BlockFormat { SceneHeading, Action, Character, Parenthetical, Dialogue, Transition };
    Script script;
    script.blockFormats = {paragraphFormat(0, 0, 0, 240),     paragraphFormat(0, 0, 0, 240),
                           paragraphFormat(3220, 0, 0, 240),  paragraphFormat(2300, 0, 2880, 0),
                           paragraphFormat(1420, 0, 2160, 0), paragraphFormat(7020, 0, 0, 240)};
    QTextCharFormat courier;
    courier.setFontFamilies({QStringLiteral("Courier New")});
    courier.setFontPointSize(12);
    script.charFormats = {courier};

    Random random;
    const QStringList& words = vocabulary();
    const QStringList places = {QStringLiteral("KITCHEN"), QStringLiteral("HARBOUR"),
                                QStringLiteral("TRAIN STATION"), QStringLiteral("ATTIC")};
    const QStringList& names = screenplayNames();
    const auto sentence = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i) {
            text += words.at(random.below(int(words.size())));
            text += i + 1 == count ? u'.' : u' ';
        }
        text[0] = text[0].toUpper();
        return text;
    };
    const auto add = [&](int format, const QString& text) {
        script.paragraphs.append(Paragraph{format, {Run{text, 0}}});
    };

    // Lines as a typed page counts them, blank lines between elements included.
    int lines = 0;
    while (lines < kScreenplayPages * kLinesPerPage) {
        add(SceneHeading, (random.below(2) ? QStringLiteral("INT. ") : QStringLiteral("EXT. ")) +
                              places.at(random.below(int(places.size()))) +
                              QStringLiteral(" - NIGHT"));
        const QString description = sentence(20 + random.below(30));
        add(Action, description);
        lines += 2 + 1 + int(description.size()) / 60 + 1;
        const int exchanges = 4 + random.below(5);
        for (int e = 0; e < exchanges; ++e) {
            add(Character, names.at(random.below(int(names.size()))));
            lines += 2;
            if (random.below(4) == 0) {
                add(Parenthetical, QStringLiteral("(quietly)"));
                lines += 1;
            }
            const QString speech = sentence(5 + random.below(20));
            add(Dialogue, speech);
            lines += int(speech.size()) / 35 + 1;
        }
        if (random.below(3) == 0) {
            add(Transition, QStringLiteral("CUT TO:"));
            lines += 2;
        }
    }
    return script;
}

} // namespace GeneratedDocuments
