// SPDX-License-Identifier: MIT

#include "DiceExpression.h"

#include <cstdio>
#include <limits>

namespace {

// Reads dice notation into a DiceExpression and writes it back, and works out which dice count and
// how far the totals reach. The parser fills the expression's fields as it moves through the text
// once, without backtracking. A fault is recorded rather than thrown, so run() tests for one
// between stages and hands out the expression only when none was found.
constexpr uint64_t Most64Bits = std::numeric_limits<uint64_t>::max();

// Keeps the column where the number starts, so a limit fault found after reading can still point
// at its first digit. Once beyond64Bits is set, value no longer means anything.
struct Number
{
    uint64_t value;
    std::size_t column;
    bool beyond64Bits;
};

std::string quoted(char c)
{
    // Where char is signed, a byte such as 0xE9 is negative and would print as FFFFFFE9 without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string("'") + c + '\'';
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", unsigned(byte));
    return std::string("byte ") + hex;
}

// Adds a plus sign only for a positive bonus, since to_string already writes the minus: 2 gives
// "+2", -5 gives "-5", 0 nothing.
std::string withBonus(std::string expression, int32_t bonus)
{
    if (bonus > 0) {
        expression += '+';
    }
    if (bonus != 0) {
        expression += std::to_string(bonus);
    }
    return expression;
}

} // namespace

// Reads one expression left to right; the first fault found is the one reported.
class DiceExpressionParser
{
public:
    // Holds a view, not a copy, so the text must outlive the parser.
    explicit DiceExpressionParser(std::string_view text)
        : m_text(text)
    {}

    std::variant<DiceExpression, DiceExpression::Error> run()
    {
        DiceExpression expression;
        if (m_text.empty()) {
            return DiceExpression::Error{1, "the expression is empty"};
        }
        // A leading number may be a dice count or the lower bound of a range; only the character
        // after it tells which.
        std::optional<Number> first;
        if (isDigit(peek())) {
            first = number();
        }
        if (take('d') || take('D')) {
            dice(expression, first);
        } else if (first && take('.')) {
            range(expression, *first);
        } else {
            fail(first ? "expected 'd' or '..' after the number"
                       : "expected a number of dice, 'd' or the start of a range");
        }
        if (!m_error && !atEnd() && (peek() == '+' || peek() == '-')) {
            bonus(expression);
        }
        if (!m_error && !atEnd()) {
            fail("unexpected " + quoted(peek()));
        }
        // The total is worked out from the fields, which are known to be complete and within their
        // limits only when no fault was recorded.
        if (!m_error) {
            checkTotals(expression);
        }
        if (m_error) {
            return *m_error;
        }
        return expression;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool atEnd() const { return m_position >= m_text.size(); }
    // A NUL inside the text looks the same as the end here, so run() also asks atEnd() before it
    // accepts the text as finished.
    char peek() const { return atEnd() ? '\0' : m_text[m_position]; }
    std::size_t column() const { return m_position + 1; }

    bool take(char c)
    {
        if (atEnd() || m_text[m_position] != c) {
            return false;
        }
        ++m_position;
        return true;
    }

    void fail(std::string what) { failAt(column(), std::move(what)); }
    void failAt(std::size_t at, std::string what)
    {
        // Later faults are dropped, so a method may carry on after a failure without hiding the
        // cause.
        if (!m_error) {
            m_error = DiceExpression::Error{at, std::move(what)};
        }
    }

    // Only where a digit is next.
    Number number()
    {
        Number result{0, column(), false};
        while (!atEnd() && isDigit(peek())) {
            const uint64_t digit = uint64_t(m_text[m_position] - '0');
            // Tests before multiplying, so the value never wraps. At 1844674407370955161 a next
            // digit of 5 still fits and gives the 64-bit maximum, while a 6 sets the flag. The
            // remaining digits are still consumed.
            if (result.value > (Most64Bits - digit) / 10) {
                result.beyond64Bits = true;
            } else {
                result.value = result.value * 10 + digit;
            }
            ++m_position;
        }
        return result;
    }

    std::optional<Number> expectNumber(const char* what)
    {
        if (!isDigit(peek())) {
            fail(std::string("expected ") + what);
            return std::nullopt;
        }
        return number();
    }

    // A number from lowest to highest, or a fault at its column.
    uint32_t within(const Number& number, uint64_t lowest, uint64_t highest,
                    const std::string& what)
    {
        if (number.beyond64Bits) {
            failAt(number.column, "the number is beyond 64 bits; " + what);
        } else if (number.value < lowest || number.value > highest) {
            failAt(number.column, std::to_string(number.value) + " is out of range; " + what);
        }
        // After a fault this is just a placeholder, as run() then returns the error. Without one
        // the cast loses nothing, because the highest limit passed in is 10^9.
        return uint32_t(number.value);
    }

    void dice(DiceExpression& expression, const std::optional<Number>& count)
    {
        expression.m_diceCount =
            count ? within(*count, 1, DiceExpression::MostDice,
                           "roll 1 to " + std::to_string(DiceExpression::MostDice) + " dice")
                  : 1;
        if (take('%')) {
            expression.m_sides = 100;
        } else if (const std::optional<Number> sides = expectNumber("the number of sides or '%'")) {
            expression.m_sides =
                within(*sides, DiceExpression::FewestSides, DiceExpression::MostSides,
                       "a die has " + std::to_string(DiceExpression::FewestSides) + " to " +
                           std::to_string(DiceExpression::MostSides) + " sides");
        }
        // Skipped after a fault because the selection limits depend on a valid dice count.
        if (!m_error && (peek() == 'k' || peek() == 'd')) {
            selection(expression);
        }
    }

    void selection(DiceExpression& expression)
    {
        const bool keep = take('k');
        if (!keep) {
            take('d');
        }
        using Selection = DiceExpression::Selection;
        if (take('h')) {
            expression.m_selection = keep ? Selection::KeepHighest : Selection::DropHighest;
        } else if (take('l')) {
            expression.m_selection = keep ? Selection::KeepLowest : Selection::DropLowest;
        } else {
            fail(keep ? "expected 'h' or 'l' after 'k'" : "expected 'h' or 'l' after 'd'");
            return;
        }
        const std::optional<Number> count = expectNumber("how many dice to keep or drop");
        if (!count) {
            return;
        }
        // The limits leave at least one die counting: of 4 dice, keep 1 to 4 or drop 0 to 3. As
        // the count is at least 1 here, dice - 1 cannot wrap.
        const uint32_t dice = expression.m_diceCount;
        expression.m_selectionCount =
            keep ? within(*count, 1, dice, "keep 1 to " + std::to_string(dice) + " of the dice")
                 : within(*count, 0, dice - 1,
                          "drop 0 to " + std::to_string(dice - 1) + " of the dice");
    }

    void range(DiceExpression& expression, const Number& lower)
    {
        // run() took the first dot; this is the second.
        if (!take('.')) {
            fail("expected '..' between the bounds of a range");
            return;
        }
        const std::string limits =
            "a range lies within 0.." + std::to_string(DiceExpression::MostRangeBound);
        expression.m_range = true;
        // The bounds are not compared with each other, so "5..3" is accepted; the totals handle
        // that case.
        expression.m_lower = within(lower, 0, DiceExpression::MostRangeBound, limits);
        if (const std::optional<Number> upper = expectNumber("the upper bound of the range")) {
            expression.m_upper = within(*upper, 0, DiceExpression::MostRangeBound, limits);
        }
    }

    void bonus(DiceExpression& expression)
    {
        const bool negative = peek() == '-';
        // The caller has already seen a sign here, so stepping over it needs no check.
        ++m_position;
        const std::optional<Number> size = expectNumber("a number after the sign");
        if (!size) {
            return;
        }
        const std::string limits = "a bonus lies within -" +
                                   std::to_string(DiceExpression::MostBonus) + " to " +
                                   std::to_string(DiceExpression::MostBonus);
        // Widened to a signed type before negating, since negating an unsigned 32-bit number would
        // wrap.
        const auto magnitude = int64_t(within(*size, 0, DiceExpression::MostBonus, limits));
        expression.m_bonus = int32_t(negative ? -magnitude : magnitude);
    }

    // Only the top needs a check: the lowest total is never below -10^9, whereas 32767d100000000
    // reaches 3276700000000. The fault points at column 1 because no single number is to blame.
    void checkTotals(const DiceExpression& expression)
    {
        const int64_t highest = expression.highestTotal();
        if (highest > std::numeric_limits<int32_t>::max()) {
            failAt(1, "totals reach " + std::to_string(highest) + ", beyond 32 bits");
        }
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    std::optional<DiceExpression::Error> m_error;
};

std::variant<DiceExpression, DiceExpression::Error> DiceExpression::parse(std::string_view text)
{
    return DiceExpressionParser(text).run();
}

// Writes the parts in the order the parser reads them, so the result can be parsed again.
std::string DiceExpression::text() const
{
    if (m_range) {
        return withBonus(std::to_string(m_lower) + ".." + std::to_string(m_upper), m_bonus);
    }
    std::string dice = std::to_string(m_diceCount) + 'd' + std::to_string(m_sides);
    switch (m_selection) {
    case Selection::All:
        break;
    case Selection::KeepHighest:
        dice += "kh" + std::to_string(m_selectionCount);
        break;
    case Selection::KeepLowest:
        dice += "kl" + std::to_string(m_selectionCount);
        break;
    case Selection::DropHighest:
        dice += "dh" + std::to_string(m_selectionCount);
        break;
    case Selection::DropLowest:
        dice += "dl" + std::to_string(m_selectionCount);
        break;
    }
    return withBonus(std::move(dice), m_bonus);
}

// For 4d6dl1 this is 4 - 1 = 3. The subtraction cannot wrap, as parsing keeps a drop count below
// the dice count.
uint32_t DiceExpression::keptDice() const
{
    switch (m_selection) {
    case Selection::KeepHighest:
    case Selection::KeepLowest:
        return m_selectionCount;
    case Selection::DropHighest:
    case Selection::DropLowest:
        return m_diceCount - m_selectionCount;
    case Selection::All:
        break;
    }
    return m_diceCount;
}

bool DiceExpression::keepsHighest() const
{
    // Dropping the lowest dice is the same as keeping the highest. Also false when no selection is
    // made.
    return m_selection == Selection::KeepHighest || m_selection == Selection::DropLowest;
}

int64_t DiceExpression::lowestTotal() const
{
    if (m_range) {
        return (m_upper > m_lower ? int64_t(m_lower) : 0) + m_bonus;
    }
    // Each kept die shows at least 1, so 4d6dl1+2 starts at 3 + 2 = 5.
    return int64_t(keptDice()) + m_bonus;
}

int64_t DiceExpression::highestTotal() const
{
    if (m_range) {
        return (m_upper > m_lower ? int64_t(m_upper) : 0) + m_bonus;
    }
    // Widened before multiplying, since dice times sides can pass 32 bits. For 4d6dl1+2 this gives
    // 3 * 6 + 2 = 20.
    return int64_t(keptDice()) * m_sides + m_bonus;
}
