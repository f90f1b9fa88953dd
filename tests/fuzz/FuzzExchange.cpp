// SPDX-License-Identifier: MIT

// The field conversions of the dialog's data exchange, checked against a reference that reads
// the rules the other way round: trim the blanks, then the rest must be a signed run of digits.

#include "NumberText.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The exchange hands the conversions at most this many characters of a control's text.
constexpr std::size_t FieldLength = 31;

struct ReferenceNumber
{
    bool negative;
    __int128 magnitude; // capped well above 2^32
};

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

std::optional<ReferenceNumber> referenceRead(std::string_view text)
{
    while (!text.empty() && isBlankOrTab(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlankOrTab(text.back())) {
        text.remove_suffix(1);
    }
    const bool signedText = !text.empty() && (text.front() == '+' || text.front() == '-');
    const bool negative = signedText && text.front() == '-';
    const std::string_view digits = text.substr(signedText ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    __int128 magnitude = 0;
    for (const char digit : digits) {
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude > (__int128(1) << 40)) {
            magnitude = __int128(1) << 40;
        }
    }
    // A zero counts only when written without a sign.
    if (magnitude == 0 && signedText) {
        return std::nullopt;
    }
    return ReferenceNumber{negative, magnitude};
}

std::optional<int32_t> referenceSigned(std::string_view text)
{
    const std::optional<ReferenceNumber> number = referenceRead(text);
    if (!number) {
        return std::nullopt;
    }
    const __int128 value = number->negative ? -number->magnitude : number->magnitude;
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(value);
}

std::optional<uint32_t> referenceUnsigned(std::string_view text)
{
    const std::optional<ReferenceNumber> number = referenceRead(text);
    if (!number) {
        return std::nullopt;
    }
    const __int128 twoTo32 = __int128(1) << 32;
    if (number->magnitude >= twoTo32) {
        return std::numeric_limits<uint32_t>::max();
    }
    const __int128 value =
        number->negative ? (twoTo32 - number->magnitude) % twoTo32 : number->magnitude;
    return uint32_t(value);
}

template <typename Parse, typename Reference>
void check(std::string_view text, Parse parse, Reference reference)
{
    const auto parsed = parse(text);
    if (parsed != reference(text)) {
        std::abort();
    }
    // Blanks before and after never change what a text reads as.
    const std::string padded = " \t" + std::string(text) + "\t ";
    if (parse(padded) != parsed) {
        std::abort();
    }
    if (parsed && parse(std::to_string(*parsed)) != parsed) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    for (const std::string_view text : {whole.substr(0, FieldLength), whole}) {
        check(text, NumberText::parseSignedField, referenceSigned);
        check(text, NumberText::parseUnsignedField, referenceUnsigned);
        // Both kinds of field accept exactly the same texts.
        if (NumberText::parseSignedField(text).has_value() !=
            NumberText::parseUnsignedField(text).has_value()) {
            std::abort();
        }
    }
    return 0;
}
