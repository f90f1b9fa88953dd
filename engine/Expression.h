// SPDX-License-Identifier: MIT

#pragma once

#include "RollRequest.h"
#include "Value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Where and why a text is not a dice expression: "column 5: expected the number of sides after
// 'd'".
struct ExpressionError
{
    std::size_t column; // from 1
    std::string message;

    std::string text() const { return "column " + std::to_string(column) + ": " + message; }
};

enum class Compare
{
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual
};

// `=N`, `<>N`, `<N`, ... : tests a result's current value.
struct ComparePoint
{
    Compare compare = Compare::Equal;
    Value value;

    bool matches(const Value& result) const;
    friend bool operator==(const ComparePoint& a, const ComparePoint& b)
    {
        return a.compare == b.compare && a.value == b.value;
    }
};

enum class DieKind
{
    Standard,   // NdS: 1..S
    Percentile, // d%: 1..100
    Fudge,      // dF, dF.2: -1, 0, +1 alike
    FudgeOne,   // dF.1: -1 and +1 one in six each, 0 four in six
    Range       // LO..HI, once: HI not above LO rolls 0
};

enum class ExplodeKind
{
    Explode,          // !
    Compound,         // !!
    Penetrate,        // !p
    CompoundPenetrate // !!p
};

struct Explode
{
    ExplodeKind kind = ExplodeKind::Explode;
    ComparePoint point;
};

struct Reroll
{
    bool once = false;
    ComparePoint point;
};

struct Unique
{
    bool once = false;
    std::optional<ComparePoint> point; // none: every repeated result
};

// The four kinds of keep and drop; each marks a stretch of the results sorted by value dropped,
// and a result is dropped when any of them marks it.
struct Selection
{
    std::optional<uint32_t> keepHighest;
    std::optional<uint32_t> keepLowest;
    std::optional<uint32_t> dropHighest;
    std::optional<uint32_t> dropLowest;

    bool any() const { return keepHighest || keepLowest || dropHighest || dropLowest; }
    friend bool operator==(const Selection& a, const Selection& b)
    {
        return a.keepHighest == b.keepHighest && a.keepLowest == b.keepLowest &&
               a.dropHighest == b.dropHighest && a.dropLowest == b.dropLowest;
    }
};

// A result worth 1 if it meets `success`, else -1 if it meets `failure`, else 0.
struct Counting
{
    std::optional<ComparePoint> success;
    std::optional<ComparePoint> failure;

    bool any() const { return success.has_value(); }
};

enum class Sort
{
    None,
    Ascending,
    Descending
};

// One dice term with its modifiers, every default point filled in. The modifiers run in this
// order whatever order they were written in: minimum, maximum, explode, reroll, unique,
// selection, counting, critical marks, sort.
struct DiceTerm
{
    DieKind die = DieKind::Standard;
    uint32_t count = 1;
    uint32_t sides = 6;  // Standard (Percentile: 100)
    uint32_t lowest = 0; // Range
    uint32_t highest = 0;

    std::optional<Value> minimum;
    std::optional<Value> maximum;
    std::optional<Explode> explode;
    std::optional<Reroll> reroll;
    std::optional<Unique> unique;
    Selection selection;
    Counting counting;
    std::optional<ComparePoint> criticalSuccess;
    std::optional<ComparePoint> criticalFailure;
    Sort sort = Sort::None;

    // The faces a die can show before any modifier.
    int64_t lowestFace() const;
    int64_t highestFace() const;
};

enum class Function
{
    Abs,
    Ceil,
    Floor,
    Round,
    Sign,
    Sqrt,
    Exp,
    Log,
    Sin,
    Cos,
    Tan,
    Min,
    Max,
    Pow
};

struct Node;
using NodePointer = std::shared_ptr<const Node>;

enum class NodeKind
{
    Number,
    Dice,
    Group,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Power,
    Call
};

// One node of an expression tree; never changed once built, so trees share their nodes.
struct Node
{
    NodeKind kind = NodeKind::Number;
    Value number;                      // Number
    DiceTerm dice;                     // Dice
    Function function = Function::Abs; // Call
    // Operands (Negate: one; the arithmetic: two), a call's arguments, a group's members.
    std::vector<NodePointer> children;
    // Group: acting on the member totals, or on the dice of a group with one member.
    Selection selection;
    Counting counting;
    Sort sort = Sort::None;
};

// A dice expression: a tree that reads as one roll, within every limit of NotationLimits, every
// total fitting in 32 bits and no roll able to divide by zero or go on for ever. It comes from
// the notation or from the dialog's fields, nowhere else.
class Expression
{
public:
    static std::variant<Expression, ExpressionError> parse(std::string_view text);

    // The canonical notation, which parses back to the same tree: counts named, percentile dice
    // as d%, default points and notes left out.
    std::string text() const;

    const Node& root() const { return *m_root; }

    // Whether every total is a whole number (no division or real function in the tree).
    bool isInteger() const { return m_integer; }
    // The smallest and largest total any roll can give (for a real total, its bounds).
    int64_t lowestTotal() const { return m_lowest; }
    int64_t highestTotal() const { return m_highest; }
    // The dice term alone or plus or minus a whole number: NdS+B, LO..HI-B without modifiers,
    // as the dialog rolls it.
    struct PlainSum
    {
        DiceTerm dice;
        int64_t bonus;
    };
    std::optional<PlainSum> plainSum() const;

    friend bool operator==(const Expression& a, const Expression& b);
    friend bool operator!=(const Expression& a, const Expression& b) { return !(a == b); }

private:
    explicit Expression(NodePointer root);

    NodePointer m_root;
    bool m_integer = true;
    int64_t m_lowest = 0;
    int64_t m_highest = 0;

    friend class ExpressionParser;
    friend class DialogPress;
};
