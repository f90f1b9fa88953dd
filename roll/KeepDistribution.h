// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

// The exact distribution of the sum of the `kept` highest (or lowest) of `dice` dice of `sides`
// sides. Going down from the highest face, the dice not yet placed are uniform on the faces left,
// so the number showing the current face is binomial; the walk keeps the probability of each
// (dice placed, sum kept) pair until the kept dice are all placed. The work grows with
// kept² · dice · sides², which MostDice and MostSides keep to about a second.
class KeepDistribution
{
public:
    static constexpr uint32_t MostDice = 20;
    static constexpr uint32_t MostSides = 1000;

    // 1 <= kept <= dice <= MostDice, 2 <= sides <= MostSides.
    static KeepDistribution of(uint32_t sides, uint32_t dice, uint32_t kept, bool highest);

    // Of the kept sum without a bonus: [i] is the probability of lowest() + i.
    int64_t lowest() const { return m_lowest; }
    const std::vector<double>& probabilities() const { return m_probabilities; }

private:
    int64_t m_lowest = 0;
    std::vector<double> m_probabilities;
};
