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
class tst_DialogAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlsCarryTheirNames_data();
    void controlsCarryTheirNames();
    void windowMenuItemsCarryTheirTexts();

private:
    int32_t m_x = 100;
    int32_t m_y = 100;
    CDiceDlg* m_dialog = nullptr;
};

void tst_DialogAccessibility::initTestCase()
{
    m_dialog = new CDiceDlg(m_x, m_y);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->initialize();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

// Fields are named by their labels, buttons by their own texts.
void tst_DialogAccessibility::controlsCarryTheirNames_data()
{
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
    QVERIFY(control);
    QCOMPARE(accessibleName(control), name);
    QCOMPARE(int(accessibleRole(control)), role);
}

void tst_DialogAccessibility::windowMenuItemsCarryTheirTexts()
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

QTEST_MAIN(tst_DialogAccessibility)
#include "tst_DialogAccessibility.moc"
