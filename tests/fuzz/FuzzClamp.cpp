// SPDX-License-Identifier: MIT

// The entry fields' clamp conversion against the C library's own strtoll, which reads a
// text the same way and saturates at 64 bits instead of 32.

#include "NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t value = NumberText::parseLeadingInt(text);

    // strtoll stops at the first NUL, as a C string ends there; a NUL is no digit either.
    const long long reference = std::strtoll(text.c_str(), nullptr, 10);
    const long long clamped = std::clamp<long long>(reference, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max());
    if (value != clamped) {
        std::abort();
    }
    if (NumberText::parseLeadingInt(std::to_string(value)) != value) {
        std::abort();
    }
    return 0;
}
