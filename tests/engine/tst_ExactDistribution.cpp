// SPDX-License-Identifier: MIT

// Boost's big integers trip GCC's flow analysis inside their own headers at -O2.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "ExactDistribution.h"
#include "Expression.h"
#include "RowName.h"
#include "TotalDistribution.h"

#include <algorithm>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Without expression templates, whose temporaries the static analyser cannot follow.
using Integer = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>,
                                              boost::multiprecision::et_off>;

// An exact fraction in lowest terms, by Euclid's algorithm: Boost's own rationals reduce by a
// greatest common divisor whose temporaries the static analyser takes for dangling.
class Rational
{
public:
    // Left implicit so that plain numbers mix with fractions, as in (v + 3) / 2. A whole number
    // over 1 is already in lowest terms, so nothing is reduced.
    Rational(int64_t whole = 0)
        : m_numerator(whole)
    {}
    Rational(Integer whole)
        : m_numerator(std::move(whole))
    {}
    // The denominator must not be zero, but it may be negative or share factors with the
    // numerator. The operators build their results through here, which is what keeps them in
    // lowest terms.
    Rational(Integer numerator, Integer denominator)
        : m_numerator(std::move(numerator))
        , m_denominator(std::move(denominator))
    {
        reduce();
    }
    // Exactly the double's value.
    static Rational of(double value)
    {
        int exponent = 0;
        // frexp splits the value into a fraction of magnitude 0.5 up to 1 and a power of 2. A
        // double has 53 significant bits, so the fraction times 2^53 is whole and the cast loses
        // nothing. For 0.75 this gives 0.75 * 2^53 over 2^53, which reduces to 3/4. The value must
        // be finite.
        const double fraction = std::frexp(value, &exponent);
        Integer numerator(int64_t(std::ldexp(fraction, 53)));
        Integer denominator = 1;
        exponent -= 53;
        // A shift count cannot be negative, so the power of 2 goes to whichever side makes it
        // positive.
        if (exponent >= 0) {
            numerator <<= exponent;
        } else {
            denominator <<= -exponent;
        }
        return {numerator, denominator};
    }

    const Integer& numerator() const { return m_numerator; }
    const Integer& denominator() const { return m_denominator; }

    explicit operator double() const
    {
        using Float = boost::multiprecision::cpp_bin_float_50;
        // Numerator and denominator can each be far beyond a double's range, such as the 20^1001
        // of a die rerolled 1000 times, so they are divided in the wider type and just the
        // quotient is narrowed.
        return static_cast<double>(Float(m_numerator) / Float(m_denominator));
    }

    friend Rational operator+(const Rational& a, const Rational& b)
    {
        return {a.m_numerator * b.m_denominator + b.m_numerator * a.m_denominator,
                a.m_denominator * b.m_denominator};
    }
    friend Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }
    friend Rational operator*(const Rational& a, const Rational& b)
    {
        return {a.m_numerator * b.m_numerator, a.m_denominator * b.m_denominator};
    }
    friend Rational operator/(const Rational& a, const Rational& b)
    {
        // The divisor must not be zero. A negative one puts a minus in the denominator, which
        // reduce() moves to the numerator.
        return {a.m_numerator * b.m_denominator, a.m_denominator * b.m_numerator};
    }
    Rational operator-() const
    {
        Rational negative = *this;
        negative.m_numerator = -negative.m_numerator;
        return negative;
    }
    Rational& operator+=(const Rational& other) { return *this = *this + other; }
    Rational& operator*=(const Rational& other) { return *this = *this * other; }

    friend bool operator<(const Rational& a, const Rational& b)
    {
        // Cross-multiplying keeps the order because both denominators are positive.
        return a.m_numerator * b.m_denominator < b.m_numerator * a.m_denominator;
    }
    friend bool operator==(const Rational& a, const Rational& b)
    {
        // Comparing the parts is enough because equal values have the same lowest terms. The maps
        // keyed by Rational rely on operator< agreeing with this.
        return a.m_numerator == b.m_numerator && a.m_denominator == b.m_denominator;
    }
    friend bool operator!=(const Rational& a, const Rational& b) { return !(a == b); }
    friend bool operator>(const Rational& a, const Rational& b) { return b < a; }
    friend bool operator<=(const Rational& a, const Rational& b) { return !(b < a); }
    friend bool operator>=(const Rational& a, const Rational& b) { return !(a < b); }

private:
    // Keeps two rules the comparisons depend on: the denominator is positive, and the two parts
    // share no factor above 1.
    void reduce()
    {
        if (m_denominator < 0) {
            m_numerator = -m_numerator;
            m_denominator = -m_denominator;
        }
        // Euclid's algorithm on the magnitudes: 12/18 goes through the pairs (12, 18), (18, 12),
        // (12, 6), (6, 0), so both parts are divided by 6 to give 2/3. A zero numerator leaves the
        // denominator itself as divisor, so zero becomes 0/1.
        Integer a = m_numerator < 0 ? Integer(-m_numerator) : m_numerator;
        Integer b = m_denominator;
        while (b != 0) {
            Integer rest = a % b;
            a = std::move(b);
            b = std::move(rest);
        }
        if (a > 1) {
            m_numerator /= a;
            m_denominator /= a;
        }
    }

    Integer m_numerator;
    Integer m_denominator = 1;
};

Rational abs(const Rational& value)
{
    return value < 0 ? -value : value;
}

// Total to probability, exactly.
using Exact = std::map<Rational, Rational>;

// Thrown by Draws::choose to abandon a roll that asks for too many draws, and caught in everyRoll.
struct TooDeep
{};

// Every way one roll can go: the roll is run again for each combination of its draws, each draw
// trying its choices in turn, and each run's total gets the product of its draws' chances.
class Draws
{
public:
    explicit Draws(std::size_t mostDraws)
        : m_mostDraws(mostDraws)
    {}

    // A uniform pick from lowest to highest, both included. The highest must not be below the
    // lowest, since the number of faces is also the denominator of each chance.
    int64_t face(int64_t lowest, int64_t highest)
    {
        return lowest + int64_t(choose(std::vector<Rational>(std::size_t(highest - lowest + 1),
                                                             Rational(1, highest - lowest + 1))));
    }

    // An index into chances, which add up to 1.
    std::size_t choose(const std::vector<Rational>& chances)
    {
        // Tested before anything is recorded, so the draws made so far stay valid and advance()
        // can move on from them.
        if (m_next == m_mostDraws) {
            throw TooDeep{};
        }
        // A draw reached for the first time starts with its choice 0. One already on the list is
        // replayed, so a roll must make the same draws in the same order whenever its earlier
        // choices are the same.
        if (m_next == m_choices.size()) {
            m_choices.push_back({0, chances.size()});
        }
        const std::size_t choice = m_choices[m_next++].first;
        m_chance *= chances[choice];
        return choice;
    }

    // Starts the next combination; false after the last.
    bool advance()
    {
        m_choices.resize(m_next);
        // Works like an odometer: draws at their last choice are taken off the end, then the one
        // before them moves on. Two draws of two choices go (0, 0), (0, 1), (1, 0), (1, 1), and
        // then the list runs empty, which ends the search.
        while (!m_choices.empty() && m_choices.back().first + 1 == m_choices.back().second) {
            m_choices.pop_back();
        }
        if (m_choices.empty()) {
            return false;
        }
        ++m_choices.back().first;
        // The roll is replayed from its first draw, so the position and the product of chances
        // must both start afresh.
        m_next = 0;
        m_chance = 1;
        return true;
    }

    const Rational& chance() const { return m_chance; }

private:
    std::size_t m_mostDraws;
    // For each draw of the current combination, the index chosen and the number of choices there
    // were.
    std::vector<std::pair<std::size_t, std::size_t>> m_choices;
    std::size_t m_next = 0;
    Rational m_chance = 1;
};

// Runs the roll once per combination of draws, so the cost is the product of the choices: 4d6
// takes 6^4 = 1296 runs. Runs that hit the draw limit add nothing, and the chances then sum to
// less than 1.
Exact everyRoll(const std::function<Rational(Draws&)>& roll, std::size_t mostDraws = 64)
{
    Exact totals;
    Draws draws(mostDraws);
    do {
        try {
            // The roll has to finish before the chance is read, because it is the roll's own draws
            // that multiply it up.
            const Rational total = roll(draws);
            totals[total] += draws.chance();
        } catch (const TooDeep&) {
        }
    } while (draws.advance());
    return totals;
}

// Treats a and b as independent, so the chances of a pair multiply. Pairs with the same result are
// merged: for two six-sided dice, six pairs of 1/36 make the 1/6 of a 7. Passing one distribution
// twice stands for two separate rolls, not for one roll used twice.
Exact combined(const Exact& a, const Exact& b,
               const std::function<Rational(const Rational&, const Rational&)>& op)
{
    Exact result;
    for (const auto& [x, chanceX] : a) {
        for (const auto& [y, chanceY] : b) {
            result[op(x, y)] += chanceX * chanceY;
        }
    }
    return result;
}

// Values that op sends to the same result have their chances added, so the sum of the chances is
// unchanged.
Exact mapped(const Exact& a, const std::function<Rational(const Rational&)>& op)
{
    Exact result;
    for (const auto& [x, chance] : a) {
        result[op(x)] += chance;
    }
    return result;
}

Exact added(const Exact& a, const Exact& b)
{
    return combined(a, b, [](const Rational& x, const Rational& y) { return x + y; });
}

Exact copies(const Exact& one, int count)
{
    // Starts from a certain 0, which adding leaves alone; a count of 0 therefore returns just
    // that.
    Exact total{{0, 1}};
    for (int copy = 0; copy < count; ++copy) {
        total = added(total, one);
    }
    return total;
}

Exact die(int64_t lowest, int64_t highest)
{
    return everyRoll([&](Draws& draws) { return Rational(draws.face(lowest, highest)); });
}

// One die of faces lowest..highest, a result that matches replaced by a fresh die, round after
// round. Every chance has the denominator faces^(rounds + 1), so whole numerators are counted.
Exact rerolledDie(int64_t lowest, int64_t highest, const std::function<bool(int64_t)>& again,
                  int rounds)
{
    const int64_t faces = highest - lowest + 1;
    std::vector<Integer> ways(std::size_t(faces), 1);
    // For one round of 1d4 rerolling below 3, the ways go from 1, 1, 1, 1 to 0, 0, 4, 4, and the 2
    // replaced ones are then added to each face: 2, 2, 6, 6 out of 16.
    for (int round = 0; round < rounds; ++round) {
        Integer replaced = 0;
        for (int64_t face = lowest; face <= highest; ++face) {
            Integer& these = ways[std::size_t(face - lowest)];
            if (again(face)) {
                // The matching ways are collected before any are handed out again. A replaced
                // result leads to each face in one way, while a result that stays is multiplied by
                // the number of faces to keep the common denominator.
                replaced += these;
                these = 0;
            } else {
                these *= faces;
            }
        }
        for (Integer& these : ways) {
            these += replaced;
        }
    }
    const Integer all = boost::multiprecision::pow(Integer(faces), unsigned(rounds + 1));
    Exact die;
    for (int64_t face = lowest; face <= highest; ++face) {
        if (ways[std::size_t(face - lowest)] != 0) {
            die[face] = Rational(ways[std::size_t(face - lowest)], all);
        }
    }
    return die;
}

// A die that explodes on `on`: each result's worth added up, extra dice added while one matches,
// followed `depth` extra dice deep (longer chains are left out).
Exact explodingDie(int64_t sides, const std::function<bool(int64_t)>& on,
                   const std::function<Rational(int64_t face, bool extra)>& worth, int depth = 60)
{
    // Rolls one die in front of the chains in onward. A face that does not explode ends the chain;
    // one that does is joined to each possible continuation. With onward empty, exploding faces
    // add nothing, which is how longer chains drop out.
    const auto roll = [&](const Exact& onward, bool extra) {
        Exact next;
        for (int64_t face = 1; face <= sides; ++face) {
            const Rational value = worth(face, extra);
            if (!on(face)) {
                next[value] += Rational(1, sides);
                continue;
            }
            for (const auto& [rest, chance] : onward) {
                next[value + rest] += chance / sides;
            }
        }
        return next;
    };
    // Built from the deepest extra die back to the first die, which alone is rolled with extra
    // false. With a depth of 1, a d6 exploding on 6 gives 1 to 5 at 1/6 each and 7 to 11 at 1/36
    // each, and two sixes in a row are left out.
    Exact onward;
    for (int level = 0; level < depth; ++level) {
        onward = roll(onward, true);
    }
    return roll(onward, false);
}

// Adds up what is left after dropping from both ends: 5, 2, 6, 3 with the lowest dropped gives 3 +
// 5 + 6 = 14. The vector is taken by value because it is sorted here.
Rational sorted(std::vector<int64_t> faces, std::size_t dropLow, std::size_t dropHigh)
{
    std::sort(faces.begin(), faces.end());
    Rational total = 0;
    // Adding dropHigh to the rank, instead of taking it from the size, avoids unsigned wrap-around
    // when more dice are dropped than there are. The total is then 0.
    for (std::size_t rank = dropLow; rank + dropHigh < faces.size(); ++rank) {
        total += faces[rank];
    }
    return total;
}

// Goes through all sides^count combinations, so it suits small rolls: 3d20 is 8000 runs and 5d6 is
// 7776.
Exact keptOfDice(int count, int64_t sides, std::size_t dropLow, std::size_t dropHigh)
{
    return everyRoll([&](Draws& draws) {
        std::vector<int64_t> faces;
        faces.reserve(std::size_t(count));
        for (int index = 0; index < count; ++index) {
            faces.push_back(draws.face(1, sides));
        }
        return sorted(faces, dropLow, dropHigh);
    });
}

// As a total is shown: two decimals, half away from zero.
Rational shown(const Rational& value)
{
    // Works on the magnitude because whole-number division cuts toward zero. 5/3 becomes 166 with
    // 2/3 left over, which rounds up to 1.67; 1/8 becomes 12 with a half left over and gives 0.13,
    // and -1/8 gives -0.13.
    const Rational scaled = abs(value) * 100;
    Integer whole = scaled.numerator() / scaled.denominator();
    if ((scaled - Rational(whole)) * 2 >= 1) {
        ++whole;
    }
    return Rational(value < 0 ? Integer(-whole) : whole, 100);
}

Rational floorOf(const Rational& value)
{
    // Division cuts toward zero, which is already the floor except for negative fractions: -1/2
    // gives 0, which is above the value, so it is lowered to -1.
    Integer whole = value.numerator() / value.denominator();
    if (Rational(whole) > value) {
        --whole;
    }
    return Rational(whole);
}

// Turns values into counts, such as 1 for a success, -1 for a failure and 0 for neither.
Exact counted(const Exact& values, const std::function<int(const Rational&)>& worth)
{
    return mapped(values, [&](const Rational& value) { return Rational(worth(value)); });
}

// The reference is a function, so its distribution is worked out when the test uses the row and
// not while the table is being built.
struct ExactRow
{
    const char* name;
    const char* text;
    std::function<Exact()> reference;
    // The reference holds every way a total below this can come about (explosions it follows
    // only so far).
    int64_t completeBelow = INT64_MAX;
};

// GoogleTest finds this by argument-dependent lookup and shows the notation in its messages in
// place of the row's bytes.
void PrintTo(const ExactRow& row, std::ostream* out)
{
    *out << row.text;
}

// A refusal is recorded with ADD_FAILURE because the fatal ASSERT macros need a function that
// returns void; the caller then carries on with an empty distribution. If the text does not parse,
// std::get throws after the failure is recorded.
ExactDistribution exactOf(const std::string& text)
{
    auto parsed = Expression::parse(text);
    EXPECT_TRUE(std::holds_alternative<Expression>(parsed)) << text;
    auto exact = ExactDistribution::of(std::get<Expression>(parsed));
    if (const auto* refused = std::get_if<OddsError>(&exact)) {
        ADD_FAILURE() << refused->reason;
        return {};
    }
    return std::get<ExactDistribution>(exact);
}

// The difference and the division are exact, and rounding comes in just at the last conversion, so
// the result measures the error of the computed value. The exact value must not be zero.
double relativeError(double computed, const Rational& exact)
{
    return static_cast<double>(abs(Rational::of(computed) - exact) / exact);
}

class ExactDistributionTest : public testing::TestWithParam<ExactRow>
{};

TEST_P(ExactDistributionTest, ListsEveryPossibleTotalExactly)
{
    const ExactRow& row = GetParam();
    const ExactDistribution exact = exactOf(row.text);
    Exact reference;
    // The reference is rounded the way totals are shown before the comparison, so 1/3 is looked up
    // as 0.33. Totals that round alike are merged.
    for (const auto& [total, chance] : row.reference()) {
        reference[shown(total)] += chance;
    }
    const Rational complete(row.completeBelow);

    std::size_t listed = 0;
    for (const ExactDistribution::Outcome& outcome : exact.outcomes()) {
        const Rational total =
            Rational(outcome.total.numerator()) / Rational(outcome.total.denominator());
        // From this total on, the reference lacks the chains it did not follow, so neither its
        // chances nor its list of totals can be compared.
        if (total >= complete) {
            continue;
        }
        const auto found = reference.find(total);
        // Fatal, because the iterator is dereferenced in the next check.
        ASSERT_NE(found, reference.end()) << "impossible total " << outcome.total.text();
        EXPECT_LE(relativeError(outcome.probability, found->second), 1e-12)
            << "total " << outcome.total.text() << ": " << outcome.probability << " against "
            << static_cast<double>(found->second);
        ++listed;
    }
    std::size_t expected = 0;
    for (const auto& [total, chance] : reference) {
        // Adds 1 for a total that is both within the complete part and likely enough to be listed.
        // The listed totals were found in the reference above, so equal counts show that none is
        // missing, as long as no total is listed twice.
        expected += total < complete && chance >= Rational::of(ExactDistribution::ListedFloor);
    }
    EXPECT_EQ(listed, expected);
    // A reference cut short would give too low a mean. The mean is taken over the rounded totals;
    // in 1d6/3 the rounding of 0.33 and 0.67 cancels out.
    if (row.completeBelow == INT64_MAX) {
        Rational mean = 0;
        for (const auto& [total, chance] : reference) {
            mean += total * chance;
        }
        // The added 1.0 keeps a usable tolerance where the mean is 0, as for 4dF or 1d6-1d6.
        EXPECT_NEAR(exact.mean(), static_cast<double>(mean),
                    1e-12 * (1.0 + std::fabs(static_cast<double>(mean))));
    }
}

// A function, not a stored distribution, so the die is worked out at each call inside a row's
// reference.
const auto D6 = [] { return die(1, 6); };

INSTANTIATE_TEST_SUITE_P(
    Expressions, ExactDistributionTest,
    testing::Values(
        ExactRow{"ThreeD6", "3d6", [] { return copies(D6(), 3); }},
        ExactRow{"DropLowest", "4d6dl1", [] { return keptOfDice(4, 6, 1, 0); }},
        ExactRow{"KeepHighest", "4d6k3", [] { return keptOfDice(4, 6, 1, 0); }},
        ExactRow{"KeepLowestOfThreeD20", "3d20kl1", [] { return keptOfDice(3, 20, 0, 2); }},
        ExactRow{"KeepAndDropTheMiddle", "5d6kh4dh1", [] { return keptOfDice(5, 6, 1, 1); }},
        ExactRow{"KeepAndKeepLowestDropsAll", "4d6kh3kl1",
                 [] {
                     // Keeping the highest 3 drops one die and keeping the lowest 1 drops three
                     // more, so none of the four is left and the total is always 0.
                     return Exact{{0, 1}};
                 }},
        ExactRow{"DropNothing", "4d6dl0", [] { return copies(D6(), 4); }},
        ExactRow{"Successes", "10d10>=7",
                 [] {
                     return copies(counted(die(1, 10), [](const Rational& v) { return v >= 7; }),
                                   10);
                 }},
        ExactRow{"SuccessesAndFailures", "10d10>=7f=1",
                 [] {
                     return copies(
                         counted(die(1, 10),
                                 [](const Rational& v) { return v >= 7 ? 1 : (v == 1 ? -1 : 0); }),
                         10);
                 }},
        ExactRow{"NotEqualCounts", "4d6<>6",
                 [] { return copies(counted(D6(), [](const Rational& v) { return v != 6; }), 4); }},
        ExactRow{"CountingKeptDice", "5d10>=8f<=1kh3",
                 [] {
                     return everyRoll([](Draws& draws) {
                         std::vector<int64_t> faces;
                         faces.reserve(5);
                         for (int index = 0; index < 5; ++index) {
                             faces.push_back(draws.face(1, 10));
                         }
                         // Dice are kept by face and counted afterwards: 1, 1, 9, 3, 8 keeps 3, 8
                         // and 9, which count 0 + 1 + 1 = 2. The failures on the two dropped dice
                         // do not count.
                         std::sort(faces.begin(), faces.end());
                         int total = 0;
                         for (std::size_t rank = 2; rank < 5; ++rank) {
                             total += faces[rank] >= 8 ? 1 : (faces[rank] <= 1 ? -1 : 0);
                         }
                         return Rational(total);
                     });
                 }},
        ExactRow{"BestOfTwoAbilityScores", "{4d6kh3,4d6kh3}kh1",
                 [] {
                     const Exact one = keptOfDice(4, 6, 1, 0);
                     return combined(one, one, [](const Rational& x, const Rational& y) {
                         return std::max(x, y);
                     });
                 }},
        ExactRow{"HigherOfUnalikeSubTotals", "{2d6,1d20}kh1",
                 [] {
                     return combined(
                         copies(D6(), 2), die(1, 20),
                         [](const Rational& x, const Rational& y) { return std::max(x, y); });
                 }},
        ExactRow{"NumberAsASubTotal", "{1d6,5}kh1",
                 [] {
                     return mapped(D6(),
                                   [](const Rational& v) { return std::max(v, Rational(5)); });
                 }},
        ExactRow{"MiddleOfThreeUnalike", "{1d4,1d6,1d8}dh1dl1",
                 [] {
                     return everyRoll([](Draws& draws) {
                         // A braced list is evaluated from left to right, so the three draws keep
                         // their order from run to run, as Draws needs: their numbers of choices
                         // differ.
                         std::vector<int64_t> faces{draws.face(1, 4), draws.face(1, 6),
                                                    draws.face(1, 8)};
                         return sorted(faces, 1, 1);
                     });
                 }},
        ExactRow{"GroupCountsSubTotals", "{2d6,2d6}>=7f<=4",
                 [] {
                     // The conditions apply to the sum of two dice, not to single dice: a
                     // sub-total of 7 or more counts 1, and one of 4 or less counts -1.
                     const Exact one = counted(copies(D6(), 2), [](const Rational& v) {
                         return v >= 7 ? 1 : (v <= 4 ? -1 : 0);
                     });
                     return added(one, one);
                 }},
        ExactRow{"OneMemberGroupKeepsItsDice", "{4d6}kh2", [] { return keptOfDice(4, 6, 2, 0); }},
        ExactRow{"OneMemberGroupCountsItsTotal", "{4d6}>12",
                 [] { return counted(copies(D6(), 4), [](const Rational& v) { return v > 12; }); }},
        ExactRow{"Explode", "2d6!",
                 [] {
                     // A chain left out has 61 sixes and so is worth more than 366, well above the
                     // 200 up to which this row is compared.
                     const Exact one = explodingDie(
                         6, [](int64_t face) { return face == 6; },
                         [](int64_t face, bool) { return Rational(face); });
                     return added(one, one);
                 },
                 200},
        ExactRow{"ExplodeOnAPoint", "3d6!>4",
                 [] {
                     // Followed 30 extra dice deep; a chain left out has 31 dice of at least 5 and
                     // is worth more than 155, above the row's limit of 100.
                     return copies(explodingDie(
                                       6, [](int64_t face) { return face > 4; },
                                       [](int64_t face, bool) { return Rational(face); }, 30),
                                   3);
                 },
                 100},
        ExactRow{"Compound", "2d6!!",
                 [] {
                     const Exact one = explodingDie(
                         6, [](int64_t face) { return face == 6; },
                         [](int64_t face, bool) { return Rational(face); });
                     return added(one, one);
                 },
                 200},
        ExactRow{"Penetrate", "2d6!p",
                 [] {
                     const Exact one = explodingDie(
                         6, [](int64_t face) { return face == 6; },
                         [](int64_t face, bool extra) {
                             // An extra die is worth one less than its face, but whether it
                             // explodes is still decided by the face, so a 6 worth 5 goes on
                             // exploding.
                             return Rational(extra ? face - 1 : face);
                         });
                     return added(one, one);
                 },
                 150},
        ExactRow{"ExtraDiceCountAsSuccesses", "4d6>3!",
                 [] {
                     // Extra dice are rolled on a 6, while successes are counted from 4 up, so a 4
                     // or 5 scores without adding a die.
                     return copies(explodingDie(
                                       6, [](int64_t face) { return face == 6; },
                                       [](int64_t face, bool) { return Rational(face > 3); }),
                                   4);
                 },
                 20},
        ExactRow{"MaximumBeforeExplode", "1d6max3!",
                 [] {
                     // The cap of 3 applies before the test for exploding, so no die reaches 6 and
                     // the reference needs no extra dice.
                     return mapped(D6(),
                                   [](const Rational& v) { return std::min(v, Rational(3)); });
                 }},
        ExactRow{"MinimumAlwaysExplodes", "1d6min6!",
                 [] {
                     // The minimum raises the first die to 6, so it always explodes, and the chain
                     // that follows is that of an ordinary exploding die. That makes the total 6
                     // plus such a chain.
                     return mapped(explodingDie(
                                       6, [](int64_t face) { return face == 6; },
                                       [](int64_t face, bool) { return Rational(face); }),
                                   [](const Rational& total) { return total + 6; });
                 },
                 200},
        ExactRow{"MinimumAndMaximum", "2d6min3max4",
                 [] {
                     const Exact one = mapped(D6(), [](const Rational& v) {
                         return std::min(std::max(v, Rational(3)), Rational(4));
                     });
                     return added(one, one);
                 }},
        ExactRow{"RerollToTheLimit", "1d4r<3",
                 [] {
                     // After 1000 rounds a 1 or a 2 still has a chance of 2^-1002 each. The
                     // reference keeps both, and the test leaves them out of its count by the
                     // listing floor.
                     return rerolledDie(
                         1, 4, [](int64_t v) { return v < 3; }, 1000);
                 }},
        ExactRow{"RerollLimitShows", "1d20r<20",
                 [] {
                     return rerolledDie(
                         1, 20, [](int64_t v) { return v < 20; }, 1000);
                 }},
        ExactRow{"RerollOnce", "4d6ro<3",
                 [] {
                     // With one round, 1 and 2 keep 2 ways out of 36 each and the other four faces
                     // get 8: 2 * 2 + 4 * 8 = 36.
                     return copies(rerolledDie(
                                       1, 6, [](int64_t v) { return v < 3; }, 1),
                                   4);
                 }},
        ExactRow{"Fudge", "4dF", [] { return copies(die(-1, 1), 4); }},
        ExactRow{"FudgeOne", "4dF.1",
                 [] {
                     return copies(everyRoll([](Draws& draws) {
                                       // The index 0, 1 or 2 less 1 is the face: -1 and 1 have a
                                       // chance of 1/6 each, and 0 has 4/6.
                                       const std::size_t pick = draws.choose(
                                           {Rational(1, 6), Rational(4, 6), Rational(1, 6)});
                                       return Rational(int64_t(pick) - 1);
                                   }),
                                   4);
                 }},
        ExactRow{"Percentile", "d%", [] { return die(1, 100); }},
        ExactRow{"Range", "1..10+5",
                 [] { return mapped(die(1, 10), [](const Rational& v) { return v + 5; }); }},
        ExactRow{"EmptyRange", "10..3",
                 [] {
                     return Exact{{0, 1}};
                 }},
        ExactRow{"TwoTerms", "2d6+1d4", [] { return added(copies(D6(), 2), die(1, 4)); }},
        ExactRow{"Difference", "1d6-1d6",
                 [] {
                     return combined(D6(), D6(),
                                     [](const Rational& x, const Rational& y) { return x - y; });
                 }},
        ExactRow{"Spaces", " 3d6 + 2 ",
                 [] { return mapped(copies(D6(), 3), [](const Rational& v) { return v + 2; }); }},
        ExactRow{"Negative", "-2d6",
                 [] { return mapped(copies(D6(), 2), [](const Rational& v) { return -v; }); }},
        ExactRow{"TimesANumber", "2d6*3",
                 [] { return mapped(copies(D6(), 2), [](const Rational& v) { return v * 3; }); }},
        ExactRow{"Product", "1d6*1d8",
                 [] {
                     return combined(D6(), die(1, 8),
                                     [](const Rational& x, const Rational& y) { return x * y; });
                 }},
        ExactRow{
            "HalfASum", "(2d6+3)/2",
            [] { return mapped(copies(D6(), 2), [](const Rational& v) { return (v + 3) / 2; }); }},
        ExactRow{"Thirds", "1d6/3",
                 [] { return mapped(D6(), [](const Rational& v) { return v / 3; }); }},
        ExactRow{"Quotient", "1d20/1d4",
                 [] {
                     return combined(die(1, 20), die(1, 4),
                                     [](const Rational& x, const Rational& y) { return x / y; });
                 }},
        ExactRow{"Remainder", "2d6%4",
                 [] {
                     // The remainder is taken through the floor: 11 leaves 11 - 4 * 2 = 3.
                     return mapped(copies(D6(), 2),
                                   [](const Rational& v) { return v - 4 * floorOf(v / 4); });
                 }},
        ExactRow{"Power", "2^1d4",
                 [] {
                     return mapped(die(1, 4), [](const Rational& v) {
                         // The exponent is a whole number from 1 to 4, so going through double is
                         // exact and the results are 2, 4, 8 and 16.
                         return Rational(Integer(1) << int(static_cast<double>(v)));
                     });
                 }},
        ExactRow{"Maximum", "max(2d6,7)",
                 [] {
                     return mapped(copies(D6(), 2),
                                   [](const Rational& v) { return std::max(v, Rational(7)); });
                 }},
        ExactRow{"Absolute", "abs(1d6-4)",
                 [] { return mapped(D6(), [](const Rational& v) { return abs(v - 4); }); }},
        ExactRow{"Floor", "floor(1d6/4)",
                 [] { return mapped(D6(), [](const Rational& v) { return floorOf(v / 4); }); }}),
    RowName<ExactRow>());

// P(n dice of `sides` sides add up to total), by inclusion and exclusion in whole numbers:
// sum over k of (-1)^k C(n, k) C(total - k sides - 1, n - 1), over sides^n.
// Ways out of all: kept apart, since reducing fractions of 90000 bits takes minutes.
struct Odds
{
    Integer ways;
    Integer all;
};

Odds sumOfDiceAt(int n, int64_t sides, int64_t total)
{
    // The k-th term, sign left out, from the one before: C(n, k + 1) / C(n, k) is
    // (n - k) / (k + 1), and C(m - 1, r) / C(m, r) is (m - r) / m. Each step leaves a product of
    // two binomials, so every division is exact, and by a single word.
    int64_t m = total - 1;
    const int64_t r = n - 1;
    Integer term = 1;
    // Builds C(m, r) factor by factor. After step i the term is C(m, i + 1), a whole number, so
    // multiplying before dividing leaves no remainder.
    for (int64_t i = 0; i < r; ++i) {
        term = term * (m - i) / (i + 1);
    }
    Integer ways = 0;
    // For two six-sided dice and a total of 8, the first term is C(7, 1) = 7 and the second is 2 *
    // C(1, 1) = 2, so 7 - 2 = 5 ways out of 36. The loop ends once m falls below r, where the
    // remaining binomials are 0; a total below n thus gets 0 ways.
    for (int k = 0; k <= n && m >= r; ++k) {
        ways += k % 2 == 0 ? term : Integer(-term);
        term = term * (n - k) / (k + 1);
        for (int64_t i = 0; i < sides && m >= r; ++i, --m) {
            term = term * (m - r) / m;
        }
    }
    return {ways, boost::multiprecision::pow(Integer(sides), unsigned(n))};
}

// |computed - ways / all| / (ways / all), computed being a whole number times a power of 2.
double relativeError(double computed, const Odds& exact)
{
    using Float = boost::multiprecision::cpp_bin_float_50;
    int exponent = 0;
    const double fraction = std::frexp(computed, &exponent);
    const Integer mantissa = Integer(int64_t(std::ldexp(fraction, 53)));
    exponent -= 53;
    // Both sides are multiplied by all and by a power of 2 so that they are whole numbers and can
    // be subtracted exactly. The number of ways must not be 0.
    Integer scaledComputed = mantissa * exact.all;
    Integer scaledExact = exact.ways;
    if (exponent >= 0) {
        scaledComputed <<= exponent;
    } else {
        scaledExact <<= -exponent;
    }
    return static_cast<double>(Float(abs(scaledComputed - scaledExact)) / Float(scaledExact));
}

struct TailRow
{
    const char* name;
    int dice;
    uint32_t sides;
    // Read by the tail test alone; the test that goes through a whole distribution passes 0 here.
    int64_t total;
};

void PrintTo(const TailRow& row, std::ostream* out)
{
    *out << row.name;
}

class DiceSumTailTest : public testing::TestWithParam<TailRow>
{};

// Where a transform's round-off would stand in for the probability.
TEST_P(DiceSumTailTest, IsExactFarFromTheMiddle)
{
    const TailRow& row = GetParam();
    const Odds exact = sumOfDiceAt(row.dice, row.sides, row.total);
    // The sides come before the number of dice here, the other way round from sumOfDiceAt.
    const TotalDistribution press = TotalDistribution::ofDice(row.sides, row.dice, 0);
    EXPECT_LE(relativeError(press.probability(row.total), exact), 1e-12)
        << press.probability(row.total);
    // The neighbouring total is checked too, so a value that is right at a single point does not
    // pass.
    EXPECT_LE(relativeError(press.probability(row.total - 1),
                            sumOfDiceAt(row.dice, row.sides, row.total - 1)),
              1e-12);
    const ExactDistribution notation =
        exactOf(std::to_string(row.dice) + "d" + std::to_string(row.sides));
    EXPECT_LE(relativeError(notation.exactly(Value::integer(row.total)), exact), 1e-12);
}

// 10000d6 has mean 35000 and standard deviation about 170.8, so 36708 is ten deviations above;
// 1000d20 has mean 10500 and deviation about 182.3, so 11594 is six above. 9950 is 50 short of the
// most that 100d100 can reach.
INSTANTIATE_TEST_SUITE_P(FarTotals, DiceSumTailTest,
                         testing::Values(TailRow{"MostDiceOfSix", 32767, 6, 111247},
                                         TailRow{"TenThousandD6TenSigmaAbove", 10000, 6, 36708},
                                         TailRow{"ThousandD20SixSigmaAbove", 1000, 20, 11594},
                                         TailRow{"ThousandD6FarBelow", 1000, 6, 1700},
                                         TailRow{"HundredD100NearTheTop", 100, 100, 9950}),
                         RowName<TailRow>());

// The ways n dice of `sides` sides make each sum n .. n sides, one die at a time: each count is
// a difference of two running totals of the counts before, all in whole numbers.
std::vector<Integer> waysOfDice(int n, int64_t sides)
{
    // No dice make the sum 0 in one way. An index is the sum less the number of dice, so index 0
    // stands for all ones.
    std::vector<Integer> ways{1};
    for (int die = 0; die < n; ++die) {
        // running[i] is the sum of the first i counts, which makes the total of any stretch of
        // them a single subtraction.
        std::vector<Integer> running(ways.size() + 1, 0);
        for (std::size_t sum = 0; sum < ways.size(); ++sum) {
            running[sum + 1] = running[sum] + ways[sum];
        }
        std::vector<Integer> next(ways.size() + std::size_t(sides) - 1);
        for (std::size_t sum = 0; sum < next.size(); ++sum) {
            // A new die can complete a sum from the last `sides` counts, cut off at both ends of
            // the list. For a second d6, index 6 (a sum of 8) takes counts 1 to 5, which is 6 - 1
            // = 5 ways.
            const std::size_t top = std::min(sum + 1, ways.size());
            const std::size_t bottom =
                sum + 1 > std::size_t(sides) ? sum + 1 - std::size_t(sides) : 0;
            next[sum] = running[top] - running[bottom];
        }
        ways.swap(next);
    }
    return ways;
}

class EveryTotalOfManyDiceTest : public testing::TestWithParam<TailRow>
{};

TEST_P(EveryTotalOfManyDiceTest, IsExact)
{
    const TailRow& row = GetParam();
    const std::vector<Integer> ways = waysOfDice(row.dice, row.sides);
    const Integer all = boost::multiprecision::pow(Integer(row.sides), unsigned(row.dice));
    const TotalDistribution press = TotalDistribution::ofDice(row.sides, row.dice, 0);
    const ExactDistribution notation =
        exactOf(std::to_string(row.dice) + "d" + std::to_string(row.sides));
    // Keeps the largest error instead of checking each total on its own, so a failure gives one
    // message and not thousands: 1000d6 has 5001 totals.
    double worst = 0.0;
    int64_t worstTotal = 0;
    std::size_t listed = 0;
    for (std::size_t sum = 0; sum < ways.size(); ++sum) {
        const int64_t total = row.dice + int64_t(sum);
        const Odds exact{ways[sum], all};
        // Less likely totals are not meant to be listed, so they are left out of both the
        // comparison and the count.
        if (Rational(ways[sum], all) < Rational::of(ExactDistribution::ListedFloor)) {
            continue;
        }
        ++listed;
        const double error =
            std::max(relativeError(press.probability(total), exact),
                     relativeError(notation.exactly(Value::integer(total)), exact));
        if (error > worst) {
            worst = error;
            worstTotal = total;
        }
    }
    EXPECT_LE(worst, 1e-12) << "at " << worstTotal;
    EXPECT_EQ(notation.outcomes().size(), listed);
}

INSTANTIATE_TEST_SUITE_P(ManyDice, EveryTotalOfManyDiceTest,
                         testing::Values(TailRow{"ThousandD6", 1000, 6, 0},
                                         TailRow{"ThreeHundredD20", 300, 20, 0},
                                         TailRow{"FiveThousandD2", 5000, 2, 0}),
                         RowName<TailRow>());

struct RefusedRow
{
    const char* name;
    const char* text;
    // A piece of the reason, not the whole text, so the wording around it may change.
    const char* because;
};

void PrintTo(const RefusedRow& row, std::ostream* out)
{
    *out << row.text;
}

class RefusedOddsTest : public testing::TestWithParam<RefusedRow>
{};

TEST_P(RefusedOddsTest, SayWhy)
{
    const RefusedRow& row = GetParam();
    auto parsed = Expression::parse(row.text);
    // These texts are valid notation; the refusal has to come from working out the odds, not from
    // parsing.
    ASSERT_TRUE(std::holds_alternative<Expression>(parsed));
    const auto exact = ExactDistribution::of(std::get<Expression>(parsed));
    ASSERT_TRUE(std::holds_alternative<OddsError>(exact));
    EXPECT_NE(std::get<OddsError>(exact).reason.find(row.because), std::string::npos)
        << std::get<OddsError>(exact).reason;
}

// The product alone has 40000 * 40000 = 1.6 billion pairs of faces.
INSTANTIATE_TEST_SUITE_P(NotComputed, RefusedOddsTest,
                         testing::Values(RefusedRow{"Unique", "4d6u", "unique"},
                                         RefusedRow{"TooManyProducts", "1d40000*1d40000", "steps"},
                                         RefusedRow{"TooManyTotals", "1d100000000",
                                                    "possible totals"},
                                         RefusedRow{"KeepingExplodedDice", "4d6!kh3", "explode"}),
                         RowName<RefusedRow>());

// The limits show: what is beyond the listing or at the explosion limit is stated.
TEST(ExactDistributionTest, StatesWhatIsNotListed)
{
    const ExactDistribution reroll = exactOf("1d20r<20");
    // The first roll and all 1000 fresh dice below 20.
    EXPECT_NEAR(reroll.atLimit(), std::pow(19.0 / 20.0, 1001.0), 1e-12 * reroll.atLimit());

    const ExactDistribution tiny = exactOf("1d4r<3");
    EXPECT_EQ(tiny.exactly(Value::integer(1)), 0.0);
    // The faces 1 and 2 are each left with 2^-1002 after the last reroll. The tolerance is scaled
    // by the value itself, as a fixed one would accept 0.
    EXPECT_NEAR(tiny.unlisted(), 2 * std::pow(2.0, -1002.0), 1e-12 * tiny.unlisted());

    const ExactDistribution exploding = exactOf("1000d6!");
    long double listed = 0.0L;
    for (const ExactDistribution::Outcome& outcome : exploding.outcomes()) {
        listed += outcome.probability;
    }
    EXPECT_NEAR(double(listed), 1.0, 1e-9);
    // An exploding d6 averages 3.5 / (1 - 1/6) = 4.2, since a sixth of the rolls start the same
    // chain again.
    EXPECT_NEAR(exploding.mean(), 1000 * 4.2, 1e-6);
    EXPECT_GE(exploding.atLimit(), 0.0);
}

TEST(ExactDistributionTest, ChancesOfATarget)
{
    const ExactDistribution dice = exactOf("2d6");
    // The 6 ways to reach 10 or more are 3 for a 10, 2 for an 11 and 1 for a 12.
    EXPECT_NEAR(dice.atLeast(Value::integer(10)), 6.0 / 36, 1e-15);
    EXPECT_NEAR(dice.atMost(Value::integer(3)), 3.0 / 36, 1e-15);
    EXPECT_NEAR(dice.exactly(Value::integer(7)), 6.0 / 36, 1e-15);
    // 7.5 lies between possible totals and 13 is above the highest, so both must give exactly 0
    // and not a nearby total's chance.
    EXPECT_EQ(dice.exactly(Value::fraction(15, 2)), 0.0);
    EXPECT_EQ(dice.atLeast(Value::integer(13)), 0.0);
    EXPECT_NEAR(dice.atMost(Value::integer(12)), 1.0, 1e-15);
    // One d6 has variance 35/12, and two independent dice add up to 35/6.
    EXPECT_NEAR(dice.standardDeviation(), std::sqrt(35.0 / 6), 1e-12);

    const ExactDistribution half = exactOf("1d6/2");
    EXPECT_FALSE(half.isInteger());
    // 5/2 is itself a possible total and counts toward atLeast: the faces 5 and 6 give 2.5 and 3.
    EXPECT_NEAR(half.atLeast(Value::fraction(5, 2)), 2.0 / 6, 1e-15);
}

} // namespace
