// Long seeded streams of keys typed into the main editor in each writing
// mode, with formatting shortcuts and undo mixed in. Each stream checks what
// must hold after every single key, then that undo takes the document all the
// way back to empty: nothing a key handler does may escape the undo history.

#include "app/TMainWindow.h"
#include "documents/Workspace.h"
#include "editing/WritingModes.h"
#include "MainWindowFixture.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <QAction>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Letters and spaces far more often than the rest, as a writer types.
Key randomKey(QRandomGenerator& random) {
    static const Key others[] = {
        {Qt::Key_Return},
        {Qt::Key_Tab},
        {Qt::Key_Backspace},
        {Qt::Key_Delete},
        {Qt::Key_Left},
        {Qt::Key_Right},
        {Qt::Key_Up},
        {Qt::Key_Down},
        {Qt::Key_Home},
        {Qt::Key_End},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_B, Qt::ControlModifier},
        {Qt::Key_Period, Qt::ControlModifier},
        {Qt::Key_Apostrophe, Qt::ControlModifier},
        {Qt::Key_E, Qt::ControlModifier},
        {Qt::Key_Period, Qt::ControlModifier | Qt::ShiftModifier},
    };
    const int roll = int(random.bounded(100));
    if (roll < 60)
        return {Qt::Key(Qt::Key_A + int(random.bounded(26)))};
    if (roll < 75)
        return {Qt::Key_Space};
    return others[random.bounded(int(std::size(others)))];
}

} // namespace

class TestTypingSequences : public MainWindowFixture {
    Q_OBJECT

public:
    TestTypingSequences()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void keysKeepTheEditorSoundAndUndoable_data();
    void keysKeepTheEditorSoundAndUndoable();

private:
    RichEdit* editor() const { return m_window->workspace().currentEditor(); }
};

void TestTypingSequences::keysKeepTheEditorSoundAndUndoable_data() {
    QTest::addColumn<QString>("modeAction");
    QTest::addColumn<quint32>("seed");
    for (const QString& mode : {u"miNormal"_s, u"miScreen"_s, u"miPlay"_s, u"miProse"_s}) {
        for (quint32 seed : {1u, 2u})
            QTest::addRow("%s, seed %u", qPrintable(mode), seed) << mode << seed;
    }
}

void TestTypingSequences::keysKeepTheEditorSoundAndUndoable() {
    QFETCH(QString, modeAction);
    QFETCH(quint32, seed);
    start();
    m_window->commands().action(CommandName::fromRuntime(modeAction))->trigger();
    const QChar mode = m_window->modes().modeLetter();
    const QString elements = mode == u'P' ? u"ND"_s : u"NCDPT"_s;

    QRandomGenerator random(seed);
    for (int i = 0; i < 1500; ++i) {
        const Key key = randomKey(random);
        QTest::keyClick(editor(), key.key, key.modifiers);
        const QString where = u"key %1"_s.arg(i);
        QVERIFY2(elements.contains(m_window->modes().elementLetter()), qPrintable(where));
        QVERIFY2(editor()->selStart() + editor()->selLength() <= editor()->textLength(),
                 qPrintable(where));
        // Tab moves between the script elements and never types a tab.
        if (mode == u'S' || mode == u'P')
            QVERIFY2(!editor()->toPlainText().contains(u'\t'), qPrintable(where));
    }

    for (int undone = 0; editor()->canUndo() && undone < 5000; ++undone)
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!editor()->canUndo());
    QCOMPARE(editor()->textLength(), 0);
}

QUILLSTONE_TEST_MAIN(TestTypingSequences)
#include "tst_typingsequences.moc"
