/*
 * Drives a two-list picking dialog through real mouse, key and drag events and compares what its
 * lists and buttons show afterwards with expected values. Most tests build a Fixture, wait for
 * ready(), set selections with select(), act through click(), doubleClick() or dropOn(), and read
 * the rows back with texts(). Drags are made in two steps: dragData() takes the payload from a
 * list's own model and dropOn() feeds it to the target's viewport. The Fixture's ready() has to
 * succeed before its lists or buttons are used, since it is what checks that they were found. One
 * test goes through QtUiServices instead and works the dialog from inside its modal loop, and the
 * last one makes long seeded runs of mixed moves and checks two invariants after each step.
 */
#include "shell/DualListDialog.h"
#include "shell/QtUiServices.h"
#include "TestMain.h"

#include <memory>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kTitle = u"Print Multiple Files"_s;
const QString kAvailableCaption = u"Files Available for Printing:"_s;
const QString kChosenCaption = u"Files to Print (In This Order):"_s;
// The order matters: enabledButtons() walks this list, usefulButtons() appends in the same order,
// and the two results are compared as ordered lists.
const QStringList kMoveButtons{u"btnAdd"_s, u"btnAddAll"_s, u"btnRemove"_s, u"btnRemoveAll"_s};

// Reads the rows from the widget itself and not from the dialog's available() or chosen(), so a
// test sees what a user would see.
QStringList texts(const QListWidget* list) {
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->item(row)->text();
    return shown;
}

// Replaces the whole selection, so rows selected earlier do not linger. The order of rows has no
// effect on the result, but each one must exist: item() gives null for a row out of range.
void select(QListWidget* list, const QList<int>& rows) {
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
}

// Takes its argument by value, so the caller's list keeps its order. Two sorted lists are equal
// exactly when they hold the same entries the same number of times.
QStringList sorted(QStringList entries) {
    entries.sort();
    return entries;
}

// Where a drop lands: in the upper or lower half of a row, or, for row -1,
// in the empty space below the last one.
QPoint dropPoint(const QListWidget* list, int row, bool lowerHalf) {
    // This needs free space below the last entry. With a list long enough to fill the viewport the
    // point would hit a row instead.
    if (row < 0) {
        const QRect area = list->viewport()->rect();
        return QPoint(area.center().x(), area.bottom() - 2);
    }
    const QRect rect = list->visualItemRect(list->item(row));
    // A quarter of the height in from the edge keeps the point well inside its half. For a row
    // with top 0 and height 16, bottom is 15, so the upper point is y = 4 and the lower one y =
    // 11.
    return QPoint(rect.center().x(),
                  lowerHalf ? rect.bottom() - rect.height() / 4 : rect.top() + rect.height() / 4);
}

// Drags as a person would, minus the platform's drag loop, which does not run
// headless: the view's own drag data, then enter, move and drop on the target.
struct DropOutcome {
    // Kept apart because a target may accept the hover and still refuse the drop, as the test with
    // stale rows allows.
    bool moveAccepted = false;
    bool dropAccepted = false;
};

// The events go to the viewport, where an item view receives its mouse and drag input. sendEvent()
// delivers at once, so mime only has to live until this returns. The drop is sent even when the
// move was refused, which puts the target's drop handling to the test on its own.
DropOutcome dropOn(QListWidget* to, const QMimeData& mime, QPoint at) {
    DropOutcome outcome;
    QWidget* viewport = to->viewport();
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    outcome.moveAccepted = move.isAccepted();
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // An accepted drop counts only if it is still a move; a target that changed the action to copy
    // would fail here.
    outcome.dropAccepted = drop.isAccepted() && drop.dropAction() == Qt::MoveAction;
    return outcome;
}

// Selecting the rows is a side effect that stays: the source list loses its former selection. No
// drag is started on the source, so where a test expects the rows to be gone from it, handling the
// drop alone must have removed them. The caller owns the result.
std::unique_ptr<QMimeData> dragData(QListWidget* from, const QList<int>& rows) {
    select(from, rows);
    return std::unique_ptr<QMimeData>(
        from->model()->mimeData(from->selectionModel()->selectedIndexes()));
}

// The dialog as "Print Multiple Files" shows it, on screen so that rows have
// places to click and drop on.
struct Fixture {
    // Must stay the first member: left and right are initialised from it, and members are
    // initialised in the order they are declared. Both lists belong to the dialog, so the pointers
    // are good for as long as the fixture lives.
    DualListDialog dialog{kTitle, kAvailableCaption, kChosenCaption};
    QListWidget* left = dialog.findChild<QListWidget*>(u"lbAvailable"_s);
    QListWidget* right = dialog.findChild<QListWidget*>(u"lbChosen"_s);

    // The size gives the short lists used here empty space below their last row, which dropPoint()
    // needs for row -1.
    explicit Fixture(const QStringList& available, const QStringList& chosen = {}) {
        dialog.setEntries(available, chosen);
        dialog.resize(600, 480);
        dialog.show();
    }

    // Call this first, inside QVERIFY. It proves that the lists and buttons exist, so later code
    // can use them without null checks, and it waits until the window is exposed. It returns a
    // bool because a QVERIFY in here would leave only this function and not the test.
    bool ready() {
        for (const QString& name : kMoveButtons + QStringList{u"btnOk"_s, u"btnCancel"_s}) {
            if (!button(name))
                return false;
        }
        return left && right && QTest::qWaitForWindowExposed(&dialog);
    }

    // Any name other than lbAvailable gives the right list, so a misspelt name in a data row is
    // not noticed here.
    QListWidget* list(const QString& name) const { return name == u"lbAvailable"_s ? left : right; }
    QPushButton* button(const QString& name) const { return dialog.findChild<QPushButton*>(name); }

    // Goes through a mouse event, which a disabled button ignores. The tests that click > with
    // nothing selected rely on that.
    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // What the platform delivers for a double click: the second press comes
    // as the double click itself.
    void doubleClick(QListWidget* list, int row) {
        // The point is worked out once, before the first press, so all four events hit the same
        // spot. By the last release the row may already have moved to the other list, and the
        // release then lands on whatever took its place.
        QWidget* viewport = list->viewport();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The move buttons that are enabled.
    QStringList enabledButtons() const {
        QStringList enabled;
        for (const QString& name : kMoveButtons) {
            if (button(name)->isEnabled())
                enabled << name;
        }
        return enabled;
    }

    // The move buttons that can do something with the lists as they are.
    QStringList usefulButtons() const {
        // Worked out from the lists alone, as the yardstick for enabledButtons(). With two
        // unselected rows on the left and one selected row on the right it gives btnAddAll,
        // btnRemove and btnRemoveAll.
        QStringList useful;
        if (!left->selectedItems().isEmpty())
            useful << u"btnAdd"_s;
        if (left->count() > 0)
            useful << u"btnAddAll"_s;
        if (!right->selectedItems().isEmpty())
            useful << u"btnRemove"_s;
        if (right->count() > 0)
            useful << u"btnRemoveAll"_s;
        return useful;
    }
};

} // namespace

// Qt Test runs a slot once for each row that its partner ending in _data adds, and once if it has
// no partner. Each run builds its own dialog, so no state passes from one row to the next.
class TestDualListDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheCallersWordingAndOrder();
    void movesEntries_data();
    void movesEntries();
    void entriesSentBackReturnToTheirPlace_data();
    void entriesSentBackReturnToTheirPlace();
    void buttonsEnableOnlyWhenTheyCanAct_data();
    void buttonsEnableOnlyWhenTheyCanAct();
    void dropsLandWhereTheyFall_data();
    void dropsLandWhereTheyFall();
    void refusesDropsThatAreNotItsOwn_data();
    void refusesDropsThatAreNotItsOwn();
    void theEmptyEntryIsARowOfItsOwn();
    void closingGivesTheChosenListOrNothing_data();
    void closingGivesTheChosenListOrNothing();
    void runsModallyThroughUiServices_data();
    void runsModallyThroughUiServices();
    void movesNeverLoseOrRepeatAnEntry_data();
    void movesNeverLoseOrRepeatAnEntry();
};

void TestDualListDialog::showsTheCallersWordingAndOrder() {
    // Out of order whether or not a sort looks at case, and with the empty entry in second place,
    // so any sorting by the dialog would show.
    const QStringList given{u"zebra.rtf"_s, QString(), u"apple.rtf"_s, u"Mango.txt"_s};
    Fixture f(given, {u"b.rtf"_s, u"a.rtf"_s});
    QVERIFY(f.ready());
    QCOMPARE(f.dialog.windowTitle(), kTitle);
    QVERIFY(!(f.dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(f.dialog.findChild<QLabel*>(u"lblAvailable"_s)->text(), kAvailableCaption);
    QCOMPARE(f.dialog.findChild<QLabel*>(u"lblChosen"_s)->text(), kChosenCaption);
    QCOMPARE(f.button(u"btnOk"_s)->text(), u"&OK"_s);
    QCOMPARE(f.button(u"btnCancel"_s)->text(), u"&Cancel"_s);
    QCOMPARE(f.button(u"btnAdd"_s)->text(), u">"_s);
    QCOMPARE(f.button(u"btnAddAll"_s)->text(), u">>"_s);
    QCOMPARE(f.button(u"btnRemove"_s)->text(), u"<"_s);
    QCOMPARE(f.button(u"btnRemoveAll"_s)->text(), u"<<"_s);
    // Never sorted, the untitled entry included.
    QCOMPARE(texts(f.left), given);
    QCOMPARE(f.dialog.available(), given);
    QCOMPARE(texts(f.right), (QStringList{u"b.rtf"_s, u"a.rtf"_s}));
    QCOMPARE(f.dialog.chosen(), (QStringList{u"b.rtf"_s, u"a.rtf"_s}));

    f.dialog.setAvailableCaption(u"Left:"_s);
    f.dialog.setChosenCaption(u"Right:"_s);
    QCOMPARE(f.dialog.findChild<QLabel*>(u"lblAvailable"_s)->text(), u"Left:"_s);
    QCOMPARE(f.dialog.findChild<QLabel*>(u"lblChosen"_s)->text(), u"Right:"_s);

    // Starting over replaces both lists.
    f.dialog.setEntries({u"c"_s});
    QCOMPARE(texts(f.left), QStringList{u"c"_s});
    QVERIFY(texts(f.right).isEmpty());
}

void TestDualListDialog::movesEntries_data() {
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QList<int>>("leftSelection");
    QTest::addColumn<QList<int>>("rightSelection");
    // A button's objectName, or the list whose row doubleClickRow is double-clicked.
    QTest::addColumn<QString>("action");
    // With -1 there is no double click, and the button named by action is clicked instead.
    QTest::addColumn<int>("doubleClickRow");
    QTest::addColumn<QStringList>("expectedLeft");
    QTest::addColumn<QStringList>("expectedRight");

    const QStringList abcd{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    // Rows 3 and 1 are selected in that order, d before b, yet b and d arrive after x in the order
    // they had on the left.
    QTest::newRow("> appends the selection in list order")
        << abcd << QStringList{u"x"_s} << QList<int>{3, 1} << QList<int>{} << u"btnAdd"_s << -1
        << QStringList{u"a"_s, u"c"_s} << QStringList{u"x"_s, u"b"_s, u"d"_s};
    // Row 1 is selected to show that >> pays no heed to the selection.
    QTest::newRow(">> appends everything, the untitled entry too")
        << QStringList{u"a"_s, QString(), u"c"_s} << QStringList{u"x"_s} << QList<int>{1}
        << QList<int>{} << u"btnAddAll"_s << -1 << QStringList{}
        << QStringList{u"x"_s, u"a"_s, QString(), u"c"_s};
    QTest::newRow("> with the untitled entry selected")
        << QStringList{u"a"_s, QString(), u"b"_s} << QStringList{} << QList<int>{1} << QList<int>{}
        << u"btnAdd"_s << -1 << QStringList{u"a"_s, u"b"_s} << QStringList{QString()};
    // x never had a place on the left to go back to, so it lands after b.
    QTest::newRow("< puts an entry that started on the right after the left ones")
        << QStringList{u"a"_s, u"b"_s} << QStringList{u"x"_s, u"y"_s} << QList<int>{}
        << QList<int>{0} << u"btnRemove"_s << -1 << QStringList{u"a"_s, u"b"_s, u"x"_s}
        << QStringList{u"y"_s};
    QTest::newRow("<< takes back everything in its order")
        << QStringList{u"a"_s} << QStringList{u"y"_s, u"x"_s} << QList<int>{} << QList<int>{}
        << u"btnRemoveAll"_s << -1 << QStringList{u"a"_s, u"y"_s, u"x"_s} << QStringList{};
    // Rows 0 and 2 are selected beforehand and must stay behind: only b, the row under the mouse,
    // moves.
    QTest::newRow("a double click on the left moves that entry alone")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{u"x"_s} << QList<int>{0, 2}
        << QList<int>{} << u"lbAvailable"_s << 1 << QStringList{u"a"_s, u"c"_s}
        << QStringList{u"x"_s, u"b"_s};
    QTest::newRow("a double click on the right sends the entry back")
        << QStringList{u"a"_s} << QStringList{u"x"_s, u"y"_s} << QList<int>{} << QList<int>{1}
        << u"lbChosen"_s << 0 << QStringList{u"a"_s, u"x"_s} << QStringList{u"y"_s};
    QTest::newRow("a double click on the untitled entry")
        << QStringList{QString(), u"a"_s} << QStringList{} << QList<int>{} << QList<int>{}
        << u"lbAvailable"_s << 0 << QStringList{u"a"_s} << QStringList{QString()};
    // The right list has a selection here, which must not make > do anything.
    QTest::newRow("> without a selection does nothing")
        << abcd << QStringList{u"x"_s} << QList<int>{} << QList<int>{0} << u"btnAdd"_s << -1 << abcd
        << QStringList{u"x"_s};
}

void TestDualListDialog::movesEntries() {
    QFETCH(QStringList, available);
    QFETCH(QStringList, chosen);
    QFETCH(QList<int>, leftSelection);
    QFETCH(QList<int>, rightSelection);
    QFETCH(QString, action);
    QFETCH(int, doubleClickRow);
    QFETCH(QStringList, expectedLeft);
    QFETCH(QStringList, expectedRight);

    Fixture f(available, chosen);
    QVERIFY(f.ready());
    select(f.left, leftSelection);
    select(f.right, rightSelection);
    // action has two meanings: with a row to double-click it names a list, otherwise a button.
    if (doubleClickRow >= 0)
        f.doubleClick(f.list(action), doubleClickRow);
    else
        f.click(action);
    QCOMPARE(texts(f.left), expectedLeft);
    QCOMPARE(texts(f.right), expectedRight);
}

void TestDualListDialog::entriesSentBackReturnToTheirPlace_data() {
    QTest::addColumn<QList<int>>("taken");    // rows of the left list moved with >
    QTest::addColumn<QList<int>>("returned"); // rows of the right list moved with <; none: <<
    QTest::addColumn<QStringList>("expectedLeft");
    QTest::addColumn<QStringList>("expectedRight");

    // Each taken and returned row is counted in the list as it is then.
    QTest::newRow("one from the middle")
        << QList<int>{2} << QList<int>{0} << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}
        << QStringList{};
    // > moves b and d, and the reordering in the test turns the right list into d, b. Row 1 is
    // then b, which has to return between a and c while d stays chosen.
    QTest::newRow("the first of two, now below the other")
        << QList<int>{1, 3} << QList<int>{1} << QStringList{u"a"_s, u"b"_s, u"c"_s, u"e"_s}
        << QStringList{u"d"_s};
    // The right list goes from a, c, e to e, a, c before <<, so putting the entries back in the
    // order they are listed would not give a to e.
    QTest::newRow("all back at once")
        << QList<int>{0, 2, 4} << QList<int>{}
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s} << QStringList{};
    QTest::newRow("the first and the last")
        << QList<int>{0, 4} << QList<int>{0, 1}
        << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s} << QStringList{};
}

void TestDualListDialog::entriesSentBackReturnToTheirPlace() {
    QFETCH(QList<int>, taken);
    QFETCH(QList<int>, returned);
    QFETCH(QStringList, expectedLeft);
    QFETCH(QStringList, expectedRight);

    Fixture f({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s});
    QVERIFY(f.ready());
    select(f.left, taken);
    f.click(u"btnAdd"_s);
    QCOMPARE(f.right->count(), taken.size());
    // The right list is put in another order first; the way back must not
    // depend on it.
    const auto last = dragData(f.right, {f.right->count() - 1});
    // The upper half of row 0 means above the first entry. When only one entry was taken it is
    // dropped onto itself, which must still be accepted.
    QVERIFY(dropOn(f.right, *last, dropPoint(f.right, 0, false)).dropAccepted);
    if (returned.isEmpty()) {
        f.click(u"btnRemoveAll"_s);
    } else {
        select(f.right, returned);
        f.click(u"btnRemove"_s);
    }
    QCOMPARE(texts(f.left), expectedLeft);
    QCOMPARE(texts(f.right), expectedRight);
}

void TestDualListDialog::buttonsEnableOnlyWhenTheyCanAct_data() {
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QList<int>>("leftSelection");
    QTest::addColumn<QList<int>>("rightSelection");
    QTest::addColumn<QStringList>("enabled");

    const QStringList ab{u"a"_s, u"b"_s};
    QTest::newRow("both lists empty")
        << QStringList{} << QStringList{} << QList<int>{} << QList<int>{} << QStringList{};
    QTest::newRow("entries on the left, none selected")
        << ab << QStringList{} << QList<int>{} << QList<int>{} << QStringList{u"btnAddAll"_s};
    QTest::newRow("a selection on the left") << ab << QStringList{} << QList<int>{1} << QList<int>{}
                                             << QStringList{u"btnAdd"_s, u"btnAddAll"_s};
    QTest::newRow("entries on the right, none selected")
        << QStringList{} << ab << QList<int>{} << QList<int>{} << QStringList{u"btnRemoveAll"_s};
    QTest::newRow("a selection on both sides")
        << ab << QStringList{u"x"_s} << QList<int>{0, 1} << QList<int>{0} << kMoveButtons;
    // An entry with empty text is still an entry: the buttons must go by rows and selection, not
    // by whether there is text.
    QTest::newRow("the untitled entry selected")
        << QStringList{QString()} << QStringList{} << QList<int>{0} << QList<int>{}
        << QStringList{u"btnAdd"_s, u"btnAddAll"_s};
}

void TestDualListDialog::buttonsEnableOnlyWhenTheyCanAct() {
    QFETCH(QStringList, available);
    QFETCH(QStringList, chosen);
    QFETCH(QList<int>, leftSelection);
    QFETCH(QList<int>, rightSelection);
    QFETCH(QStringList, enabled);

    Fixture f(available, chosen);
    QVERIFY(f.ready());
    select(f.left, leftSelection);
    select(f.right, rightSelection);
    // Compared with a fixed list from the data row and not with usefulButtons(), so this also pins
    // down what the rule itself should give.
    QCOMPARE(f.enabledButtons(), enabled);
    QVERIFY(f.button(u"btnOk"_s)->isEnabled());
    QVERIFY(f.button(u"btnCancel"_s)->isEnabled());

    // What was moved stays selected where it went, so < undoes >; the list
    // it left has nothing selected, so > has nothing more to do.
    if (leftSelection.isEmpty())
        return;
    f.click(u"btnAdd"_s);
    QVERIFY(!f.button(u"btnAdd"_s)->isEnabled());
    QVERIFY(f.button(u"btnRemove"_s)->isEnabled());
    // In the row with a selection on both sides, x must have lost its selection by now. Otherwise
    // < would send it to the left as well, and the right list would end up empty.
    f.click(u"btnRemove"_s);
    QCOMPARE(texts(f.left), available);
    QCOMPARE(texts(f.right), chosen);
    // Which rows are selected after the way back is left open; the buttons just have to agree with
    // it.
    QCOMPARE(f.enabledButtons(), f.usefulButtons());
}

void TestDualListDialog::dropsLandWhereTheyFall_data() {
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("dropRow"); // -1: below the last entry
    QTest::addColumn<bool>("lowerHalf");
    QTest::addColumn<QStringList>("expectedLeft");
    QTest::addColumn<QStringList>("expectedRight");

    const QStringList ab{u"a"_s, u"b"_s};
    const QStringList xyz{u"x"_s, u"y"_s, u"z"_s};
    const QString left = u"lbAvailable"_s;
    const QString right = u"lbChosen"_s;
    QTest::newRow("reorder: the last to the top")
        << ab << xyz << right << QList<int>{2} << right << 0 << false << ab
        << QStringList{u"z"_s, u"x"_s, u"y"_s};
    QTest::newRow("reorder: the first below the last")
        << ab << xyz << right << QList<int>{0} << right << -1 << false << ab
        << QStringList{u"y"_s, u"z"_s, u"x"_s};
    // The lower half of row 1 means position 2, counted while x is still in the list. Taking x out
    // from above shifts that to 1, which gives y, x, z.
    QTest::newRow("reorder: the lower half of a row means after it")
        << ab << xyz << right << QList<int>{0} << right << 1 << true << ab
        << QStringList{u"y"_s, u"x"_s, u"z"_s};
    // The upper half of row 2 is the gap before y. Of the two dragged rows only w lies above that
    // gap, so both go in at position 1 of the remaining x, y, which gives x, w, z, y.
    QTest::newRow("reorder: rows apart land together in their order")
        << ab << QStringList{u"w"_s, u"x"_s, u"y"_s, u"z"_s} << right << QList<int>{0, 3} << right
        << 2 << false << ab << QStringList{u"x"_s, u"w"_s, u"z"_s, u"y"_s};
    // This drop falls in the gap above y and the next one in the gap below it. Both gaps touch the
    // dragged row, so the order stays, yet the test still expects the drop to be accepted.
    QTest::newRow("reorder: onto itself changes nothing")
        << ab << xyz << right << QList<int>{1} << right << 1 << false << ab << xyz;
    QTest::newRow("reorder: just below itself changes nothing")
        << ab << xyz << right << QList<int>{1} << right << 1 << true << ab << xyz;
    QTest::newRow("reorder the left list")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{} << left << QList<int>{2} << left
        << 0 << false << QStringList{u"c"_s, u"a"_s, u"b"_s} << QStringList{};
    QTest::newRow("left to right between two entries")
        << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{u"x"_s, u"y"_s} << left
        << QList<int>{0, 2} << right << 1 << false << QStringList{u"b"_s}
        << QStringList{u"x"_s, u"a"_s, u"c"_s, u"y"_s};
    QTest::newRow("left to an empty right list")
        << QStringList{u"a"_s, u"b"_s} << QStringList{} << left << QList<int>{1} << right << -1
        << false << QStringList{u"a"_s} << QStringList{u"b"_s};
    // The drop on the upper half of a puts y first. The < button would have put it after b,
    // because y started on the right.
    QTest::newRow("right to left where it falls, not to its own place")
        << ab << xyz << right << QList<int>{1} << left << 0 << false
        << QStringList{u"y"_s, u"a"_s, u"b"_s} << QStringList{u"x"_s, u"z"_s};
    QTest::newRow("the untitled entry to the end of the right list")
        << QStringList{QString(), u"a"_s} << QStringList{u"x"_s} << left << QList<int>{0} << right
        << -1 << false << QStringList{u"a"_s} << QStringList{u"x"_s, QString()};
}

void TestDualListDialog::dropsLandWhereTheyFall() {
    QFETCH(QStringList, available);
    QFETCH(QStringList, chosen);
    QFETCH(QString, from);
    QFETCH(QList<int>, rows);
    QFETCH(QString, to);
    QFETCH(int, dropRow);
    QFETCH(bool, lowerHalf);
    QFETCH(QStringList, expectedLeft);
    QFETCH(QStringList, expectedRight);

    Fixture f(available, chosen);
    QVERIFY(f.ready());
    QListWidget* target = f.list(to);
    const QPoint at = dropPoint(target, dropRow, lowerHalf);
    // Makes sure that the point is really empty space. If a row were there, the case would quietly
    // test a drop onto that row.
    if (dropRow < 0)
        QVERIFY(!target->indexAt(at).isValid());
    const auto mime = dragData(f.list(from), rows);
    const DropOutcome outcome = dropOn(target, *mime, at);
    QCOMPARE(texts(f.left), expectedLeft);
    QCOMPARE(texts(f.right), expectedRight);
    QVERIFY(outcome.moveAccepted);
    QVERIFY(outcome.dropAccepted);
    // The moved entries are the selection where they landed.
    QCOMPARE(target->selectedItems().size(), rows.size());
    // The buttons have to follow a drop just as they follow a click, although no button was
    // pressed.
    QCOMPARE(f.enabledButtons(), f.usefulButtons());
}

void TestDualListDialog::refusesDropsThatAreNotItsOwn_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain text") << u"text"_s;
    QTest::newRow("rows of another dialog's list") << u"other dialog"_s;
    QTest::newRow("rows the lists have changed under") << u"stale"_s;
    QTest::newRow("garbled drag data") << u"garbled"_s;
}

void TestDualListDialog::refusesDropsThatAreNotItsOwn() {
    QFETCH(QString, kind);

    const QStringList available{u"a"_s, u"b"_s, u"c"_s};
    const QStringList chosen{u"x"_s};
    Fixture f(available, chosen);
    QVERIFY(f.ready());
    // Holds the same entries as the fixture's dialog, so the texts cannot tell the two apart. It
    // is never shown, since making drag data needs no window on screen.
    DualListDialog other(kTitle, kAvailableCaption, kChosenCaption);
    other.setEntries(available, chosen);

    std::unique_ptr<QMimeData> mime;
    if (kind == u"text"_s) {
        mime = std::make_unique<QMimeData>();
        mime->setText(u"a"_s);
    } else if (kind == u"other dialog"_s) {
        mime = dragData(other.findChild<QListWidget*>(u"lbAvailable"_s), {0});
    } else if (kind == u"stale"_s) {
        // The drag is taken while the left list is a, b, c, d and carries row 3. Setting the
        // entries back to a, b, c leaves that row without an entry by the time it is dropped.
        f.dialog.setEntries(available + QStringList{u"d"_s}, chosen);
        mime = dragData(f.left, {3});
        f.dialog.setEntries(available, chosen);
    } else {
        mime = std::make_unique<QMimeData>();
        // The format is the dialog's own, so the refusal has to come from the contents and not
        // from the type.
        mime->setData(DualListDialog::MimeType, "\x01\x02");
    }
    const DropOutcome outcome = dropOn(f.right, *mime, dropPoint(f.right, -1, false));
    QVERIFY(!outcome.dropAccepted);
    // Whether stale rows may hover is left open; for them the test insists only that the drop is
    // refused.
    if (kind != u"stale"_s)
        QVERIFY(!outcome.moveAccepted);
    QCOMPARE(texts(f.left), available);
    QCOMPARE(texts(f.right), chosen);
}

void TestDualListDialog::theEmptyEntryIsARowOfItsOwn() {
    Fixture f({u"a"_s, QString(), u"b"_s});
    QVERIFY(f.ready());
    const QRect untitled = f.left->visualItemRect(f.left->item(1));
    const QRect named = f.left->visualItemRect(f.left->item(0));
    // Equal heights show that an entry without text still takes up a full row, so there is
    // something to click on.
    QCOMPARE(untitled.height(), named.height());
    QTest::mouseClick(f.left->viewport(), Qt::LeftButton, Qt::NoModifier, untitled.center());
    // Checked before the next line, because constFirst() must not be called on an empty list.
    QCOMPARE(f.left->selectedItems().size(), 1);
    QCOMPARE(f.left->selectedItems().constFirst()->text(), QString());
    QVERIFY(f.button(u"btnAdd"_s)->isEnabled());
}

void TestDualListDialog::closingGivesTheChosenListOrNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("OK") << u"btnOk"_s << true;
    QTest::newRow("Enter") << u"enter"_s << true;
    QTest::newRow("Cancel") << u"btnCancel"_s << false;
    QTest::newRow("Esc") << u"escape"_s << false;
}

void TestDualListDialog::closingGivesTheChosenListOrNothing() {
    QFETCH(QString, how);
    QFETCH(bool, accepted);

    Fixture f({u"a"_s, QString(), u"c"_s}, {u"x"_s});
    QVERIFY(f.ready());
    // Row 2 goes first so that row 1 is still the untitled entry afterwards. The right list is
    // then x, c and the untitled entry.
    f.doubleClick(f.left, 2);
    f.doubleClick(f.left, 1);
    QCOMPARE(f.dialog.chosen(), (QStringList{u"x"_s, u"c"_s, QString()}));
    // Row 2 of the right list is the untitled entry, and the drop above x brings it to the top.
    // The answer therefore has to reflect both the moves and the reordering.
    const auto first = dragData(f.right, {2});
    QVERIFY(dropOn(f.right, *first, dropPoint(f.right, 0, false)).dropAccepted);
    const QStringList ordered{QString(), u"x"_s, u"c"_s};
    QCOMPARE(f.dialog.chosen(), ordered);

    // The keys go to the left list and not to the dialog, so they must still close it when a list
    // is what receives them.
    if (how == u"enter"_s)
        QTest::keyClick(f.left, Qt::Key_Return);
    else if (how == u"escape"_s)
        QTest::keyClick(f.left, Qt::Key_Escape);
    else
        f.click(how);
    QVERIFY(!f.dialog.isVisible());
    // A cancelled dialog gives no value at all, although entries were moved before. That differs
    // from an accepted but empty list.
    if (accepted)
        QCOMPARE(f.dialog.answer(), std::optional<QStringList>(ordered));
    else
        QVERIFY(!f.dialog.answer().has_value());
}

void TestDualListDialog::runsModallyThroughUiServices_data() {
    QTest::addColumn<QString>("closeWith");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("OK") << u"btnOk"_s << true;
    QTest::newRow("Cancel") << u"btnCancel"_s << false;
}

void TestDualListDialog::runsModallyThroughUiServices() {
    QFETCH(QString, closeWith);
    QFETCH(bool, accepted);

    UiServices::DualListRequest request;
    request.title = kTitle;
    request.availableCaption = kAvailableCaption;
    request.chosenCaption = kChosenCaption;
    request.available = QStringList{u"a.rtf"_s, u"b.rtf"_s, QString()};
    request.chosen = QStringList{u"x"_s};

    // Filled inside the timer's callback and checked after the dialog has closed: a failing
    // QVERIFY in the callback would leave only the callback and not the test.
    QStringList seen;
    bool wasModal = false;
    // Runs inside the dialog's own event loop, as a person would.
    QTimer::singleShot(0, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<DualListDialog*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            wasModal = dialog->isModal();
            seen << dialog->windowTitle() << dialog->findChild<QLabel*>(u"lblAvailable"_s)->text()
                 << dialog->findChild<QLabel*>(u"lblChosen"_s)->text();
            // Recorded before anything is moved, so seen holds the three entries in the order the
            // request gave them.
            seen += dialog->available();
            auto* left = dialog->findChild<QListWidget*>(u"lbAvailable"_s);
            // Rows 1 and 2 are b.rtf and the untitled entry. Moved behind x, they make up the
            // answer expected when the dialog is accepted.
            select(left, {1, 2});
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"btnAdd"_s), Qt::LeftButton);
            // Whatever happens above, the dialog closes so the test goes on.
            if (auto* close = dialog->findChild<QPushButton*>(closeWith))
                QTest::mouseClick(close, Qt::LeftButton);
            if (dialog->isVisible())
                dialog->done(QDialog::Rejected);
        }
    });
    QtUiServices ui;
    const std::optional<QStringList> answer = ui.dualListDialog(nullptr, request);
    QVERIFY(wasModal);
    QCOMPARE(seen, (QStringList{kTitle, kAvailableCaption, kChosenCaption, u"a.rtf"_s, u"b.rtf"_s,
                                QString()}));
    if (accepted)
        QCOMPARE(answer, std::optional<QStringList>(QStringList{u"x"_s, u"b.rtf"_s, QString()}));
    else
        QVERIFY(!answer.has_value());
}

void TestDualListDialog::movesNeverLoseOrRepeatAnEntry_data() {
    // A fixed seed gives the same sequence of moves on each run, so a failure can be repeated.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("chosen");

    const QStringList files{u"Chapter 1.rtf"_s, QString(),        u"Chapter 2.rtf"_s,
                            u"notes.txt"_s,     u"Outline.rtf"_s, u"Cast.txt"_s};
    QTest::newRow("all on the left") << 20240611u << files << QStringList{};
    QTest::newRow("some already chosen")
        << 7u << files << QStringList{u"Draft.rtf"_s, u"Letter.txt"_s};
    // The program never repeats an entry, but the lists move rows, not text.
    QTest::newRow("a repeated entry")
        << 99u << QStringList{u"same"_s, u"same"_s, QString(), u"other"_s}
        << QStringList{u"same"_s, QString()};
}

void TestDualListDialog::movesNeverLoseOrRepeatAnEntry() {
    QFETCH(quint32, seed);
    QFETCH(QStringList, available);
    QFETCH(QStringList, chosen);

    Fixture f(available, chosen);
    QVERIFY(f.ready());
    // The multiset that must survive each step. Where entries repeat, their number counts too: the
    // last data row holds same three times and the empty entry twice, so losing one copy shows.
    const QStringList everything = sorted(available + chosen);
    QRandomGenerator random(seed);
    // Takes each row with a chance of one in three, in rising order. If none was taken, one is
    // picked at random, so the result is empty only for an empty list.
    const auto someRows = [&random](QListWidget* list) {
        QList<int> rows;
        for (int row = 0; row < list->count(); ++row) {
            if (random.bounded(3) == 0)
                rows << row;
        }
        if (rows.isEmpty() && list->count() > 0)
            rows << random.bounded(list->count());
        return rows;
    };

    for (int step = 0; step < 400; ++step) {
        // from must not be empty, since a double click or drag needs a row and the random choice
        // needs a bound above zero. Switching sides is enough: the data rows all start with
        // entries and the check after each step shows that none got lost.
        QListWidget* from = random.bounded(2) ? f.left : f.right;
        if (from->count() == 0)
            from = from == f.left ? f.right : f.left;
        // May be the same list as from, in which case a drag reorders it, or an empty one.
        QListWidget* to = random.bounded(2) ? f.left : f.right;
        QString did;
        // Values 2 and 3 both reach the default branch, so about half of the steps are drags and a
        // quarter each are button clicks and double clicks.
        switch (random.bounded(4)) {
        case 0: {
            // Both lists get a selection, since the button is picked afterwards. If that button's
            // list is empty, the click must change nothing.
            select(f.left, someRows(f.left));
            select(f.right, someRows(f.right));
            const QString name = kMoveButtons.at(random.bounded(kMoveButtons.size()));
            did = u"click "_s + name;
            f.click(name);
            break;
        }
        case 1: {
            const int row = random.bounded(from->count());
            did = u"double click %1 row %2"_s.arg(from->objectName()).arg(row);
            f.doubleClick(from, row);
            break;
        }
        default: {
            const QList<int> rows = someRows(from);
            // With three rows, bounded(4) gives 0 to 3, so dropRow runs from -1 (below the last
            // entry) to 2. An empty list has to use -1, because dropPoint() would find no item for
            // any row.
            const int dropRow = to->count() == 0 ? -1 : random.bounded(to->count() + 1) - 1;
            const bool lowerHalf = random.bounded(2) == 1;
            did = u"drag %1 rows %2 to %3 row %4%5"_s.arg(from->objectName())
                      .arg(rows.size())
                      .arg(to->objectName())
                      .arg(dropRow)
                      .arg(lowerHalf ? u" lower"_s : QString());
            const auto mime = dragData(from, rows);
            // Whatever rows are dragged and wherever they fall, the drop must be accepted, even
            // when it changes nothing.
            QVERIFY2(dropOn(to, *mime, dropPoint(to, dropRow, lowerHalf)).dropAccepted,
                     qPrintable(did));
            break;
        }
        }
        // Names the step and the action in the failure message, as the seed alone would not show
        // which of the 400 moves went wrong.
        const QString where = u"step %1, %2"_s.arg(step).arg(did);
        // Looks at both lists together, so an entry may change sides or place but must not vanish
        // or appear twice.
        QVERIFY2(sorted(texts(f.left) + texts(f.right)) == everything, qPrintable(where));
        // Compares after each kind of move, so a button left enabled or disabled by mistake is
        // caught at the step that caused it and not at the end.
        QVERIFY2(f.enabledButtons() == f.usefulButtons(), qPrintable(where));
    }
}

QUILLSTONE_TEST_MAIN(TestDualListDialog)
#include "tst_duallistdialog.moc"
