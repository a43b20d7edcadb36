// What the journal logs for each change, and the document it gives back when
// the changes are applied to the snapshot they followed: the same document
// the writer had, to the byte of its RTF, whatever the edits were. And a log
// cut off or damaged by a crash gives back the whole records before the cut.

#include "core/ChangeLog.h"
#include "recovery/JournalChanges.h"
#include "richedit/RichEdit.h"
#include "TestMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

using Change = ChangeLog::Change;

// Carries out one step of an edit script on editor: "type:TEXT", "enter",
// "back:N", "del:N", "sel:FROM:LENGTH" (FROM -1 is the end), "bold",
// "center", "copy", "paste", "undo", "replace:TEXT".
void step(RichEdit& editor, const QString& command) {
    // Good for the verb and the numbers only. Steps with text take it from the whole command,
    // after the 5 characters of "type:" or the 8 of "replace:", so a colon in the text stays.
    const QStringList parts = command.split(u':');
    const QString verb = parts.first();
    if (verb == u"type") {
        // Each character as a key with its text, as a keyboard of any
        // language sends it.
        for (const QChar c : command.mid(5)) {
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(&editor, &press);
        }
    } else if (verb == u"enter") {
        QTest::keyClick(&editor, Qt::Key_Return);
    } else if (verb == u"back" || verb == u"del") {
        // A missing count reads as 0, so "back" without a number does nothing.
        for (int i = 0; i < parts.value(1).toInt(); ++i)
            QTest::keyClick(&editor, verb == u"back" ? Qt::Key_Backspace : Qt::Key_Delete);
    } else if (verb == u"sel") {
        const int from = parts.value(1).toInt();
        // A length of 0 sets the caret without selecting.
        editor.setSelection(from < 0 ? editor.textLength() : from, parts.value(2).toInt());
    } else if (verb == u"bold") {
        CharAttributes bold;
        bold.bold = true;
        editor.setSelAttributes(bold, CharAttributes::Bold);
    } else if (verb == u"center") {
        ParaAttributes centred;
        centred.alignment = ParaAttributes::Alignment::Center;
        editor.setParagraph(centred, ParaAttributes::Align);
    } else if (verb == u"copy") {
        editor.copy();
    } else if (verb == u"paste") {
        editor.paste();
    } else if (verb == u"undo") {
        editor.undo();
    } else if (verb == u"replace") {
        editor.selectAll();
        // "|" in a script stands for a paragraph break, which the editor takes as a carriage
        // return.
        editor.setSelText(command.mid(8).replace(u"|"_s, u"\r"_s));
    } else {
        // Marks the test as failed but returns only from this step; the loop that called it goes
        // on.
        QFAIL(qPrintable(u"unknown step "_s + command));
    }
}

} // namespace

// The first test covers the way from an edit to a record and back into a document; the other two
// cover the log alone, its encoding and its file.
class TestJournalChanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replayGivesBackTheDocument_data();
    void replayGivesBackTheDocument();
    void aCutOrDamagedLogEndsAtTheLastWholeRecord_data();
    void aCutOrDamagedLogEndsAtTheLastWholeRecord();
    void recordsAppendedToAFileReadBack();
};

void TestJournalChanges::replayGivesBackTheDocument_data() {
    QTest::addColumn<bool>("rtf");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QStringList>("script");
    // The first paragraph is 11 characters and its end counts as one, so the second, right-aligned
    // one starts at position 12.
    const QByteArray twoParagraphs = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 "
                                     "Chapter one\\par\\pard\\qr Second paragraph\\par}";
    QTest::newRow("typing in the middle")
        << true << twoParagraphs << QStringList{u"sel:7:0"_s, u"type: of many"_s};
    // Splits after "Chap", types New, takes it back with three Backspaces and joins the halves
    // with a fourth.
    QTest::newRow("Enter splits and Backspace joins")
        << true << twoParagraphs
        << QStringList{u"sel:4:0"_s, u"enter"_s,    u"type:New"_s, u"back:3"_s,
                       u"back:1"_s,  u"sel:-1:0"_s, u"enter"_s,    u"type:Last words."_s};
    QTest::newRow("bold and centred")
        << true << twoParagraphs
        << QStringList{u"sel:0:7"_s, u"bold"_s, u"sel:14:0"_s, u"center"_s, u"type:bold?"_s};
    // Positions 5 to 19 go, from the "e" of Chapter to the "p" of paragraph, and with them the
    // break between the two; after the typing "Chaptxaragraph" is left.
    QTest::newRow("deleting across paragraphs")
        << true << twoParagraphs << QStringList{u"sel:5:15"_s, u"del:1"_s, u"type:x"_s};
    QTest::newRow("a paste with formatting")
        << true << twoParagraphs << QStringList{u"sel:0:7"_s,  u"bold"_s,  u"sel:0:12"_s, u"copy"_s,
                                                u"sel:-1:0"_s, u"paste"_s, u"paste"_s};
    // An undo changes the document like any other edit, so it has to be logged and replayed as
    // one.
    QTest::newRow("undo") << true << twoParagraphs
                          << QStringList{u"sel:-1:0"_s, u"type:abc"_s, u"undo"_s,
                                         u"sel:0:3"_s,  u"bold"_s,     u"undo"_s};
    QTest::newRow("everything replaced")
        << true << twoParagraphs << QStringList{u"replace:Fresh start|and more"_s};
    // The five Backspaces take "Two" and both breaks, leaving "One".
    QTest::newRow("an empty document")
        << true << QByteArray("{\\rtf1 }")
        << QStringList{u"type:One"_s, u"enter"_s, u"enter"_s, u"type:Two"_s, u"back:5"_s};
    // Positions inside tables count the cells' own marks; typing in a cell,
    // Enter in it and a deletion come back where they were made.
    const QByteArray table =
        "{\\rtf1\\ansi\\pard Cast\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl "
        "Hamlet\\cell Burbage\\cell\\row\\trowd\\cellx2000\\cellx4000\\pard\\intbl "
        "Horatio\\cell Heminges\\cell\\row\\pard After\\par}";
    QTest::newRow("typing in table cells")
        << true << table
        << QStringList{u"sel:18:0"_s, u"type: Jr"_s, u"enter"_s,    u"type:(understudy)"_s,
                       u"sel:6:3"_s,  u"del:1"_s,    u"sel:-1:0"_s, u"type: the end"_s};
    // Positions count characters, not bytes: the accented letter is two bytes here, yet 4 is the
    // place right after it.
    QTest::newRow("a text document")
        << false << QByteArray("caf\xC3\xA9 one\r\ntwo\r\n")
        << QStringList{u"sel:4:0"_s,  u"enter"_s,  u"type:\u00E9t\u00E9"_s,
                       u"sel:-1:0"_s, u"back:2"_s, u"replace:new|text"_s,
                       u"type:!"_s};
}

void TestJournalChanges::replayGivesBackTheDocument() {
    QFETCH(bool, rtf);
    QFETCH(QByteArray, start);
    QFETCH(QStringList, script);
    RichEdit editor;
    editor.show();
    const StreamFormat format = rtf ? StreamFormat::Rtf : StreamFormat::Text;
    // Input and output share one format, so the snapshot and the final comparison are written in
    // the same form as the start was read.
    editor.setInputFormat(format);
    editor.setOutputFormat(format);
    editor.loadFromData(start);
    RecoveryStore::Entry entry;
    entry.rtf = rtf;
    // The snapshot is what the editor writes after loading, not the bytes it was given, since the
    // changes follow the document as the editor holds it.
    entry.content = editor.saveToData();
    // Connected only after the load and the snapshot; otherwise the loading itself would be logged
    // and applied a second time.
    QObject::connect(editor.document(), &QTextDocument::contentsChange,
                     [&](int position, int removed, int added) {
                         // The signal comes once the change is in the document, so the added text
                         // can be read from it at position, while of the removed text only the
                         // length is known.
                         const Change c =
                             JournalChanges::changeOf(*editor.document(), Change::Target::Document,
                                                      rtf, position, removed, added);
                         entry.changes += ChangeLog::encode(c);
                     });
    for (const QString& command : script)
        step(editor, command);
    // Without this, a script that changed nothing would pass, as the snapshot alone would match.
    QVERIFY(!entry.changes.isEmpty());
    const RecoveryStore::Entry replayed = JournalChanges::applied(entry);
    QCOMPARE(QString::fromUtf8(replayed.content), QString::fromUtf8(editor.saveToData()));
    // The log is used up in the result, so applying it again cannot repeat the edits.
    QVERIFY(replayed.changes.isEmpty());
}

void TestJournalChanges::aCutOrDamagedLogEndsAtTheLastWholeRecord_data() {
    // Only the last of three records is tampered with, so the outcome is all 3 or the first 2.
    QTest::addColumn<int>("cut");      // bytes of the last record left, -1 for all
    QTest::addColumn<int>("damageAt"); // a byte of the last record changed, -1 for none
    QTest::addColumn<int>("whole");
    QTest::newRow("all there") << -1 << -1 << 3;
    QTest::newRow("cut in the header") << 4 << -1 << 2;
    QTest::newRow("cut in the text") << 24 << -1 << 2;
    QTest::newRow("a byte of the text damaged") << -1 << 24 << 2;
    QTest::newRow("the mark damaged") << -1 << 0 << 2;
    QTest::newRow("zeros where the record was") << 0 << -1 << 2;
}

void TestJournalChanges::aCutOrDamagedLogEndsAtTheLastWholeRecord() {
    QFETCH(int, cut);
    QFETCH(int, damageAt);
    QFETCH(int, whole);
    // The last number of each change is the length of its text: 5, 6 and 11. One record is for the
    // Pad, so the target has to survive the encoding too.
    const QList<Change> changes{{Change::Target::Document, 0, 0, 5, "first"},
                                {Change::Target::Pad, 3, 2, 6, "second"},
                                {Change::Target::Document, 7, 1, 11, "third words"}};
    QByteArray log;
    for (const Change& change : changes.first(2))
        log += ChangeLog::encode(change);
    QByteArray last = ChangeLog::encode(changes.last());
    // A cut of 4 keeps 4 bytes and adds nothing; a cut of 0 keeps none and puts 20 zero bytes
    // there, as a file that was lengthened but never filled.
    if (cut >= 0)
        last = last.left(cut) + QByteArray(cut == 0 ? 20 : 0, '\0');
    // Flipping one bit always changes the byte, whatever it was. The index has to lie within the
    // record, so a damaged row is not cut as well.
    if (damageAt >= 0)
        last[damageAt] = char(last.at(damageAt) ^ 0x20);
    // decode has to stop at the bad record without an error and without handing back part of it.
    QCOMPARE(ChangeLog::decode(log + last), changes.first(whole));
}

void TestJournalChanges::recordsAppendedToAFileReadBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"1.g1.log"_s);
    const Change change{Change::Target::Document, 12, 0, 5, "typed"};
    {
        // The block ends the writer's life before the file is read for the second time.
        ChangeLog::File file(path);
        QVERIFY(file.isOpen());
        QVERIFY(file.append(ChangeLog::encode(change)));
        // In the file the moment append returns, before any close or flush.
        QFile reader(path);
        QVERIFY(reader.open(QIODevice::ReadOnly));
        QCOMPARE(ChangeLog::decode(reader.readAll()), QList<Change>{change});
        // The same record again: it has to go after the first, not over it, which makes the two
        // counted below.
        QVERIFY(file.append(ChangeLog::encode(change)));
        QVERIFY(file.sync());
    }
    QFile reader(path);
    QVERIFY(reader.open(QIODevice::ReadOnly));
    QCOMPARE(ChangeLog::decode(reader.readAll()).size(), 2);
    // The folder is not created for the log, so the file stays closed and append has to report the
    // failure with a reason.
    ChangeLog::File nowhere(dir.filePath(u"no such folder/1.log"_s));
    QVERIFY(!nowhere.isOpen());
    QString reason;
    QVERIFY(!nowhere.append("x", &reason));
    QVERIFY(!reason.isEmpty());
}

QUILLSTONE_TEST_MAIN(TestJournalChanges)
#include "tst_journalchanges.moc"
