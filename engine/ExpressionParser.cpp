// SPDX-License-Identifier: MIT

#include "ExpressionParser.h"

#include "NotationLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace {

// No value on the way to a total may pass this, so that exact sums of dice stay exact.
constexpr double LargestMagnitude = 4611686018427387904.0; // 2^62

// Used only to number the branches of the tangent in call(), whose poles lie at HalfPi plus whole
// multiples of Pi.
constexpr double HalfPi = 1.57079632679489661923;
constexpr double Pi = 3.14159265358979323846;

// Plain ASCII comparison, so the locale has no say and a negative char is harmless, which
// std::isdigit does not promise.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Printable ASCII is quoted as it stands and every other byte is given in hex, so a newline
// becomes "byte 0x0A". One byte is described at a time, so a multi-byte UTF-8 character is
// reported by its first byte.
std::string describe(char c)
{
    // Without the cast, bytes from 0x80 up could be negative where char is signed and would print
    // as a long run of F digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string("'") + c + '\'';
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", unsigned(byte));
    return std::string("byte ") + hex;
}

// Ties a word of the notation to its function and to the exact number of values call() reads
// between the brackets.
struct FunctionName
{
    const char* name;
    Function function;
    int arguments;
};

// factor() compares the whole run of letters with these names, case included, so "Abs" is unknown.
// A new entry also needs its own case in call(), or its reach stays that of the first value. The
// error texts in call() speak of one or two values only.
constexpr FunctionName Functions[] = {
    {"abs", Function::Abs, 1},     {"ceil", Function::Ceil, 1}, {"floor", Function::Floor, 1},
    {"round", Function::Round, 1}, {"sign", Function::Sign, 1}, {"sqrt", Function::Sqrt, 1},
    {"exp", Function::Exp, 1},     {"log", Function::Log, 1},   {"sin", Function::Sin, 1},
    {"cos", Function::Cos, 1},     {"tan", Function::Tan, 1},   {"min", Function::Min, 2},
    {"max", Function::Max, 2},     {"pow", Function::Pow, 2},
};

double lowestOf(std::initializer_list<double> values)
{
    return std::min(values);
}

double highestOf(std::initializer_list<double> values)
{
    return std::max(values);
}

bool holdsDice(const Node& node)
{
    if (node.kind == NodeKind::Dice || node.kind == NodeKind::Group) {
        return true;
    }
    return std::any_of(node.children.begin(), node.children.end(),
                       [](const NodePointer& child) { return holdsDice(*child); });
}

// Values of a tree without dice, for a count in brackets.
Value valueOf(const Node& node)
{
    switch (node.kind) {
    case NodeKind::Number:
        return node.number;
    case NodeKind::Negate:
        return -valueOf(*node.children[0]);
    case NodeKind::Add:
        return valueOf(*node.children[0]) + valueOf(*node.children[1]);
    case NodeKind::Subtract:
        return valueOf(*node.children[0]) - valueOf(*node.children[1]);
    case NodeKind::Multiply:
        return valueOf(*node.children[0]) * valueOf(*node.children[1]);
    case NodeKind::Divide:
        return valueOf(*node.children[0]) / valueOf(*node.children[1]);
    case NodeKind::Remainder:
        return valueOf(*node.children[0]) % valueOf(*node.children[1]);
    case NodeKind::Power:
        return valueOf(*node.children[0]).power(valueOf(*node.children[1]));
    default:
        return Value();
    }
}

// Tells whether a tree has one fixed value that valueOf() can work out. Dice and groups are out
// because they vary, and function calls are out because valueOf() has no case for them.
bool onlyArithmetic(const Node& node)
{
    switch (node.kind) {
    case NodeKind::Number:
        return true;
    case NodeKind::Negate:
    case NodeKind::Add:
    case NodeKind::Subtract:
    case NodeKind::Multiply:
    case NodeKind::Divide:
    case NodeKind::Remainder:
    case NodeKind::Power:
        return std::all_of(node.children.begin(), node.children.end(),
                           [](const NodePointer& child) { return onlyArithmetic(*child); });
    default:
        return false;
    }
}

// Dice terms added or taken away, and numbers: the one kind of member whose dice a group of one
// keeps or drops.
bool addsDice(const Node& node)
{
    switch (node.kind) {
    case NodeKind::Number:
    case NodeKind::Dice:
        return true;
    case NodeKind::Negate:
    case NodeKind::Add:
    case NodeKind::Subtract:
        return std::all_of(node.children.begin(), node.children.end(),
                           [](const NodePointer& child) { return addsDice(*child); });
    default:
        return false;
    }
}

} // namespace

ExpressionParser::ExpressionParser(std::string_view text)
    : m_text(text)
{}

// Parses the whole text or gives the first error; nothing is recovered after a failure. Position,
// depth, term count and error live in members that are not reset here, so an object serves for one
// run.
std::variant<Expression, ExpressionError> ExpressionParser::run()
{
    try {
        skipSpaces();
        if (atEnd()) {
            fail("the expression is empty");
        }
        const Parsed parsed = sum();
        skipSpaces();
        if (!atEnd()) {
            fail("expected an operator or the end of the expression, found " + found());
        }
        // Both bounds are rounded to hundredths, with ties going inward, so a tiny overshoot from
        // floating point does not refuse an expression. A highest of 2147483647.004 becomes
        // 2147483647.00 and passes, while 2147483647.01 stays as it is and is refused.
        const double lowest = std::floor(parsed.reach.lowest * 100.0 + 0.5) / 100.0;
        const double highest = std::ceil(parsed.reach.highest * 100.0 - 0.5) / 100.0;
        if (lowest < double(std::numeric_limits<int32_t>::min()) ||
            highest > double(std::numeric_limits<int32_t>::max())) {
            // The limit concerns the expression as a whole, so the error points at column 1 and
            // not at one term.
            failAt(1, "totals may reach beyond 32 bits (" +
                          std::to_string(std::numeric_limits<int32_t>::min()) + " to " +
                          std::to_string(std::numeric_limits<int32_t>::max()) + ")");
        }
        // The count is kept as a double all the way up, so adding many large terms cannot wrap
        // round before this test.
        if (parsed.results > double(NotationLimits::MostResultsPerRoll)) {
            failAt(1, "a roll could hold more than " +
                          std::to_string(NotationLimits::MostResultsPerRoll) + " dice, counting " +
                          std::to_string(NotationLimits::MostExtraDice) +
                          " extra dice for each exploding die");
        }
        Expression expression(parsed.node);
        expression.m_integer = parsed.reach.integer;
        // Bounds are widened outward to whole numbers: a reach of 0.25 to 6 is stored as 0 to 6.
        // The 32-bit test above has already made the conversion to int64_t fit.
        expression.m_lowest = int64_t(std::floor(parsed.reach.lowest));
        expression.m_highest = int64_t(std::ceil(parsed.reach.highest));
        return expression;
    } catch (const Failure&) {
        return *m_error;
    }
}

void ExpressionParser::fail(std::string message)
{
    failAt(column(), std::move(message));
}

// Does not return: the throw unwinds every parsing method up to run(). That is why callers can go
// on as if their check had passed, and why m_depth and m_inGroup need no repair on the way out.
void ExpressionParser::failAt(std::size_t at, std::string message)
{
    m_error = ExpressionError{at, std::move(message)};
    throw Failure();
}

// Gives '\0' beyond the end, so look-ahead needs no length check. A real zero byte in the text
// looks the same, so the end itself is tested with atEnd().
char ExpressionParser::peek(std::size_t ahead) const
{
    return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : '\0';
}

bool ExpressionParser::take(char c)
{
    if (atEnd() || m_text[m_position] != c) {
        return false;
    }
    ++m_position;
    return true;
}

// Takes the whole word or nothing. substr() throws when its start lies beyond the end, so
// m_position must never pass m_text.size(); at the end itself it gives an empty view, which
// matches no non-empty word.
bool ExpressionParser::take(std::string_view word)
{
    if (m_text.substr(m_position, word.size()) != word) {
        return false;
    }
    m_position += word.size();
    return true;
}

// Line breaks are not skipped. One is accepted only where notes() consumes it at the end of a line
// comment.
void ExpressionParser::skipSpaces()
{
    while (peek() == ' ' || peek() == '\t') {
        ++m_position;
    }
}

std::string ExpressionParser::found() const
{
    return atEnd() ? std::string("the end") : describe(peek());
}

// Limits how deep the parser calls itself, and with it part of the depth of the tree. Each enter()
// is paired with a leave() once the inner part is read. Chains such as 2^2^2 recurse without it
// and are held in check by countTerm(), since every operand there counts as a term.
void ExpressionParser::enter(std::size_t at)
{
    if (++m_depth > NotationLimits::MostNesting) {
        failAt(at, "more than " + std::to_string(NotationLimits::MostNesting) +
                       " brackets, groups, functions and signs inside each other");
    }
}

// Called once for every number, range, die term and group. Numbers inside a bracketed count also
// go towards the limit, although the finished tree keeps only the count.
void ExpressionParser::countTerm(std::size_t at)
{
    if (++m_terms > NotationLimits::MostTerms) {
        failAt(at, "more than " + std::to_string(NotationLimits::MostTerms) +
                       " dice, groups and numbers in one expression");
    }
}

// Every node is built here, so every intermediate value, not only the total, is held to the limit.
// The reach is the lowest and highest value the node may take, with a flag for results known to be
// whole; results is the most dice it can hold.
ExpressionParser::Parsed ExpressionParser::finish(Node node, std::size_t at, Reach reach,
                                                  double results)
{
    // Written as a negated test so that NaN is refused too: every comparison with NaN is false.
    // Infinite bounds, such as those call() gives for a tangent across a pole, end here as an
    // error.
    if (!(reach.lowest >= -LargestMagnitude && reach.highest <= LargestMagnitude)) {
        failAt(at, "a value on the way to the total may pass 2^62");
    }
    return Parsed{std::make_shared<const Node>(std::move(node)), reach, at, results};
}

// Loops instead of recursing, so operators group to the left: 10-3-2 is (10-3)-2, which is 5. Each
// operand is a complete product(), which makes * / % bind tighter.
ExpressionParser::Parsed ExpressionParser::sum()
{
    Parsed left = product();
    for (;;) {
        const std::size_t save = m_position;
        skipSpaces();
        const std::size_t at = column();
        NodeKind kind;
        if (take('+')) {
            kind = NodeKind::Add;
        } else if (take('-')) {
            kind = NodeKind::Subtract;
        } else {
            // No operator follows, so the spaces are given back and the position stays right
            // behind the last operand.
            m_position = save;
            return left;
        }
        skipSpaces();
        const Parsed right = product();
        Node node;
        node.kind = kind;
        node.children = {left.node, right.node};
        const Reach& a = left.reach;
        const Reach& b = right.reach;
        // A difference is lowest when the right side is highest, so the bounds cross over: 1d6-1d4
        // runs from 1-4 = -3 to 6-1 = 5. The sides are treated as independent, so the bounds may
        // be wider than what can really occur.
        Reach reach{kind == NodeKind::Add ? a.lowest + b.lowest : a.lowest - b.highest,
                    kind == NodeKind::Add ? a.highest + b.highest : a.highest - b.lowest,
                    a.integer && b.integer};
        left = finish(std::move(node), at, reach, left.results + right.results);
    }
}

// Grouping to the left as in sum(), with operands from unary(), so a sign may follow an operator
// directly, as in 2*-3.
ExpressionParser::Parsed ExpressionParser::product()
{
    Parsed left = unary();
    for (;;) {
        const std::size_t save = m_position;
        skipSpaces();
        const std::size_t at = column();
        NodeKind kind;
        if (peek() == '*' && peek(1) != '*') {
            kind = NodeKind::Multiply;
        } else if (peek() == '/') {
            kind = NodeKind::Divide;
        } else if (peek() == '%') {
            kind = NodeKind::Remainder;
        } else {
            m_position = save;
            return left;
        }
        ++m_position;
        skipSpaces();
        const Parsed right = unary();
        const Reach& a = left.reach;
        const Reach& b = right.reach;
        Reach reach;
        if (kind == NodeKind::Multiply) {
            // With signs mixed, any of the four corner products may be the extreme one. For -2..3
            // times -5..4 they are 10, -8, -15 and 12, so the reach is -15 to 12.
            const std::initializer_list<double> corners = {
                a.lowest * b.lowest, a.lowest * b.highest, a.highest * b.lowest,
                a.highest * b.highest};
            reach = {lowestOf(corners), highestOf(corners), a.integer && b.integer};
        } else {
            // Judged by the reach of the divisor, not by the faces that can come up: 1d6-3 spans
            // zero and is refused as a divisor. Past this point the divisor keeps one sign, which
            // is what lets the corners bound the quotient below.
            if (b.lowest <= 0 && b.highest >= 0) {
                failAt(at, std::string(kind == NodeKind::Divide ? "a division" : "a remainder") +
                               " by zero is possible here");
            }
            if (kind == NodeKind::Divide) {
                const std::initializer_list<double> corners = {
                    a.lowest / b.lowest, a.lowest / b.highest, a.highest / b.lowest,
                    a.highest / b.highest};
                // A quotient is never marked whole, even for 4/2. One effect is that (-2)^(4/2) is
                // refused, because powerReach() needs an exponent known to be whole for a negative
                // base.
                reach = {lowestOf(corners), highestOf(corners), false};
            } else {
                // The remainder is taken to have the sign of the divisor and to lie between zero
                // and it, whatever the left side is. With a divisor of 1..4 the reach is 0 to 4.
                reach = {b.lowest > 0 ? 0.0 : b.lowest, b.lowest > 0 ? b.highest : 0.0,
                         a.integer && b.integer};
            }
        }
        Node node;
        node.kind = kind;
        node.children = {left.node, right.node};
        left = finish(std::move(node), at, reach, left.results + right.results);
    }
}

// The sign is read before the power, so -2^2 is -(2^2) = -4. Repeated signs recurse, and each
// counts as one level of nesting.
ExpressionParser::Parsed ExpressionParser::unary()
{
    const std::size_t at = column();
    if (!take('-')) {
        return power();
    }
    enter(at);
    skipSpaces();
    const Parsed operand = unary();
    leave();
    Node node;
    node.kind = NodeKind::Negate;
    node.children = {operand.node};
    // Negating swaps the bounds: 1..6 becomes -6..-1.
    return finish(std::move(node), at,
                  {-operand.reach.highest, -operand.reach.lowest, operand.reach.integer},
                  operand.results);
}

// The exponent is read by unary(), which comes back here, so powers group to the right and may
// carry a sign: 2^3^2 is 2^9 = 512, and 2^-1 is allowed.
ExpressionParser::Parsed ExpressionParser::power()
{
    Parsed base = factor();
    const std::size_t save = m_position;
    skipSpaces();
    const std::size_t at = column();
    // A single * fails the first test without being consumed, so product() can still read it as a
    // multiplication.
    if (!take("**") && !take('^')) {
        m_position = save;
        return base;
    }
    skipSpaces();
    const Parsed exponent = unary();
    const Reach reach = powerReach(base.reach, exponent.reach, at);
    Node node;
    node.kind = NodeKind::Power;
    node.children = {base.node, exponent.node};
    return finish(std::move(node), at, reach, base.results + exponent.results);
}

// Shared by the ^ and ** operators and by the function pow(). It refuses, at column at, any pair
// of ranges in which some combination has no real value, even if most combinations would be fine.
ExpressionParser::Reach ExpressionParser::powerReach(const Reach& a, const Reach& b, std::size_t at)
{
    // One possible negative base is enough, and the exponent must be known to be whole, not merely
    // happen to be.
    if (a.lowest < 0 && !b.integer) {
        failAt(at, "a fractional power of a negative number is possible here");
    }
    if (b.lowest < 0 && a.lowest <= 0 && a.highest >= 0) {
        failAt(at, "a division by zero is possible here (zero to a negative power)");
    }
    Reach reach;
    // A negative exponent turns whole numbers into fractions, as 2^-1 does, so the result counts
    // as whole only when the exponent cannot go below zero.
    reach.integer = a.integer && b.integer && b.lowest >= 0;
    if (a.lowest >= 0) {
        // Monotone in each of base and exponent, so the corners bound it.
        const std::initializer_list<double> corners = {
            std::pow(a.lowest, b.lowest), std::pow(a.lowest, b.highest),
            std::pow(a.highest, b.lowest), std::pow(a.highest, b.highest)};
        reach.lowest = lowestOf(corners);
        reach.highest = highestOf(corners);
    } else {
        // A negative base takes whole exponents only; the sign may go either way.
        const double magnitude = std::max(std::fabs(a.lowest), std::fabs(a.highest));
        const double largest =
            highestOf({std::pow(magnitude, b.highest), std::pow(magnitude, b.lowest), 1.0});
        reach.lowest = -largest;
        reach.highest = largest;
    }
    if (std::isnan(reach.lowest) || std::isnan(reach.highest)) {
        reach.lowest = -HUGE_VAL;
        reach.highest = HUGE_VAL;
    }
    return reach;
}

// Chooses the rule from the next character alone. A leading d is tested before words, so anything
// starting with d or D is read as a die with a count of 1, and a function name starting with d
// could never be found. No return follows the last fail() because it throws.
ExpressionParser::Parsed ExpressionParser::factor()
{
    const std::size_t start = column();
    const char next = peek();
    if (isDigit(next)) {
        return numberOrDice();
    }
    if (next == '(') {
        return bracketedOrDice();
    }
    if (next == '{') {
        return group();
    }
    if (next == 'd' || next == 'D') {
        ++m_position;
        return dice(start, 1);
    }
    if (isLetter(next)) {
        std::size_t end = m_position;
        while (end < m_text.size() && isLetter(m_text[end])) {
            ++end;
        }
        const std::string_view name = m_text.substr(m_position, end - m_position);
        for (const FunctionName& function : Functions) {
            if (name == function.name) {
                m_position = end;
                // The bracket must touch the name: "abs (1)" is refused, as no spaces are skipped
                // here.
                if (peek() != '(') {
                    fail(std::string("expected '(' right after ") + function.name);
                }
                return call(start, function.function, function.arguments);
            }
        }
        fail("unknown word '" + std::string(name) + "'");
    }
    fail("expected a number, a die, '(' or '{', found " + found());
}

// Reads exactly the given number of values, then derives the reach from theirs. Each case either
// bounds the result or refuses input for which the function may have no value.
ExpressionParser::Parsed ExpressionParser::call(std::size_t start, Function function, int arguments)
{
    enter(start);
    // Cannot fail, because factor() has just seen the bracket.
    take('(');
    std::vector<Parsed> values;
    for (int argument = 0; argument < arguments; ++argument) {
        if (argument > 0) {
            skipSpaces();
            if (!take(',')) {
                fail("expected ',' and a second value, found " + found());
            }
        }
        skipSpaces();
        values.push_back(sum());
    }
    skipSpaces();
    if (!take(')')) {
        fail(std::string(arguments == 2 ? "expected ')' after the second value" : "expected ')'") +
             ", found " + found());
    }
    leave();
    const Reach& a = values[0].reach;
    Reach reach{a.lowest, a.highest, a.integer};
    switch (function) {
    case Function::Abs:
        // A range that spans zero has zero as its smallest size: -3..2 gives 0..3, while -5..-2
        // gives 2..5.
        reach.lowest = a.lowest >= 0 ? a.lowest : (a.highest <= 0 ? -a.highest : 0.0);
        reach.highest = std::max(std::fabs(a.lowest), std::fabs(a.highest));
        break;
    case Function::Ceil:
        // Rounding keeps order, so rounding the two ends bounds everything between them. The same
        // holds for the next two cases and for the sign.
        reach = {std::ceil(a.lowest), std::ceil(a.highest), true};
        break;
    case Function::Floor:
        reach = {std::floor(a.lowest), std::floor(a.highest), true};
        break;
    case Function::Round:
        reach = {std::round(a.lowest), std::round(a.highest), true};
        break;
    case Function::Sign:
        reach = {a.lowest < 0 ? -1.0 : (a.lowest > 0 ? 1.0 : 0.0),
                 a.highest < 0 ? -1.0 : (a.highest > 0 ? 1.0 : 0.0), true};
        break;
    case Function::Sqrt:
        if (a.lowest < 0) {
            failAt(start, "the root of a negative number is possible here");
        }
        reach = {std::sqrt(a.lowest), std::sqrt(a.highest), false};
        break;
    case Function::Exp:
        reach = {std::exp(a.lowest), std::exp(a.highest), false};
        break;
    case Function::Log:
        if (a.lowest <= 0) {
            failAt(start, "the logarithm of a number not above zero is possible here");
        }
        reach = {std::log(a.lowest), std::log(a.highest), false};
        break;
    case Function::Sin:
    case Function::Cos:
        // The full range is used whatever the argument, as the ends of an interval say nothing
        // about the peaks between them.
        reach = {-1.0, 1.0, false};
        break;
    case Function::Tan:
        // Bounded only between two poles.
        if (std::floor((a.lowest + HalfPi) / Pi) == std::floor((a.highest + HalfPi) / Pi)) {
            reach = {std::tan(a.lowest), std::tan(a.highest), false};
        } else {
            reach = {-HUGE_VAL, HUGE_VAL, false};
        }
        break;
    case Function::Min:
    case Function::Max: {
        const Reach& b = values[1].reach;
        const bool least = function == Function::Min;
        // The bounds combine end by end: min of 1..6 and 3..4 lies within 1..4, and max of them
        // within 3..6.
        reach = {least ? std::min(a.lowest, b.lowest) : std::max(a.lowest, b.lowest),
                 least ? std::min(a.highest, b.highest) : std::max(a.highest, b.highest),
                 a.integer && b.integer};
        break;
    }
    case Function::Pow:
        reach = powerReach(a, values[1].reach, start);
        break;
    }
    Node node;
    node.kind = NodeKind::Call;
    node.function = function;
    double results = 0;
    for (const Parsed& value : values) {
        node.children.push_back(value.node);
        results += value.results;
    }
    return finish(std::move(node), start, reach, results);
}

// Gives nothing, and consumes nothing, when no digit is next. The caller chooses whether a
// fraction may follow, and through leadingZero whether to object to forms like 07; a lone 0 is not
// reported.
std::optional<Value> ExpressionParser::decimal(bool allowFraction, bool* leadingZero)
{
    if (!isDigit(peek())) {
        return std::nullopt;
    }
    const std::size_t start = column();
    if (leadingZero) {
        *leadingZero = peek() == '0' && isDigit(peek(1));
    }
    int64_t whole = 0;
    while (isDigit(peek())) {
        // Tested before multiplying, so the largest value that can arise is 10^17 * 10 + 9, well
        // inside int64_t.
        if (whole > 100000000000000000) {
            failAt(start, "the number is too large");
        }
        whole = whole * 10 + (peek() - '0');
        ++m_position;
    }
    // The point belongs to the number only if a digit comes after it. That leaves the dots of 1..6
    // for numberOrDice().
    if (!allowFraction || peek() != '.' || !isDigit(peek(1))) {
        return Value::integer(whole);
    }
    ++m_position;
    int64_t scale = 1;
    int64_t fraction = 0;
    int decimals = 0;
    while (isDigit(peek())) {
        if (++decimals > NotationLimits::MostDecimals) {
            fail("at most " + std::to_string(NotationLimits::MostDecimals) +
                 " digits after the decimal point");
        }
        fraction = fraction * 10 + (peek() - '0');
        scale *= 10;
        ++m_position;
    }
    // Keeps whole * scale within int64_t. 10^12 leaves room for a scale of up to 10^6, so raising
    // MostDecimals past six would need a lower limit here.
    if (whole > 1000000000000) {
        failAt(start, "the number is too large");
    }
    // Kept as an exact fraction, not a double: 3.25 arrives as whole 3, fraction 25 and scale 100,
    // giving 325/100.
    return Value::fraction(whole * scale + fraction, scale);
}

// Turns a value into a count, a number of sides or a bound. The test for a whole number comes
// first, since the numerator alone would mean nothing for a fraction. what begins the error
// sentence, so it must read well before "is".
uint32_t ExpressionParser::whole(const Value& value, std::size_t at, uint32_t lowest,
                                 uint32_t highest, const std::string& what)
{
    if (!value.isInteger()) {
        failAt(at, what + " is a whole number");
    }
    if (value.numerator() < int64_t(lowest) || value.numerator() > int64_t(highest)) {
        failAt(at, what + " is " + std::to_string(lowest) + " to " + std::to_string(highest) +
                       ", not " + value.text());
    }
    return uint32_t(value.numerator());
}

// Three forms begin with a digit: a range such as 1..6, dice such as 2d6, and a plain number. The
// whole part is read first without a fraction, and what follows it decides between them.
ExpressionParser::Parsed ExpressionParser::numberOrDice()
{
    const std::size_t start = column();
    bool leadingZero = false;
    const std::size_t before = m_position;
    // Dereferenced without a test because factor() comes here only when a digit is next.
    const Value integer = *decimal(false, &leadingZero);
    if (peek() == '.' && peek(1) == '.') {
        m_position += 2;
        countTerm(start);
        const std::string bounds =
            "a bound of a range is 0 to " + std::to_string(NotationLimits::MostRangeBound);
        const std::size_t highAt = column();
        const std::optional<Value> high = decimal(false);
        if (!high) {
            fail("expected the upper bound of the range after '..'");
        }
        DiceTerm term;
        term.die = DieKind::Range;
        term.lowest = whole(integer, start, 0, NotationLimits::MostRangeBound, "a range's bound");
        term.highest = whole(*high, highAt, 0, NotationLimits::MostRangeBound, "a range's bound");
        double results = 0;
        const Reach reach = reachOf(term, results);
        Node node;
        node.kind = NodeKind::Dice;
        node.dice = term;
        return finish(std::move(node), start, reach, results);
    }
    if (peek() == 'd' || peek() == 'D') {
        if (leadingZero) {
            failAt(start, "the number of dice has no leading zero");
        }
        ++m_position;
        return dice(start,
                    whole(integer, start, 1, NotationLimits::MostDice, "the number of dice"));
    }
    // Neither range nor dice, so the digits are read again, this time with a fraction. 1.5d6 also
    // gets this far, which is why the d is looked for once more below, to give a clear message.
    m_position = before;
    const Value number = *decimal(true);
    if (peek() == 'd' || peek() == 'D') {
        failAt(start, "the number of dice is a whole number");
    }
    countTerm(start);
    Node node;
    node.kind = NodeKind::Number;
    node.number = number;
    const double value = number.toDouble();
    // A constant is a reach with equal ends. The count of dice is left to the default of finish().
    return finish(std::move(node), start, {value, value, number.isInteger()});
}

// Reads a bracket, then decides by the very next character whether it was a count of dice.
// Ordinary brackets leave no node of their own, because the shape of the tree already holds the
// grouping.
ExpressionParser::Parsed ExpressionParser::bracketedOrDice()
{
    const std::size_t start = column();
    enter(start);
    take('(');
    skipSpaces();
    Parsed inner = sum();
    skipSpaces();
    if (!take(')')) {
        fail("expected ')', found " + found());
    }
    leave();
    // No spaces are skipped, so (2)d6 is a dice term while (2) d6 is not.
    if (peek() != 'd' && peek() != 'D') {
        return inner;
    }
    if (!onlyArithmetic(*inner.node)) {
        failAt(start, "a number of dice in brackets holds only numbers and + - * / % ^");
    }
    ++m_position;
    // The count is worked out now and the inner tree is dropped: (1+2)d6 is stored just like 3d6.
    return dice(start, whole(valueOf(*inner.node), start, 1, NotationLimits::MostDice,
                             "the number of dice"));
}

// Expects the d to be consumed already, with start at the beginning of the whole term so that
// errors point there. The sides must be settled before modifiers(), which takes its default
// compare points from the faces, and checkDice() needs all modifiers to be in place.
ExpressionParser::Parsed ExpressionParser::dice(std::size_t start, uint32_t count)
{
    countTerm(start);
    DiceTerm term;
    term.count = count;
    const std::size_t sidesAt = column();
    if (take('%')) {
        term.die = DieKind::Percentile;
        term.sides = 100;
    } else if (take('F')) {
        term.die = DieKind::Fudge;
        term.sides = 3;
        // A bare dF and dF.2 mean the same die; only dF.1 changes the kind. Any other character
        // after the point is an error.
        if (take('.')) {
            if (take('1')) {
                term.die = DieKind::FudgeOne;
            } else if (!take('2')) {
                fail("expected 1 or 2 after 'dF.'");
            }
        }
    } else if (peek() == '(') {
        enter(sidesAt);
        ++m_position;
        skipSpaces();
        const Parsed inner = sum();
        skipSpaces();
        if (!take(')')) {
            fail("expected ')', found " + found());
        }
        leave();
        if (!onlyArithmetic(*inner.node)) {
            failAt(sidesAt, "a number of sides in brackets holds only numbers and + - * / % ^");
        }
        term.sides = whole(valueOf(*inner.node), sidesAt, 1, NotationLimits::MostSides,
                           "the number of sides");
    } else {
        bool leadingZero = false;
        const std::optional<Value> sides = decimal(false, &leadingZero);
        if (!sides) {
            fail("expected the number of sides after 'd'");
        }
        if (leadingZero) {
            failAt(sidesAt, "the number of sides has no leading zero");
        }
        term.sides = whole(*sides, sidesAt, 1, NotationLimits::MostSides, "the number of sides");
    }
    modifiers(term);
    checkDice(term, start);
    notes();
    double results = 0;
    const Reach reach = reachOf(term, results);
    Node node;
    node.kind = NodeKind::Dice;
    node.dice = term;
    return finish(std::move(node), start, reach, results);
}

Value ExpressionParser::signedNumber(const char* what)
{
    // The sign must touch the digits, as no spaces are skipped between them.
    const bool negative = take('-');
    const std::optional<Value> number = decimal(true);
    if (!number) {
        fail(std::string("expected ") + what);
    }
    return negative ? -*number : *number;
}

// Gives nothing, and consumes nothing, when no comparison is next, which lets callers use a
// default. Once an operator is taken, a missing number is an error.
std::optional<ComparePoint> ExpressionParser::comparePoint(bool notEqualByBang)
{
    ComparePoint point;
    // Two-character operators are tried first, or >=5 would be read as > followed by a stray =.
    // Callers allow != only where ! cannot mean exploding, so 4d6!=5 reads as dice that explode on
    // 5.
    if (take("<>") || (notEqualByBang && take("!="))) {
        point.compare = Compare::NotEqual;
    } else if (take(">=")) {
        point.compare = Compare::GreaterOrEqual;
    } else if (take("<=")) {
        point.compare = Compare::LessOrEqual;
    } else if (take('>')) {
        point.compare = Compare::Greater;
    } else if (take('<')) {
        point.compare = Compare::Less;
    } else if (take('=')) {
        point.compare = Compare::Equal;
    } else {
        return std::nullopt;
    }
    point.value = signedNumber("a number after the comparison");
    return point;
}

uint32_t ExpressionParser::selectionCount()
{
    const std::size_t at = column();
    bool leadingZero = false;
    const std::optional<Value> count = decimal(false, &leadingZero);
    if (!count) {
        fail("expected how many to keep or drop");
    }
    if (leadingZero) {
        failAt(at, "a count has no leading zero");
    }
    // The range is checked once the results are known.
    return whole(*count, at, 0, NotationLimits::MostDice * (NotationLimits::MostExtraDice + 1),
                 "how many to keep or drop");
}

// Takes modifiers in any order until none fits. Writing the same one twice replaces the first,
// while different kinds add up. Whether they make sense together is left to checkDice().
void ExpressionParser::modifiers(DiceTerm& term)
{
    // Defaults for modifiers written without a comparison: exploding and critical success use the
    // highest face, rerolls and critical failure the lowest. For 1d6, ! alone means =6 and r alone
    // means =1.
    const ComparePoint highest{Compare::Equal, Value::integer(term.highestFace())};
    const ComparePoint lowest{Compare::Equal, Value::integer(term.lowestFace())};
    for (;;) {
        if (take('!')) {
            Explode explode;
            const bool compound = take('!');
            const bool penetrate = take('p');
            explode.kind =
                compound ? (penetrate ? ExplodeKind::CompoundPenetrate : ExplodeKind::Compound)
                         : (penetrate ? ExplodeKind::Penetrate : ExplodeKind::Explode);
            explode.point = comparePoint(false).value_or(highest);
            term.explode = explode;
        } else if (selectionOrCounting(term.selection, term.counting)) {
        } else if (take('r')) {
            Reroll reroll;
            reroll.once = take('o');
            reroll.point = comparePoint(true).value_or(lowest);
            term.reroll = reroll;
        } else if (take('u')) {
            Unique unique;
            unique.once = take('o');
            // No default is filled in, so a missing point stays distinguishable: checkDice() then
            // takes the rule to cover every face.
            unique.point = comparePoint(true);
            term.unique = unique;
        } else if (take("cs")) {
            term.criticalSuccess = comparePoint(true).value_or(highest);
        } else if (take("cf")) {
            term.criticalFailure = comparePoint(true).value_or(lowest);
        } else if (take('s')) {
            term.sort = sortOrder();
        } else if (take("max")) {
            term.maximum = signedNumber("the highest value after 'max'");
        } else if (take("min")) {
            term.minimum = signedNumber("the lowest value after 'min'");
        } else if (peek() == 'f') {
            fail("'f' follows a success point, such as >=7f<=1");
        } else {
            return;
        }
    }
}

// Refuses modifiers that could never finish or that leave nothing to keep. It runs before
// reachOf(), whose bounds for a fixed number of results build on a valid selection.
void ExpressionParser::checkDice(const DiceTerm& term, std::size_t start)
{
    if (term.die == DieKind::Range) {
        return;
    }
    const int64_t lowest = term.lowestFace();
    const int64_t highest = term.highestFace();
    // Whether every face from lowest to highest meets the point.
    const auto matchesEveryFace = [&](const ComparePoint& point) {
        const Value first = Value::integer(lowest);
        const Value last = Value::integer(highest);
        switch (point.compare) {
        case Compare::Equal:
            return lowest == highest && point.value == first;
        case Compare::NotEqual:
            return !point.value.isInteger() || point.value < first || last < point.value;
        case Compare::Less:
        case Compare::LessOrEqual:
            return point.matches(last);
        case Compare::Greater:
        case Compare::GreaterOrEqual:
            return point.matches(first);
        }
        return false;
    };
    if (term.explode) {
        if (highest == lowest) {
            failAt(start, "a die needs more than one face to explode");
        }
        if (matchesEveryFace(term.explode->point)) {
            failAt(start, "the dice would explode forever: every face explodes");
        }
    }
    // Rerolling once always ends, so it is exempt even when every face matches.
    if (term.reroll && !term.reroll->once && matchesEveryFace(term.reroll->point)) {
        failAt(start, "the dice would be rolled again forever: every face is rolled again");
    }
    // 5d4u can never succeed, while 4d4u just can. A point that leaves out some face lifts the
    // limit, because dice showing that face may repeat.
    if (term.unique && !term.unique->once &&
        uint64_t(term.count) > uint64_t(highest - lowest + 1) &&
        (!term.unique->point || matchesEveryFace(*term.unique->point))) {
        failAt(start, "more dice than faces cannot all differ");
    }
    // Plain and penetrating explosions add separate results, so their number is not known before
    // the roll. Compounded ones are added into the die and leave the number fixed.
    const bool variable = term.explode && term.explode->kind != ExplodeKind::Compound &&
                          term.explode->kind != ExplodeKind::CompoundPenetrate;
    const uint32_t results = term.count;
    const auto checkKeep = [&](const std::optional<uint32_t>& count) {
        // Keeping none is refused in all cases, but keeping more than were rolled only if the
        // number is fixed: 4d6kh5 fails, while 4d6!kh5 may find its five.
        if (count && (*count < 1 || (!variable && *count > results))) {
            failAt(start, "keep 1 to " + std::to_string(results) + " of the dice, not " +
                              std::to_string(*count));
        }
    };
    const auto checkDrop = [&](const std::optional<uint32_t>& count) {
        // At least one die must remain, so 4d6 may drop 0 to 3.
        if (count && !variable && *count >= results) {
            failAt(start, "drop 0 to " + std::to_string(results - 1) + " of the dice, not " +
                              std::to_string(*count));
        }
    };
    checkKeep(term.selection.keepHighest);
    checkKeep(term.selection.keepLowest);
    checkDrop(term.selection.dropHighest);
    checkDrop(term.selection.dropLowest);
}

// Works out the lowest and highest total of a dice term and sets results to the most dice it can
// hold. The steps follow one die first: its faces, then min and max, rerolls and explosions; only
// then does it multiply by the count.
ExpressionParser::Reach ExpressionParser::reachOf(const DiceTerm& term, double& results) const
{
    const double count = term.count;
    double lowest = double(term.lowestFace());
    double highest = double(term.highestFace());
    if (term.die == DieKind::Range) {
        results = 1;
        return {lowest, highest, true};
    }
    // Saved before min and max narrow the faces, since dice rolled later start again from the bare
    // ones.
    const double rawLowest = lowest;
    const double rawHighest = highest;
    bool integer = true;
    if (term.minimum) {
        const double floor = term.minimum->toDouble();
        // Both ends are raised, because the minimum may lie above the highest face: 1d6min2 gives
        // 2..6, and 1d6min8 gives 8..8.
        lowest = std::max(lowest, floor);
        highest = std::max(highest, floor);
        integer = integer && term.minimum->isInteger();
    }
    if (term.maximum) {
        const double ceiling = term.maximum->toDouble();
        lowest = std::min(lowest, ceiling);
        highest = std::min(highest, ceiling);
        integer = integer && term.maximum->isInteger();
    }
    // Rerolled and unique results are fresh raw dice, which min and max do not touch.
    const bool rerolls = term.reroll || term.unique;
    if (rerolls) {
        lowest = std::min(lowest, rawLowest);
        highest = std::max(highest, rawHighest);
    }
    // One die with every extra die it can add, and the bounds of each of its results.
    double perDieLowest = lowest;
    double perDieHighest = highest;
    double resultsPerDie = 1;
    if (term.explode) {
        const bool penetrates = term.explode->kind == ExplodeKind::Penetrate ||
                                term.explode->kind == ExplodeKind::CompoundPenetrate;
        // Each extra die of a penetrating explosion counts one less, so for a d6 the extras run
        // from 0 to 5 instead of 1 to 6.
        double extraLowest = rawLowest - (penetrates ? 1 : 0);
        double extraHighest = rawHighest - (penetrates ? 1 : 0);
        if (rerolls) {
            extraLowest = std::min(extraLowest, rawLowest);
            extraHighest = std::max(extraHighest, rawHighest);
        }
        // Extra dice may or may not come, so they widen a bound only in the direction they can
        // push it. A plain d6 keeps its lowest of 1, while its highest grows by 6 for each extra
        // die allowed.
        perDieLowest += NotationLimits::MostExtraDice * std::min(0.0, extraLowest);
        perDieHighest += NotationLimits::MostExtraDice * std::max(0.0, extraHighest);
        const bool separate = term.explode->kind == ExplodeKind::Explode ||
                              term.explode->kind == ExplodeKind::Penetrate;
        resultsPerDie = separate ? NotationLimits::MostExtraDice + 1 : 1;
        // A compounded die is one result; rerolled, it becomes a raw die again.
        lowest = separate ? std::min(lowest, extraLowest) : std::min(perDieLowest, rawLowest);
        highest = separate ? std::max(highest, extraHighest) : std::max(perDieHighest, rawHighest);
        if (!separate) {
            perDieLowest = lowest;
            perDieHighest = highest;
        }
    }
    results = count * resultsPerDie;
    // Counting replaces the sum by the number of matching results. Failures are taken away, so
    // with a failure point the worst case is every result failing.
    if (term.counting.any()) {
        return {term.counting.failure ? -results : 0.0, results, true};
    }
    if (!term.selection.any()) {
        return {count * perDieLowest, count * perDieHighest, integer};
    }
    if (resultsPerDie == 1) {
        // A fixed number of results keeps a fixed number of them, each within its bounds.
        const auto kept = double(keptOf(term.selection, term.count));
        return {kept * lowest, kept * highest, integer};
    }
    // Where explosions add results, the kept ones are any number of them.
    const double reach = count * std::max(std::fabs(perDieLowest), std::fabs(perDieHighest));
    const double sumLowest = lowest >= 0 ? 0.0 : -reach;
    const double sumHighest = highest <= 0 ? 0.0 : reach;
    return {sumLowest, std::min(sumHighest, count * perDieHighest), integer};
}

// Turns keeping into dropping from the other end: low counts the results lost at the bottom, high
// those lost at the top. Where two rules act on one end, the larger wins. For 4 results, keeping
// the highest 3 and dropping the highest 1 gives low 1 and high 1, so 2 remain. If the two ends
// meet, nothing is left.
uint32_t ExpressionParser::keptOf(const Selection& selection, uint32_t results)
{
    uint32_t low = 0;
    uint32_t high = 0;
    if (selection.keepHighest) {
        low = std::max(low, results - std::min(results, *selection.keepHighest));
    }
    if (selection.dropLowest) {
        low = std::max(low, std::min(results, *selection.dropLowest));
    }
    if (selection.keepLowest) {
        high = std::max(high, results - std::min(results, *selection.keepLowest));
    }
    if (selection.dropHighest) {
        high = std::max(high, std::min(results, *selection.dropHighest));
    }
    return low + high >= results ? 0 : results - low - high;
}

// Adds the largest sizes of all terms, ignoring signs: 2d6-1d4+3 gives 12+4+3 = 19. This bounds
// the result only for trees that addsDice() accepts, which group() checks beforehand.
double ExpressionParser::magnitudeOf(const Node& node) const
{
    if (node.kind == NodeKind::Number) {
        return std::fabs(node.number.toDouble());
    }
    if (node.kind == NodeKind::Dice) {
        double results = 0;
        const Reach reach = reachOf(node.dice, results);
        return std::max(std::fabs(reach.lowest), std::fabs(reach.highest));
    }
    double magnitude = 0;
    for (const NodePointer& child : node.children) {
        magnitude += magnitudeOf(*child);
    }
    return magnitude;
}

// Skips remarks after a dice term or a group; they leave no trace in the tree. Plain numbers and
// brackets do not call it, so // after a number is read as a division and fails.
void ExpressionParser::notes()
{
    for (;;) {
        const std::size_t save = m_position;
        skipSpaces();
        const std::size_t at = column();
        if (take('[')) {
            // The first closing bracket ends the note, so notes do not nest.
            const std::size_t end = m_text.find(']', m_position);
            if (end == std::string_view::npos) {
                failAt(at, "the note opened here has no ']'");
            }
            m_position = end + 1;
        } else if (take("/*")) {
            const std::size_t end = m_text.find("*/", m_position);
            if (end == std::string_view::npos) {
                failAt(at, "the comment opened here has no '*/'");
            }
            m_position = end + 2;
        } else if (take("//") || take('#')) {
            // The line break is consumed too, since skipSpaces() would stop at it. Without one,
            // the comment runs to the end of the text.
            const std::size_t end = m_text.find('\n', m_position);
            m_position = end == std::string_view::npos ? m_text.size() : end + 1;
        } else {
            m_position = save;
            return;
        }
    }
}

// Reads members separated by commas, then modifiers and notes, and only then works out the reach,
// because selection and counting change what the total means.
ExpressionParser::Parsed ExpressionParser::group()
{
    const std::size_t start = column();
    // The flag covers everything up to the closing brace, so a group hidden in brackets or in a
    // function inside a group is refused as well.
    if (m_inGroup) {
        fail("a group cannot hold another group");
    }
    enter(start);
    countTerm(start);
    take('{');
    m_inGroup = true;
    std::vector<Parsed> members;
    for (;;) {
        skipSpaces();
        if (peek() == '}' || peek() == ',') {
            fail("expected an expression in the group, found " + found());
        }
        members.push_back(sum());
        skipSpaces();
        if (take('}')) {
            break;
        }
        if (!take(',')) {
            fail("expected ',' or '}', found " + found());
        }
    }
    // Cleared once the brace is closed, so that a later group in the same expression is accepted.
    m_inGroup = false;
    leave();
    Node node;
    node.kind = NodeKind::Group;
    groupModifiers(node);
    notes();
    double results = 0;
    for (const Parsed& member : members) {
        node.children.push_back(member.node);
        // Dropped members still count, because their dice are rolled all the same.
        results += member.results;
    }
    Reach reach{0, 0, true};
    for (const Parsed& member : members) {
        reach.lowest += member.reach.lowest;
        reach.highest += member.reach.highest;
        reach.integer = reach.integer && member.reach.integer;
    }
    const std::size_t count = members.size();
    if (node.selection.any()) {
        const auto within = [&](const std::optional<uint32_t>& kept, uint32_t fewest, uint32_t most,
                                const char* verb) {
            if (kept && (*kept < fewest || *kept > most)) {
                failAt(start, std::string(verb) + " " + std::to_string(fewest) + " to " +
                                  std::to_string(most) + " of the group, not " +
                                  std::to_string(*kept));
            }
        };
        // With several members the selection works on whole members: three members allow keep 1 to
        // 3 or drop 0 to 2. With a single one it works on the dice inside it.
        uint32_t items = uint32_t(count);
        if (count == 1) {
            if (!addsDice(*members[0].node)) {
                failAt(start, "a group of one keeps or drops the dice of terms added together");
            }
            // Its dice: a fixed number unless some explode.
            items = uint32_t(std::min(members[0].results, double(UINT32_MAX)));
        }
        // Happens for a lone member made of numbers only, such as {5}kh1. It must come before the
        // drop checks, where items - 1 would otherwise wrap round.
        if (items == 0) {
            failAt(start, "the group has no dice to keep or drop");
        }
        within(node.selection.keepHighest, 1, items, "keep");
        within(node.selection.keepLowest, 1, items, "keep");
        within(node.selection.dropHighest, 0, items - 1, "drop");
        within(node.selection.dropLowest, 0, items - 1, "drop");
        // Dropped dice leave the rest of their terms and every number, whatever their signs.
        const double magnitude = count == 1 ? magnitudeOf(*members[0].node) : 0.0;
        reach.lowest = std::min(reach.lowest, -magnitude);
        reach.highest = std::max(reach.highest, magnitude);
        // Any member may be dropped, so each adds to a bound only if it pushes that way. For
        // members of 1..6 and -9..-2 the reach is -9 to 6.
        if (count > 1) {
            reach.lowest = 0;
            reach.highest = 0;
            for (const Parsed& member : members) {
                reach.lowest += std::min(0.0, member.reach.lowest);
                reach.highest += std::max(0.0, member.reach.highest);
            }
        }
    }
    // Comes last because counting overrides any sum worked out above: each member counts at most
    // once, for or against.
    if (node.counting.any()) {
        const double counted = double(count);
        reach = {node.counting.failure ? -counted : 0.0, counted, true};
    }
    return finish(std::move(node), start, reach, results);
}

// Groups accept fewer modifiers than dice. The first characters of those valid only for dice are
// recognised just to give a clearer message than a stray character would get.
void ExpressionParser::groupModifiers(Node& group)
{
    for (;;) {
        if (selectionOrCounting(group.selection, group.counting)) {
            continue;
        }
        if (take('s')) {
            group.sort = sortOrder();
        } else if (peek() == '!' || peek() == 'r' || peek() == 'u' || peek() == 'm' ||
                   peek() == 'c') {
            fail("a group takes only keep, drop, success and sort");
        } else {
            return;
        }
    }
}

// Shared by dice and groups so that both read these modifiers alike. Returns false with nothing
// consumed when none of them is next.
bool ExpressionParser::selectionOrCounting(Selection& selection, Counting& counting)
{
    if (std::optional<ComparePoint> success = comparePoint(false)) {
        counting.success = success;
        // A new success point starts afresh, so a failure point read with an earlier one does not
        // linger.
        counting.failure.reset();
        if (take('f')) {
            counting.failure = comparePoint(true);
            if (!counting.failure) {
                fail("expected a comparison after 'f', such as f=1 or f<=1");
            }
        }
    } else if (take('d')) {
        if (take('h')) {
            selection.dropHighest = selectionCount();
        } else {
            // The l is optional: 4d6d1 drops the lowest die, just as 4d6dl1 does. Directly after a
            // dice term, a d is therefore a modifier and not another die.
            take('l');
            selection.dropLowest = selectionCount();
        }
    } else if (take('k')) {
        if (take('l')) {
            selection.keepLowest = selectionCount();
        } else {
            // Keeping defaults to the other end than dropping: 4d6k3 keeps the highest three.
            take('h');
            selection.keepHighest = selectionCount();
        }
    } else {
        return false;
    }
    return true;
}

// Reads the optional direction after s, ascending by default. A d right after the s is taken as
// descending, so a drop cannot follow a bare s directly: in 4d6sdl1 the l is left over.
Sort ExpressionParser::sortOrder()
{
    if (take('d')) {
        return Sort::Descending;
    }
    take('a');
    return Sort::Ascending;
}
