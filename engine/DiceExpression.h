// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The dice notation shared by the statistics window and the command-line roller, read and
// written here alone:
//
//   expression := dice | range
//   dice       := [count] ("d" | "D") (sides | "%") [selection count] [bonus]
//   selection  := "kh" | "kl" | "dh" | "dl"      keep or drop the highest or lowest dice
//   range      := number ".." number [bonus]     a number from the first to the second
//   bonus      := ("+" | "-") number
//
// "3d6+2", "d20", "4d%", "4d6dl1", "1..1000-5". Written back, an expression names its count,
// writes percentile dice as d100 and leaves out a zero bonus.
class DiceExpression
{
public:
    enum class Selection
    {
        All,
        KeepHighest,
        KeepLowest,
        DropHighest,
        DropLowest
    };

    struct Error
    {
        std::size_t column; // from 1
        std::string what;
    };

    // The engine takes a dice count as a signed 16-bit number.
    static constexpr uint32_t MostDice = 32767;
    static constexpr uint32_t FewestSides = 2;
    static constexpr uint32_t MostSides = 100000000;
    static constexpr uint32_t MostRangeBound = 100000000;
    static constexpr int64_t MostBonus = 1000000000;

    // An expression within every limit above, whose totals all fit in 32 bits; or where and why
    // the text is not one.
    static std::variant<DiceExpression, Error> parse(std::string_view text);

    std::string text() const;

    bool isRange() const { return m_range; }
    uint32_t diceCount() const { return m_diceCount; }
    uint32_t sides() const { return m_sides; }
    Selection selection() const { return m_selection; }
    // The K of "khK" and the others.
    uint32_t selectionCount() const { return m_selectionCount; }
    // How many of the dice count towards the total, and whether those are the highest ones.
    uint32_t keptDice() const;
    bool keepsHighest() const;
    uint32_t lowerBound() const { return m_lower; }
    uint32_t upperBound() const { return m_upper; }
    int32_t bonus() const { return m_bonus; }

    // The smallest and largest total it can roll. A range whose upper bound is not above its
    // lower one rolls the bonus alone, as the dialog does.
    int64_t lowestTotal() const;
    int64_t highestTotal() const;

private:
    DiceExpression() = default;

    bool m_range = false;
    uint32_t m_diceCount = 0;
    uint32_t m_sides = 0;
    Selection m_selection = Selection::All;
    uint32_t m_selectionCount = 0;
    uint32_t m_lower = 0;
    uint32_t m_upper = 0;
    int32_t m_bonus = 0;

    friend class DiceExpressionParser;
};
