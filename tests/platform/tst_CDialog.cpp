// SPDX-License-Identifier: MIT

#include "CDialog.h"
#include "DataExchange.h"
#include "DialogUnits.h"
#include "EditCtrl.h"
#include "MessageBoxWatcher.h"
#include "UpDownCtrl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Builds one small dialog from a template and checks what CDialog makes of it: lookup by id,
// placement, tab order, radio grouping and the exchange of values. Each test that needs a dialog
// makes its own and calls initialize() before it looks up controls. Members set before
// initialize() show in the controls at once; later changes need UpdateData(false).
// UpdateData(true) goes the other way, and both directions run through the same DoDataExchange.
enum : int
{
    First = 10,
    Second,
    Third,
    Count = 20,
    CountSpin,
    Flag = 30,
    Other = 40
};

// Two radio buttons in a group, a third in a group of its own, an edit with its up-down,
// a check box and a label: enough to show grouping, tab order, buddies and the exchanges.
const DialogTemplate fixture{
    "Fixture",
    200,
    100,
    DialogStyle::None,
    {
        {First, ControlKind::AutoRadioButton, "First", 10, 10, 40, 10, ControlStyle::Group, 0},
        {Second, ControlKind::AutoRadioButton, "Second", 10, 20, 40, 10, ControlStyle::None, 0},
        {Third, ControlKind::AutoRadioButton, "Third", 10, 30, 40, 10, ControlStyle::Group, 0},
        {Count, ControlKind::Edit, "", 60, 10, 40, 14, ControlStyle::Border | ControlStyle::Number,
         0},
        {CountSpin, ControlKind::UpDown, "", 100, 10, 9, 14, ControlStyle::None, 0},
        {Flag, ControlKind::AutoCheckBox, "&Flag", 60, 30, 40, 10, ControlStyle::None, 0},
        {Other, ControlKind::PushButton, "Other", 60, 50, 40, 14, ControlStyle::None, 0},
        {StaticControlId, ControlKind::GroupBox, "Frame", 5, 5, 50, 40, ControlStyle::None, 0},
        {StaticControlId, ControlKind::LeftText, "Count of things:", 120, 10, 60, 8,
         ControlStyle::None, Count},
    },
};

class FixtureDialog : public CDialog
{
public:
    FixtureDialog()
        : CDialog(fixture)
    {}

    // Index within the group that starts at First, not a control id: 0 is First, 1 is Second, and
    // -1 is what a read gives when neither is checked.
    int choice = 0;
    int flag = 0;
    // Starts at 3 so that a failed read can be told from a successful one: the text rows expect 7
    // or 1 on success and 3 when the member was left alone.
    uint32_t count = 3;

protected:
    // One list serves both directions, so a control added here is both filled and read.
    void DoDataExchange(DataExchange& exchange) override
    {
        // Only the first id of the group is named. Third starts a group of its own, so this
        // exchange neither sets nor reads it.
        exchange.radio(First, choice);
        exchange.text(Count, count);
        exchange.check(Flag, flag);
    }
};

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data supplies, and
// slots without one run once.
class tst_CDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogUnitsScaleWithTheFont_data();
    void dialogUnitsScaleWithTheFont();
    void controlsAreFoundByIdWithTheirKind();
    void controlsArePlacedInDialogUnits();
    void tabOrderFollowsTheTemplate();
    void labelsNameTheirControls();
    void radioGroupEndsAtTheNextGroup();
    void radioExchange_data();
    void radioExchange();
    void tabEntersARadioGroupAtItsCheckedButton_data();
    void tabEntersARadioGroupAtItsCheckedButton();
    void arrowsMoveTheChoiceWithinItsGroup();
    void checkExchange_data();
    void checkExchange();
    void textReadsAtMost31Characters_data();
    void textReadsAtMost31Characters();
    void replaceItemTakesThePlace();
};

void tst_CDialog::dialogUnitsScaleWithTheFont_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("small") << 7;
    QTest::newRow("usual") << 9;
    QTest::newRow("large") << 16;
}

// Expected values are worked out here from QFontMetrics, so the test holds for whatever font the
// machine has. Four horizontal units make one base width and eight vertical units one base height.
void tst_CDialog::dialogUnitsScaleWithTheFont()
{
    QFETCH(int, pointSize);
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    const QFontMetrics metrics(font);
    const DialogUnits units(font);

    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average width of the 52 letters, rounded to the nearest pixel. The rounding belongs to
    // the base width itself, which is why 400 units below are exactly 100 base widths.
    QCOMPARE(units.baseWidth(), qRound(metrics.horizontalAdvance(letters) / 52.0));
    QCOMPARE(units.baseHeight(), metrics.height());
    QCOMPARE(units.toPixelsX(4), units.baseWidth());
    QCOMPARE(units.toPixelsY(8), units.baseHeight());
    QCOMPARE(units.toPixelsX(400), 100 * units.baseWidth());
    // Edges are mapped, so neighbours stay neighbours.
    const QRect left = units.toPixels(QRect(3, 5, 7, 11));
    // The left rectangle covers units 3 to 10, and this one starts at 10. QRect::right() is the
    // last pixel inside, hence the + 1. Scaling position and width separately could round the
    // shared edge in two ways and leave a gap or an overlap.
    const QRect right = units.toPixels(QRect(10, 5, 7, 11));
    QCOMPARE(left.right() + 1, right.left());
}

void tst_CDialog::controlsAreFoundByIdWithTheirKind()
{
    FixtureDialog dialog;
    dialog.initialize();
    // The typed lookup has to give a non-null pointer, which shows both that the id exists and
    // that the control was made as the expected class.
    QVERIFY(dialog.GetDlgItem<QRadioButton>(First));
    QVERIFY(dialog.GetDlgItem<EditCtrl>(Count));
    QVERIFY(dialog.GetDlgItem<UpDownCtrl>(CountSpin));
    // The template entry of the up-down names no buddy; the edit is the entry directly before it.
    QCOMPARE(dialog.GetDlgItem<UpDownCtrl>(CountSpin)->buddy(), dialog.GetDlgItem<EditCtrl>(Count));
    QCOMPARE(dialog.GetDlgItem<QCheckBox>(Flag)->text(), QStringLiteral("&Flag"));
    QCOMPARE(dialog.GetDlgItem<QPushButton>(Other)->text(), QStringLiteral("Other"));
    // No template entry has the id 99, and an unknown id must give null.
    QVERIFY(!dialog.GetDlgItem(99));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Fixture"));
}

void tst_CDialog::controlsArePlacedInDialogUnits()
{
    FixtureDialog dialog;
    dialog.initialize();
    const DialogUnits& units = dialog.dialogUnits();
    // The template's 200 by 100 units are the size of the dialog's inside, without the window
    // frame, since QWidget::size() leaves the frame out.
    QCOMPARE(dialog.size(), QSize(units.toPixelsX(200), units.toPixelsY(100)));
    QCOMPARE(dialog.GetDlgItem(Other)->geometry(), units.toPixels(QRect(60, 50, 40, 14)));
    // The up-down sits inside its buddy's right edge.
    const QRect edit = dialog.GetDlgItem(Count)->geometry();
    const QRect spin = dialog.GetDlgItem(CountSpin)->geometry();
    // The template puts the up-down at x = 100, just beyond the edit, but it ends where the edit
    // was meant to end, at unit 100. The edit gives up that width and now stops one pixel before
    // the up-down.
    QCOMPARE(spin.right(), units.toPixels(QRect(60, 10, 40, 14)).right());
    QCOMPARE(edit.right() + 1, spin.left());
}

void tst_CDialog::tabOrderFollowsTheTemplate()
{
    FixtureDialog dialog;
    dialog.initialize();
    QCOMPARE(dialog.GetDlgItem(First)->nextInFocusChain(), dialog.GetDlgItem(Second));
    QWidget* afterEdit = dialog.GetDlgItem(Count)->nextInFocusChain();
    // The focus chain also holds widgets that take no focus, and only the next real stop matters.
    // The chain is a ring and the edit itself takes focus, so the loop ends.
    while (afterEdit->focusPolicy() == Qt::NoFocus) {
        afterEdit = afterEdit->nextInFocusChain();
    }
    QCOMPARE(afterEdit, dialog.GetDlgItem(Flag));
}

void tst_CDialog::labelsNameTheirControls()
{
    FixtureDialog dialog;
    dialog.initialize();
    // The label's template entry carries Count as its last value, which ties it to the edit. Its
    // closing colon is dropped from the accessible name.
    QCOMPARE(dialog.GetDlgItem(Count)->accessibleName(), QStringLiteral("Count of things"));
}

void tst_CDialog::radioGroupEndsAtTheNextGroup()
{
    FixtureDialog dialog;
    dialog.initialize();
    // The group runs from First up to, but not including, the next control with
    // ControlStyle::Group. That is Third, so First and Second remain.
    const std::vector<QWidget*> group = dialog.groupStartingAt(First);
    QCOMPARE(group.size(), std::size_t(2));
    QCOMPARE(group[1], dialog.GetDlgItem(Second));

    // Exclusive within a group only.
    dialog.GetDlgItem<QRadioButton>(Second)->click();
    // Third is clicked while Second is on. If all three shared one group, this click would switch
    // Second off.
    dialog.GetDlgItem<QRadioButton>(Third)->click();
    QVERIFY(dialog.GetDlgItem<QRadioButton>(Second)->isChecked());
    dialog.GetDlgItem<QRadioButton>(First)->click();
    QVERIFY(!dialog.GetDlgItem<QRadioButton>(Second)->isChecked());
    QVERIFY(dialog.GetDlgItem<QRadioButton>(Third)->isChecked());
}

void tst_CDialog::radioExchange_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("firstChecked");
    QTest::addColumn<bool>("secondChecked");
    QTest::addColumn<int>("readBack");

    QTest::newRow("first") << 0 << true << false << 0;
    QTest::newRow("second") << 1 << false << true << 1;
    // Counted through the template, 2 would be Third, but the group has only indexes 0 and 1. So
    // no button is checked, and reading back gives -1 rather than the 2 that was written.
    QTest::newRow("beyond the group") << 2 << false << false << -1;
    QTest::newRow("negative") << -1 << false << false << -1;
}

void tst_CDialog::radioExchange()
{
    QFETCH(int, choice);
    QFETCH(bool, firstChecked);
    QFETCH(bool, secondChecked);
    QFETCH(int, readBack);

    FixtureDialog dialog;
    dialog.choice = 1; // a checked button first, which an exclusive group keeps checked
    dialog.initialize();
    dialog.choice = choice;
    // Second is checked at this point. For the rows 2 and -1 the exchange has to clear it, which a
    // plain setChecked(false) cannot do while the group is exclusive.
    QVERIFY(dialog.UpdateData(false));
    QCOMPARE(dialog.GetDlgItem<QRadioButton>(First)->isChecked(), firstChecked);
    QCOMPARE(dialog.GetDlgItem<QRadioButton>(Second)->isChecked(), secondChecked);
    QVERIFY(!dialog.GetDlgItem<QRadioButton>(Third)->isChecked());
    QVERIFY(dialog.UpdateData(true));
    QCOMPARE(dialog.choice, readBack);
}

void tst_CDialog::tabEntersARadioGroupAtItsCheckedButton_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("stop");

    QTest::newRow("first checked") << 0 << int(First);
    QTest::newRow("second checked") << 1 << int(Second);
    // 5 is outside the group, so nothing is checked and the group's first button takes the tab
    // stop.
    QTest::newRow("none checked") << 5 << int(First);
}

void tst_CDialog::tabEntersARadioGroupAtItsCheckedButton()
{
    QFETCH(int, choice);
    QFETCH(int, stop);

    FixtureDialog dialog;
    dialog.choice = choice;
    dialog.initialize();
    dialog.show();

    // Walks backwards from the edit to Third and then into the group, which has to be entered at
    // the checked button. QWidget::focusWidget() is asked on the dialog, so the result does not
    // depend on the window being active.
    dialog.GetDlgItem(Count)->setFocus();
    QTest::keyClick(dialog.GetDlgItem(Count), Qt::Key_Backtab);
    QCOMPARE(dialog.focusWidget(), dialog.GetDlgItem(Third)); // a group of its own
    QTest::keyClick(dialog.GetDlgItem(Third), Qt::Key_Backtab);
    QCOMPARE(dialog.focusWidget(), dialog.GetDlgItem(stop));
    // Tab leaves the group at once: from First it goes to Third and skips Second, because the
    // whole group is a single stop.
    QTest::keyClick(dialog.GetDlgItem(stop), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), dialog.GetDlgItem(Third));
}

void tst_CDialog::arrowsMoveTheChoiceWithinItsGroup()
{
    FixtureDialog dialog;
    dialog.choice = 1;
    dialog.initialize();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QWidget* second = dialog.GetDlgItem(Second);
    second->setFocus();
    // An arrow key moves focus and check mark together, from Second up to First.
    QTest::keyClick(second, Qt::Key_Up);
    QCOMPARE(dialog.focusWidget(), dialog.GetDlgItem(First));
    QVERIFY(dialog.GetDlgItem<QRadioButton>(First)->isChecked());
    QVERIFY(!dialog.GetDlgItem<QRadioButton>(Second)->isChecked());

    // The choice that moved carries the tab stop.
    dialog.GetDlgItem(Count)->setFocus();
    QTest::keyClick(dialog.GetDlgItem(Count), Qt::Key_Backtab);
    QTest::keyClick(dialog.GetDlgItem(Third), Qt::Key_Backtab);
    QCOMPARE(dialog.focusWidget(), dialog.GetDlgItem(First));

    // Back down from First to Second. Third is next in the template but stays out of reach of this
    // group's choice.
    QTest::keyClick(dialog.GetDlgItem(First), Qt::Key_Down);
    QCOMPARE(dialog.focusWidget(), second);
    QVERIFY(dialog.GetDlgItem<QRadioButton>(Second)->isChecked());
    QVERIFY(!dialog.GetDlgItem<QRadioButton>(Third)->isChecked()); // not in the group
}

void tst_CDialog::checkExchange_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("readBack");

    QTest::newRow("unchecked") << 0 << false << 0;
    QTest::newRow("checked") << 1 << true << 1;
    // Any stored value from 0 to 2 is accepted, but the box has two states, so 2 shows as checked
    // and is read back as 1. Values outside that range, such as 7 or -1, become 0.
    QTest::newRow("stored 2 shows checked") << 2 << true << 1;
    QTest::newRow("out of range resets") << 7 << false << 0;
    QTest::newRow("negative resets") << -1 << false << 0;
}

void tst_CDialog::checkExchange()
{
    QFETCH(int, flag);
    QFETCH(bool, checked);
    QFETCH(int, readBack);

    FixtureDialog dialog;
    dialog.flag = flag;
    dialog.initialize();
    auto* box = dialog.GetDlgItem<QCheckBox>(Flag);
    QVERIFY(!box->isTristate());
    QCOMPARE(box->checkState(), checked ? Qt::Checked : Qt::Unchecked);
    QVERIFY(dialog.UpdateData(true));
    QCOMPARE(dialog.flag, readBack);

    // A click goes between the two states only.
    box->click();
    box->click();
    QCOMPARE(box->checkState(), checked ? Qt::Checked : Qt::Unchecked);
}

void tst_CDialog::textReadsAtMost31Characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<uint>("value");

    const QString thirtyZeros(30, QLatin1Char('0'));
    QTest::newRow("31 characters") << thirtyZeros + QStringLiteral("7") << true << 7u;
    // 30 zeros and "12" make 32 characters. The final 2 is cut off, so the value is 1 and not 12.
    QTest::newRow("a 32nd digit is not read") << thirtyZeros + QStringLiteral("12") << true << 1u;
    // One 7, 30 spaces and the x: the x is character 32 and is dropped, and the spaces left behind
    // the number do no harm.
    QTest::newRow("a 32nd letter is not read")
        << QStringLiteral("7") + QString(30, QLatin1Char(' ')) + QStringLiteral("x") << true << 7u;
    // With one space fewer the x is character 31, so it is read and the text is no number. The
    // expected 3 is the starting value of count, untouched.
    QTest::newRow("a 31st letter is")
        << QStringLiteral("7") + QString(29, QLatin1Char(' ')) + QStringLiteral("x") << false << 3u;
}

void tst_CDialog::textReadsAtMost31Characters()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(uint, value);

    FixtureDialog dialog;
    dialog.initialize();
    dialog.GetDlgItem<EditCtrl>(Count)->setText(text);
    // Has to exist before UpdateData(true), because a text that does not parse brings up a message
    // box during that call. Exactly one is expected then, and none otherwise.
    MessageBoxWatcher watcher;
    QCOMPARE(dialog.UpdateData(true), parses);
    QCOMPARE(dialog.count, value);
    QCOMPARE(watcher.texts().size(), parses ? 0 : 1);
}

void tst_CDialog::replaceItemTakesThePlace()
{
    FixtureDialog dialog;
    dialog.initialize();
    const QRect place = dialog.GetDlgItem(Other)->geometry();
    // Made without a parent; replaceItem() makes the dialog its parent, and with that its owner.
    auto* replacement = new QLabel(QStringLiteral("instead"));
    dialog.replaceItem(Other, replacement);
    QCOMPARE(dialog.GetDlgItem(Other), replacement);
    QCOMPARE(replacement->parentWidget(), &dialog);
    QCOMPARE(replacement->geometry(), place);
    // Other is the only push button in the template, so a count of 0 shows that the old control is
    // gone as soon as replaceItem() returns, not at some later event.
    QCOMPARE(dialog.findChildren<QPushButton*>().size(), 0);
}

QTEST_MAIN(tst_CDialog)
#include "tst_CDialog.moc"
