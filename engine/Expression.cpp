// SPDX-License-Identifier: MIT

#include "Expression.h"

#include "ExpressionParser.h"
#include "NotationWriter.h"

#include <utility>

namespace {

// Compares expression trees, tests results against compare points, gives the range of a die's
// faces and picks out the plain dice-plus-constant form. Equality starts at the two roots and
// descends through sameNode, which hands dice nodes to sameTerm, so it means the same structure
// and not the same odds. Parsing and writing go to ExpressionParser and NotationWriter. Nothing
// here alters a node, which lets trees share them.
bool sameNode(const Node& a, const Node& b);

// Compares every field, even ones the die kind does not use, so two percentile terms with
// different `sides` are unequal.
bool sameTerm(const DiceTerm& a, const DiceTerm& b)
{
    const auto sameExplode = [](const std::optional<Explode>& x, const std::optional<Explode>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->kind == y->kind && x->point == y->point));
    };
    const auto sameReroll = [](const std::optional<Reroll>& x, const std::optional<Reroll>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->once == y->once && x->point == y->point));
    };
    // Here `point` is itself optional: two absent points are equal, but an absent one never equals
    // a given one.
    const auto sameUnique = [](const std::optional<Unique>& x, const std::optional<Unique>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->once == y->once && x->point == y->point));
    };
    return a.die == b.die && a.count == b.count && a.sides == b.sides && a.lowest == b.lowest &&
           a.highest == b.highest && a.minimum == b.minimum && a.maximum == b.maximum &&
           sameExplode(a.explode, b.explode) && sameReroll(a.reroll, b.reroll) &&
           sameUnique(a.unique, b.unique) && a.selection == b.selection &&
           a.counting.success == b.counting.success && a.counting.failure == b.counting.failure &&
           a.criticalSuccess == b.criticalSuccess && a.criticalFailure == b.criticalFailure &&
           a.sort == b.sort;
}

bool sameNode(const Node& a, const Node& b)
{
    // Equal child counts must be established first, because the loop indexes both vectors by the
    // size of `a`.
    if (a.kind != b.kind || a.children.size() != b.children.size()) {
        return false;
    }
    // Children are compared in order, so 1d6+2 and 2+1d6 differ although they give the same
    // totals.
    for (std::size_t child = 0; child < a.children.size(); ++child) {
        if (!sameNode(*a.children[child], *b.children[child])) {
            return false;
        }
    }
    switch (a.kind) {
    case NodeKind::Number:
        // An exact and an inexact number of equal value still count as different nodes.
        return a.number == b.number && a.number.isExact() == b.number.isExact();
    case NodeKind::Dice:
        return sameTerm(a.dice, b.dice);
    case NodeKind::Group:
        return a.selection == b.selection && a.counting.success == b.counting.success &&
               a.counting.failure == b.counting.failure && a.sort == b.sort;
    case NodeKind::Call:
        return a.function == b.function;
    // Operators hold nothing beyond their kind and children, both already compared.
    default:
        return true;
    }
}

} // namespace

bool ComparePoint::matches(const Value& result) const
{
    switch (compare) {
    case Compare::Equal:
        return result == value;
    case Compare::NotEqual:
        return result != value;
    case Compare::Less:
        return result < value;
    case Compare::LessOrEqual:
        return result <= value;
    case Compare::Greater:
        return result > value;
    case Compare::GreaterOrEqual:
        return result >= value;
    }
    // Reached only if `compare` holds none of the listed enumerators.
    return false;
}

int64_t DiceTerm::lowestFace() const
{
    switch (die) {
    case DieKind::Fudge:
    case DieKind::FudgeOne:
        return -1;
    case DieKind::Range:
        // An empty or reversed range has the single face 0: 5..3 gives 0 here and in highestFace,
        // as does 4..4.
        return highest > lowest ? lowest : 0;
    default:
        return 1;
    }
}

int64_t DiceTerm::highestFace() const
{
    switch (die) {
    case DieKind::Fudge:
    case DieKind::FudgeOne:
        return 1;
    case DieKind::Range:
        return highest > lowest ? highest : 0;
    case DieKind::Percentile:
        return 100;
    default:
        return sides;
    }
}

Expression::Expression(NodePointer root)
    : m_root(std::move(root))
{}

std::variant<Expression, ExpressionError> Expression::parse(std::string_view text)
{
    return ExpressionParser(text).run();
}

std::string Expression::text() const
{
    return NotationWriter().write(*m_root);
}

// Sort and critical marks do not disqualify a term, since they leave the total alone. The match is
// on shape: 2d6-3 gives a bonus of -3, while 3+2d6 gives nullopt because the dice must be the left
// operand.
std::optional<Expression::PlainSum> Expression::plainSum() const
{
    const auto plainDice = [](const Node& node) {
        if (node.kind != NodeKind::Dice) {
            return false;
        }
        const DiceTerm& term = node.dice;
        return (term.die == DieKind::Standard || term.die == DieKind::Percentile ||
                term.die == DieKind::Range) &&
               !term.minimum && !term.maximum && !term.explode && !term.reroll && !term.unique &&
               !term.selection.any() && !term.counting.any();
    };
    const Node& root = *m_root;
    if (plainDice(root)) {
        return PlainSum{root.dice, 0};
    }
    if ((root.kind == NodeKind::Add || root.kind == NodeKind::Subtract) &&
        plainDice(*root.children[0]) && root.children[1]->kind == NodeKind::Number &&
        root.children[1]->number.isInteger()) {
        const int64_t bonus = root.children[1]->number.numerator();
        return PlainSum{root.children[0]->dice, root.kind == NodeKind::Add ? bonus : -bonus};
    }
    return std::nullopt;
}

// The stored bounds and integer flag are not compared, only the trees.
bool operator==(const Expression& a, const Expression& b)
{
    return sameNode(*a.m_root, *b.m_root);
}
