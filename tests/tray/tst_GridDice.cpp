// SPDX-License-Identifier: MIT

#include "CDiceDlg.h"
#include "CDiceRoller.h"
#include "CResultsWnd.h"
#include "CrtRandom.h"
#include "DialogWithFields.h"
#include "PressDice.h"
#include "ResourceIds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHelpEvent>
#include <QLocale>
#include <QTest>
#include <QToolTip>
#include <map>

namespace {

// The dice of a press as the dialog's roller draws them, die by die, from a state.
std::vector<std::vector<uint32_t>> drawnDice(const RollRequest& request, uint32_t state)
{
    // Built before the state is set, so that its construction cannot disturb the state the dice
    // are drawn from.
    CDiceRoller roller;
    CrtRandom::setState(state);
    std::vector<std::vector<uint32_t>> dice(request.rollCount);
    for (auto& total : dice) {
        // A range request has no dice: each total is a single draw between the two bounds.
        if (request.dieType == DieType::None) {
            total.push_back(roller.RandomRange(request.minimum, request.maximum));
            continue;
        }
        // Draws die after die and total after total, as the press does. One draw out of turn would
        // shift the dice that follow.
        for (int die = 0; die < dicePerTotal(request.diceCount); ++die) {
            total.push_back(roller.RandomRange(1, dieSides(request.dieType)));
        }
    }
    return dice;
}

} // namespace

// Lets a RollRequest be a column of the test data and come back through QFETCH. The macro has to
// stand outside a namespace and before its first use.
Q_DECLARE_METATYPE(RollRequest)

// Each cell of the grid tells the dice of its total, drawn again from the press's state.
class tst_GridDice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cellsTellTheirDice_data();
    void cellsTellTheirDice();
    void manyDiceAreCountedByFace();
    void totalsFarIntoALongPress();
    void tooltipOfACellIsItsDice();
};

void tst_GridDice::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    // Built before a test sets a state, so that seeding on first use cannot overwrite one.
    CDiceRoller seedsTheGenerator;
}

void tst_GridDice::cellsTellTheirDice_data()
{
    QTest::addColumn<RollRequest>("request");
    QTest::addColumn<QString>("firstCell");
    QTest::newRow("12 x 3d6+2") << RollRequest::dice(DieType::SixSided, 3, 2, 12)
                                << QStringLiteral("Dice: %1; bonus +2");
    // Twenty dice are still listed one by one; manyDiceAreCountedByFace takes 21, which are told
    // by face.
    QTest::newRow("5 x 20d20, listed")
        << RollRequest::dice(DieType::TwentySided, 20, 0, 5) << QStringLiteral("Dice: %1");
    QTest::newRow("7 x 1..1000-5") << RollRequest::range(1, 1000, -5, 7)
                                   << QStringLiteral("Drawn from 1 to 1000: %1; bonus -5");
}

void tst_GridDice::cellsTellTheirDice()
{
    QFETCH(RollRequest, request);
    QFETCH(QString, firstCell);
    DialogWithFields open;
    constexpr uint32_t State = 0x5EED1234;
    open.roll(request, State);
    const uint32_t after = CrtRandom::state();
    CDiceDlg& dialog = open.dialog;

    // Sets the state back and repeats the draws of the press, so the generator ends where the
    // press left it. The last check of this test relies on that.
    const auto dice = drawnDice(request, State);
    CResultsWnd* grid = dialog.results();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* cells = table->tableInterface();
    for (std::size_t index = 0; index < dice.size(); ++index) {
        // Starts from the bonus, which the dice do not contain: for 3d6+2 the dice 4, 1, 6 give 2
        // + 11 = 13.
        int64_t sum = request.bonus;
        QStringList faces;
        for (const uint32_t die : dice[index]) {
            sum += die;
            faces << QString::number(die);
        }
        // The dice add up to the total the cell shows.
        QCOMPARE(sum, int64_t(grid->results()[index]));
        const QString expected = firstCell.arg(faces.join(QStringLiteral(", ")));
        QCOMPARE(grid->diceTextAt(index), expected);
        const int columns = grid->columnCount();
        // The cells are filled row by row: with 5 columns, index 7 is in row 1, column 2. The text
        // for a screen reader must match the one from diceTextAt.
        QCOMPARE(cells->cellAt(int(index) / columns, int(index) % columns)
                     ->text(QAccessible::Description),
                 expected);
    }
    // One past the last total there is no cell, so there is no text.
    QVERIFY(grid->diceTextAt(dice.size()).isEmpty());
    // Telling the dice leaves the generator where the press did.
    QCOMPARE(CrtRandom::state(), after);
}

void tst_GridDice::manyDiceAreCountedByFace()
{
    const RollRequest request = RollRequest::dice(DieType::SixSided, 21, 0, 3);
    constexpr uint32_t State = 77;
    const PressDice press(request, State);
    const auto dice = drawnDice(request, State);
    // A map keeps the faces in ascending order, which is the order of the expected text, and has
    // no entry for a face that was not drawn.
    std::map<uint32_t, int> counts;
    for (const uint32_t die : dice[2]) {
        ++counts[die];
    }
    QStringList faces;
    for (const auto& [face, count] : counts) {
        faces << QStringLiteral("%1 × %2").arg(count).arg(face);
    }
    // The third total, so PressDice has to get past the 42 dice of the first two before it.
    QCOMPARE(press.textAt(2), QStringLiteral("21 dice: ") + faces.join(QStringLiteral(", ")));
    QCOMPARE(press.diceAt(2), dice[2]);
}

void tst_GridDice::totalsFarIntoALongPress()
{
    // Long enough that the dialog's press walks the generator's cycle.
    const RollRequest request = RollRequest::dice(DieType::SixSided, 12, 3, 200000);
    constexpr uint32_t State = 0xC0DE5EED;
    CrtRandom::setState(State);
    std::vector<int32_t> totals;
    CDiceRoller().RollTotals(request, totals);
    // Gets just the request and the state; the totals rolled above serve only to check the dice it
    // finds.
    const PressDice press(request, State);
    // Asked out of order, each from the nearest start found before.
    for (const std::size_t index :
         {std::size_t(199999), std::size_t(150000), std::size_t(199998), std::size_t(1)}) {
        // The order jumps back from 199999 to 150000 and from 199998 to 1, so a start that lies
        // behind the wanted total must not be used for it.
        const std::vector<uint32_t> dice = press.diceAt(index);
        QCOMPARE(dice.size(), std::size_t(12));
        int64_t sum = request.bonus;
        for (const uint32_t die : dice) {
            sum += die;
        }
        QCOMPARE(sum, int64_t(totals[index]));
    }
}

void tst_GridDice::tooltipOfACellIsItsDice()
{
    DialogWithFields open;
    CDiceDlg& dialog = open.dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Rolled once the window is shown, so that the columns measured below are those of the visible
    // grid.
    open.roll(RollRequest::dice(DieType::EightSided, 2, 0, 30), 0x0DDBA11);
    CResultsWnd* grid = dialog.results();
    const QRect area = grid->gridArea();
    const int columns = grid->columnCount();
    // The second cell of the second row.
    const QPoint inCell(area.left() + grid->columnWidth() * 3 / 2,
                        area.top() + grid->rowHeight() * 3 / 2);
    // Sent by hand instead of resting the mouse over the cell. The event needs the point both
    // within the grid and on the screen.
    QHelpEvent help(QEvent::ToolTip, inCell, grid->mapToGlobal(inCell));
    QApplication::sendEvent(grid, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    // One and a half widths and heights from the corner is the middle of row 1, column 1, which is
    // index columns + 1 when the rows are filled in turn.
    QCOMPARE(QToolTip::text(), grid->diceTextAt(std::size_t(columns + 1)));
    QVERIFY(QToolTip::text().startsWith(QStringLiteral("Dice: ")));
}

QTEST_MAIN(tst_GridDice)
#include "tst_GridDice.moc"
