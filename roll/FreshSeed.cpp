// SPDX-License-Identifier: MIT

#include "FreshSeed.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/random.h>

namespace {

// `bits` must be below 64, since shifting by the full width is undefined.
uint64_t drawBits(uint64_t bits)
{
    uint64_t value = 0;
    auto* at = reinterpret_cast<unsigned char*>(&value);
    std::size_t left = sizeof value;
    while (left != 0) {
        const ssize_t got = getrandom(at, left, 0);
        // A signal came before any byte was read: ask again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            throw FreshSeed::Failure(std::string("cannot draw a seed from the system: ") +
                                     std::strerror(errno));
        }
        // getrandom may give fewer bytes than asked for, so the rest is drawn into what follows.
        at += got;
        left -= std::size_t(got);
    }
    // Keeps the low bits: 32 gives 0 to 4294967295.
    return value & ((uint64_t(1) << bits) - 1);
}

} // namespace

uint64_t FreshSeed::modern()
{
    return drawBits(ModernBits);
}

uint64_t FreshSeed::classic()
{
    return drawBits(ClassicBits);
}
