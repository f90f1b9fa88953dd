// SPDX-License-Identifier: MIT

#include "ExpressionRoller.h"

#include "CrtRandom.h"
#include "CycleRoller.h"
#include "GeneratorCycle.h"
#include "ModernRandom.h"
#include "NotationLimits.h"
#include "RangeDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace {

// The dialog's generator from a state of its own: each draw as RandomRange makes it. The bits it
// draws are read off the generator's short cycle; the state follows from the calls the draws
// took.
class ClassicSource
{
public:
    explicit ClassicSource(uint32_t state) { setState(state); }

    // Takes count calls of the generator as one number, the first call's bit lowest. The shift
    // needs count below 64, and a result above 32 bits would be cut by the cast.
    uint32_t nextBits(int count)
    {
        const auto bits =
            uint32_t(GeneratorCycle::bitsFrom(m_index) & ((uint64_t(1) << count) - 1));
        // The position wraps with the cycle while the calls are merely counted. The generator's
        // state isn't stepped here; state() works it out from m_calls when asked.
        m_index = (m_index + uint32_t(count)) & GeneratorCycle::IndexMask;
        m_calls += uint64_t(count);
        return bits;
    }

    // lo..hi, hi above lo: attempts of the range itself, or of the offset from lo where those
    // would never land, as RandomRange decides from the position of each draw. That depends on
    // the cycle index modulo 32 alone, so it is looked up once per range.
    struct Draw
    {
        // The range itself, tried where its attempts can land. countMany() also reads its bounds
        // to index the counters.
        RangeDraw::Attempt attempt;
        RangeDraw::Attempt offset;
        uint32_t landsFrom; // bit i: the range's attempts land from indices i modulo 32
        bool alwaysLands;
    };
    // Tries all 32 index classes once, so that a draw later needs a single bit test. The result
    // holds for any source, since it depends on the bounds alone.
    static Draw prepare(uint32_t lo, uint32_t hi)
    {
        Draw draw{RangeDraw::rangeAttempt(lo, hi), RangeDraw::offsetAttempt(lo, hi), 0, false};
        for (uint32_t index = 0; index < IndexClasses; ++index) {
            // The state at that cycle index, whose low bits give the index modulo 32.
            const bool lands = CycleRoller::lands(draw.attempt, CrtRandom::advance(0, index));
            draw.landsFrom |= uint32_t(lands) << index;
        }
        // With every bit set the choice can't change from draw to draw, which lets the bulk
        // methods below read attempts straight off the cycle.
        draw.alwaysLands = draw.landsFrom == UINT32_MAX;
        return draw;
    }
    // The choice between the two attempts has to be made anew for each draw, because the draw
    // before it moved m_index.
    uint32_t draw(const Draw& draw)
    {
        const bool lands = ((draw.landsFrom >> (m_index % IndexClasses)) & 1) != 0;
        return RangeDraw::draw(*this, lands ? draw.attempt : draw.offset);
    }

    // count draws in a row, each handed to use(value, accepted) with every rejected attempt
    // (accepted false) between them, so that a caller can take them without a branch.
    template <typename Use>
    void drawMany(const Draw& draw, uint32_t count, Use&& use)
    {
        // Some positions need the offset attempt, so each draw goes through draw(), which hides
        // its rejections: use() then sees accepted values alone.
        if (!draw.alwaysLands) {
            for (uint32_t drawn = 0; drawn < count; ++drawn) {
                use(this->draw(draw), true);
            }
            return;
        }
        Attempts attempts(*this, draw.attempt);
        // Only accepted attempts count towards count. The rejected ones still reach use(), which
        // must add nothing for them.
        for (uint32_t drawn = 0; drawn < count;) {
            const uint32_t value = attempts.next();
            const bool accepted = attempts.accepts(value);
            use(draw.attempt.offset + value, accepted);
            drawn += accepted ? 1 : 0;
        }
        // Moves the source once, past the rejected attempts as well, since they took calls of the
        // generator too.
        skip(attempts.calls());
    }

    // Draws for take(value) while it returns true, a few ahead at a time (as many as still()
    // says surely follow, up to a chunk) without a branch per draw; the state stays where the
    // last one taken leaves it.
    template <typename Still, typename Take>
    void drawStream(const Draw& draw, Still&& still, Take&& take)
    {
        // No reading ahead here: the source moves with each draw, so it already stands in the
        // right place when take() stops.
        if (!draw.alwaysLands) {
            while (take(this->draw(draw))) {
            }
            return;
        }
        constexpr uint32_t Chunk = 64;
        uint32_t values[Chunk];
        // For each value kept, the calls made up to and including its attempt, which is what it
        // takes to stop right after that value.
        uint64_t callsAfter[Chunk];
        for (;;) {
            // At least one, so that the loop moves on even if still() gives 0, and no more than
            // the arrays hold.
            const uint32_t wanted = std::max<uint32_t>(1, std::min<uint32_t>(Chunk, still()));
            uint32_t filled = 0;
            Attempts attempts(*this, draw.attempt);
            while (filled < wanted) {
                const uint32_t value = attempts.next();
                // Written before it is known to be accepted. A rejected value leaves filled alone
                // and is overwritten by the next attempt.
                values[filled] = draw.attempt.offset + value;
                callsAfter[filled] = attempts.calls();
                filled += attempts.accepts(value) ? 1 : 0;
            }
            for (uint32_t index = 0; index < filled; ++index) {
                if (!take(values[index])) {
                    // Gives back what was drawn ahead. If take() stops at index 2 of 10, the
                    // source moves by callsAfter[2] and the next draw reads again what index 3 had
                    // read.
                    skip(callsAfter[index]);
                    return;
                }
            }
            // The whole chunk was taken. Its last attempt was an accepted one, so no stray
            // rejected call is skipped here.
            skip(attempts.calls());
        }
    }

    // count draws in a row into values.
    void drawRun(const Draw& draw, uint32_t count, uint32_t* values)
    {
        // The next free place. A rejected value is written there and then overwritten; since
        // drawMany() ends on the accepted draw that fills the last place, nothing is written past
        // count.
        uint32_t filled = 0;
        drawMany(draw, count, [&](uint32_t value, bool accepted) {
            values[filled] = value;
            filled += accepted ? 1 : 0;
        });
    }

    // count draws in a row, counted by value: counts[value - lo] for lo..hi.
    void countMany(const Draw& draw, uint32_t count, uint32_t* counts)
    {
        const RangeDraw::Attempt& attempt = draw.attempt;
        constexpr int MostPackedBits = 3;
        // Three bits give values 0 to 7, one for each byte of a 64-bit word. Wider attempts, or
        // ones that may need the offset, are counted one by one.
        if (attempt.bits > MostPackedBits || !draw.alwaysLands) {
            drawMany(draw, count, [&](uint32_t value, bool accepted) {
                // A rejected value may lie outside the range, so it is turned into adding 0 to the
                // first counter instead of being used as an index.
                counts[accepted ? value - attempt.lo : 0] += accepted ? 1 : 0;
            });
            return;
        }
        // Eight counters of eight bits in one word, emptied before any can overflow: no count
        // waits on the memory of the one before.
        constexpr uint32_t MostBeforeEmptying = 255;
        uint64_t packed = 0;
        const auto empty = [&] {
            // Reads the bytes of lo..hi alone, which is where rejected values are thrown away.
            // With lo 1 and hi 6, whatever gathered in bytes 0 and 7 is dropped.
            for (uint32_t value = attempt.lo; value <= attempt.hi; ++value) {
                counts[value - attempt.lo] += uint32_t((packed >> (value * 8)) & 0xFF);
            }
            packed = 0;
        };
        Attempts attempts(*this, attempt);
        uint32_t sinceEmptied = 0;
        for (uint32_t drawn = 0; drawn < count;) {
            const uint32_t value = attempts.next();
            // Counts the attempt before knowing whether it is accepted, to spare a branch. The
            // value is below 8, so the shift is 56 at most.
            packed += uint64_t(1) << (value * 8);
            drawn += attempts.accepts(value) ? 1 : 0;
            // Rejected attempts count here too, since they fill a byte as well. Were all 255 the
            // same value, its byte would hold exactly 255; one more would carry into the next
            // byte.
            if (++sinceEmptied == MostBeforeEmptying) {
                empty();
                sinceEmptied = 0;
            }
        }
        // Adds what has gathered since the last full batch, which is up to 254 attempts.
        empty();
        skip(attempts.calls());
    }

    // Jumps from the start state by all calls counted so far, so the cost falls on whoever asks
    // for the state, not on each draw.
    uint32_t state() const { return CrtRandom::advance(m_start, m_calls); }
    // Start, index and call count describe one position together, so all three are set at once.
    // Calls left over from the old state would make state() jump too far.
    void setState(uint32_t state)
    {
        m_start = state;
        m_index = GeneratorCycle::indexOf(state);
        m_calls = 0;
    }

private:
    // Matches the 32 bits of Draw::landsFrom, one for each class.
    static constexpr uint32_t IndexClasses = 32;

    // Attempts read off the cycle a word at a time, from the source's position on; the source
    // moves only when told how many calls were taken.
    class Attempts
    {
    public:
        // Keeps a reference to the source and reads on from its m_index. The source must therefore
        // not move until the last next(); skip(calls()) comes after that.
        Attempts(const ClassicSource& source, const RangeDraw::Attempt& attempt)
            : m_source(source)
            , m_bits(attempt.bits)
            , m_mask((uint64_t(1) << attempt.bits) - 1)
            , m_lo(attempt.lo)
            , m_width(attempt.hi - attempt.lo)
        {}

        uint32_t next()
        {
            // Too few bits for a whole attempt: a fresh word is read from the exact call reached.
            // With three bits an attempt, 21 attempts use 63 bits; the one left over is read again
            // as the first bit of the new word, so none is lost.
            if (m_left < m_bits) {
                m_word = GeneratorCycle::bitsFrom(m_source.indexAfter(m_calls));
                m_left = 64;
            }
            const auto value = uint32_t(m_word & m_mask);
            m_word >>= m_bits;
            m_left -= m_bits;
            m_calls += uint64_t(m_bits);
            return value;
        }
        // One unsigned comparison tests both ends, as a value below lo wraps round to a huge
        // number. With lo 1 and width 5, 0 becomes 4294967295 and is rejected, 6 becomes 5 and is
        // accepted, 7 becomes 6 and is rejected.
        bool accepts(uint32_t value) const { return value - m_lo <= m_width; }
        uint64_t calls() const { return m_calls; }

    private:
        const ClassicSource& m_source;
        int m_bits;
        uint64_t m_mask;
        uint32_t m_lo;
        uint32_t m_width;
        uint64_t m_word = 0;
        int m_left = 0;
        uint64_t m_calls = 0;
    };

    // Adds in 64 bits before masking, so a long run of calls wraps round the cycle correctly.
    uint32_t indexAfter(uint64_t calls) const
    {
        return uint32_t((m_index + calls) & GeneratorCycle::IndexMask);
    }
    // Index and call count have to move together, or state() would no longer agree with the bits
    // being read.
    void skip(uint64_t calls)
    {
        m_index = indexAfter(calls);
        m_calls += calls;
    }

    uint32_t m_start = 0; // the state calls are counted from
    uint64_t m_calls = 0;
    uint32_t m_index = 0; // of the next call's bit on the cycle
};

// Offers the same members as ClassicSource, so that the evaluator and the engine can be written
// once for both. Rejection, if any, stays inside ModernRandom: every value handed on here is
// accepted.
class ModernSource
{
public:
    explicit ModernSource(uint64_t seed)
        : m_random(seed)
    {}

    struct Draw
    {
        uint32_t lo;
        uint32_t hi;
    };
    // Nothing depends on the generator's position, so preparing a range just keeps its bounds.
    static Draw prepare(uint32_t lo, uint32_t hi) { return {lo, hi}; }
    uint32_t draw(const Draw& draw) { return m_random.between(draw.lo, draw.hi); }

    template <typename Use>
    void drawMany(const Draw& draw, uint32_t count, Use&& use)
    {
        for (uint32_t drawn = 0; drawn < count; ++drawn) {
            use(m_random.between(draw.lo, draw.hi), true);
        }
    }

    void drawRun(const Draw& draw, uint32_t count, uint32_t* values)
    {
        m_random.fillBetween(draw.lo, draw.hi, values, count);
    }

    // Draws one at a time and ignores still(), so there is never anything drawn ahead to give back
    // when take() stops.
    template <typename Still, typename Take>
    void drawStream(const Draw& draw, Still&&, Take&& take)
    {
        while (take(m_random.between(draw.lo, draw.hi))) {
        }
    }

    void countMany(const Draw& draw, uint32_t count, uint32_t* counts)
    {
        for (uint32_t drawn = 0; drawn < count; ++drawn) {
            // Shifted by lo, so that the lowest value of the range is counted at index 0.
            ++counts[m_random.between(draw.lo, draw.hi) - draw.lo];
        }
    }

private:
    ModernRandom m_random;
};

// A compare point over a term's values scaled to whole numbers: inside lowest..highest, or
// outside it when `outside`.
struct ScaledPoint
{
    // The default range 1..0 is empty, so a default point matches nothing, and matches everything
    // once outside is set.
    int64_t lowest = 1;
    int64_t highest = 0;
    bool outside = false;

    // Without a branch: whether a random die matches is anyone's guess.
    bool matches(int64_t value) const
    {
        // Uses & on whole numbers, since && would bring the branch back. Comparing with outside
        // turns the answer round: for 3..3 outside, 3 gives 1 != 1, no match, and 4 gives 0 != 1,
        // a match.
        return (int(value >= lowest) & int(value <= highest)) != int(outside);
    }
};

// The open end of a one-sided comparison, so that it runs through the same two tests as a closed
// one.
constexpr int64_t Unbounded = std::numeric_limits<int64_t>::max() / 4;

// Turns any comparison into a whole-number range. When the scaled target isn't whole, its floor
// and ceiling differ, and each case picks the one that keeps the meaning: for 2.5 at scale 1,
// below is 2 and above is 3.
ScaledPoint scaledPoint(const ComparePoint& point, int64_t scale)
{
    const Value target = point.value * Value::integer(scale);
    const int64_t below = target.floor().numerator();
    const int64_t above = target.ceil().numerator();
    switch (point.compare) {
    case Compare::Equal:
        // A whole number can't equal a target such as 2.5, so the point becomes the empty range
        // that matches nothing.
        return below == above ? ScaledPoint{below, below, false} : ScaledPoint{};
    case Compare::NotEqual:
        // The reverse: every whole number differs from 2.5, so the empty range is turned inside
        // out and matches everything.
        return below == above ? ScaledPoint{below, below, true} : ScaledPoint{1, 0, true};
    case Compare::Less:
        // Less than 3 ends at 2. Less than 2.5 has 3 as its ceiling and ends at 2 as well.
        return {-Unbounded, above - 1, false};
    case Compare::LessOrEqual:
        return {-Unbounded, below, false};
    case Compare::Greater:
        // Greater than 3 starts at 4, greater than 2.5 at 3.
        return {below + 1, Unbounded, false};
    case Compare::GreaterOrEqual:
        return {above, Unbounded, false};
    }
    return {};
}

// The smallest factor that makes both bounds whole, or 1 without bounds. A minimum of 1.5 and a
// maximum of 4.25 give lcm(2, 4) = 4, so they become 6 and 17. Compare points need no part in it,
// as scaledPoint() rounds them.
int64_t scaleOf(const DiceTerm& term)
{
    int64_t scale = 1;
    for (const std::optional<Value>& bound : {term.minimum, term.maximum}) {
        if (bound) {
            scale = std::lcm(scale, bound->denominator());
        }
    }
    return scale;
}

// The parts of a dice term a roll reads again and again, worked out once.
template <typename Source>
struct PreparedTerm
{
    // Points at the term inside an expression's tree and copies nothing, so that tree must outlive
    // this.
    const DiceTerm* term = nullptr;
    int64_t scale = 1;
    // Raw faces: a draw of drawLowest..drawHighest, plus faceOffset; a constant face when
    // drawHighest is not above drawLowest.
    bool constant = false;
    // Not yet scaled, like the faces that face() returns; callers multiply by scale.
    int64_t constantFace = 0;
    // Left at its default when the face is constant, so constant has to be checked before drawing.
    typename Source::Draw draw{};
    int64_t firstDrawn = 0; // the lowest value drawn
    int64_t faceOffset = 0;
    // A die of 1 to 6 where 1 counts as -1, 6 as 1 and the rest as 0. No offset can express that,
    // which is why such faces can't be drawn in runs.
    bool fudgeOne = false;
    // The bounds and all points below are in scaled units and must be compared with scaled values,
    // not with raw faces.
    std::optional<int64_t> minimum;
    std::optional<int64_t> maximum;
    ScaledPoint explode;
    ScaledPoint reroll;
    std::optional<ScaledPoint> unique;
    ScaledPoint success;
    std::optional<ScaledPoint> failure;
    std::optional<ScaledPoint> criticalSuccess;
    std::optional<ScaledPoint> criticalFailure;
    // Whether the faces are draws offset by faceOffset, so that runs of them can be drawn at once.
    bool drawsRuns = false;
    // Whether the term is its faces summed as they fall, no modifier changing or counting them.
    bool plain = false;
    // Whether a roll without a record needs the results kept: to sort, select or compare them.
    bool needsResults = false;
    // Keep and drop by counting the results of each value from countBase on, where few values
    // are possible and nothing else needs the results.
    bool countsValues = false;
    int64_t countBase = 0;
    // How many counters are needed from countBase up to the highest possible value, both ends
    // included.
    std::size_t countSpan = 0;
};

// Values that make counting per value cheaper than sorting even for a few dice.
constexpr int64_t MostCountedValues = 4096;

// Settles everything about a term that doesn't depend on the dice, including which of the
// evaluator's paths it may take. The flags at the end must agree with what those paths can handle.
template <typename Source>
PreparedTerm<Source> prepare(const DiceTerm& term)
{
    PreparedTerm<Source> prepared;
    prepared.term = &term;
    prepared.scale = scaleOf(term);
    const int64_t scale = prepared.scale;
    uint32_t lo = 1;
    uint32_t hi = term.sides;
    switch (term.die) {
    case DieKind::Percentile:
        hi = 100;
        break;
    case DieKind::Fudge:
        // Draws 1 to 3, which the offset of -2 turns into -1, 0 and 1.
        hi = 3;
        prepared.faceOffset = -2;
        break;
    case DieKind::FudgeOne:
        hi = 6;
        prepared.fudgeOne = true;
        break;
    case DieKind::Range:
        lo = term.lowest;
        hi = term.highest;
        break;
    case DieKind::Standard:
        break;
    }
    if (hi <= lo) {
        // A one-sided die shows 1; a range whose bounds meet or cross gives 0, as RandomRange.
        prepared.constant = true;
        prepared.constantFace = term.die == DieKind::Range ? 0 : 1;
    } else {
        // Reached only with hi above lo, which is what the sources' prepare() asks for.
        prepared.draw = Source::prepare(lo, hi);
        prepared.firstDrawn = lo;
    }
    prepared.drawsRuns = !prepared.constant && !prepared.fudgeOne;
    // Exact for the two bounds, because scale is a multiple of both denominators: the product is
    // whole and its numerator is the value itself.
    const auto scaled = [&](const Value& value) {
        return (value * Value::integer(scale)).numerator();
    };
    if (term.minimum) {
        prepared.minimum = scaled(*term.minimum);
    }
    if (term.maximum) {
        prepared.maximum = scaled(*term.maximum);
    }
    if (term.explode) {
        prepared.explode = scaledPoint(term.explode->point, scale);
    }
    if (term.reroll) {
        prepared.reroll = scaledPoint(term.reroll->point, scale);
    }
    if (term.unique) {
        // Without a point of its own every value has to be unique, hence the range that matches
        // them all.
        prepared.unique = term.unique->point ? scaledPoint(*term.unique->point, scale)
                                             : ScaledPoint{-Unbounded, Unbounded, false};
    }
    if (term.counting.success) {
        prepared.success = scaledPoint(*term.counting.success, scale);
    }
    if (term.counting.failure) {
        prepared.failure = scaledPoint(*term.counting.failure, scale);
    }
    if (term.criticalSuccess) {
        prepared.criticalSuccess = scaledPoint(*term.criticalSuccess, scale);
    }
    if (term.criticalFailure) {
        prepared.criticalFailure = scaledPoint(*term.criticalFailure, scale);
    }
    // Looks at neither selection nor unique. Those are caught by needsResults, so both flags must
    // be checked before a term is summed straight. Critical points are left out because they mark
    // dice without changing the total.
    prepared.plain =
        !term.minimum && !term.maximum && !term.explode && !term.reroll && !term.counting.success;
    // Rerolls come after every die has exploded, so they wait for all the results too.
    prepared.needsResults =
        term.selection.any() || term.unique.has_value() ||
        (term.reroll.has_value() && (term.explode.has_value() || !prepared.drawsRuns));
    // A compounding die adds its whole chain into one value, which may go far beyond the highest
    // face, so no small table of counters could be sized for it.
    const bool compounds = term.explode && (term.explode->kind == ExplodeKind::Compound ||
                                            term.explode->kind == ExplodeKind::CompoundPenetrate);
    // Rerolls and uniqueness look at single dice, which the counts no longer tell apart, and a
    // scale other than 1 would leave values that don't index the counters one by one.
    if (term.selection.any() && !term.unique && !term.reroll && !compounds && scale == 1) {
        // An extra die that penetrates counts one less than it shows, so a d6 can give 0. The
        // extra place is made for any explosion, whatever its kind.
        int64_t lowest = term.lowestFace() - (term.explode ? 1 : 0);
        int64_t highest = term.highestFace();
        // A bound may lie outside the faces: a d6 with a minimum of 8 gives 8 each time, so the
        // table has to reach there.
        for (const std::optional<int64_t>& bound : {prepared.minimum, prepared.maximum}) {
            if (bound) {
                lowest = std::min(lowest, *bound);
                highest = std::max(highest, *bound);
            }
        }
        prepared.countsValues = highest - lowest < MostCountedValues;
        prepared.countBase = lowest;
        prepared.countSpan = std::size_t(highest - lowest + 1);
    }
    return prepared;
}

// The sum of a plain term's dice other than FudgeOne's, as the evaluator and the plain sums' own
// loop both draw it.
template <typename Source>
int64_t plainTermSum(Source& source, const PreparedTerm<Source>& term)
{
    const uint32_t count = term.term->count;
    if (term.constant) {
        // Nothing is drawn for a constant die, so the generator stays where it is.
        return int64_t(count) * term.constantFace;
    }
    int64_t sum = 0;
    source.drawMany(term.draw, count, [&sum](uint32_t value, bool accepted) {
        sum += accepted ? int64_t(value) : 0;
    });
    // The offset is added once for all dice instead of per draw. Four Fudge dice drawn as 1, 3, 3,
    // 2 sum to 9, and 9 + 4 * -2 gives 1.
    return sum + int64_t(count) * term.faceOffset;
}

// One die of a term while it is being rolled. The marks are DieMark bits that gather as each step
// changes or judges it.
struct Result
{
    int64_t value; // scaled
    uint32_t marks;
};

// The dropped stretch of n results sorted by value: the first `low` and the last `high`.
struct Dropped
{
    std::size_t low = 0;
    std::size_t high = 0;
};

// Turns keep and drop into the same two lengths. Several settings may touch one end, and the
// longer stretch wins. The stretches may overlap: keeping the highest 1 and the lowest 1 of four
// gives low 3 and high 3, which drops all four.
Dropped droppedBy(const Selection& selection, std::size_t count)
{
    Dropped dropped;
    // Keeps count - atMost() from going below zero: keeping the highest 5 of four results drops
    // none.
    const auto atMost = [count](uint32_t value) { return std::min<std::size_t>(value, count); };
    if (selection.keepHighest) {
        dropped.low = std::max(dropped.low, count - atMost(*selection.keepHighest));
    }
    if (selection.dropLowest) {
        dropped.low = std::max(dropped.low, atMost(*selection.dropLowest));
    }
    if (selection.keepLowest) {
        dropped.high = std::max(dropped.high, count - atMost(*selection.keepLowest));
    }
    if (selection.dropHighest) {
        dropped.high = std::max(dropped.high, atMost(*selection.dropHighest));
    }
    return dropped;
}

// Sorts count items by value (stable) and hands drop() the index of each one the selection drops.
template <typename Less, typename Drop>
void dropSelected(std::size_t count, const Selection& selection, Less&& less, Drop&& drop)
{
    // Sorts indices instead of the items, so the items stay in the order they were rolled.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Among equal values the one rolled first ranks lower, so it is the first to go from the low
    // end and the last from the high end. That decides which of two equal dice is shown as
    // dropped.
    std::stable_sort(order.begin(), order.end(), less);
    const Dropped dropped = droppedBy(selection, count);
    for (std::size_t rank = 0; rank < count; ++rank) {
        // With four results, low 1 and high 1, ranks 0 and 3 are dropped. As a single test for
        // each rank, it calls drop() once even where the stretches overlap.
        if (rank < dropped.low || rank + dropped.high >= count) {
            drop(order[rank]);
        }
    }
}

// Room a roll works in, kept from roll to roll.
struct Scratch
{
    // Users clear or overwrite these before reading them; what stays from one roll to the next is
    // the memory.
    std::vector<Result> results;
    std::vector<uint32_t> counts;
};

// Walks the tree for one roll. Terms are matched to their prepared form by counting, so the walk
// must meet them in the order of collectTerms(), and a new evaluator is needed for each roll.
// Given a record, it keeps every die; without one it takes shorter paths, which must make the same
// draws in the same order so that both give the same total.
template <typename Source>
class Evaluator
{
public:
    Evaluator(Source& source, const std::vector<PreparedTerm<Source>>& terms, Scratch& scratch,
              RollRecord* record)
        : m_source(source)
        , m_terms(terms)
        , m_record(record)
        , m_results(scratch.results)
        , m_counts(scratch.counts)
    {}

    Value evaluate(const Node& node)
    {
        switch (node.kind) {
        case NodeKind::Number:
            return node.number;
        case NodeKind::Dice:
            return dice(m_terms[m_nextTerm++]);
        case NodeKind::Group:
            return group(node);
        case NodeKind::Negate:
            return -evaluate(*node.children[0]);
        case NodeKind::Call:
            return call(node);
        default:
            break;
        }
        // Left and right are evaluated in statements of their own, because C++ doesn't fix the
        // order of operands within one expression, and the order decides which draws each term
        // gets.
        const Value left = evaluate(*node.children[0]);
        const Value right = evaluate(*node.children[1]);
        switch (node.kind) {
        case NodeKind::Add:
            return left + right;
        case NodeKind::Subtract:
            return left - right;
        case NodeKind::Multiply:
            return left * right;
        case NodeKind::Divide:
            return left / right;
        case NodeKind::Remainder:
            return left % right;
        // The one kind left at this point is the power.
        default:
            return left.power(right);
        }
    }

private:
    // One raw face, unscaled and with no bound applied. A constant die draws nothing.
    int64_t face(const PreparedTerm<Source>& term)
    {
        if (term.constant) {
            return term.constantFace;
        }
        const int64_t drawn = int64_t(m_source.draw(term.draw));
        if (term.fudgeOne) {
            return drawn == 1 ? -1 : (drawn == 6 ? 1 : 0);
        }
        return drawn + term.faceOffset;
    }

    // One die with its minimum, maximum and explosion; appends its results.
    void rollDie(const PreparedTerm<Source>& term, std::vector<Result>& results)
    {
        const DiceTerm& dice = *term.term;
        const int64_t scale = term.scale;
        Result first{face(term) * scale, 0};
        // The minimum goes first, so if it lies above the maximum, the maximum has the last word
        // and the die carries both marks.
        if (term.minimum && first.value < *term.minimum) {
            first.value = *term.minimum;
            first.marks |= DieMark::RaisedToMinimum;
        }
        if (term.maximum && first.value > *term.maximum) {
            first.value = *term.maximum;
            first.marks |= DieMark::LoweredToMaximum;
        }
        // The first die explodes on its value after the bounds. A die raised by its minimum to a
        // value that matches explodes as well.
        if (!dice.explode || !term.explode.matches(first.value)) {
            results.push_back(first);
            return;
        }
        const ExplodeKind kind = dice.explode->kind;
        const bool penetrates =
            kind == ExplodeKind::Penetrate || kind == ExplodeKind::CompoundPenetrate;
        const bool compounds =
            kind == ExplodeKind::Compound || kind == ExplodeKind::CompoundPenetrate;
        // With d6 exploding on 6 and faces 6, 6, 2, the plain kind gives results 6, 6, 2,
        // compounding gives 14, penetrating gives 6, 5, 1, and both together give 12.
        const uint32_t exploded = (compounds ? DieMark::Compounded : DieMark::Exploded) |
                                  (penetrates ? DieMark::Penetrated : 0);
        first.marks |= exploded;
        // The place of the first die, since a compounding chain has to add to the copy in the
        // vector and not to the local one.
        const std::size_t firstAt = results.size();
        results.push_back(first);
        for (uint32_t extra = 0; extra < NotationLimits::MostExtraDice; ++extra) {
            const int64_t rolled = face(term) * scale;
            // One less in real terms is one whole scale in scaled units. Extra dice get no minimum
            // or maximum.
            const int64_t value = penetrates ? rolled - scale : rolled;
            // Judged on the face as rolled, before the penetrating one is taken off; otherwise a
            // penetrating 6 would count as 5 and end the chain. The last extra die allowed never
            // goes on.
            const bool again =
                extra + 1 < NotationLimits::MostExtraDice && term.explode.matches(rolled);
            if (compounds) {
                results[firstAt].value += value;
            } else {
                // An extra die bears the marks only if it exploded in turn, so the die that ends
                // the chain has none.
                results.push_back({value, again ? exploded : 0});
            }
            if (!again) {
                break;
            }
        }
    }

    // Rolls the die again while its value matches, up to the limit, after which the value stays
    // even if it still matches.
    void reroll(const PreparedTerm<Source>& term, Result& result)
    {
        const bool once = term.term->reroll->once;
        const uint32_t most = once ? 1 : NotationLimits::MostRerolls;
        for (uint32_t times = 0; times < most && term.reroll.matches(result.value); ++times) {
            // The new face replaces the old value without the minimum or maximum being applied
            // again. Marks from the first roll stay.
            result.value = face(term) * term.scale;
            result.marks |= once ? DieMark::RerolledOnce : DieMark::Rerolled;
        }
    }

    // The first die to show a value keeps it and later ones give way. With 3, 3, 5, if the second
    // die is rerolled to 5, that is new at that moment and stays, and the third die is then the
    // duplicate.
    void makeUnique(const PreparedTerm<Source>& term, std::vector<Result>& results)
    {
        const bool once = term.term->unique->once;
        const uint32_t most = once ? 1 : NotationLimits::MostRerolls;
        std::unordered_set<int64_t> seen;
        for (Result& result : results) {
            for (uint32_t times = 0; times < most && term.unique->matches(result.value) &&
                                     seen.count(result.value) != 0;
                 ++times) {
                result.value = face(term) * term.scale;
                result.marks |= once ? DieMark::UniqueOnce : DieMark::Unique;
            }
            // Recorded even when the point doesn't cover it or the rerolls ran out, so later dice
            // are compared with what each earlier die ended up showing.
            seen.insert(result.value);
        }
    }

    Value dice(const PreparedTerm<Source>& term)
    {
        const DiceTerm& dice = *term.term;
        // The shortcuts keep no individual dice, so they are open only when nobody wants a record.
        if (!m_record && !term.needsResults) {
            return streamedDice(term);
        }
        // A term that counts values has a selection and therefore needs its results, so it gets
        // past the check above and ends up here.
        if (!m_record && term.countsValues) {
            return countedDice(term);
        }
        std::vector<Result>& results = m_results;
        results.clear();
        // The steps from here run in a fixed order: all dice with their explosions, then rerolls,
        // uniqueness, selection and counting. Each sees the values the one before left, and the
        // rolling ones also depend on it for their draws.
        for (uint32_t die = 0; die < dice.count; ++die) {
            rollDie(term, results);
        }
        if (dice.reroll) {
            for (Result& result : results) {
                reroll(term, result);
            }
        }
        if (dice.unique) {
            makeUnique(term, results);
        }
        if (dice.selection.any()) {
            select(dice.selection, results);
        }
        int64_t sum = 0;
        for (Result& result : results) {
            // A dropped die still gets its success, failure and critical marks for the record, but
            // adds nothing to the total.
            const bool kept = (result.marks & DieMark::Dropped) == 0;
            if (dice.counting.success) {
                if (term.success.matches(result.value)) {
                    result.marks |= DieMark::Success;
                    // One success is worth a whole scale, since the sum is divided by scale at the
                    // end. A value that matches both points counts as a success.
                    sum += kept ? term.scale : 0;
                } else if (term.failure && term.failure->matches(result.value)) {
                    result.marks |= DieMark::Failure;
                    sum -= kept ? term.scale : 0;
                }
            } else if (kept) {
                sum += result.value;
            }
            // Critical marks are only for the record; the sum is left as it is.
            if (term.criticalSuccess && term.criticalSuccess->matches(result.value)) {
                result.marks |= DieMark::CriticalSuccess;
            }
            if (term.criticalFailure && term.criticalFailure->matches(result.value)) {
                result.marks |= DieMark::CriticalFailure;
            }
        }
        const Value total = Value::fraction(sum, term.scale);
        if (m_record) {
            // Sorting comes after the total is known, so it changes the order shown and nothing
            // else.
            if (dice.sort != Sort::None) {
                std::stable_sort(
                    results.begin(), results.end(),
                    [descending = dice.sort == Sort::Descending](const Result& a, const Result& b) {
                        return descending ? a.value > b.value : a.value < b.value;
                    });
            }
            TermRecord record;
            record.total = total;
            record.results.reserve(results.size());
            for (const Result& result : results) {
                record.results.push_back({Value::fraction(result.value, term.scale), result.marks});
            }
            m_record->terms.push_back(std::move(record));
        }
        return total;
    }

    // No result needs keeping: each die is summed or counted as it falls.
    Value streamedDice(const PreparedTerm<Source>& term)
    {
        const DiceTerm& dice = *term.term;
        int64_t sum = 0;
        if (term.plain && !term.fudgeOne) {
            // A plain term has no bounds, so its scale is 1 and the sum is a whole number as it
            // stands.
            return Value::integer(plainTermSum(m_source, term));
        }
        // Plain but with the faces that no offset can express, so each goes through face().
        if (term.plain) {
            for (uint32_t die = 0; die < dice.count; ++die) {
                sum += face(term);
            }
            return Value::integer(sum);
        }
        if (term.drawsRuns) {
            return flowingDice(term);
        }
        // What is left are constant dice and those read through face(), with bounds, explosions or
        // counting. The vector is cleared per die and holds just that die and its extras.
        std::vector<Result>& results = m_results;
        for (uint32_t die = 0; die < dice.count; ++die) {
            results.clear();
            rollDie(term, results);
            for (const Result& result : results) {
                if (!dice.counting.success) {
                    sum += result.value;
                } else if (term.success.matches(result.value)) {
                    sum += term.scale;
                } else if (term.failure && term.failure->matches(result.value)) {
                    sum -= term.scale;
                }
            }
        }
        return Value::fraction(sum, term.scale);
    }

    // The same over a stream of faces drawn ahead: each die with its minimum, maximum and
    // explosion as rollDie() makes it, summed or counted as it falls.
    Value flowingDice(const PreparedTerm<Source>& term)
    {
        const DiceTerm& dice = *term.term;
        const int64_t scale = term.scale;
        const bool explodes = dice.explode.has_value();
        const bool penetrates = explodes && (dice.explode->kind == ExplodeKind::Penetrate ||
                                             dice.explode->kind == ExplodeKind::CompoundPenetrate);
        const bool compounds = explodes && (dice.explode->kind == ExplodeKind::Compound ||
                                            dice.explode->kind == ExplodeKind::CompoundPenetrate);
        const bool counts = dice.counting.success.has_value();
        // Without a failure point the default takes its place, which matches nothing, so worth()
        // needs no test for it.
        const ScaledPoint failure = term.failure.value_or(ScaledPoint{});
        // What one result adds to the sum: its value or, when counting, one scale for a success,
        // minus one for a failure, else 0. Success is looked at first, as on the recorded path.
        const auto worth = [&](int64_t value) {
            if (!counts) {
                return value;
            }
            const int64_t success = int64_t(term.success.matches(value));
            const int64_t failed = (1 - success) & int64_t(failure.matches(value));
            return (success - failed) * scale;
        };
        int64_t sum = 0;
        if (!explodes && !dice.reroll) {
            m_source.drawMany(term.draw, dice.count, [&](uint32_t drawn, bool accepted) {
                int64_t value = (int64_t(drawn) + term.faceOffset) * scale;
                value = term.minimum ? std::max(value, *term.minimum) : value;
                value = term.maximum ? std::min(value, *term.maximum) : value;
                // Rejected attempts are worked out like the rest and then add 0.
                sum += accepted ? worth(value) : 0;
            });
            return Value::fraction(sum, scale);
        }
        // Rerolls together with explosions need all results kept, so a term that comes here with
        // rerolls has no explosion.
        if (dice.reroll) {
            return rerolledDice(term, worth);
        }
        int64_t chain = 0; // a compounding die so far
        uint32_t die = 0;
        uint32_t extras = 0; // drawn for the current die
        bool first = true;
        // A compounding die is judged once, as a whole: 6 and 5 against a target of at least 10
        // make one success from 11, where neither face alone would make one.
        const auto endDie = [&] {
            if (compounds) {
                sum += worth(chain);
            }
            ++die;
            first = true;
        };
        m_source.drawStream(
            term.draw, [&] { return dice.count - die; },
            [&](uint32_t drawn) {
                const int64_t rolled = (int64_t(drawn) + term.faceOffset) * scale;
                int64_t value = rolled;
                bool again = false;
                // A new die starts with its bounds applied and the chain and counter emptied, as
                // in rollDie().
                if (first) {
                    if (term.minimum && value < *term.minimum) {
                        value = *term.minimum;
                    }
                    if (term.maximum && value > *term.maximum) {
                        value = *term.maximum;
                    }
                    again = explodes && term.explode.matches(value);
                    first = false;
                    extras = 0;
                    chain = 0;
                } else {
                    value = penetrates ? rolled - scale : rolled;
                    ++extras;
                    // The counter has just gone up, so this is the same limit as in rollDie(), and
                    // again the face itself is tested, not the reduced value.
                    again = extras < NotationLimits::MostExtraDice && term.explode.matches(rolled);
                }
                if (compounds) {
                    chain += value;
                } else {
                    sum += worth(value);
                }
                if (!again) {
                    endDie();
                }
                return die < dice.count;
            });
        return Value::fraction(sum, scale);
    }

    // Rerolls without explosions: every die first, as the record's path draws them, then each
    // one rolled again while it matches.
    template <typename Worth>
    Value rerolledDice(const PreparedTerm<Source>& term, Worth&& worth)
    {
        const DiceTerm& dice = *term.term;
        std::vector<Result>& results = m_results;
        results.resize(dice.count + 1);
        uint32_t filled = 0;
        m_source.drawMany(term.draw, dice.count, [&](uint32_t drawn, bool accepted) {
            int64_t value = (int64_t(drawn) + term.faceOffset) * term.scale;
            value = term.minimum ? std::max(value, *term.minimum) : value;
            value = term.maximum ? std::min(value, *term.maximum) : value;
            // Sets the value alone. The marks may be left from an earlier roll, which does no harm
            // since nothing on this path reads them.
            results[filled].value = value;
            filled += accepted ? 1 : 0;
        });
        int64_t sum = 0;
        // This loop must not be merged with the drawing above: rerolling a die before the next one
        // is drawn would hand the draws out differently from the recorded path.
        for (uint32_t die = 0; die < dice.count; ++die) {
            reroll(term, results[die]);
            sum += worth(results[die].value);
        }
        return Value::fraction(sum, term.scale);
    }

    // Keep and drop without sorting: the kept results are those ranked from the first dropped
    // low one to the first dropped high one, read off the count of each value.
    Value countedDice(const PreparedTerm<Source>& term)
    {
        const DiceTerm& dice = *term.term;
        std::vector<uint32_t>& counts = m_counts;
        counts.assign(term.countSpan, 0);
        std::size_t results = 0;
        const bool plain = !dice.minimum && !dice.maximum && !dice.explode;
        if (plain && term.drawsRuns) {
            // countMany() counts its lowest draw at index 0, so the pointer is moved to where that
            // face belongs in the table. For Fudge dice that is 1 - 2 - (-1) = 0.
            m_source.countMany(term.draw, dice.count,
                               counts.data() +
                                   (term.firstDrawn + term.faceOffset - term.countBase));
            results = dice.count;
        } else if (plain) {
            // Constant dice and those with translated faces, counted one at a time.
            for (uint32_t die = 0; die < dice.count; ++die) {
                ++counts[std::size_t(face(term) - term.countBase)];
            }
            results = dice.count;
        } else {
            for (uint32_t die = 0; die < dice.count; ++die) {
                m_results.clear();
                rollDie(term, m_results);
                for (const Result& result : m_results) {
                    ++counts[std::size_t(result.value - term.countBase)];
                }
                // Explosions add results, so there may be more of them than dice.
                results += m_results.size();
            }
        }
        // Based on the number of results, not of dice: the extras of an explosion are kept or
        // dropped like any other.
        const Dropped dropped = droppedBy(dice.selection, results);
        const std::size_t keptFrom = dropped.low;
        const std::size_t keptTo = results - std::min(results, dropped.high);
        int64_t sum = 0;
        std::size_t rank = 0;
        // Each value covers a stretch of ranks, cut to keptFrom..keptTo. Keeping the highest 3 of
        // 2, 5, 5, 6 gives ranks 1 to 4: the 2 covers rank 0 and falls out, the 5s cover 1 and 2
        // for 10, the 6 covers 3, and the total is 16.
        for (std::size_t index = 0; index < counts.size() && rank < keptTo; ++index) {
            const std::size_t from = std::max(rank, keptFrom);
            rank += counts[index];
            const std::size_t to = std::min(rank, keptTo);
            if (to <= from) {
                continue;
            }
            const int64_t value = term.countBase + int64_t(index);
            const auto kept = int64_t(to - from);
            if (!dice.counting.success) {
                sum += kept * value;
            } else if (term.success.matches(value)) {
                // The scale is 1 wherever values are counted, so a success is simply 1 for each
                // kept result.
                sum += kept;
            } else if (term.failure && term.failure->matches(value)) {
                sum -= kept;
            }
        }
        return Value::integer(sum);
    }

    // Marks the dropped results and leaves them in place, so a record can still show them.
    static void select(const Selection& selection, std::vector<Result>& results)
    {
        dropSelected(
            results.size(), selection,
            [&](std::size_t a, std::size_t b) { return results[a].value < results[b].value; },
            [&](std::size_t index) { results[index].marks |= DieMark::Dropped; });
    }

    Value group(const Node& node)
    {
        std::size_t recordAt = 0;
        if (m_record) {
            // The group takes its place before its members add theirs, so it comes first in the
            // record. An index is kept because later additions may move the vector's contents.
            recordAt = m_record->terms.size();
            m_record->terms.push_back(TermRecord());
            m_record->terms.back().isGroup = true;
        }
        Value total;
        std::vector<RolledDie> entries;
        // With several members, whole members are kept or dropped; with just one, that would mean
        // nothing, so the choice falls on the dice inside it.
        if (node.children.size() == 1 && node.selection.any()) {
            total = pooledGroup(node);
            entries.push_back({total, 0});
        } else {
            for (const NodePointer& member : node.children) {
                entries.push_back({evaluate(*member), 0});
            }
            if (node.selection.any()) {
                dropSelected(
                    entries.size(), node.selection,
                    [&](std::size_t a, std::size_t b) {
                        return entries[a].value < entries[b].value;
                    },
                    [&](std::size_t index) { entries[index].marks |= DieMark::Dropped; });
            }
            total = Value::integer(0);
            for (const RolledDie& entry : entries) {
                // When counting, the values aren't summed; the block below sets the total instead.
                if (entry.kept() && !node.counting.success) {
                    total = total + entry.value;
                }
            }
        }
        // Counts members by their totals, not by their dice. A pooled group has a single entry,
        // its kept total, so it yields 1, 0 or -1.
        if (node.counting.success) {
            int64_t count = 0;
            for (RolledDie& entry : entries) {
                if (node.counting.success->matches(entry.value)) {
                    entry.marks |= DieMark::Success;
                    count += entry.kept() ? 1 : 0;
                } else if (node.counting.failure && node.counting.failure->matches(entry.value)) {
                    entry.marks |= DieMark::Failure;
                    count -= entry.kept() ? 1 : 0;
                }
            }
            total = Value::integer(count);
        }
        if (m_record) {
            if (node.sort != Sort::None) {
                std::stable_sort(entries.begin(), entries.end(),
                                 [descending = node.sort == Sort::Descending](const RolledDie& a,
                                                                              const RolledDie& b) {
                                     return descending ? a.value > b.value : a.value < b.value;
                                 });
            }
            // Looked up only now, after all members have been added.
            TermRecord& record = m_record->terms[recordAt];
            record.results = std::move(entries);
            record.total = total;
        }
        return total;
    }

    // A group of one that keeps or drops: the dice of all its terms together.
    Value pooledGroup(const Node& node)
    {
        // Single dice are needed to choose between them, so the member is rolled with a record of
        // its own even when the caller asked for none.
        RollRecord local;
        RollRecord* const outer = m_record;
        m_record = &local;
        // Its value is thrown away because it still includes the dice about to be dropped. The
        // call is made for the draws and for the record it fills.
        evaluate(*node.children[0]);
        m_record = outer;
        // Pointers into the local record, valid as long as no term is added to it or moved out,
        // which happens only at the end.
        std::vector<RolledDie*> dice;
        for (TermRecord& term : local.terms) {
            for (RolledDie& die : term.results) {
                // Dice that a term dropped by itself are ranked here as well and stay dropped
                // whatever the outcome.
                dice.push_back(&die);
            }
        }
        dropSelected(
            dice.size(), node.selection,
            [&](std::size_t a, std::size_t b) { return dice[a]->value < dice[b]->value; },
            [&](std::size_t index) { dice[index]->marks |= DieMark::Dropped; });
        std::size_t term = 0;
        const Value total = keptTotal(*node.children[0], local, term);
        if (m_record) {
            // The group's own entry is already in the outer record, so its terms follow it there.
            for (TermRecord& record : local.terms) {
                m_record->terms.push_back(std::move(record));
            }
        }
        return total;
    }

    // The total of a sum of dice terms and numbers, counting only the kept dice.
    static Value keptTotal(const Node& node, RollRecord& record, std::size_t& term)
    {
        switch (node.kind) {
        case NodeKind::Dice: {
            TermRecord& dice = record.terms[term++];
            Value total = Value::integer(0);
            const bool counts = node.dice.counting.success.has_value();
            for (const RolledDie& die : dice.results) {
                if (!die.kept()) {
                    continue;
                }
                if (!counts) {
                    // When counting, the marks set while rolling are used, so no value is compared
                    // twice.
                    total = total + die.value;
                } else if ((die.marks & DieMark::Success) != 0) {
                    total = total + Value::integer(1);
                } else if ((die.marks & DieMark::Failure) != 0) {
                    total = total - Value::integer(1);
                }
            }
            // The recorded term total still included dice that the group has since dropped, so it
            // is replaced.
            dice.total = total;
            return total;
        }
        case NodeKind::Negate:
            return -keptTotal(*node.children[0], record, term);
        case NodeKind::Add: {
            // The left side goes first in a statement of its own, because both sides advance term.
            const Value left = keptTotal(*node.children[0], record, term);
            return left + keptTotal(*node.children[1], record, term);
        }
        case NodeKind::Subtract: {
            const Value left = keptTotal(*node.children[0], record, term);
            return left - keptTotal(*node.children[1], record, term);
        }
        default:
            return node.number;
        }
    }

    Value call(const Node& node)
    {
        // All functions have a first argument. Those with just one return from the first switch,
        // so the second child is read only where there is one.
        const Value a = evaluate(*node.children[0]);
        switch (node.function) {
        case Function::Abs:
            return a.sign() < 0 ? -a : a;
        case Function::Ceil:
            return a.ceil();
        case Function::Floor:
            return a.floor();
        case Function::Round:
            return a.round();
        case Function::Sign:
            return Value::integer(a.sign());
        case Function::Sqrt:
            // These results are generally not fractions, so they go through double and come back
            // as real values.
            return Value::real(std::sqrt(a.toDouble()));
        case Function::Exp:
            return Value::real(std::exp(a.toDouble()));
        case Function::Log:
            return Value::real(std::log(a.toDouble()));
        case Function::Sin:
            return Value::real(std::sin(a.toDouble()));
        case Function::Cos:
            return Value::real(std::cos(a.toDouble()));
        case Function::Tan:
            return Value::real(std::tan(a.toDouble()));
        default:
            break;
        }
        const Value b = evaluate(*node.children[1]);
        switch (node.function) {
        case Function::Min:
            // On a tie both Min and Max return the first argument.
            return b < a ? b : a;
        case Function::Max:
            return a < b ? b : a;
        default:
            return a.power(b);
        }
    }

    Source& m_source;
    const std::vector<PreparedTerm<Source>>& m_terms;
    // Null when no record is wanted. pooledGroup() puts its own record here for a while and must
    // put the old one back.
    RollRecord* m_record;
    // The prepared term that the next dice node belongs to; it starts at 0 and goes up once for
    // each dice node met.
    std::size_t m_nextTerm = 0;
    std::vector<Result>& m_results;
    std::vector<uint32_t>& m_counts;
};

// Lists the dice terms depth first and left to right. The evaluator finds terms by position alone,
// so changing the order here without changing its walk would give dice nodes the wrong terms.
template <typename Source>
void collectTerms(const Node& node, std::vector<PreparedTerm<Source>>& terms)
{
    if (node.kind == NodeKind::Dice) {
        terms.push_back(prepare<Source>(node.dice));
    }
    for (const NodePointer& child : node.children) {
        collectTerms(*child, terms);
    }
}

int32_t wholeTotal(const Value& total)
{
    if (total.isInteger()) {
        // The total has to fit 32 bits; the cast doesn't check it.
        return int32_t(total.numerator());
    }
    const int64_t hundredths = total.hundredths();
    // Half away from zero, from the shown value.
    const int64_t whole = (std::llabs(hundredths) + 50) / 100;
    return int32_t(hundredths < 0 ? -whole : whole);
}

} // namespace

// Hides which generator is in use, so that ExpressionRoller itself needs no template. An engine
// holds the expression and the generator's position, and both single and bulk rolls go on from
// that position.
class ExpressionRoller::Engine
{
public:
    explicit Engine(const Expression& expression)
        : m_expression(expression)
    {}
    virtual ~Engine() = default;

    const Expression& expression() const { return m_expression; }
    // Rolls the expression once. With a null record only the total is worked out, possibly along
    // shorter paths.
    virtual Value rollOne(RollRecord* record) = 0;
    // The general way, one walk of the tree for each roll. Engines override it where the
    // expression has a simpler shape, and must give the same totals.
    virtual void nextWhole(uint32_t count, std::vector<int32_t>& totals)
    {
        totals.clear();
        totals.reserve(count);
        for (uint32_t roll = 0; roll < count; ++roll) {
            totals.push_back(wholeTotal(rollOne(nullptr)));
        }
    }
    // An engine without a 32-bit state answers 0.
    virtual uint32_t classicState() const { return 0; }

protected:
    Expression m_expression;
};

namespace {

template <typename Source>
class SourceEngine : public ExpressionRoller::Engine
{
public:
    SourceEngine(const Expression& expression, Source source)
        : Engine(expression)
        , m_source(std::move(source))
    {
        // Has to come before the two searches for shortcuts, as both read the prepared terms.
        collectTerms(expression.root(), m_terms);
        findFewKept();
        PlainSum sum;
        std::size_t nextTerm = 0;
        int64_t reach = 0;
        // The search may have filled part of the sum by the time it fails, so it works on a local
        // one that is kept only if the whole tree fits.
        if (collectPlainSum(expression.root(), 1, nextTerm, sum, reach)) {
            m_plainSum = std::move(sum);
        }
    }

    void nextWhole(uint32_t count, std::vector<int32_t>& totals) override
    {
        if (m_plainSum) {
            plainTotals(count, totals);
            return;
        }
        if (!m_fewKept) {
            Engine::nextWhole(count, totals);
            return;
        }
        // A few dice kept or dropped, rolled over and over: sorted in place, nothing else.
        const PreparedTerm<Source>& term = m_terms.front();
        const uint32_t dice = term.term->count;
        // The number of results is fixed here, as nothing explodes, so the kept ranks are worked
        // out once for all rolls.
        const Dropped dropped = droppedBy(term.term->selection, dice);
        const uint32_t keptFrom = uint32_t(dropped.low);
        const uint32_t keptTo = dice - std::min<uint32_t>(dice, uint32_t(dropped.high));
        // The part of the total that is the same in every roll: three kept Fudge dice with a bonus
        // of 2 give 3 * -2 + 2 = -4, and the drawn values 1 to 3 are added to that. If the dropped
        // stretches overlap, no die is kept and only the bonus is left.
        const int64_t offset =
            int64_t(keptTo > keptFrom ? keptTo - keptFrom : 0) * term.faceOffset + m_fewKept->bonus;
        totals.clear();
        totals.reserve(count);
        // Holds all dice of one roll; findFewKept() lets no term with more through.
        uint32_t faces[MostFewDice];
        for (uint32_t roll = 0; roll < count; ++roll) {
            m_source.drawRun(term.draw, dice, faces);
            totals.push_back(int32_t(offset + keptSum(faces, dice, keptFrom, keptTo)));
        }
    }

    Value rollOne(RollRecord* record) override
    {
        // A new evaluator for each roll sets the term counter back to 0, while the scratch memory
        // is carried over.
        Evaluator<Source> evaluator(m_source, m_terms, m_scratch, record);
        const Value total = evaluator.evaluate(m_expression.root());
        if (record) {
            record->total = total;
        }
        return total;
    }

protected:
    // Dice that a roll sorts in place.
    static constexpr uint32_t MostFewDice = 16;

    struct FewKept
    {
        int64_t bonus;
    };

    // The sum of the faces ranked keptFrom to keptTo from the lowest, sorted in place.
    static int64_t keptSum(uint32_t* faces, uint32_t dice, uint32_t keptFrom, uint32_t keptTo)
    {
        // An insertion sort, which suits the few dice allowed here. It works on raw draws; the
        // face offset doesn't change their order and is added by the caller.
        for (uint32_t next = 1; next < dice; ++next) {
            const uint32_t face = faces[next];
            uint32_t at = next;
            for (; at > 0 && faces[at - 1] > face; --at) {
                faces[at] = faces[at - 1];
            }
            faces[at] = face;
        }
        int64_t sum = 0;
        // Gives 0 when keptFrom isn't below keptTo.
        for (uint32_t rank = keptFrom; rank < keptTo; ++rank) {
            sum += faces[rank];
        }
        return sum;
    }

    // Plain terms and whole numbers, each added or taken away: summed straight, without building
    // a Value per step, drawing what the evaluator would draw in the order it would draw it.
    struct PlainPart
    {
        // An index into m_terms, in the order the terms are drawn.
        std::size_t term;
        int64_t sign;
    };
    struct PlainSum
    {
        std::vector<PlainPart> parts;
        int64_t bonus = 0;
    };
    // Every partial sum stays this far from zero, so the evaluator's Value would stay a whole
    // number and add up to the same total.
    static constexpr int64_t MostPlainReach = std::numeric_limits<int64_t>::max() / 2;

    // Whether node (under sign) is such a sum, added to sum; reach adds up the largest magnitude
    // of each part.
    bool collectPlainSum(const Node& node, int64_t sign, std::size_t& nextTerm, PlainSum& sum,
                         int64_t& reach) const
    {
        switch (node.kind) {
        case NodeKind::Number: {
            // A fraction would need Value's own arithmetic and rounding, so one such number sends
            // the whole expression to the evaluator.
            if (!node.number.isInteger()) {
                return false;
            }
            const int64_t number = node.number.numerator();
            // Tested before taking the magnitude, so llabs() can't overflow. Both reach and number
            // are then at most half the largest value, so their sum fits too.
            if (number < -MostPlainReach || number > MostPlainReach) {
                return false;
            }
            sum.bonus += sign * number;
            reach += std::llabs(number);
            return reach <= MostPlainReach;
        }
        case NodeKind::Dice: {
            // Counts the term in the same order as collectTerms(), so the index names this very
            // node.
            const std::size_t index = nextTerm++;
            const PreparedTerm<Source>& term = m_terms[index];
            if (!term.plain || term.needsResults || term.fudgeOne) {
                return false;
            }
            const DiceTerm& dice = *term.term;
            // The larger of the two ends in magnitude, times the count, bounds the term: 4d6 adds
            // 24 to reach.
            const int64_t face =
                std::max(std::llabs(dice.lowestFace()), std::llabs(dice.highestFace()));
            sum.parts.push_back({index, sign});
            reach += int64_t(dice.count) * face;
            return reach <= MostPlainReach;
        }
        case NodeKind::Negate:
            // The sign is passed down, not applied afterwards. In 10 - (2d6 - 3) the dice get -1
            // and the 3 gets +1, so the bonus is 13 and the dice are taken away.
            return collectPlainSum(*node.children[0], -sign, nextTerm, sum, reach);
        case NodeKind::Add:
        case NodeKind::Subtract:
            // The left side is collected first, which keeps the parts in drawing order.
            return collectPlainSum(*node.children[0], sign, nextTerm, sum, reach) &&
                   collectPlainSum(*node.children[1], node.kind == NodeKind::Add ? sign : -sign,
                                   nextTerm, sum, reach);
        default:
            return false;
        }
    }

    // Faces drawn at once for a term alone.
    static constexpr uint32_t FacesAtOnce = 3072;

    // One plain term: the faces of many rolls drawn in one go, then added up roll by roll.
    static void plainTermTotals(Source& source, const PreparedTerm<Source>& term, int64_t sign,
                                int64_t bonus, std::vector<int32_t>& totals)
    {
        const uint32_t dice = term.term->count;
        if (term.constant || dice > FacesAtOnce) {
            for (int32_t& total : totals) {
                total = int32_t(bonus + sign * plainTermSum(source, term));
            }
            return;
        }
        std::array<uint32_t, FacesAtOnce> faces;
        const int64_t offset = bonus + sign * int64_t(dice) * term.faceOffset;
        const uint32_t rollsAtOnce = FacesAtOnce / dice;
        const auto count = uint32_t(totals.size());
        for (uint32_t roll = 0; roll < count;) {
            const uint32_t rolls = std::min(rollsAtOnce, count - roll);
            source.drawRun(term.draw, rolls * dice, faces.data());
            const auto sumRolls = [&](auto diceOfEach) {
                addUpRolls(faces.data(), diceOfEach, rolls, offset, sign, totals.data() + roll);
            };
            // The usual handful of dice, counted at compile time, add up without a loop of
            // their own.
            switch (dice) {
            case 1:
                sumRolls(std::integral_constant<uint32_t, 1>());
                break;
            case 2:
                sumRolls(std::integral_constant<uint32_t, 2>());
                break;
            case 3:
                sumRolls(std::integral_constant<uint32_t, 3>());
                break;
            case 4:
                sumRolls(std::integral_constant<uint32_t, 4>());
                break;
            default:
                sumRolls(dice);
                break;
            }
            roll += rolls;
        }
    }

    // totals[roll] = offset + sign * (the sum of that roll's dice), for each of rolls rolls.
    template <typename Dice>
    static void addUpRolls(const uint32_t* faces, Dice dice, uint32_t rolls, int64_t offset,
                           int64_t sign, int32_t* totals)
    {
        for (uint32_t roll = 0; roll < rolls; ++roll) {
            int64_t sum = 0;
            for (uint32_t die = 0; die < dice; ++die) {
                sum += *faces++;
            }
            totals[roll] = int32_t(offset + sign * sum);
        }
    }

    void plainTotals(uint32_t count, std::vector<int32_t>& totals)
    {
        // Sets the size first; the loops below then overwrite each total in place.
        totals.resize(count);
        const PlainSum& plain = *m_plainSum;
        // Copies that nothing else can see stay in registers.
        Source source = m_source;
        if (plain.parts.size() == 1) {
            plainTermTotals(source, m_terms[plain.parts.front().term], plain.parts.front().sign,
                            plain.bonus, totals);
            // Without writing the copy back, the next call would repeat the same draws.
            m_source = source;
            return;
        }
        for (int32_t& total : totals) {
            int64_t sum = plain.bonus;
            for (const PlainPart& part : plain.parts) {
                // The parts are drawn in the order of the tree for each roll, as the evaluator
                // would. Drawing many rolls of one term ahead would give the terms each other's
                // draws.
                sum += part.sign * plainTermSum(source, m_terms[part.term]);
            }
            total = int32_t(sum);
        }
        m_source = source;
    }

    // One term of a few dice, kept or dropped and nothing else, plus or minus a whole number.
    void findFewKept()
    {
        const Node& root = m_expression.root();
        const Node* dice = &root;
        int64_t bonus = 0;
        // Accepts the number on the right side only; with the number first, the expression takes
        // the general path.
        if ((root.kind == NodeKind::Add || root.kind == NodeKind::Subtract) &&
            root.children[1]->kind == NodeKind::Number && root.children[1]->number.isInteger()) {
            dice = root.children[0].get();
            bonus = root.children[1]->number.numerator();
            bonus = root.kind == NodeKind::Add ? bonus : -bonus;
        }
        if (dice->kind != NodeKind::Dice || m_terms.size() != 1) {
            return;
        }
        const DiceTerm& term = dice->dice;
        // Any other modifier would change values or how they count, which sorting raw draws can't
        // follow.
        const bool onlySelection = term.selection.any() && !term.minimum && !term.maximum &&
                                   !term.explode && !term.reroll && !term.unique &&
                                   !term.counting.any();
        if (onlySelection && term.count <= MostFewDice && m_terms.front().drawsRuns) {
            m_fewKept = FewKept{bonus};
        }
    }

    Source m_source;
    std::vector<PreparedTerm<Source>> m_terms;
    Scratch m_scratch;
    // At most one of this and m_plainSum is set: a term with a selection needs its results and so
    // is no plain sum. With neither, every roll goes through the evaluator.
    std::optional<FewKept> m_fewKept;
    std::optional<PlainSum> m_plainSum;
};

// Adds one more shortcut for the classic generator: a single dice term with a bonus is handed as a
// whole to CycleRoller. Everything else is left to SourceEngine, and both go on from the same
// source.
class ClassicEngine : public SourceEngine<ClassicSource>
{
public:
    ClassicEngine(const Expression& expression, uint32_t state)
        : SourceEngine(expression, ClassicSource(state))
    {
        if (const std::optional<Expression::PlainSum> sum = expression.plainSum()) {
            const DiceTerm& dice = sum->dice;
            const bool range = dice.die == DieKind::Range;
            const uint32_t sides = uint32_t(dice.highestFace());
            // A one-sided die draws nothing, where the walk would draw a range that gives 0.
            if (range || sides > 1) {
                // How many totals are wanted isn't known yet; nextWhole() fills that in on each
                // call.
                m_press = CycleRoller::Press{range ? dice.lowest : 1, range ? dice.highest : sides,
                                             range ? 1 : dice.count, int32_t(sum->bonus), 0};
            }
        }
    }

    void nextWhole(uint32_t count, std::vector<int32_t>& totals) override
    {
        if (!m_press) {
            SourceEngine::nextWhole(count, totals);
            return;
        }
        // appendTotals() adds to what is there, so old totals have to go first.
        totals.clear();
        m_press->totalCount = count;
        // The state goes in and the state after the last roll comes back. Setting it also finds
        // the cycle index again, so a later roll through the evaluator goes on from there.
        m_source.setState(CycleRoller::appendTotals(m_source.state(), *m_press, totals));
    }

    uint32_t classicState() const override { return m_source.state(); }

private:
    std::optional<CycleRoller::Press> m_press;
};

} // namespace

ExpressionRoller::ExpressionRoller(std::unique_ptr<Engine> engine)
    : m_engine(std::move(engine))
{}

// The moves and the destructor are defined here, where Engine is a complete type, as
// std::unique_ptr needs that to delete it.
ExpressionRoller::ExpressionRoller(ExpressionRoller&&) noexcept = default;
ExpressionRoller& ExpressionRoller::operator=(ExpressionRoller&&) noexcept = default;
ExpressionRoller::~ExpressionRoller() = default;

ExpressionRoller ExpressionRoller::classic(const Expression& expression, uint32_t state)
{
    return ExpressionRoller(std::make_unique<ClassicEngine>(expression, state));
}

ExpressionRoller ExpressionRoller::modern(const Expression& expression, uint64_t seed)
{
    return ExpressionRoller(
        std::make_unique<SourceEngine<ModernSource>>(expression, ModernSource(seed)));
}

// Refers to the copy held by the engine, so it lasts only as long as the roller keeps that engine.
const Expression& ExpressionRoller::expression() const
{
    return m_engine->expression();
}

// Replaces the contents of totals. This is the way in that can use the bulk shortcuts.
void ExpressionRoller::next(uint32_t count, std::vector<int32_t>& totals)
{
    m_engine->nextWhole(count, totals);
}

void ExpressionRoller::next(uint32_t count, std::vector<int32_t>& totals,
                            std::vector<RollRecord>& records)
{
    totals.clear();
    records.clear();
    totals.reserve(count);
    records.reserve(count);
    for (uint32_t roll = 0; roll < count; ++roll) {
        // The record is created in the vector and filled there, so its dice needn't be moved
        // afterwards. Wanting a record sends every roll through the evaluator.
        records.emplace_back();
        totals.push_back(wholeTotal(m_engine->rollOne(&records.back())));
    }
}

// Gives the exact totals, fractions included, where next() rounds them to whole numbers.
void ExpressionRoller::nextValues(uint32_t count, std::vector<Value>& totals)
{
    totals.clear();
    totals.reserve(count);
    for (uint32_t roll = 0; roll < count; ++roll) {
        totals.push_back(m_engine->rollOne(nullptr));
    }
}

RollRecord ExpressionRoller::roll()
{
    RollRecord record;
    m_engine->rollOne(&record);
    return record;
}

// Lets the caller go on from where the last roll ended. A roller made by modern() gives 0, which
// says nothing about its position.
uint32_t ExpressionRoller::classicState() const
{
    return m_engine->classicState();
}
