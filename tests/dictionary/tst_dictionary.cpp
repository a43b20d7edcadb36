// Tools > Dictionary in a running main window: the word under the caret or
// the selection looked up, the chosen synonym put in its place with the
// capital kept, the caret put back on cancel, and nothing at all without a
// thesaurus, without a word, or for text too long to be one. A small
// thesaurus written here drives most cases; one uses the system's English.

#include "dictionary/DictionaryCommand.h"
#include "dictionary/DictionaryDialog.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "SmallThesaurus.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Picks synonym under the meaning whose definition it is in, as a writer
// clicks them.
bool pick(DictionaryDialog& dialog, const QString& definition, const QString& synonym) {
    auto* meanings = dialog.findChild<QListWidget*>(u"lbMeanings"_s);
    auto* synonyms = dialog.findChild<QListWidget*>(u"lbSynonyms"_s);
    const QList<QListWidgetItem*> meaning = meanings->findItems(definition, Qt::MatchExactly);
    if (meaning.isEmpty())
        return false;
    meanings->setCurrentItem(meaning.first());
    const QList<QListWidgetItem*> found = synonyms->findItems(synonym, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    synonyms->setCurrentItem(found.first());
    return true;
}

void click(DictionaryDialog& dialog, const QString& name) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton);
}

} // namespace

class TestDictionary : public MainWindowFixture {
    Q_OBJECT

public:
    TestDictionary()
        : MainWindowFixture(StartUntil::EditorFocused) {}

private Q_SLOTS:
    void init();

    void theChosenWordGoesIn_data();
    void theChosenWordGoesIn();
    void cancelPutsTheCaretBack_data();
    void cancelPutsTheCaretBack();
    void nothingHappens_data();
    void nothingHappens();
    void aReadOnlyDocumentIsOnlyLookedUp();
    void enterInLookUpOnlyLooksUp();
    void withCapitalOf_data();
    void withCapitalOf();
    void theSystemsEnglishFromTheMenu();

private:
    RichEdit& editor() const { return *m_window->workspace().currentEditor(); }
    // The command over the small thesaurus, or over folders without one.
    std::unique_ptr<DictionaryCommand> command(bool withThesaurus);
    ModalOutcome lookUp(DictionaryCommand& dictionary,
                        const std::function<void(DictionaryDialog&)>& act);

    QString m_thesaurusFolder;
};

void TestDictionary::init() {
    MainWindowFixture::init();
    m_thesaurusFolder = m_dir.filePath(u"thesaurus%1"_s.arg(m_run));
    QVERIFY(WriteThesaurus(m_thesaurusFolder, u"xx_YY"_s, SmallEntries()));
    start();
}

std::unique_ptr<DictionaryCommand> TestDictionary::command(bool withThesaurus) {
    return std::make_unique<DictionaryCommand>(DictionaryCommand::Services{
        m_window->workspace(),
        m_window->commands(),
        *m_window,
        {withThesaurus ? m_thesaurusFolder : m_dir.filePath(u"empty"_s)},
        [] { return QStringList{u"xx_YY"_s}; }});
}

ModalOutcome TestDictionary::lookUp(DictionaryCommand& dictionary,
                                    const std::function<void(DictionaryDialog&)>& act) {
    return DriveModal<DictionaryDialog>([&] { dictionary.miDictClick(); }, act);
}

void TestDictionary::theChosenWordGoesIn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("lookedUp");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("synonym");
    QTest::addColumn<QString>("result");

    QTest::newRow("caret inside Happy: Glad")
        << u"I am Happy today."_s << 7 << 0 << u"Happy"_s << u"(adj) glad"_s << u"glad"_s
        << u"I am Glad today."_s;
    QTest::newRow("lower case stays lower")
        << u"I am happy today."_s << 5 << 0 << u"happy"_s << u"(adj) felicitous"_s
        << u"fortunate (similar term)"_s << u"I am fortunate today."_s;
    QTest::newRow("two selected words handed over as one")
        << u"She was very happy."_s << 8 << 10 << u"very happy"_s << u"(adj) elated"_s
        << u"euphoric"_s << u"She was euphoric."_s;
    QTest::newRow("the capital rule is for A to Z only")
        << u"Ça café."_s << 4 << 0 << u"café"_s << u"(noun) coffee shop"_s << u"coffeehouse"_s
        << u"Ça coffeehouse."_s;
}

void TestDictionary::theChosenWordGoesIn() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, lookedUp);
    QFETCH(QString, definition);
    QFETCH(QString, synonym);
    QFETCH(QString, result);
    editor().setSelText(text);
    editor().setSelection(selStart, selLength);
    const std::unique_ptr<DictionaryCommand> dictionary = command(true);
    QString handedOver;
    const ModalOutcome outcome = lookUp(*dictionary, [&](DictionaryDialog& dialog) {
        handedOver = dialog.findChild<QLineEdit*>(u"edWord"_s)->text();
        QVERIFY(pick(dialog, definition, synonym));
        click(dialog, u"btnReplace"_s);
    });
    QVERIFY(outcome.closedByTheSteps());
    QCOMPARE(handedOver, lookedUp);
    QCOMPARE(editor().toPlainText(), result);
    QVERIFY(editor().modified());
}

void TestDictionary::cancelPutsTheCaretBack_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void TestDictionary::cancelPutsTheCaretBack() {
    QFETCH(bool, escape);
    const QString text = u"I am happy today."_s;
    editor().setSelText(text);
    editor().setSelStart(7);
    const std::unique_ptr<DictionaryCommand> dictionary = command(true);
    const ModalOutcome outcome = lookUp(*dictionary, [&](DictionaryDialog& dialog) {
        // The word is selected while the dialog shows it.
        QCOMPARE(editor().selText(), u"happy"_s);
        QVERIFY(pick(dialog, u"(adj) glad"_s, u"glad"_s));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            click(dialog, u"btnCancel"_s);
    });
    QVERIFY(outcome.closedByTheSteps());
    QCOMPARE(editor().toPlainText(), text);
    QCOMPARE(editor().selStart(), 7);
    QCOMPARE(editor().selLength(), 0);
}

void TestDictionary::nothingHappens_data() {
    QTest::addColumn<bool>("withThesaurus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");

    QTest::newRow("no thesaurus installed") << false << u"I am happy."_s << 7 << 0;
    QTest::newRow("no thesaurus, with a selection") << false << u"I am happy."_s << 5 << 5;
    QTest::newRow("no word at the caret") << true << u"I am   happy."_s << 5 << 0;
    QTest::newRow("255 characters are no word")
        << true << QString(255, u'a') + u" happy"_s << 0 << 255;
}

// No dialog, no message, the text as it was; only a word found at the caret
// stays selected, as the look-up left it.
void TestDictionary::nothingHappens() {
    QFETCH(bool, withThesaurus);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    editor().setSelText(text);
    editor().setSelection(selStart, selLength);
    const std::unique_ptr<DictionaryCommand> dictionary = command(withThesaurus);
    const ModalOutcome outcome = lookUp(*dictionary, [](DictionaryDialog&) {});
    QVERIFY(!outcome.shown);
    QVERIFY(m_ui.calls.isEmpty());
    QCOMPARE(editor().toPlainText(), text);
    QCOMPARE(editor().selStart(), selStart);
    QCOMPARE(editor().selLength(), selLength);
}

void TestDictionary::aReadOnlyDocumentIsOnlyLookedUp() {
    editor().setSelText(u"I am happy."_s);
    editor().setSelStart(6);
    m_window->workspace().setReadOnly(m_window->workspace().currentSlot(), true);
    const std::unique_ptr<DictionaryCommand> dictionary = command(true);
    const ModalOutcome outcome = lookUp(*dictionary, [&](DictionaryDialog& dialog) {
        QVERIFY(pick(dialog, u"(adj) glad"_s, u"glad"_s));
        QVERIFY(!dialog.findChild<QPushButton*>(u"btnReplace"_s)->isEnabled());
        click(dialog, u"btnCancel"_s);
    });
    QVERIFY(outcome.closedByTheSteps());
    QCOMPARE(editor().toPlainText(), u"I am happy."_s);
}

// With a word ready in "Replace with", Enter in "Look up" follows the new
// word and replaces nothing.
void TestDictionary::enterInLookUpOnlyLooksUp() {
    editor().setSelText(u"I am happy."_s);
    editor().setSelStart(6);
    const std::unique_ptr<DictionaryCommand> dictionary = command(true);
    const ModalOutcome outcome = lookUp(*dictionary, [&](DictionaryDialog& dialog) {
        QVERIFY(pick(dialog, u"(adj) glad"_s, u"glad"_s));
        auto* word = dialog.findChild<QLineEdit*>(u"edWord"_s);
        word->setFocus();
        word->selectAll();
        QTest::keyClicks(word, u"very happy"_s);
        QTest::keyClick(word, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(pick(dialog, u"(adj) elated"_s, u"elated"_s));
        click(dialog, u"btnReplace"_s);
    });
    QVERIFY(outcome.closedByTheSteps());
    QCOMPARE(editor().toPlainText(), u"I am elated."_s);
}

void TestDictionary::withCapitalOf_data() {
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("result");
    QTest::newRow("capital") << u"Happy"_s << u"glad"_s << u"Glad"_s;
    QTest::newRow("lower") << u"happy"_s << u"glad"_s << u"glad"_s;
    QTest::newRow("chosen has its own capital") << u"happy"_s << u"Den Haag"_s << u"Den Haag"_s;
    QTest::newRow("accented capital is no A to Z") << u"Été"_s << u"summer"_s << u"summer"_s;
    QTest::newRow("accented chosen stays") << u"Happy"_s << u"élan"_s << u"élan"_s;
    QTest::newRow("nothing replaced") << QString() << u"glad"_s << u"glad"_s;
}

void TestDictionary::withCapitalOf() {
    QFETCH(QString, replaced);
    QFETCH(QString, chosen);
    QFETCH(QString, result);
    QCOMPARE(WithCapitalOf(replaced, chosen), result);
}

void TestDictionary::theSystemsEnglishFromTheMenu() {
    if (!QFile::exists(u"/usr/share/mythes/th_en_US_v2.idx"_s))
        QSKIP("The English thesaurus is not installed");
    editor().setSelText(u"Happy days."_s);
    editor().setSelStart(2);
    const ModalOutcome outcome = DriveModal<DictionaryDialog>(
        [&] { QTest::keyClick(&editor(), Qt::Key_D, Qt::ControlModifier); },
        [&](DictionaryDialog& dialog) {
            QVERIFY(pick(dialog, u"(adj) glad"_s, u"glad"_s));
            // A double click on a synonym chooses it.
            auto* synonyms = dialog.findChild<QListWidget*>(u"lbSynonyms"_s);
            const QPoint at = synonyms->visualItemRect(synonyms->currentItem()).center();
            QTest::mouseClick(synonyms->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(synonyms->viewport(), Qt::LeftButton, {}, at);
        });
    QVERIFY(outcome.shown);
    QVERIFY(outcome.closedByTheSteps());
    QCOMPARE(editor().toPlainText(), u"Glad days."_s);
}

QUILLSTONE_TEST_MAIN(TestDictionary)
#include "tst_dictionary.moc"
