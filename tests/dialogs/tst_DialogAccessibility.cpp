#include "CDiceDlg.h"
#include "ResourceIds.h"
#include "SystemMenu.h"

#include <QAccessible>
#include <QTest>

namespace {

QString accessibleName(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(QAccessible::Name) : QString();
}

QAccessible::Role accessibleRole(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->role() : QAccessible::NoRole;
}

} // namespace

// What a screen reader finds in the main dialog.
class DialogAccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fieldsCarryTheirLabels_data();
    void fieldsCarryTheirLabels();
    void buttonsCarryTheirTexts_data();
    void buttonsCarryTheirTexts();
    void windowMenuItemsCarryTheirTexts();

private:
    int32_t m_x = 100;
    int32_t m_y = 100;
    CDiceDlg* m_dialog = nullptr;
};

void DialogAccessibilityTest::initTestCase()
{
    m_dialog = new CDiceDlg(m_x, m_y);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->initialize();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void DialogAccessibilityTest::fieldsCarryTheirLabels_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");

    QTest::newRow("rolls") << int(ControlId::RollCount) << QStringLiteral("Number of Rolls")
                           << int(QAccessible::EditableText);
    QTest::newRow("dice") << int(ControlId::DiceCount) << QStringLiteral("Number of Dice")
                          << int(QAccessible::EditableText);
    QTest::newRow("bonus") << int(ControlId::Bonus) << QStringLiteral("Roll Bonus")
                           << int(QAccessible::EditableText);
    QTest::newRow("minimum") << int(ControlId::Minimum) << QStringLiteral("Minimum")
                             << int(QAccessible::EditableText);
    QTest::newRow("maximum") << int(ControlId::Maximum) << QStringLiteral("Maximum")
                             << int(QAccessible::EditableText);
    QTest::newRow("results") << int(ControlId::Results) << QStringLiteral("Roll Results")
                             << int(QAccessible::Table);
}

void DialogAccessibilityTest::fieldsCarryTheirLabels()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, role);

    QWidget* field = m_dialog->GetDlgItem(id);
    QCOMPARE(accessibleName(field), name);
    QCOMPARE(int(accessibleRole(field)), role);
}

void DialogAccessibilityTest::buttonsCarryTheirTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");

    QTest::newRow("roll") << int(ControlId::Roll) << QStringLiteral("Roll")
                          << int(QAccessible::Button);
    QTest::newRow("close") << int(ControlId::Ok) << QStringLiteral("Close")
                           << int(QAccessible::Button);
    QTest::newRow("none") << int(ControlId::DieNone) << QStringLiteral("None")
                          << int(QAccessible::RadioButton);
    QTest::newRow("percentile") << int(ControlId::DiePercentile) << QStringLiteral("Percentile")
                                << int(QAccessible::RadioButton);
}

void DialogAccessibilityTest::buttonsCarryTheirTexts()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, role);

    QWidget* button = m_dialog->GetDlgItem(id);
    QCOMPARE(accessibleName(button), name);
    QCOMPARE(int(accessibleRole(button)), role);
}

void DialogAccessibilityTest::windowMenuItemsCarryTheirTexts()
{
    SystemMenu* menu = m_dialog->GetSystemMenu();
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(interface);
    QStringList names;
    for (int i = 0; i < interface->childCount(); ++i) {
        names << interface->child(i)->text(QAccessible::Name);
    }
    QVERIFY2(names.contains(QStringLiteral("Options")), qPrintable(names.join(u',')));
    QVERIFY(names.contains(QStringLiteral("About Torvane...")));
}

QTEST_MAIN(DialogAccessibilityTest)
#include "tst_DialogAccessibility.moc"
