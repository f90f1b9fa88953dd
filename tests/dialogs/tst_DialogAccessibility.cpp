// SPDX-License-Identifier: MIT

#include "CDiceDlg.h"
#include "CResultsWnd.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "ResourceIds.h"
#include "SystemMenu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>
#include <QToolTip>

namespace {

// Gives an empty string when no accessible interface exists for the object, so a missing interface
// shows up as a failed name comparison and not as a crash on a null pointer.
QString accessibleName(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(QAccessible::Name) : QString();
}

// Gives NoRole when there is no interface. No data row expects NoRole, so that case fails the role
// comparison.
QAccessible::Role accessibleRole(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->role() : QAccessible::NoRole;
}

} // namespace

// What a screen reader finds in the main dialog.
class tst_DialogAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlsCarryTheirNames_data();
    void controlsCarryTheirNames();
    void windowMenuItemsCarryTheirTexts();
    void openWindowMenuIsInTheWindowsTree();
    void upDownsAreSpinButtons_data();
    void upDownsAreSpinButtons();
    void settingAnUpDownsValueStepsIt();
    void dieTypesBelongToTheirGroup_data();
    void dieTypesBelongToTheirGroup();
    void refusedKeysSayWhy_data();
    void refusedKeysSayWhy();

private:
    int32_t m_x = 100;
    int32_t m_y = 100;
    // One dialog serves every test, so a test that changes it puts it back: the menu is hidden
    // again, the roll count is reset, the die type is clicked back and the tip is hidden.
    CDiceDlg* m_dialog = nullptr;
};

// Qt Test runs this once, before the other slots, and runs none of them if it fails, so they can
// use m_dialog without checking it.
void tst_DialogAccessibility::initTestCase()
{
    m_dialog = new CDiceDlg(m_x, m_y);
    // With this attribute Qt deletes the dialog once it closes. It therefore has to come from new,
    // and a test that closed it would leave m_dialog dangling for the tests after it.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->initialize();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

// Fields are named by their labels, buttons by their own texts.
void tst_DialogAccessibility::controlsCarryTheirNames_data()
{
    // Qt Test checks each streamed value against its column's type, hence the int casts on ids and
    // roles in the rows. QFETCH must name the same types.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");

    QTest::newRow("rolls field") << int(ControlId::RollCount) << QStringLiteral("Number of Rolls")
                                 << int(QAccessible::EditableText);
    QTest::newRow("dice field") << int(ControlId::DiceCount) << QStringLiteral("Number of Dice")
                                << int(QAccessible::EditableText);
    QTest::newRow("bonus field") << int(ControlId::Bonus) << QStringLiteral("Roll Bonus")
                                 << int(QAccessible::EditableText);
    QTest::newRow("minimum field")
        << int(ControlId::Minimum) << QStringLiteral("Minimum") << int(QAccessible::EditableText);
    QTest::newRow("maximum field")
        << int(ControlId::Maximum) << QStringLiteral("Maximum") << int(QAccessible::EditableText);
    QTest::newRow("results grid") << int(ControlId::Results) << QStringLiteral("Roll Results")
                                  << int(QAccessible::Table);
    QTest::newRow("roll button") << int(ControlId::Roll) << QStringLiteral("Roll")
                                 << int(QAccessible::Button);
    QTest::newRow("close button") << int(ControlId::Ok) << QStringLiteral("Close")
                                  << int(QAccessible::Button);
    QTest::newRow("none radio button")
        << int(ControlId::DieNone) << QStringLiteral("None") << int(QAccessible::RadioButton);
    QTest::newRow("percentile radio button")
        << int(ControlId::DiePercentile) << QStringLiteral("Percentile")
        << int(QAccessible::RadioButton);
}

void tst_DialogAccessibility::controlsCarryTheirNames()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, role);

    QWidget* control = m_dialog->GetDlgItem(id);
    // Checked first, so that a wrong id is reported as a missing control and not as a wrong name
    // or role.
    QVERIFY(control);
    QCOMPARE(accessibleName(control), name);
    QCOMPARE(int(accessibleRole(control)), role);
}

// Reads the items without popping the menu up, so their names have to be available while it is
// closed. Only presence is checked here; openWindowMenuIsInTheWindowsTree checks the order.
void tst_DialogAccessibility::windowMenuItemsCarryTheirTexts()
{
    SystemMenu* menu = m_dialog->GetSystemMenu();
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(interface);
    QStringList names;
    for (int i = 0; i < interface->childCount(); ++i) {
        names << interface->child(i)->text(QAccessible::Name);
    }
    // On failure the message lists the names that were found, separated by commas.
    QVERIFY2(names.contains(QStringLiteral("Options")), qPrintable(names.join(u',')));
    QVERIFY(names.contains(QStringLiteral("About Torvane...")));
}

void tst_DialogAccessibility::openWindowMenuIsInTheWindowsTree()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_dialog);
    SystemMenu* menu = m_dialog->GetSystemMenu();
    QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(menu);
    // Taken while the menu is closed, this count is the baseline for the rest of the test. If the
    // window has 20 children now, the open menu must be child 20 of 21, and the count must fall
    // back to 20 after hiding.
    const int closedChildren = window->childCount();
    QCOMPARE(window->indexOfChild(menuInterface), -1);

    // popup() returns at once, where exec() would block until the menu closed, so the checks below
    // run while it is open.
    menu->popup(m_dialog->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(menu->isVisible());

    QCOMPARE(window->childCount(), closedChildren + 1);
    // child() and indexOfChild() must agree on the last position, as a reader walks the tree both
    // downwards and back up. Pointers can be compared because Qt caches one interface per object.
    QCOMPARE(window->child(closedChildren), menuInterface);
    QCOMPARE(window->indexOfChild(menuInterface), closedChildren);
    QCOMPARE(menuInterface->role(), QAccessible::PopupMenu);
    QStringList names;
    QAccessibleInterface* copy = nullptr;
    for (int i = 0; i < menuInterface->childCount(); ++i) {
        QAccessibleInterface* item = menuInterface->child(i);
        // Separators are left out so that the names line up with the expected list, which holds
        // items only.
        if (item->role() == QAccessible::Separator) {
            continue;
        }
        names << item->text(QAccessible::Name);
        if (item->text(QAccessible::Name) == QLatin1String("Copy Results")) {
            copy = item;
        }
    }
    // The original items, then the added section; later additions may follow Copy Results.
    const QStringList expected{QStringLiteral("Move"),
                               QStringLiteral("Minimize"),
                               QStringLiteral("Close"),
                               QStringLiteral("Options"),
                               QStringLiteral("About Torvane..."),
                               QStringLiteral("Copy Results")};
    // Only the first six names are compared, in order. A seventh item passes, but one inserted
    // before Copy Results fails.
    QCOMPARE(names.mid(0, expected.size()), expected);
    QVERIFY(copy != nullptr);
    // The expected text comes from the platform's standard copy key, for example "Ctrl+C" on
    // Windows and Linux, so no shortcut is fixed here.
    QCOMPARE(copy->text(QAccessible::Accelerator), QKeySequence(QKeySequence::Copy).toString());
    // Compared with the results window's present state, so the check holds whether or not there
    // are totals.
    QCOMPARE(copy->state().disabled, !m_dialog->results()->hasTotals());

    menu->hide();
    QTRY_COMPARE(window->childCount(), closedChildren);
}

void tst_DialogAccessibility::upDownsAreSpinButtons_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    // Each row pairs an up-down with the field it steps and gives its inclusive range. Only the
    // bonus goes below zero. The upper bound for rolls, 10000, is also relied on in
    // settingAnUpDownsValueStepsIt.
    QTest::newRow("rolls") << int(ControlId::RollCountUpDown) << int(ControlId::RollCount)
                           << QStringLiteral("Number of Rolls") << 1 << 10000;
    QTest::newRow("dice") << int(ControlId::DiceCountUpDown) << int(ControlId::DiceCount)
                          << QStringLiteral("Number of Dice") << 1 << 1000;
    QTest::newRow("bonus") << int(ControlId::BonusUpDown) << int(ControlId::Bonus)
                           << QStringLiteral("Roll Bonus") << -1000 << 1000;
}

void tst_DialogAccessibility::upDownsAreSpinButtons()
{
    QFETCH(int, id);
    QFETCH(int, fieldId);
    QFETCH(QString, name);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    QAccessibleInterface* upDown = QAccessible::queryAccessibleInterface(m_dialog->GetDlgItem(id));
    QCOMPARE(upDown->role(), QAccessible::SpinBox);
    QCOMPARE(upDown->text(QAccessible::Name), name);
    QAccessibleValueInterface* value = upDown->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->minimumValue().toInt(), lowest);
    QCOMPARE(value->maximumValue().toInt(), highest);
    QCOMPARE(value->minimumStepSize().toInt(), 1);

    // The value is the number in the field it steps, as a reader hears it.
    auto* field = m_dialog->GetDlgItem<EditCtrl>(fieldId);
    QVERIFY(field != nullptr);
    // The field must show plain digits: a value of 1000 has to read "1000", with no group
    // separator.
    QCOMPARE(QString::number(value->currentValue().toInt()), field->text());
    QCOMPARE(upDown->text(QAccessible::Value), field->text());
    const auto controlled = upDown->relations(QAccessible::Controlled);
    QCOMPARE(controlled.size(), 1);
    // Each relation is a pair of interface and relation flags, so the first first() takes the only
    // entry and the second first picks its interface.
    QCOMPARE(controlled.first().first->object(), field);
}

void tst_DialogAccessibility::settingAnUpDownsValueStepsIt()
{
    QAccessibleInterface* upDown =
        QAccessible::queryAccessibleInterface(m_dialog->GetDlgItem(ControlId::RollCountUpDown));
    QAccessibleValueInterface* value = upDown->valueInterface();
    QWidget* field = m_dialog->GetDlgItem(ControlId::RollCount);
    // Kept to restore the field at the end. It must be at most 9996, or adding 4 would stop at the
    // bound and the comparison would fail.
    const int before = value->currentValue().toInt();

    value->setCurrentValue(before + 4);
    QCOMPARE(value->currentValue().toInt(), before + 4);
    QCOMPARE(qobject_cast<EditCtrl*>(field)->text(), QString::number(before + 4));

    // Beyond the range it stops at the bound, as the arrows do.
    value->setCurrentValue(20000);
    QCOMPARE(value->currentValue().toInt(), 10000);
    value->setCurrentValue(before);
}

void tst_DialogAccessibility::dieTypesBelongToTheirGroup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");

    QTest::newRow("None") << int(ControlId::DieNone) << QStringLiteral("None");
    // Button ids run on from DieNone in button order, so the offset is a position and not a number
    // of sides: 5 gives the 6-sided die, 6 the 8-sided one.
    QTest::newRow("2-sided") << int(ControlId::DieNone + 1) << QStringLiteral("2-sided");
    QTest::newRow("6-sided") << int(ControlId::DieNone + 5) << QStringLiteral("6-sided");
    QTest::newRow("8-sided, second column")
        << int(ControlId::DieNone + 6) << QStringLiteral("8-sided");
    QTest::newRow("Percentile") << int(ControlId::DiePercentile) << QStringLiteral("Percentile");
}

void tst_DialogAccessibility::dieTypesBelongToTheirGroup()
{
    QFETCH(int, id);
    QFETCH(QString, name);

    auto* button = m_dialog->GetDlgItem<QAbstractButton>(id);
    QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(button);
    QVERIFY(radio != nullptr);
    QCOMPARE(radio->role(), QAccessible::RadioButton);
    QCOMPARE(radio->text(QAccessible::Name), name);
    QVERIFY(radio->state().checkable);
    // Compared with the button itself, so the row does not depend on which die is selected when it
    // starts.
    QCOMPARE(bool(radio->state().checked), button->isChecked());
    const auto labels = radio->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Die Type"));

    // Choosing through the interface is choosing with the mouse.
    QAccessibleActionInterface* actions = radio->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // This button is clicked at the end of each row to undo the choice. No row tests it, so each
    // row's action has to move the selection to another button.
    auto* checkedBefore =
        m_dialog->GetDlgItem<QAbstractButton>(ControlId::DieNone + DieType::TwentySided);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(button->isChecked());
    QVERIFY(radio->state().checked);
    checkedBefore->click();
}

void tst_DialogAccessibility::refusedKeysSayWhy_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tip");
    // Shared by the two counts, whose ranges start at 1. The bonus can be negative, so its tip
    // also says how to get there.
    const QString plain = QStringLiteral("Only digits can be typed here.");
    QTest::newRow("Number of Rolls") << int(ControlId::RollCount) << plain;
    QTest::newRow("Number of Dice") << int(ControlId::DiceCount) << plain;
    QTest::newRow("Roll Bonus: how to go below zero")
        << int(ControlId::Bonus)
        << QStringLiteral("Only digits can be typed here. Use the down arrow or Down for a "
                          "negative bonus.");
}

// A "-" typed for a penalty is refused, the field keeps its text, and a tip over it says why.
void tst_DialogAccessibility::refusedKeysSayWhy()
{
    QFETCH(int, id);
    QFETCH(QString, tip);
    auto* field = qobject_cast<EditCtrl*>(m_dialog->GetDlgItem(id));
    QVERIFY(field);
    const QString before = field->text();
    // The key press and release go straight to the field, so the test does not first have to give
    // it the keyboard focus.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Minus, QStringLiteral("-"), Qt::NoModifier);
    QCOMPARE(field->text(), before);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    // The first two rows expect the same text, so a tip left over from one could make the next
    // pass without showing its own.
    QToolTip::hideText();
    // hideText() takes the tip down after a short delay, so this waits for it to go.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_DialogAccessibility)
#include "tst_DialogAccessibility.moc"
