// SPDX-License-Identifier: MIT

#include "CDiceDlg.h"
#include "CResultsWnd.h"
#include "EditCtrl.h"
#include "MessageBoxWatcher.h"
#include "ResourceIds.h"
#include "SystemMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <numeric>

namespace {

// The main dialog as the application opens it, active, with the focus where it starts.
struct OpenDialog
{
    // The members are set before initialize(), so that the dialog opens with them. Die type 0 is
    // range mode, and the default of 9 is a die. Activation is only requested here; ready() tells
    // whether it came about.
    explicit OpenDialog(int dieType = 9)
    {
        dialog.m_dieType = dieType;
        dialog.m_audio = 0;
        dialog.initialize();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    // Tests that depend on keys, focus or real mouse clicks call this first. Waiting for the
    // window runs the event loop, so the activation is asked about only after it had a chance to
    // arrive.
    bool ready() { return QTest::qWaitForWindowExposed(&dialog) && dialog.isActiveWindow(); }
    EditCtrl* edit(int id) const { return dialog.GetDlgItem<EditCtrl>(id); }
    QAbstractButton* button(int id) const { return dialog.GetDlgItem<QAbstractButton>(id); }
    CResultsWnd* grid() const { return dialog.results(); }
    SystemMenu* menu() { return dialog.GetSystemMenu(); }
    QAction* copyItem() { return menu()->item(CommandId::CopyResults); }
    // Sets the text directly instead of typing it, so a negative bonus such as -3 reaches the
    // field.
    void setText(int id, const QString& text) const { edit(id)->setWindowText(text); }

    // Every total is the bonus: a free range with equal bounds adds nothing to it.
    void rollBonusOnly(const QString& rolls, const QString& bonus)
    {
        // Needs a dialog opened with die type 0, as a die would ignore these bounds and add its
        // own draws to the bonus.
        setText(ControlId::Minimum, QStringLiteral("5"));
        setText(ControlId::Maximum, QStringLiteral("5"));
        setText(ControlId::Bonus, bonus);
        setText(ControlId::RollCount, rolls);
        button(ControlId::Roll)->click();
    }

    // Declared before the dialog, which is built from them: members are created in this order and
    // destroyed in reverse, so both outlive it. Tests read them afterwards to see whether a
    // position was stored.
    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog{x, y};
};

} // namespace

// The results grid in the main dialog: its window-menu item, the window's keys around it, and
// what a press tells about itself.
class tst_ResultsInDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyResultsHasASectionOfItsOwn();
    void copyResultsIsDisabledWithoutTotals();
    void copyResultsFromTheWindowMenu();
    void copyKeyOnTheFocusedGrid();
    void summaryOfAFreeRangeWithANegativeBonus();
    void summaryOfDice();
    void rightClickOnTheGridOpensNoWindowMenu();
    void windowMenuKeys_data();
    void windowMenuKeys();
    void controlQIsLikeTheCloseBox();
    void tabReachesTheGridInTemplateOrder_data();
    void tabReachesTheGridInTemplateOrder();
};

void tst_ResultsInDialog::copyResultsHasASectionOfItsOwn()
{
    OpenDialog open;
    const QList<QAction*> items = open.menu()->actions();
    // indexOf() gives -1 for an item that is not in the menu, so the check below also proves that
    // it is there. The order expected is About, a separator, then this item.
    const qsizetype copy = items.indexOf(open.copyItem());
    QVERIFY(copy > 0);
    QVERIFY(items.at(copy - 1)->isSeparator());
    QCOMPARE(items.at(copy - 2), open.menu()->item(CommandId::About));
    QCOMPARE(open.copyItem()->text(), QStringLiteral("Copy &Results"));
    QCOMPARE(open.copyItem()->shortcut(), QKeySequence(QKeySequence::Copy));
    // Some platforms hide shortcuts in context menus, so the item has to ask for its own to be
    // shown.
    QVERIFY(open.copyItem()->isShortcutVisibleInContextMenu());
}

void tst_ResultsInDialog::copyResultsIsDisabledWithoutTotals()
{
    OpenDialog open(0);
    QVERIFY(!open.copyItem()->isEnabled());

    open.rollBonusOnly(QStringLiteral("3"), QStringLiteral("0"));
    QVERIFY(open.copyItem()->isEnabled());

    // A failing bonus stops the exchange before the roll count, which keeps a stored 0:
    // the press still rolls, and rolls nothing.
    open.dialog.m_rollCount = 0;
    // Comparing the whole list below allows exactly one message for the press, not just the right
    // one among others.
    MessageBoxWatcher watcher;
    open.setText(ControlId::Bonus, QString());
    open.button(ControlId::Roll)->click();
    QCOMPARE(watcher.texts(), QStringList{QStringLiteral("Please enter an integer.")});
    // The three totals of the earlier press must be gone: an empty result replaces them, and the
    // menu item follows it back to disabled.
    QVERIFY(open.grid()->results().empty());
    QVERIFY(!open.copyItem()->isEnabled());
}

void tst_ResultsInDialog::copyResultsFromTheWindowMenu()
{
    OpenDialog open(0);
    open.rollBonusOnly(QStringLiteral("10"), QStringLiteral("-3"));
    // Text left on the clipboard by an earlier test could otherwise make this one pass.
    QApplication::clipboard()->clear();

    // Triggers the action without opening the menu. Tabs stand between totals only, so a short
    // last row has none at its end, and every row ends in a line break, the last one too.
    open.copyItem()->trigger();

    // Four columns in range mode: two full rows, then two totals.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("-3\t-3\t-3\t-3\n-3\t-3\t-3\t-3\n-3\t-3\n"));
}

void tst_ResultsInDialog::copyKeyOnTheFocusedGrid()
{
    OpenDialog open(0);
    QVERIFY(open.ready());
    open.rollBonusOnly(QStringLiteral("2"), QStringLiteral("8"));
    QApplication::clipboard()->clear();
    // The focus has to be on the grid before the key is sent, as this test is about the key as the
    // grid receives it.
    open.grid()->setFocus(Qt::TabFocusReason);

    QTest::keyClick(open.grid(), Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("8\t8\n"));
}

void tst_ResultsInDialog::summaryOfAFreeRangeWithANegativeBonus()
{
    OpenDialog open(0);
    open.rollBonusOnly(QStringLiteral("10"), QStringLiteral("-3"));

    // Ten totals of -3 give the sum -30 and the mean -30 / 10, written with two decimals. The
    // negative values show that the sign survives in each part of the sentence.
    const QString sentence =
        QStringLiteral("10 totals, sum -30, mean -3.00, lowest -3, highest -3");
    QCOMPARE(open.grid()->summary(), sentence);
    QCOMPARE(open.grid()->toolTip(), sentence);
}

void tst_ResultsInDialog::summaryOfDice()
{
    OpenDialog open(5);
    open.setText(ControlId::DiceCount, QStringLiteral("3"));
    open.setText(ControlId::Bonus, QStringLiteral("2"));
    open.setText(ControlId::RollCount, QStringLiteral("25"));
    open.button(ControlId::Roll)->click();

    // Three six-sided dice and 2: every total lies between 5 and 20.
    const QRegularExpression sentence(QStringLiteral(
        "^25 totals, sum (\\d+), mean (\\d+)\\.(\\d\\d), lowest (\\d+), highest (\\d+)$"));
    const QRegularExpressionMatch match = sentence.match(open.grid()->summary());
    // Has to come before the captures are read: without a match they are empty and would convert
    // to 0.
    QVERIFY2(match.hasMatch(), qPrintable(open.grid()->summary()));
    const std::vector<int32_t>& totals = open.grid()->results();
    const auto [lowest, highest] = std::minmax_element(totals.begin(), totals.end());
    // The summary's figures are checked against the totals themselves, since the dice are random
    // here. The mean is checked for its form alone, two digits after the point.
    QCOMPARE(match.captured(4).toInt(), *lowest);
    QCOMPARE(match.captured(5).toInt(), *highest);
    QVERIFY(*lowest >= 5 && *highest <= 20);
    // At most 25 times 20, or 500, so an int holds the sum easily.
    QCOMPARE(match.captured(1).toInt(), std::accumulate(totals.begin(), totals.end(), 0));
}

void tst_ResultsInDialog::rightClickOnTheGridOpensNoWindowMenu()
{
    OpenDialog open;
    QVERIFY(open.ready());
    QWindow* window = open.dialog.windowHandle();

    // As the platform delivers a click: through the window, which makes Qt's context menu event.
    const QPoint onGrid = open.grid()->geometry().center();
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, onGrid);
    QVERIFY(!open.menu()->isVisible());

    // Three pixels in from the lower right corner. The check that follows makes sure no control
    // lies there, or the click would test that control instead of the dialog's background.
    const QPoint background(open.dialog.width() - 3, open.dialog.height() - 3);
    QVERIFY(open.dialog.childAt(background) == nullptr);
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, background);
    QTRY_VERIFY(open.menu()->isVisible());
    // Opened with the mouse, the menu selects nothing, unlike when it is opened from the keyboard.
    QCOMPARE(open.menu()->activeAction(), nullptr);
    // An open popup would take the input meant for whatever comes next.
    open.menu()->hide();
}

void tst_ResultsInDialog::windowMenuKeys_data()
{
    QTest::addColumn<bool>("gridFocused");
    QTest::addColumn<int>("key");
    // Key and modifiers travel as plain integers and are turned back into Qt's types where the key
    // is sent.
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Shift+F10 on Roll") << false << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Shift+F10 on the grid") << true << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Alt+Space on the grid") << true << int(Qt::Key_Space) << int(Qt::AltModifier);
    QTest::newRow("Menu key on Roll") << false << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

void tst_ResultsInDialog::windowMenuKeys()
{
    QFETCH(bool, gridFocused);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    OpenDialog open;
    QVERIFY(open.ready());
    // The cast gives both branches a common type: the grid and the button are unrelated classes
    // that meet only in QWidget.
    QWidget* focus =
        gridFocused ? static_cast<QWidget*>(open.grid()) : open.button(ControlId::Roll);
    focus->setFocus(Qt::TabFocusReason);
    // Focus may arrive only after events have been handled, and a key sent too early would not
    // test the widget named in the row.
    QTRY_VERIFY(focus->hasFocus());

    if (key == Qt::Key_Menu) {
        // What the window system makes of the Menu key.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, focus->rect().center(),
                                  focus->mapToGlobal(focus->rect().center()));
        QApplication::sendEvent(focus, &menuKey);
    } else {
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }

    QTRY_VERIFY(open.menu()->isVisible());
    // Opened from the keyboard, the menu has its first item selected, which a screen reader
    // speaks with the menu.
    QVERIFY(open.menu()->activeAction() != nullptr);
    QCOMPARE(open.menu()->activeAction(), open.menu()->actions().first());
    open.menu()->hide();
}

void tst_ResultsInDialog::controlQIsLikeTheCloseBox()
{
    OpenDialog open;
    QVERIFY(open.ready());
    // The move and the new bonus are two changes that closing with Ok could keep. Leaving with
    // Ctrl+Q has to drop both.
    open.dialog.move(321, 234);
    open.setText(ControlId::Bonus, QStringLiteral("7"));

    // Sent to a button and not to the dialog, so the shortcut has to work while a control has the
    // focus.
    QTest::keyClick(open.button(ControlId::Roll), Qt::Key_Q, Qt::ControlModifier);

    QTRY_VERIFY(!open.dialog.isVisible());
    QCOMPARE(open.dialog.result(), int(CDialog::IDCANCEL));
    // Still the stored value and not the 7 in the field, so no exchange took place. The position
    // likewise stays at 100, 100 although the window was moved.
    QCOMPARE(open.dialog.m_bonus, 0);
    QCOMPARE(QPoint(open.x, open.y), QPoint(100, 100));
}

void tst_ResultsInDialog::tabReachesTheGridInTemplateOrder_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<int>("before");

    // Minimum and Maximum take the focus only in range mode.
    QTest::newRow("after Maximum in range mode") << 0 << int(ControlId::Maximum);
    QTest::newRow("after Roll Bonus with dice") << 9 << int(ControlId::Bonus);
}

void tst_ResultsInDialog::tabReachesTheGridInTemplateOrder()
{
    QFETCH(int, dieType);
    QFETCH(int, before);

    // The die type decides which control comes just before the grid, as disabled fields are passed
    // over.
    OpenDialog open(dieType);
    QVERIFY(open.ready());
    QWidget* previous = open.dialog.GetDlgItem(before);
    previous->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(previous->hasFocus());

    QTest::keyClick(previous, Qt::Key_Tab);
    QTRY_VERIFY(open.grid()->hasFocus());
    // The grid is the template's last tab stop: the order starts again at Roll.
    QTest::keyClick(open.grid(), Qt::Key_Tab);
    QTRY_VERIFY(open.button(ControlId::Roll)->hasFocus());
    // The step back from Roll must lead to the grid again, so the order is closed in both
    // directions.
    QTest::keyClick(open.button(ControlId::Roll), Qt::Key_Backtab);
    QTRY_VERIFY(open.grid()->hasFocus());
}

QTEST_MAIN(tst_ResultsInDialog)
#include "tst_ResultsInDialog.moc"
