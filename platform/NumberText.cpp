// SPDX-License-Identifier: MIT

#include "NumberText.h"

#include <algorithm>
#include <limits>

namespace {

// Kept in 64 bits so that adding one for MagnitudeCap gives 4294967296 instead of wrapping to 0.
constexpr uint64_t UnsignedLimit = std::numeric_limits<uint32_t>::max();
// Any magnitude above this saturates both signed and unsigned results, so digits beyond it
// need not be accumulated (and a long run of digits cannot overflow the accumulator).
constexpr uint64_t MagnitudeCap = UnsignedLimit + 1;

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// The range from '\t' to '\r' also takes line feed, vertical tab and form feed, which a field
// refuses.
bool isCWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct SignedMagnitude
{
    bool negative = false;
    uint64_t magnitude = 0; // at most MagnitudeCap
};

// Reads an optional sign and the digits after it, advancing pos past them.
SignedMagnitude readSignedDigits(std::string_view text, std::size_t& pos)
{
    SignedMagnitude number;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        const auto digit = uint64_t(text[pos] - '0');
        // Capping at each digit keeps the next step small: 99999999999 settles at 4294967296, and
        // ten times that still fits easily in 64 bits.
        number.magnitude = std::min(number.magnitude * 10 + digit, MagnitudeCap);
    }
    return number;
}

std::size_t skipWhile(std::string_view text, std::size_t pos, bool (*skip)(char))
{
    while (pos < text.size() && skip(text[pos])) {
        ++pos;
    }
    return pos;
}

std::optional<SignedMagnitude> readField(std::string_view text)
{
    std::size_t pos = skipWhile(text, 0, isBlankOrTab);
    const bool startsWithZero = pos < text.size() && text[pos] == '0';
    const SignedMagnitude number = readSignedDigits(text, pos);
    // Zero also stands for "no digits read", so the first character decides: "0" and "007" pass,
    // "-0" and "abc" do not.
    if (number.magnitude == 0 && !startsWithZero) {
        return std::nullopt;
    }
    // The digits end at pos, so anything but blanks after them, as in "12a" or "1 2", refuses the
    // whole field.
    if (skipWhile(text, pos, isBlankOrTab) != text.size()) {
        return std::nullopt;
    }
    return number;
}

int32_t saturatedSigned(const SignedMagnitude& number)
{
    // The magnitude is at most 2^32, so it can be negated in 64 bits before clamping; -2147483648
    // comes through exact.
    const int64_t value = number.negative ? -int64_t(number.magnitude) : int64_t(number.magnitude);
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

} // namespace

namespace NumberText {

std::optional<int32_t> parseSignedField(std::string_view text)
{
    const std::optional<SignedMagnitude> number = readField(text);
    if (!number) {
        return std::nullopt;
    }
    return saturatedSigned(*number);
}

std::optional<uint32_t> parseUnsignedField(std::string_view text)
{
    const std::optional<SignedMagnitude> number = readField(text);
    if (!number) {
        return std::nullopt;
    }
    // Tested before the sign is applied: "-4294967296" gives 4294967295, where negating first
    // would give 0.
    if (number->magnitude > UnsignedLimit) {
        return uint32_t(UnsignedLimit);
    }
    const auto magnitude = uint32_t(number->magnitude);
    // "-1" gives 4294967295 and "-4294967295" gives 1.
    return number->negative ? uint32_t(0U - magnitude) : magnitude;
}

int32_t parseLeadingInt(std::string_view text)
{
    std::size_t pos = skipWhile(text, 0, isCWhiteSpace);
    // What follows the digits is ignored: "12abc" gives 12.
    return saturatedSigned(readSignedDigits(text, pos));
}

} // namespace NumberText
