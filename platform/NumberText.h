// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Decimal text to numbers, the way the dialog's fields read what the user typed.
namespace NumberText {

// A signed field: blanks and tabs around an optionally signed decimal number and nothing else.
// Beyond the 32-bit range the value becomes the nearer limit. A zero whose text does not start
// with '0' is refused, which rejects an empty text and a zero written with a sign.
std::optional<int32_t> parseSignedField(std::string_view text);

// An unsigned field, read like a signed one; a leading '-' negates the value modulo 2^32.
// Any magnitude beyond 4294967295, negated or not, becomes 4294967295 so that the range check
// after the parse reports it instead of letting it wrap to a small valid number.
std::optional<uint32_t> parseUnsignedField(std::string_view text);

// What an entry field is clamped from while the user types: white space, an optional sign and
// the digits up to the first non-digit, like atoi, but saturating at the 32-bit limits.
// A text without digits gives 0.
int32_t parseLeadingInt(std::string_view text);

} // namespace NumberText
