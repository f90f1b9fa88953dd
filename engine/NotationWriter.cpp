// SPDX-License-Identifier: MIT

#include "NotationWriter.h"

#include <cstddef>
#include <optional>

namespace {

// How tightly an operator binds, for the brackets written back.
enum Precedence
{
    // These numbers are compared, so their order matters: a higher level binds tighter, and an
    // operand gets brackets when its level is too low for its place. The sign stands between
    // product and power, so a negated power is written -2^2, while a power of a negated number
    // needs (-2)^2.
    SumLevel = 1,
    ProductLevel,
    UnaryLevel,
    PowerLevel,
    AtomLevel
};

// Numbers, dice, groups and calls fall to AtomLevel, which lies above every threshold write()
// tests, so they never get brackets.
int precedenceOf(const Node& node)
{
    switch (node.kind) {
    case NodeKind::Add:
    case NodeKind::Subtract:
        return SumLevel;
    case NodeKind::Multiply:
    case NodeKind::Divide:
    case NodeKind::Remainder:
        return ProductLevel;
    case NodeKind::Negate:
        return UnaryLevel;
    case NodeKind::Power:
        return PowerLevel;
    default:
        return AtomLevel;
    }
}

const char* operatorText(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Add:
        return "+";
    case NodeKind::Subtract:
        return "-";
    case NodeKind::Multiply:
        return "*";
    case NodeKind::Divide:
        return "/";
    case NodeKind::Remainder:
        return "%";
    default:
        return "^";
    }
}

const char* functionName(Function function)
{
    // Indexed by the value of Function, so the names must stay in the order of that enumeration; a
    // function added there needs its name at the same place here.
    static const char* const Names[] = {"abs", "ceil", "floor", "round", "sign", "sqrt", "exp",
                                        "log", "sin",  "cos",   "tan",   "min",  "max",  "pow"};
    return Names[int(function)];
}

// A number as the notation writes it: digits, a sign and decimals where it has them.
std::string numberText(const Value& value)
{
    // An inexact value has no fraction to expand, so it is written with the six decimals
    // std::to_string gives.
    if (!value.isExact()) {
        return std::to_string(value.toDouble());
    }
    const bool negative = value.numerator() < 0;
    // Negated as an unsigned number, because the lowest int64_t has no positive counterpart and
    // negating it as signed would overflow.
    const uint64_t magnitude =
        negative ? uint64_t(0) - uint64_t(value.numerator()) : uint64_t(value.numerator());
    const uint64_t denominator = uint64_t(value.denominator());
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / denominator);
    // Long division, one digit a turn: -5/2 gives "-2" with rest 1, then 10 / 2 adds the digit 5
    // and leaves 0, for "-2.5". The sign is written apart, so that -1/2 keeps it in front of a
    // whole part of 0.
    uint64_t rest = magnitude % denominator;
    if (rest != 0) {
        text += '.';
        // The parser makes only denominators that divide a power of ten.
        for (int digit = 0; rest != 0 && digit < 18; ++digit) {
            rest *= 10;
            text += char('0' + rest / denominator);
            rest %= denominator;
        }
    }
    return text;
}

std::string pointText(const ComparePoint& point)
{
    // Indexed by the value of Compare, so both must keep the same order.
    static const char* const Signs[] = {"=", "<>", "<", "<=", ">", ">="};
    return Signs[int(point.compare)] + numberText(point.value);
}

bool startsWithComparison(const std::string& text)
{
    // The first character is enough: "<>", "<=" and ">=" begin with one of these three too.
    return !text.empty() && (text[0] == '=' || text[0] == '<' || text[0] == '>');
}

// A modifier's default point is left out unless what follows would read as its point.
std::string optionalPoint(const std::optional<ComparePoint>& point, const ComparePoint& byDefault,
                          const std::string& following)
{
    // On a d6 that explodes on its default 6 and counts successes above 4, following is ">4". A
    // bare "!" would take that as its own point, so the result is "!=6>4"; with "dl1" following,
    // "!" alone will do.
    if (!point || (*point == byDefault && !startsWithComparison(following))) {
        return std::string();
    }
    return pointText(*point);
}

// Each part is written when it is set, whatever its count, and several can stand together, in this
// fixed order.
std::string selectionText(const Selection& selection)
{
    std::string text;
    if (selection.keepHighest) {
        text += "kh" + std::to_string(*selection.keepHighest);
    }
    if (selection.keepLowest) {
        text += "kl" + std::to_string(*selection.keepLowest);
    }
    if (selection.dropHighest) {
        text += "dh" + std::to_string(*selection.dropHighest);
    }
    if (selection.dropLowest) {
        text += "dl" + std::to_string(*selection.dropLowest);
    }
    return text;
}

// A failure point is written only behind a success point; without one, nothing is written at all.
std::string countingText(const Counting& counting)
{
    if (!counting.success) {
        return std::string();
    }
    std::string text = pointText(*counting.success);
    if (counting.failure) {
        text += 'f' + pointText(*counting.failure);
    }
    return text;
}

std::string sortText(Sort sort)
{
    return sort == Sort::None ? std::string() : (sort == Sort::Descending ? "sd" : "sa");
}

std::string diceText(const DiceTerm& term)
{
    // A range is written by its bounds alone and returns before the count, the faces and the
    // modifiers below.
    if (term.die == DieKind::Range) {
        return std::to_string(term.lowest) + ".." + std::to_string(term.highest);
    }
    std::string text = std::to_string(term.count) + 'd';
    switch (term.die) {
    case DieKind::Percentile:
        text += '%';
        break;
    case DieKind::Fudge:
        text += 'F';
        break;
    case DieKind::FudgeOne:
        text += "F.1";
        break;
    default:
        text += std::to_string(term.sides);
        break;
    }
    // The points a bare modifier stands for: the highest face for an explosion and a critical
    // success, the lowest for a reroll and a critical failure. They come from the term, so they
    // fit whichever die it has.
    const ComparePoint highest{Compare::Equal, Value::integer(term.highestFace())};
    const ComparePoint lowest{Compare::Equal, Value::integer(term.lowestFace())};
    // Built from the end, so that each part knows what follows it. Counting comes straight
    // after the explosion, which then names its point, so that no bare u or r before a
    // success point takes it for its own.
    std::string tail = sortText(term.sort);
    if (term.criticalFailure) {
        tail = "cf" + optionalPoint(term.criticalFailure, lowest, tail) + tail;
    }
    if (term.criticalSuccess) {
        tail = "cs" + optionalPoint(term.criticalSuccess, highest, tail) + tail;
    }
    if (term.unique) {
        // A unique modifier has no default point to compare with, so a point it carries is written
        // out in every case.
        const std::string point =
            term.unique->point ? pointText(*term.unique->point) : std::string();
        tail = (term.unique->once ? "uo" : "u") + point + tail;
    }
    if (term.reroll) {
        tail = (term.reroll->once ? "ro" : "r") + optionalPoint(term.reroll->point, lowest, tail) +
               tail;
    }
    tail = countingText(term.counting) + selectionText(term.selection) + tail;
    // For 4d6 exploding on 6, dropping the lowest die and sorting downwards, tail grows from "sd"
    // to "dl1sd" to "!dl1sd", and the result is "4d6!dl1sd". Kinds is indexed by the value of the
    // explosion's kind.
    if (term.explode) {
        static const char* const Kinds[] = {"!", "!!", "!p", "!!p"};
        tail = Kinds[int(term.explode->kind)] + optionalPoint(term.explode->point, highest, tail) +
               tail;
    }
    if (term.maximum) {
        tail = "max" + numberText(*term.maximum) + tail;
    }
    if (term.minimum) {
        tail = "min" + numberText(*term.minimum) + tail;
    }
    return text + tail;
}

} // namespace

NotationWriter::~NotationWriter() = default;

std::string NotationWriter::write(const Node& node)
{
    const int level = precedenceOf(node);
    switch (node.kind) {
    case NodeKind::Number:
        return number(node.number);
    case NodeKind::Dice:
        return dice(node.dice);
    case NodeKind::Group: {
        // Called before any member is written, because a writer that takes records in order must
        // take the group's own record ahead of those of the terms inside it.
        beginGroup();
        std::vector<std::string> members;
        for (const NodePointer& member : node.children) {
            members.push_back(write(*member));
        }
        return group(node, members);
    }
    case NodeKind::Negate:
        // Only sums and products need brackets after a sign: -(2+3), but -2^2 and --2.
        return '-' + operand(*node.children[0], precedenceOf(*node.children[0]) < UnaryLevel);
    case NodeKind::Call: {
        std::string text = std::string(functionName(node.function)) + '(';
        for (std::size_t argument = 0; argument < node.children.size(); ++argument) {
            // The separator is a hook because a roll's record puts no space after the comma.
            text += (argument > 0 ? argumentSeparator() : "") + write(*node.children[argument]);
        }
        return text + ')';
    }
    default:
        break;
    }
    // Left before right: a record's writer takes the terms in the order they stand.
    const Node& left = *node.children[0];
    // The node kinds left are the binary operators, which have exactly these two operands to
    // write.
    const Node& right = *node.children[1];
    if (node.kind == NodeKind::Power) {
        // Right to left, and the sign binds less tightly than the power: (-2)^2, 2^-2.
        std::string text = operand(left, precedenceOf(left) <= PowerLevel) + '^';
        return text + operand(right, precedenceOf(right) < UnaryLevel);
    }
    // Operators of one level group from the left, so only the right operand is bracketed at an
    // equal level: (10-3)-2 becomes 10-3-2, while 10-(3-2) keeps its brackets and its value. The
    // same rule keeps them in 2+(3+4), so that the tree's shape survives.
    std::string text = operand(left, precedenceOf(left) < level) + operatorText(node.kind);
    return text + operand(right, precedenceOf(right) <= level);
}

std::string NotationWriter::operand(const Node& node, bool bracketed)
{
    return bracketed ? '(' + write(node) + ')' : write(node);
}

std::string NotationWriter::number(const Value& value)
{
    return numberText(value);
}

std::string NotationWriter::dice(const DiceTerm& term)
{
    return diceText(term);
}

// The members arrive as finished text, and the group's own modifiers follow the closing brace,
// selection first: "{2d6, 1d8}kh1".
std::string NotationWriter::group(const Node& node, const std::vector<std::string>& members)
{
    std::string text = "{";
    for (std::size_t member = 0; member < members.size(); ++member) {
        text += (member > 0 ? ", " : "") + members[member];
    }
    return text + '}' + selectionText(node.selection) + countingText(node.counting) +
           sortText(node.sort);
}

// Plain notation needs no preparation; RecordWriter overrides this to fetch the group's record.
void NotationWriter::beginGroup() {}

const char* NotationWriter::argumentSeparator() const
{
    return ", ";
}
