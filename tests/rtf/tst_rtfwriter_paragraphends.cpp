// What the RTF writer leaves in effect where a paragraph ends. Word,
// LibreOffice and WordPad carry character properties on across \par, so
// whatever the writer has not switched off by then shows in the next
// paragraph: its list marker, an empty paragraph, what is typed there.

#include "ReadRtf.h"
#include "richedit/rtf/RtfWriter.h"
#include "TestMain.h"

#include <functional>
#include <QColor>
#include <QDebug>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// Not RTF's own 12 points, so a writer that falls back to those shows.
const QFont kDocumentFont(QStringLiteral("Liberation Serif"), 10);

QTextCharFormat charFormatOf(const std::function<void(QTextCharFormat&)>& set) {
    QTextCharFormat format;
    set(format);
    return format;
}

QString shown(const QTextCharFormat& format) {
    QString text;
    QDebug(&text) << format.properties();
    return text;
}

// Where each paragraph after the first starts, and the end of the document:
// what is in effect there is what a reader carries into that paragraph.
QList<qsizetype> paragraphStarts(const QByteArray& rtf) {
    QList<qsizetype> starts;
    for (qsizetype at = rtf.indexOf("\\pard"); (at = rtf.indexOf("\\pard", at + 1)) >= 0;)
        starts << at;
    starts << rtf.lastIndexOf('}');
    return starts;
}

// Where each \par stands: what is in effect there is its paragraph mark's format.
QList<qsizetype> paragraphEnds(const QByteArray& rtf) {
    static const QRegularExpression par(QStringLiteral("\\\\par(?![a-z])"));
    QList<qsizetype> ends;
    for (QRegularExpressionMatchIterator it = par.globalMatch(QString::fromLatin1(rtf));
         it.hasNext();)
        ends << it.next().capturedStart();
    return ends;
}

QString probe(qsizetype i) {
    return QStringLiteral("probe") + QChar(char16_t(u'a' + i));
}

// The character formats in effect at places of the RTF, in ascending order,
// as our reader sees them: a word put in at a place takes what is in effect
// there, whatever the text after it sets for itself.
QList<QTextCharFormat> formatsAt(QByteArray rtf, const QList<qsizetype>& places) {
    for (qsizetype i = places.size() - 1; i >= 0; --i)
        rtf.insert(places.at(i), ' ' + probe(i).toLatin1());
    const ReadDocument read = readRtf(rtf);
    QList<QTextCharFormat> formats;
    for (qsizetype i = 0; i < places.size(); ++i)
        formats << formatAt(*read.document, probe(i));
    return formats;
}

// The formats other than plain that a reader would carry into a paragraph.
QStringList carriedOver(const QByteArray& rtf, const QTextCharFormat& plain) {
    QStringList carried;
    for (const QTextCharFormat& format : formatsAt(rtf, paragraphStarts(rtf))) {
        if (format != plain)
            carried << shown(format);
    }
    return carried;
}

// What an empty paragraph shows of its format.
QString look(const QTextCharFormat& format) {
    const qreal points =
        format.fontPointSize() > 0 ? format.fontPointSize() : kDocumentFont.pointSizeF();
    return QStringLiteral("%1pt bold=%2 valign=%3")
        .arg(points)
        .arg(format.fontWeight() >= QFont::DemiBold)
        .arg(int(format.verticalAlignment()));
}

} // namespace

class TestRtfWriterParagraphEnds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingCarriesIntoTheNextParagraph_data();
    void nothingCarriesIntoTheNextParagraph();
    void emptyParagraphMarkHasItsOwnFormat_data();
    void emptyParagraphMarkHasItsOwnFormat();
    void paragraphsEndInTheSizeOfMostText();
    void hiddenTextAtAParagraphEndEndsWithIt();
};

void TestRtfWriterParagraphEnds::nothingCarriesIntoTheNextParagraph_data() {
    QTest::addColumn<QTextCharFormat>("format");

    QTest::newRow("superscript") << charFormatOf(
        [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    QTest::newRow("subscript") << charFormatOf(
        [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); });
    QTest::newRow("bold") << charFormatOf([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    QTest::newRow("italic") << charFormatOf([](QTextCharFormat& f) { f.setFontItalic(true); });
    QTest::newRow("underline") << charFormatOf(
        [](QTextCharFormat& f) { f.setFontUnderline(true); });
    QTest::newRow("strike") << charFormatOf([](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    QTest::newRow("font size") << charFormatOf([](QTextCharFormat& f) { f.setFontPointSize(18); });
    QTest::newRow("font") << charFormatOf(
        [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("DejaVu Sans Mono")}); });
    QTest::newRow("colour") << charFormatOf(
        [](QTextCharFormat& f) { f.setForeground(QColor(0xc0, 0x20, 0x20)); });
    QTest::newRow("background") << charFormatOf(
        [](QTextCharFormat& f) { f.setBackground(QColor(0xff, 0xee, 0x80)); });
    QTest::newRow("several at once") << charFormatOf([](QTextCharFormat& f) {
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        f.setFontWeight(QFont::Bold);
        f.setFontPointSize(7);
        f.setForeground(QColor(0, 0x60, 0));
    });
}

// The property is on the last run of the first paragraph and of the last
// one, so it stands right before a \par in the middle of the document and at
// its end.
void TestRtfWriterParagraphEnds::nothingCarriesIntoTheNextParagraph() {
    QFETCH(QTextCharFormat, format);

    QTextDocument document;
    document.setDefaultFont(kDocumentFont);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("one "), QTextCharFormat());
    cursor.insertText(QStringLiteral("last"), format);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("two"), QTextCharFormat());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("three "), QTextCharFormat());
    cursor.insertText(QStringLiteral("end"), format);

    const QByteArray rtf = RtfWriter::write(document);
    const ReadDocument read = readRtf(rtf);
    QVERIFY2(read.result.ok, qPrintable(read.result.error));
    QCOMPARE(paragraphs(*read.document),
             (QStringList{QStringLiteral("one last"), QStringLiteral("two"),
                          QStringLiteral("three end")}));
    const QTextCharFormat plain = formatAt(*read.document, QStringLiteral("two"));
    QCOMPARE(plain.fontPointSize(), kDocumentFont.pointSizeF());
    QCOMPARE(formatAt(*read.document, QStringLiteral("one")), plain);
    QCOMPARE(formatAt(*read.document, QStringLiteral("three")), plain);
    const QTextCharFormat styled = formatAt(*read.document, QStringLiteral("last"));
    QVERIFY2(styled != plain, qPrintable(shown(styled)));
    QCOMPARE(formatAt(*read.document, QStringLiteral("end")), styled);

    const QStringList carried = carriedOver(rtf, plain);
    QVERIFY2(carried.isEmpty(), qPrintable(carried.join(u'\n') + u'\n' + QString::fromLatin1(rtf)));

    // A range that ends inside its paragraph has no \par, and ends plain all
    // the same: a reader takes the format at the end for that paragraph's mark.
    const QByteArray range = RtfWriter::write(document, 0, 8);
    const QList<QTextCharFormat> atEnd = formatsAt(range, {range.lastIndexOf('}')});
    QVERIFY2(atEnd.constFirst() == plain, range.constData());

    read.document->setDefaultFont(kDocumentFont);
    QCOMPARE(RtfWriter::write(*read.document), rtf);
}

void TestRtfWriterParagraphEnds::emptyParagraphMarkHasItsOwnFormat_data() {
    QTest::addColumn<QTextCharFormat>("before"); // the text of the paragraph before it
    QTest::addColumn<QTextCharFormat>("empty");  // the empty paragraph's own

    const QTextCharFormat large = charFormatOf([](QTextCharFormat& f) { f.setFontPointSize(20); });
    QTest::newRow("as large as the text before it") << large << large;
    QTest::newRow("plain after large text") << large << QTextCharFormat();
    QTest::newRow("a size of its own after plain text")
        << QTextCharFormat() << charFormatOf([](QTextCharFormat& f) { f.setFontPointSize(30); });
    QTest::newRow("bold and small") << QTextCharFormat() << charFormatOf([](QTextCharFormat& f) {
        f.setFontWeight(QFont::Bold);
        f.setFontPointSize(8);
    });
    const QTextCharFormat superscript = charFormatOf(
        [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); });
    QTest::newRow("superscript, as typed after superscript") << superscript << superscript;
}

// An empty paragraph has no text to show its size: readers take it from its
// paragraph mark, which must have the paragraph's own format and pass it on
// to nothing after it.
void TestRtfWriterParagraphEnds::emptyParagraphMarkHasItsOwnFormat() {
    QFETCH(QTextCharFormat, before);
    QFETCH(QTextCharFormat, empty);

    QTextDocument document;
    document.setDefaultFont(kDocumentFont);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before"), before);
    cursor.insertBlock(QTextBlockFormat(), empty);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    // Most of the text, so paragraphs start in its format.
    cursor.insertText(QStringLiteral("and after that"), QTextCharFormat());

    const QByteArray rtf = RtfWriter::write(document);
    const QList<QTextCharFormat> marks = formatsAt(rtf, paragraphEnds(rtf));
    QCOMPARE(marks.size(), 3);
    QCOMPARE(look(marks.at(1)), look(empty));

    const ReadDocument read = readRtf(rtf);
    QCOMPARE(paragraphs(*read.document),
             (QStringList{QStringLiteral("before"), QString(), QStringLiteral("and after that")}));
    const QStringList carried = carriedOver(rtf, formatAt(*read.document, QStringLiteral("after")));
    QVERIFY2(carried.isEmpty(), qPrintable(carried.join(u'\n') + u'\n' + QString::fromLatin1(rtf)));
}

// Text read from a file keeps the file's size, which need not be the
// editor's default. Paragraphs end in the size most of the text has, so a
// paragraph in that size writes none, and its mark is no larger than its
// text.
void TestRtfWriterParagraphEnds::paragraphsEndInTheSizeOfMostText() {
    QTextDocument document;
    document.setDefaultFont(kDocumentFont);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Heading"), charFormatOf([](QTextCharFormat& f) {
                          f.setFontPointSize(16);
                          f.setFontWeight(QFont::Bold);
                      }));
    const QTextCharFormat body = charFormatOf([](QTextCharFormat& f) { f.setFontPointSize(12); });
    cursor.insertBlock(QTextBlockFormat(), body);
    cursor.insertText(QStringLiteral("The body of the text"), body);
    cursor.insertBlock(QTextBlockFormat(), body);
    cursor.insertText(QStringLiteral("and more of it."), body);

    const QByteArray rtf = RtfWriter::write(document);
    QVERIFY2(rtf.contains("\\pard The body of the text\\par\n\\pard and more of it.\\par"),
             rtf.constData());
    const ReadDocument read = readRtf(rtf);
    const QTextCharFormat bodyRead = formatAt(*read.document, QStringLiteral("more"));
    QCOMPARE(bodyRead.fontPointSize(), 12.0);
    QStringList others;
    for (const QTextCharFormat& mark : formatsAt(rtf, paragraphEnds(rtf))) {
        if (mark != bodyRead)
            others << shown(mark);
    }
    QVERIFY2(others.isEmpty(), qPrintable(others.join(u'\n') + u'\n' + QString::fromLatin1(rtf)));
    const QStringList carried = carriedOver(rtf, bodyRead);
    QVERIFY2(carried.isEmpty(), qPrintable(carried.join(u'\n') + u'\n' + QString::fromLatin1(rtf)));
}

// Hidden text is kept as it was read and written back in a group of its
// own, so \v can never be on at the \par after it.
void TestRtfWriterParagraphEnds::hiddenTextAtAParagraphEndEndsWithIt() {
    const ReadDocument source = readRtf("{\\rtf1\\ansi one \\v secret\\v0\\par two\\par}");
    source.document->setDefaultFont(kDocumentFont);
    const QByteArray rtf = RtfWriter::write(*source.document);
    QVERIFY2(rtf.contains("one {\\v secret}\\par"), rtf.constData());

    const ReadDocument read = readRtf(rtf);
    QCOMPARE(paragraphs(*read.document), (QStringList{u"one \uFFFC"_s, u"two"_s}));
    const QStringList carried = carriedOver(rtf, formatAt(*read.document, u"two"_s));
    QVERIFY2(carried.isEmpty(), qPrintable(carried.join(u'\n') + u'\n' + QString::fromLatin1(rtf)));
}

QUILLSTONE_TEST_MAIN(TestRtfWriterParagraphEnds)
#include "tst_rtfwriter_paragraphends.moc"
