// The converters between foreign formats and documents: the file types the
// settings and the older WordPad folder offer, and converter programs driven
// through their protocol, each played here by a small script.

#include "converters/ConverterProgram.h"
#include "converters/office/OfficePackage.h"
#include "converters/TextConverters.h"
#include "ConverterScripts.h"
#include "core/SettingsStore.h"
#include "OfficeDescription.h"
#include "richedit/RichEdit.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Succeeds only when its first argument is --init; in every other call the bracket test fails and
// its status 1 ends the script. A converter with this body starts up well and then refuses each
// file, with nothing printed to explain why.
const QByteArray kRejectsEverything = "#!/bin/sh\n[ \"$1\" = --init ]\n";
// Fails in every call, --init included, so it never gets as far as a conversion.
const QByteArray kFailsInit = "#!/bin/sh\nexit 1\n";

} // namespace

// Every test builds its own small installation: settings stores and scripts in a temporary folder,
// then one TextConverters over them, whose messages are collected instead of shown. A test first
// fills the stores and, where needed, m_builtIns, then calls converters() and compares names,
// text, files and messages.
class TestTextConverters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Qt Test calls a slot ending in _data first and then its namesake once for each row. init()
    // runs before each row too, so no row sees the settings, scripts or messages of another.
    void fileTypes_data();
    void fileTypes();
    void theNamesFollowTheFileTypes();
    void aLaterConverterOfTheSameNameWins();
    void aStoredConverterReplacesABuiltInOne();

    void importsThroughTheProgram();
    void messagesOfAFailedImport_data();
    void messagesOfAFailedImport();
    void anUnknownConverterFailsWithoutAMessage();
    void aFileNameIsOneArgumentNeverAShellCommand();
    void aLongConversionComesBackWhole();
    void anExportWritesTheDocument();
    void whatAFormatLeavesOutIsToldOnceBeforeWriting_data();
    void whatAFormatLeavesOutIsToldOnceBeforeWriting();
    void whatOpeningLeavesOutIsToldOnce();
    void aFailedExportKeepsTheOldFile();
    void aProgramThatHangsIsStopped();
    void extensionsChooseTheConverter();

private:
    // Both this and file() return the full path inside the temporary folder, or an empty string
    // when the file could not be opened or written in full.
    QString script(const QString& name, const QByteArray& body);
    void add(SettingsStore& store, ConverterDirection direction, const QString& id,
             const QString& name, const QString& path, const QString& extensions);
    TextConverters& converters();
    QString file(const QString& name, const QByteArray& content);

    // Members are destroyed in reverse order: the converters go before the stores they were built
    // on, and the folder holding the ini files goes last. Keep this order when adding members.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_machine;
    std::unique_ptr<SettingsStore> m_user;
    std::unique_ptr<TextConverters> m_converters;
    // Handed over when converters() first builds its object, so a test has to set it before that
    // call; a later change goes unnoticed until the next init(). Empty unless a test fills it.
    QList<BuiltInConverter> m_builtIns;
    // The texts the converters would have shown to the user, in the order they came. Tests compare
    // the whole list, so an extra or repeated message fails them as much as a missing one.
    QStringList m_messages;
};

void TestTextConverters::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_machine = std::make_unique<SettingsStore>(m_dir->filePath(u"machine.ini"_s));
    m_user = std::make_unique<SettingsStore>(m_dir->filePath(u"user.ini"_s));
    // Only dropped here, not rebuilt: the test still has to write its settings, and converters()
    // makes the new object on first use.
    m_converters.reset();
    m_builtIns.clear();
    m_messages.clear();
}

QString TestTextConverters::script(const QString& name, const QByteArray& body) {
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // A failed open ends the condition before anything is written. QFile::write returns -1 on an
    // error, which never equals the size, so one comparison covers both an error and a short
    // write.
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
        return {};
    // The converters start this path as a program, and the #! line only takes effect if the owner
    // may execute the file. The content is flushed when the QFile goes out of scope, before the
    // caller can run it.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

QString TestTextConverters::file(const QString& name, const QByteArray& content) {
    const QString path = m_dir->filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        return {};
    return path;
}

void TestTextConverters::add(SettingsStore& store, ConverterDirection direction, const QString& id,
                             const QString& name, const QString& path, const QString& extensions) {
    // The id only names the settings section; what users and the lookups see is the Name value.
    // Ids must therefore differ within one store and direction, while names may repeat, as
    // aLaterConverterOfTheSameNameWins needs. The program's path is stored as given, existing or
    // not.
    const QString section =
        (direction == ConverterDirection::Import ? u"Text Converters/Import/"_s
                                                 : u"Text Converters/Export/"_s) +
        id;
    store.writeString(section, u"Name"_s, name);
    store.writeString(section, u"Path"_s, path);
    store.writeString(section, u"Extensions"_s, extensions);
}

TextConverters& TestTextConverters::converters() {
    // Built once and then reused for the rest of the test. The tests of messages told only once
    // depend on that: a new object for each call could not show whether the first telling was
    // remembered.
    if (!m_converters)
        m_converters = std::make_unique<TextConverters>(
            *m_machine, *m_user, [this](const QString& text) { m_messages << text; }, m_builtIns);
    return *m_converters;
}

void TestTextConverters::fileTypes_data() {
    QTest::addColumn<QStringList>("registered"); // name, extensions, name, extensions...
    QTest::addColumn<QStringList>("wordPadFiles");
    QTest::addColumn<QString>("filter");

    // A filter is a row of label|pattern pairs. Rich Text and Plain Text are there even with
    // nothing installed; the rows below show WordPad's converters before Rich Text and registered
    // ones between it and Plain Text, which stays last.
    QTest::newRow("nothing installed")
        << QStringList() << QStringList()
        << u"Rich Text Format (*.rtf)|*.rtf|Plain Text (*.txt)|*.txt"_s;
    QTest::newRow("WordPad's two converters")
        << QStringList() << QStringList{u"mswd6_32.wpc"_s, u"write32.wpc"_s}
        << u"Word 6.0/95 (*.doc)|*.doc|Windows Write (*.wri)|*.wri|Rich Text Format "
           "(*.rtf)|*.rtf|Plain Text (*.txt)|*.txt"_s;
    // The registered converter keeps the name Word 6.0/95, and WordPad's own stays on offer under
    // another label, so both can still be chosen.
    QTest::newRow("a Word 6.0/95 of its own")
        << QStringList{u"Word 6.0/95"_s, u"doc"_s} << QStringList{u"mswd6_32.wpc"_s}
        << u"Word 95 via WordPad (*.doc)|*.doc|Rich Text Format (*.rtf)|*.rtf|Word 6.0/95 "
           "(*.doc)|*.doc|Plain Text (*.txt)|*.txt"_s;
    // Unlike the Word case, WordPad's converter is not renamed but gives way: write32.wpc is
    // present, yet Windows Write appears once, at the registered converter's place after Rich
    // Text.
    QTest::newRow("a Windows Write of its own")
        << QStringList{u"Windows Write"_s, u"wri"_s} << QStringList{u"write32.wpc"_s}
        << u"Rich Text Format (*.rtf)|*.rtf|Windows Write (*.wri)|*.wri|Plain Text "
           "(*.txt)|*.txt"_s;
    // The hint in brackets and the pattern have different sources. The label lists four extensions
    // although only two were registered, while the pattern holds just those two, turned from "htm
    // html" into *.htm;*.html.
    QTest::newRow("HTML with two extensions")
        << QStringList{u"HTML Document"_s, u"htm html"_s} << QStringList()
        << u"Rich Text Format (*.rtf)|*.rtf|HTML Document "
           "(*.html,*.htm,*.htx,*.otm)|*.htm;*.html|Plain Text (*.txt)|*.txt"_s;
    QTest::newRow("a Word format that is not .doc shows its own")
        << QStringList{u"Word Document"_s, u"docx"_s} << QStringList()
        << u"Rich Text Format (*.rtf)|*.rtf|Word Document (*.docx)|*.docx|Plain Text "
           "(*.txt)|*.txt"_s;
    QTest::newRow("a name with no usual extension gets no hint")
        << QStringList{u"Fountain Screenplay"_s, u"fountain"_s} << QStringList()
        << u"Rich Text Format (*.rtf)|*.rtf|Fountain Screenplay|*.fountain|Plain Text "
           "(*.txt)|*.txt"_s;
}

void TestTextConverters::fileTypes() {
    QFETCH(QStringList, registered);
    QFETCH(QStringList, wordPadFiles);
    QFETCH(QString, filter);
    // Steps through name and extensions in pairs, so the ids become 0, 2, 4 and so on; the i + 1
    // bound keeps the second read inside the list. The path leads nowhere on purpose: building a
    // filter must not depend on the program being there.
    for (qsizetype i = 0; i + 1 < registered.size(); i += 2)
        add(*m_machine, ConverterDirection::Import, QString::number(i), registered.at(i),
            u"/nowhere"_s, registered.at(i + 1));
    if (!wordPadFiles.isEmpty()) {
        const QString folder = m_dir->filePath(u"Accessories"_s);
        QVERIFY(QDir().mkpath(folder));
        // WordPad's folder is found through the registered path of its program. WORDPAD.EXE itself
        // is never created here; only the folder part of the path matters, and the converter
        // scripts are put beside it.
        m_machine->writeString(u"App Paths/WORDPAD.EXE"_s, u"Default"_s,
                               folder + u"/WORDPAD.EXE"_s);
        for (const QString& name : wordPadFiles)
            QVERIFY(!script(u"Accessories/"_s + name, kWordConverterScript).isEmpty());
    }
    QCOMPARE(converters().BuildConverterFilter(ConverterDirection::Import), filter);
    // The other direction has converters of its own, none here.
    if (!registered.isEmpty() && wordPadFiles.isEmpty())
        QCOMPARE(converters().BuildConverterFilter(ConverterDirection::Export),
                 u"Rich Text Format (*.rtf)|*.rtf|Plain Text (*.txt)|*.txt"_s);
}

void TestTextConverters::theNamesFollowTheFileTypes() {
    add(*m_machine, ConverterDirection::Import, u"a"_s, u"Word 6.0/95"_s, u"/x"_s, u"doc"_s);
    // A converter without a name has nothing to be listed under, so it must be missing from both
    // the names and the filter.
    add(*m_machine, ConverterDirection::Import, u"b"_s, QString(), u"/x"_s, u"zzz"_s);
    add(*m_user, ConverterDirection::Import, u"c"_s, u"Fountain Screenplay"_s, u"/x"_s,
        u"fountain"_s);
    const QString folder = m_dir->filePath(u"wp"_s);
    QVERIFY(QDir().mkpath(folder));
    m_machine->writeString(u"App Paths/WORDPAD.EXE"_s, u"Default"_s, folder + u"/WORDPAD.EXE"_s);
    QVERIFY(!script(u"wp/mswd6_32.wpc"_s, kWordConverterScript).isEmpty());
    QVERIFY(!script(u"wp/write32.wpc"_s, kWordConverterScript).isEmpty());

    const QStringList names = converters().BuildConverterNames(ConverterDirection::Import);
    // Names from the settings appear bare here, while the filter may add a hint to them: Word
    // 6.0/95 in this list is "Word 6.0/95 (*.doc)" there. The user's converters follow the
    // machine's.
    QCOMPARE(names, (QStringList{u"Word 95 via WordPad (*.doc)"_s, u"Windows Write (*.wri)"_s,
                                 u"Rich Text Format (*.rtf)"_s, u"Word 6.0/95"_s,
                                 u"Fountain Screenplay"_s, u"Plain Text (*.txt)"_s}));
    const QStringList entries =
        converters().BuildConverterFilter(ConverterDirection::Import).split(u'|');
    // The two lists must run in step: name k belongs to the label at 2k and the pattern at 2k + 1,
    // so six names need twelve entries. Cutting each name at " (" allows for a hint that only one
    // side carries; "Windows Write (*.wri)" is compared as "Windows Write".
    QCOMPARE(entries.size(), names.size() * 2);
    for (qsizetype k = 0; k < names.size(); ++k)
        QVERIFY2(entries.at(k * 2).startsWith(names.at(k).section(u" ("_s, 0, 0)),
                 qPrintable(entries.at(k * 2)));
}

// The machine's Old Word rejects every file and the user's converts it, so the import can only
// succeed if the later entry is the one used.
void TestTextConverters::aLaterConverterOfTheSameNameWins() {
    add(*m_machine, ConverterDirection::Import, u"1"_s, u"Old Word"_s,
        script(u"rejects"_s, kRejectsEverything), u"doc"_s);
    add(*m_user, ConverterDirection::Import, u"2"_s, u"Old Word"_s,
        script(u"word"_s, kWordConverterScript), u"doc"_s);
    add(*m_user, ConverterDirection::Import, u"3"_s, u"old word"_s, u"/missing"_s, u"doc"_s);
    RichEdit editor;
    QVERIFY(
        converters().ImportForeignFile(file(u"a.doc"_s, "WORDchapter one"), u"Old Word"_s, editor));
    QCOMPARE(editor.toPlainText(), u"chapter one"_s);
    // Names compare with case: the missing program named in lower case is
    // not the one loaded.
    QVERIFY(!converters().LoadConverter(u"old word"_s, ConverterDirection::Import));
    QVERIFY(m_messages.isEmpty());
}

void TestTextConverters::aStoredConverterReplacesABuiltInOne() {
    // The built-in entry would supply a program at /built/in. It must lose to the stored converter
    // of the same name: the names list shows HTML Document once, and the imported text comes from
    // the script.
    m_builtIns = {{u"HTML Document"_s, u"htm html"_s,
                   [] { return std::make_unique<ConverterProgram>(u"/built/in"_s); }}};
    add(*m_user, ConverterDirection::Import, u"html"_s, u"HTML Document"_s,
        script(u"word"_s, kWordConverterScript), u"htm"_s);
    QCOMPARE(
        converters().BuildConverterNames(ConverterDirection::Import),
        (QStringList{u"Rich Text Format (*.rtf)"_s, u"HTML Document"_s, u"Plain Text (*.txt)"_s}));
    RichEdit editor;
    QVERIFY(converters().ImportForeignFile(file(u"page.htm"_s, "WORDfrom the override"),
                                           u"HTML Document"_s, editor));
    QCOMPARE(editor.toPlainText(), u"from the override"_s);
}

void TestTextConverters::importsThroughTheProgram() {
    add(*m_machine, ConverterDirection::Import, u"w"_s, u"Word 6.0/95"_s,
        script(u"word"_s, kWordConverterScript), u"doc"_s);
    RichEdit editor;
    // Starts from plain text so that the check below proves the import itself switches the editor
    // to RTF and leaves it there.
    editor.setInputFormat(StreamFormat::Text);
    // The space after \b0 only ends the control word; the second one is text, which is why "Bold
    // start" keeps a single space.
    QVERIFY(converters().ImportForeignFile(file(u"a.doc"_s, "WORD\\b Bold\\b0  start"),
                                           u"Word 6.0/95"_s, editor));
    QCOMPARE(editor.toPlainText(), u"Bold start"_s);
    QCOMPARE(editor.inputFormat(), StreamFormat::Rtf);
    QTextCursor cursor(editor.document());
    // Without a selection, charFormat() describes the character before the cursor, so position 1
    // asks about the B of Bold.
    cursor.setPosition(1);
    QVERIFY(cursor.charFormat().fontWeight() >= QFont::Bold);
}

void TestTextConverters::messagesOfAFailedImport_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("not its format") << kWordConverterScript << QByteArray("PLAIN")
                                    << QStringList{u"Not the correct file format"_s};
    QTest::newRow("rejects every file") << kRejectsEverything << QByteArray("WORD")
                                        << QStringList{u"Not the correct file format"_s};
    // A failed start gives two messages, first the report about InitConverter and then the one
    // about the format; a rejected file gives only the second.
    QTest::newRow("fails to start up")
        << kFailsInit << QByteArray("WORD")
        << QStringList{u"Please report: InitConverter failed"_s, u"Not the correct file format"_s};
}

void TestTextConverters::messagesOfAFailedImport() {
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, messages);
    add(*m_machine, ConverterDirection::Import, u"w"_s, u"Word 6.0/95"_s,
        script(u"converter"_s, program), u"doc"_s);
    RichEdit editor;
    // Gives the editor something to lose: a failed import must leave the old text as it was.
    editor.setPlainText(u"untouched"_s);
    QVERIFY(!converters().ImportForeignFile(file(u"a.doc"_s, content), u"Word 6.0/95"_s, editor));
    QCOMPARE(m_messages, messages);
    QCOMPARE(editor.toPlainText(), u"untouched"_s);
}

// A name that leads to no program makes the call return false and says nothing, whether the
// program is missing from disk or the name was never registered. Messages are for programs that
// exist and then fail, as in messagesOfAFailedImport.
void TestTextConverters::anUnknownConverterFailsWithoutAMessage() {
    add(*m_machine, ConverterDirection::Import, u"gone"_s, u"Gone"_s, u"/no/such/program"_s,
        u"doc"_s);
    RichEdit editor;
    QVERIFY(!converters().ImportForeignFile(file(u"a.doc"_s, "WORD"), u"Gone"_s, editor));
    QVERIFY(!converters().ImportForeignFile(file(u"a.doc"_s, "WORD"), u"Nobody"_s, editor));
    QVERIFY(!converters().ExportForeignFile(m_dir->filePath(u"b.doc"_s), u"Nobody"_s,
                                            *editor.document()));
    // Without a WordPad folder its converters' names point nowhere.
    QVERIFY(!converters().LoadConverter(u"Word 6.0/95 (*.doc)"_s, ConverterDirection::Import));
    QVERIFY(m_messages.isEmpty());
}

void TestTextConverters::aFileNameIsOneArgumentNeverAShellCommand() {
    add(*m_machine, ConverterDirection::Import, u"w"_s, u"Word 6.0/95"_s,
        script(u"word"_s, kWordConverterScript), u"doc"_s);
    // The semicolon, the $( ) and the unpaired quotes all mean something to a shell. The import
    // can only find its file if the whole name reaches the program unchanged as a single argument.
    const QString name = u"chapter one; touch pwned $(touch pwned2) 'q\".doc"_s;
    RichEdit editor;
    QVERIFY(converters().ImportForeignFile(file(name, "WORDsafe"), u"Word 6.0/95"_s, editor));
    QCOMPARE(editor.toPlainText(), u"safe"_s);
    QVERIFY(!QFile::exists(m_dir->filePath(u"pwned"_s)));
    QVERIFY(!QFile::exists(u"pwned2"_s));
}

void TestTextConverters::aLongConversionComesBackWhole() {
    add(*m_machine, ConverterDirection::Import, u"w"_s, u"Word 6.0/95"_s,
        script(u"word"_s, kWordConverterScript), u"doc"_s);
    // Well past the room an import starts with, and many transfer pieces.
    QByteArray text;
    // Makes 588,890 bytes. Each word carries its own number, so a piece lost, repeated or out of
    // order changes the text and cannot pass for its neighbour.
    for (int i = 0; i < 60000; ++i)
        text += "word" + QByteArray::number(i) + ' ';
    RichEdit editor;
    QVERIFY(converters().ImportForeignFile(file(u"long.doc"_s, "WORD" + text), u"Word 6.0/95"_s,
                                           editor));
    // The text is plain ASCII, so toLatin1() loses nothing and the comparison is exact, down to
    // the final space.
    QCOMPARE(editor.toPlainText().toLatin1(), text);
}

void TestTextConverters::whatAFormatLeavesOutIsToldOnceBeforeWriting_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("told"); // empty: nothing is left out
    QTest::newRow("plain words") << QByteArray("{\\rtf1 Words.\\par}") << QString();
    // Word documents carry the note, not yet the comment.
    QTest::newRow("a footnote and a comment")
        << QByteArray("{\\rtf1 Words{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} A note.}"
                      " and {\\*\\annotation A comment.} more.\\par}")
        << u"Saving as Word Document leaves out what this converter cannot write yet: "
           "comments (1)."_s;
    // Headers, footers and PNG and JPEG pictures go as Word's own; a
    // metafile does not.
    QTest::newRow("headers") << QByteArray("{\\rtf1{\\header\\pard Running head\\par}Words.\\par}")
                             << QString();
    QTest::newRow("a PNG picture")
        << QByteArray("{\\rtf1 Words " + OfficeDescription::pictureRtf("PNG", 300, 300) + ".\\par}")
        << QString();
    // Word keeps every field by its instruction.
    QTest::newRow("fields")
        << QByteArray("{\\rtf1 Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 4}} of "
                      "{\\field{\\*\\fldinst DATE \\\\@ \"d MMMM\"}{\\fldrslt 3 May}}.\\par}")
        << QString();
    // Nor has a header a note, nor a metafile in it a place.
    QTest::newRow("a note and a metafile in a header")
        << QByteArray(
               "{\\rtf1{\\header\\pard Head{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} N.}"
               "{\\pict\\wmetafile8\\picw100\\pich100 0100090000}\\par}Words.\\par}")
        << u"Saving as Word Document leaves out what this converter cannot write yet: "
           "footnotes and endnotes (1), pictures and objects (1)."_s;
    QTest::newRow("a metafile picture")
        << QByteArray("{\\rtf1 Words {\\pict\\wmetafile8\\picw100\\pich100 0100090000}.\\par}")
        << u"Saving as Word Document leaves out what this converter cannot write yet: "
           "pictures and objects (1)."_s;
}

// The writer hears what a Word document will lack before it is written, and
// only once however often it is saved.
void TestTextConverters::whatAFormatLeavesOutIsToldOnceBeforeWriting() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, told);
    // Word Document is not registered in either store, so without the built-in converters both
    // exports would fail for want of the name.
    m_builtIns = builtInConverters();
    RichEdit editor;
    editor.setInputFormat(StreamFormat::Rtf);
    editor.loadFromData(rtf);
    const QString out = m_dir->filePath(u"out.docx"_s);
    QVERIFY(converters().ExportForeignFile(out, u"Word Document"_s, *editor.document()));
    QVERIFY(converters().ExportForeignFile(out, u"Word Document"_s, *editor.document()));
    // Two exports ran, so a message told each time would leave two entries here. Having something
    // to tell does not stop the export: both calls succeed and the file has content.
    QCOMPARE(m_messages, told.isEmpty() ? QStringList() : QStringList{told});
    QVERIFY(QFile(out).size() > 0);
}

// A Word file's comments are not kept: the writer hears it the first time
// the file is opened, before anything could be saved without them.
void TestTextConverters::whatOpeningLeavesOutIsToldOnce() {
    m_builtIns = builtInConverters();
    const QString path = m_dir->filePath(u"report.docx"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The package is given a single part, the body, with a comment reference but no comments part.
    // The reference mark alone has to be enough to bring the message.
    file.write(*OfficePackageWriter::write(
        {{u"word/document.xml"_s,
          R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
          R"(<w:body><w:p><w:r><w:t>Seen</w:t></w:r><w:r><w:commentReference w:id="0"/></w:r>)"
          R"(</w:p></w:body></w:document>)"}},
        nullptr));
    // Flushes the package to disk; the import opens the file by its path and would otherwise find
    // it incomplete.
    file.close();
    // Each opening fills a new document, so what was already told cannot be remembered in the
    // document itself.
    for (int opening = 0; opening < 2; ++opening) {
        QTextDocument document;
        QVERIFY(converters().ImportForeignDocument(path, u"Word Document"_s, document));
        QCOMPARE(document.toPlainText(), u"Seen"_s);
    }
    QCOMPARE(m_messages, QStringList{u"report.docx holds what Quillstone does not keep: comments. "
                                     "The document opens without them, and saving it leaves "
                                     "them out."_s});
}

void TestTextConverters::anExportWritesTheDocument() {
    add(*m_user, ConverterDirection::Export, u"w"_s, u"Word 6.0/95"_s,
        script(u"word"_s, kWordConverterScript), u"doc"_s);
    RichEdit editor;
    QString text;
    // About 48,900 characters, numbered like the long import so that a cut or a gap shows up in
    // the comparison.
    for (int i = 0; i < 5000; ++i)
        text += u"line %1 "_s.arg(i);
    editor.setPlainText(text);
    const QString out = m_dir->filePath(u"out.doc"_s);
    QVERIFY(converters().ExportForeignFile(out, u"Word 6.0/95"_s, *editor.document()));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    RichEdit back;
    // The written bytes go straight into a fresh editor, not through the converter's import, so a
    // mistake made the same way in both directions cannot hide.
    back.loadFromData(written.readAll());
    QCOMPARE(back.toPlainText(), text);
    QVERIFY(m_messages.isEmpty());
}

void TestTextConverters::aFailedExportKeepsTheOldFile() {
    // Writes half a file and fails.
    add(*m_user, ConverterDirection::Export, u"w"_s, u"Broken"_s,
        script(u"broken"_s, "#!/bin/sh\n[ \"$1\" = --init ] && exit 0\nhead -c 10 > \"$2\"\n"
                            "echo 'disk on fire' >&2\nexit 3\n"),
        u"doc"_s);
    // Stops one step earlier than Broken: its --init fails, so the conversion is never asked for.
    add(*m_user, ConverterDirection::Export, u"i"_s, u"No Start"_s, script(u"init"_s, kFailsInit),
        u"doc"_s);
    // Broken writes ten bytes to the path it gets as its second argument. If that were this file,
    // only the start of something else would remain, so the old content surviving shows that a
    // failed export does not touch it.
    const QString out = file(u"old.doc"_s, "the good old copy");
    RichEdit editor;
    editor.setPlainText(u"new text"_s);
    QVERIFY(!converters().ExportForeignFile(out, u"Broken"_s, *editor.document()));
    QVERIFY(!converters().ExportForeignFile(out, u"No Start"_s, *editor.document()));
    QFile kept(out);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the good old copy"));
    // What the program printed to its error output is passed on after an empty line. A failed
    // start gives just the InitConverter report here, without the second message an import adds.
    // The order follows the two calls above.
    QCOMPARE(m_messages, (QStringList{u"Coult not export document\n\ndisk on fire"_s,
                                      u"Please report: InitConverter failed"_s}));
}

void TestTextConverters::aProgramThatHangsIsStopped() {
    // Drives the program directly, without settings. With exec, sleep takes the shell's place, so
    // stopping the started process stops the sleep itself and leaves no child behind that could
    // hold the output open.
    ConverterProgram slow(script(u"slow"_s, "#!/bin/sh\nexec sleep 30\n"), 500);
    QElapsedTimer timer;
    timer.start();
    QString error;
    QVERIFY(!slow.foreignToRtf(file(u"a.doc"_s, "x"), &error));
    // The limit in milliseconds lies well below the script's 30 seconds, so passing it means the
    // program was cut off and not waited for.
    QVERIFY(timer.elapsed() < 10000);
    QVERIFY2(error.contains(u"stopped"_s), qPrintable(error));
}

void TestTextConverters::extensionsChooseTheConverter() {
    add(*m_machine, ConverterDirection::Import, u"a"_s, u"First"_s, u"/x"_s, u"doc dot"_s);
    add(*m_machine, ConverterDirection::Import, u"b"_s, u"Second"_s, u"/x"_s, u"DOC"_s);
    add(*m_user, ConverterDirection::Import, u"c"_s, QString(), u"/x"_s, u"dot"_s);
    // Case is ignored on both sides: DOT finds "dot", and doc finds the "DOC" of Second. The last
    // entry without a name also claims dot and comes later, but it is passed over, so First
    // answers.
    QCOMPARE(converters().nameForExtension(u"DOT"_s, ConverterDirection::Import), u"First"_s);
    // First and Second both claim doc, and the later one wins, as it does for equal names.
    QCOMPARE(converters().nameForExtension(u"doc"_s, ConverterDirection::Import), u"Second"_s);
    // Directions are kept apart: the import converters do not answer for an export. An extension
    // nobody claims gives an empty name, not an error.
    QCOMPARE(converters().nameForExtension(u"doc"_s, ConverterDirection::Export), QString());
    QCOMPARE(converters().nameForExtension(u"xyz"_s, ConverterDirection::Import), QString());
}

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included here, after the declaration.
QUILLSTONE_TEST_MAIN(TestTextConverters)
#include "tst_textconverters.moc"
