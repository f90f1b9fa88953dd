// SPDX-License-Identifier: MIT

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DieType.h"
#include "Expression.h"
#include "ExpressionRoller.h"
#include "RollRecord.h"
#include "RowName.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tests dice expressions from four sides: classic rolls are matched die by die against
// CDiceRoller, hand-built records are compared with their expected text, modern totals are fitted
// to exact distributions, and rolls with and without records are compared from one seed. Each test
// is driven by a table of rows whose expression text goes through parsed(). A text that does not
// parse is reported as a test failure and replaced by the expression "1", so the caller still gets
// a usable Expression. The fit tests build their exact odds by enumerating faces and combining
// independent parts, with totals keyed in hundredths. The classic comparison also depends on the
// global CrtRandom state, which has to be set before the dialog's roller draws.
Expression parsed(const std::string& text)
{
    auto result = Expression::parse(text);
    if (const auto* error = std::get_if<ExpressionError>(&result)) {
        ADD_FAILURE() << text << ": " << error->text();
        return std::get<Expression>(Expression::parse("1"));
    }
    return std::get<Expression>(result);
}

// One expression together with the calls to RandomRange that should reproduce its dice.
struct DrawRow
{
    const char* name;
    const char* expression;
    // The range of each result's draw, in the order the record lists them; fudge faces are
    // draws of 1..3 less 2.
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    // Added to every draw of the row, so a row cannot mix fudge dice with ordinary ones. With -2
    // the draws 1, 2, 3 become -1, 0, 1.
    int64_t faceOffset;
};

class ClassicDrawsTest : public testing::TestWithParam<DrawRow>
{};

// Every other expression draws its dice one by one as the dialog's RandomRange would, in order,
// with the same choice of attempts for ranges whose own attempts cannot land.
TEST_P(ClassicDrawsTest, DrawsEachDieAsTheDialogsRange)
{
    const DrawRow& row = GetParam();
    const Expression expression = parsed(row.expression);
    // The roller has to keep a state of its own. It rolls before the dialog draws in each pass, so
    // if it moved the global CrtRandom state the dialog would start from the wrong place.
    ExpressionRoller roller = ExpressionRoller::classic(expression, 4242);
    CDiceRoller dialog;
    // Set once, before the loop: the 50 rolls follow on from each other, so one draw too many in
    // any roll shifts all that come after it.
    CrtRandom::setState(4242);
    for (int roll = 0; roll < 50; ++roll) {
        const RollRecord record = roller.roll();
        std::vector<int64_t> rolled;
        // Flattens the terms into one list in record order, which is the order of row.ranges. The
        // faces are whole numbers, so the numerator is the face itself.
        for (const TermRecord& term : record.terms) {
            for (const RolledDie& die : term.results) {
                rolled.push_back(die.value.numerator());
            }
        }
        std::vector<int64_t> drawn;
        // Dropped dice are drawn too: 4d6dl1 lists four ranges although its total counts three
        // dice.
        for (const auto& [lo, hi] : row.ranges) {
            drawn.push_back(int64_t(dialog.RandomRange(lo, hi)) + row.faceOffset);
        }
        // Stops at the first difference, since the rolls after it would start from different
        // states.
        ASSERT_EQ(rolled, drawn) << "roll " << roll;
        // Equal faces do not prove equal use of the generator; comparing the states also catches a
        // surplus call after the last die.
        EXPECT_EQ(roller.classicState(), CrtRandom::state());
    }
}

// The last row places a range of just two values, starting at 2^26, after an ordinary d6, so the
// d6 must leave the state where the dialog would.
INSTANTIATE_TEST_SUITE_P(
    Dice, ClassicDrawsTest,
    testing::Values(DrawRow{"KeepDrop", "4d6dl1", {{1, 6}, {1, 6}, {1, 6}, {1, 6}}, 0},
                    DrawRow{"SeveralTerms", "2d6+1d4", {{1, 6}, {1, 6}, {1, 4}}, 0},
                    DrawRow{"Fudge", "3dF", {{1, 3}, {1, 3}, {1, 3}}, -2},
                    DrawRow{"Success", "5d10>=7", {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {1, 10}}, 0},
                    DrawRow{"SparseRangeAmongDice",
                            "1d6+67108864..67108865",
                            {{1, 6}, {67108864, 67108865}},
                            0}),
    RowName<DrawRow>());

// A record made by hand and the text it should give. No roller takes part, so a failure here
// points to the parser or to the writing of the text.
struct FormatRow
{
    const char* name;
    const char* expression;
    RollRecord record;
    const char* text;
};

// A term for plain dice; isGroup keeps its default.
TermRecord dice(std::vector<RolledDie> results)
{
    TermRecord term;
    term.results = std::move(results);
    return term;
}

// A term whose entries are the totals of a group's members, each with its own marks. The dice
// behind those totals follow as separate terms, as in the Groups row: first 13 and 13, then the
// two sets of four dice.
TermRecord group(std::vector<RolledDie> entries)
{
    TermRecord term = dice(std::move(entries));
    term.isGroup = true;
    return term;
}

// Marks are bits joined with |, so one die can carry several; 0 means none.
RolledDie die(int64_t value, uint32_t marks = 0)
{
    return {Value::integer(value), marks};
}

// The total is taken as given and not added up from the terms. A row must therefore state it
// itself, as with 15/2 for (2d6+3)/2.
RollRecord record(std::vector<TermRecord> terms, Value total)
{
    RollRecord record;
    record.terms = std::move(terms);
    record.total = total;
    return record;
}

class RecordTextTest : public testing::TestWithParam<FormatRow>
{};

TEST_P(RecordTextTest, WritesTheRollInThePeersForm)
{
    // The expression is needed as well as the record: for (2d6+3)/2 the record holds just the two
    // sixes, while the brackets, the +3 and the /2 come from the expression.
    const FormatRow& row = GetParam();
    EXPECT_EQ(row.record.text(parsed(row.expression)), row.text);
}

using namespace DieMark;

// In the expected texts d marks a dropped die, ^ one raised to the minimum, ! an exploded one, _ a
// failure, * a success, and a critical success adds two more stars. Marks follow the face without
// spaces, as in 6^! or 1d_. A dropped group member made of dice is put in round brackets first,
// giving ([2])d. Totals that are not whole are written as decimals, so 15/2 reads 7.5 and 5/3
// reads 1.67.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordTextTest,
    testing::Values(
        FormatRow{"Dropped", "4d6dl1",
                  record({dice({die(6), die(3), die(5), die(1, Dropped)})}, Value::integer(14)),
                  "4d6dl1: [6, 3, 5, 1d] = 14"},
        FormatRow{"TwoTerms", "2d6+1d4",
                  record({dice({die(4), die(4)}), dice({die(2)})}, Value::integer(10)),
                  "2d6+1d4: [4, 4]+[2] = 10"},
        FormatRow{"Division", "(2d6+3)/2", record({dice({die(6), die(6)})}, Value::fraction(15, 2)),
                  "(2d6+3)/2: ([6, 6]+3)/2 = 7.5"},
        FormatRow{"RoundedTotal", "1d6/3", record({dice({die(5)})}, Value::fraction(5, 3)),
                  "1d6/3: [5]/3 = 1.67"},
        FormatRow{"Function", "max(2d6, 7)", record({dice({die(5), die(4)})}, Value::integer(9)),
                  "max(2d6, 7): max([5, 4],7) = 9"},
        FormatRow{
            "Marks", "2d6min6!",
            record({dice({die(6, RaisedToMinimum | Exploded), die(1), die(6, Exploded), die(4)})},
                   Value::integer(17)),
            "2d6min6!: [6^!, 1, 6!, 4] = 17"},
        FormatRow{"SuccessAndCriticals", "5d10>=8f<=1kh3cs",
                  record({dice({die(1, Dropped | Failure), die(3),
                                die(10, Success | CriticalSuccess), die(6), die(6)})},
                         Value::integer(1)),
                  "5d10>=8f<=1kh3cs: [1d_, 3, 10***, 6, 6] = 1"},
        FormatRow{"Groups", "{4d6kh3, 4d6kh3}kh1",
                  record({group({die(13, Dropped), die(13)}),
                          dice({die(2, Dropped), die(6), die(3), die(2)}),
                          dice({die(4), die(3, Dropped), die(4), die(5)})},
                         Value::integer(13)),
                  "{4d6kh3, 4d6kh3}kh1: {([2d, 6, 3, 2])d, [4, 3d, 4, 5]} = 13"},
        FormatRow{"GroupOfNumberAndDie", "{1d6, 5}kh1",
                  record({group({die(2, Dropped), die(5)}), dice({die(2)})}, Value::integer(5)),
                  "{1d6, 5}kh1: {([2])d, 5} = 5"},
        FormatRow{
            "GroupOfOne", "{4d6}kh2",
            record({group({die(10)}), dice({die(6), die(3, Dropped), die(2, Dropped), die(4)})},
                   Value::integer(10)),
            "{4d6}kh2: {[6, 3d, 2d, 4]} = 10"}),
    RowName<FormatRow>());

// An exact distribution by brute force, keyed by hundredths of a total.
using Odds = std::map<int64_t, double>;

// Every sequence of draws, the i-th from 1..sides[i], each as likely, through value().
Odds overFaces(const std::vector<int>& sides,
               const std::function<double(const std::vector<int>&)>& value)
{
    // The chance of one sequence is the product of 1/sides: for sides 6, 6, 4 it is 1/144.
    double each = 1.0;
    for (const int faces : sides) {
        each /= faces;
    }
    Odds odds;
    // Counts through the sequences like an odometer, starting with all ones and with the first die
    // moving fastest.
    std::vector<int> faces(sides.size(), 1);
    for (;;) {
        // Rounding to hundredths gives whole keys, so 7.5 becomes 750, and sequences with the same
        // total add their chances under one key.
        odds[int64_t(std::llround(value(faces) * 100))] += each;
        std::size_t at = 0;
        // Carries over: dice already at their highest face go back to 1 and the next one moves up.
        // With sides 6, 6, 4 the faces 6, 2, 1 are followed by 1, 3, 1.
        while (at < faces.size() && faces[at] == sides[at]) {
            faces[at++] = 1;
        }
        // Every die has wrapped round, so each sequence has been visited exactly once. An empty
        // list of sides ends here after a single call to value().
        if (at == faces.size()) {
            return odds;
        }
        ++faces[at];
    }
}

// The work grows as sides to the power of count: five d6 already mean 7776 calls to value().
Odds fromSequences(int count, int sides,
                   const std::function<double(const std::vector<int>&)>& value)
{
    return overFaces(std::vector<int>(std::size_t(count), sides), value);
}

// The total of two independent parts: chances multiply, and pairs that reach the same sum are
// added up. Both keys are hundredths, so their sum is too.
Odds sumOf(const Odds& a, const Odds& b)
{
    Odds sum;
    for (const auto& [x, p] : a) {
        for (const auto& [y, q] : b) {
            sum[x + y] += p * q;
        }
    }
    return sum;
}

Odds repeated(const Odds& one, int times)
{
    // Starts from a certain total of 0, which leaves the first sum unchanged and is also the
    // answer for zero times.
    Odds sum{{0, 1.0}};
    for (int time = 0; time < times; ++time) {
        sum = sumOf(sum, one);
    }
    return sum;
}

// One d6 exploding on 6 (face less `penalty` for each extra die), through `depth` explosions;
// the rest, below 6^-depth, is left out.
Odds explodingD6(int penalty, int depth)
{
    Odds odds;
    double chance = 1.0;
    // The sum of the sixes rolled so far, with penalties already taken off.
    int64_t base = 0;
    for (int level = 0; level <= depth; ++level) {
        // The first die is never penalised, only the extra ones.
        const int64_t less = level == 0 ? 0 : penalty;
        // Faces 1 to 5 end the chain here; a 6 goes on to the next level. With penalty 1 a 6
        // followed by a 1 totals 6 + 1 - 1 = 6, at a chance of 1/36.
        for (int face = 1; face <= 5; ++face) {
            odds[(base + face - less) * 100] += chance / 6;
        }
        base += 6 - less;
        chance /= 6;
    }
    return odds;
}

int sumOfFaces(const std::vector<int>& faces)
{
    int sum = 0;
    for (const int face : faces) {
        sum += face;
    }
    return sum;
}

// The odds are held as a function, so the enumeration runs inside the row's own test and not while
// the tests are being registered.
struct OddsRow
{
    const char* name;
    const char* expression;
    std::function<Odds()> odds;
};

class ModernRollFitTest : public testing::TestWithParam<OddsRow>
{};

constexpr uint32_t FitRolls = 40000;
// A fixed seed makes the verdict repeatable; a fair roller falls below this once in 10^5 seeds.
constexpr double LowestPValue = 1e-5;

// Each construct, rolled with the modern generator, against its distribution worked out by
// brute force: no total it cannot give, and a chi-square that fair dice pass.
TEST_P(ModernRollFitTest, FitsTheExactDistribution)
{
    const OddsRow& row = GetParam();
    const Odds odds = row.odds();
    const Expression expression = parsed(row.expression);
    ExpressionRoller roller = ExpressionRoller::modern(expression, 20261218);
    std::vector<Value> totals;
    // Takes exact values and not int32 totals, because the Arithmetic row produces halves.
    roller.nextValues(FitRolls, totals);
    std::map<int64_t, uint32_t> counts;
    for (const Value& total : totals) {
        const int64_t key = total.hundredths();
        // Has to be checked here: the chi-square loop walks the keys of odds, so a total missing
        // from them would never be looked at again.
        ASSERT_TRUE(odds.count(key) != 0) << "a total it cannot give: " << total.text();
        ++counts[key];
    }
    // Adjacent totals share a bin until it expects at least 5.
    double chiSquare = 0;
    int bins = 0;
    double expected = 0;
    double observed = 0;
    // The map is sorted by total, which is what makes consecutive entries adjacent. A total that
    // was never rolled reads as 0 from counts.
    for (const auto& [key, chance] : odds) {
        expected += chance * FitRolls;
        observed += counts[key];
        if (expected >= 5) {
            chiSquare += (observed - expected) * (observed - expected) / expected;
            ++bins;
            expected = 0;
            observed = 0;
        }
    }
    // Nothing is left over when the last total closed its bin; the condition then avoids dividing
    // 0 by 0.
    chiSquare += expected > 0 ? (observed - expected) * (observed - expected) / expected : 0;
    // One bin would leave zero degrees of freedom, which the Boost distribution does not accept.
    ASSERT_GE(bins, 2);
    const boost::math::chi_squared fair(bins - 1);
    // The complement gives the upper tail directly and keeps its precision for tiny values, where
    // 1 - cdf would lose it.
    EXPECT_GT(boost::math::cdf(boost::math::complement(fair, chiSquare)), LowestPValue)
        << "chi-square " << chiSquare << " over " << bins << " bins";
}

INSTANTIATE_TEST_SUITE_P(
    Constructs, ModernRollFitTest,
    testing::Values(
        OddsRow{
            "Sum", "3d6+2",
            [] { return fromSequences(3, 6, [](const auto& f) { return sumOfFaces(f) + 2; }); }},
        OddsRow{"DropLowest", "4d6dl1",
                [] {
                    return fromSequences(4, 6, [](const auto& f) {
                        return sumOfFaces(f) - *std::min_element(f.begin(), f.end());
                    });
                }},
        OddsRow{"KeepLowestAndHighestTogether", "5d6kh4kl2",
                [] {
                    // Takes the faces by value, because sorting must not disturb the odometer in
                    // overFaces.
                    return fromSequences(5, 6, [](std::vector<int> f) {
                        // kh4 drops the lowest die, kl2 the three highest.
                        std::sort(f.begin(), f.end());
                        // For the sorted faces 1, 2, 4, 5, 6 the total is therefore 2.
                        return f[1];
                    });
                }},
        OddsRow{
            "Fudge", "4dF",
            [] { return fromSequences(4, 3, [](const auto& f) { return sumOfFaces(f) - 8; }); }},
        OddsRow{"FudgeOne", "3dF.1",
                [] {
                    return fromSequences(3, 6, [](const auto& f) {
                        int sum = 0;
                        for (const int face : f) {
                            // A die of this kind has one minus face, one plus face and four
                            // blanks, so the chances are 1/6, 1/6 and 4/6.
                            sum += face == 1 ? -1 : (face == 6 ? 1 : 0);
                        }
                        return sum;
                    });
                }},
        OddsRow{"Percentile", "d%",
                [] { return fromSequences(1, 100, [](const auto& f) { return f[0]; }); }},
        OddsRow{"Range", "1..10-5",
                [] { return fromSequences(1, 10, [](const auto& f) { return f[0] - 5; }); }},
        OddsRow{"MinimumAndMaximum", "2d6min3max4",
                [] {
                    return fromSequences(2, 6, [](const auto& f) {
                        // Faces 1 to 3 count as 3 and faces 4 to 6 as 4, which makes the totals 6,
                        // 7 and 8 come up with chances 1/4, 1/2 and 1/4.
                        return std::min(std::max(f[0], 3), 4) + std::min(std::max(f[1], 3), 4);
                    });
                }},
        OddsRow{"Explode", "2d6!", [] { return repeated(explodingD6(0, 12), 2); }},
        OddsRow{"Compound", "2d6!!", [] { return repeated(explodingD6(0, 12), 2); }},
        OddsRow{"Penetrate", "1d6!p", [] { return explodingD6(1, 12); }},
        OddsRow{"Reroll", "2d4r<3",
                [] {
                    // Rerolling 1 and 2 until they are gone leaves 3 and 4 equally likely.
                    return repeated(Odds{{300, 0.5}, {400, 0.5}}, 2);
                }},
        OddsRow{"RerollOnce", "2d6ro<3",
                [] {
                    Odds one;
                    for (int face = 1; face <= 6; ++face) {
                        // A first 1 or 2, chance 2/6, is replaced by a new face that stands
                        // whatever it is. Faces 1 and 2 thus get 1/18 each and faces 3 to 6 get
                        // 4/18 each.
                        one[int64_t(face) * 100] = (face >= 3 ? 1.0 / 6 : 0.0) + (2.0 / 6) / 6;
                    }
                    return repeated(one, 2);
                }},
        OddsRow{"Unique", "3d4u",
                [] {
                    // Every ordered choice of three different faces is alike (the cap of
                    // rerolls matters below 4^-1000).
                    Odds odds;
                    for (const auto& [total, chance] : fromSequences(3, 4, [](const auto& f) {
                             const bool differ = f[0] != f[1] && f[0] != f[2] && f[1] != f[2];
                             // 0 marks a sequence with a repeated face. It cannot clash with a
                             // real total, as three different faces add up to at least 6.
                             return differ ? sumOfFaces(f) : 0;
                         })) {
                        if (total != 0) {
                            // 4 * 3 * 2 = 24 of the 64 sequences have no repeat; scaling by 64/24
                            // makes their chances add up to 1 again.
                            odds[total] = chance * 64 / 24;
                        }
                    }
                    return odds;
                }},
        OddsRow{"SuccessAndFailure", "6d10>=7f<=2",
                [] {
                    // Faces 7 to 10 add one, 1 and 2 take one away, and 3 to 6 count nothing.
                    return repeated(Odds{{100, 0.4}, {0, 0.4}, {-100, 0.2}}, 6);
                }},
        OddsRow{"SuccessOnKeptDice", "3d6kh2>4",
                [] {
                    return fromSequences(3, 6, [](std::vector<int> f) {
                        std::sort(f.begin(), f.end());
                        // f[0] is the dropped die and cannot score: 5, 3, 6 sorts to 3, 5, 6 and
                        // gives 2.
                        return (f[1] > 4 ? 1 : 0) + (f[2] > 4 ? 1 : 0);
                    });
                }},
        OddsRow{"GroupKeepsTheHigherTotal", "{2d6, 1d8}kh1",
                [] {
                    return overFaces({6, 6, 8},
                                     [](const auto& f) { return std::max(f[0] + f[1], f[2]); });
                }},
        OddsRow{"GroupOfOneDropsAcrossTerms", "{2d6+1d4}dl1",
                [] {
                    return overFaces({6, 6, 4}, [](const auto& f) {
                        // With a single member the drop applies to its separate dice, whichever
                        // term they come from: 3 and 5 on the d6s with 2 on the d4 give 8.
                        return sumOfFaces(f) - std::min({f[0], f[1], f[2]});
                    });
                }},
        OddsRow{"GroupSuccess", "{2d6, 2d6}>=7f<=4",
                [] {
                    // One 2d6 scores 1 with chance 21/36, -1 with 6/36 and 0 otherwise. The two
                    // members are independent, so their scores are combined by sumOf.
                    const Odds two = fromSequences(2, 6, [](const auto& f) {
                        const int sum = sumOfFaces(f);
                        return sum >= 7 ? 1 : (sum <= 4 ? -1 : 0);
                    });
                    return sumOf(two, two);
                }},
        OddsRow{"Arithmetic", "(2d6+3)/2-1d4*2",
                [] {
                    return overFaces({6, 6, 4}, [](const auto& f) {
                        // Dividing by 2.0 keeps the halves: 6, 6 and 4 give 7.5 - 8 = -0.5, stored
                        // under key -50.
                        return (f[0] + f[1] + 3) / 2.0 - f[2] * 2;
                    });
                }},
        OddsRow{"FlooredRemainder", "(1d6-4)%3",
                [] {
                    return fromSequences(1, 6, [](const auto& f) {
                        const int x = f[0] - 4;
                        // C++ gives a remainder the sign of the dividend, so a face of 2 yields -2
                        // % 3 = -2; adding 3 and reducing again gives the floored result 1.
                        return ((x % 3) + 3) % 3;
                    });
                }},
        OddsRow{"Functions", "max(1d6, 1d6)+round(1d4/3)",
                [] {
                    return overFaces({6, 6, 4}, [](const auto& f) {
                        // Adding 0.5 before the floor rounds to the nearest whole number: a 1 on
                        // the d4 gives 0, while 2, 3 and 4 give 1.
                        return std::max(f[0], f[1]) + std::floor(f[2] / 3.0 + 0.5);
                    });
                }}),
    RowName<OddsRow>());

} // namespace

namespace {

// No expected totals are stored, since the test compares two rollers with each other.
struct RecordRow
{
    const char* name;
    const char* expression;
};

class RecordedRollTest : public testing::TestWithParam<RecordRow>
{};

// A record is built only when asked for, on another path: the same seed must give the same
// totals with records and without, each within the bounds the expression states.
TEST_P(RecordedRollTest, GivesTheSameTotalsAsARollWithoutRecords)
{
    const Expression expression = parsed(GetParam().expression);
    for (const bool classic : {false, true}) {
        // Two rollers from the same seed are needed, as rolling moves a roller's state and a
        // second run on the same one would start elsewhere.
        ExpressionRoller plain = classic ? ExpressionRoller::classic(expression, 77)
                                         : ExpressionRoller::modern(expression, 77);
        ExpressionRoller recorded = classic ? ExpressionRoller::classic(expression, 77)
                                            : ExpressionRoller::modern(expression, 77);
        std::vector<int32_t> totals;
        plain.next(500, totals);
        std::vector<int32_t> recordedTotals;
        std::vector<RollRecord> records;
        recorded.next(500, recordedTotals, records);
        ASSERT_EQ(totals, recordedTotals) << (classic ? "classic" : "modern");
        // Checked before the loop, which uses one index for both lists.
        ASSERT_EQ(records.size(), totals.size());
        for (std::size_t roll = 0; roll < totals.size(); ++roll) {
            EXPECT_GE(totals[roll], expression.lowestTotal());
            EXPECT_LE(totals[roll], expression.highestTotal());
            // Widened before multiplying, so a large total cannot overflow 32 bits. Agreement in
            // hundredths also shows that the record's total has no fraction.
            EXPECT_EQ(records[roll].total.hundredths(), int64_t(totals[roll]) * 100);
        }
        // Equal totals could still hide a different number of draws, for instance on dice that
        // were dropped at the end.
        EXPECT_EQ(plain.classicState(), recorded.classicState());
    }
}

// None of these expressions divides, so their totals are whole and the int32 totals of next() can
// be compared exactly with the records.
INSTANTIATE_TEST_SUITE_P(
    Expressions, RecordedRollTest,
    testing::Values(
        RecordRow{"PlainSum", "3d6+2"}, RecordRow{"Explode", "3d6!"},
        RecordRow{"PenetrateAndReroll", "3d6!pr<2"}, RecordRow{"Reroll", "5d6r<3min2"},
        RecordRow{"FudgeReroll", "4dF.1r"}, RecordRow{"RerolledExtraDice", "2dF!p=1dl1r<1"},
        RecordRow{"GroupOfOneWithNumbers", "{-1d8-1d8+1d4+8}kh1"},
        RecordRow{"CompoundSuccess", "4d6!!=6>=8f<2"}, RecordRow{"Success", "10d10>=7f<=1"},
        RecordRow{"Keep", "4d6kh3"}, RecordRow{"Unique", "4d6u"},
        RecordRow{"KeepTwentySided", "5d20dl2kl2"}, RecordRow{"MinMax", "4d6min2max5"},
        RecordRow{"UniqueBelowTheMinimum", "4d6umin412"}, RecordRow{"Compound", "3d6!!"},
        RecordRow{"Groups", "{4d6kh3, 4d6kh3}kh1+{2d6+1d4}dl1"},
        RecordRow{"Criticals", "2d20cs>18cf<3sd"}),
    RowName<RecordRow>());

} // namespace
