// SPDX-License-Identifier: MIT

#include "DialogPress.h"
#include "PressRecord.h"

#include <QTest>

// Checks how asRolled reduces a request to the dice and rolls that really take place. Each row
// gives the two requested counts and the expression and roll count expected after it.
class tst_PressRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asRolledNamesTheDiceRolled_data();
    void asRolledNamesTheDiceRolled();
};

void tst_PressRecord::asRolledNamesTheDiceRolled_data()
{
    QTest::addColumn<uint>("diceCount");
    QTest::addColumn<uint>("rollCount");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<uint>("rolls");
    QTest::newRow("within every limit") << 3u << 100u << "3d6" << 100u;
    QTest::newRow("dice up to 16 bits in full") << 32767u << 10u << "32767d6" << 10u;
    // 65541 is 65536 + 5, so 5 dice remain.
    QTest::newRow("the low 16 bits count") << 65541u << 10u << "5d6" << 10u;
    // The low 16 bits are 0xFFFF, which is -1 as a signed number; the expression is then empty.
    QTest::newRow("a negative count rolls no dice") << 0xFFFFFFFFu << 10u << "" << 10u;
    QTest::newRow("rolls below the cap") << 3u << 50000u << "3d6" << 50000u;
    QTest::newRow("rolls beyond the cap") << 3u << 0xFFFFFFFFu << "3d6" << 1000000u;
}

void tst_PressRecord::asRolledNamesTheDiceRolled()
{
    QFETCH(uint, diceCount);
    QFETCH(uint, rollCount);
    RollRequest request;
    request.dieType = DieType::SixSided;
    request.diceCount = diceCount;
    request.rollCount = rollCount;
    const RollRequest rolled = PressRecord::asRolled(request);
    QTEST(QString::fromStdString(DialogPress(rolled).text()), "expression");
    QTEST(uint(rolled.rollCount), "rolls");
    // Both requests must stand for the same number of dice per total, so asRolled may rewrite the
    // count but not change its meaning.
    QCOMPARE(dicePerTotal(rolled.diceCount), dicePerTotal(request.diceCount));
}

QTEST_APPLESS_MAIN(tst_PressRecord)
#include "tst_PressRecord.moc"
