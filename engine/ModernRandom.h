// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <pcg_random.hpp>

// A generator without the classic one's short cycle, for rolls that need not match the dialog:
// PCG's 32-bit generator on its default stream, so that one seed gives one sequence everywhere.
class ModernRandom
{
public:
    explicit ModernRandom(uint64_t seed);

    // Every number from lo to hi equally likely (lo not above hi): multiply-and-shift, drawing
    // again the few products that would favour some results. Inline: a plain sum draws one
    // number per die and does little else.
    uint32_t between(uint32_t lo, uint32_t hi)
    {
        const uint32_t values = hi - lo + 1;
        if (values == 0) {
            return next();
        }
        uint64_t product = uint64_t(next()) * values;
        auto low = uint32_t(product);
        if (low < values) {
            // 2^32 mod values: the products whose low half is below it are the surplus.
            const uint32_t surplus = (0 - values) % values;
            while (low < surplus) {
                product = uint64_t(next()) * values;
                low = uint32_t(product);
            }
        }
        return lo + uint32_t(product >> 32);
    }

    // count numbers into numbers, as count calls of between(lo, hi) give them.
    void fillBetween(uint32_t lo, uint32_t hi, uint32_t* numbers, std::size_t count);

    // How between() maps a drawn number onto lo..lo + values - 1 (values not 0): the high half
    // of its product with values, unless the low half is below surplus (2^32 mod values).
    struct Mapping
    {
        uint32_t lo;
        uint32_t values;
        uint32_t surplus;
    };

private:
    // PCG's generator, able to give many of its numbers at once.
    class Generator : public pcg32
    {
    public:
        using pcg32::pcg32;
        // The next count numbers, the same as count calls give.
        void fill(uint32_t* numbers, std::size_t count);
        // The next count numbers mapped onto at most MostValuesDrawnDirectly values, unless one
        // of them is to be drawn again: then false, and nothing is drawn.
        bool fillBetween(const Mapping& mapping, uint32_t* numbers, std::size_t count);
    };

    // Numbers are drawn a block ahead; that changes none of them.
    static constexpr std::size_t BlockSize = 256;
    // Ranges drawn straight from the generator a run at a time, not through the block: those
    // whose products fit 48 bits, so few of which are drawn again that a run of BlockSize
    // needs doing again once in 256 or less.
    static constexpr uint32_t MostValuesDrawnDirectly = uint32_t(1) << 16;

    uint32_t next()
    {
        if (m_taken == BlockSize) {
            m_generator.fill(m_block.data(), BlockSize);
            m_taken = 0;
        }
        return m_block[m_taken++];
    }

    Generator m_generator;
    std::array<uint32_t, BlockSize> m_block{};
    std::size_t m_taken = BlockSize;
};
