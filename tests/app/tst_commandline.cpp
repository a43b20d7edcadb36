#include "app/CommandLine.h"
#include "core/SettingsStore.h"
#include "PdfWords.h"
#include "richedit/rtf/RtfReader.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "WidgetsMade.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QWidget>

using namespace Qt::StringLiterals;

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void convertsBetweenFormats_data();
    void convertsBetweenFormats();
    void convertsThroughTheConverters_data();
    void convertsThroughTheConverters();
    void wordDocumentsRoundTrip();
    void saysWhatTheFormatLeavesOut();
    void withoutLibreOffice_data();
    void withoutLibreOffice();
    void convertsToTheTextLibreOfficeReads_data();
    void convertsToTheTextLibreOfficeReads();
    void unreadableInputFailsAndWritesNothing_data();
    void unreadableInputFailsAndWritesNothing();
    void failedWriteKeepsTheOldFile();
    void reportsTheVersionAndUsage();
    void countsWordsOfEachFileAndTheTotal();
    void wordCountGoesOnPastAnUnreadableFile_data();
    void wordCountGoesOnPastAnUnreadableFile();
    void printsFilesToAPdfWithTheStoredSettings_data();
    void printsFilesToAPdfWithTheStoredSettings();
    void batchModesMakeNoWidget_data();
    void batchModesMakeNoWidget();

private:
    QTemporaryDir m_dir;
};

void TestCommandLine::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // The Print window's stored settings come from here.
    qputenv("QUILLSTONE_CONFIG_HOME", m_dir.filePath(u"config"_s).toUtf8());
}

void TestCommandLine::convertsBetweenFormats_data() {
    QTest::addColumn<QString>("inName");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("outName");
    QTest::addColumn<QByteArray>("mustContain");

    QTest::newRow("RTF to text") << u"in.rtf"_s
                                 << QByteArray(
                                        "{\\rtf1\\ansi{\\b caf\\'e9}\\par \\u1057?x\\par last}")
                                 << u"out.txt"_s << QByteArray("caf\xC3\xA9\r\n\xD0\xA1x\r\nlast");
    // RTF is recognised by content, whatever the file is called.
    QTest::newRow("RTF content in a .txt name")
        << u"rtf-inside.txt"_s << QByteArray("{\\rtf1 plain\\par words}") << u"out2.txt"_s
        << QByteArray("plain\r\nwords");
    QTest::newRow("text to RTF, upper-case extension")
        << u"in.txt"_s << QByteArray("caf\xC3\xA9\nline two") << u"OUT.RTF"_s
        << QByteArray("caf\\'e9\\par");
    QTest::newRow("text to text keeps every character")
        << u"cyr.txt"_s << QByteArray("\xD0\xA1\xD1\x82 \xE2\x80\x94 ok") << u"cyr-out.txt"_s
        << QByteArray("\xD0\xA1\xD1\x82 \xE2\x80\x94 ok");
}

void TestCommandLine::convertsBetweenFormats() {
    QFETCH(QString, inName);
    QFETCH(QByteArray, input);
    QFETCH(QString, outName);
    QFETCH(QByteArray, mustContain);

    const QString in = m_dir.filePath(inName);
    const QString out = m_dir.filePath(outName);
    writeFixture(in, input);
    QCOMPARE(CommandLine::convert(in, out), QString());
    const QByteArray written = readAll(out);
    QVERIFY2(written.contains(mustContain), written.constData());
    if (outName.endsWith(u".rtf"_s, Qt::CaseInsensitive))
        QVERIFY(written.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
}

void TestCommandLine::convertsThroughTheConverters_data() {
    QTest::addColumn<QString>("inName");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("outName");
    QTest::addColumn<QByteArrayList>("mustContain");

    QTest::newRow("web page to RTF")
        << u"page.html"_s
        << QByteArray("<html><body><p>A <b>bold</b> step</p><p align=right>R</p></body></html>")
        << u"page.rtf"_s << QByteArrayList{"{\\rtf1", "\\b bold", "\\qr"};
    QTest::newRow("RTF to a web page")
        << u"story.rtf"_s
        << QByteArray("{\\rtf1\\ansi A {\\b bold} {\\i slanted} {\\ul under} "
                      "caf\\'e9 & <tag>\\par\\qc Centred\\par}")
        << u"story.htm"_s
        << QByteArrayList{
               "<meta charset=\"utf-8\">", "<BODY>",
               "<p>A <b>bold</b> <i>slanted</i> <u>under</u> caf\xC3\xA9 &amp; &lt;tag&gt;</p>",
               "<p align=\"center\">Centred</p>", "</BODY>"};
    QTest::newRow("Fountain to RTF")
        << u"scene.fountain"_s
        << QByteArray("INT. KITCHEN - NIGHT\n\nAnna waits.\n\nANNA\n(softly)\nIt's *late*.\n")
        << u"scene.rtf"_s
        << QByteArrayList{"INT. KITCHEN - NIGHT\\par", "\\li3220",         "ANNA",
                          "\\li2300\\ri2300",          "\\li1420\\ri1420", "\\i late\\i0 ."};
    QTest::newRow("RTF to Final Draft")
        << u"scene.rtf"_s
        << QByteArray("{\\rtf1\\ansi INT. HALL - DAY\\par\\pard\\li3220 BOB\\par"
                      "\\pard\\li1420\\ri1420 Hello {\\b there}.\\par}")
        << u"scene.fdx"_s
        << QByteArrayList{"<FinalDraft", "<Paragraph Type=\"Scene Heading\"",
                          "<Paragraph Type=\"Character\"", "<Paragraph Type=\"Dialogue\"",
                          "Style=\"Bold\""};
    QTest::newRow("an unknown extension reads as text")
        << u"notes.md"_s << QByteArray("# not a converter's") << u"notes.txt"_s
        << QByteArrayList{"# not a converter's"};
}

void TestCommandLine::convertsThroughTheConverters() {
    QFETCH(QString, inName);
    QFETCH(QByteArray, input);
    QFETCH(QString, outName);
    QFETCH(QByteArrayList, mustContain);
    const QString in = m_dir.filePath(inName);
    const QString out = m_dir.filePath(outName);
    writeFixture(in, input);
    QCOMPARE(CommandLine::convert(in, out), QString());
    const QByteArray written = readAll(out);
    for (const QByteArray& part : mustContain)
        QVERIFY2(written.contains(part), QByteArray(part + " not in " + written).constData());
}

// Word documents are read and written here, LibreOffice or not.
void TestCommandLine::wordDocumentsRoundTrip() {
    const QString in = m_dir.filePath(u"ours.rtf"_s);
    writeFixture(in, "{\\rtf1\\ansi Plain start {\\b bold middle} plain end\\par Second "
                     "paragraph\\par}");
    const QString docx = m_dir.filePath(u"ours.docx"_s);
    QCOMPARE(CommandLine::convert(in, docx), QString());
    QVERIFY(readAll(docx).startsWith("PK"));
    const QString back = m_dir.filePath(u"back.rtf"_s);
    QCOMPARE(CommandLine::convert(docx, back), QString());
    const QByteArray rtf = readAll(back);
    QTextDocument document;
    QTextCursor cursor(&document);
    RtfReader::read(rtf, cursor);
    QCOMPARE(document.toPlainText(), u"Plain start bold middle plain end\nSecond paragraph"_s);
    const QTextBlock first = document.firstBlock();
    QStringList boldRuns;
    for (auto it = first.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
            boldRuns << it.fragment().text();
    }
    QCOMPARE(boldRuns.join(QString()).trimmed(), u"bold middle"_s);
}

// The conversion goes through, and the writer reads what did not.
void TestCommandLine::saysWhatTheFormatLeavesOut() {
    const QString in = m_dir.filePath(u"noted.rtf"_s);
    writeFixture(in, "{\\rtf1 Words{\\*\\annotation A comment.}.\\par}");
    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    QCOMPARE(CommandLine::run({u"--convert"_s, in, m_dir.filePath(u"noted.docx"_s)}, outStream,
                              errStream),
             0);
    errStream.flush();
    QCOMPARE(errText, u"quillstone: Saving as Word Document leaves out what this converter cannot "
                      "write yet: comments (1).\n"_s);
}

void TestCommandLine::withoutLibreOffice_data() {
    QTest::addColumn<QString>("inName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outName");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("result"); // the message, or the text written
    const QByteArray rtf = "{\\rtf1\\ansi A {\\b bold} start.\\par}";
    QTest::newRow("RTF to Word") << u"novel.rtf"_s << rtf << u"novel.docx"_s << 0
                                 << u"A bold start."_s;
    QTest::newRow("RTF to Word 97-2003")
        << u"novel.rtf"_s << rtf << u"novel.doc"_s << 1
        << u"no converter for Word 97-2003 (.doc) files is installed"_s;
    QTest::newRow("Word 97-2003 to text")
        << u"old.doc"_s << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10) << u"old.txt"_s
        << 1 << u"no converter for Word 97-2003 (.doc) files is installed"_s;
    QTest::newRow("a package named as RTF")
        << u"odd.rtf"_s << QByteArray("PK\x03\x04\0\0", 6) << u"odd.txt"_s << 1
        << u"no converter for .rtf files is installed"_s;
}

// Without LibreOffice, a format no converter here handles is an error that
// names it, and nothing is written; Word documents need no LibreOffice.
void TestCommandLine::withoutLibreOffice() {
    QFETCH(QString, inName);
    QFETCH(QByteArray, content);
    QFETCH(QString, outName);
    QFETCH(int, code);
    QFETCH(QString, result);
    const QByteArray path = qgetenv("PATH");
    const QTemporaryDir empty;
    qputenv("PATH", empty.path().toUtf8());
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });

    const QString in = m_dir.filePath(inName);
    const QString out = m_dir.filePath(outName);
    QFile::remove(out);
    writeFixture(in, content);
    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    QCOMPARE(CommandLine::run({u"--convert"_s, in, out}, outStream, errStream), code);
    errStream.flush();
    if (code != 0) {
        QVERIFY2(errText.contains(result), qPrintable(errText));
        QVERIFY(!QFile::exists(out));
        return;
    }
    const QString back = m_dir.filePath(u"back.txt"_s);
    QCOMPARE(CommandLine::convert(out, back), QString());
    QCOMPARE(QString::fromUtf8(readAll(back)), result);
}

void TestCommandLine::convertsToTheTextLibreOfficeReads_data() {
    QTest::addColumn<QString>("name");
    // The first two hold bulleted and numbered lists.
    QTest::newRow("WordPad lists") << u"wordpad-list"_s;
    QTest::newRow("LibreOffice letter") << u"letter-libreoffice"_s;
    QTest::newRow("pandoc essay") << u"essay-pandoc"_s;
    QTest::newRow("LibreOffice play") << u"play-libreoffice"_s;
}

// Documents written by other programs come out as the text LibreOffice reads
// from them, list bullets and numbers included, line by line.
void TestCommandLine::convertsToTheTextLibreOfficeReads() {
    QFETCH(QString, name);
    // The sample documents are the RTF tests' own.
    const QString data = QDir::cleanPath(QStringLiteral(QUILLSTONE_TEST_DATA "/../../rtf/data"));
    const QString out = m_dir.filePath(name + u".txt"_s);
    QCOMPARE(CommandLine::convert(data + u'/' + name + u".rtf"_s, out), QString());

    // LibreOffice starts its text with a byte-order mark and ends every
    // paragraph, the last one too, with LF; ours ends paragraphs but the last
    // with CR LF.
    const QByteArray expected = readAll(data + u'/' + name + u".expected.txt"_s);
    QVERIFY(expected.startsWith("\xEF\xBB\xBF"));
    QStringList expectedLines = QString::fromUtf8(expected.sliced(3)).split(u'\n');
    QCOMPARE(expectedLines.takeLast(), QString());
    QCOMPARE(QString::fromUtf8(readAll(out)).split(u"\r\n"_s), expectedLines);
}

void TestCommandLine::unreadableInputFailsAndWritesNothing_data() {
    QTest::addColumn<QString>("inName");
    QTest::newRow("missing file") << u"no-such-file.rtf"_s;
    QTest::newRow("a folder") << u"."_s;
}

void TestCommandLine::unreadableInputFailsAndWritesNothing() {
    QFETCH(QString, inName);
    const QString out = m_dir.filePath(u"never.txt"_s);
    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    const auto code =
        CommandLine::run({u"--convert"_s, m_dir.filePath(inName), out}, outStream, errStream);
    QVERIFY(code.has_value());
    QVERIFY(*code != 0);
    errStream.flush();
    QVERIFY(errText.startsWith(u"quillstone: cannot read"_s));
    QCOMPARE(errText.count(u'\n'), 1);
    QVERIFY(!QFile::exists(out));
}

void TestCommandLine::failedWriteKeepsTheOldFile() {
    const QString in = m_dir.filePath(u"source.txt"_s);
    writeFixture(in, "new words");
    // A folder that is a regular file cannot take a file, even for root.
    const QString blocker = m_dir.filePath(u"blocker"_s);
    writeFixture(blocker, "I am a file");
    QVERIFY(!CommandLine::convert(in, blocker + u"/out.txt"_s).isEmpty());
    QCOMPARE(readAll(blocker), QByteArray("I am a file"));

    const QString existing = m_dir.filePath(u"existing.txt"_s);
    writeFixture(existing, "old words");
    QCOMPARE(CommandLine::convert(in, existing), QString());
    QCOMPARE(readAll(existing), QByteArray("new words"));
    const QStringList leftovers =
        QDir(m_dir.path()).entryList({u"existing.txt?*"_s}, QDir::Files | QDir::Hidden);
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(u", ")));
}

void TestCommandLine::reportsTheVersionAndUsage() {
    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    QCOMPARE(CommandLine::run({u"--version"_s}, outStream, errStream), std::optional<int>(0));
    outStream.flush();
    QCOMPARE(outText, u"Quillstone 3.0\n"_s);

    // --help names every option and exits without a window.
    for (const QString& help : {u"--help"_s, u"-h"_s}) {
        outText.clear();
        QCOMPARE(CommandLine::run({help}, outStream, errStream), std::optional<int>(0));
        outStream.flush();
        for (const QString& option : {u"--convert"_s, u"--word-count"_s, u"--print-pdf"_s,
                                      u"--cover"_s, u"--version"_s, u"--help"_s})
            QVERIFY2(outText.contains(option), qPrintable(option));
    }

    QCOMPARE(CommandLine::run({u"--convert"_s, u"only-one"_s}, outStream, errStream),
             std::optional<int>(2));
    QCOMPARE(CommandLine::run({u"chapter.rtf"_s}, outStream, errStream), std::nullopt);
}

// Word counts ---------------------------------------------------------------------

void TestCommandLine::countsWordsOfEachFileAndTheTotal() {
    // The same sentence as RTF with formatting and an escaped letter, as
    // UTF-8 text, and as RTF in a file named .txt, which opens as RTF.
    const QString rtf = m_dir.filePath(u"count.rtf"_s);
    writeFixture(rtf, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Un {\\b caf\\'e9} au lait\\par "
                      "s'il vous pla\\'eet}");
    const QString text = m_dir.filePath(u"count.txt"_s);
    writeFixture(text, "Un caf\xC3\xA9 au lait\r\ns'il vous pla\xC3\xAEt");
    const QString disguised = m_dir.filePath(u"disguised.txt"_s);
    writeFixture(disguised, "{\\rtf1 one {\\b two}\\par three}");

    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    QCOMPARE(CommandLine::run({u"--word-count"_s, rtf, text, disguised}, outStream, errStream),
             std::optional<int>(0));
    outStream.flush();
    errStream.flush();
    QCOMPARE(outText, u"7\t%1\n7\t%2\n3\t%3\n17\ttotal\n"_s.arg(rtf, text, disguised));
    QCOMPARE(errText, QString());

    QCOMPARE(CommandLine::run({u"--word-count"_s}, outStream, errStream), std::optional<int>(2));
}

void TestCommandLine::wordCountGoesOnPastAnUnreadableFile_data() {
    QTest::addColumn<QString>("badName");
    QTest::newRow("missing file") << u"no-such-chapter.rtf"_s;
    QTest::newRow("a folder") << u"."_s;
}

void TestCommandLine::wordCountGoesOnPastAnUnreadableFile() {
    QFETCH(QString, badName);
    const QString first = m_dir.filePath(u"first.txt"_s);
    writeFixture(first, "one two");
    const QString bad = m_dir.filePath(badName);
    const QString last = m_dir.filePath(u"last.txt"_s);
    writeFixture(last, "three");

    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    const auto code = CommandLine::run({u"--word-count"_s, first, bad, last}, outStream, errStream);
    outStream.flush();
    errStream.flush();
    QVERIFY(code.has_value());
    QCOMPARE(*code, 1);
    QCOMPARE(outText, u"2\t%1\n1\t%2\n3\ttotal\n"_s.arg(first, last));
    QVERIFY2(errText.startsWith(u"quillstone: cannot read "_s), qPrintable(errText));
    QVERIFY(errText.contains(QDir::toNativeSeparators(bad)));
    QCOMPARE(errText.count(u'\n'), 1);
}

// With the Print window's settings as stored (a footer on all pages but the
// first), one file prints as Print would and several as Print Multiple
// Files would, each from a new page; --cover puts the cover first.
void TestCommandLine::printsFilesToAPdfWithTheStoredSettings_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("pages");
    // A line the printed pages show, and one they must not (the raw file).
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("notShown");
    QTest::newRow("one file") << QStringList{u"one.rtf"_s} << false << 0 << 1 << u"First story"_s
                              << u"rtf1"_s;
    QTest::newRow("two files, each from a new page")
        << QStringList{u"one.rtf"_s, u"two.txt"_s} << false << 0 << 2 << u"Second story"_s
        << QString();
    QTest::newRow("the cover first") << QStringList{u"one.rtf"_s, u"two.txt"_s} << true << 0 << 3
                                     << u"Page 2 of 2"_s << QString();
    QTest::newRow("a Final Draft script through its converter")
        << QStringList{u"script.fdx"_s} << false << 0 << 1 << u"ROSA"_s << u"<Text>ROSA</Text>"_s;
    QTest::newRow("a Fountain script through its converter")
        << QStringList{u"script.fountain"_s} << false << 0 << 1 << u"Hello there."_s
        << u"Hello **there**."_s;
    QTest::newRow("a file that is not there")
        << QStringList{u"one.rtf"_s, u"missing.rtf"_s} << false << 1 << 0 << QString() << QString();
    QTest::newRow("a package no converter reads")
        << QStringList{u"broken.docx"_s} << false << 1 << 0 << QString() << QString();
    QTest::newRow("no file") << QStringList{} << false << 2 << 0 << QString() << QString();
}

void TestCommandLine::printsFilesToAPdfWithTheStoredSettings() {
    QFETCH(QStringList, files);
    QFETCH(bool, cover);
    QFETCH(int, exitCode);
    QFETCH(int, pages);
    QFETCH(QString, shown);
    QFETCH(QString, notShown);
    QDir().mkpath(m_dir.filePath(u"config"_s));
    {
        SettingsStore user(SettingsStore::userLocation());
        user.writeInteger(u"Print"_s, u"cbHeadFootOn"_s, 1);
        QVERIFY(user.save());
        SettingsStore ini(SettingsStore::programIniLocation());
        ini.writeString(u"TfrmPrint"_s, u"cbFootMiddle_Text"_s, u"Page {pg} of {total}"_s);
        QVERIFY(ini.save());
    }
    writeFixture(m_dir.filePath(u"one.rtf"_s), "{\\rtf1\\ansi First story\\par}");
    writeFixture(m_dir.filePath(u"two.txt"_s), "Second story\n\n\n");
    writeFixture(
        m_dir.filePath(u"script.fdx"_s),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" "
        "Version=\"1\"><Content>\n<Paragraph Type=\"Scene Heading\"><Text>INT. KITCHEN - "
        "NIGHT</Text></Paragraph>\n<Paragraph Type=\"Character\"><Text>ROSA</Text></Paragraph>\n"
        "<Paragraph Type=\"Dialogue\"><Text>Hello "
        "there.</Text></Paragraph>\n</Content></FinalDraft>\n");
    writeFixture(m_dir.filePath(u"script.fountain"_s),
                 "INT. KITCHEN - NIGHT\n\nROSA\nHello **there**.\n");
    // A zip package's signature and nothing a converter can read.
    writeFixture(m_dir.filePath(u"broken.docx"_s), QByteArray("PK\x03\x04\x14\0\0\0broken", 14));
    const QString pdf =
        m_dir.filePath(u"out-%1.pdf"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
    QStringList args{u"--print-pdf"_s, pdf};
    for (const QString& file : files)
        args.append(m_dir.filePath(file));
    if (cover)
        args.append(u"--cover"_s);
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    QCOMPARE(CommandLine::run(args, out, err), std::optional(exitCode));
    if (exitCode != 0) {
        QVERIFY(!errText.isEmpty());
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QCOMPARE(int(bytes.count("/Type /Page\n")), pages);
    if (!canReadPdfs())
        return;
    const std::optional<QList<PdfPage>> printed = readPdf(pdf);
    QVERIFY(printed);
    QStringList lines;
    for (const PdfPage& page : *printed)
        lines += page.lines();
    QVERIFY2(lines.contains(shown), qPrintable(lines.join(u" | "_s)));
    if (!notShown.isEmpty())
        QVERIFY(!lines.join(u'\n').contains(notShown));
}

void TestCommandLine::batchModesMakeNoWidget_data() {
    QTest::addColumn<QStringList>("arguments");
    const QString story = m_dir.filePath(u"widgetless.rtf"_s);
    writeFixture(story, "{\\rtf1\\ansi{\\b Bold} words\\par\\pard\\li3220 ANNA\\par}");
    const QString text = m_dir.filePath(u"widgetless.txt"_s);
    writeFixture(text, "plain words\nand more");
    const QString word = m_dir.filePath(u"widgetless.docx"_s);
    QCOMPARE(CommandLine::convert(story, word), QString());

    QTest::newRow("RTF to text") << QStringList{u"--convert"_s, story, m_dir.filePath(u"w1.txt"_s)};
    QTest::newRow("text to RTF") << QStringList{u"--convert"_s, text, m_dir.filePath(u"w2.rtf"_s)};
    QTest::newRow("RTF to Word") << QStringList{u"--convert"_s, story,
                                                m_dir.filePath(u"w3.docx"_s)};
    QTest::newRow("Word to RTF") << QStringList{u"--convert"_s, word, m_dir.filePath(u"w4.rtf"_s)};
    QTest::newRow("RTF to Fountain")
        << QStringList{u"--convert"_s, story, m_dir.filePath(u"w5.fountain"_s)};
    QTest::newRow("word count") << QStringList{u"--word-count"_s, story, text, word};
    QTest::newRow("print to PDF") << QStringList{u"--print-pdf"_s, m_dir.filePath(u"w6.pdf"_s),
                                                 story, text, u"--cover"_s};
}

// The batch modes work on documents alone: a widget, even a hidden scratch
// editor, would tie them to a display they may not have and cost its setting
// up on every file.
void TestCommandLine::batchModesMakeNoWidget() {
    QFETCH(QStringList, arguments);
    {
        // The count sees a widget that comes and goes at once.
        const WidgetsMade made;
        { const QWidget probe; }
        QCOMPARE(made.count(), 1);
    }
    QString output;
    QString errors;
    QTextStream out(&output);
    QTextStream err(&errors);
    const WidgetsMade made;
    QCOMPARE(CommandLine::run(arguments, out, err), std::optional<int>(0));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QCOMPARE(made.count(), 0);
}

QUILLSTONE_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
