/*
 * Checks how a typing chain hands one key click to its steps: in what order, and what later steps
 * and the editor get once a step has changed or swallowed it. The recording steps write into one
 * shared log, so its order is the order of the calls across all of them. Each data row sets what
 * step A does and gives the key, the final text and the whole log. The test then clicks that key
 * once in an editor already holding "ab" and compares log and text.
 */
#include "editing/TypingChain.h"
#include "richedit/RichEdit.h"
#include "TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A step that writes what it sees into a shared log and does one thing to
// what passes through it.
class RecordingStep : public TypingStep {
public:
    enum class Does { Nothing, ConsumesBackspace, DropsCharacter, TurnsXIntoY };

    // The log is kept by reference, so it must outlive the step; sharing it is what makes the
    // order between steps visible.
    RecordingStep(QString name, QStringList& log, Does does)
        : m_name(std::move(name))
        , m_log(log)
        , m_does(does) {}

    // Setting the key to 0 is how a step consumes it. B then logs no "down" and the text stays
    // "ab", while releases are still heard.
    void keyDown(RichEdit&, int& key) override {
        m_log << m_name + u" down"_s;
        if (m_does == Does::ConsumesBackspace && key == Qt::Key_Backspace)
            key = 0;
    }
    // Logs before changing anything, so each entry shows the character as it arrived: with
    // TurnsXIntoY, A logs x and B logs y. A null QChar drops the character.
    void characterTyped(RichEdit&, QChar& character) override {
        m_log << m_name + u" typed "_s + character;
        if (m_does == Does::DropsCharacter)
            character = QChar();
        else if (m_does == Does::TurnsXIntoY && character == u'x')
            character = u'y';
    }
    void characterAccepted(RichEdit&, QChar character) override {
        m_log << m_name + u" accepted "_s + character;
    }
    void keyReleased(RichEdit&, int, Qt::KeyboardModifiers) override { m_log << m_name + u" up"_s; }

private:
    QString m_name;
    QStringList& m_log;
    Does m_does;
};

} // namespace

class TestTypingChain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsRunInTheWrittenOrder_data();
    void stepsRunInTheWrittenOrder();
};

void TestTypingChain::stepsRunInTheWrittenOrder_data() {
    using Does = RecordingStep::Does;
    QTest::addColumn<Does>("firstDoes");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("a character passes every step, then all hear it")
        << Does::Nothing << int(Qt::Key_X) << u"abx"_s
        << QStringList{u"A down"_s,    u"B down"_s,       u"A typed x"_s,    u"B typed x"_s,
                       u"C typed x"_s, u"A accepted x"_s, u"B accepted x"_s, u"C accepted x"_s,
                       u"C up"_s,      u"A up"_s};
    QTest::newRow("a changed character reaches the later steps and the text")
        << Does::TurnsXIntoY << int(Qt::Key_X) << u"aby"_s
        << QStringList{u"A down"_s,    u"B down"_s,       u"A typed x"_s,    u"B typed y"_s,
                       u"C typed y"_s, u"A accepted y"_s, u"B accepted y"_s, u"C accepted y"_s,
                       u"C up"_s,      u"A up"_s};
    QTest::newRow("a dropped character goes no further and is not typed")
        << Does::DropsCharacter << int(Qt::Key_X) << u"ab"_s
        << QStringList{u"A down"_s, u"B down"_s, u"A typed x"_s, u"C up"_s, u"A up"_s};
    QTest::newRow("a consumed key goes no further and does nothing")
        << Does::ConsumesBackspace << int(Qt::Key_Backspace) << u"ab"_s
        << QStringList{u"A down"_s, u"C up"_s, u"A up"_s};
}

void TestTypingChain::stepsRunInTheWrittenOrder() {
    QFETCH(RecordingStep::Does, firstDoes);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QStringList, log);

    QStringList seen;
    RecordingStep a(u"A"_s, seen, firstDoes);
    // Only A ever interferes, so any change B and C log came from A. B is left out of keyReleased
    // below, hence no "B up" in any row.
    RecordingStep b(u"B"_s, seen, RecordingStep::Does::Nothing);
    RecordingStep c(u"C"_s, seen, RecordingStep::Does::Nothing);
    // Each event has an order of its own: here C hears a release before A.
    TypingChain chain({.keyDown = {&a, &b},
                       .characterTyped = {&a, &b, &c},
                       .keyReleased = {&c, &a},
                       .mouseReleased = {},
                       .selectionMoved = {}});
    RichEdit editor;
    editor.setSelText(u"ab"_s);
    chain.hook(&editor);
    QTest::keyClick(&editor, Qt::Key(key));
    QCOMPARE(seen, log);
    QCOMPARE(editor.toPlainText(), text);
}

QUILLSTONE_TEST_MAIN(TestTypingChain)
#include "tst_typingchain.moc"
