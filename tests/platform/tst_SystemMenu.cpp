// SPDX-License-Identifier: MIT

#include "SystemCommand.h"
#include "SystemMenu.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// Tells which of the menu's two append methods a Step goes through.
enum class Append
{
    Own,
    Added,
};

// One append call, kept as data so that a test row can list several in the order they are made.
struct Step
{
    Append where;
    int commandId;
    QString text;
};

// The menu's items as "text", "-" for a separator.
QStringList layout(const SystemMenu& menu)
{
    QStringList items;
    for (const QAction* action : menu.actions()) {
        // A separator carries no useful text, so it gets a mark of its own. Item texts keep their
        // ampersands, and the expected lists must contain them too.
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return items;
}

} // namespace

// QTest::addColumn and QFETCH pass values through QVariant, which needs these types declared as
// metatypes.
Q_DECLARE_METATYPE(Append)
Q_DECLARE_METATYPE(std::vector<Step>)

// The window menu: its standard items, the program's own items and the section added after them.
class tst_SystemMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemsKeepTheirSections_data();
    void itemsKeepTheirSections();
    void addedItemShowsItsShortcutWithoutTakingTheKeys();
    void itemsReportTheirCommands();
    void keyboardSelectsTheFirstEnabledItem_data();
    void keyboardSelectsTheFirstEnabledItem();
};

void tst_SystemMenu::itemsKeepTheirSections_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<QStringList>("expected");

    // What a menu constructed with true holds before anything is appended. The rows build their
    // expected lists on it.
    const QStringList standard{QStringLiteral("&Move"), QStringLiteral("Mi&nimize"),
                               QStringLiteral("-"), QStringLiteral("&Close")};
    QTest::newRow("standard items only") << std::vector<Step>{} << standard;
    // Own items follow Close directly, while a single separator stands before the added section
    // however many items it has.
    QTest::newRow("own items, then added ones")
        << std::vector<Step>{{Append::Own, 0x1A, QStringLiteral("&Options")},
                             {Append::Added, 0x20, QStringLiteral("Copy &Results")},
                             {Append::Added, 0x30, QStringLiteral("&Statistics...")}}
        << standard + QStringList{QStringLiteral("&Options"), QStringLiteral("-"),
                                  QStringLiteral("Copy &Results"),
                                  QStringLiteral("&Statistics...")};
    // An own item appended late still goes before the added section.
    QTest::newRow("own item after an added one")
        << std::vector<Step>{{Append::Added, 0x20, QStringLiteral("Copy &Results")},
                             {Append::Own, 0x10, QStringLiteral("&About")}}
        << standard + QStringList{QStringLiteral("&About"), QStringLiteral("-"),
                                  QStringLiteral("Copy &Results")};
}

void tst_SystemMenu::itemsKeepTheirSections()
{
    QFETCH(std::vector<Step>, steps);
    QFETCH(QStringList, expected);

    QWidget window;
    SystemMenu menu(&window, true);
    // Replays the row's calls in order, since the order of the calls is what the last row varies.
    for (const Step& step : steps) {
        if (step.where == Append::Own) {
            menu.appendItem(step.commandId, step.text);
        } else {
            menu.appendAddedItem(step.commandId, step.text);
        }
    }
    QCOMPARE(layout(menu), expected);
}

void tst_SystemMenu::addedItemShowsItsShortcutWithoutTakingTheKeys()
{
    QWidget window;
    SystemMenu menu(&window, false);
    QAction* copy = menu.appendAddedItem(0x20, QStringLiteral("Copy &Results"),
                                         QKeySequence(QKeySequence::Copy));
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    // Some platforms and styles hide shortcuts in context menus, so the action itself has to ask
    // for its shortcut to be shown.
    QVERIFY(copy->isShortcutVisibleInContextMenu());
    // Ctrl+C belongs to the fields and the grid while the menu is closed.
    QCOMPARE(copy->shortcutContext(), Qt::WidgetShortcut);
}

void tst_SystemMenu::itemsReportTheirCommands()
{
    QWidget window;
    SystemMenu menu(&window, false);
    menu.appendItem(0x1A, QStringLiteral("&Options"));
    menu.appendAddedItem(0x20, QStringLiteral("Copy &Results"));
    QSignalSpy commands(&menu, &SystemMenu::command);

    // Triggered in a different order from the menu's, so a command id that came from the position
    // or from the last item appended would show up as a mismatch.
    menu.item(0x20)->trigger();
    menu.item(0x1A)->trigger();
    // A standard item reports through the same signal as the appended ones.
    menu.item(SystemCommand::Close)->trigger();

    QCOMPARE(commands.size(), 3);
    QCOMPARE(commands.at(0).at(0).toInt(), 0x20);
    QCOMPARE(commands.at(1).at(0).toInt(), 0x1A);
    QCOMPARE(commands.at(2).at(0).toInt(), int(SystemCommand::Close));
    // Looking up an id that no item has gives null, so callers with an uncertain id must check
    // before using the result.
    QCOMPARE(menu.item(0x99), nullptr);
}

void tst_SystemMenu::keyboardSelectsTheFirstEnabledItem_data()
{
    QTest::addColumn<bool>("moveEnabled");
    QTest::addColumn<int>("selected");
    QTest::newRow("Move") << true << int(SystemCommand::Move);
    // With Move disabled the selection has to pass over it to the next standard item.
    QTest::newRow("Move disabled: Minimize") << false << int(SystemCommand::Minimize);
}

// A screen reader speaks an opened menu only when one of its items has the focus.
void tst_SystemMenu::keyboardSelectsTheFirstEnabledItem()
{
    QFETCH(bool, moveEnabled);
    QFETCH(int, selected);
    QWidget window;
    window.show();
    // The popup is placed relative to the window, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SystemMenu menu(&window, true);
    // Must precede the popup, because the item to select is chosen when the menu opens.
    menu.item(SystemCommand::Move)->setEnabled(moveEnabled);
    menu.popupFromKeyboard(window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Stops the test here if nothing is selected, before the next line dereferences the action.
    QVERIFY(menu.activeAction() != nullptr);
    // The action's data holds its command id, the same number that the command signal delivers.
    QCOMPARE(menu.activeAction()->data().toInt(), selected);

    // Return then runs the item the reader announced.
    QSignalSpy commands(&menu, &SystemMenu::command);
    QTest::keyClick(&menu, Qt::Key_Return);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.first().first().toInt(), selected);
}

QTEST_MAIN(tst_SystemMenu)
#include "tst_SystemMenu.moc"
