/*
 * Runs RichEdit through real round trips: bytes, files or clipboard data go in, and the resulting
 * text, formats, caret, undo state or saved bytes are compared with expected values. A function
 * ending in _data fills a table of rows, and the test of the same name fetches one row per run.
 * Files live in a temporary folder that is replaced before every run, so tests share no files. The
 * application clipboard is shared, so the pasting tests put their own content on it first.
 * Positions count a paragraph break as one character, while text() shows it as two, \r\n.
 */
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"
#include "richedit/RichEditText.h"
#include "richedit/rtf/RtfReader.h"
#include "TestMain.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::Literals::StringLiterals;

namespace {

// A list as the editor keeps it.
struct ListKind {
    // The defaults matter to the bullet row of the list table, which names the numbering alone and
    // takes start and style from here.
    TextFormat::Numbering numbering = TextFormat::Numbering::Bullet;
    int start = 1;
    TextFormat::NumberingStyle style = TextFormat::NumberingStyle::Period;
};

} // namespace

// Needed for a QList of ListKind to be a test data column. The macro specialises a Qt template, so
// it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ListKind)

// Loading, saving and inserting files in both stream formats.
class TestRichEditIo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. From then on QStandardPaths answers with test locations,
    // which keeps the user's own settings and data folders out of the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();

    void loadReplacesEverything_data();
    void loadReplacesEverything();
    void textLoadTakesTheEditorFont();
    void caretAfterALoadTakesTheFirstCharactersFormat();
    void loadResetsUndoAndModified();
    void loadKeepsTheEditorSettings();
    void textOnlyLoadsReadWithoutLayingOut();
    void saveWritesTheOutputFormat();
    void textSaveWritesListMarkers_data();
    void textSaveWritesListMarkers();
    void textSaveShowsFootnoteNumbersAndNothingElseKept();
    void rtfSurvivesSaveAndLoad();
    void documentsFromOtherProgramsSaveVerified_data();
    void documentsFromOtherProgramsSaveVerified();
    void unreadableFileThrowsAndKeepsTheText_data();
    void unreadableFileThrowsAndKeepsTheText();
    void failedSaveLeavesWhatWasThere();
    void controlCharactersDoNotStopAnRtfSave();
    void firstDifferenceNamesTheParagraphAndWords_data();
    void firstDifferenceNamesTheParagraphAndWords();
    void failedSaveIntoReadOnlyFolderKeepsTheOldFile();
    void insertFile_data();
    void insertFile();
    void insertFileIsOneUndoStep();
    void selectionAsRtfHoldsOnlyTheSelection();
    void clipboardCarriesRtf();
    void keptItemsTravelWholeThroughEditing();
    void copiedParagraphBreakIsKept_data();
    void copiedParagraphBreakIsKept();
    void pastesRtfFromOtherPrograms();
    void pastesWhatDamagedRtfHolds();
    void tablesAsTextAreTabsAndLines_data();
    void tablesAsTextAreTabsAndLines();

private:
    QString write(const QString& name, const QByteArray& bytes);

    // Assigning a new folder in init() destroys the one before, and QTemporaryDir removes its
    // folder with the contents. Paths from an earlier run are therefore dead.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Reads as "Plain bold text", break, "Second". Several tests rely on its positions: "bold" is 6 to
// 9 and "text" starts at 11. The last \par ends the second paragraph and adds no empty third one.
const QByteArray kRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
                        "\\pard Plain {\\b bold} text\\par Second\\par}";

} // namespace

// Called by Qt Test before each test function and again before each data row. If the check fails,
// the test itself is not run.
void TestRichEditIo::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The name may include a subfolder, as in "locked/doc.txt", but that folder must exist already. A
// failure ends the whole run through qFatal, because QVERIFY returns without a value and so cannot
// be used in a function that returns a string.
QString TestRichEditIo::write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// Formats travel as int and are cast back in the test, so StreamFormat needs no metatype of its
// own. The expected text has \r\n between paragraphs, whatever line ends the input used.
void TestRichEditIo::loadReplacesEverything_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    const int rtf = int(StreamFormat::Rtf);
    const int text = int(StreamFormat::Text);
    QTest::newRow("RTF") << rtf << kRtf << u"Plain bold text\r\nSecond"_s;
    // The bytes decide, not the input format alone: data that does not start as RTF is taken as
    // text, with no error.
    QTest::newRow("RTF input that is not RTF reads as text")
        << rtf << QByteArray("no braces\r\nhere") << u"no braces\r\nhere"_s;
    QTest::newRow("RTF input, an empty file") << rtf << QByteArray() << QString();
    QTest::newRow("RTF cut off mid-document keeps what was read")
        << rtf << QByteArray("{\\rtf1\\ansi first\\par {\\b sec") << u"first\r\nsec"_s;
    // The brace after "second" closes the bold group and the next one closes the document. The
    // third has nothing left to close, and the \par behind it adds no paragraph.
    QTest::newRow("RTF with a stray closing brace keeps what was read")
        << rtf << QByteArray("{\\rtf1\\ansi first\\par {\\b second}}}\\par}")
        << u"first\r\nsecond"_s;
    // The three kinds of line end each count once: \r\n after a, \n after b and \r after c give
    // four paragraphs, with no empty one from the \r\n pair.
    QTest::newRow("text, each line ending once")
        << text << QByteArray("a\r\nb\nc\rd") << u"a\r\nb\r\nc\r\nd"_s;
    QTest::newRow("text input keeps RTF as its source")
        << text << QByteArray("{\\rtf1 x}") << u"{\\rtf1 x}"_s;
    // Bytes 0x93 and 0x94 cannot stand alone in UTF-8, so the reader has to fall back to cp1252,
    // where they are the curly quotes. Valid UTF-8 is read as such, which
    // saveWritesTheOutputFormat relies on.
    QTest::newRow("text, cp1252 curly quotes")
        << text << QByteArray("\x93quoted\x94") << u"\u201Cquoted\u201D"_s;
}

void TestRichEditIo::loadReplacesEverything() {
    QFETCH(int, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    RichEdit editor;
    // Two paragraphs of old text, so that a load which appended, or cleared only the first
    // paragraph, would show in the comparison.
    editor.setSelText(u"old\nstuff"_s);
    editor.setInputFormat(StreamFormat(format));
    editor.loadFromData(bytes);
    QCOMPARE(editor.text(), text);
    QCOMPARE(editor.selStart(), 0);
}

// Whatever was typed into the editor before, the caret of the loaded text
// reports, and types in, the format of the character after it.
void TestRichEditIo::caretAfterALoadTakesTheFirstCharactersFormat() {
    RichEdit editor;
    CharAttributes small;
    small.face = u"DejaVu Serif"_s;
    small.size = 9;
    editor.setSelAttributes(small, CharAttributes::Face | CharAttributes::Size);
    editor.setSelText(u"old"_s);
    editor.loadFromData(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs48\\b Title\\par\\b0 Body\\par}");

    QCOMPARE(editor.selStart(), 0);
    const CharAttributes shown = editor.selAttributes();
    QCOMPARE(shown.face, u"Arial"_s);
    // RTF gives font sizes in half points: \fs48 is 24 points.
    QCOMPARE(shown.size, 24);
    QVERIFY(shown.bold);
    QTest::keyClicks(&editor, u"A"_s);
    // The typed A went in at position 0, so this selects it alone. Its attributes must equal those
    // reported before typing.
    editor.setSelection(0, 1);
    QCOMPARE(editor.selAttributes(), shown);
}

void TestRichEditIo::textLoadTakesTheEditorFont() {
    RichEdit editor;
    editor.setFont(QFont(u"DejaVu Sans Mono"_s, 13));
    editor.setInputFormat(StreamFormat::Text);
    editor.loadFromData("one\r\ntwo");
    // Position 5 is the w of "two": "one" takes 0 to 2, the break 3 and t 4. Looking in the second
    // paragraph shows that the font reaches past the first one.
    editor.setSelection(5, 1);
    const CharAttributes attributes = editor.selAttributes();
    QCOMPARE(attributes.face, u"DejaVu Sans Mono"_s);
    QCOMPARE(attributes.size, 13);
    QVERIFY(!attributes.bold);
    QVERIFY(!attributes.textColor.isValid());
}

void TestRichEditIo::loadResetsUndoAndModified() {
    RichEdit editor;
    // The typing makes the editor modified and undoable first; otherwise the checks after the load
    // would pass without the load resetting anything.
    editor.setSelText(u"typed"_s);
    QVERIFY(editor.modified());
    QVERIFY(editor.canUndo());
    editor.loadFromData(kRtf);
    QVERIFY(!editor.modified());
    QVERIFY(!editor.canUndo());
    QVERIFY(!editor.canRedo());
    // Editing after the load is undoable again.
    editor.setSelText(u"x"_s);
    QVERIFY(editor.canUndo());
    QVERIFY(editor.modified());
}

// A hidden editor that is only searched never shapes the text; once the
// guard goes, the editor is empty and lays out what it loads, as printing
// from it needs.
void TestRichEditIo::textOnlyLoadsReadWithoutLayingOut() {
    RichEdit editor;
    editor.resize(400, 300);
    {
        // The mode lasts as long as this object lives, which is why the block has braces of its
        // own. Its end empties the editor, so text needed later must be read inside.
        const RichEdit::TextOnlyLoads textOnly(editor);
        editor.loadFromData(kRtf);
        QCOMPARE(editor.toPlainText(), u"Plain bold text\nSecond"_s);
        QCOMPARE(editor.findText(u"text"_s, 0, 0, RichEdit::FindOption::Down), 11);
        // A default QSizeF is the invalid size -1 by -1. Together with the line count of 0 below,
        // it shows that no layout took place, although the text can already be read and searched.
        QCOMPARE(editor.document()->documentLayout()->documentSize(), QSizeF());
        QVERIFY(editor.document()->firstBlock().layout()->lineCount() == 0);
        // Clearing and loading again under the same guard covers a search through several files
        // with one editor: the second load must be readable too.
        editor.clear();
        editor.loadFromData(kRtf);
        // textRange takes a start and an end position, unlike setSelection, which takes a start
        // and a length. The same word is (6, 10) here and (6, 4) there.
        QCOMPARE(editor.textRange(6, 10), u"bold"_s);
    }
    QCOMPARE(editor.textLength(), 0);
    editor.loadFromData(kRtf);
    QVERIFY(editor.document()->documentLayout()->documentSize().height() > 0);
}

void TestRichEditIo::documentsFromOtherProgramsSaveVerified_data() {
    QTest::addColumn<QString>("path");
    // The fixtures are those of the RTF reader's tests, found relative to this test's data folder.
    // Rows come from the folder listing, so a new .rtf file put there is tested without a change
    // here.
    const QDir fixtures(QDir::cleanPath(QStringLiteral(QUILLSTONE_TEST_DATA "/../../rtf/data")));
    for (const QString& name : fixtures.entryList({u"*.rtf"_s}, QDir::Files))
        QTest::newRow(qPrintable(name)) << fixtures.filePath(name);
}

// Every save reads its RTF back before it replaces the file; what other
// programs wrote, with notes, pictures and lists, passes that check.
void TestRichEditIo::documentsFromOtherProgramsSaveVerified() {
    QFETCH(QString, path);
    RichEdit editor;
    editor.loadFromFile(path);
    QTemporaryDir dir;
    const QString saved = dir.filePath(u"saved.rtf"_s);
    editor.saveToFile(saved);
    RichEdit reread;
    reread.loadFromFile(saved);
    // Compares plain text only, so this is a check on the words and paragraphs, not on their
    // formatting.
    QCOMPARE(reread.toPlainText(), editor.toPlainText());
}

void TestRichEditIo::loadKeepsTheEditorSettings() {
    RichEdit editor;
    // The values here are picked to differ from what a new editor would have, so that a load which
    // reset one of them would be noticed. Read-only is set before the load, which has to work all
    // the same.
    editor.setFont(QFont(u"DejaVu Serif"_s, 15));
    editor.setReadOnly(true);
    editor.setWordWrap(false);
    editor.setTabStopDistance(55);
    editor.setZoom(130);
    editor.setAutoUrlDetect(true);
    editor.loadFromData(kRtf);
    QVERIFY(editor.isReadOnly());
    QVERIFY(!editor.wordWrap());
    QCOMPARE(editor.tabStopDistance(), 55.0);
    QCOMPARE(editor.zoom(), 130);
    QVERIFY(editor.autoUrlDetect());
    QCOMPARE(editor.document()->defaultFont().family(), u"DejaVu Serif"_s);
    // The loaded document is the one the editor edits and watches.
    editor.setSelText(u"x"_s);
    // The load leaves the caret at 0, so the inserted x comes first. The insertion goes through
    // although the editor is read-only: that setting does not hold back setSelText.
    QCOMPARE(editor.text().left(1), u"x"_s);
    QVERIFY(editor.modified());
}

void TestRichEditIo::saveWritesTheOutputFormat() {
    RichEdit editor;
    editor.setInputFormat(StreamFormat::Text);
    // The bytes c3 a9 are é in UTF-8. The input has a bare \n, while the saved text below has
    // \r\n: line ends are written anew and not kept from the source.
    editor.loadFromData("caf\xc3\xa9\nline two");
    editor.setOutputFormat(StreamFormat::Text);
    QCOMPARE(editor.saveToData(), QByteArray("caf\xc3\xa9\r\nline two"));

    // The output format is independent of the input format and can be switched between saves. Here
    // text loaded as text is written as RTF and then as text again.
    editor.setOutputFormat(StreamFormat::Rtf);
    const QByteArray rtf = editor.saveToData();
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.contains("line two"));

    const QString path = m_dir->filePath(u"out.txt"_s);
    editor.setOutputFormat(StreamFormat::Text);
    editor.saveToFile(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("caf\xc3\xa9\r\nline two"));
    // The listing must hold the saved file alone: a save may not leave a visible helper file
    // beside it.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files) == QStringList{u"out.txt"_s});
}

// listOf needs one entry per paragraph, because the test reads it with the paragraph's index.
// Expected text is written with \n and converted by the test. A marker has four spaces before it
// and one after it.
void TestRichEditIo::textSaveWritesListMarkers_data() {
    using TextFormat::Numbering;
    using TextFormat::NumberingStyle;
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QList<int>>("listOf"); // of each paragraph, into lists; -1 for none
    QTest::addColumn<QList<ListKind>>("lists");
    QTest::addColumn<QString>("text");

    const QStringList three{u"Intro"_s, u"one"_s, u"two"_s};
    const QList<int> inFirst{-1, 0, 0};
    QTest::newRow("bullets") << three << inFirst << QList<ListKind>{{Numbering::Bullet}}
                             << u"Intro\n    \u2022 one\n    \u2022 two"_s;
    QTest::newRow("arabic with a period")
        << three << inFirst << QList<ListKind>{{Numbering::Arabic, 1, NumberingStyle::Period}}
        << u"Intro\n    1. one\n    2. two"_s;
    QTest::newRow("letters with a paren")
        << three << inFirst << QList<ListKind>{{Numbering::LowerLetter, 1, NumberingStyle::Paren}}
        << u"Intro\n    a) one\n    b) two"_s;
    // Starting at 4 gives iv and then v, which covers a subtractive numeral as well as a start
    // other than 1.
    QTest::newRow("roman in parens")
        << three << inFirst << QList<ListKind>{{Numbering::LowerRoman, 4, NumberingStyle::Parens}}
        << u"Intro\n    (iv) one\n    (v) two"_s;
    QTest::newRow("upper roman, no affixes")
        << three << inFirst << QList<ListKind>{{Numbering::UpperRoman, 1, NumberingStyle::Plain}}
        << u"Intro\n    I one\n    II two"_s;
    // From 9 to 10 the marker grows by a digit, yet the indent stays at four spaces: markers are
    // not padded to line up.
    QTest::newRow("arabic from nine")
        << three << inFirst << QList<ListKind>{{Numbering::Arabic, 9, NumberingStyle::Period}}
        << u"Intro\n    9. one\n    10. two"_s;
    // As Word and LibreOffice count on past z (aa, bb), not as Qt does (aa, ab).
    QTest::newRow("letters past z")
        << three << inFirst << QList<ListKind>{{Numbering::UpperLetter, 27, NumberingStyle::Period}}
        << u"Intro\n    AA. one\n    BB. two"_s;
    // Both lists start at 1. The second must show 1) for b1; a count carried over from the first
    // list would show 3) instead.
    QTest::newRow("two lists apart, each from its own start")
        << QStringList{u"a1"_s, u"a2"_s, u"between"_s, u"b1"_s, u"b2"_s, u"after"_s}
        << QList<int>{0, 0, -1, 1, 1, -1}
        << QList<ListKind>{{Numbering::Arabic, 1, NumberingStyle::Period},
                           {Numbering::Arabic, 1, NumberingStyle::Paren}}
        << u"    1. a1\n    2. a2\nbetween\n    1) b1\n    2) b2\nafter"_s;
    // A nested level reads as a list of its own among the items of the outer
    // one; each counts its own items.
    QTest::newRow("a nested level between items")
        << QStringList{u"outer"_s, u"inner"_s, u"inner"_s, u"outer"_s} << QList<int>{0, 1, 1, 0}
        << QList<ListKind>{{Numbering::Arabic, 1, NumberingStyle::Period},
                           {Numbering::LowerLetter, 1, NumberingStyle::Paren}}
        << u"    1. outer\n    a) inner\n    b) inner\n    2. outer"_s;
    // The empty second item is still counted and written as its marker and the space after it, so
    // the next item is 3 and not 2.
    QTest::newRow("an empty item keeps its number")
        << QStringList{u"one"_s, QString(), u"three"_s} << QList<int>{0, 0, 0}
        << QList<ListKind>{{Numbering::Arabic, 1, NumberingStyle::Period}}
        << u"    1. one\n    2. \n    3. three"_s;
    QTest::newRow("no list") << three << QList<int>{-1, -1, -1} << QList<ListKind>{}
                             << u"Intro\none\ntwo"_s;
}

// Saved as text, a list keeps its bullets and numbers as LibreOffice writes
// them; a copy of the text stays without them.
void TestRichEditIo::textSaveWritesListMarkers() {
    QFETCH(QStringList, paragraphs);
    QFETCH(QList<int>, listOf);
    QFETCH(QList<ListKind>, lists);
    QFETCH(QString, text);

    RichEdit editor;
    QTextCursor cursor(editor.document());
    // Holds the list made for each index, null until its first paragraph turns up. The document
    // owns the lists, so nothing is deleted here.
    QList<QTextList*> made(lists.size(), nullptr);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // The new paragraph gets an empty format on purpose. A plain insertBlock() would carry
        // over the previous paragraph's format, list membership included, and "between" or "after"
        // would become list items.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(paragraphs.at(i));
        const int list = listOf.at(i);
        if (list < 0)
            continue;
        // Later paragraphs join the existing list, even with others in between. In the nested row,
        // indexes 0, 1, 1, 0 create both lists and then add the last paragraph to the first list,
        // where it counts as 2.
        if (made.at(list)) {
            made.at(list)->add(cursor.block());
            continue;
        }
        QTextListFormat format;
        const ListKind& kind = lists.at(list);
        TextFormat::setListNumbering(format, kind.numbering, kind.start, kind.style);
        // createList makes the cursor's current paragraph the first item, so the text must already
        // be in that paragraph's block.
        made[list] = cursor.createList(format);
    }

    editor.setOutputFormat(StreamFormat::Text);
    QCOMPARE(QString::fromUtf8(editor.saveToData()), QString(text).replace(u"\n"_s, u"\r\n"_s));

    editor.selectAll();
    editor.copy();
    QCOMPARE(QApplication::clipboard()->text(), paragraphs.join(u'\n'));
}

// A footnote's number stays where it stood; the notes, pictures and hidden
// text a reader of the text could not see stay out, as in LibreOffice's text.
void TestRichEditIo::textSaveShowsFootnoteNumbersAndNothingElseKept() {
    RichEdit editor;
    editor.loadFromData(
        R"({\rtf1\ansi Late{\super\chftn}{\*\footnote\pard{\super\chftn} The note.}, )"
        R"(a{\pict\wmetafile8 0100}b{\v hidden}c{\*\bkmkstart x}d and more{\super\chftn})"
        R"({\*\footnote\pard{\super\chftn} Another.}.\par Next{\super\chftn}{\*\footnote Third.}\par})");
    editor.setOutputFormat(StreamFormat::Text);
    // The marks in the running text count 1, 2, 3, across the paragraph break. The \chftn inside
    // the first two notes does not advance the count, and the third note has none. Picture, hidden
    // text and bookmark drop out between the letters, leaving "abcd".
    QCOMPARE(QString::fromUtf8(editor.saveToData()), u"Late1, abcd and more2.\r\nNext3"_s);
}

void TestRichEditIo::rtfSurvivesSaveAndLoad() {
    // Neither format is set in this test, so it also relies on the editor reading and writing RTF
    // by default.
    RichEdit editor;
    editor.loadFromData(kRtf);
    const QString path = m_dir->filePath(u"doc.rtf"_s);
    editor.saveToFile(path);

    RichEdit reloaded;
    reloaded.loadFromFile(path);
    QCOMPARE(reloaded.text(), editor.text());
    reloaded.setSelection(6, 4);
    QVERIFY(reloaded.selAttributes().bold);
    // "Plain" has to stay unformatted; this catches a bold that spread from the word to the
    // paragraph.
    reloaded.setSelection(0, 5);
    QVERIFY(!reloaded.selAttributes().bold);
}

void TestRichEditIo::unreadableFileThrowsAndKeepsTheText_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << u"nothing-here.rtf"_s;
    QTest::newRow("a folder") << u"folder.rtf"_s;
}

void TestRichEditIo::unreadableFileThrowsAndKeepsTheText() {
    QFETCH(QString, name);
    // The folder is made for both rows, since init() hands out an empty one each time. Only the
    // second row uses its name.
    QVERIFY(QDir(m_dir->path()).mkdir(u"folder.rtf"_s));

    RichEdit editor;
    editor.setSelText(u"keep me"_s);
    // Both calls must fail before they touch the document. Opening the file after clearing the
    // text or removing the selection would lose "keep me".
    QVERIFY_THROWS_EXCEPTION(RichEditError, editor.loadFromFile(m_dir->filePath(name)));
    QVERIFY_THROWS_EXCEPTION(RichEditError, editor.insertFile(m_dir->filePath(name)));
    QCOMPARE(editor.text(), u"keep me"_s);
    QVERIFY(editor.modified());
}

// Text pasted from other programs can hold control characters. They mean
// nothing in a document and RTF does not carry them; they must not make
// the document impossible to save.
void TestRichEditIo::controlCharactersDoNotStopAnRtfSave() {
    RichEdit editor;
    editor.setSelText(u"before\u0001 after\u001F end"_s);
    editor.setOutputFormat(StreamFormat::Rtf);
    const QString path = m_dir->filePath(u"pasted.rtf"_s);
    editor.saveToFile(path);
    RichEdit reread;
    reread.loadFromFile(path);
    // U+0001 and U+001F are gone while the spaces beside them stay. As a save reads its RTF back
    // and compares, that comparison has to allow for such dropped characters.
    QCOMPARE(reread.toPlainText(), u"before after end"_s);
}

// The result names the paragraph, counted from 1, and quotes the kept text from the first
// character that differs. For "one two three" against "one tw" the first six characters agree, so
// the quote is "o three".
void TestRichEditIo::firstDifferenceNamesTheParagraphAndWords_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("where");
    const QChar paragraph = QChar::ParagraphSeparator;
    QTest::newRow("in the first paragraph")
        << u"one two three"_s << u"one tw"_s << u"paragraph 1: \"o three\""_s;
    // Two separators come before the difference, hence paragraph 3. "the " with its space agrees,
    // and the quote starts at "lost".
    QTest::newRow("in the third") << u"a"_s + paragraph + u"b"_s + paragraph + u"the lost words"_s
                                  << u"a"_s + paragraph + u"b"_s + paragraph + u"the "_s
                                  << u"paragraph 3: \"lost words\""_s;
    // The texts differ from the first character. The quote does not stop at the end of the
    // paragraph: its separator is shown as a space, giving "x y".
    QTest::newRow("words run on over the break")
        << u"x"_s + paragraph + u"y"_s << u"z"_s << u"paragraph 1: \"x y\""_s;
    // All of the kept text agrees and only the read-back text goes on. There is nothing to quote,
    // so the end of the document is named in place of words.
    QTest::newRow("read back longer")
        << u"same"_s << u"same more"_s << u"paragraph 1: the end of the document"_s;
}

void TestRichEditIo::firstDifferenceNamesTheParagraphAndWords() {
    QFETCH(QString, kept);
    QFETCH(QString, readBack);
    QFETCH(QString, where);
    QCOMPARE(RichEditText::firstDifference(kept, readBack), where);
}

void TestRichEditIo::failedSaveLeavesWhatWasThere() {
    RichEdit editor;
    editor.setSelText(u"new words"_s);
    editor.setOutputFormat(StreamFormat::Text);

    // A path whose folder is a regular file cannot be written.
    const QString notAFolder = write(u"notes"_s, "old contents");
    // Written out as try and catch because the message is checked too: it has to name the file
    // that could not be saved.
    try {
        editor.saveToFile(notAFolder + u"/doc.txt"_s);
        QFAIL("a save under a regular file reported success");
    } catch (const RichEditError& error) {
        QVERIFY(error.message().contains(u"doc.txt"_s));
    }
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old contents"));

    // Nor can a path that is a folder; the folder keeps what it held.
    QVERIFY(QDir(m_dir->path()).mkpath(u"chapter.txt/inside"_s));
    QVERIFY_THROWS_EXCEPTION(RichEditError, editor.saveToFile(m_dir->filePath(u"chapter.txt"_s)));
    QCOMPARE(
        QDir(m_dir->filePath(u"chapter.txt"_s)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList{u"inside"_s});
    // Neither failed save may leave a visible entry behind. The parentheses around the expected
    // list keep its comma from splitting the macro's arguments.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             (QStringList{u"chapter.txt"_s, u"notes"_s}));
}

void TestRichEditIo::failedSaveIntoReadOnlyFolderKeepsTheOldFile() {
    QVERIFY(QDir(m_dir->path()).mkdir(u"locked"_s));
    // The file has to be written before the permissions change; afterwards nothing can be created
    // in the folder.
    const QString path = write(u"locked/doc.txt"_s, "the old text");
    // Without write permission on the folder, no file can be created in it or renamed over
    // another. The file itself can still be read.
    QFile::setPermissions(m_dir->filePath(u"locked"_s),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(m_dir->filePath(u"locked/probe"_s));
    // Tries the restriction out instead of asking who the user is. If a file can be created all
    // the same, the test would prove nothing, so it removes the probe, restores the permissions
    // and skips.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(m_dir->filePath(u"locked"_s), QFileDevice::ReadOwner |
                                                                QFileDevice::WriteOwner |
                                                                QFileDevice::ExeOwner);
        QSKIP("folder permissions do not bind this user (root)");
    }

    RichEdit editor;
    editor.setSelText(u"the new text"_s);
    editor.setOutputFormat(StreamFormat::Text);
    QVERIFY_THROWS_EXCEPTION(RichEditError, editor.saveToFile(path));
    // Write permission comes back before the file is examined, because the temporary folder cannot
    // be removed with its contents while this one is locked.
    QFile::setPermissions(m_dir->filePath(u"locked"_s),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the old text"));
}

// boldInside is the expected state of the first inserted character, which tells formatted RTF from
// text that merely reads the same.
void TestRichEditIo::insertFile_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("boldInside");

    const int rtf = int(StreamFormat::Rtf);
    const int text = int(StreamFormat::Text);
    QTest::newRow("RTF into RTF keeps its formatting")
        << rtf << QByteArray("{\\rtf1\\ansi {\\b in}}") << u"<in>"_s << true;
    QTest::newRow("text into RTF") << rtf << QByteArray("in") << u"<in>"_s << false;
    // Damaged RTF keeps what could be read; its control words never show as text.
    QTest::newRow("RTF cut off mid-document")
        << rtf << QByteArray("{\\rtf1\\ansi {\\b in}\\par o") << u"<in\r\no>"_s << true;
    // The cut falls inside the bold group, so neither that group nor the document is closed. The
    // word read so far must arrive with its bold.
    QTest::newRow("RTF cut off inside a group")
        << rtf << QByteArray("{\\rtf1\\ansi {\\b in") << u"<in>"_s << true;
    QTest::newRow("RTF with a stray closing brace")
        << rtf << QByteArray("{\\rtf1\\ansi {\\b in}}}") << u"<in>"_s << true;
    // With text as input format the bytes are not interpreted, even though they are valid RTF:
    // braces and control words go in as they stand.
    QTest::newRow("RTF into text is its source")
        << text << QByteArray("{\\rtf1 {\\b in}}") << u"<{\\rtf1 {\\b in}}>"_s << false;
    QTest::newRow("text lines into text")
        << text << QByteArray("in\r\nout") << u"<in\r\nout>"_s << false;
}

void TestRichEditIo::insertFile() {
    QFETCH(int, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, boldInside);

    const QString path = write(u"piece"_s, bytes);
    RichEdit editor;
    editor.setSelText(u"<selected>"_s);
    editor.setInputFormat(StreamFormat(format));
    // Selects the eight letters of "selected", positions 1 to 8. The angle brackets remain and
    // show that the file replaced exactly the selection.
    editor.setSelection(1, 8);
    editor.insertFile(path);
    QCOMPARE(editor.text(), text);
    // Position 1 is the first inserted character, directly after the opening bracket.
    editor.setSelection(1, 1);
    QCOMPARE(editor.selAttributes().bold, boldInside);
}

void TestRichEditIo::insertFileIsOneUndoStep() {
    // Three paragraphs, the last two inside a bold group that never closes, so the single undo
    // step is checked on damaged RTF too.
    const QString path = write(u"broken.rtf"_s, "{\\rtf1\\ansi first\\par {\\b second\\par third");
    RichEdit editor;
    editor.setSelText(u"before after"_s);
    // Selects "after", at 7 to 11. Replacing it involves a removal and an insertion, and the first
    // undo below has to reverse both at once. The second undo then takes back the setSelText.
    editor.setSelection(7, 5);
    editor.insertFile(path);
    QCOMPARE(editor.text(), u"before first\r\nsecond\r\nthird"_s);
    editor.undo();
    QCOMPARE(editor.text(), u"before after"_s);
    editor.undo();
    QCOMPARE(editor.text(), QString());
}

void TestRichEditIo::selectionAsRtfHoldsOnlyTheSelection() {
    RichEdit editor;
    editor.loadFromData(kRtf);
    editor.setSelection(6, 4);
    const QByteArray rtf = editor.selectionAsRtf();
    RichEdit other;
    other.loadFromData(rtf);
    // The selection ended in the middle of a paragraph, so its RTF must bring neither the
    // neighbouring words nor a paragraph break.
    QCOMPARE(other.text(), u"bold"_s);
    other.setSelection(0, 4);
    QVERIFY(other.selAttributes().bold);
}

void TestRichEditIo::clipboardCarriesRtf() {
    RichEdit source;
    source.setSelText(u"a dotted word"_s);
    CharAttributes dotted;
    dotted.underline = TextFormat::Underline::Dotted;
    // Positions 2 to 7 are the word "dotted".
    source.setSelection(2, 6);
    source.setSelAttributes(dotted, CharAttributes::Underline);
    source.copy();
    QVERIFY(RtfReader::isRtf(QApplication::clipboard()->mimeData()->data(u"text/rtf"_s)));

    RichEdit target;
    target.setSelText(u"[]"_s);
    target.setSelStart(1);
    target.paste();
    QCOMPARE(target.text(), u"[dotted]"_s);
    target.setSelection(1, 6);
    // HTML alone would have made it a plain single underline.
    QCOMPARE(target.selAttributes().underline, TextFormat::Underline::Dotted);
    // One undo takes back the whole paste and leaves the text that was there before.
    target.undo();
    QCOMPARE(target.text(), u"[]"_s);
}

// A footnote and a picture are one character each: copied, pasted, deleted
// and brought back by undo, they stay whole, and what is saved holds them as
// they were read.
void TestRichEditIo::keptItemsTravelWholeThroughEditing() {
    // Both snippets are later searched for byte by byte in the saved RTF, so the editor must write
    // them out as it read them, not in an equivalent spelling.
    const QByteArray note = R"({\*\footnote\pard The note.})";
    const QByteArray picture = R"({\pict\wmetafile8\picwgoal1440\pichgoal720 0100090000})";
    RichEdit source;
    source.loadFromData("{\\rtf1\\ansi Text" + note + " and" + picture + ".\\par}");
    QCOMPARE(source.text(), u"Text\uFFFC and\uFFFC."_s);

    source.selectAll();
    source.copy();
    RichEdit target;
    target.setSelText(u"[]"_s);
    target.setSelStart(1);
    target.paste();
    QCOMPARE(target.text(), u"[Text\uFFFC and\uFFFC.]"_s);
    // A count of exactly 1 rules out both a lost item and one written twice. The paste has carried
    // them into a second editor whose document never read the original RTF.
    QByteArray saved = target.saveToData();
    QCOMPARE(saved.count(note), 1);
    QCOMPARE(saved.count(picture), 1);

    // Deleting the character deletes what it holds; undo brings it back.
    target.setSelection(5, 1);
    // Position 5 is the note's character: the bracket is at 0 and "Text" at 1 to 4. Replacing it
    // with an empty string deletes it.
    target.setSelText(QString());
    QVERIFY(!target.saveToData().contains(note));
    target.undo();
    saved = target.saveToData();
    QCOMPARE(saved.count(note), 1);
    QCOMPARE(saved.count(picture), 1);
}

// Length 5 selects "beta" and its break, length 4 only the word. The break is kept when text
// follows the insertion point and dropped at the end of the document, where it would only add an
// empty paragraph. The caret ends behind what was inserted: "Gam" is 3, "beta" 4 and the break 1,
// making 8.
void TestRichEditIo::copiedParagraphBreakIsKept_data() {
    QTest::addColumn<bool>("viaClipboard");
    QTest::addColumn<int>("length"); // of the selection in "beta", break, "end"
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");

    // The same four cases run by both routes, since pasting and inserting a file must agree on
    // where the break goes.
    for (const bool viaClipboard : {true, false}) {
        const char* how = viaClipboard ? "pasted" : "inserted as a file";
        QTest::addRow("paragraph into a paragraph, %s", how)
            << viaClipboard << 5 << 3 << u"Gambeta\r\nma"_s << 8;
        QTest::addRow("paragraph before a paragraph, %s", how)
            << viaClipboard << 5 << 0 << u"beta\r\nGamma"_s << 5;
        // The caret is at 9, 5 for "Gamma" and 4 for "beta": no break was inserted, so none is
        // counted.
        QTest::addRow("paragraph at the end of the document, %s", how)
            << viaClipboard << 5 << 5 << u"Gammabeta"_s << 9;
        QTest::addRow("text without its break, %s", how)
            << viaClipboard << 4 << 3 << u"Gambetama"_s << 7;
    }
}

void TestRichEditIo::copiedParagraphBreakIsKept() {
    QFETCH(bool, viaClipboard);
    QFETCH(int, length);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, caret);

    RichEdit source;
    source.setSelText(u"beta\nend"_s);
    source.setSelection(0, length);
    RichEdit target;
    target.setSelText(u"Gamma"_s);
    target.setSelection(position, 0);
    if (viaClipboard) {
        source.copy();
        target.paste();
    } else {
        // Here the selection passes through a file as bare RTF. That RTF alone has to tell whether
        // the selection ended with its break, because nothing else separates length 4 from length
        // 5.
        target.insertFile(write(u"selection.rtf"_s, source.selectionAsRtf()));
    }
    QCOMPARE(target.text(), text);
    QCOMPARE(target.selStart(), caret);
    target.undo();
    QCOMPARE(target.text(), u"Gamma"_s);
}

void TestRichEditIo::pastesRtfFromOtherPrograms() {
    // The clipboard takes ownership in setMimeData, so the object is not deleted here and must not
    // be used afterwards.
    auto* data = new QMimeData;
    data->setData(u"text/rtf"_s, "{\\rtf1\\ansi {\\i slanted} text}");
    data->setText(u"slanted text"_s);
    QApplication::clipboard()->setMimeData(data);

    RichEdit target;
    target.paste();
    QCOMPARE(target.text(), u"slanted text"_s);
    target.setSelection(0, 1);
    QVERIFY(target.selAttributes().italic);

    // A plain-text editor takes the plain text only.
    RichEdit plain;
    plain.setAcceptRichText(false);
    // The clipboard still holds both forms, RTF and plain text, from above. The missing italic
    // shows which of them this editor took.
    plain.paste();
    QCOMPARE(plain.text(), u"slanted text"_s);
    plain.setSelection(0, 1);
    QVERIFY(!plain.selAttributes().italic);
}

void TestRichEditIo::pastesWhatDamagedRtfHolds() {
    auto* data = new QMimeData;
    // Only RTF is offered, with no plain text beside it, so the pasted words can come from nowhere
    // but the damaged data. It breaks off in "te", before the closing brace.
    data->setData(u"text/rtf"_s, "{\\rtf1\\ansi {\\i slanted}\\par te");
    QApplication::clipboard()->setMimeData(data);

    RichEdit target;
    target.setSelText(u"[]"_s);
    target.setSelStart(1);
    target.paste();
    QCOMPARE(target.text(), u"[slanted\r\nte]"_s);
    target.setSelection(1, 1);
    QVERIFY(target.selAttributes().italic);
}

void TestRichEditIo::tablesAsTextAreTabsAndLines_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // The second row starts with an empty cell, which still gets its tab, so the line begins with
    // one and "Heminges" stays in the second column.
    QTest::newRow("rows between paragraphs")
        << QByteArray(
               R"({\rtf1\pard Cast\par\trowd\cellx1000\cellx2000\pard\intbl Hamlet\cell )"
               R"(Burbage\cell\row\trowd\cellx1000\cellx2000\pard\intbl\cell Heminges\cell\row)"
               R"(\pard after\par})")
        << u"Cast\nHamlet\tBurbage\n\tHeminges\nafter"_s;
    // The break inside the first cell becomes a line break, so "two" shares a line with the next
    // cell. The merged-away cell adds no tab: one tab, not two, stands before "three". The empty
    // paragraph after the table accounts for the final \n.
    QTest::newRow("a cell of two paragraphs, a merged cell")
        << QByteArray(
               R"({\rtf1\trowd\clmgf\cellx1000\clmrg\cellx2000\cellx3000\pard\intbl one\par )"
               R"(two\cell\cell three\cell\row\pard\par})")
        << u"one\ntwo\tthree\n"_s;
}

// Text files show a table as LibreOffice's text export does: the cells of a
// row separated by tabs, each row on a line of its own.
void TestRichEditIo::tablesAsTextAreTabsAndLines() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    RichEdit editor;
    editor.loadFromData(rtf);
    editor.setOutputFormat(StreamFormat::Text);
    QString saved = QString::fromUtf8(editor.saveToData());
    // Saved text ends its lines with \r\n; dropping the \r lets the table above be written with \n
    // alone.
    saved.remove(u'\r');
    QCOMPARE(saved, text);
}

// The Q_OBJECT class is declared in this .cpp and not in a header, so moc's output has to be
// included here, below the class.
QUILLSTONE_TEST_MAIN(TestRichEditIo)
#include "tst_richedit_io.moc"
