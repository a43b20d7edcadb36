/*
 * Runs DocumentIo on real files in a temporary folder, with no window, and checks both the bytes
 * on disk and the words in the QTextDocument. A data-driven test draws its rows from the _data
 * function beside it and builds its own Setup, which joins two settings stores, a converter list
 * and the DocumentIo under test. The folder lasts for the whole run, so rows that write files use
 * names of their own and never meet another row's output. Written files are judged by their first
 * bytes and then by reading them back.
 */
#include "converters/TextConverters.h"
#include "core/SettingsStore.h"
#include "documents/DocumentIo.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The Unix modes a zip package gives its entries, from its central
// directory: what an unzip tool makes of each part's permissions.
QList<int> entryModes(const QByteArray& package) {
    QList<int> modes;
    const QByteArray signature("PK\x01\x02", 4);
    // The fixed part of a central directory header is 46 bytes, so the size test keeps the reads
    // at offsets 38 to 41 inside the package. The search goes on after that part and needs no
    // lengths of the names that follow. Bytes with no such header, as in an RTF or text file, give
    // an empty list.
    for (qsizetype at = package.indexOf(signature); at >= 0 && at + 46 <= package.size();
         at = package.indexOf(signature, at + 46)) {
        // The step through quint8 keeps a byte of 0x80 or more from being sign-extended and
        // filling the upper bits of the number.
        const auto byte = [&](qsizetype offset) {
            return quint32(quint8(package.at(at + offset)));
        };
        // External attributes are four bytes, lowest first, with the Unix mode in the upper half.
        // 0x81A40000 shifted by 16 is 0x81A4, octal 0100644; the mask drops the file type and
        // leaves 0644.
        const quint32 external = byte(38) | byte(39) << 8 | byte(40) << 16 | byte(41) << 24;
        modes.append(int(external >> 16) & 0777);
    }
    return modes;
}

} // namespace

// Files into documents and back with no window and no editor: the way the
// command line, printing and the window's saves share.
class TestDocumentIo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsAsTheWindowOpens_data();
    void readsAsTheWindowOpens();
    void writesTheFormatTheNameSays_data();
    void writesTheFormatTheNameSays();
    void aNameGivesTheKindSaved_data();
    void aNameGivesTheKindSaved();
    void aPlainSourceIsSavedAsItsText();
    void failuresSayWhyAndWriteNothing_data();
    void failuresSayWhyAndWriteNothing();

private:
    // Converters as this machine's settings give them, or none at all.
    struct Setup {
        // Members are built in the order they are declared below, not as listed here: messages
        // must exist before the callback that fills it, and converters before io. The callback
        // holds this, so a Setup has to stay where it was built.
        explicit Setup(bool withConverters)
            : machine(QString(), true)
            , user(QString(), true)
            , converters(
                  machine, user, [this](const QString& text) { messages << text; },
                  withConverters ? builtInConverters() : QList<BuiltInConverter>{})
            , io(converters) {}
        SettingsStore machine;
        SettingsStore user;
        QStringList messages;
        TextConverters converters;
        DocumentIo io;
    };

    QTemporaryDir m_dir;
};

void TestDocumentIo::initTestCase() {
    // When initTestCase fails, Qt Test runs none of the test functions, so they need not check the
    // folder again.
    QVERIFY(m_dir.isValid());
}

void TestDocumentIo::readsAsTheWindowOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");

    QTest::newRow("RTF") << u"a.rtf"_s << QByteArray("{\\rtf1\\ansi {\\b caf\\'e9}\\par two}")
                         << u"caf\u00e9\ntwo"_s;
    // The content decides here, not the name: a .txt file that begins as RTF is read as RTF. The
    // closing \par adds no empty line to the expected text.
    QTest::newRow("RTF under a text name")
        << u"b.txt"_s << QByteArray("{\\rtf1 inside\\par}") << u"inside"_s;
    // CR LF counts as one line end, not two, and a lone CR counts as well, so three ends give four
    // lines.
    QTest::newRow("text with every line end")
        << u"c.txt"_s << QByteArray("one\r\ntwo\nthree\rfour") << u"one\ntwo\nthree\nfour"_s;
    QTest::newRow("Fountain through its converter")
        << u"d.fountain"_s << QByteArray("INT. HALL - DAY\n\nBob waits.\n")
        << u"INT. HALL - DAY\n\nBob waits."_s;
}

void TestDocumentIo::readsAsTheWindowOpens() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    const QString path = m_dir.filePath(name);
    writeFixture(path, content);
    Setup setup(true);
    QString reason;
    const std::unique_ptr<QTextDocument> document = setup.io.read(path, QFont(), &reason);
    QVERIFY2(document, qPrintable(reason));
    QCOMPARE(document->toPlainText(), text);
    // Editing a QTextDocument marks it modified, so the reader has to hand the document over with
    // that flag cleared.
    QVERIFY(!document->isModified());
}

void TestDocumentIo::writesTheFormatTheNameSays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("begins");

    QTest::newRow("RTF, any letter case") << u"out.RTF"_s << QByteArray("{\\rtf1");
    QTest::newRow("text") << u"out.txt"_s << QByteArray("Scene one");
    // Word and OpenDocument files are both zip packages and start alike, so these bytes can't tell
    // one from the other.
    QTest::newRow("Word") << u"out.docx"_s << QByteArray("PK\x03\x04");
    QTest::newRow("OpenDocument") << u"out.odt"_s << QByteArray("PK\x03\x04");
    QTest::newRow("Final Draft") << u"out.fdx"_s << QByteArray("<?xml");
}

// Whatever is written reads back as the same words.
void TestDocumentIo::writesTheFormatTheNameSays() {
    QFETCH(QString, name);
    QFETCH(QByteArray, begins);
    QTextDocument document;
    document.setPlainText(u"Scene one\nAnna waits."_s);
    Setup setup(true);
    const QString path = m_dir.filePath(name);
    const std::optional<DocumentIo::WriteFailure> failure =
        setup.io.write(document, setup.io.kindForName(path, StreamFormat::Rtf), path);
    // The condition around the message keeps an empty optional from being dereferenced when the
    // write went well.
    QVERIFY2(!failure, failure ? qPrintable(failure->message) : "");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.startsWith(begins));
    // A package unpacked by hand gives the writer parts they can read.
    for (const int mode : entryModes(written))
        QCOMPARE(mode, 0644);
    QString reason;
    const std::unique_ptr<QTextDocument> back = setup.io.read(path, QFont(), &reason);
    QVERIFY2(back, qPrintable(reason));
    // Trimming forgives white space that a format adds at the ends; a difference inside the text
    // still fails.
    QCOMPARE(back->toPlainText().trimmed(), document.toPlainText());
}

void TestDocumentIo::aNameGivesTheKindSaved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<StreamFormat>("current");
    QTest::addColumn<StreamFormat>("saved");
    const StreamFormat rtf = StreamFormat::Rtf;
    const StreamFormat text = StreamFormat::Text;
    QTest::newRow("RTF name, plain document") << u"a.RTF"_s << text << rtf;
    QTest::newRow("Word package, plain document") << u"a.docx"_s << text << rtf;
    // For a web page the name alone does not settle it: the same a.htm stays Rtf for a formatted
    // document and Text for its source, so the current kind has to be passed in.
    QTest::newRow("web page, formatted document") << u"a.htm"_s << rtf << rtf;
    QTest::newRow("web page, its source as text") << u"a.htm"_s << text << text;
    QTest::newRow("no converter's name") << u"a.md"_s << rtf << text;
    QTest::newRow("text name") << u"a.txt"_s << rtf << text;
}

void TestDocumentIo::aNameGivesTheKindSaved() {
    QFETCH(QString, name);
    QFETCH(StreamFormat, current);
    QFETCH(StreamFormat, saved);
    Setup setup(true);
    QCOMPARE(setup.io.kindForName(name, current), saved);
}

// A page's source opened and edited as text is saved as the text it is,
// never wrapped into a new page.
void TestDocumentIo::aPlainSourceIsSavedAsItsText() {
    QTextDocument document;
    document.setPlainText(u"<p>Hand-written <b>page</b></p>"_s);
    Setup setup(true);
    const QString path = m_dir.filePath(u"source.htm"_s);
    // An empty optional means success, so the negation passes when the file was written.
    QVERIFY(!setup.io.write(document, StreamFormat::Text, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<p>Hand-written <b>page</b></p>"));
}

void TestDocumentIo::failuresSayWhyAndWriteNothing_data() {
    QTest::addColumn<bool>("withConverters");
    QTest::addColumn<QString>("readName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("writeName");
    QTest::addColumn<QString>("readReason");
    QTest::addColumn<QString>("writeReason");

    // The explicit length is needed because the content holds a zero byte, at which QByteArray
    // would otherwise end the string. The same goes for the next row, which would come out empty.
    QTest::newRow("a Word file with no converter to read or write it")
        << false << u"in.docx"_s << QByteArray("PK\x03\x04\x14\x00 binary", 14) << u"w1.docx"_s
        << u"in.docx: no converter for Word Document (.docx) files is installed"_s
        << u"no converter for Word Document (.docx) files is installed"_s;
    QTest::newRow("binary bytes of no format, into a folder that is not there")
        << true << u"in.bin"_s << QByteArray("\x00\x01\x02\x03 binary", 11) << u"missing/w2.rtf"_s
        << u"no converter for .bin files is installed"_s << u"Cannot write"_s;
    // The empty write reason ends the test after the failed read, so w3.odt is never written.
    QTest::newRow("a damaged Word package")
        << true << u"bad.docx"_s << QByteArray("PK\x03\x04 cut off", 12) << u"w3.odt"_s
        << u"bad.docx as"_s << QString();
}

void TestDocumentIo::failuresSayWhyAndWriteNothing() {
    QFETCH(bool, withConverters);
    QFETCH(QString, readName);
    QFETCH(QByteArray, content);
    QFETCH(QString, writeName);
    QFETCH(QString, readReason);
    QFETCH(QString, writeReason);
    const QString in = m_dir.filePath(readName);
    writeFixture(in, content);
    Setup setup(withConverters);
    QString reason;
    QVERIFY(!setup.io.read(in, QFont(), &reason));
    QVERIFY2(reason.contains(readReason), qPrintable(reason));
    if (writeReason.isEmpty())
        return;
    QTextDocument document;
    document.setPlainText(u"words"_s);
    const QString out = m_dir.filePath(writeName);
    const std::optional<DocumentIo::WriteFailure> failure =
        setup.io.write(document, StreamFormat::Rtf, out);
    QVERIFY(failure);
    QVERIFY2(failure->message.contains(writeReason), qPrintable(failure->message));
    // A failed write must leave nothing under the chosen name, not even an empty file.
    QVERIFY(!QFile::exists(out));
}

QUILLSTONE_TEST_MAIN(TestDocumentIo)
#include "tst_documentio.moc"
