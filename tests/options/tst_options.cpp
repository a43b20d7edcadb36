/*
 * Drives the options dialog of the real main window and checks three things against one another:
 * what the controls show, what the window does, and what is stored. A test fills the settings
 * file, starts the window through start(), works on the dialog through runOptions() or its
 * setters, and then reads the result back from the live store or from a fresh one on the same
 * file. Plain options and style names lie in the unnamed section, while the style fonts and the
 * dialog's last tab lie in the TOptions section. Values must be stored before the window starts.
 * After m_window is reset, only a newly opened store can be read.
 */
#include "app/TMainWindow.h"
#include "core/Clock.h"
#include "core/SettingsStore.h"
#include "documents/Workspace.h"
#include "MainWindowFixture.h"
#include "options/TOptions.h"
#include "richedit/RichEdit.h"
#include "shell/CommandSurface.h"
#include "TestMain.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using Values = QList<QPair<QString, QString>>;

// The section of the style fonts, with names such as Style1_Font or Header_Size. Reads with an
// empty section name are for the plain options, so Style1 (the name of a style) and Style1_Font
// (its font) live in different sections.
const QString kTOptions = u"TOptions"_s;

} // namespace

// The slots that end in _data fill the table for the slot of the same name, which then runs once
// per row. A new row usually needs no new code, except where a test looks its row up by name, as
// storedValuesReachTheControls() does.
class TestOptions : public MainWindowFixture {
    Q_OBJECT

public:
    TestOptions()
        : MainWindowFixture(StartUntil::Shown) {}

private Q_SLOTS:

    void anEmptyStoreGivesTheDesignedOptions();
    void storedValuesReachTheControls_data();
    void storedValuesReachTheControls();
    void styleFontsAreStoredInOrderWithColourNumbers();
    void storedColoursShowInTheSamples_data();
    void storedColoursShowInTheSamples();
    void unusableStyleValuesFallBackToTheDesign_data();
    void unusableStyleValuesFallBackToTheDesign();
    void escapeStoresAndAppliesAChangedStyleName_data();
    void escapeStoresAndAppliesAChangedStyleName();
    void aBoxWithoutAUsableNumberKeepsTheStoredValue_data();
    void aBoxWithoutAUsableNumberKeepsTheStoredValue();
    void autosaveFollowsTheDialog_data();
    void autosaveFollowsTheDialog();
    void theTextFontRefontsPlainTextDocumentsOnly();
    void resetToDefaultsAsksFirst_data();
    void resetToDefaultsAsksFirst();
    void fontButtonsTakeTheChosenFont_data();
    void fontButtonsTakeTheChosenFont();
    void shutdownWritesTheOptionsButNotTheStyles();
    void theDialogComesBackOnTheTabItWasLeftOn();
    void aLongStyleNameShowsWhole_data();
    void aLongStyleNameShowsWhole();

private:
    // Names in stored are either Name, for the unnamed section, or Section/Name. The returned
    // reference is good only until m_window is reset.
    TestWindow& start(const Values& stored = {});
    // Opens the Options dialog through its command, lets whileOpen work on
    // it, then closes it with Esc.
    void runOptions(const std::function<void(TOptions&)>& whileOpen);
    // Needs a living window, as it reaches through m_window. Tests that have closed and reset the
    // window open their own SettingsStore on userSettings() instead.
    SettingsStore& store() { return m_window->userSettings(); }
    template <typename Widget>
    Widget* control(const QString& name) {
        return m_window->options().findChild<Widget*>(name);
    }
};

// Writes the given values to the settings file first and only then starts the window, so that the
// window meets them as if an earlier run had left them.
TestWindow& TestOptions::start(const Values& stored) {
    {
        // The inner block ends this store's life before the window is started, so the test holds
        // no second store on the file while the window comes up.
        SettingsStore settings(userSettings());
        for (const auto& [name, value] : stored) {
            // TOptions/Style2_Colour has its slash at 8 and is split into TOptions and
            // Style2_Colour. AutosaveTime has none, gives -1 and goes to the unnamed section
            // whole.
            const qsizetype slash = name.indexOf(u'/');
            if (slash < 0)
                settings.writeString({}, name, value);
            else
                settings.writeString(name.left(slash), name.mid(slash + 1), value);
        }
    }
    return MainWindowFixture::start();
}

// A QVERIFY that fails in here returns from this helper only, and the calling test goes on. In the
// same way a check that fails inside whileOpen leaves just that lambda, so Esc is still sent and
// the modal loop can end.
void TestOptions::runOptions(const std::function<void(TOptions&)>& whileOpen) {
    // Set from within the dialog's own event loop. It tells a dialog that was worked on from a
    // command that opened nothing modal, where the checks in whileOpen would otherwise be skipped
    // without a word.
    bool ran = false;
    // Must be queued before the command is triggered: trigger() does not come back while the modal
    // dialog is open, so only an event run by the dialog's loop can reach it. The captures by
    // reference hold because this function is still waiting in trigger() at that time.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<TOptions*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ran = true;
        whileOpen(*dialog);
        // Esc is the way out that the tests rely on for storing and applying the changes, so it is
        // not a cancel here.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QAction* command = m_window->commands().action(u"miOptions");
    QVERIFY(command && command->isEnabled());
    command->trigger();
    QVERIFY2(ran, "the Options dialog was not shown modally");
    // The dialog object outlives its closing, which is why the tests can go on asking options()
    // for values afterwards.
    QVERIFY(!m_window->options().isVisible());
}

// Pins the defaults that other tests build on: autosave on at 10 minutes, quotes on, multi-line
// off, both sizes 12, and style 1 in Arial 18 bold and underlined. A changed default has to be
// followed in those tests too.
void TestOptions::anEmptyStoreGivesTheDesignedOptions() {
    TestWindow& window = start();
    const TOptions& options = window.options();
    QVERIFY(options.autosave());
    QCOMPARE(options.autosaveMinutes(), 10);
    QVERIFY(options.quotes());
    QVERIFY(!options.multiLine());
    QVERIFY(!window.workspace().multiLineTabs());
    const QStringList names{u"Title"_s, u"Header"_s, u"Sub Header"_s, u"Body Text"_s,
                            u"Typewriter"_s};
    // Style indexes count from 0 but command names and captions from 1: index 2 is Body Text's
    // neighbour Sub Header, found at miStyle3 as Style 3: Sub Header.
    for (int index = 0; index < 5; ++index) {
        QCOMPARE(options.styleName(index), names.at(index));
        QCOMPARE(window.commands()
                     .action(CommandName::fromRuntime(u"miStyle%1"_s.arg(index + 1)))
                     ->text(),
                 u"Style %1: "_s.arg(index + 1) + names.at(index));
    }
    QCOMPARE(options.rtfFontText(), u"Times New Roman"_s);
    QCOMPARE(options.rtfPointText(), u"12"_s);
    QCOMPARE(options.txtFontText(), u"Courier New"_s);
    QCOMPARE(options.txtPointText(), u"12"_s);

    // The header font is kept as one more style entry, reached by its own index beside the five
    // numbered styles.
    const QFont header = options.styleFont(OptionSettings::HeaderIndex).font;
    QCOMPARE(header.family(), u"Times New Roman"_s);
    QCOMPARE(header.pointSize(), 10);
    QVERIFY(!header.italic() && !header.bold());
    const QFont title = options.styleFont(0).font;
    QCOMPARE(title.family(), u"Arial"_s);
    QCOMPARE(title.pointSize(), 18);
    QVERIFY(title.bold() && title.underline() && !title.italic());
    QCOMPARE(options.findChild<QLabel*>(u"lblPreview1"_s)->font(), title);

    const auto* timer = window.findChild<QTimer*>(u"timAutosave"_s);
    QVERIFY(timer->isActive());
    // The timer counts in milliseconds: 10 minutes * 60000 = 600000.
    QCOMPARE(timer->interval(), 600000);
}

// Flags and numbers treat unreadable text differently. A flag becomes off even where its default
// is on, as with Autosave stored as on, while an unreadable number takes its default, so ten
// minutes written as a word gives 10 and a size of big gives 12.
void TestOptions::storedValuesReachTheControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("multi-line as text reads as no") << u"MultiLine"_s << u"yes"_s << u"0"_s;
    QTest::newRow("multi-line on") << u"MultiLine"_s << u"1"_s << u"1"_s;
    QTest::newRow("any number but 0 is yes") << u"MultiLine"_s << u"-7"_s << u"1"_s;
    QTest::newRow("unreadable autosave is off") << u"Autosave"_s << u"on"_s << u"0"_s;
    QTest::newRow("autosave off") << u"Autosave"_s << u"0"_s << u"0"_s;
    QTest::newRow("unreadable quotes are off") << u"Quotes"_s << u"x"_s << u"0"_s;
    QTest::newRow("minutes") << u"AutosaveTime"_s << u"25"_s << u"25"_s;
    QTest::newRow("unreadable minutes") << u"AutosaveTime"_s << u"ten"_s << u"10"_s;
    QTest::newRow("style name") << u"Style3"_s << u"Flashback"_s << u"Flashback"_s;
    QTest::newRow("txt size") << u"TXT_Point"_s << u"9"_s << u"9"_s;
    QTest::newRow("unreadable rtf size") << u"RTF_Point"_s << u"big"_s << u"12"_s;
    QTest::newRow("rtf font") << u"RTF_Font"_s << u"Georgia"_s << u"Georgia"_s;
}

void TestOptions::storedValuesReachTheControls() {
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TestWindow& window = start({{name, stored}});
    const TOptions& options = window.options();
    const auto yesNo = [](bool on) { return on ? u"1"_s : u"0"_s; };
    // Maps a stored name to a way of reading its control. Every name used in the data rows needs
    // an entry here: value() gives an empty function for an unknown name, and calling that throws.
    const QMap<QString, std::function<QString()>> shownBy{
        {u"MultiLine"_s, [&] { return yesNo(options.multiLine()); }},
        {u"Autosave"_s, [&] { return yesNo(options.autosave()); }},
        {u"Quotes"_s, [&] { return yesNo(options.quotes()); }},
        {u"AutosaveTime"_s, [&] { return options.autosaveTimeText(); }},
        {u"Style3"_s, [&] { return options.styleName(2); }},
        {u"TXT_Point"_s, [&] { return options.txtPointText(); }},
        {u"RTF_Point"_s, [&] { return options.rtfPointText(); }},
        {u"RTF_Font"_s, [&] { return options.rtfFontText(); }},
    };
    QCOMPARE(shownBy.value(name)(), shown);

    // What the controls show is what the window does.
    const auto* timer = window.findChild<QTimer*>(u"timAutosave"_s);
    QCOMPARE(timer->isActive(), options.autosave());
    // The minutes may have no value when the box holds no usable number, and 10 then stands in.
    // The stored 25 gives 25 * 60000 = 1500000, and the unreadable ten gives 600000.
    QCOMPARE(timer->interval(), options.autosaveMinutes().value_or(10) * 60000);
    QCOMPARE(window.workspace().multiLineTabs(), options.multiLine());
    QCOMPARE(window.commands().action(u"miStyle3")->text(), u"Style 3: "_s + options.styleName(2));
}

// Starts from an empty store and writes the styles directly, so the names found come from that one
// call. Six prefixes with seven fields each make 42 names, and their order counts as well as their
// presence.
void TestOptions::styleFontsAreStoredInOrderWithColourNumbers() {
    TestWindow& window = start();
    window.options().WriteStyleSettings();
    QStringList expected;
    for (const QString& prefix :
         {u"Style1"_s, u"Style2"_s, u"Style3"_s, u"Style4"_s, u"Style5"_s, u"Header"_s}) {
        for (const QString& field : {u"Colour"_s, u"Font"_s, u"Size"_s, u"Bold"_s, u"Italic"_s,
                                     u"Underline"_s, u"StrikeOut"_s})
            expected << prefix + u'_' + field;
    }
    QStringList styleValues = store().valueNames(kTOptions);
    // The style names are told from the rest by their underscore. The remembered tab,
    // pcOptions_currentIndex, has one too and must be taken out by name.
    styleValues.removeIf([](const QString& name) { return !name.contains(u'_'); });
    styleValues.removeAll(u"pcOptions_currentIndex"_s);
    QCOMPARE(styleValues, expected);
    // The signed 32-bit form of 0x80000008, the number that the colour rows below pair with the
    // palette's window text. Flags are stored as 1 and 0, not as words.
    QCOMPARE(store().readString(kTOptions, u"Style1_Colour"_s), u"-2147483640"_s);
    QCOMPARE(store().readString(kTOptions, u"Style1_Bold"_s), u"1"_s);
    QCOMPARE(store().readString(kTOptions, u"Style1_Size"_s), u"18"_s);
    QCOMPARE(store().readString(kTOptions, u"Header_Font"_s), u"Times New Roman"_s);
    QCOMPARE(store().readString(kTOptions, u"Header_Italic"_s), u"0"_s);
}

// The numbers hold blue, green and red from the high byte to the low one, the reverse of the usual
// RGB notation. 4227072 is 0x408000: red 0x00, green 0x80 = 128, blue 0x40 = 64.
void TestOptions::storedColoursShowInTheSamples_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("red is the low byte") << u"255"_s << QColor(255, 0, 0);
    QTest::newRow("blue is the third byte") << u"16711680"_s << QColor(0, 0, 255);
    QTest::newRow("mixed") << u"4227072"_s << QColor(0, 128, 64);
    // This value names a colour of the desktop and not fixed bytes, so the expected colour is
    // asked of the palette at run time. Text that is no number falls back to the same colour.
    QTest::newRow("window text") << u"-2147483640"_s
                                 << QGuiApplication::palette().color(QPalette::WindowText);
    QTest::newRow("not a number") << u"red"_s
                                  << QGuiApplication::palette().color(QPalette::WindowText);
}

void TestOptions::storedColoursShowInTheSamples() {
    QFETCH(QString, stored);
    QFETCH(QColor, shown);
    TestWindow& window = start({{u"TOptions/Style2_Colour"_s, stored}});
    const auto* sample = window.options().findChild<QLabel*>(u"lblPreview2"_s);
    QCOMPARE(sample->palette().color(QPalette::WindowText), shown);
    // The number goes back as it came, so a colour of the desktop stays one.
    window.options().WriteStyleSettings();
    // Compared as a colour and not as text, since the row stored as red cannot come back as it
    // was. The cast to unsigned keeps the bits: -2147483640 becomes 0x80000008 again.
    const qint32 number = store().readInteger(kTOptions, u"Style2_Colour"_s, 0);
    QCOMPARE(OptionSettings::colourFromNumber(quint32(number)), shown);
}

// Each row stores a single value for style 1, whose design is Arial 18 bold, and the expected
// columns show that only this value is affected.
void TestOptions::unusableStyleValuesFallBackToTheDesign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("size 0") << u"Style1_Size"_s << u"0"_s << u"Arial"_s << 18 << true;
    QTest::newRow("size no font has") << u"Style1_Size"_s << u"99999"_s << u"Arial"_s << 18 << true;
    QTest::newRow("size as text") << u"Style1_Size"_s << u"huge"_s << u"Arial"_s << 18 << true;
    QTest::newRow("empty font name") << u"Style1_Font"_s << QString() << u"Arial"_s << 18 << true;
    // Unlike the plain option flags, an unreadable style flag keeps the design, here bold. The
    // next row, with a real 0, shows that the stored flag is read at all.
    QTest::newRow("bold as text keeps the design")
        << u"Style1_Bold"_s << u"no"_s << u"Arial"_s << 18 << true;
    QTest::newRow("bold off") << u"Style1_Bold"_s << u"0"_s << u"Arial"_s << 18 << false;
    QTest::newRow("usable size") << u"Style1_Size"_s << u"30"_s << u"Arial"_s << 30 << true;
}

void TestOptions::unusableStyleValuesFallBackToTheDesign() {
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, bold);
    // The other fields of the style are missing from the store, so each test also shows that
    // fields fall back one by one: with size 30 stored, the family is still Arial and bold.
    TestWindow& window = start({{u"TOptions/"_s + name, stored}});
    const QFont font = window.options().styleFont(0).font;
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.bold(), bold);
}

void TestOptions::escapeStoresAndAppliesAChangedStyleName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("fifteen characters in full")
        << u"Interior Nights"_s << u"Interior Nights"_s << u"Style 1: Interior Nights"_s;
    // Exterior Mornings has 17 characters; the last two are refused, which leaves Exterior Mornin.
    QTest::newRow("typing stops at fifteen")
        << u"Exterior Mornings"_s << u"Exterior Mornin"_s << u"Style 1: Exterior Mornin"_s;
    // A single ampersand in an action's text marks a shortcut letter, so the caption must double
    // it, while the stored name keeps one.
    QTest::newRow("an ampersand shows as one") << u"Q&A"_s << u"Q&A"_s << u"Style 1: Q&&A"_s;
}

void TestOptions::escapeStoresAndAppliesAChangedStyleName() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    TestWindow& window = start();
    runOptions([&](TOptions& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>(u"edStyle1"_s);
        // The box already holds the name Title. With all of it selected, the first key replaces
        // it, so the typed text has the full length to itself.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    });
    QCOMPARE(store().readString({}, u"Style1"_s), name);
    QCOMPARE(window.commands().action(u"miStyle1")->text(), caption);
    // Stored on disk at once, not only at shutdown.
    SettingsStore onDisk(userSettings());
    // Read through a second store while the window is still open, so a value held only in the
    // window's memory would not pass.
    QCOMPARE(onDisk.readString({}, u"Style1"_s), name);
}

void TestOptions::aBoxWithoutAUsableNumberKeepsTheStoredValue_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters in the RTF size") << u"cbRtfPoint"_s << u"RTF_Point"_s << u"abc"_s;
    QTest::newRow("empty text size") << u"cbTxtPoint"_s << u"TXT_Point"_s << QString();
    QTest::newRow("size no font can have") << u"cbTxtPoint"_s << u"TXT_Point"_s << u"0"_s;
    QTest::newRow("letters in the minutes")
        << u"cbAutosaveTime"_s << u"AutosaveTime"_s << u"often"_s;
    QTest::newRow("no minutes would save without pause")
        << u"cbAutosaveTime"_s << u"AutosaveTime"_s << u"0"_s;
    // 99999999 * 60000 is about 6 * 10^12 milliseconds, far beyond the 2147483647 that an int
    // interval can hold.
    QTest::newRow("minutes beyond any timer")
        << u"cbAutosaveTime"_s << u"AutosaveTime"_s << u"99999999"_s;
}

void TestOptions::aBoxWithoutAUsableNumberKeepsTheStoredValue() {
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    // 14 is neither the default size 12 nor the default 10 minutes, so a box that wrote a default
    // in place of the bad text would be noticed.
    TestWindow& window = start({{name, u"14"_s}});
    runOptions([&](TOptions& dialog) {
        auto* combo = dialog.findChild<QComboBox*>(box);
        combo->setFocus();
        combo->lineEdit()->selectAll();
        // Clears the box as a step of its own, because the row with empty text types no key that
        // would replace the selection.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), typed);
        // Makes sure the unusable text really stood in the box. If the box refused the keys, the
        // checks below would pass without testing anything.
        QCOMPARE(combo->currentText(), typed);
    });
    QCOMPARE(store().readString({}, name), u"14"_s);
    // The timer keeps the stored 14 minutes, 840000 ms, in the rows about minutes. In the size
    // rows no minutes are stored and it runs at the default 600000.
    QCOMPARE(window.findChild<QTimer*>(u"timAutosave"_s)->interval(),
             name == u"AutosaveTime"_s ? 14 * 60000 : 600000);

    // Nor does the shutdown write it.
    m_window->close();
    // Destroys the window, so whatever it writes on its way out is done before the file is read.
    // The reference window must not be used from here on.
    m_window.reset();
    SettingsStore onDisk(userSettings());
    QCOMPARE(onDisk.readString({}, name), u"14"_s);
}

void TestOptions::autosaveFollowsTheDialog_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("off") << false << u"10"_s;
    QTest::newRow("every 20 minutes") << true << u"20"_s;
    QTest::newRow("every 45 minutes, typed") << true << u"45"_s;
}

// Starts from an empty store, where autosave is on. That is why the row with the minutes is
// visible at first and a click is needed only to switch autosave off.
void TestOptions::autosaveFollowsTheDialog() {
    QFETCH(bool, on);
    QFETCH(QString, minutes);
    TestWindow& window = start();
    runOptions([&](TOptions& dialog) {
        auto* check = dialog.findChild<QCheckBox*>(u"chAutosave"_s);
        auto* row = dialog.findChild<QWidget*>(u"panAutoSaveTime"_s);
        QVERIFY(row->isVisible());
        // On the box itself: a check box takes clicks on its box and text only.
        if (!on)
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        QCOMPARE(row->isVisible(), on);
        dialog.setAutosaveTimeText(minutes);
    });
    const auto* timer = window.findChild<QTimer*>(u"timAutosave"_s);
    QCOMPARE(timer->isActive(), on);
    // The interval is set even when the timer is stopped: the row with autosave off still expects
    // 10 * 60000.
    QCOMPARE(timer->interval(), minutes.toInt() * 60000);
    QCOMPARE(store().readString({}, u"Autosave"_s), on ? u"1"_s : u"0"_s);
    QCOMPARE(store().readString({}, u"AutosaveTime"_s), minutes);
}

void TestOptions::theTextFontRefontsPlainTextDocumentsOnly() {
    TestWindow& window = start();
    Workspace& workspace = window.workspace();
    // Taken before any change, as the font that the first document must still have at the end.
    const QFont rtfFont = workspace.currentEditor()->font();
    // The two new documents get slots 1 and 2 and are made plain text. Slot 0, open since the
    // start, keeps its format and serves as the counterexample.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(workspace.newSlot());
        workspace.currentEditor()->setInputFormat(StreamFormat::Text);
    }
    runOptions([](TOptions& dialog) {
        dialog.setTxtFontText(u"DejaVu Sans Mono"_s);
        dialog.setTxtPointText(u"15"_s);
        // Changed along with the font to show that one closing of the dialog applies both to the
        // workspace.
        dialog.findChild<QCheckBox*>(u"chMultiLine"_s)->setChecked(true);
    });
    QCOMPARE(store().readString({}, u"TXT_Font"_s), u"DejaVu Sans Mono"_s);
    for (int index : {1, 2}) {
        const QFont font = workspace.slot(index).editor->font();
        QCOMPARE(font.family(), u"DejaVu Sans Mono"_s);
        QCOMPARE(font.pointSize(), 15);
    }
    QCOMPARE(workspace.slot(0).editor->font(), rtfFont);
    QVERIFY(workspace.multiLineTabs());
}

void TestOptions::resetToDefaultsAsksFirst_data() {
    QTest::addColumn<UiServices::Answer>("answer");
    QTest::newRow("yes") << UiServices::Answer::Yes;
    QTest::newRow("no") << UiServices::Answer::No;
}

// The stored values differ from the defaults, so a reset that misses one of them shows. With the
// answer No, everything must stay as stored.
void TestOptions::resetToDefaultsAsksFirst() {
    QFETCH(UiServices::Answer, answer);
    const Values stored{{u"Style1"_s, u"Scene"_s},
                        {u"Autosave"_s, u"0"_s},
                        {u"AutosaveTime"_s, u"25"_s},
                        {u"Quotes"_s, u"0"_s},
                        {u"MultiLine"_s, u"1"_s},
                        {u"RTF_Font"_s, u"Georgia"_s},
                        {u"TXT_Point"_s, u"16"_s},
                        {u"TOptions/Style4_Size"_s, u"20"_s},
                        {u"TOptions/Style4_Colour"_s, u"255"_s}};
    TestWindow& window = start(stored);
    // The answer has to wait in the queue before the button is clicked, because the question is
    // asked and answered within that click.
    m_ui.answers.enqueue(answer);
    runOptions([](TOptions& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(u"btnReset"_s), Qt::LeftButton);
    });
    QCOMPARE(m_ui.messages(),
             QStringList{u"Are you sure?: Are you sure?\n\nThis will change ALL settings in the "
                         "Options window back to their defaults"_s});
    QCOMPARE(m_ui.calls.first().icon, UiServices::Icon::Warning);
    QCOMPARE(m_ui.calls.first().buttons, UiServices::Buttons::YesNo);

    const bool reset = answer == UiServices::Answer::Yes;
    // Multi-line is expected as 1 after either answer, so the reset leaves it alone. Header_Italic
    // was not stored before: closing the dialog writes the designed 0, while the reset gives 1.
    const Values expected{{u"Style1"_s, reset ? u"Title"_s : u"Scene"_s},
                          {u"Autosave"_s, reset ? u"1"_s : u"0"_s},
                          {u"AutosaveTime"_s, reset ? u"10"_s : u"25"_s},
                          {u"Quotes"_s, reset ? u"1"_s : u"0"_s},
                          {u"MultiLine"_s, u"1"_s},
                          {u"RTF_Font"_s, reset ? u"Times New Roman"_s : u"Georgia"_s},
                          {u"TXT_Point"_s, reset ? u"12"_s : u"16"_s},
                          {u"TOptions/Style4_Size"_s, reset ? u"12"_s : u"20"_s},
                          {u"TOptions/Style4_Colour"_s, reset ? u"-2147483640"_s : u"255"_s},
                          {u"TOptions/Header_Italic"_s, reset ? u"1"_s : u"0"_s}};
    for (const auto& [name, value] : expected) {
        const qsizetype slash = name.indexOf(u'/');
        const QString section = slash < 0 ? QString() : name.left(slash);
        // For a name without a slash, slash + 1 is 0 and mid() gives the whole name, so both kinds
        // of name need no separate branch.
        QCOMPARE(store().readString(section, name.mid(slash + 1)), value);
    }
    QVERIFY(window.workspace().multiLineTabs());
}

void TestOptions::fontButtonsTakeTheChosenFont_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("index");
    QTest::newRow("style 2") << u"btnFont2"_s << u"Style2"_s << 1;
    QTest::newRow("style 5") << u"btnFont5"_s << u"Style5"_s << 4;
    QTest::newRow("header") << u"btnHeader"_s << u"Header"_s << int(OptionSettings::HeaderIndex);
}

void TestOptions::fontButtonsTakeTheChosenFont() {
    QFETCH(QString, button);
    QFETCH(QString, prefix);
    QFETCH(int, index);
    // The colour is stored beforehand so that the test can tell a kept colour from one rewritten
    // with the default.
    TestWindow& window = start({{u"TOptions/"_s + prefix + u"_Colour"_s, u"32768"_s}});
    QFont chosen(u"DejaVu Serif"_s, 17);
    chosen.setItalic(true);
    chosen.setStrikeOut(true);
    // Only one font is queued for two clicks. The second request finds the queue empty, which
    // counts as a cancelled font dialog.
    m_ui.fonts.enqueue(chosen);
    // A copy, so it still holds the old font after the dialog has changed the style.
    const QFont before = window.options().styleFont(index).font;
    runOptions([&](TOptions& dialog) {
        auto* fontButton = dialog.findChild<QPushButton*>(button);
        QTest::mouseClick(fontButton, Qt::LeftButton);
        // A second time cancelled: the first choice stays.
        QTest::mouseClick(fontButton, Qt::LeftButton);
    });
    QCOMPARE(m_ui.calls.size(), 2);
    QCOMPARE(m_ui.calls.first().kind, u"font"_s);
    QCOMPARE(store().readString(kTOptions, prefix + u"_Font"_s), u"DejaVu Serif"_s);
    QCOMPARE(store().readString(kTOptions, prefix + u"_Size"_s), u"17"_s);
    QCOMPARE(store().readString(kTOptions, prefix + u"_Italic"_s), u"1"_s);
    QCOMPARE(store().readString(kTOptions, prefix + u"_StrikeOut"_s), u"1"_s);
    QCOMPARE(store().readString(kTOptions, prefix + u"_Bold"_s), u"0"_s);
    // The font dialog chooses no colour: the sample keeps its own.
    QCOMPARE(store().readString(kTOptions, prefix + u"_Colour"_s), u"32768"_s);
    QVERIFY(window.options().styleFont(index).font != before);
}

// Changes the controls through their setters without opening the dialog, so the closing of the
// window is the only thing that can store them.
void TestOptions::shutdownWritesTheOptionsButNotTheStyles() {
    TestWindow& window = start();
    window.options().setQuotes(false);
    window.options().setRtfFontText(u"Georgia"_s);
    window.options().setRtfPointText(u"11"_s);
    window.options().setStyleName(4, u"Letters"_s);
    // Gives style 1 the design of style 5, a change that must not reach the file. As the store
    // began empty, the mere absence of Style1_Font proves it, whereas the style's name counts as
    // an option and is written.
    window.options().setStyleFont(0, OptionSettings::defaultStyleFont(4));
    m_window->close();
    m_window.reset();
    SettingsStore onDisk(userSettings());
    QCOMPARE(onDisk.readString({}, u"Quotes"_s), u"0"_s);
    QCOMPARE(onDisk.readString({}, u"RTF_Font"_s), u"Georgia"_s);
    QCOMPARE(onDisk.readString({}, u"RTF_Point"_s), u"11"_s);
    QCOMPARE(onDisk.readString({}, u"Style5"_s), u"Letters"_s);
    QVERIFY(!onDisk.contains(kTOptions, u"Style1_Font"_s));

    // A new document takes the RTF default as stored.
    TestWindow& again = start();
    // The second start passes no values, and what it finds is what the first window left in the
    // file.
    QCOMPARE(again.workspace().currentEditor()->font().family(), u"Georgia"_s);
    QCOMPARE(again.options().styleName(4), u"Letters"_s);
}

// Two full runs of the window on one settings file. The first check, on tab 0, makes sure that the
// tab 1 seen in the second run was not simply the default.
void TestOptions::theDialogComesBackOnTheTabItWasLeftOn() {
    start();
    runOptions([](TOptions& dialog) {
        auto* tabs = dialog.findChild<QTabWidget*>(u"pcOptions"_s);
        QCOMPARE(tabs->currentIndex(), 0);
        tabs->setCurrentIndex(1);
    });
    m_window->close();
    m_window.reset();
    start();
    runOptions([](TOptions& dialog) {
        QCOMPARE(dialog.findChild<QTabWidget*>(u"pcOptions"_s)->currentIndex(), 1);
    });
}

// Both names have the full fifteen characters. The row of capital Ms is the harder case, since M
// is among the widest letters.
void TestOptions::aLongStyleNameShowsWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("fifteen letters") << u"Chapter Heading"_s;
    QTest::newRow("fifteen wide letters") << u"MMMMMMMMMMMMMMM"_s;
}

void TestOptions::aLongStyleNameShowsWhole() {
    QFETCH(QString, name);
    start({{u"Style4"_s, name}});
    runOptions([&](TOptions& dialog) {
        // The style boxes are on the second tab, and a widget on a page that is not current is not
        // visible and may not have its final size.
        dialog.findChild<QTabWidget*>(u"pcOptions"_s)->setCurrentIndex(1);
        auto* box = dialog.findChild<QLineEdit*>(u"edStyle4"_s);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->text(), name);
        // A name that does not fit scrolls as the caret goes to its end, and
        // the caret then travels less than the name is wide.
        const auto caret = [box] { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
        box->setCursorPosition(0);
        const int start = caret().center().x();
        box->setCursorPosition(int(name.size()));
        const int end = caret().center().x();
        // From position 0 to the end the caret must travel exactly the width of the text. If the
        // box had scrolled by 20 pixels, the distance would be 20 less than the name's width.
        QCOMPARE(end - start, box->fontMetrics().horizontalAdvance(name));
        QVERIFY(box->rect().contains(caret()));
        // The preview beside it keeps room to show.
        QVERIFY(dialog.findChild<QLabel*>(u"lblPreview4"_s)->parentWidget()->width() >= 60);
    });
}

QUILLSTONE_TEST_MAIN(TestOptions)
#include "tst_options.moc"
