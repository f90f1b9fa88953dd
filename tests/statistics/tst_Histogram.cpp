// SPDX-License-Identifier: MIT

#include "Histogram.h"
#include "RolledPress.h"
#include "TotalDistribution.h"

#include <QTest>
#include <algorithm>

// Checks how totals are sorted into bins and compared with the exact odds of the same dice or
// range. Most tests hand a list of totals and a TotalDistribution to Histogram::of() and look at
// the bins that come back: their width, where they start and end, and their counts. One test takes
// its totals from a press rolled from a fixed generator state. This declaration lets a vector of
// totals travel in a QVariant, which the data tables need for their "totals" column.
Q_DECLARE_METATYPE(std::vector<int32_t>)

class tst_Histogram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds a table by the name of its test plus "_data", and runs the test once per row;
    // rename both together.
    void binsCoverTheTotalsAndTheLikelyRange_data();
    void binsCoverTheTotalsAndTheLikelyRange();
    void rangeBinsStartAtMinimum_data();
    void rangeBinsStartAtMinimum();
    void everyTotalIsCountedInItsBin();
    void expectedCountsAreTheExactOdds_data();
    void expectedCountsAreTheExactOdds();
    void noTotalsGiveNoBins();
};

void tst_Histogram::binsCoverTheTotalsAndTheLikelyRange_data()
{
    // Values are streamed into a row in the order of these columns, and QFETCH and QTEST look them
    // up by name and type.
    QTest::addColumn<std::vector<int32_t>>("totals");
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("dice");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("binCount");

    // 12.5 +- 3.5 sd reaches past both ends, so every total of 3d6 gets a bin.
    QTest::newRow("3d6: one bin per total")
        << std::vector<int32_t>{10, 11} << 6 << 3 << 0 << 1 << 3 << 18 << 16;
    // 1 - 10 is -9 and 6 - 10 is -4, so six bins of one cover the press, with no trouble at the
    // sign.
    QTest::newRow("1d6-10: negative totals")
        << std::vector<int32_t>{-9, -4} << 6 << 1 << -10 << 1 << -9 << -4 << 6;
    // 100 bins of one would be too many, 50 of two too; 20 of five start at the lowest total.
    QTest::newRow("1d100: bins of 5 from 1")
        << std::vector<int32_t>{1, 100} << 100 << 1 << 0 << 5 << 1 << 100 << 20;
    // The likely range of 1000d6 is 3311 to 3689, far above 1000: bins start at a round number.
    QTest::newRow("1000d6: bins of 10 from a multiple of 10")
        << std::vector<int32_t>{3500} << 6 << 1000 << 0 << 10 << 3310 << 3699 << 39;
    // The likely range is 290 to 410; the stray 100 widens the bins to 10.
    QTest::newRow("100d6: a stray total widens the bins")
        << std::vector<int32_t>{350, 100} << 6 << 100 << 0 << 10 << 100 << 419 << 32;
}

void tst_Histogram::binsCoverTheTotalsAndTheLikelyRange()
{
    QFETCH(std::vector<int32_t>, totals);
    QFETCH(int, sides);
    QFETCH(int, dice);
    QFETCH(int, bonus);
    const Histogram histogram =
        Histogram::of(totals, TotalDistribution::ofDice(uint32_t(sides), dice, bonus));
    const std::vector<Histogram::Bin>& bins = histogram.bins();
    // A failed check returns from the test, so front() and back() below are not reached without
    // bins.
    QVERIFY(!bins.empty());
    QTEST(int(histogram.binWidth()), "width");
    QTEST(int(bins.front().first), "first");
    QTEST(int(bins.back().last), "last");
    QTEST(int(bins.size()), "binCount");
    QVERIFY(int(bins.size()) <= Histogram::MostBins);
    // Both ends belong to a bin, hence the + 1: 3310 to 3319 is ten wide and the next has to start
    // at 3320. Together the checks rule out gaps and overlaps.
    for (std::size_t index = 0; index < bins.size(); ++index) {
        QCOMPARE(bins[index].last - bins[index].first + 1, histogram.binWidth());
        if (index > 0) {
            QCOMPARE(bins[index].first, bins[index - 1].last + 1);
        }
    }
}

void tst_Histogram::rangeBinsStartAtMinimum_data()
{
    QTest::addColumn<std::vector<int32_t>>("totals");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("binCount");

    QTest::newRow("1..1000: 20 bins of 50 from 1")
        << std::vector<int32_t>{500} << 1 << 1000 << 0 << 50 << 20;
    QTest::newRow("7..31: one bin per number from 7")
        << std::vector<int32_t>{7, 31} << 7 << 31 << 0 << 1 << 25;
    // 13 to 310 are 298 numbers, which take 30 bins of ten; the last one ends at 312.
    QTest::newRow("3..300 plus 10: bins of 10 from 13")
        << std::vector<int32_t>{13, 310} << 3 << 300 << 10 << 10 << 30;
}

// A range press can only give Minimum to Maximum (plus the bonus); a bin that starts below
// that would count totals that never come up.
void tst_Histogram::rangeBinsStartAtMinimum()
{
    QFETCH(std::vector<int32_t>, totals);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, bonus);
    const Histogram histogram = Histogram::of(
        totals, TotalDistribution::ofRange(uint32_t(minimum), uint32_t(maximum), bonus));
    const std::vector<Histogram::Bin>& bins = histogram.bins();
    QVERIFY(!bins.empty());
    QCOMPARE(int(bins.front().first), minimum + bonus);
    QTEST(int(histogram.binWidth()), "width");
    QTEST(int(bins.size()), "binCount");
    // The last bin may reach past the highest total, since it keeps the full width.
    QVERIFY(bins.back().last >= maximum + bonus);
}

void tst_Histogram::everyTotalIsCountedInItsBin()
{
    // The fixed state makes the press roll the same totals on each run.
    const PressRecord press =
        rolledPress(RollRequest::dice(DieType::SixSided, 30, 4, 1000), 0x2468ACE0);
    const Histogram histogram =
        Histogram::of(press.totals, TotalDistribution::ofPress(press.request));
    int counted = 0;
    for (const Histogram::Bin& bin : histogram.bins()) {
        // Counts again from the totals themselves, with both ends included, rather than relying on
        // the histogram's own sums.
        const auto inBin = std::count_if(press.totals.begin(), press.totals.end(), [&](int32_t t) {
            return t >= bin.first && t <= bin.last;
        });
        QCOMPARE(bin.count, int(inBin));
        counted += bin.count;
    }
    // A total outside the bins would make this less than 1000, and one in two bins would make it
    // more.
    QCOMPARE(counted, 1000);
    QCOMPARE(histogram.totalCount(), 1000);
}

void tst_Histogram::expectedCountsAreTheExactOdds_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<double>("expected");
    // 216 totals of 3d6: each of the 216 outcomes of the dice once.
    QTest::newRow("3: one way") << 3 << 1.0;
    // 1, 1 and 2 in three orders.
    QTest::newRow("4: three ways") << 4 << 3.0;
    QTest::newRow("10: 27 ways") << 10 << 27.0;
    QTest::newRow("18: one way") << 18 << 1.0;
}

void tst_Histogram::expectedCountsAreTheExactOdds()
{
    QFETCH(int, total);
    QFETCH(double, expected);
    // As many totals as 3d6 has outcomes, so the expected count equals the number of ways. That
    // they are all 10 must move the counts but not the odds.
    const std::vector<int32_t> totals(216, 10);
    const Histogram histogram = Histogram::of(totals, TotalDistribution::ofDice(6, 3, 0));
    // Looking for the first number of a bin is enough here, as 3d6 gets one bin per total.
    const auto bin = std::find_if(histogram.bins().begin(), histogram.bins().end(),
                                  [&](const Histogram::Bin& b) { return b.first == total; });
    QVERIFY(bin != histogram.bins().end());
    QVERIFY(qAbs(bin->expected - expected) < 1e-9);
    QCOMPARE(bin->count, total == 10 ? 216 : 0);
    // 10 and 11 are the likeliest totals, with 27 ways each.
    QVERIFY(qAbs(histogram.highestExpected() - 27.0) < 1e-9);
    QCOMPARE(histogram.highestCount(), 216);
}

void tst_Histogram::noTotalsGiveNoBins()
{
    // The dice alone would give a range from 3 to 18, but without totals there is nothing to show
    // and the list stays empty.
    const Histogram histogram =
        Histogram::of(std::vector<int32_t>(), TotalDistribution::ofDice(6, 3, 0));
    QVERIFY(histogram.bins().empty());
    QCOMPARE(histogram.totalCount(), 0);
}

// Provides a main() without an application object, as nothing here needs an event loop. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_Histogram)
#include "tst_Histogram.moc"
