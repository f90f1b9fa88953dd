// SPDX-License-Identifier: MIT

#include "ModernRandom.h"

ModernRandom::ModernRandom(uint64_t seed)
    : m_engine(seed)
{}

uint32_t ModernRandom::between(uint32_t lo, uint32_t hi)
{
    const uint32_t values = hi - lo + 1;
    if (values == 0) {
        return m_engine();
    }
    uint64_t product = uint64_t(m_engine()) * values;
    auto low = uint32_t(product);
    if (low < values) {
        // 2^32 mod values: the products whose low half is below it are the surplus.
        const uint32_t surplus = (0 - values) % values;
        while (low < surplus) {
            product = uint64_t(m_engine()) * values;
            low = uint32_t(product);
        }
    }
    return lo + uint32_t(product >> 32);
}
