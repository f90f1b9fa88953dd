// SPDX-License-Identifier: MIT

#include "ExpressionRoller.h"

#include "CrtRandom.h"
#include "CycleRoller.h"
#include "ModernRandom.h"
#include "NotationLimits.h"
#include "RangeDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_set>
#include <utility>

namespace {

// The dialog's generator from a state of its own: each draw as RandomRange makes it.
class ClassicSource
{
public:
    explicit ClassicSource(uint32_t state)
        : m_state(state)
    {}

    uint32_t nextBits(int count)
    {
        uint32_t bits = 0;
        for (int bit = 0; bit < count; ++bit) {
            m_state = CrtRandom::next(m_state);
            bits |= ((m_state >> 16) & 1u) << bit;
        }
        return bits;
    }

    // lo..hi, hi above lo.
    struct Draw
    {
        RangeDraw::Attempt attempt;
    };
    static Draw prepare(uint32_t lo, uint32_t hi) { return {RangeDraw::attemptFor(lo, hi)}; }
    uint32_t draw(const Draw& draw) { return RangeDraw::draw(*this, draw.attempt); }

    uint32_t state() const { return m_state; }
    void setState(uint32_t state) { m_state = state; }

private:
    uint32_t m_state;
};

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
    static Draw prepare(uint32_t lo, uint32_t hi) { return {lo, hi}; }
    uint32_t draw(const Draw& draw) { return m_random.between(draw.lo, draw.hi); }

private:
    ModernRandom m_random;
};

// A compare point over a term's values scaled to whole numbers: inside lowest..highest, or
// outside it when `outside`.
struct ScaledPoint
{
    int64_t lowest = 1;
    int64_t highest = 0;
    bool outside = false;

    bool matches(int64_t value) const { return (value >= lowest && value <= highest) != outside; }
};

constexpr int64_t Unbounded = std::numeric_limits<int64_t>::max() / 4;

ScaledPoint scaledPoint(const ComparePoint& point, int64_t scale)
{
    const Value target = point.value * Value::integer(scale);
    const int64_t below = target.floor().numerator();
    const int64_t above = target.ceil().numerator();
    switch (point.compare) {
    case Compare::Equal:
        return below == above ? ScaledPoint{below, below, false} : ScaledPoint{};
    case Compare::NotEqual:
        return below == above ? ScaledPoint{below, below, true} : ScaledPoint{1, 0, true};
    case Compare::Less:
        return {-Unbounded, above - 1, false};
    case Compare::LessOrEqual:
        return {-Unbounded, below, false};
    case Compare::Greater:
        return {below + 1, Unbounded, false};
    case Compare::GreaterOrEqual:
        return {above, Unbounded, false};
    }
    return {};
}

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
    const DiceTerm* term = nullptr;
    int64_t scale = 1;
    // Raw faces: a draw of drawLowest..drawHighest, plus faceOffset; a constant face when
    // drawHighest is not above drawLowest.
    bool constant = false;
    int64_t constantFace = 0;
    typename Source::Draw draw{};
    int64_t faceOffset = 0;
    bool fudgeOne = false;
    std::optional<int64_t> minimum;
    std::optional<int64_t> maximum;
    ScaledPoint explode;
    ScaledPoint reroll;
    std::optional<ScaledPoint> unique;
    ScaledPoint success;
    std::optional<ScaledPoint> failure;
    std::optional<ScaledPoint> criticalSuccess;
    std::optional<ScaledPoint> criticalFailure;
    // Whether a roll without a record needs the results kept: to sort, select or compare them.
    bool needsResults = false;
};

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
        prepared.draw = Source::prepare(lo, hi);
    }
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
    prepared.needsResults = term.selection.any() || term.unique.has_value();
    return prepared;
}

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

Dropped droppedBy(const Selection& selection, std::size_t count)
{
    Dropped dropped;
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
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), less);
    const Dropped dropped = droppedBy(selection, count);
    for (std::size_t rank = 0; rank < count; ++rank) {
        if (rank < dropped.low || rank + dropped.high >= count) {
            drop(order[rank]);
        }
    }
}

template <typename Source>
class Evaluator
{
public:
    Evaluator(Source& source, const std::vector<PreparedTerm<Source>>& terms, RollRecord* record)
        : m_source(source)
        , m_terms(terms)
        , m_record(record)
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
        default:
            return left.power(right);
        }
    }

private:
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
        if (term.minimum && first.value < *term.minimum) {
            first.value = *term.minimum;
            first.marks |= DieMark::RaisedToMinimum;
        }
        if (term.maximum && first.value > *term.maximum) {
            first.value = *term.maximum;
            first.marks |= DieMark::LoweredToMaximum;
        }
        if (!dice.explode || !term.explode.matches(first.value)) {
            results.push_back(first);
            return;
        }
        const ExplodeKind kind = dice.explode->kind;
        const bool penetrates =
            kind == ExplodeKind::Penetrate || kind == ExplodeKind::CompoundPenetrate;
        const bool compounds =
            kind == ExplodeKind::Compound || kind == ExplodeKind::CompoundPenetrate;
        const uint32_t exploded = (compounds ? DieMark::Compounded : DieMark::Exploded) |
                                  (penetrates ? DieMark::Penetrated : 0);
        first.marks |= exploded;
        const std::size_t firstAt = results.size();
        results.push_back(first);
        for (uint32_t extra = 0; extra < NotationLimits::MostExtraDice; ++extra) {
            const int64_t rolled = face(term) * scale;
            const int64_t value = penetrates ? rolled - scale : rolled;
            const bool again =
                extra + 1 < NotationLimits::MostExtraDice && term.explode.matches(rolled);
            if (compounds) {
                results[firstAt].value += value;
            } else {
                results.push_back({value, again ? exploded : 0});
            }
            if (!again) {
                break;
            }
        }
    }

    void reroll(const PreparedTerm<Source>& term, Result& result)
    {
        const bool once = term.term->reroll->once;
        const uint32_t most = once ? 1 : NotationLimits::MostRerolls;
        for (uint32_t times = 0; times < most && term.reroll.matches(result.value); ++times) {
            result.value = face(term) * term.scale;
            result.marks |= once ? DieMark::RerolledOnce : DieMark::Rerolled;
        }
    }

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
            seen.insert(result.value);
        }
    }

    Value dice(const PreparedTerm<Source>& term)
    {
        const DiceTerm& dice = *term.term;
        if (!m_record && !term.needsResults) {
            return streamedDice(term);
        }
        std::vector<Result>& results = m_results;
        results.clear();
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
            const bool kept = (result.marks & DieMark::Dropped) == 0;
            if (dice.counting.success) {
                if (term.success.matches(result.value)) {
                    result.marks |= DieMark::Success;
                    sum += kept ? term.scale : 0;
                } else if (term.failure && term.failure->matches(result.value)) {
                    result.marks |= DieMark::Failure;
                    sum -= kept ? term.scale : 0;
                }
            } else if (kept) {
                sum += result.value;
            }
            if (term.criticalSuccess && term.criticalSuccess->matches(result.value)) {
                result.marks |= DieMark::CriticalSuccess;
            }
            if (term.criticalFailure && term.criticalFailure->matches(result.value)) {
                result.marks |= DieMark::CriticalFailure;
            }
        }
        const Value total = Value::fraction(sum, term.scale);
        if (m_record) {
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
        const bool plain = !dice.minimum && !dice.maximum && !dice.explode && !dice.reroll &&
                           !dice.counting.success;
        int64_t sum = 0;
        if (plain) {
            for (uint32_t die = 0; die < dice.count; ++die) {
                sum += face(term);
            }
            return Value::integer(sum);
        }
        std::vector<Result>& results = m_results;
        for (uint32_t die = 0; die < dice.count; ++die) {
            results.clear();
            rollDie(term, results);
            for (Result& result : results) {
                if (dice.reroll) {
                    reroll(term, result);
                }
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
            recordAt = m_record->terms.size();
            m_record->terms.push_back(TermRecord());
            m_record->terms.back().isGroup = true;
        }
        Value total;
        std::vector<RolledDie> entries;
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
                if (entry.kept() && !node.counting.success) {
                    total = total + entry.value;
                }
            }
        }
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
            TermRecord& record = m_record->terms[recordAt];
            record.results = std::move(entries);
            record.total = total;
        }
        return total;
    }

    // A group of one that keeps or drops: the dice of all its terms together.
    Value pooledGroup(const Node& node)
    {
        RollRecord local;
        RollRecord* const outer = m_record;
        m_record = &local;
        evaluate(*node.children[0]);
        m_record = outer;
        std::vector<RolledDie*> dice;
        for (TermRecord& term : local.terms) {
            for (RolledDie& die : term.results) {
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
                    total = total + die.value;
                } else if ((die.marks & DieMark::Success) != 0) {
                    total = total + Value::integer(1);
                } else if ((die.marks & DieMark::Failure) != 0) {
                    total = total - Value::integer(1);
                }
            }
            dice.total = total;
            return total;
        }
        case NodeKind::Negate:
            return -keptTotal(*node.children[0], record, term);
        case NodeKind::Add: {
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
            return b < a ? b : a;
        case Function::Max:
            return a < b ? b : a;
        default:
            return a.power(b);
        }
    }

    Source& m_source;
    const std::vector<PreparedTerm<Source>>& m_terms;
    RollRecord* m_record;
    std::size_t m_nextTerm = 0;
    std::vector<Result> m_results;
};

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
        return int32_t(total.numerator());
    }
    const int64_t hundredths = total.hundredths();
    // Half away from zero, from the shown value.
    const int64_t whole = (std::llabs(hundredths) + 50) / 100;
    return int32_t(hundredths < 0 ? -whole : whole);
}

} // namespace

class ExpressionRoller::Engine
{
public:
    explicit Engine(const Expression& expression)
        : m_expression(expression)
    {}
    virtual ~Engine() = default;

    const Expression& expression() const { return m_expression; }
    virtual Value rollOne(RollRecord* record) = 0;
    virtual void nextWhole(uint32_t count, std::vector<int32_t>& totals)
    {
        totals.clear();
        totals.reserve(count);
        for (uint32_t roll = 0; roll < count; ++roll) {
            totals.push_back(wholeTotal(rollOne(nullptr)));
        }
    }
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
        collectTerms(expression.root(), m_terms);
    }

    Value rollOne(RollRecord* record) override
    {
        Evaluator<Source> evaluator(m_source, m_terms, record);
        const Value total = evaluator.evaluate(m_expression.root());
        if (record) {
            record->total = total;
        }
        return total;
    }

protected:
    Source m_source;
    std::vector<PreparedTerm<Source>> m_terms;
};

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
                m_press = CycleRoller::Press{range ? dice.lowest : 1, range ? dice.highest : sides,
                                             range ? 1 : dice.count, int32_t(sum->bonus), 0};
            }
        }
    }

    void nextWhole(uint32_t count, std::vector<int32_t>& totals) override
    {
        if (!m_press) {
            Engine::nextWhole(count, totals);
            return;
        }
        totals.clear();
        m_press->totalCount = count;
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

const Expression& ExpressionRoller::expression() const
{
    return m_engine->expression();
}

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
        records.emplace_back();
        totals.push_back(wholeTotal(m_engine->rollOne(&records.back())));
    }
}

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

uint32_t ExpressionRoller::classicState() const
{
    return m_engine->classicState();
}
