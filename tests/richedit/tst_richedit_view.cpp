/*
 * Drives the control the way a writer does, with simulated keys, clicks and hovering, and checks
 * what it lays out and which signals it sends. Each test builds its own editor, most loading it
 * through fill() or loadFromData(). Tests that click or hover show the editor and wait until it is
 * exposed, since they depend on its real geometry, and aim at a character by turning its position
 * into a pixel with cursorRect(). Tests that measure lines or heights mostly leave it hidden and
 * rely on the control laying itself out when asked for a line.
 */
#include "FillEditor.h"
#include "richedit/KeptObjects.h"
#include "richedit/RichEdit.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/UrlHighlighter.h"
#include "TestMain.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

// What the editor control shows and how it reports the writer's keys and
// clicks: display lines, zoom, scrolling, links, the modified flag and the
// order of its events.
class TestRichEditView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void keyEventOrder_data();
    void keyEventOrder();
    void enterBreakIsInBeforeItsCharacter();
    void mouseUpAndFocusAreReported();

    void displayLinesOfANarrowEditor();
    void displayLinesWithoutWrap();

    void modifiedIsClearedOnlyByTheProgram();
    void zoomScalesTheViewNotTheDocument();
    void zoomSurvivesWrapChangesAndLoads();
    void zoomKeepsHitTestingRight();
    void footnotesShowTheirNumbersAndTheirTextOnHover();
    void aPictureTakesItsSizeAtEveryZoom_data();
    void aPictureTakesItsSizeAtEveryZoom();
    void scrollPositionRoundTrip();
    void aClickedTableCellTakesTyping();

    void findUrls_data();
    void findUrls();
    void ctrlClickOnALinkReportsIt_data();
    void ctrlClickOnALinkReportsIt();
};

namespace {

// What the test's slots do with an event: ConsumeKey acts in keyDown, the two character cases in
// keyPress, and None just logs. It crosses the data table as an int and is cast back in the test.
enum class Handler { None, ConsumeKey, DropCharacter, ChangeCharacter };

// Gives the laid-out height, which grows with the zoom. The line query is made for its side
// effect, the layout at the present width; without it a hidden editor could be measured in an
// outdated layout. Even an empty document has a first block to measure.
qreal firstBlockHeight(const RichEdit& editor) {
    (void)editor.lineFromChar(0); // lays a hidden editor out at its width
    return editor.document()
        ->documentLayout()
        ->blockBoundingRect(editor.document()->begin())
        .height();
}

// One paragraph with single spaces and well over 100 characters. The line tests need that: they
// look for a space before each wrapped line and ask for positions up to 100.
const QString kLongParagraph =
    u"The rain had not stopped for three days and the river was rising under the old "
    "stone bridge where the children used to play before the war took them away."_s;

} // namespace

void TestRichEditView::keyEventOrder_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("handler");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("text");

    // The bar in the text is an ordinary character before the caret, so it shows what Backspace
    // removed. Keys are logged with their Qt::Key value, characters with their code: A is 65 on
    // the way down and 97 as the letter a.
    const int none = int(Qt::NoModifier);
    QTest::newRow("a letter") << int(Qt::Key_A) << none << int(Handler::None)
                              << QStringList{u"down 65"_s, u"press 97"_s, u"up 65"_s} << u"ab|a"_s;
    QTest::newRow("key consumed on the way down")
        << int(Qt::Key_A) << none << int(Handler::ConsumeKey)
        << QStringList{u"down 65"_s, u"up 65"_s} << u"ab|"_s;
    QTest::newRow("character dropped")
        << int(Qt::Key_A) << none << int(Handler::DropCharacter)
        << QStringList{u"down 65"_s, u"press 97"_s, u"up 65"_s} << u"ab|"_s;
    QTest::newRow("character changed")
        << int(Qt::Key_A) << none << int(Handler::ChangeCharacter)
        << QStringList{u"down 65"_s, u"press 97"_s, u"up 65"_s} << u"ab|\u2019"_s;
    QTest::newRow("Tab is a character")
        << int(Qt::Key_Tab) << none << int(Handler::None)
        << QStringList{u"down 16777217"_s, u"press 9"_s, u"up 16777217"_s} << u"ab|\t"_s;
    QTest::newRow("Backspace is a character")
        << int(Qt::Key_Backspace) << none << int(Handler::None)
        << QStringList{u"down 16777219"_s, u"press 8"_s, u"up 16777219"_s} << u"ab"_s;
    // The deletion waits for the handler's answer to character 8, so dropping the character keeps
    // the bar.
    QTest::newRow("Backspace dropped deletes nothing")
        << int(Qt::Key_Backspace) << none << int(Handler::DropCharacter)
        << QStringList{u"down 16777219"_s, u"press 8"_s, u"up 16777219"_s} << u"ab|"_s;
    QTest::newRow("Backspace consumed on the way down")
        << int(Qt::Key_Backspace) << none << int(Handler::ConsumeKey)
        << QStringList{u"down 16777219"_s, u"up 16777219"_s} << u"ab|"_s;
    QTest::newRow("a shortcut types nothing")
        << int(Qt::Key_B) << int(Qt::ControlModifier) << int(Handler::None)
        << QStringList{u"down 66"_s, u"up 66"_s} << u"ab|"_s;
    QTest::newRow("Enter, then its 13")
        << int(Qt::Key_Return) << none << int(Handler::None)
        << QStringList{u"down 16777220"_s, u"press 13"_s, u"up 16777220"_s} << u"ab|\r\n"_s;
    // Enter differs from Backspace: its break is in before character 13 is reported, so dropping
    // that comes too late to stop it. Only consuming the key itself, as in the last row, does.
    QTest::newRow("Enter's 13 dropped keeps the break")
        << int(Qt::Key_Return) << none << int(Handler::DropCharacter)
        << QStringList{u"down 16777220"_s, u"press 13"_s, u"up 16777220"_s} << u"ab|\r\n"_s;
    QTest::newRow("Enter's 13 changed types after the break")
        << int(Qt::Key_Return) << none << int(Handler::ChangeCharacter)
        << QStringList{u"down 16777220"_s, u"press 13"_s, u"up 16777220"_s} << u"ab|\r\n\u2019"_s;
    QTest::newRow("Enter consumed on the way down")
        << int(Qt::Key_Return) << none << int(Handler::ConsumeKey)
        << QStringList{u"down 16777220"_s, u"up 16777220"_s} << u"ab|"_s;
}

void TestRichEditView::keyEventOrder() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, handler);
    QFETCH(QStringList, log);
    QFETCH(QString, text);

    RichEdit editor;
    fill(editor, u"ab|"_s);
    editor.setSelStart(3);
    // The modifier keys come down and up as keys of their own.
    const auto isModifier = [](int k) { return k == Qt::Key_Shift || k == Qt::Key_Control; };
    QStringList seen;
    // The slot gets a pointer and changes the key through it, so it has to run directly, within
    // the emit, for the change to count. Setting the key to 0 consumes it; the log line comes
    // first to keep the original value.
    connect(&editor, &RichEdit::keyDown, &editor, [&](int* down, Qt::KeyboardModifiers) {
        if (isModifier(*down))
            return;
        seen << u"down %1"_s.arg(*down);
        if (Handler(handler) == Handler::ConsumeKey)
            *down = 0;
    });
    connect(&editor, &RichEdit::keyPress, &editor, [&](QChar* character) {
        seen << u"press %1"_s.arg(character->unicode());
        if (Handler(handler) == Handler::DropCharacter)
            *character = QChar();
        else if (Handler(handler) == Handler::ChangeCharacter)
            *character = QChar(0x2019);
    });
    connect(&editor, &RichEdit::keyUp, &editor, [&](int up, Qt::KeyboardModifiers) {
        if (!isModifier(up))
            seen << u"up %1"_s.arg(up);
    });

    QTest::keyClick(&editor, Qt::Key(key), Qt::KeyboardModifiers::fromInt(modifiers));
    QCOMPARE(seen, log);
    QCOMPARE(editor.text(), text);
}

void TestRichEditView::enterBreakIsInBeforeItsCharacter() {
    RichEdit editor;
    fill(editor, u"first"_s);
    editor.setSelStart(5);
    int blocksAtPress = 0;
    int caretAtPress = -1;
    connect(&editor, &RichEdit::keyPress, &editor, [&](QChar* character) {
        QCOMPARE(character->unicode(), 13);
        blocksAtPress = editor.document()->blockCount();
        caretAtPress = editor.selStart();
        *character = QChar(9); // as a handler that indents new paragraphs does
    });
    QSignalSpy ups(&editor, &RichEdit::keyUp);
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(blocksAtPress, 2);
    // "first" takes 5 positions and the break one, so a caret at 6 stands at the start of the new
    // paragraph.
    QCOMPARE(caretAtPress, 6);
    QCOMPARE(editor.text(), u"first\r\n\t"_s);
    QCOMPARE(ups.count(), 1);
}

void TestRichEditView::mouseUpAndFocusAreReported() {
    RichEdit editor;
    editor.resize(300, 200);
    fill(editor, u"text"_s);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The spies start after the window is up, so events from showing it are not counted.
    QSignalSpy ups(&editor, &RichEdit::mouseUp);
    QSignalSpy focus(&editor, &RichEdit::focusReceived);

    // Mouse events of a scroll area arrive at its viewport, so the click goes there. Shift shows
    // that the modifiers reach the signal.
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
    QCOMPARE(ups.count(), 1);
    QCOMPARE(ups.first().at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(ups.first().at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);

    // The focus event is sent by hand, so the result does not depend on the window system giving
    // this window the focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&editor, &focusIn);
    QCOMPARE(focus.count(), 1);
}

void TestRichEditView::displayLinesOfANarrowEditor() {
    // Never shown: the lines must still be the ones the screen would show.
    RichEdit editor;
    editor.resize(160, 400);
    fill(editor, kLongParagraph + u"\nshort"_s);
    const int secondStart = int(kLongParagraph.size()) + 1;
    // The second paragraph, "short", fits one line, so the last line of the text is its line and
    // the lines before it belong to the long paragraph.
    const int lastLine = editor.lineFromChar(editor.textLength());
    QVERIFY2(lastLine >= 4, "a long paragraph in a narrow editor wraps");
    QCOMPARE(editor.lineFromChar(0), 0);
    QCOMPARE(editor.lineIndex(lastLine), secondStart);
    // The break itself, at secondStart - 1, belongs to the last line of the paragraph it ends.
    QCOMPARE(editor.lineFromChar(secondStart - 1), lastLine - 1);

    // textRange() gives one character per break, so index and position agree; text() would be one
    // off after the first break.
    const QString text = editor.textRange(0, editor.textLength());
    // For each line the two queries have to undo each other at the line's start, the starts have
    // to rise, and the character before a start has to belong to the line above. Together they
    // leave no gap or overlap between lines.
    for (int line = 0; line <= lastLine; ++line) {
        const int start = editor.lineIndex(line);
        QCOMPARE(editor.lineFromChar(start), line);
        if (line > 0) {
            QVERIFY(start > editor.lineIndex(line - 1));
            QCOMPARE(editor.lineFromChar(start - 1), line - 1);
            // Lines wrap between words.
            QVERIFY(text.at(start - 1) == u' ' || text.at(start - 1) == u'\r');
        }
    }
    QCOMPARE(editor.lineIndex(lastLine + 1), -1);

    // -1 is the caret's line.
    editor.setSelStart(40);
    const int caretLine = editor.lineFromChar(40);
    QVERIFY(caretLine > 0);
    QCOMPARE(editor.lineIndex(-1), editor.lineIndex(caretLine));

    editor.resize(600, 400);
    QVERIFY(editor.lineFromChar(editor.textLength()) < lastLine);
}

void TestRichEditView::displayLinesWithoutWrap() {
    RichEdit editor;
    editor.resize(160, 400);
    editor.setWordWrap(false);
    QVERIFY(!editor.wordWrap());
    fill(editor, kLongParagraph + u"\nshort\n"_s);
    QCOMPARE(editor.lineFromChar(100), 0);
    QCOMPARE(editor.lineFromChar(editor.textLength()), 2);
    QCOMPARE(editor.lineIndex(2), editor.textLength());
    QCOMPARE(editor.lineIndex(3), -1);
}

void TestRichEditView::modifiedIsClearedOnlyByTheProgram() {
    RichEdit editor;
    QVERIFY(!editor.modified());
    editor.setSelText(u"word"_s);
    QVERIFY(editor.modified());

    // Undoing back to the saved text is still a change.
    editor.setModified(false);
    editor.undo();
    QVERIFY(editor.modified());
    // Cleared before each step, so that a true flag afterwards can only come from the step just
    // made.
    editor.setModified(false);
    editor.redo();
    QVERIFY(editor.modified());

    editor.setModified(false);
    editor.selectAll();
    ParaAttributes centred;
    centred.alignment = ParaAttributes::Alignment::Center;
    editor.setParagraph(centred, ParaAttributes::Align);
    QVERIFY(editor.modified());

    // Looking is not changing.
    editor.setModified(false);
    editor.setSelection(1, 2);
    editor.setZoom(150);
    editor.setWordWrap(false);
    editor.setAutoUrlDetect(true);
    editor.setScrollPos(QPoint(0, 0));
    (void)editor.findText(u"w"_s, 0, 0, RichEdit::FindOption::Down);
    QVERIFY(!editor.modified());
    QVERIFY(!editor.document()->isModified());
}

void TestRichEditView::zoomScalesTheViewNotTheDocument() {
    RichEdit editor;
    editor.resize(400, 300);
    editor.setFont(QFont(u"DejaVu Sans"_s, 12));
    fill(editor, u"Some text"_s);
    editor.setSelection(0, 4);
    CharAttributes big;
    big.size = 20;
    editor.setSelAttributes(big, CharAttributes::Size);
    editor.setModified(false);
    // Taken after the formatting and before the zoom, so a zoom that worked by changing formats
    // would show as an extra step.
    const int undoSteps = editor.document()->availableUndoSteps();
    const qreal normalHeight = firstBlockHeight(editor);

    editor.setZoom(200);
    QCOMPARE(editor.zoom(), 200);
    const qreal zoomedHeight = firstBlockHeight(editor);
    // Not exactly twice: font metrics may be rounded at each size, hence the margin of a tenth
    // either way.
    QVERIFY2(zoomedHeight > normalHeight * 1.8 && zoomedHeight < normalHeight * 2.2,
             qPrintable(u"%1 at 100%, %2 at 200%"_s.arg(normalHeight).arg(zoomedHeight)));
    // The document keeps its real sizes, so saving and printing see them.
    editor.setSelection(0, 1);
    QCOMPARE(editor.selAttributes().size, 20);
    editor.setSelection(6, 1);
    QCOMPARE(editor.selAttributes().size, 12);
    QCOMPARE(editor.document()->defaultFont().pointSize(), 12);
    QVERIFY(!editor.modified());
    QCOMPARE(editor.document()->availableUndoSteps(), undoSteps);

    // Zoom 0 reads back as 100, and the height has to return exactly, with no rounding left over
    // from the larger size.
    editor.setZoom(0); // off
    QCOMPARE(editor.zoom(), 100);
    QCOMPARE(firstBlockHeight(editor), normalHeight);
}

// Where the footnote numbers of a document stand.
static QList<int> footnoteMarks(const QTextDocument& document) {
    QList<int> marks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of characters with one format, so a mark is recognised by its format
        // and not by its text. Walking blocks and fragments in order leaves the positions
        // ascending.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (RtfKept::isKept(format) && RtfKept::kindOf(format) == RtfKept::Kind::FootnoteMark)
                marks.append(it.fragment().position());
        }
    }
    return marks;
}

void TestRichEditView::footnotesShowTheirNumbersAndTheirTextOnHover() {
    RichEdit editor;
    editor.resize(500, 300);
    // The RTF holds no numbers: \chftn stands for the automatic number, once in the text and once
    // inside the note.
    editor.loadFromData(
        R"({\rtf1\ansi One{\super\chftn}{\*\footnote\pard{\super\chftn} First note.})"
        R"( and two{\super\chftn}{\*\footnote\pard{\super\chftn} Second note.}.\par})");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QList<int> marks = footnoteMarks(*editor.document());
    QCOMPARE(marks.size(), 2);
    QCOMPARE(KeptObjects::markText(*editor.document(), marks.at(0)), u"1"_s);
    QCOMPARE(KeptObjects::markText(*editor.document(), marks.at(1)), u"2"_s);

    QTextCursor cursor(editor.document());
    cursor.setPosition(marks.at(1));
    const QRect caret = editor.cursorRect(cursor);
    // The number takes room of its own, right of the word it marks.
    cursor.setPosition(marks.at(1) + 1);
    QVERIFY(editor.cursorRect(cursor).left() > caret.left());
    // One pixel right of the caret before the mark lies on the number itself. The help event needs
    // the point both in the viewport and on the screen.
    const QPoint onTheMark(caret.left() + 1, caret.center().y());
    QHelpEvent hover(QEvent::ToolTip, onTheMark, editor.viewport()->mapToGlobal(onTheMark));
    QApplication::sendEvent(editor.viewport(), &hover);
    // Polls, since a tooltip may come up after a delay. The note's own number, which opens it in
    // the RTF, is not part of the text shown.
    QTRY_COMPARE(QToolTip::text(), u"Second note."_s);

    // A note added before the others moves their numbers up.
    QTextCursor start(editor.document());
    // Inserts at the start of the document, since a new cursor stands at 0. The old positions are
    // then out of date, so the marks are looked up again; the former second note is now third.
    RtfReader::read(R"({\rtf1\ansi New{\super\chftn}{\*\footnote\pard The first now.} })", start);
    const QList<int> now = footnoteMarks(*editor.document());
    QCOMPARE(now.size(), 3);
    QCOMPARE(KeptObjects::markText(*editor.document(), now.at(2)), u"3"_s);
}

void TestRichEditView::aPictureTakesItsSizeAtEveryZoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
}

// A picture an inch wide and half an inch high, with nothing drawable in it.
void TestRichEditView::aPictureTakesItsSizeAtEveryZoom() {
    QFETCH(int, zoom);
    RichEdit editor;
    editor.resize(500, 300);
    editor.setZoom(zoom);
    // RTF measures in twips, 1440 to the inch, so the goal size is 1 by 0.5 inch.
    editor.loadFromData(R"({\rtf1\ansi a{\pict\wmetafile8\picwgoal1440\pichgoal720 0100}b\par})");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QRectF line =
        editor.document()->documentLayout()->blockBoundingRect(editor.document()->begin());
    // 48 dots at 100 %, 96 at 200 %. The line has to hold the picture but stay under 1.6 times its
    // height, 76.8 or 153.6, which leaves some room for the text's own line height.
    const qreal half = 48.0 * zoom / 100; // half an inch at 96 dots per inch
    QVERIFY2(line.height() >= half && line.height() < half * 1.6,
             qPrintable(u"a line %1 high"_s.arg(line.height())));
}

void TestRichEditView::zoomSurvivesWrapChangesAndLoads() {
    RichEdit editor;
    editor.resize(400, 300);
    fill(editor, u"Some text"_s);
    const qreal normalHeight = firstBlockHeight(editor);
    editor.setZoom(150);
    const qreal zoomedHeight = firstBlockHeight(editor);
    editor.setWordWrap(false);
    editor.setWordWrap(true);
    QCOMPARE(editor.zoom(), 150);
    QCOMPARE(firstBlockHeight(editor), zoomedHeight);
    // A zoom of 150 that had no effect would pass the equal-height check above; this rules it out.
    QVERIFY(zoomedHeight > normalHeight * 1.3);

    // Opening another file keeps the zoom too.
    editor.setInputFormat(StreamFormat::Text);
    editor.loadFromData("Some text");
    QCOMPARE(editor.zoom(), 150);
    QCOMPARE(firstBlockHeight(editor), zoomedHeight);
}

void TestRichEditView::zoomKeepsHitTestingRight() {
    RichEdit editor;
    editor.resize(300, 300);
    fill(editor, kLongParagraph);
    editor.setZoom(175);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    for (int position : {0, 7, 30, 64, 100}) {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        const QPoint centre = editor.cursorRect(cursor).center();
        QCOMPARE(editor.cursorForPosition(centre).position(), position);
    }
    // A click lands where the zoomed text is drawn.
    QTextCursor cursor(editor.document());
    cursor.setPosition(64);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.cursorRect(cursor).center());
    QCOMPARE(editor.selStart(), 64);
}

void TestRichEditView::scrollPositionRoundTrip() {
    RichEdit editor;
    editor.resize(300, 150);
    QString lines;
    for (int i = 0; i < 100; ++i)
        lines += u"line %1\n"_s.arg(i);
    fill(editor, lines);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.scrollPos(), QPoint(0, 0));
    editor.setScrollPos(QPoint(0, 200));
    QCOMPARE(editor.scrollPos(), QPoint(0, 200));
    QCOMPARE(editor.verticalScrollBar()->value(), 200);
    // A bulk change framed by the scroll position leaves the view where it was.
    const QPoint kept = editor.scrollPos();
    editor.selectAll();
    // Replacing everything leaves the caret at the end, and the view may follow it; putting back
    // the position kept before is what holds the view.
    editor.setSelText(lines);
    editor.setScrollPos(kept);
    QCOMPARE(editor.scrollPos(), kept);
}

// A table from another program is drawn as a table and typed into where
// the writer clicks.
void TestRichEditView::aClickedTableCellTakesTyping() {
    RichEdit editor;
    editor.resize(500, 300);
    // Two rows of two cells, with a line before and after. Each row starts at \trowd, its \cellx
    // values give the right edges of the cells, and \row ends it.
    editor.loadFromData(R"({\rtf1\pard Cast\par\trowd\cellx2000\cellx4000\pard\intbl Hamlet\cell )"
                        R"(Burbage\cell\row\trowd\cellx2000\cellx4000\pard\intbl Horatio\cell )"
                        R"(Heminges\cell\row\pard after\par})");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QTextCursor found = editor.document()->find(u"Horatio"_s);
    QVERIFY(!found.isNull());
    // A cursor after the last letter of the name gives the pixel to click; the caret must land
    // there, inside the cell, for the typing to join the name.
    QTextCursor end(editor.document());
    end.setPosition(found.selectionEnd());
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, editor.cursorRect(end).center());
    QCOMPARE(editor.textCursor().position(), found.selectionEnd());
    QTest::keyClicks(editor.viewport(), u" Jr"_s);
    QVERIFY2(editor.document()->find(u"Horatio Jr"_s).isNull() == false,
             qPrintable(editor.document()->toPlainText()));
}

void TestRichEditView::findUrls_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("urls");

    // A full stop, comma or closing bracket after a link is left out, while the dots, slashes and
    // the ? = & inside it stay.
    QTest::newRow("http with a full stop after it")
        << u"see http://example.org/a."_s << QStringList{u"http://example.org/a"_s};
    QTest::newRow("www in brackets") << u"(www.example.com)"_s << QStringList{u"www.example.com"_s};
    QTest::newRow("mailto before a comma")
        << u"write to mailto:me@example.org, now"_s << QStringList{u"mailto:me@example.org"_s};
    QTest::newRow("query and capitals")
        << u"HTTPS://A.B/c?d=1&e=2"_s << QStringList{u"HTTPS://A.B/c?d=1&e=2"_s};
    QTest::newRow("two links") << u"www.a.org and https://b.org"_s
                               << QStringList{u"www.a.org"_s, u"https://b.org"_s};
    QTest::newRow("no link") << u"the www is not a link, nor is http:"_s << QStringList();
    QTest::newRow("inside a word is not a link") << u"awww.example.com"_s << QStringList();
}

void TestRichEditView::findUrls() {
    QFETCH(QString, text);
    QFETCH(QStringList, urls);
    QStringList found;
    for (const UrlHighlighter::Span& span : UrlHighlighter::findUrls(text))
        found << text.mid(span.start, span.length);
    QCOMPARE(found, urls);
}

void TestRichEditView::ctrlClickOnALinkReportsIt_data() {
    QTest::addColumn<bool>("detect");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("url");

    // "go to www.example.com now": the link runs from 6 to 21.
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+click inside") << true << 10 << ctrl << u"www.example.com"_s;
    QTest::newRow("Ctrl+click on its first letter") << true << 7 << ctrl << u"www.example.com"_s;
    QTest::newRow("plain click only places the caret") << true << 10 << 0 << QString();
    QTest::newRow("Ctrl+click beside it") << true << 23 << ctrl << QString();
    QTest::newRow("detection off") << false << 10 << ctrl << QString();
}

void TestRichEditView::ctrlClickOnALinkReportsIt() {
    QFETCH(bool, detect);
    QFETCH(int, position);
    QFETCH(int, modifiers);
    QFETCH(QString, url);

    RichEdit editor;
    editor.resize(400, 200);
    editor.setAutoUrlDetect(detect);
    // Detection set before a file is opened goes on in the opened file.
    editor.setInputFormat(StreamFormat::Text);
    editor.loadFromData("go to www.example.com now");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy links(&editor, &RichEdit::linkClicked);

    QTextCursor cursor(editor.document());
    cursor.setPosition(position);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::KeyboardModifiers::fromInt(modifiers),
                      editor.cursorRect(cursor).center());
    if (url.isEmpty()) {
        QCOMPARE(links.count(), 0);
    } else {
        QCOMPARE(links.count(), 1);
        // The address comes as it stands in the text, with no scheme put before it.
        QCOMPARE(links.first().first().toString(), url);
    }
    // The link look is the view's, not the document's.
    QVERIFY(!editor.modified());
    QVERIFY(!editor.selectionAsRtf().contains("HYPERLINK"));
    editor.selectAll();
    QVERIFY(!editor.selectionAsRtf().contains("\\ul"));
}

QUILLSTONE_TEST_MAIN(TestRichEditView)
#include "tst_richedit_view.moc"
