// SPDX-License-Identifier: MIT

#include "ExactDistribution.h"

#include "IntegerDistribution.h"
#include "KeepDistribution.h"
#include "NotationLimits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace {

using Probability = IntegerDistribution::Probability;
using Sparse = std::map<Value, Probability>;

// Works out the chance of each total of an expression by walking its tree from the leaves up, each
// node's Odds being built from those of its children. TermOdds covers a dice term and groupOdds a
// group. Whole totals close together stay in a dense distribution, which can be added and scaled
// directly; others are combined pair by pair in a sorted map. Work and sizes are checked along the
// way, and passing a limit throws a Refusal that of() turns into an OddsError. The chance of
// running into a re-roll or explosion limit travels beside the totals as atLimit.
constexpr Probability Vanishing = IntegerDistribution::Vanishing;

// Why an expression's odds are not computed; thrown from deep in the tree to of().
struct Refusal
{
    // Completes the sentence that of() starts with "are not computed: ", so it is written as a
    // clause without a capital or full stop.
    std::string why;
};

[[noreturn]] void refuse(const std::string& why)
{
    throw Refusal{why};
}

// Takes a double because products of spans and dice counts can pass 64 bits, and an estimate needs
// no exact digits.
void checkWork(double work)
{
    if (work > ExactDistribution::MostWork) {
        refuse("it would take more than " + std::to_string(int64_t(ExactDistribution::MostWork)) +
               " steps to compute");
    }
}

void checkTotals(double totals)
{
    if (totals > double(ExactDistribution::MostTotals)) {
        refuse("it has more than " + std::to_string(ExactDistribution::MostTotals) +
               " possible totals");
    }
}

// The odds of one node: whole-number totals in a dense distribution, others by value.
struct Odds
{
    // Selects which member holds the totals: integers when true, values when false. The other one
    // is left empty and must not be read.
    bool whole = true;
    IntegerDistribution integers;
    Sparse values;
    Probability atLimit = 0.0L;

    static Odds of(IntegerDistribution distribution)
    {
        Odds odds;
        // Read before the move below, which may leave the distribution without its contents.
        odds.atLimit = distribution.atLimit();
        odds.integers = std::move(distribution);
        return odds;
    }

    // Chooses the representation by the values themselves, so an operation on fractions that ends
    // in whole numbers gets back to the dense form. Halving a d6 and rounding down gives 0, 1, 2
    // and 3 with chances 1/6, 2/6, 2/6 and 1/6, stored as four slots from 0.
    static Odds of(Sparse values, Probability atLimit)
    {
        checkTotals(double(values.size()));
        bool whole = true;
        for (const auto& entry : values) {
            whole = whole && entry.first.isInteger();
        }
        // Computed in double, since the difference of two far-apart 64-bit totals could overflow.
        // The map is sorted, so its ends are the lowest and highest totals.
        const double span = values.empty() || !whole
                                ? 0.0
                                : double(values.rbegin()->first.numerator()) -
                                      double(values.begin()->first.numerator()) + 1.0;
        // A few whole totals that lie far apart stay in the map, because a dense vector would need
        // a slot for each number between them.
        if (whole && span <= double(ExactDistribution::MostTotals)) {
            const int64_t lowest = values.begin()->first.numerator();
            std::vector<Probability> weights(std::size_t(span), 0.0L);
            for (const auto& [value, chance] : values) {
                weights[std::size_t(value.numerator() - lowest)] += chance;
            }
            IntegerDistribution distribution(lowest, std::move(weights));
            distribution.addAtLimit(atLimit);
            return of(std::move(distribution));
        }
        Odds odds;
        odds.whole = false;
        odds.values = std::move(values);
        odds.atLimit = atLimit;
        return odds;
    }

    // For whole totals this counts the empty slots too, so work estimates made from it err on the
    // high side.
    std::size_t size() const { return whole ? integers.span() : values.size(); }

    Sparse sparse() const
    {
        if (!whole) {
            return values;
        }
        Sparse result;
        for (std::size_t slot = 0; slot < integers.span(); ++slot) {
            // Totals that cannot occur are left out, so an operation is never applied to them.
            // Slots come in ascending order, which makes the end the right hint for each
            // insertion.
            if (integers.probabilities()[slot] > 0.0L) {
                result.emplace_hint(result.end(), Value::integer(integers.lowest() + int64_t(slot)),
                                    integers.probabilities()[slot]);
            }
        }
        return result;
    }
};

// The chance that at least one of two independent parts hit a limit: 0.1 and 0.2 give 1 - 0.9 *
// 0.8 = 0.28.
Probability eitherAtLimit(Probability a, Probability b)
{
    return 1.0L - (1.0L - a) * (1.0L - b);
}

// Every pair of totals combined by `op`.
Odds pairwise(const Odds& a, const Odds& b, const std::function<Value(Value, Value)>& op)
{
    // Tested before the maps are built, as the loops below visit at most this many pairs.
    checkWork(double(a.size()) * double(b.size()));
    const Sparse left = a.sparse();
    const Sparse right = b.sparse();
    Sparse result;
    for (const auto& [x, chanceX] : left) {
        for (const auto& [y, chanceY] : right) {
            // Different pairs may give the same total, so chances add up: for two d6, 1 + 3, 2 + 2
            // and 3 + 1 all land on 4.
            result[op(x, y)] += chanceX * chanceY;
        }
        // Tested after each left-hand total, so a result that grows too large stops early.
        checkTotals(double(result.size()));
    }
    return Odds::of(std::move(result), eitherAtLimit(a.atLimit, b.atLimit));
}

// Applies a function of one argument to each possible total. Inputs with the same result merge, as
// -2 and 2 do under an absolute value, and the chance of a limit passes through unchanged.
Odds mapped(const Odds& a, const std::function<Value(Value)>& op)
{
    Sparse result;
    for (const auto& [x, chance] : a.sparse()) {
        result[op(x)] += chance;
    }
    return Odds::of(std::move(result), a.atLimit);
}

// Adds independent totals. Adding a constant only shifts the other side, two dense sides go
// through plus(), and a side with fractions or widely spread totals falls back to pairs.
Odds sum(const Odds& a, const Odds& b)
{
    if (a.whole && b.whole) {
        if (a.integers.span() == 1) {
            return Odds::of(b.integers.shifted(a.integers.lowest()));
        }
        if (b.integers.span() == 1) {
            return Odds::of(a.integers.shifted(b.integers.lowest()));
        }
        checkWork(a.integers.costOfPlus(b.integers));
        checkTotals(double(a.integers.span() + b.integers.span()));
        return Odds::of(a.integers.plus(b.integers));
    }
    return pairwise(a, b, [](const Value& x, const Value& y) { return x + y; });
}

Odds negated(const Odds& a)
{
    if (a.whole) {
        return Odds::of(a.integers.negated());
    }
    return mapped(a, [](const Value& x) { return -x; });
}

Odds product(const Odds& a, const Odds& b)
{
    // A whole factor that is certain spreads the other's totals without pairing them.
    for (const auto& [factor, other] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        // Zero is left to the pairwise path, where all products merge into the single total 0.
        if (factor->whole && other->whole && factor->integers.span() == 1 &&
            factor->integers.lowest() != 0) {
            const int64_t by = factor->integers.lowest();
            // Scaling stretches the span: a d6 times 3 runs from 3 to 18, within the 6 * 3 = 18
            // slots counted here.
            checkTotals(double(other->integers.span()) * std::fabs(double(by)));
            return Odds::of(other->integers.scaled(by));
        }
    }
    return pairwise(a, b, [](const Value& x, const Value& y) { return x * y; });
}

// The worth of a result: its value for a sum, 1, -1 or 0 for a count.
using Worth = std::function<int64_t(int64_t)>;

// Needs a success point, so callers test counting.any() first. Success is tried before failure, so
// a result matching both is worth 1. The counting is copied into the function, which may therefore
// outlive the argument.
Worth countingWorth(const Counting& counting)
{
    return [counting](int64_t value) -> int64_t {
        const Value result = Value::integer(value);
        if (counting.success->matches(result)) {
            return 1;
        }
        return counting.failure && counting.failure->matches(result) ? -1 : 0;
    };
}

// Guards the minimum and maximum of a term, which are applied to whole faces in a dense
// distribution.
int64_t wholeValue(const Value& value, const char* what)
{
    if (!value.isInteger()) {
        refuse(std::string("a ") + what + " that is not a whole number is not computed");
    }
    return value.numerator();
}

bool matches(const ComparePoint& point, int64_t value)
{
    return point.matches(Value::integer(value));
}

IntegerDistribution facesOf(const DiceTerm& term)
{
    switch (term.die) {
    case DieKind::Fudge:
        return IntegerDistribution::uniform(-1, 1);
    case DieKind::FudgeOne:
        // Weights for -1, 0 and 1, in the ratio 1 to 4 to 1.
        return {-1, {1.0L, 4.0L, 1.0L}};
    default:
        // The faces are stored one slot each, so a die with too many sides is refused before the
        // storage is made.
        checkTotals(double(term.highestFace() - term.lowestFace()) + 1.0);
        return IntegerDistribution::uniform(term.lowestFace(), term.highestFace());
    }
}

// Each part with its chance, the chances adding up to 1.
IntegerDistribution mixture(const std::vector<std::pair<IntegerDistribution, Probability>>& parts)
{
    IntegerDistribution mixed;
    for (const auto& [part, weight] : parts) {
        mixed.accumulate(part, weight);
    }
    return mixed;
}

// The same, the chances scaled to add up to 1.
IntegerDistribution
scaledMixture(const std::vector<std::pair<IntegerDistribution, Probability>>& parts)
{
    const IntegerDistribution mixed = mixture(parts);
    IntegerDistribution scaled(mixed.lowest(), mixed.probabilities());
    Probability chances = 0.0L;
    for (const auto& part : parts) {
        chances += part.second;
    }
    // The limit chance was gathered with weights adding up to chances, so it is divided by the
    // same sum. With nothing to mix there is nothing to divide by, hence the 0.
    scaled.addAtLimit(chances > 0.0L ? mixed.atLimit() / chances : 0.0L);
    return scaled;
}

// The dice of one term, die by die: what a result becomes once re-rolled, what each die's
// results are worth together.
class TermOdds
{
public:
    // Keeps a reference to the term, which must outlive this object. Everything that total()
    // relies on is prepared here, and prepareReroll() reads m_faces, which the initializer list
    // has already filled.
    explicit TermOdds(const DiceTerm& term)
        : m_term(term)
        , m_faces(facesOf(term))
    {
        if (term.unique) {
            refuse("the odds of unique dice (u, uo) are not computed");
        }
        if (term.minimum) {
            m_minimum = wholeValue(*term.minimum, "minimum");
        }
        if (term.maximum) {
            m_maximum = wholeValue(*term.maximum, "maximum");
        }
        if (term.reroll) {
            prepareReroll();
        }
    }

    // Builds the distribution of one die's worth and adds up count copies of it. That works only
    // while the dice are independent, so a selection, which compares dice with each other, takes
    // its own path through selected().
    Odds total() const
    {
        const DiceTerm& term = m_term;
        const Worth worth = term.counting.any() ? countingWorth(term.counting)
                                                : Worth([](int64_t value) { return value; });
        const bool compound =
            term.explode && (term.explode->kind == ExplodeKind::Compound ||
                             term.explode->kind == ExplodeKind::CompoundPenetrate);
        if (term.selection.any()) {
            // Extra results of a plain explosion would join the ranking, so the number of ranked
            // results would vary. A compounding die folds them into one value and can be ranked
            // like any other.
            if (term.explode && !compound) {
                refuse("keeping or dropping dice that explode into extra results is not computed");
            }
            // No worth is passed here: dice are ranked by what they show, and counted only once
            // the selection is made.
            const IntegerDistribution results =
                compound ? rerolled(chain(nullptr), nullptr) : rerolled(firstRolls(), nullptr);
            return selected(results, worth);
        }
        // A compounding die is folded first, then re-rolled and counted as one value. A plain
        // explosion has each of its results re-rolled and counted inside chain(), before they are
        // added.
        const IntegerDistribution perDie = compound       ? rerolled(chain(nullptr), &worth)
                                           : term.explode ? chain(&worth)
                                                          : rerolled(firstRolls(), &worth);
        checkTotals(double(perDie.span()) * double(term.count));
        if (perDie.span() > 1) {
            checkWork(sumWork(perDie, term.count));
        }
        return Odds::of(perDie.sumOfCopies(int(term.count)));
    }

private:
    // The work of sumOfCopies, at worst: its transforms cost about this much per sum.
    static double sumWork(const IntegerDistribution& die, uint32_t count)
    {
        return std::min(0.5 * double(count) * double(count) * double(die.span()) *
                            double(die.span()),
                        64.0 * double(count) * double(die.span()));
    }

    // A minimum or maximum moves the chance of the faces beyond it onto the bound. A d6 with
    // minimum 3 shows 3 with chance 3/6 and 4, 5 and 6 with 1/6 each. The maximum is applied last,
    // so it wins when the two cross.
    IntegerDistribution firstRolls() const
    {
        if (!m_minimum && !m_maximum) {
            return m_faces;
        }
        std::vector<std::pair<IntegerDistribution, Probability>> parts;
        for (std::size_t slot = 0; slot < m_faces.span(); ++slot) {
            int64_t value = m_faces.lowest() + int64_t(slot);
            if (m_minimum) {
                value = std::max(value, *m_minimum);
            }
            if (m_maximum) {
                value = std::min(value, *m_maximum);
            }
            parts.emplace_back(IntegerDistribution::certain(value), m_faces.probabilities()[slot]);
        }
        return mixture(parts);
    }

    // Works out in closed form how a die ends once it is being re-rolled, instead of following the
    // tries one by one. The result is the same for each value that triggers a re-roll, so it is
    // computed once and resultOf() reuses it.
    void prepareReroll()
    {
        const Reroll& reroll = *m_term.reroll;
        Probability matching = 0.0L;
        Probability standing = 0.0L;
        std::vector<Probability> again(m_faces.span(), 0.0L);
        for (std::size_t slot = 0; slot < m_faces.span(); ++slot) {
            (matches(reroll.point, m_faces.lowest() + int64_t(slot)) ? matching : standing) +=
                m_faces.probabilities()[slot];
        }
        // While it matches, at most MostRerolls fresh dice: the first that does not match stands,
        // or the last one.
        const auto tries = Probability(reroll.once ? 1 : NotationLimits::MostRerolls);
        // Chance that all the tries match, so the re-roll ends only because the limit is reached.
        // lastMatches covers the tries before the last one.
        const Probability allMatch = std::pow(matching, tries);
        const Probability lastMatches = std::pow(matching, tries - 1.0L);
        // Sum of the geometric series 1 + matching + matching^2 and so on, one term per try. For a
        // d6 re-rolling 1s with two tries, a standing face gets 1/6 * (35/36) / (5/6) = 7/36 and
        // the 1 gets 1/6 * 1/6 = 1/36, together 1.
        const Probability untilStanding = standing > 0.0L ? (1.0L - allMatch) / standing : 0.0L;
        for (std::size_t slot = 0; slot < m_faces.span(); ++slot) {
            const bool matchesToo = matches(reroll.point, m_faces.lowest() + int64_t(slot));
            again[slot] =
                m_faces.probabilities()[slot] * (matchesToo ? lastMatches : untilStanding);
        }
        m_rerolled = IntegerDistribution(m_faces.lowest(), std::move(again));
        // With a single re-roll, ending on a matching result is the rule itself and not a limit
        // being hit.
        m_rerollAtLimit = reroll.once ? 0.0L : allMatch;
    }

    // What one result of value v ends as, worth counted.
    IntegerDistribution resultOf(int64_t value, const Worth* worth) const
    {
        const auto worthOf = [&](const IntegerDistribution& values) {
            // Without a worth the value itself is passed on, which ranking and compounding need.
            if (worth == nullptr) {
                return values;
            }
            std::vector<std::pair<IntegerDistribution, Probability>> parts;
            for (std::size_t slot = 0; slot < values.span(); ++slot) {
                parts.emplace_back(
                    IntegerDistribution::certain((*worth)(values.lowest() + int64_t(slot))),
                    values.probabilities()[slot]);
            }
            IntegerDistribution worths = mixture(parts);
            // mixture() builds on certain values that carry no limit chance, so that of the source
            // has to be added back.
            worths.addAtLimit(values.atLimit());
            return worths;
        };
        if (m_term.reroll && matches(m_term.reroll->point, value)) {
            // Works on a copy, as m_rerolled is shared by all values that match.
            IntegerDistribution again = m_rerolled;
            again.addAtLimit(m_rerollAtLimit);
            return worthOf(again);
        }
        return worthOf(IntegerDistribution::certain(value));
    }

    // Each result of a distribution of values, re-rolled and worth counted.
    IntegerDistribution rerolled(const IntegerDistribution& values, const Worth* worth) const
    {
        if (!m_term.reroll && worth == nullptr) {
            return values;
        }
        std::vector<std::pair<IntegerDistribution, Probability>> parts;
        for (std::size_t slot = 0; slot < values.span(); ++slot) {
            if (values.probabilities()[slot] > 0.0L) {
                parts.emplace_back(resultOf(values.lowest() + int64_t(slot), worth),
                                   values.probabilities()[slot]);
            }
        }
        IntegerDistribution result = mixture(parts);
        // Comes on top of what the re-rolls brought in: the limit chance the values already had
        // from an explosion.
        result.addAtLimit(values.atLimit());
        return result;
    }

    // One die and the extra dice its explosion adds: with a worth, the worth of all its results
    // together; without, the one value a compounding die folds them into.
    IntegerDistribution chain(const Worth* worth) const
    {
        const Explode& explode = *m_term.explode;
        const bool penetrates = explode.kind == ExplodeKind::Penetrate ||
                                explode.kind == ExplodeKind::CompoundPenetrate;
        Probability matching = 0.0L;
        Probability standing = 0.0L;
        std::vector<std::pair<IntegerDistribution, Probability>> goOn;
        std::vector<std::pair<IntegerDistribution, Probability>> stop;
        for (std::size_t slot = 0; slot < m_faces.span(); ++slot) {
            const int64_t face = m_faces.lowest() + int64_t(slot);
            const Probability chance = m_faces.probabilities()[slot];
            // A penetrating extra die is worth one less than its face, while the face itself
            // decides below whether it explodes again.
            const int64_t value = penetrates ? face - 1 : face;
            IntegerDistribution result =
                worth != nullptr ? resultOf(value, worth) : IntegerDistribution::certain(value);
            if (matches(explode.point, face)) {
                matching += chance;
                goOn.emplace_back(std::move(result), chance);
            } else {
                standing += chance;
                stop.emplace_back(std::move(result), chance);
            }
        }
        // Extra dice beyond the point where reaching them is less likely than Vanishing change
        // nothing that shows; below it every one up to the limit counts.
        uint32_t levels = NotationLimits::MostExtraDice;
        if (matching < 1.0L) {
            const Probability reachable = std::log(Vanishing) / std::log(matching);
            // For a d6 exploding on 6, matching is 1/6, and the levels needed are the logarithm of
            // Vanishing divided by that of 1/6, rounded up. A point that no face matches gives 0
            // levels, and the loop below does not run.
            levels = uint32_t(std::min<Probability>(Probability(levels), std::ceil(reachable)));
        }
        // Made conditional on matching or not, so that the loop can weigh them by matching and
        // standing on its own.
        const IntegerDistribution matched = scaledMixture(goOn);
        const IntegerDistribution unmatched = scaledMixture(stop);
        // The last extra die permitted: whatever it shows, nothing follows it.
        IntegerDistribution onward = mixture({{matched, matching}, {unmatched, standing}});
        double work = 0.0;
        // Each pass puts one more die in front: either it stands and ends the chain, or it matches
        // and the tail built so far is added. Starting from one die, levels - 1 passes make levels
        // extra dice.
        for (uint32_t level = levels; level > 1; --level) {
            work += double(matched.span()) * double(onward.span());
            // Summed over the passes and tested in each, because the tail widens as it grows and
            // the final cost is not known beforehand.
            checkWork(work);
            checkTotals(double(onward.span()));
            IntegerDistribution next;
            next.accumulate(unmatched, standing);
            next.accumulate(matched.plus(onward), matching);
            onward = std::move(next);
        }

        std::vector<std::pair<IntegerDistribution, Probability>> parts;
        const IntegerDistribution first = firstRolls();
        Probability firstMatching = 0.0L;
        for (std::size_t slot = 0; slot < first.span(); ++slot) {
            const Probability chance = first.probabilities()[slot];
            const int64_t value = first.lowest() + int64_t(slot);
            if (chance == 0.0L) {
                continue;
            }
            IntegerDistribution result =
                worth != nullptr ? resultOf(value, worth) : IntegerDistribution::certain(value);
            // The clamped value is what is tested, so a minimum can lift a first roll onto the
            // explosion point.
            if (matches(explode.point, value)) {
                firstMatching += chance;
                // onward holds at least one extra die, which suits a first die that matched.
                result = result.plus(onward);
            }
            parts.emplace_back(std::move(result), chance);
        }
        IntegerDistribution die = mixture(parts);
        // The last extra die matched, but no further die is added.
        die.addAtLimit(firstMatching *
                       std::pow(matching, Probability(NotationLimits::MostExtraDice)));
        return die;
    }

    // Ranks the dice by value and adds up the worth of those kept. Faces are handed over in
    // ascending order of value and not of worth, as with counting a high value may be worth no
    // more than a low one.
    Odds selected(const IntegerDistribution& results, const Worth& worth) const
    {
        const uint32_t count = m_term.count;
        const auto [low, high] = droppedEnds(m_term.selection, count);
        std::vector<KeepDistribution::Face> faces;
        for (std::size_t slot = 0; slot < results.span(); ++slot) {
            faces.push_back(
                {worth(results.lowest() + int64_t(slot)), results.probabilities()[slot]});
        }
        checkWork(KeepDistribution::cost(faces, count));
        IntegerDistribution kept = KeepDistribution::of(faces, count, low, high);
        // Chance that at least one of the dice hit a limit, whether or not it was kept: 0.01 for
        // each of 4 dice gives 1 - 0.99^4, about 0.039.
        kept.addAtLimit(1.0L - std::pow(1.0L - results.atLimit(), Probability(count)));
        return Odds::of(std::move(kept));
    }

public:
    // How many of `count` sorted results keep and drop leave out at each end.
    static std::pair<uint32_t, uint32_t> droppedEnds(const Selection& selection, uint32_t count)
    {
        uint32_t low = 0;
        uint32_t high = 0;
        if (selection.keepHighest) {
            // Keeping the highest 3 of 4 leaves out the 1 lowest. Taking the minimum first means
            // that keeping more dice than there are drops none instead of wrapping below zero.
            low = std::max(low, count - std::min(count, *selection.keepHighest));
        }
        if (selection.dropLowest) {
            // When a keep and a drop act on the same end, the one that leaves out more wins; they
            // are not added together.
            low = std::max(low, *selection.dropLowest);
        }
        if (selection.keepLowest) {
            high = std::max(high, count - std::min(count, *selection.keepLowest));
        }
        if (selection.dropHighest) {
            high = std::max(high, *selection.dropHighest);
        }
        return {low, high};
    }

private:
    const DiceTerm& m_term;
    IntegerDistribution m_faces;
    std::optional<int64_t> m_minimum;
    std::optional<int64_t> m_maximum;
    IntegerDistribution m_rerolled;
    Probability m_rerollAtLimit = 0.0L;
};

Odds oddsOf(const Node& node);

// The counterpart of countingWorth() for totals that may be fractions. It too needs a success
// point and tries success before failure.
Value countedValue(const Counting& counting, const Value& value)
{
    if (counting.success->matches(value)) {
        return Value::integer(1);
    }
    return Value::integer(counting.failure && counting.failure->matches(value) ? -1 : 0);
}

// Sub-totals that are not alike, kept or dropped: every combination of them, sorted.
Odds unalikeSelected(const std::vector<Odds>& members, const Node& node)
{
    // Starts from the number of members because each combination handles all of them. For a d6 and
    // a d8 the estimate is 2 * 6 * 8 = 96.
    double work = double(members.size());
    std::vector<std::vector<std::pair<Value, Probability>>> supports;
    Probability atLimit = 0.0L;
    for (const Odds& member : members) {
        const Sparse values = member.sparse();
        supports.emplace_back(values.begin(), values.end());
        work *= double(values.size());
        checkWork(work);
        atLimit = eitherAtLimit(atLimit, member.atLimit);
    }
    const auto count = uint32_t(members.size());
    const std::pair<uint32_t, uint32_t> ends = TermOdds::droppedEnds(node.selection, count);
    const uint32_t low = ends.first;
    const uint32_t high = ends.second;
    Sparse result;
    std::vector<Value> chosen(members.size());
    // Held in a std::function and capturing by reference, so that the lambda can call itself and
    // all levels share chosen and result. Each level fixes one member's total and multiplies in
    // its chance.
    const std::function<void(std::size_t, Probability)> choose = [&](std::size_t member,
                                                                     Probability chance) {
        if (member == members.size()) {
            // A copy is sorted because chosen must stay in member order for the combinations still
            // to come.
            std::vector<Value> sorted = chosen;
            std::sort(sorted.begin(), sorted.end());
            Value total = Value::integer(0);
            // Written as a sum because sorted.size() - high would wrap if more were dropped than
            // there are members. When the two ends meet or overlap nothing is kept and the total
            // is 0.
            for (std::size_t rank = low; rank + high < sorted.size(); ++rank) {
                total = total + (node.counting.any() ? countedValue(node.counting, sorted[rank])
                                                     : sorted[rank]);
            }
            result[total] += chance;
            return;
        }
        for (const auto& [value, valueChance] : supports[member]) {
            chosen[member] = value;
            choose(member + 1, chance * valueChance);
        }
    };
    choose(0, 1.0L);
    return Odds::of(std::move(result), atLimit);
}

// The member totals of a group, kept or dropped and counted.
Odds groupOdds(const Node& node)
{
    if (node.children.size() == 1) {
        const Node& member = *node.children.front();
        Odds total;
        if (node.selection.any()) {
            // With a single member the selection picks among its dice rather than among
            // sub-totals, which requires the member to be one plain dice term.
            if (member.kind != NodeKind::Dice) {
                refuse("keeping or dropping the dice of a group of several terms is not computed");
            }
            DiceTerm term = member.dice;
            term.selection = node.selection;
            // TermOdds refers to the local term, which lives until total() has returned.
            total = TermOdds(term).total();
        } else {
            total = oddsOf(member);
        }
        if (!node.counting.any()) {
            return total;
        }
        // The group's single total is counted as one result, giving 1, -1 or 0.
        const Counting counting = node.counting;
        return mapped(total,
                      [counting](const Value& value) { return countedValue(counting, value); });
    }

    std::vector<Odds> members;
    for (const NodePointer& child : node.children) {
        members.push_back(oddsOf(*child));
    }
    if (!node.selection.any()) {
        // A certain 0 is a neutral start: the first addition just shifts the first member by 0.
        Odds total = Odds::of(IntegerDistribution::certain(0));
        for (const Odds& member : members) {
            Odds counted = member;
            if (node.counting.any()) {
                const Counting counting = node.counting;
                counted = mapped(member, [counting](const Value& value) {
                    if (counting.success->matches(value)) {
                        return Value::integer(1);
                    }
                    return Value::integer(counting.failure && counting.failure->matches(value) ? -1
                                                                                               : 0);
                });
            }
            total = sum(total, counted);
        }
        return total;
    }
    for (const Odds& member : members) {
        // Members with the same distribution can be ranked as copies of one die, which spares
        // going through all combinations. One that differs, or is not held densely, sends the
        // whole group to unalikeSelected().
        if (!member.whole || !members.front().whole ||
            member.integers.lowest() != members.front().integers.lowest() ||
            member.integers.probabilities() != members.front().integers.probabilities()) {
            return unalikeSelected(members, node);
        }
    }
    const IntegerDistribution& alike = members.front().integers;
    const auto count = uint32_t(members.size());
    const auto [low, high] = TermOdds::droppedEnds(node.selection, count);
    std::vector<KeepDistribution::Face> faces;
    for (std::size_t slot = 0; slot < alike.span(); ++slot) {
        const int64_t value = alike.lowest() + int64_t(slot);
        int64_t worth = value;
        if (node.counting.any()) {
            worth = countingWorth(node.counting)(value);
        }
        faces.push_back({worth, alike.probabilities()[slot]});
    }
    checkWork(KeepDistribution::cost(faces, count));
    IntegerDistribution kept = KeepDistribution::of(faces, count, low, high);
    kept.addAtLimit(1.0L - std::pow(1.0L - alike.atLimit(), Probability(count)));
    return Odds::of(std::move(kept));
}

Value realOf(double value)
{
    return Value::real(value);
}

// Functions of one argument return from the first switch, so a second child is asked for only when
// the function needs it. Whatever neither switch names is taken as a power.
Odds callOdds(const Node& node)
{
    const Odds first = oddsOf(*node.children.front());
    switch (node.function) {
    case Function::Abs:
        return mapped(first, [](const Value& x) { return x < Value::integer(0) ? -x : x; });
    case Function::Ceil:
        return mapped(first, [](const Value& x) { return x.ceil(); });
    case Function::Floor:
        return mapped(first, [](const Value& x) { return x.floor(); });
    case Function::Round:
        return mapped(first, [](const Value& x) { return x.round(); });
    case Function::Sign:
        return mapped(first, [](const Value& x) { return Value::integer(x.sign()); });
    case Function::Sqrt:
        // Roots, exponentials, logarithms and the trigonometric functions go through double, so
        // their totals are approximate; the functions above stay within Value arithmetic.
        return mapped(first, [](const Value& x) { return realOf(std::sqrt(x.toDouble())); });
    case Function::Exp:
        return mapped(first, [](const Value& x) { return realOf(std::exp(x.toDouble())); });
    case Function::Log:
        return mapped(first, [](const Value& x) { return realOf(std::log(x.toDouble())); });
    case Function::Sin:
        return mapped(first, [](const Value& x) { return realOf(std::sin(x.toDouble())); });
    case Function::Cos:
        return mapped(first, [](const Value& x) { return realOf(std::cos(x.toDouble())); });
    case Function::Tan:
        return mapped(first, [](const Value& x) { return realOf(std::tan(x.toDouble())); });
    default:
        break;
    }
    const Odds second = oddsOf(*node.children.at(1));
    switch (node.function) {
    case Function::Min:
        return pairwise(first, second,
                        [](const Value& x, const Value& y) { return y < x ? y : x; });
    case Function::Max:
        return pairwise(first, second,
                        [](const Value& x, const Value& y) { return x < y ? y : x; });
    default:
        return pairwise(first, second, [](const Value& x, const Value& y) { return x.power(y); });
    }
}

// Children are worked out separately and combined as independent, which holds because each dice
// term in the tree is rolled on its own.
Odds oddsOf(const Node& node)
{
    switch (node.kind) {
    case NodeKind::Number:
        return Odds::of(Sparse{{node.number, 1.0L}}, 0.0L);
    case NodeKind::Dice:
        return TermOdds(node.dice).total();
    case NodeKind::Group:
        return groupOdds(node);
    case NodeKind::Negate:
        return negated(oddsOf(*node.children.front()));
    case NodeKind::Add:
        return sum(oddsOf(*node.children[0]), oddsOf(*node.children[1]));
    case NodeKind::Subtract:
        // Negating the right side lets subtraction share the fast paths of sum().
        return sum(oddsOf(*node.children[0]), negated(oddsOf(*node.children[1])));
    case NodeKind::Multiply:
        return product(oddsOf(*node.children[0]), oddsOf(*node.children[1]));
    case NodeKind::Divide:
        return pairwise(oddsOf(*node.children[0]), oddsOf(*node.children[1]),
                        [](const Value& x, const Value& y) { return x / y; });
    case NodeKind::Remainder:
        return pairwise(oddsOf(*node.children[0]), oddsOf(*node.children[1]),
                        [](const Value& x, const Value& y) { return x % y; });
    case NodeKind::Power:
        return pairwise(oddsOf(*node.children[0]), oddsOf(*node.children[1]),
                        [](const Value& x, const Value& y) { return x.power(y); });
    case NodeKind::Call:
        return callOdds(node);
    }
    return {};
}

} // namespace

// Gathers the finished odds by total in hundredths, then derives the listed outcomes, mean,
// deviation and dense table from that one map. Its ascending order carries over to m_outcomes, and
// the three lookups below rely on it.
std::variant<ExactDistribution, OddsError> ExactDistribution::of(const Expression& expression)
{
    Odds odds;
    try {
        odds = oddsOf(expression.root());
    } catch (const Refusal& refusal) {
        return OddsError{"the exact odds of " + expression.text() +
                         " are not computed: " + refusal.why};
    }

    // As the roll shows them: rounded to two decimals once, at the end.
    std::map<int64_t, Probability> shown;
    if (odds.whole) {
        const IntegerDistribution& integers = odds.integers;
        for (std::size_t slot = 0; slot < integers.span(); ++slot) {
            if (integers.probabilities()[slot] > 0.0L) {
                // Whole totals need no rounding, only the scale of hundredths: 7 becomes 700.
                shown.emplace_hint(shown.end(), (integers.lowest() + int64_t(slot)) * 100,
                                   integers.probabilities()[slot]);
            }
        }
    } else {
        for (const auto& [value, chance] : odds.values) {
            // Adds instead of inserting, since different values can round to the same hundredths.
            shown[value.hundredths()] += chance;
        }
    }

    ExactDistribution exact;
    exact.m_integer = true;
    long double first = 0.0L;
    long double second = 0.0L;
    long double unlisted = 0.0L;
    for (const auto& [hundredths, chance] : shown) {
        // One total such as 150 hundredths is enough to clear the flag. Totals too unlikely to be
        // listed count here as well.
        exact.m_integer = exact.m_integer && hundredths % 100 == 0;
        const long double total = (long double)(hundredths) / 100.0L;
        // Summed before the floor is tested, so the mean and deviation include the unlisted
        // totals.
        first += chance * total;
        second += chance * total * total;
        if (chance < Probability(ListedFloor)) {
            // Kept as one sum, so the chance missing from the list can still be reported.
            unlisted += chance;
            continue;
        }
        exact.m_outcomes.push_back({Value::fraction(hundredths, 100), double(chance)});
    }
    exact.m_mean = double(first);
    // For a certain total, rounding can push the difference slightly below 0, and its square root
    // would then not be a number.
    exact.m_standardDeviation = double(std::sqrt(std::max(0.0L, second - first * first)));
    exact.m_unlisted = double(unlisted);
    exact.m_atLimit = double(odds.atLimit);
    if (exact.m_integer && !exact.m_outcomes.empty()) {
        exact.m_lowest = exact.m_outcomes.front().total.numerator();
        const int64_t highest = exact.m_outcomes.back().total.numerator();
        exact.m_probabilities.assign(std::size_t(highest - exact.m_lowest + 1), 0.0);
        // Slots in between that have no listed outcome keep 0.
        for (const Outcome& outcome : exact.m_outcomes) {
            exact.m_probabilities[std::size_t(outcome.total.numerator() - exact.m_lowest)] =
                outcome.probability;
        }
    }
    return exact;
}

// Adds from the highest total down and stops at the first one below the target. Only listed
// outcomes take part, so chances under ListedFloor are missing from the sum. The cap at 1 absorbs
// rounding.
double ExactDistribution::atLeast(const Value& target) const
{
    long double chance = 0.0L;
    for (auto outcome = m_outcomes.rbegin(); outcome != m_outcomes.rend(); ++outcome) {
        if (outcome->total < target) {
            break;
        }
        chance += outcome->probability;
    }
    return double(std::min(chance, 1.0L));
}

// The mirror of atLeast(): adds from the lowest total up until one passes the target. A target
// equal to a listed total is included in both.
double ExactDistribution::atMost(const Value& target) const
{
    long double chance = 0.0L;
    for (const Outcome& outcome : m_outcomes) {
        if (target < outcome.total) {
            break;
        }
        chance += outcome.probability;
    }
    return double(std::min(chance, 1.0L));
}

// Finds the first outcome not below the target by binary search, then checks that it is the target
// itself. A total that cannot occur or is not listed gives 0.
double ExactDistribution::exactly(const Value& target) const
{
    const auto found = std::lower_bound(
        m_outcomes.begin(), m_outcomes.end(), target,
        [](const Outcome& outcome, const Value& value) { return outcome.total < value; });
    return found != m_outcomes.end() && found->total == target ? found->probability : 0.0;
}
