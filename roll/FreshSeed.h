// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <stdexcept>

// Seeds from the operating system's entropy, so that two runs in the same second roll
// different dice, each small enough to be written back and given to --seed.
namespace FreshSeed {

// The seed could not be drawn; what() says why.
class Failure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Below 2^53, so that a JSON reader that keeps numbers as doubles reads the seed exactly.
constexpr uint64_t ModernBits = 53;

uint64_t modern();
// The classic generator takes 32 bits of its seed.
constexpr uint64_t ClassicBits = 32;

uint64_t classic();

} // namespace FreshSeed
