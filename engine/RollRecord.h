// SPDX-License-Identifier: MIT

#pragma once

#include "Expression.h"
#include "Value.h"

#include <cstdint>
#include <string>
#include <vector>

// What happened to one result, shown after its value in the peer's marks.
namespace DieMark {

constexpr uint32_t RaisedToMinimum = 1u << 0;  // ^
constexpr uint32_t LoweredToMaximum = 1u << 1; // v
constexpr uint32_t Exploded = 1u << 2;         // !
constexpr uint32_t Compounded = 1u << 3;       // !!
constexpr uint32_t Penetrated = 1u << 4;       // p
constexpr uint32_t Rerolled = 1u << 5;         // r
constexpr uint32_t RerolledOnce = 1u << 6;     // ro
constexpr uint32_t Unique = 1u << 7;           // u
constexpr uint32_t UniqueOnce = 1u << 8;       // uo
constexpr uint32_t Dropped = 1u << 9;          // d
constexpr uint32_t Success = 1u << 10;         // *
constexpr uint32_t Failure = 1u << 11;         // _
constexpr uint32_t CriticalSuccess = 1u << 12; // **
constexpr uint32_t CriticalFailure = 1u << 13; // __

// The marks as the peer writes them, in this order: "6!", "1d_", "19**".
std::string text(uint32_t marks);

} // namespace DieMark

struct RolledDie
{
    Value value;
    uint32_t marks = 0;

    bool kept() const { return (marks & DieMark::Dropped) == 0; }
};

// One dice term or one group of a roll, in the order they stand in the expression's text (a
// group before the terms inside it).
struct TermRecord
{
    // A dice term: its results in roll order (sorted if it sorts), extra dice after the die that
    // made them. A group: one entry per member, its value the member's total, marked dropped,
    // success or failure.
    std::vector<RolledDie> results;
    bool isGroup = false;
    Value total;
};

// The dice of one roll.
struct RollRecord
{
    std::vector<TermRecord> terms;
    Value total;

    // In the peer's form: "4d6dl1: [6, 3, 5, 1d] = 14", "2d6+1d4: [4, 4]+[2] = 10",
    // "{4d6kh3, 4d6kh3}kh1: {([2d, 6, 3, 2])d, [4, 3d, 4, 5]} = 13". The expression is the one
    // rolled, written canonically.
    std::string text(const Expression& expression) const;
    // The same without "notation: " in front.
    std::string rolledText(const Expression& expression) const;
};
