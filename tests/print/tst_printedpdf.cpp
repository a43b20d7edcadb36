// What reaches the paper, read back from the PDF: every paragraph measure at
// its physical size, the paper the document asks for, keep rules and widow
// control at the foot of a page, scripts split as producers expect, and no
// line drawn twice.

#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "PdfWords.h"
#include "print/PdfPrint.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The print's margins as the Print window starts with them, in points.
constexpr double kMmToPoints = 72.0 / 25.4;
constexpr double kLeftMargin = 25 * kMmToPoints;
constexpr double kTolerance = 1.0;

class LocaleClock : public Clock {
public:
    explicit LocaleClock(QLocale locale)
        : m_locale(std::move(locale)) {}
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 5), QTime(21, 5)); }
    QLocale locale() const override { return m_locale; }

private:
    QLocale m_locale;
};

QByteArray rtfDocument(const QByteArray& body,
                       const QByteArray& pageSetup = "\\paperw11906\\paperh16838") {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}" + pageSetup +
           "\\f0\\fs24 " + body + "}";
}

// "Filler 1" … as single-line paragraphs, to push what follows down the page.
QByteArray fillers(int count) {
    QByteArray rtf;
    for (int i = 1; i <= count; ++i)
        rtf += "\\pard Filler " + QByteArray::number(i) + "\\par\n";
    return rtf;
}

// A paragraph of about six lines whose first word is first and last word last.
QByteArray longParagraph(const QByteArray& controls, const QByteArray& first,
                         const QByteArray& last) {
    QByteArray text = "\\pard" + controls + ' ' + first;
    for (int i = 0; i < 50; ++i)
        text += " words";
    return text + ' ' + last + "\\par\n";
}

// The page (0-based) that shows word, or -1.
int pageOf(const QList<PdfPage>& pages, const QString& word) {
    for (int i = 0; i < pages.size(); ++i)
        if (pages.at(i).find(word))
            return i;
    return -1;
}

} // namespace

class TestPrintedPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void paragraphMeasuresPrintAtTheirSize_data();
    void paragraphMeasuresPrintAtTheirSize();
    void paperFollowsTheDocumentOrTheLocale_data();
    void paperFollowsTheDocumentOrTheLocale();
    void keepRulesHoldAtTheFootOfAPage_data();
    void keepRulesHoldAtTheFootOfAPage();
    void scriptDialogueSplitsWithMoreAndContinued();
    void noLineIsDrawnTwice();
    void titleIsTheDocumentsName();
    void tablesPrintInTheirColumns();

private:
    // The pages of the document rtf printed with the stored settings (no
    // header or footer), read back; an empty list fails the test.
    QList<PdfPage> print(const QByteArray& rtf, const Clock& clock = LocaleClock(QLocale::c()));
    QString printToFile(const QByteArray& rtf, const Clock& clock, const QString& name);

    QTemporaryDir m_dir;
    int m_run = 0;
};

void TestPrintedPdf::initTestCase() {
    if (!canReadPdfs())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY(m_dir.isValid());
}

QString TestPrintedPdf::printToFile(const QByteArray& rtf, const Clock& clock,
                                    const QString& name) {
    const QString source = m_dir.filePath(name + u".rtf"_s);
    const QString pdf = m_dir.filePath(name + u".pdf"_s);
    if (!writeFile(source, rtf))
        return {};
    SettingsStore user(m_dir.filePath(u"settings.ini"_s));
    user.writeInteger(u"Print"_s, u"cbHeadFootOn"_s, 2);
    const SettingsStore ini(m_dir.filePath(u"quillstone.ini"_s));
    const QString error =
        PdfPrint::printFiles({pdf, {source}, false},
                             {user, ini, QFont(), clock, [](const QString& path, QString* reason) {
                                  QFile file(path);
                                  if (!file.open(QIODevice::ReadOnly)) {
                                      *reason = file.errorString();
                                      return std::optional<QByteArray>();
                                  }
                                  return std::optional<QByteArray>(file.readAll());
                              }});
    if (!error.isEmpty()) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    return pdf;
}

QList<PdfPage> TestPrintedPdf::print(const QByteArray& rtf, const Clock& clock) {
    const QString pdf = printToFile(rtf, clock, u"print%1"_s.arg(++m_run));
    return pdf.isEmpty() ? QList<PdfPage>() : readPdf(pdf).value_or(QList<PdfPage>());
}

// Each row prints a paragraph with a measure and the same paragraph without
// it; the word moves by the measure, in points (a twip is a twentieth).
void TestPrintedPdf::paragraphMeasuresPrintAtTheirSize_data() {
    QTest::addColumn<QByteArray>("measured");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::newRow("left indent of a character cue")
        << QByteArray("\\pard\\li3220 ROSA\\par") << QByteArray("\\pard ROSA\\par") << u"ROSA"_s
        << 161.0 << 0.0;
    QTest::newRow("first-line indent of a manuscript")
        << QByteArray("\\pard\\fi720 Once upon\\par") << QByteArray("\\pard Once upon\\par")
        << u"Once"_s << 36.0 << 0.0;
    QTest::newRow("hanging indent") << QByteArray("\\pard\\li720\\fi-360 Item\\par")
                                    << QByteArray("\\pard Item\\par") << u"Item"_s << 18.0 << 0.0;
    QTest::newRow("right indent of right-aligned text")
        << QByteArray("\\pard\\qr\\ri1420 End\\par") << QByteArray("\\pard\\qr End\\par")
        << u"End"_s << -71.0 << 0.0;
    QTest::newRow("tab stop") << QByteArray("\\pard\\tx2880\\tab Tabbed\\par")
                              << QByteArray("\\pard Tabbed\\par") << u"Tabbed"_s << 144.0 << 0.0;
    QTest::newRow("space before the first paragraph")
        << QByteArray("\\pard\\sb2400 Title\\par") << QByteArray("\\pard Title\\par") << u"Title"_s
        << 0.0 << 120.0;
    QTest::newRow("space after") << QByteArray("\\pard\\sa480 One\\par\\pard Two\\par")
                                 << QByteArray("\\pard One\\par\\pard Two\\par") << u"Two"_s << 0.0
                                 << 24.0;
    QTest::newRow("space after and space before add up")
        << QByteArray("\\pard\\sa240 One\\par\\pard\\sb240 Two\\par")
        << QByteArray("\\pard One\\par\\pard Two\\par") << u"Two"_s << 0.0 << 24.0;
    QTest::newRow("exact line spacing")
        << QByteArray("\\pard\\sl-480\\slmult0 One\\line Two\\par")
        << QByteArray("\\pard\\sl-240\\slmult0 One\\line Two\\par") << u"Two"_s << 0.0 << 24.0;
    QTest::newRow("at-least spacing above the font's height is exact")
        << QByteArray("\\pard\\sl480\\slmult0 One\\line Two\\par")
        << QByteArray("\\pard\\sl-480\\slmult0 One\\line Two\\par") << u"Two"_s << 0.0 << 0.0;
}

void TestPrintedPdf::paragraphMeasuresPrintAtTheirSize() {
    QFETCH(QByteArray, measured);
    QFETCH(QByteArray, plain);
    QFETCH(QString, word);
    QFETCH(double, dx);
    QFETCH(double, dy);
    const QList<PdfPage> withMeasure = print(rtfDocument(measured));
    const QList<PdfPage> without = print(rtfDocument(plain));
    QVERIFY(!withMeasure.isEmpty() && !without.isEmpty());
    const std::optional<PdfWord> moved = withMeasure.first().find(word);
    const std::optional<PdfWord> still = without.first().find(word);
    QVERIFY(moved && still);
    QVERIFY2(std::abs(moved->xMin - still->xMin - dx) <= kTolerance,
             qPrintable(u"moved %1 pt across"_s.arg(moved->xMin - still->xMin)));
    QVERIFY2(std::abs(moved->yMin - still->yMin - dy) <= kTolerance,
             qPrintable(u"moved %1 pt down"_s.arg(moved->yMin - still->yMin)));
    // Text without an indent starts at the margin.
    if (dx == 0)
        QVERIFY(std::abs(still->xMin - kLeftMargin) <= kTolerance);
}

void TestPrintedPdf::paperFollowsTheDocumentOrTheLocale_data() {
    QTest::addColumn<QByteArray>("pageSetup");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QSizeF>("points");
    const QLocale britain(QLocale::English, QLocale::UnitedKingdom);
    const QLocale usa(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("the document's Letter in Britain")
        << QByteArray("\\paperw12240\\paperh15840") << britain << QSizeF(612, 792);
    QTest::newRow("the document's A4 in the United States")
        << QByteArray("\\paperw11906\\paperh16838") << usa << QSizeF(595, 842);
    QTest::newRow("the document's A4 lying on its side")
        << QByteArray("\\paperw16838\\paperh11906") << usa << QSizeF(842, 595);
    QTest::newRow("no paper in the United States") << QByteArray() << usa << QSizeF(612, 792);
    QTest::newRow("no paper in French Canada")
        << QByteArray() << QLocale(QLocale::French, QLocale::Canada) << QSizeF(612, 792);
    QTest::newRow("no paper in Britain") << QByteArray() << britain << QSizeF(595, 842);
    QTest::newRow("a broken size is no paper")
        << QByteArray("\\paperw5\\paperh-3") << britain << QSizeF(595, 842);
}

void TestPrintedPdf::paperFollowsTheDocumentOrTheLocale() {
    QFETCH(QByteArray, pageSetup);
    QFETCH(QLocale, locale);
    QFETCH(QSizeF, points);
    const QList<PdfPage> pages =
        print(rtfDocument("\\pard Paper\\par", pageSetup), LocaleClock(locale));
    QVERIFY(!pages.isEmpty());
    QVERIFY2(std::abs(pages.first().width - points.width()) < 1.5 &&
                 std::abs(pages.first().height - points.height()) < 1.5,
             qPrintable(u"%1 x %2"_s.arg(pages.first().width).arg(pages.first().height)));
}

// The rule moves what it keeps to the next page wherever the fillers leave
// it; the same text without the rule is split at one of those places, so
// the check can fail.
void TestPrintedPdf::keepRulesHoldAtTheFootOfAPage_data() {
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<QByteArray>("unkept");
    QTest::addColumn<QString>("rule");
    QTest::newRow("keep with next")
        << QByteArray("\\pard\\keepn KeptHead\\par\\pard KeptBody\\par")
        << QByteArray("\\pard KeptHead\\par\\pard KeptBody\\par") << u"together"_s;
    QTest::newRow("keep together")
        << longParagraph("\\keep", "KeptHead", "KeptBody")
        << longParagraph("\\nowidctlpar", "KeptHead", "KeptBody") << u"together"_s;
    QTest::newRow("widow and orphan control")
        << longParagraph("\\widctlpar", "KeptHead", "KeptBody")
        << longParagraph("\\nowidctlpar", "KeptHead", "KeptBody") << u"two lines"_s;
}

void TestPrintedPdf::keepRulesHoldAtTheFootOfAPage() {
    QFETCH(QByteArray, kept);
    QFETCH(QByteArray, unkept);
    QFETCH(QString, rule);
    // Whether the rule holds for the text as printed after count fillers.
    const auto holds = [&](const QByteArray& body, int count) {
        const QList<PdfPage> pages = print(rtfDocument(fillers(count) + body));
        const int first = pageOf(pages, u"KeptHead"_s);
        const int last = pageOf(pages, u"KeptBody"_s);
        if (first < 0 || last < 0)
            return false;
        if (rule == u"together"_s || first == last)
            return first == last;
        // Split: the paragraph's lines on the first page, from the line with
        // its first word, and on the next, up to the line with its last.
        const QStringList before = pages.at(first).lines();
        const QStringList after = pages.at(last).lines();
        const qsizetype start = before.indexOf(QRegularExpression(u".*KeptHead.*"_s));
        const qsizetype end = after.indexOf(QRegularExpression(u".*KeptBody.*"_s));
        return before.size() - start >= 2 && end + 1 >= 2;
    };
    bool unkeptBroke = false;
    for (int count = 38; count <= 54; ++count) {
        QVERIFY2(holds(kept, count), qPrintable(u"after %1 fillers"_s.arg(count)));
        unkeptBroke = unkeptBroke || !holds(unkept, count);
    }
    QVERIFY(unkeptBroke);
}

// A screenplay: scene heading, action, a cue and a long speech, pushed down
// the page line by line. A scene heading or a cue never ends a page; a
// speech that must split breaks after a sentence, with (MORE) under it and
// the cue with (CONT'D) over the rest, and every word prints once.
void TestPrintedPdf::scriptDialogueSplitsWithMoreAndContinued() {
    QByteArray speech;
    QStringList spoken;
    for (int i = 1; i <= 12; ++i) {
        const QString sentence = u"Sentence%1 runs on for words and words until it stops."_s.arg(i);
        speech += ' ' + sentence.toLatin1();
        spoken += sentence.split(u' ');
    }
    bool splitSeen = false;
    for (int count = 20; count <= 44; count += 2) {
        QByteArray body;
        for (int i = 1; i <= count; ++i)
            body += "\\pard\\sa240 Action" + QByteArray::number(i) + ".\\par\n";
        body += "\\pard\\sa240 INT. KITCHEN - NIGHT\\par\n\\pard\\sa240 She waits.\\par\n"
                "\\pard\\li3220 ROSA\\par\n\\pard\\li1420\\ri2160" +
                speech +
                "\\par\n"
                "\\pard\\li7020\\sa240 CUT TO:\\par\n";
        const QList<PdfPage> pages = print(rtfDocument(body));
        QVERIFY(!pages.isEmpty());
        const QString where = u"after %1 actions"_s.arg(count);
        QStringList printedWords;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = pages.at(p).lines();
            QVERIFY2(lines.last() != u"ROSA"_s && !lines.last().startsWith(u"INT."_s),
                     qPrintable(where));
            if (lines.last() == u"(MORE)"_s) {
                splitSeen = true;
                QVERIFY2(lines.at(lines.size() - 2).endsWith(u'.'), qPrintable(where));
                QVERIFY2(p + 1 < pages.size() &&
                             pages.at(p + 1).lines().first() == u"ROSA (CONT'D)"_s,
                         qPrintable(where));
                // The cue keeps two lines of its speech on its page.
                QVERIFY2(lines.size() - lines.indexOf(u"ROSA"_s) >= 4, qPrintable(where));
            }
            for (const PdfWord& word : pages.at(p).words)
                if (word.text.startsWith(u"Sentence"_s))
                    printedWords.append(word.text);
        }
        QStringList expected = spoken.filter(QRegularExpression(u"^Sentence"_s));
        QCOMPARE(printedWords, expected);
    }
    QVERIFY(splitSeen);
}

// Each numbered line once, in order, across the page breaks: no line is
// drawn a second time out of sight at the foot of a page.
void TestPrintedPdf::noLineIsDrawnTwice() {
    QByteArray body;
    QStringList numbered;
    for (int i = 1; i <= 160; ++i) {
        numbered.append(u"Line%1"_s.arg(i, 3, 10, QChar(u'0')));
        body += "\\pard " + numbered.last().toLatin1() + "\\par\n";
    }
    const QList<PdfPage> pages = print(rtfDocument(body));
    QVERIFY(pages.size() >= 3);
    QStringList printed;
    for (const PdfPage& page : pages)
        for (const PdfWord& word : page.words) {
            QVERIFY(word.yMax <= page.height);
            printed.append(word.text);
        }
    QCOMPARE(printed, numbered);
}

void TestPrintedPdf::titleIsTheDocumentsName() {
    const QString pdf =
        printToFile(rtfDocument("\\pard Words\\par"), LocaleClock(QLocale::c()), u"My Story"_s);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfTitle(pdf), u"My Story"_s);
}

// A table prints as a table: a row's cells side by side on one line, each at
// its column's left edge plus the cell's padding, as the file sets them out
// (\cellx in twips from the margin, \trgaph on each side); and a table
// longer than a page goes on over the next without losing a row.
void TestPrintedPdf::tablesPrintInTheirColumns() {
    QByteArray body = "\\pard Above\\par\n";
    for (int row = 1; row <= 80; ++row) {
        body += "\\trowd\\trgaph100\\cellx2000\\cellx6000\\pard\\intbl Name" +
                QByteArray::number(row) + "\\cell Part" + QByteArray::number(row) + "\\cell\\row\n";
    }
    body += "\\pard Below\\par\n";
    const QList<PdfPage> pages = print(rtfDocument(body));
    QVERIFY(pages.size() >= 2);
    const std::optional<PdfWord> above = pages.first().find(u"Above"_s);
    const std::optional<PdfWord> name = pages.first().find(u"Name1"_s);
    const std::optional<PdfWord> part = pages.first().find(u"Part1"_s);
    QVERIFY(above && name && part);
    QVERIFY(qAbs(name->yMin - part->yMin) < 0.5);
    QVERIFY2(name->yMin > above->yMax - 1, qPrintable(u"%1 %2"_s.arg(name->yMin).arg(above->yMax)));
    // 100 twips of padding is 5 pt; the second column starts 2000 twips in.
    QVERIFY2(qAbs((name->xMin - above->xMin) - 5) < 1, qPrintable(QString::number(name->xMin)));
    QVERIFY2(qAbs((part->xMin - above->xMin) - 105) < 1, qPrintable(QString::number(part->xMin)));
    QStringList lines;
    for (const PdfPage& page : pages)
        lines += page.lines();
    QCOMPARE(lines.size(), 82);
    QCOMPARE(lines.first(), u"Above"_s);
    QCOMPARE(lines.at(80), u"Name80 Part80"_s);
    QCOMPARE(lines.last(), u"Below"_s);
}

QUILLSTONE_TEST_MAIN(TestPrintedPdf)
#include "tst_printedpdf.moc"
