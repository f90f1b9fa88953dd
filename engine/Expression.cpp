// SPDX-License-Identifier: MIT

#include "Expression.h"

#include "ExpressionParser.h"

#include <utility>

namespace {

// How tightly an operator binds, for the brackets written back.
enum Precedence
{
    SumLevel = 1,
    ProductLevel,
    UnaryLevel,
    PowerLevel,
    AtomLevel
};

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
    static const char* const Names[] = {"abs", "ceil", "floor", "round", "sign", "sqrt", "exp",
                                        "log", "sin",  "cos",   "tan",   "min",  "max",  "pow"};
    return Names[int(function)];
}

// A number as the notation writes it: digits, a sign and decimals where it has them.
std::string numberText(const Value& value)
{
    if (!value.isExact()) {
        return std::to_string(value.toDouble());
    }
    const bool negative = value.numerator() < 0;
    const uint64_t magnitude =
        negative ? uint64_t(0) - uint64_t(value.numerator()) : uint64_t(value.numerator());
    const uint64_t denominator = uint64_t(value.denominator());
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / denominator);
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
    static const char* const Signs[] = {"=", "<>", "<", "<=", ">", ">="};
    return Signs[int(point.compare)] + numberText(point.value);
}

bool startsWithComparison(const std::string& text)
{
    return !text.empty() && (text[0] == '=' || text[0] == '<' || text[0] == '>');
}

// A modifier's default point is left out unless what follows would read as its point.
std::string optionalPoint(const std::optional<ComparePoint>& point, const ComparePoint& byDefault,
                          const std::string& following)
{
    if (!point || (*point == byDefault && !startsWithComparison(following))) {
        return std::string();
    }
    return pointText(*point);
}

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
    const ComparePoint highest{Compare::Equal, Value::integer(term.highestFace())};
    const ComparePoint lowest{Compare::Equal, Value::integer(term.lowestFace())};
    // Written in the order they run; built from the end, so that each part knows what follows.
    std::string tail = sortText(term.sort);
    if (term.criticalFailure) {
        tail = "cf" + optionalPoint(term.criticalFailure, lowest, tail) + tail;
    }
    if (term.criticalSuccess) {
        tail = "cs" + optionalPoint(term.criticalSuccess, highest, tail) + tail;
    }
    tail = selectionText(term.selection) + countingText(term.counting) + tail;
    if (term.unique) {
        const std::string point =
            term.unique->point ? pointText(*term.unique->point) : std::string();
        tail = (term.unique->once ? "uo" : "u") + point + tail;
        if (!term.unique->point && startsWithComparison(tail.substr(term.unique->once ? 2 : 1))) {
            // A bare u before a success point would take the point as its own.
            tail = selectionText(term.selection) + countingText(term.counting);
        }
    }
    if (term.reroll) {
        tail = (term.reroll->once ? "ro" : "r") + optionalPoint(term.reroll->point, lowest, tail) +
               tail;
    }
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

std::string nodeText(const Node& node);

std::string operandText(const Node& operand, bool bracketed)
{
    return bracketed ? '(' + nodeText(operand) + ')' : nodeText(operand);
}

std::string nodeText(const Node& node)
{
    const int level = precedenceOf(node);
    switch (node.kind) {
    case NodeKind::Number:
        return numberText(node.number);
    case NodeKind::Dice:
        return diceText(node.dice);
    case NodeKind::Group: {
        std::string text = "{";
        for (std::size_t member = 0; member < node.children.size(); ++member) {
            text += (member > 0 ? ", " : "") + nodeText(*node.children[member]);
        }
        return text + '}' + selectionText(node.selection) + countingText(node.counting) +
               sortText(node.sort);
    }
    case NodeKind::Negate:
        return '-' + operandText(*node.children[0], precedenceOf(*node.children[0]) < UnaryLevel);
    case NodeKind::Call: {
        std::string text = std::string(functionName(node.function)) + '(';
        for (std::size_t argument = 0; argument < node.children.size(); ++argument) {
            text += (argument > 0 ? ", " : "") + nodeText(*node.children[argument]);
        }
        return text + ')';
    }
    case NodeKind::Power:
        // Right to left, and the sign binds less tightly than the power: (-2)^2, 2^-2.
        return operandText(*node.children[0], precedenceOf(*node.children[0]) <= PowerLevel) + '^' +
               operandText(*node.children[1], precedenceOf(*node.children[1]) < UnaryLevel);
    default:
        return operandText(*node.children[0], precedenceOf(*node.children[0]) < level) +
               operatorText(node.kind) +
               operandText(*node.children[1], precedenceOf(*node.children[1]) <= level);
    }
}

bool sameNode(const Node& a, const Node& b);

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
    if (a.kind != b.kind || a.children.size() != b.children.size()) {
        return false;
    }
    for (std::size_t child = 0; child < a.children.size(); ++child) {
        if (!sameNode(*a.children[child], *b.children[child])) {
            return false;
        }
    }
    switch (a.kind) {
    case NodeKind::Number:
        return a.number == b.number && a.number.isExact() == b.number.isExact();
    case NodeKind::Dice:
        return sameTerm(a.dice, b.dice);
    case NodeKind::Group:
        return a.selection == b.selection && a.counting.success == b.counting.success &&
               a.counting.failure == b.counting.failure && a.sort == b.sort;
    case NodeKind::Call:
        return a.function == b.function;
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
    return false;
}

int64_t DiceTerm::lowestFace() const
{
    switch (die) {
    case DieKind::Fudge:
    case DieKind::FudgeOne:
        return -1;
    case DieKind::Range:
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
    return nodeText(*m_root);
}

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

bool operator==(const Expression& a, const Expression& b)
{
    return sameNode(*a.m_root, *b.m_root);
}
